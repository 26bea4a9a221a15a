/*
 * Builds a small project in memory, shows it in a real table window and stands in for the table's
 * host. The constructor points the process-wide undo registrar and push hooks at this one fixture
 * and the destructor takes them back, so two fixtures should not be alive at once. Tests change
 * the public fields or shots, call apply() to hand the table fresh inputs, then settle() to run
 * the queued events. The delegate's answers are set beforehand and its calls are read back from
 * its lists.
 */
#include "TableTestSupport.h"

#include "TestEnv.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "editing/ShotRef.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace tabletest {

QByteArray twoFrameGif() {
  QByteArray gif("GIF89a");
  gif += QByteArray::fromHex("0200020080" "0000" "ff0000" "0000ff");
  gif += QByteArray::fromHex("21ff0b") + QByteArray("NETSCAPE2.0") + QByteArray::fromHex("030100" "0000");
  // One frame per pass; the two differ only in their delay bytes, so both show the same picture.
  for (const char *delay : {"0100", "1e00"}) {
    gif += QByteArray::fromHex("21f904" "00") + QByteArray::fromHex(delay) + QByteArray::fromHex("0000");
    gif += QByteArray::fromHex("2c" "0000" "0000" "0200" "0200" "00");
    gif += QByteArray::fromHex("02" "03040005" "00");
  }
  gif += QByteArray::fromHex("3b");
  return gif;
}

// The character travels as the event's text with no real key code, which is why any script works.
// Events go straight to the widget, whatever has the focus, and are handled before the call
// returns. A character outside the basic plane arrives as two halves.
void typeText(QWidget *widget, const QString &text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

void RecordingDelegate::pasteImages(Shot *shot, const QMimeData *, std::function<void(const QString &)> done) {
  pasted << shot->remoteID();
  done(pasteOutcome);
}

void RecordingDelegate::importImages(Shot *shot, const QStringList &files, std::function<void(int)> done) {
  attached.append({shot->remoteID(), files});
  // The count is fixed here, even when the answer is held back: three files with importAdded unset
  // report 3 later. A second held import replaces the first.
  const int added = importAdded.value_or(static_cast<int>(files.size()));
  if (holdImports) pendingImport = [done, added] { done(added); };
  else done(added);
}

void RecordingDelegate::openReview(Shot *shot) { reviewed << shot->remoteID(); }

void RecordingDelegate::pickImageFiles(Shot *, std::function<void(const QStringList &)> done) {
  ++picks;
  // With no files set, done is never called, just as when a chooser is cancelled; the pick still
  // counts.
  if (!pickedFiles.isEmpty()) done(pickedFiles);
}

QImage shownOnScreen(QWidget *widget) {
  QWidget *window = widget->window();
  // The grab is cropped in window coordinates, so the widget's corner is mapped first. Both
  // pictures end in the same pixel format so that they can be compared directly.
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage drawnNow(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool PaintRecorder::eventFilter(QObject *, QEvent *event) {
  if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent *>(event)->region();
  // False lets the widget go on to paint as usual.
  return false;
}

TableFixture::TableFixture(int count, QSize size) {
  m_store = ModelStore::openInMemory();
  window = std::make_unique<QWidget>();
  m_history = UndoHistory::forWindow(window.get());
  UndoRegistrar::shared().setHistory(m_history);
  ShotRef::clearReplacements();
  ShotPushes &p = shotPushes();
  // The hook below keeps this pointer into the fixture, so it must not run once the fixture is
  // gone.
  QList<QUuid> *log = &pushes;
  p.saveAndPush = [log](QPointer<Shot> shot, QPointer<ModelContext> context) -> QCoro::Task<> {
    // The guarded pointers are empty if the shot or context was deleted before the push ran; a
    // deleted shot is not logged.
    if (shot) {
      log->append(shot->remoteID());
      shot->setNeedsSync(false);
      if (context) context->save();
    }
    co_return;
  };
  // Status changes go nowhere and do not appear in pushes.
  p.saveStatusChange = [](QPointer<Shot>, QPointer<ModelContext>) -> QCoro::Task<> { co_return; };
  preferences = std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/table-prefs.json"));
  project = context().insert(std::make_unique<Project>(QStringLiteral("表格测试"), ProjectType::ad, ProjectOrientation::landscape,
                                                       QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  // Numbers start at 1 and list places at 0: shots[0] is "01" with the content "镜头 1".
  for (int i = 1; i <= count; ++i) {
    auto shot = std::make_unique<Shot>(i, QString::asprintf("%02d", i), QStringLiteral("中景"), QStringLiteral("固定"),
                                       std::nullopt, std::nullopt, std::nullopt, QStringLiteral("镜头 %1").arg(i), std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                       QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context().insert(std::move(shot));
    raw->setProject(project);
    shots.append(raw);
  }
  context().save();
  columns = {ShotColumn::size, ShotColumn::status, ShotColumn::duration, ShotColumn::note};
  auto *thumbs = new LocalThumbnailProvider(window.get());
  // Synchronous loading keeps pictures from depending on timing.
  thumbs->setSynchronous(true);
  thumbnails = thumbs;
  view = new ShotTableView(&delegate, thumbnails, preferences.get(), window.get());
  auto *layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  window->resize(size);
  window->show();
  view->setAvailableWidth(size.width());
  apply();
  settle();
}

TableFixture::~TableFixture() {
  // Pending commits are dropped before the events run, while the undo history and push hooks are
  // still in place for whatever those events do.
  ShotFieldCommit::discardPendingCommits();
  settle();
  UndoRegistrar::shared().setHistory(nullptr);
  resetShotPushes();
}

QString TableFixture::projectKey() const { return project->remoteID().toString(QUuid::WithoutBraces).toLower(); }

ShotTableInputs TableFixture::inputs() const {
  ShotTableInputs in;
  in.project = project;
  in.context = m_store ? &const_cast<TableFixture *>(this)->context() : nullptr;
  in.shots = shots;
  in.columns = columns;
  in.customColumns = customColumns;
  // Read from the preferences on each call, so an arrangement the table has saved is kept by the
  // next apply().
  in.arrangement = TableArrangement::load(projectKey(), *preferences);
  in.canEdit = canEdit;
  in.filterActive = filterActive;
  in.manageMode = manageMode;
  return in;
}

std::unique_ptr<ShotTableView> TableFixture::reopen() {
  // Has no parent, so the caller owns it; it borrows the fixture's delegate, thumbnails and
  // preferences and must go first.
  auto table = std::make_unique<ShotTableView>(&delegate, thumbnails, preferences.get());
  table->resize(window->size());
  table->setAvailableWidth(window->width());
  table->setInputs(inputs());
  return table;
}

void TableFixture::settle() {
  // Handling one event can post others, hence several rounds. The undo group is ended after them,
  // so that later edits do not join it.
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (m_history) m_history->endGrouping();
}

QString TableFixture::cacheBytes(const QString &name, const QByteArray &bytes) {
  // The key is the path below the cache root: "a.gif" gives "p/", the project key, then "/a.gif".
  const QString key = QStringLiteral("p/") + projectKey() + QLatin1Char('/') + name;
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  return key;
}

QString TableFixture::cacheImage(const QString &name, const QImage &image) {
  const QString key = QStringLiteral("p/") + projectKey() + QLatin1Char('/') + name;
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  // The format follows the name's suffix, so the name needs one that Qt can write. An animation
  // has to go through cacheBytes, as a QImage holds a single frame.
  image.save(file);
  return key;
}

}  // namespace tabletest
