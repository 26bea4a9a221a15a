/*
 * Drives the import dialog as a small state machine over m_phase: input, authorizing, working and
 * ready. A link goes out through the callbacks in m_linkReader and a file to a worker thread; both
 * come back through showResult or showError, and refresh() then redraws the form from the members.
 * Starting or cancelling a job raises m_job, so a late answer can be recognised by its old number.
 * The sheet owns the image folder in m_folder until primaryAction hands it to the receiver.
 */
#include "import/FeishuImportSheet.h"

#include "import/OfficeStoryboardImport.h"
#include "platform/Tr.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitPaint.h"
#include "ui/KitLabel.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimerEvent>
#include <QtConcurrent>

namespace osi = OfficeStoryboardImport;
namespace sti = StoryboardTableImport;
using Role = ThemeColors::Role;

// The dashed drop target for a Word or Excel file.
class ImportDropZone final : public QWidget {
public:
  std::function<bool(const QString &)> onDrop;
  // Asked when a drag enters; left unset, drags with URLs are accepted.
  std::function<bool()> accepting;
  explicit ImportDropZone(QWidget *parent = nullptr) : QWidget(parent) { setAcceptDrops(true); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1-pixel outline on pixel centres: in a zone 100 wide it runs
    // from 0.5 to 99.5 and isn't clipped at the edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, m_targeted ? ThemeColors::fillSelected() : ThemeColors::surface());
    QPen pen(m_targeted ? ThemeColors::textTertiary() : ThemeColors::border(), 1);
    pen.setDashPattern({4, 3});
    p.setPen(pen);
    p.drawPath(path);
  }
  void dragEnterEvent(QDragEnterEvent *event) override {
    if (event->mimeData()->hasUrls() && (!accepting || accepting())) {
      m_targeted = true;
      update();
      event->acceptProposedAction();
    }
  }
  void dragLeaveEvent(QDragLeaveEvent *) override {
    m_targeted = false;
    update();
  }
  void dropEvent(QDropEvent *event) override {
    m_targeted = false;
    update();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts; further dropped files are ignored, as is a web address.
    if (urls.isEmpty() || !urls.first().isLocalFile() || !onDrop) return;
    if (onDrop(urls.first().toLocalFile())) event->acceptProposedAction();
  }

private:
  bool m_targeted = false;
};

// The small activity spinner beside the working text.
class WorkingSpinner final : public QWidget {
public:
  explicit WorkingSpinner(QWidget *parent = nullptr) : QWidget(parent) {
    setFixedSize(14, 14);
    m_timer = startTimer(80);
  }

protected:
  void timerEvent(QTimerEvent *) override {
    // Twelve steps of 80 ms make a cycle of 960 ms; after 11 comes 0.
    m_phase = (m_phase + 1) % 12;
    update();
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::spinner(p, QRectF(rect()), ThemeColors::textTertiary(), m_phase);
  }

private:
  int m_timer = 0;
  int m_phase = 0;
};

namespace {

KitLabel *text(const QString &value, const QFont &font, Role role) {
  auto *label = new KitLabel(value, font, role);
  label->setWordWrap(true);
  return label;
}

QColor orange() { return QColor(0xFF, 0x95, 0x00); }

ButtonLabel ghostLabel(const QString &value, qreal size, Role role, int padding = 14, int height = 30) {
  ButtonLabel label;
  label.text = value;
  label.font = qvFont(size, QFont::Medium);
  label.color = role;
  label.paddingH = padding;
  label.height = height;
  return label;
}

}  // namespace

FeishuImportSheet::FeishuImportSheet(OnImport onImport, LinkReader linkReader, QWidget *parent)
    : QWidget(parent), m_onImport(std::move(onImport)), m_linkReader(std::move(linkReader)) {
  setFixedWidth(520);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("从飞书导入分镜"), QString(), [this] { close(); }));

  // The sign-in pane of the authorizing phase.
  m_signInPane = new QWidget;
  m_signInLayout = new QVBoxLayout(m_signInPane);
  m_signInLayout->setContentsMargins(20, 14, 20, 14);
  m_signInLayout->setSpacing(8);
  m_signInLayout->addWidget(text(qvtr("登录飞书并同意授权后，Velmora只会读取你粘贴的文档和其中的图片。"), qvFont(12), Role::textTertiary));
  m_signInPane->hide();
  layout->addWidget(m_signInPane, 1);

  auto *content = new QWidget;
  m_form = content;
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(24, 18, 24, 18);
  column->setSpacing(14);
  column->addWidget(text(qvtr("粘贴飞书文档链接。Velmora读取正文里的第一个表格：第一行是表头（镜号、参考图、画面、文案、景别、运镜、焦段、备注），每行一个镜头；参考图、粗体和删除线一起带入。"),
                         qvFont(13), Role::textSecondary));

  m_linkField = new QLineEdit;
  m_linkField->setFont(qvFont(14));
  m_linkField->setPlaceholderText(QStringLiteral("https://example.feishu.cn/docx/…"));
  m_linkField->setAccessibleName(qvtr("飞书文档链接"));
  m_linkField->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:7px 11px;background:%2;color:%3;}")
                                 .arg(ThemeColors::border().name(QColor::HexArgb), ThemeColors::surface().name(),
                                      ThemeColors::textPrimary().name()));
  // textEdited fires for typing but not for setText, so setLink can write to the field without
  // being called again.
  connect(m_linkField, &QLineEdit::textEdited, this, [this](const QString &value) { setLink(value); });
  // Return in the field reads the link and goes no further (the field would pass it on to the
  // sheet, whose Return takes the result on show).
  m_linkField->installEventFilter(this);
  column->addWidget(m_linkField);

  m_dropZone = new ImportDropZone;
  auto *zone = new QHBoxLayout(m_dropZone);
  zone->setContentsMargins(12, 10, 12, 10);
  zone->setSpacing(10);
  auto *fileSymbol = new QLabel;
  fileSymbol->setPixmap(Symbols::pixmap(QStringLiteral("doc.badge.arrow.up"), 18, ThemeColors::textTertiary(), devicePixelRatioF()));
  zone->addWidget(fileSymbol, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(text(qvtr("或者把飞书导出的 Word / Excel 文件拖到这里"), qvFont(13, QFont::Medium), Role::textSecondary));
  texts->addWidget(text(qvtr("在飞书文档或表格右上角「…」→「下载为」→ Word 或 Excel，不需要授权。"), qvFont(12), Role::textTertiary));
  zone->addLayout(texts, 1);
  zone->addSpacing(8);
  m_chooseButton = new GhostButton(ghostLabel(qvtr("选择文件…"), 13, Role::accent, 0, 22));
  m_chooseButton->setAccessibleName(qvtr("选择文件…"));
  connect(m_chooseButton, &QAbstractButton::clicked, this, [this] { chooseFile(); });
  zone->addWidget(m_chooseButton);
  m_dropZone->accepting = [this] { return m_phase != Phase::working; };
  // The phase is tested again because a job can start between the drag's entry and the drop.
  m_dropZone->onDrop = [this](const QString &path) {
    if (m_phase == Phase::working) return false;
    importFile(path);
    return true;
  };
  column->addWidget(m_dropZone);

  // The error: the warning symbol before its text, both in orange.
  m_errorRow = new QWidget;
  auto *errorLayout = new QHBoxLayout(m_errorRow);
  errorLayout->setContentsMargins(0, 0, 0, 0);
  errorLayout->setSpacing(6);
  auto *warning = new QLabel;
  warning->setPixmap(Symbols::pixmap(QStringLiteral("exclamationmark.triangle"), 13, orange(), devicePixelRatioF()));
  errorLayout->addWidget(warning, 0, Qt::AlignTop);
  m_errorLabel = text(QString(), qvFont(13), Role::textPrimary);
  errorLayout->addWidget(m_errorLabel, 1);
  column->addWidget(m_errorRow);
  m_status = new QWidget;
  m_statusLayout = new QVBoxLayout(m_status);
  m_statusLayout->setContentsMargins(0, 0, 0, 0);
  m_statusLayout->setSpacing(6);
  column->addWidget(m_status);
  m_signOutButton = new GhostButton(ghostLabel(qvtr("退出飞书授权"), 12, Role::accent, 0, 22));
  m_signOutButton->setAccessibleName(qvtr("退出飞书授权"));
  connect(m_signOutButton, &QAbstractButton::clicked, this, [this] { signOut(); });
  column->addWidget(m_signOutButton, 0, Qt::AlignLeft);
  column->addStretch(1);
  layout->addWidget(content, 1);

  auto *cancel = new GhostButton(ghostLabel(qvtr("取消"), 14, Role::textSecondary));
  cancel->setAccessibleName(qvtr("取消"));
  m_cancelButton = cancel;
  connect(cancel, &QAbstractButton::clicked, this, [this] { cancelOrClose(); });
  m_primary = new DialogPrimaryButton(qvtr("读取"));
  connect(m_primary, &QAbstractButton::clicked, this, [this] { primaryAction(); });
  layout->addWidget(new SheetFooter({cancel, m_primary}));
  refresh();
  // This comes last because the callback can lead to setAuthorized and so to refresh(), which
  // touches many of the widgets made above.
  if (m_linkReader.checkAuthorization) m_linkReader.checkAuthorization(this);
}

// Deletes a folder that was never handed over; after primaryAction has passed one on, m_folder is
// empty and the receiver's files stay.
FeishuImportSheet::~FeishuImportSheet() {
  ++m_job;
  dropFolder();
}

// Both callables are copied into the content factory, which makes the sheet when the request asks
// for it. The request is deleted once dismissed, with deleteLater because its own callback is
// still running then.
void FeishuImportSheet::present(QWidget *presentingView, OnImport onImport, LinkReader linkReader) {
  auto *request = new SheetRequest(presentingView, SheetRequest::Options{});
  request->setContent([onImport, linkReader] { return new FeishuImportSheet(onImport, linkReader); });
  QPointer<SheetRequest> guard(request);
  request->onDismissed = [guard] {
    if (guard) guard->deleteLater();
  };
  request->setPresented(true);
}

// Deletes a folder with all it holds, but only if its last path part has one of the two import
// prefixes: /tmp/feishu-import-7 goes, /tmp/photos stays. An empty path is refused, since QDir
// would take it for the current directory.
void FeishuImportSheet::removeImportFolder(const QString &folder) {
  const QString name = QFileInfo(folder).fileName();
  if (folder.isEmpty() || !(name.startsWith(QStringLiteral("office-import-")) || name.startsWith(QStringLiteral("feishu-import-"))))
    return;
  QDir(folder).removeRecursively();
}

void FeishuImportSheet::dropFolder() {
  removeImportFolder(m_folder);
  m_folder.clear();
}

// A new link takes an online result off the screen, as that belongs to the old link. A result from
// a file stays ready, since it doesn't depend on the field.
void FeishuImportSheet::setLink(const QString &link) {
  m_link = link;
  // Skipping an equal text keeps the cursor in place while the user types; setText would move it
  // to the end.
  if (m_linkField->text() != link) m_linkField->setText(link);
  if (m_phase == Phase::ready && !m_fromFile) m_phase = Phase::input;
  refresh();
}

// Starts reading the trimmed link; an empty link or a job already working leaves everything as it
// is. With a reader set, the phase changes only when it calls back, for instance with setWorking.
void FeishuImportSheet::startReading() {
  const QString link = m_link.trimmed();
  if (link.isEmpty() || m_phase == Phase::working) return;
  m_error.reset();
  m_fromFile = false;
  // Raised before read is called, because the reader takes job() as its own number.
  ++m_job;
  if (!m_linkReader.read) {
    showError(qvtr("飞书导入还没有配置。可以先在飞书里把文档下载为 Word 或 Excel，再拖到这里。"));
    return;
  }
  m_linkReader.read(this, link);
}

void FeishuImportSheet::setWorking(const QString &value) {
  m_phase = Phase::working;
  m_workingText = value;
  refresh();
}

// Going back to input lets the user start again from the link or a file; the message stays until
// another read or import resets it or a new error replaces it.
void FeishuImportSheet::showError(const QString &message) {
  m_error = message;
  m_phase = Phase::input;
  refresh();
}

void FeishuImportSheet::showInput() {
  m_phase = Phase::input;
  refresh();
}

void FeishuImportSheet::showAuthorization(const FeishuAuthorization::Authorization &authorization) {
  m_authorization = authorization;
  m_phase = Phase::authorizing;
  // A new view (and callback catcher) for every sign-in.
  while (m_signInLayout->count() > 1) {
    // Item 0 is the fixed notice from the constructor, so removal starts at index 1.
    QLayoutItem *item = m_signInLayout->takeAt(1);
    if (QWidget *w = item->widget()) w->deleteLater();
    delete item;
  }
  QPointer<FeishuImportSheet> self(this);
  const auto onCallback = [self](QUrl url) {
    // A callback that comes after a cancel is dropped, and so is a second one, as
    // completeAuthorization has already moved on to working.
    if (self && self->m_phase == Phase::authorizing) self->completeAuthorization(url);
  };
  QWidget *view = m_linkReader.signInView ? m_linkReader.signInView(authorization.url, m_linkReader.redirectPrefix, onCallback)
                                          : text(authorization.url.toString(), qvFont(12), Role::textSecondary);
  view->setFixedHeight(520);
  m_signInLayout->addWidget(view);
  refresh();
}

void FeishuImportSheet::setAuthorized(bool authorized) {
  m_authorized = authorized;
  refresh();
}

void FeishuImportSheet::showDownloadProgress(int done, int total) {
  // A late report must not pull the sheet back into the working phase after a cancel.
  if (m_phase != Phase::working) return;
  setWorking(qvtr("正在下载参考图（%lld/%lld）…", qint64(done), qint64(total)));
}

// The storyboard and folder stay as they were, and only tokens still without a file gain one. The
// phase returns to ready even if no file came, so the retry button can show again.
void FeishuImportSheet::addFiles(const QMap<QString, QString> &files) {
  for (auto it = files.constBegin(); it != files.constEnd(); ++it)
    if (!m_files.contains(it.key())) m_files.insert(it.key(), it.value());
  m_phase = Phase::ready;
  refresh();
}

void FeishuImportSheet::completeAuthorization(const QUrl &callback) {
  // m_authorization still holds the request whose page was shown, and the callback is exchanged
  // together with it.
  const FeishuAuthorization::Authorization authorization = m_authorization;
  ++m_job;
  setWorking(qvtr("正在完成授权…"));
  if (m_linkReader.finishAuthorization) m_linkReader.finishAuthorization(this, callback, authorization);
}

QStringList FeishuImportSheet::missingTokens() const {
  QStringList missing;
  for (const QString &token : FeishuDocImport::allImageTokens(m_storyboard.imageTokens))
    if (!m_files.contains(token)) missing << token;
  return missing;
}

// Asks only for tokens without a file, under a new job number. The download reports back through
// addFiles rather than showResult, so pictures already there are kept.
void FeishuImportSheet::retryMissingImages() {
  const QStringList missing = missingTokens();
  if (missing.isEmpty() || !m_linkReader.downloadMissing) return;
  ++m_job;
  setWorking(qvtr("正在重新下载参考图…"));
  m_linkReader.downloadMissing(this, missing);
}

void FeishuImportSheet::signOut() {
  if (m_linkReader.signOut) m_linkReader.signOut(this);
  m_authorized = false;
  refresh();
}

// Rows and token lists are matched by index, up to the shorter list. With shot numbers 1, 2, 2,
// tokens {a}, {b}, {a, c} and a file for a only, the second and third rows lack one, and the
// answer is just 2. A row without tokens lacks nothing.
QStringList FeishuImportSheet::missingImageShotNumbers(const QList<sti::Row> &rows, const QList<QStringList> &imageTokens,
                                                       const QMap<QString, QString> &files) {
  QStringList numbers;
  for (qsizetype r = 0; r < imageTokens.size() && r < rows.size(); ++r) {
    const QStringList &tokens = imageTokens.at(r);
    const bool lacks = std::any_of(tokens.begin(), tokens.end(), [&files](const QString &t) { return !files.contains(t); });
    const QString number = rows.at(r).value(sti::Field::number);
    if (lacks && !numbers.contains(number)) numbers << number;
  }
  return numbers;
}

void FeishuImportSheet::showResult(const FeishuDocImport::Storyboard &storyboard, const QMap<QString, QString> &files,
                                   bool fromFile, const QString &folder) {
  // The old folder is deleted when a result with another one replaces it; the same folder is kept,
  // as the new files may lie in it.
  if (folder != m_folder) dropFolder();
  m_folder = folder;
  m_storyboard = storyboard;
  m_files = files;
  m_fromFile = fromFile;
  m_phase = Phase::ready;
  refresh();
}

// Replaces the running job, reads the file on a pool thread and comes back on the sheet's thread
// through the watcher.
void FeishuImportSheet::importFile(const QString &path) {
  m_error.reset();
  const quint64 job = ++m_job;
  setWorking(qvtr("正在读取文件…"));
  struct Outcome {
    std::optional<osi::ImportResult> result;
    QString error;
  };
  auto *watcher = new QFutureWatcher<Outcome>(this);
  // Connected before setFuture, so that a read that finishes quickly isn't missed. With the sheet
  // as context, the lambda isn't called once the sheet is destroyed.
  connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, job] {
    watcher->deleteLater();
    const Outcome outcome = watcher->result();
    if (job != m_job) {
      // Cancelled or replaced: the files it wrote are not wanted.
      if (outcome.result) removeImportFolder(outcome.result->folder);
      return;
    }
    if (!outcome.result) {
      showError(outcome.error);
      return;
    }
    showResult(outcome.result->storyboard, outcome.result->files, true, outcome.result->folder);
  });
  // The worker captures just the path and touches no widget. Standard exceptions become text here,
  // so result() above has an Outcome to return instead of rethrowing.
  watcher->setFuture(QtConcurrent::run([path]() -> Outcome {
    try {
      return {osi::extractImages(path), {}};
    } catch (const std::exception &e) {
      return {std::nullopt, osi::describe(e)};
    }
  }));
}

void FeishuImportSheet::chooseFile() {
  if (m_phase == Phase::working) return;
  QPointer<FeishuImportSheet> self(this);
  auto *dialog = new QFileDialog(window(), qvtr("选择文件…"), QString(), QStringLiteral("Word / Excel (*.docx *.xlsx)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &path) {
    if (self && !path.isEmpty()) self->importFile(path);
  });
  dialog->open();
}

// A cancel during sign-in or work only returns to the form, and the raised number makes the
// running job's answer stale; in the other phases the sheet closes.
void FeishuImportSheet::cancelOrClose() {
  if (m_phase == Phase::authorizing || m_phase == Phase::working) {
    ++m_job;
    m_phase = Phase::input;
    refresh();
    return;
  }
  close();
}

// Decides both whether the main button is enabled and whether primaryAction may hand over. A ready
// storyboard with even one issue, or with no rows, can't be imported.
bool FeishuImportSheet::canProceed() const {
  switch (m_phase) {
  case Phase::input: return !m_link.trimmed().isEmpty();
  case Phase::ready: return m_storyboard.issues.isEmpty() && !m_storyboard.rows.isEmpty();
  default: return false;
  }
}

void FeishuImportSheet::primaryAction() {
  if (m_phase != Phase::ready) {
    startReading();
    return;
  }
  // Return in keyPressEvent comes here without asking whether the button is enabled.
  if (!canProceed()) return;
  Result result;
  result.title = m_storyboard.title;
  result.rows = m_storyboard.rows;
  if (!m_storyboard.imageTokens.isEmpty()) {
    // Each row keeps its own list, and tokens without a file are skipped: tokens {a, b} and {c}
    // with files for a and c give one file for each row.
    for (const QStringList &tokens : std::as_const(m_storyboard.imageTokens)) {
      QStringList files;
      for (const QString &token : tokens)
        if (m_files.contains(token)) files << m_files.value(token);
      result.images << files;
    }
  } else {
    // A storyboard without token lists still gets one empty list per row, so that images and rows
    // match by index.
    for (qsizetype k = 0; k < m_storyboard.rows.size(); ++k) result.images << QStringList();
  }
  result.folder = m_folder;
  m_folder.clear();  // now the receiver's
  // The receiver may destroy the sheet, so a copy of the callable is run and self is asked before
  // close().
  const OnImport onImport = m_onImport;
  QPointer<FeishuImportSheet> self(this);
  // With no receiver to own it, the folder is deleted here.
  if (onImport)
    onImport(result);
  else
    removeImportFolder(result.folder);
  if (self) close();
}

// Hides QWidget::close for calls from this class. The raised number makes running jobs stale; then
// the function from macSheetDismiss is used if there is one, and onClose otherwise.
void FeishuImportSheet::close() {
  ++m_job;
  if (std::function<void()> dismiss = macSheetDismiss(this)) {
    dismiss();
    return;
  }
  if (onClose) onClose();
}

bool FeishuImportSheet::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_linkField && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      startReading();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FeishuImportSheet::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    primaryAction();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    // Before the sheet's card, which would close the sheet in every phase.
    event->accept();
    cancelOrClose();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The order is fixed, because refresh() finds lines by position: title if any, counts, missing
// pictures, notices, ignored columns, then up to five issues.
QStringList FeishuImportSheet::previewLines() const {
  QStringList lines;
  if (m_phase != Phase::ready) return lines;
  const FeishuDocImport::Storyboard &s = m_storyboard;
  const QStringList distinct = FeishuDocImport::allImageTokens(s.imageTokens);
  const QStringList missing = missingTokens();
  if (!s.title.isEmpty()) lines << s.title;
  lines << qvtr("共 %lld 个镜头，%lld 张参考图。", qint64(s.rows.size()), qint64(distinct.size() - missing.size()));
  if (!missing.isEmpty()) {
    const QStringList numbers = missingImageShotNumbers(s.rows, s.imageTokens, m_files);
    const QString list = numbers.join(QStringLiteral("、"));
    lines << (m_fromFile ? qvtr("镜号 %@ 有 %lld 张参考图读不出来，导入后可以手动补上。", list, qint64(missing.size()))
                         : qvtr("镜号 %@ 有 %lld 张参考图没有下载成功，可以重新下载，或导入后手动补上。", list, qint64(missing.size())));
  }
  lines << s.notices;
  if (!s.ignoredHeaders.isEmpty())
    lines << qvtr("这些列没有对应的Velmora字段，不会导入：%@", s.ignoredHeaders.join(QStringLiteral("、")));
  for (qsizetype k = 0; k < std::min<qsizetype>(5, s.issues.size()); ++k) lines << s.issues.at(k);
  return lines;
}

// Sets the visible state from the members, so callers change their fields first and call this
// afterwards. The status rows are thrown away and built anew each time.
void FeishuImportSheet::refresh() {
  const bool working = m_phase == Phase::working;
  const bool authorizing = m_phase == Phase::authorizing;
  setFixedWidth(authorizing ? 560 : 520);
  m_form->setVisible(!authorizing);
  m_signInPane->setVisible(authorizing);
  m_signOutButton->setVisible(m_authorized && !authorizing);
  m_linkField->setEnabled(!working);
  m_chooseButton->setEnabled(!working);
  m_errorRow->setVisible(m_error.has_value());
  m_errorLabel->setText(m_error.value_or(QString()));
  QPalette palette = m_errorLabel->palette();
  palette.setColor(QPalette::WindowText, orange());
  m_errorLabel->setPalette(palette);

  // deleteLater is needed since a click on the retry button leads here while that button is still
  // handling its signal.
  while (QLayoutItem *item = m_statusLayout->takeAt(0)) {
    if (QWidget *w = item->widget()) w->deleteLater();
    delete item;
  }
  if (m_phase == Phase::working) {
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new WorkingSpinner);
    h->addWidget(text(m_workingText, qvFont(13), Role::textTertiary), 1);
    m_statusLayout->addWidget(row);
  } else if (m_phase == Phase::ready) {
    const QStringList lines = previewLines();
    qsizetype index = 0;
    if (!m_storyboard.title.isEmpty())
      m_statusLayout->addWidget(text(lines.at(index++), qvFont(14, QFont::Medium), Role::textPrimary));
    m_statusLayout->addWidget(text(lines.at(index++), qvFont(13), Role::textSecondary));
    // Then the missing-image warning, the ignored columns, the issues.
    const qsizetype ignoredLine =
        m_storyboard.ignoredHeaders.isEmpty() ? -1 : lines.size() - std::min<qsizetype>(5, m_storyboard.issues.size()) - 1;
    // Example: title, counts, missing pictures, ignored columns and 2 issues make 6 lines. Here
    // index is 2, which is the missing line, and the ignored line is 6 - 2 - 1 = 3. With no title
    // both are one lower.
    const qsizetype missingLine = missingTokens().isEmpty() ? -1 : index;
    for (; index < lines.size(); ++index) {
      KitLabel *label = text(lines.at(index), qvFont(12), Role::textTertiary);
      // The ignored columns keep the label's own colour; missing pictures, notices and issues turn
      // orange.
      if (index != ignoredLine) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, orange());
        label->setPalette(p);
      }
      // A file import has nothing to download again, so the button is offered for online results
      // only.
      if (index == missingLine && !m_fromFile && m_linkReader.downloadMissing) {
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        h->addWidget(label, 1);  // no alignment: the label takes the row's width and wraps in it
        auto *retry = new GhostButton(ghostLabel(qvtr("重新下载"), 12, Role::accent, 0, 18));
        retry->setAccessibleName(qvtr("重新下载"));
        connect(retry, &QAbstractButton::clicked, this, [this] { retryMissingImages(); });
        h->addWidget(retry, 0, Qt::AlignTop);
        m_statusLayout->addWidget(row);
      } else {
        m_statusLayout->addWidget(label);
      }
    }
  }
  m_primary->setText(m_phase == Phase::ready ? qvtr("使用这些镜头") : qvtr("读取"));
  m_primary->setAccessibleName(m_primary->text());
  m_primary->setVisible(m_phase != Phase::authorizing);
  m_primary->setEnabled(canProceed());
}

void FeishuImportSheet::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), ThemeColors::surface());
}
