/*
 * Keeps the batch split sheet's state and decides when to split, generate and close. Most user
 * actions change one field in Parts, then call schedulePreview(), which compares the current text,
 * mode and estimate flag with the key of the last split, and refresh(), which copies the state
 * into the widgets. Generating takes two turns of the event loop: startGenerate() marks the sheet
 * busy, finishGenerate() does the store work and closes on success. The created shots and the
 * saved document's id are remembered separately, so a retry resumes at the step that failed.
 */
#include "script/ScriptBatchSplitSheet.h"
#include "script/ScriptBatchSplitSheetParts.h"

#include "editing/ShotEdits.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/DelayTimer.h"
#include "platform/Tr.h"
#include "script/BatchSplitControls.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptViewKit.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/RollingLabel.h"
#include "ui/OverlayScrollers.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetPresenter.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

using Role = ThemeColors::Role;

namespace {

QString trimmed(const QString &text) { return text.trimmed(); }

}  // namespace

using batchsplit::ParseKey;

ScriptBatchSplitSheet::ScriptBatchSplitSheet(Project *project, ModelContext &context, bool demoMode,
                                             const BatchSplitRequest &request,
                                             std::function<void(const QList<Shot *> &)> onGenerated, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->project = project;
  d->context = &context;
  d->demoMode = demoMode;
  d->request = request;
  d->onGenerated = std::move(onGenerated);
  d->previewTimer.setSingleShot(true);
  d->previewTimer.setTimerType(Qt::PreciseTimer);
  connect(&d->previewTimer, &DelayTimer::timeout, this, [this] { runPreview(); });
  setAttribute(Qt::WA_StyledBackground, false);
  // The active window wins over the parent's window. With neither, the height falls back to 620.
  // This is a first guess: followWindowHeight() replaces it once the sheet is shown inside a
  // window.
  std::optional<int> windowHeight;
  if (QWidget *w = QApplication::activeWindow() ? QApplication::activeWindow() : parent ? parent->window() : nullptr)
    windowHeight = w->contentsRect().height();
  setFixedSize(kWidth, sheetHeight(windowHeight));
  // The widgets must exist before the session signals are connected and before refresh() runs,
  // since refresh() returns early without them. The drafts stay empty until prepareOnAppear().
  buildViews();
  if (ScriptDraftSession *s = session()) {
    // A change in the session may touch the chosen document's text, the titles or the list of
    // rows. schedulePreview() ignores it when the text is the same, while refresh() still updates
    // the picker and the default title.
    connect(s, &ScriptDraftSession::changed, this, [this] {
      schedulePreview();
      refresh();
    });
    connect(s, &ScriptDraftSession::taskFinished, this, [this] {
      schedulePreview();
      refresh();
    });
  }
  ScriptViewKit::followTheme(this);
  refresh();
}

// Covers a sheet that goes away without closing itself. The members are still alive in the
// destructor's body, so `d` can be read, and the `reported` flag stops a second call.
ScriptBatchSplitSheet::~ScriptBatchSplitSheet() { reportCreatedShots(); }

int ScriptBatchSplitSheet::sheetHeight(std::optional<int> contentHeight) {
  if (!contentHeight) return 620;
  // A content height of 900 gives 620, 600 gives 520, and 480 gives 440 because the lower bound
  // wins over 480 - 80 = 400.
  return std::max(440, std::min(*contentHeight - 80, 620));
}

ScriptDraftSession *ScriptBatchSplitSheet::session() const {
  // Looked up on each call rather than stored. The project pointer clears itself when the project
  // is deleted, so callers must handle null.
  return d->project ? ScriptDraftSession::session(d->project, d->demoMode) : nullptr;
}

// ---- State --------------------------------------------------------------------------------

ScriptBatchSplitSheet::Source ScriptBatchSplitSheet::source() const { return d->source; }
QString ScriptBatchSplitSheet::pasteText() const { return d->pasteText; }
ScriptSplitMode ScriptBatchSplitSheet::mode() const { return d->mode; }
bool ScriptBatchSplitSheet::estimate() const { return d->estimate; }
QString ScriptBatchSplitSheet::docTitle() const { return d->docTitle; }
bool ScriptBatchSplitSheet::saveAsDocument() const { return d->saveAsDocument; }
const QList<ScriptShotDraft> &ScriptBatchSplitSheet::drafts() const { return d->drafts; }
bool ScriptBatchSplitSheet::working() const { return d->working; }
const std::optional<QList<Shot *>> &ScriptBatchSplitSheet::createdShots() const { return d->createdShots; }
std::optional<QUuid> ScriptBatchSplitSheet::savedScriptID() const { return d->savedScriptID; }
std::optional<QString> ScriptBatchSplitSheet::failure() const { return d->failure; }
std::optional<QString> ScriptBatchSplitSheet::importError() const { return d->importError; }
int ScriptBatchSplitSheet::splitRuns() const { return d->splitRuns; }
bool ScriptBatchSplitSheet::previewPending() const { return d->previewTimer.isActive(); }

// A document that is no longer among the session's rows, or a missing session, yields an empty
// string, which is then split like other text.
QString ScriptBatchSplitSheet::sourceText() const {
  if (d->source.isPaste()) return d->pasteText;
  ScriptDraftSession *s = session();
  if (!s) return {};
  for (const ScriptDraftSession::Row &row : s->rows())
    if (row.id == *d->source.document) return s->liveContent(row);
  return {};
}

QString ScriptBatchSplitSheet::defaultDocumentTitle() const {
  ScriptDraftSession *s = session();
  // The row count plus one: two documents give number 3, and no session gives number 1.
  return qvtr("脚本文稿 %lld", qint64(s ? s->rows().size() : 0) + 1);
}

bool ScriptBatchSplitSheet::shouldSaveDocument() const {
  // Turns false as soon as savedScriptID is set, which is how generateShots() and the retry button
  // know that nothing is left to save.
  return d->source.isPaste() && d->saveAsDocument && !d->savedScriptID;
}

void ScriptBatchSplitSheet::prepareOnAppear() {
  // showEvent() calls this on every show. The flag keeps a second show from resetting the source,
  // title, mode and drafts the user has changed.
  if (d->appeared) return;
  d->appeared = true;
  ScriptDraftSession *s = session();
  // Flushed before the rows are read, because the source, the default title and the first split
  // are all taken from the session below.
  if (s) s->flush();
  if (s && !d->request.preferPaste) {
    const QList<ScriptDraftSession::Row> rows = s->rows();
    if (!rows.isEmpty()) {
      const std::optional<ScriptDraftSession::Row> selected = s->selectedRow();
      d->source = Source{selected ? selected->id : rows.first().id};
    }
  }
  d->docTitle = defaultDocumentTitle();
  d->mode = d->request.initialMode;
  // Splits directly instead of going through schedulePreview(), so the first preview has no delay.
  // Storing the key lets the next schedulePreview() see that these drafts are current.
  const ParseKey key{sourceText(), d->mode, d->estimate};
  d->drafts = splitScriptText(key.text, key.mode, key.estimate);
  d->parsedKey = key;
  ++d->splitRuns;
  refresh();
}

void ScriptBatchSplitSheet::schedulePreview() {
  // Session signals can arrive before the first show. Splitting then would use a source and mode
  // that prepareOnAppear() has yet to choose.
  if (!d->appeared) return;
  const ParseKey key{sourceText(), d->mode, d->estimate};
  // Text typed and taken back within the pause ends here. The waiting split is dropped and the
  // drafts keep the user's toggles and merges.
  if (d->parsedKey && *d->parsedKey == key) {
    d->previewTimer.stop();
    return;
  }
  // With mode and estimate unchanged, the difference is in the text, so the split waits. A switch
  // from a document to the pasted text takes this path as well.
  if (d->source.isPaste() && d->parsedKey && d->parsedKey->mode == key.mode && d->parsedKey->estimate == key.estimate) {
    d->previewTimer.start(kPreviewDelayMs);  // restarts: one split per pause in typing
    return;
  }
  // A new mode, a new estimate setting or a document's text splits at once. The timer is stopped
  // because this split already covers the latest paste.
  d->previewTimer.stop();
  runPreview();
}

void ScriptBatchSplitSheet::runPreview() {
  // The key is built when the timer fires, not when it was started, so the split uses the newest
  // text.
  const ParseKey key{sourceText(), d->mode, d->estimate};
  if (d->parsedKey && *d->parsedKey == key) return;
  // The new list replaces the old one whole: toggles and merges made on the earlier drafts are
  // lost.
  d->drafts = splitScriptText(key.text, key.mode, key.estimate);
  d->parsedKey = key;
  ++d->splitRuns;
  refresh();
}

void ScriptBatchSplitSheet::setPasteText(const QString &text) {
  if (d->pasteText == text) return;
  d->pasteText = text;
  schedulePreview();
  refresh();
}

void ScriptBatchSplitSheet::setMode(ScriptSplitMode mode) {
  if (d->mode == mode) return;
  d->mode = mode;
  schedulePreview();
  refresh();
}

void ScriptBatchSplitSheet::setEstimate(bool on) {
  if (d->estimate == on) return;
  d->estimate = on;
  schedulePreview();
  refresh();
}

void ScriptBatchSplitSheet::setDocTitle(const QString &title) {
  // The title is not part of ParseKey, so no new split is scheduled.
  d->docTitle = title;
  refresh();
}

void ScriptBatchSplitSheet::selectSource(const Source &source) {
  // The source decides in generateShots() whether a document is saved, so it must not change while
  // a generation is waiting to run.
  if (source == d->source || d->working) return;
  if (ScriptDraftSession *s = session()) s->flush();
  d->source = source;
  schedulePreview();
  refresh();
}

void ScriptBatchSplitSheet::toggleSaveAsDocument() {
  if (d->savedScriptID) return;
  d->saveAsDocument = !d->saveAsDocument;
  refresh();
}

void ScriptBatchSplitSheet::importFile() {
  if (d->working) return;
  std::optional<ScriptIO::Imported> imported;
  try {
    imported = ScriptIO::pickImportFile(this);
  } catch (...) {
    // Has to be called inside the handler, where std::current_exception() still refers to the
    // caught exception.
    d->importError = ScriptIO::importErrorMessage(std::current_exception());
    if (d->alert) d->alert->presentMessage(qvtr("无法导入这个文件"), *d->importError, qvtr("知道了"));
    refresh();
    return;
  }
  // No exception and no result leaves the sheet as it was.
  if (!imported) return;
  const QString title = trimmed(imported->title);
  // A file with a blank title keeps the title already in the field.
  if (!title.isEmpty()) d->docTitle = title;
  setPasteText(imported->text);
  // setPasteText() returns early when the imported text equals the current one. This call still
  // shows the new title in that case.
  refresh();
}

void ScriptBatchSplitSheet::clearImportError() {
  d->importError.reset();
  if (d->alert && d->alert->isPresented()) d->alert->close();
}

QList<std::optional<QString>> ScriptBatchSplitSheet::previewShotNumbers() const {
  qint64 largest = 0;
  if (d->project)
    for (const Shot *s : d->project->liveShots()) largest = std::max(largest, s->order());
  // Numbers continue after the largest order among the live shots. With a largest order of 7 and
  // drafts in, out, in, the result is "08", none, "09". Two digits are a minimum width, so 100
  // stays "100".
  qint64 n = largest + 1;
  QList<std::optional<QString>> numbers;
  for (const ScriptShotDraft &draft : d->drafts) {
    if (draft.included)
      numbers.append(QStringLiteral("%1").arg(n++, 2, 10, QLatin1Char('0')));
    else
      numbers.append(std::nullopt);
  }
  return numbers;
}

void ScriptBatchSplitSheet::toggleDraft(const QString &id) {
  // Once shots exist, what remains is saving the document. Changing the drafts then would make the
  // preview differ from the shots already created.
  if (d->working || d->createdShots) return;
  d->drafts = toggleDraftIncluded(d->drafts, id);
  refresh();
}

void ScriptBatchSplitSheet::mergeDraft(const QString &id) {
  if (d->working || d->createdShots) return;
  d->drafts = mergeDraftIntoPrevious(d->drafts, id);
  refresh();
}

// ---- Source menu --------------------------------------------------------------------------

QString ScriptBatchSplitSheet::sourceTitle() const {
  if (d->source.isPaste()) return qvtr("粘贴 / 导入新文本");
  if (ScriptDraftSession *s = session())
    for (const ScriptDraftSession::Row &row : s->rows())
      if (row.id == *d->source.document) return ScriptDraftSession::displayTitle(s->liveTitle(row));
  return qvtr("未命名文稿");
}

QList<MenuEntry> ScriptBatchSplitSheet::sourceMenuEntries() {
  QList<MenuEntry> entries;
  QPointer<ScriptBatchSplitSheet> self(this);
  // Puts the change off to the next turn of the event loop, so the picker is not refreshed while
  // its own menu action is running. The weak pointer is checked again there because the sheet may
  // be gone by then.
  auto later = [self](Source source) {
    return [self, source] {
      QTimer::singleShot(0, self, [self, source] {
        if (self) self->selectSource(source);
      });
    };
  };
  if (ScriptDraftSession *s = session()) {
    for (const ScriptDraftSession::Row &row : s->rows()) {
      MenuEntry entry = MenuEntry::makeAction(ScriptDraftSession::displayTitle(s->liveTitle(row)), later(Source{row.id}));
      // For pasted text `document` is empty and equals no row id, so no document row is checked.
      entry.checked = d->source.document == row.id;
      entries.append(entry);
    }
  }
  entries.append(MenuEntry::makeDivider());
  MenuEntry paste = MenuEntry::makeAction(qvtr("粘贴 / 导入新文本"), later(Source{}));
  paste.checked = d->source.isPaste();
  entries.append(paste);
  return entries;
}

// ---- Footer and generation ----------------------------------------------------------------

QString ScriptBatchSplitSheet::selectionSummaryText() const {
  const ScriptDraftSummary summary(d->drafts);
  if (summary.selectedCount > 0 && d->estimate)
    return qvtr("将生成 %lld 镜 · 预估总时长 %@", summary.selectedCount, formatDraftDuration(summary.totalDuration));
  if (summary.selectedCount > 0) return qvtr("将生成 %lld 镜", summary.selectedCount);
  if (!d->drafts.isEmpty()) return qvtr("还没有勾选镜头");
  return qvtr("还没有镜头可生成");
}

bool ScriptBatchSplitSheet::canGenerate() const {
  if (d->working) return false;
  // With shots already created, the button can do one more thing: save the document that failed.
  // Without that it stays disabled.
  if (d->createdShots) return shouldSaveDocument();
  return ScriptDraftSummary(d->drafts).selectedCount > 0;
}

QString ScriptBatchSplitSheet::generateButtonTitle() const {
  if (d->createdShots && shouldSaveDocument()) return qvtr("重试保存文稿");
  return qvtr("生成 %lld 个镜头", ScriptDraftSummary(d->drafts).selectedCount);
}

void ScriptBatchSplitSheet::startGenerate() {
  if (d->working) return;
  // Two cases go on: a retry that has a document left to save, and a first run with at least one
  // included draft.
  if (!(d->createdShots && shouldSaveDocument())) {
    if (d->createdShots) return;
    if (ScriptDraftSummary(d->drafts).selectedCount < 1) return;
  }
  d->working = true;
  d->failure.reset();
  refresh();
  // The busy state is drawn before the store work of the next turn.
  QTimer::singleShot(0, this, [this] { finishGenerate(); });
}

void ScriptBatchSplitSheet::finishGenerate() {
  const bool ok = generateShots();
  // Cleared on failure too, so the controls come back and the footer shows the failure with its
  // retry.
  d->working = false;
  refresh();
  if (!ok) return;
  // Reported before the sheet is dismissed. The later call from the destructor then does nothing.
  reportCreatedShots();
  if (const auto dismiss = macSheetDismiss(this)) dismiss();
}

bool ScriptBatchSplitSheet::generateShots() {
  ScriptDraftSession *s = session();
  if (s) s->flush();
  // A retry after a failed document save finds createdShots set and skips this block, so the shots
  // are not made twice.
  if (!d->createdShots) {
    QList<Shot *> created;
    try {
      created = ShotEdits::applyScriptSplit(d->project, *d->context, d->drafts);
    } catch (const std::exception &error) {
      d->failure = qvtr("镜头没有生成：本机保存失败（%@）。可直接重试。", StoreError::userTextOf(error));
      return false;
    }
    if (created.isEmpty()) {
      d->failure = qvtr("没有可生成的镜头。");
      return false;
    }
    // Stored before the document step, so a failure below still remembers the shots. An empty list
    // never gets here.
    d->createdShots = created;
  }
  if (shouldSaveDocument()) {
    QString title = trimmed(d->docTitle);
    if (title.isEmpty()) title = defaultDocumentTitle();
    // Title and content are taken before editing is ended and the session flushed, so the document
    // is made from the values held at this moment.
    const QString content = d->pasteText;
    endScriptEditing();
    if (s) s->flush();
    const QUuid id = QUuid::createUuid();
    ProjectScript *script = s ? s->createDocument(id, title, content) : nullptr;
    // Also reached without a session. savedScriptID stays empty, so shouldSaveDocument() remains
    // true and the button offers the retry.
    if (!script) {
      d->failure = qvtr("已生成 %lld 个镜头，但脚本文稿没有保存。点「重试保存文稿」只会补存文稿，不会重复生成镜头。",
                        qint64(d->createdShots ? d->createdShots->size() : 0));
      return false;
    }
    s->select(id);
    s->writeScript(script, title, content);
    // Set last: from here on the document counts as saved, and its checkbox and title field are
    // locked.
    d->savedScriptID = id;
  }
  return true;
}

void ScriptBatchSplitSheet::closeIfIdle() {
  if (d->working) return;
  // Where there is no way to dismiss, nothing is reported yet and the shots wait for the
  // destructor.
  if (const auto dismiss = macSheetDismiss(this)) {
    reportCreatedShots();
    dismiss();
  }
}

void ScriptBatchSplitSheet::reportCreatedShots() {
  if (!d->createdShots || d->reported) return;
  // Set before the callback runs, so a callback that closes or destroys the sheet cannot cause a
  // second report.
  d->reported = true;
  if (d->onGenerated) d->onGenerated(*d->createdShots);
}

void ScriptBatchSplitSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  followWindowHeight();
  prepareOnAppear();
}

// Once shown in a window, the sheet's height follows that window's content height.
void ScriptBatchSplitSheet::followWindowHeight() {
  QWidget *w = window();
  // A sheet that is its own window must not follow itself, as its height would then be worked out
  // from its own height. A window already followed needs no second filter.
  if (w == this || w == d->heightWindow) return;
  if (d->heightWindow) d->heightWindow->removeEventFilter(this);
  d->heightWindow = w;
  w->installEventFilter(this);
  setFixedHeight(sheetHeight(w->contentsRect().height()));
}

bool ScriptBatchSplitSheet::eventFilter(QObject *watched, QEvent *event) {
  // The event is only observed and passed on, so the window still handles its own resize.
  if (watched == d->heightWindow && event->type() == QEvent::Resize)
    setFixedHeight(sheetHeight(d->heightWindow->contentsRect().height()));
  return QWidget::eventFilter(watched, event);
}

void ScriptBatchSplitSheet::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), ThemeColors::surface()); }
