// The runs of ExportSheet: each format rendered off the main thread, chosen path, written file.
#include "export/ExportSheet.h"

#include "ui/Announcement.h"

#include "export/BoardContent.h"
#include "export/ExportFiles.h"
#include "export/LongStoryboardImage.h"
#include "export/ShotCsvExport.h"
#include "export/SchedulePDF.h"
#include "export/ShareTab.h"
#include "export/ShotListPDF.h"
#include "backend/BackendClient.h"
#include "backend/ProductEventTracker.h"
#include "model/ShootingScheduleGroup.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/MembershipSync.h"
#include "ui/ModalFocusScope.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QFileInfo>
#include <QTimer>
#include "ui/AlertRequest.h"
#include "ui/ViewTrace.h"
#include <QVBoxLayout>
#include <QThread>
#include <QCoreApplication>
#include <qcoro/qcorotimer.h>

namespace {

// Runs `work` on a thread of its own that ends with it, so what drawing kept for that thread (its
// fonts, their glyphs, the drawing caches) goes with it, and the heap is trimmed once the thread is
// gone; then hands the result to `done` on the main thread, unless the context (the sheet) went.
template <typename Work, typename Done>
void runAway(QObject *context, Work work, Done done) {
  using Result = std::invoke_result_t<Work>;
  // The worker fills this and the handler below empties it, so both closures share ownership. It
  // is an optional so that Result needs no default constructor, and it stays empty until work has
  // returned.
  auto result = std::make_shared<std::optional<Result>>();
  QThread *thread = QThread::create([work = std::move(work), result]() mutable { result->emplace(work()); });
  // With qApp as the receiver and a queued connection, this handler runs in the main thread's
  // event loop although the signal comes from the worker. The QPointer turns null when the context
  // is destroyed.
  QObject::connect(thread, &QThread::finished, qApp, [thread, result, context = QPointer<QObject>(context), done = std::move(done)] {
    thread->wait();  // past its thread-local data
    thread->deleteLater();
    ExportFiles::releaseMemory();
    // The test and the call sit together on the main thread, so done can use the sheet without a
    // check of its own. If the sheet is gone the result is dropped, but the thread has still been
    // cleaned up.
    if (context && *result) done(std::move(**result));
  }, Qt::QueuedConnection);
  // A quit waits for the file to be written, as it waited for the thread pool.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
  // Started after both connections are made, so even a very short job cannot finish unheard.
  thread->start();
}

}  // namespace

// Reads the project, shots and preferences now, on the caller's thread, and returns a closure that
// carries what it needs to another thread. The layout has no effect here. The closure yields
// nullopt when there are no bytes to write.
ExportSheet::RenderJob ExportSheet::renderJob(Format format, Layout) const {
  const QList<Shot *> shots = shotsInScope();
  switch (format) {
    case Format::pdf:
      // Written to its file as drawn: pdfJob.
      break;
    case Format::image:
      return [input = longImageInput()] { return ExportFiles::releasingMemory(LongStoryboardImage::exportLongImage(input())); };
    case Format::csv:
      // The CSV text is built while the closure is being made; running the job merely hands the
      // finished bytes over.
      return [csv = ShotCsvExport::exportShotsCSV(m_project, shots)]() -> std::optional<QByteArray> { return csv; };
    case Format::schedule: {
      // The schedule always covers the whole project.
      const QStringList order = ShootingScheduleGroup::savedSceneOrder(m_project.remoteID(), m_prefs);
      // One header, with one timestamp, serves both the block layout and the writer, so the two
      // cannot disagree about the time.
      const PDFCallSheetHeader header = SchedulePDF::makeHeader(m_project, QDateTime::currentDateTime());
      return [header, blocks = SchedulePDF::blocks(m_project, order, header)] {
        return CallSheetPDF::writeBlockPDF(header, blocks);
      };
    }
  }
  return [] { return std::optional<QByteArray>(); };
}

// As done goes through runAway, it is skipped when the sheet has been destroyed, which is why
// callers capture this or use self unchecked inside it.
void ExportSheet::renderAway(RenderJob job, std::function<void(std::optional<QByteArray>)> done) {
  runAway(this, std::move(job), std::move(done));
}

// Returns a job that draws straight into the file at the path it is given and reports whether that
// worked. The page size, shots and texts are taken at the time of this call, the path later.
ExportSheet::FileJob ExportSheet::pdfJob(Layout layout) const {
  if (layout == Layout::board) {
    // boardJob() is called here, but the closure it returns runs inside the job, so the board is
    // put together on whichever thread does the writing.
    return [job = boardJob(), size = boardPageSize(m_orientation)](const QString &path) {
      const StoryboardBoardRenderer board = job();
      return pdfdoc::writeFile(path, size, board.summary.projectName, board.layout.pageCount(),
                               [&](int page, QPainter &p) { board.drawPage(page, p); });
    };
  }
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  return [input = ShotListPDF::inputOf(m_project, shots, {}, scope, m_includeProgress, QDateTime::currentDateTime()),
          refs = BoardExport::referenceLists(shots, m_allRefs)](const QString &path) mutable {
    // Resolved when the job runs, not when it is made: on the worker under writeAway, on the
    // calling thread under exportTo. The lambda is mutable because it fills in its own copy of the
    // input.
    input.references = ReferencePictures::of(refs);
    return ShotListPDF::writeFile(input, path);
  };
}

// File counterpart of renderAway: the job writes to path itself, so done gets a bool instead of
// bytes.
void ExportSheet::writeAway(FileJob job, const QString &path, std::function<void(bool)> done) {
  runAway(this, [job = std::move(job), path] { return ExportFiles::releasingMemory(job(path)); }, std::move(done));
}

// True means the file is in place. With no bytes the && stops at once and path is not touched.
bool ExportSheet::placeSchedule(const QString &path, const std::optional<QByteArray> &pdf) {
  // Written in a private temporary folder, then put in place; an existing file stays when the
  // rendering failed.
  return pdf && !ExportFiles::produceAndCopy(path, SchedulePDF::fileName(m_project), [&](const QString &temp) {
    // writeFile returns a failure text or nothing, so the negation turns "no text" into success
    // for the callback. The outer negation reads produceAndCopy's answer the same way.
    return !ExportFiles::writeFile(temp, *pdf);
  });
}

// Exports in one blocking call on the current thread: no destination dialog, no progress label and
// no fetching of reference images beforehand. Returns nullopt on success, otherwise the text to
// show.
std::optional<QString> ExportSheet::exportTo(const QString &path) {
  if (m_format == Format::pdf) {
    const bool written = pdfJob(m_layout)(path);
    ExportFiles::releaseMemory();
    if (written) return std::nullopt;
    // The PDF was drawn directly into the file, so there is no byte count to pass and 0 stands in
    // its place.
    return ExportFiles::writeFailureText(
        path, 0, m_layout == Layout::board ? qvtr("分镜板生成失败，请重试") : qvtr("PDF 生成失败，请重试"));
  }
  // The bytes are dropped before the memory is given back.
  const std::optional<QString> failure = [&] { return exportBytesTo(path, renderJob(m_format, m_layout)()); }();
  ExportFiles::releaseMemory();
  return failure;
}

// The schedule is handled first because placeSchedule copes with missing bytes itself. For the
// other formats missing bytes become a text for that format, and the plain write comes last.
std::optional<QString> ExportSheet::exportBytesTo(const QString &path, const std::optional<QByteArray> &bytes) {
  if (m_format == Format::schedule)
    return placeSchedule(path, bytes) ? std::nullopt
                                      : std::optional<QString>(ExportFiles::writeFailureText(
                                            path, bytes ? bytes->size() : 0, qvtr("拍摄计划 PDF 生成失败，请重试")));
  if (!bytes) {
    switch (m_format) {
      case Format::pdf:
        return m_layout == Layout::board ? qvtr("分镜板生成失败，请重试") : qvtr("PDF 生成失败，请重试");
      case Format::image: return qvtr("长图生成失败，请重试");
      default: return qvtr("文件没有写入，请换个位置重试。");
    }
  }
  return ExportFiles::writeFile(path, *bytes);
}

QString ExportSheet::statusText() const { return m_toast; }

// Uses the tracker set on the sheet when there is one, else the shared one.
void ExportSheet::recordExportEvent(const QString &format) {
  // Fire and forget: the tracker never reports a failure, so none reaches the run.
  (m_events ? *m_events : ProductEventTracker::shared())
      .track(ProductEventTracker::Event::exportTriggered, {{QStringLiteral("format"), format}});
}

// The chooseDestination member, when set, replaces the file dialog. Callbacks passed in here
// should hold a QPointer and test it, as the answer may come after the sheet has been destroyed.
void ExportSheet::choose(const QString &suggestedName, const QString &filter,
                         std::function<void(const QString &)> onChoose) {
  if (chooseDestination) chooseDestination(suggestedName, filter, std::move(onChoose));
  else ExportFiles::chooseDestination(this, suggestedName, filter, onChoose);
  ViewTrace::done("dialog");
}

void ExportSheet::later(std::function<void()> work) {
  // Stored reference images without a local copy are fetched first; the pause lets the pill draw
  // before the rendering holds the event loop.
  const QStringList keys = ExportFiles::referenceObjectKeys(shotsInScope(), m_allRefs);
  BackendClient *client = m_client ? m_client : &backendClient();
  // The values are passed as parameters rather than captured: a coroutine keeps its parameters in
  // its frame, while the captures would die with this temporary lambda at the first suspension.
  [](QPointer<ExportSheet> self, QStringList keys, BackendClient *client, std::function<void()> work) -> QCoro::Task<> {
    QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(16));
    co_await std::move(pause);
    QCoro::Task<> fetch = ExportFiles::fetchReferenceImages(keys, *client);
    co_await std::move(fetch);
    // The sheet may be destroyed during either wait, so work runs only if it still exists. The
    // fetch hands back no result, so work cannot tell whether a picture is still missing.
    if (self) work();
  }(QPointer<ExportSheet>(this), keys, client, std::move(work));
}

// Only the PDF name depends on the layout. The schedule takes its name from SchedulePDF, the same
// call placeSchedule uses for its temporary file.
QString ExportSheet::fileNameFor(Format format, Layout layout) const {
  const QString name = ExportFiles::sanitizedFileName(m_project.name(), QStringLiteral("project"));
  switch (format) {
    case Format::pdf: return layout == Layout::board ? qvtr("%@-分镜板.pdf", name) : qvtr("%@-分镜表.pdf", name);
    case Format::image: return qvtr("%@-分镜.png", name);
    case Format::schedule: return SchedulePDF::fileName(m_project);
    case Format::csv: return qvtr("%@-分镜表.csv", name);
  }
  return name;
}

void ExportSheet::startExport() {
  switch (m_format) {
    case Format::image: runLongImageExport(); break;
    case Format::schedule: runSchedulePDFExport(); break;
    case Format::csv: runCSVExport(); break;
    case Format::pdf: m_layout == Layout::board ? runBoardPDFExport() : runShotListPDFExport(); break;
  }
}

// Builds the board on a worker and prints it on the main thread. Unlike the PDF run it asks for no
// destination.
void ExportSheet::runBoardPrint() {
  if (m_exporting) return;
  recordExportEvent(QStringLiteral("pdf"));
  showToast({});
  setExporting(qvtr("分镜板"));
  later([this] {
    runAway(this, boardJob(), [this](const StoryboardBoardRenderer &board) {
      // Cleared before printing starts, so the sheet no longer shows a running export while the
      // print step is open.
      setExporting(std::nullopt);
      const bool printed =
          printBoard ? printBoard(board, m_project.name()) : BoardPDFExport::printBoard(board, m_project.name(), this);
      if (!printed) showToast(qvtr("分镜板生成失败，请重试"));
      emit runFinished();
    });
  });
}

// Order of the run: ask for the path, show the label, fetch pictures, write on a worker, then
// report. Only the path callback tests self; later and writeAway do not call back once the sheet
// is gone.
void ExportSheet::runBoardPDFExport() {
  if (m_exporting) return;
  recordExportEvent(QStringLiteral("pdf"));
  showToast({});
  QPointer<ExportSheet> self(this);
  choose(fileNameFor(Format::pdf, Layout::board), QStringLiteral("PDF (*.pdf)"), [self](const QString &path) {
    if (!self) return;
    self->setExporting(qvtr("分镜板 PDF"));
    self->later([self, path] {
      self->writeAway(self->pdfJob(Layout::board), path, [self, path](bool written) {
        self->setExporting(std::nullopt);
        self->showToast(written ? qvtr("分镜板 PDF 已导出")
                                : ExportFiles::writeFailureText(path, 0, qvtr("分镜板生成失败，请重试")));
        emit self->runFinished();
      });
    });
  });
}

// Same steps as the board run with the table layout, except that success goes through
// announceWritten with the path.
void ExportSheet::runShotListPDFExport() {
  recordExportEvent(QStringLiteral("pdf"));
  showToast({});
  QPointer<ExportSheet> self(this);
  choose(fileNameFor(Format::pdf, Layout::table), QStringLiteral("PDF (*.pdf)"), [self](const QString &path) {
    if (!self) return;
    self->setExporting(qvtr("PDF 分镜表"));
    self->later([self, path] {
      self->writeAway(self->pdfJob(Layout::table), path, [self, path](bool written) {
        self->setExporting(std::nullopt);
        if (!written) self->showToast(ExportFiles::writeFailureText(path, 0, qvtr("PDF 生成失败，请重试")));
        else self->announceWritten(path);
        emit self->runFinished();
      });
    });
  });
}

// Texts are read from the shots now; the picture references are resolved when the returned closure
// runs, since that may mean looking at many files. The image table is left empty, so picture
// counts come from the references.
std::function<LongStoryboardImage::Input()> ExportSheet::longImageInput(bool readableOnly) const {
  const QList<Shot *> shots = shotsInScope();
  return [input = LongStoryboardImage::inputOf(m_project, shots, {}), refs = BoardExport::referenceLists(shots, m_allRefs),
          readableOnly]() mutable {
    // Keeps at most the first 1000 pictures of a shot: 1200 become 1000, 3 stay 3. Repeated calls
    // of the closure give the same list.
    for (auto &[shot, paths] : refs) paths = paths.mid(0, 1000);
    input.references = ReferencePictures::of(refs, readableOnly);
    return input;
  };
}

// Pauses the run while the question is open. Cancelling ends it with runFinished; going on passes
// control to proceed, which then has to see the run to its end.
void ExportSheet::warnTallLongImage(int height, std::function<void()> proceed) {
  setExporting(std::nullopt);
  m_alert->present(qvtr("长图太高"),
                   qvtr("这张长图高 %lld 像素，很多看图软件只能打开不超过 %lld 像素高的图片。可以先筛选一部分镜头，分几次导出。",
                        qint64(height), qint64(LongStoryboardImage::kViewerPixelLimit)),
                   {{qvtr("取消"), AlertAction::Role::cancel, [this] { emit runFinished(); }},
                    {qvtr("仍然导出"), AlertAction::Role::normal, [this, proceed] {
                       // The label was cleared for the question, so it is set again before work
                       // resumes.
                       setExporting(qvtr("长图"));
                       proceed();
                     }}});
}

void ExportSheet::runLongImageExport() {
  // The image is rendered before the destination is asked for; no usage event. An image taller
  // than many viewers open is said so first: measured with every listed picture before any is
  // fetched (fetching thousands takes long), then again with the pictures there are.
  setExporting(qvtr("长图"));
  showToast({});
  // Wraps an input closure into a job that returns the image height in pixels. Resolving
  // references and measuring text then both happen on the worker.
  const auto height = [](const std::function<LongStoryboardImage::Input()> &input) {
    return [input] { return LongStoryboardImage::pixelSize(input()).height(); };
  };
  runAway(this, height(longImageInput(false)), [this, height](int listed) {
    // A height equal to the limit passes without a question. Once the user agrees here, the image
    // is rendered after the fetch without a second measurement, so one run asks at most once.
    if (listed > LongStoryboardImage::kViewerPixelLimit)
      return warnTallLongImage(listed, [this] { later([this] { renderLongImage(); }); });
    later([this, height] {
      // Having fewer pictures does not guarantee fewer pixels: scaleFor moves in quarter steps, so
      // a slightly shorter layout may land on a larger scale and come out taller. Hence the second
      // check.
      runAway(this, height(longImageInput()), [this](int drawn) {
        if (drawn <= LongStoryboardImage::kViewerPixelLimit) return renderLongImage();
        warnTallLongImage(drawn, [this] { renderLongImage(); });
      });
    });
  });
}

// Every route of the long image run that goes ahead ends here. The label must already be set, and
// it is cleared once the bytes are back, before the destination is asked for.
void ExportSheet::renderLongImage() {
  renderAway(renderJob(Format::image, m_layout), [this](std::optional<QByteArray> bytes) {
    setExporting(std::nullopt);
    if (!bytes) {
      showToast(qvtr("长图生成失败，请重试"));
      emit runFinished();
      return;
    }
    QPointer<ExportSheet> self(this);
    choose(fileNameFor(Format::image, m_layout), QStringLiteral("PNG (*.png)"), [self, png = *bytes](const QString &path) {
      if (!self) return;
      if (const auto failure = ExportFiles::writeFile(path, png)) self->showToast(*failure);
      else self->announceWritten(path);
      emit self->runFinished();
    });
  });
}

// The path is chosen first and the job is made in the callback, so the schedule shows the project
// as it is at that moment. There is no fetch step.
void ExportSheet::runSchedulePDFExport() {
  recordExportEvent(QStringLiteral("pdf"));
  showToast({});
  QPointer<ExportSheet> self(this);
  choose(fileNameFor(Format::schedule, m_layout), QStringLiteral("PDF (*.pdf)"), [self](const QString &path) {
    if (!self) return;
    self->renderAway(self->renderJob(Format::schedule, self->m_layout), [self, path](std::optional<QByteArray> pdf) {
      // False covers both a failed rendering and a failed write; the byte count, 0 when there are
      // no bytes, goes into the failure text.
      if (!self->placeSchedule(path, pdf))
        self->showToast(ExportFiles::writeFailureText(path, pdf ? pdf->size() : 0, qvtr("拍摄计划 PDF 生成失败，请重试")));
      else self->announceWritten(path);
      emit self->runFinished();
    });
  });
}

void ExportSheet::runCSVExport() {
  recordExportEvent(QStringLiteral("csv"));
  // Built before the destination is asked for, so the file holds the shots as they were when the
  // export began, whatever changes meanwhile.
  const QByteArray csv = ShotCsvExport::exportShotsCSV(m_project, shotsInScope());
  QPointer<ExportSheet> self(this);
  choose(fileNameFor(Format::csv, m_layout), QStringLiteral("CSV (*.csv)"), [self, csv](const QString &path) {
    if (!self) return;
    if (const auto failure = ExportFiles::writeFile(path, csv)) self->showToast(*failure);
    else self->announceWritten(path);
    emit self->runFinished();
  });
}
