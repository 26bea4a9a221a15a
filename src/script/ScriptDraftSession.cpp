/*
 * Holds the unsaved draft of one project's selected document and carries it to the local store and
 * the backend. An edit changes the draft, marks it dirty and starts a short save timer; the save
 * finds or creates the document and starts a coroutine that calls ScriptDocumentSync. Meanwhile a
 * journal entry in the store keeps typing that has not been saved, and the next session restores
 * it. m_loadedID says which document the draft belongs to, so the draft must be flushed before
 * that id or the selection moves on. Coroutines hold weak pointers and check them after waiting,
 * since the session may be gone by then.
 */
#include "script/ScriptDraftSession.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "platform/DelayTimer.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptDocumentSync.h"
#include "script/ScriptEditingHub.h"
#include "script/ScriptMerge.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>
#include <algorithm>
#include <cstring>

void endScriptEditing() { emit ScriptEditingHub::shared().endEditing(); }

namespace {

QString upperText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// One session per project, keyed by the bare address. The weak values turn null when a session is
// destroyed elsewhere.
QHash<const Project *, QPointer<ScriptDraftSession>> &registry() {
  static QHash<const Project *, QPointer<ScriptDraftSession>> sessions;
  return sessions;
}

bool projectUsable(const Project *project) { return project && project->isLive() && project->context(); }

bool isCancellation(const std::exception &error) { return isCancellationError(error); }

}  // namespace

ScriptDraftSession *ScriptDraftSession::session(Project *project, bool demoMode) {
  auto &sessions = registry();
  // An address alone does not prove identity, because a new project may reuse that of a destroyed
  // one; the session found must also report this project.
  if (const QPointer<ScriptDraftSession> found = sessions.value(project); found && found->project() == project)
    return found;
  // Entries whose session or project is gone are swept only when a new session has to be made.
  for (auto it = sessions.begin(); it != sessions.end();) {
    if (!it.value() || !it.value()->project()) {
      if (it.value()) it.value()->deleteLater();
      it = sessions.erase(it);
    } else {
      ++it;
    }
  }
  auto *created = new ScriptDraftSession(project, demoMode);
  sessions.insert(project, created);
  return created;
}

void ScriptDraftSession::flushAll() {
  // Works on a copy: flush() emits signals, and a handler that calls session() could change the
  // registry during the loop.
  const QList<QPointer<ScriptDraftSession>> sessions = registry().values();
  for (const QPointer<ScriptDraftSession> &session : sessions)
    if (session) session->flush();
}

ScriptDraftSession::ScriptDraftSession(Project *project, bool demoMode)
    : m_project(project), m_demoMode(demoMode), m_blankID(QUuid::createUuid()) {
  if (project) {
    const Preferences &prefs = Preferences::standard();
    const QVariant stored = prefs.value(selectionKey(project->remoteID()));
    if (stored.isValid()) {
      const QUuid id(stored.toString());
      if (!id.isNull()) m_selectedID = id;
    }
    m_voiceoverSelected = prefs.boolValue(voiceoverKey(project->remoteID())).value_or(false);
  }
  m_loadedID = currentID();
  m_journalTimer = new DelayTimer(this);
  m_journalTimer->setSingleShot(true);
  connect(m_journalTimer, &DelayTimer::timeout, this, &ScriptDraftSession::writeJournal);
  // Runs last because it may create a document and schedule a save, which need the blank id, the
  // loaded id and the journal timer in place.
  restoreJournal();
}

ScriptDraftSession::~ScriptDraftSession() = default;

Project *ScriptDraftSession::project() const { return m_project.data(); }

BackendClient &ScriptDraftSession::client() const { return m_client ? *m_client : backendClient(); }

// The upper-case id is part of the stored key, so changing its case would lose saved selections.
QString ScriptDraftSession::selectionKey(const QUuid &projectID) {
  return QStringLiteral("mac.script.selected.") + upperText(projectID);
}
QString ScriptDraftSession::voiceoverKey(const QUuid &projectID) {
  return QStringLiteral("mac.script.voiceover.") + upperText(projectID);
}

// --- Rows and derived values ----------------------------------------------------------------

QList<ScriptDraftSession::Row> ScriptDraftSession::rows() const {
  QList<Row> out;
  if (!m_project) return out;
  const QList<ProjectScript *> live = m_project->orderedScripts();
  if (!live.isEmpty()) {
    for (ProjectScript *s : live) out.append({s->id(), s->title(), s->content(), s->updatedAt(), s});
    return out;
  }
  if (const std::optional<QString> legacy = legacyScriptText()) {
    // The old single script appears as a row with the project's own id and no document behind it.
    // documentForSave() recognises that id and turns the row into a real document.
    out.append({m_project->remoteID(), QStringLiteral("完整脚本"), *legacy,
                m_project->scriptUpdatedAt().value_or(m_project->createdAt()), nullptr});
  }
  return out;
}

std::optional<QString> ScriptDraftSession::legacyScriptText() const {
  if (!m_project) return std::nullopt;
  // scripts() can also hold soft-deleted documents, so deleting the last one does not bring the
  // old script text back.
  if (m_project->hasScriptList() && !m_project->scripts().isEmpty()) return std::nullopt;
  const QString text = m_project->scriptContent();
  if (ProjectScriptUtils::trimmed(text).isEmpty()) return std::nullopt;
  return text;
}

// A selected id that matches no row falls back to the first row without changing m_selectedID.
std::optional<ScriptDraftSession::Row> ScriptDraftSession::selectedRow() const {
  const QList<Row> all = rows();
  if (all.isEmpty()) return std::nullopt;
  if (m_selectedID)
    for (const Row &row : all)
      if (row.id == *m_selectedID) return row;
  return all.first();
}

QUuid ScriptDraftSession::currentID() const {
  const std::optional<Row> row = selectedRow();
  return row ? row->id : m_blankID;
}

// The draft counts only while it is dirty and belongs to the row shown. If a pull removes the
// selected document, the row shown changes at once and its stored text is returned, not the other
// document's draft.
QString ScriptDraftSession::editorText() const {
  const std::optional<Row> row = selectedRow();
  if (m_dirty && m_loadedID == (row ? row->id : m_blankID)) return m_draft;
  return row ? row->content : QString();
}

QString ScriptDraftSession::editorTitle() const {
  const std::optional<Row> row = selectedRow();
  if (m_dirty && m_loadedID == (row ? row->id : m_blankID)) return m_title;
  return row ? row->title : QString();
}

QString ScriptDraftSession::liveContent(const Row &row) const {
  return m_dirty && m_loadedID == row.id ? m_draft : row.content;
}
QString ScriptDraftSession::liveTitle(const Row &row) const {
  return m_dirty && m_loadedID == row.id ? m_title : row.title;
}

QString ScriptDraftSession::displayTitle(const QString &title) {
  const QString t = ProjectScriptUtils::trimmed(title);
  return t.isEmpty() ? qvtr("未命名文稿") : t;
}

QString ScriptDraftSession::fallbackExportTitle() const {
  const QString editor = ProjectScriptUtils::trimmed(editorTitle());
  if (!editor.isEmpty()) return editor;
  if (m_project) {
    const QString name = ProjectScriptUtils::trimmed(m_project->name());
    if (!name.isEmpty()) return name;
  }
  return qvtr("项目文稿");
}

QString ScriptDraftSession::exportTitle(const std::optional<Row> &row) const {
  const QString t = ProjectScriptUtils::trimmed(row ? liveTitle(*row) : editorTitle());
  return t.isEmpty() ? fallbackExportTitle() : t;
}

// --- Selection ------------------------------------------------------------------------------

void ScriptDraftSession::storeSelection(const QUuid &id) {
  if (m_project) Preferences::standard().setValue(selectionKey(m_project->remoteID()), upperText(id));
}

// The flush comes before m_loadedID changes, because saveDraft() files the draft under that id.
// Ending editing comes earlier still, so that text handed over by listeners goes to the old
// document.
void ScriptDraftSession::select(const QUuid &id) {
  setVoiceoverSelected(false);
  if (id == currentID()) return;
  endScriptEditing();
  flush();
  m_selectedID = id;
  storeSelection(id);
  m_loadedID = id;
  // flush() only starts the save, so the flag may still be set. Left on, it would make
  // editorText() show the old document's draft under the new id.
  m_dirty = false;
  emit changed();
}

void ScriptDraftSession::setVoiceoverSelected(bool selected) {
  if (selected == m_voiceoverSelected) return;
  m_voiceoverSelected = selected;
  if (m_project && !m_demoMode) Preferences::standard().setValue(voiceoverKey(m_project->remoteID()), selected);
  emit changed();
}

// Prepares the draft for an edit: a draft of another document is flushed first, and a dirty draft
// of the current one is kept. Callers change m_draft or m_title only afterwards, since this may
// overwrite both.
void ScriptDraftSession::loadSelected() {
  if (m_loadedID != currentID()) flush();
  // Read again after the flush, which may have created a document and moved the selection.
  const QUuid target = currentID();
  if (m_loadedID == target && m_dirty) return;
  const std::optional<Row> row = selectedRow();
  m_loadedID = target;
  m_draft = row ? row->content : QString();
  m_title = row ? row->title : QString();
  emit changed();
}

void ScriptDraftSession::editText(const QString &text) {
  // Text put into the view by the session may come back as an edit; equal text must not make the
  // draft dirty.
  if (text == editorText()) return;
  loadSelected();
  m_draft = text;
  scheduleSave();
}

void ScriptDraftSession::editTitle(const QString &title) {
  if (title == editorTitle()) return;
  loadSelected();
  m_title = title;
  scheduleSave();
}

void ScriptDraftSession::replaceText(const QString &text) {
  endScriptEditing();
  loadSelected();
  m_draft = text;
  // Marks the draft dirty without starting a timer, because the flush on the next line saves it at
  // once.
  setDirty(true);
  flush();
}

// --- Saving ---------------------------------------------------------------------------------

void ScriptDraftSession::setSaveState(SaveState state) {
  if (state == m_saveState) return;
  m_saveState = state;
  emit changed();
}

void ScriptDraftSession::setDirty(bool dirty) {
  if (dirty == m_dirty) return;
  m_dirty = dirty;
  emit changed();
}

void ScriptDraftSession::setActionError(std::optional<QString> error) {
  if (error == m_actionError) return;
  m_actionError = std::move(error);
  emit changed();
}

// A non-null m_saveTimer means that a save is still due; scheduleSave(), adoptMergedSave() and
// markCleanIfUnchanged() rely on this. The timer is deleted later, not here, in case its own
// signal is being handled.
void ScriptDraftSession::cancelSaveTimer() {
  if (!m_saveTimer) return;
  m_saveTimer->stop();
  m_saveTimer->deleteLater();
  m_saveTimer = nullptr;
}

// Each edit replaces the timer, so the save waits until typing has paused for kSaveDelayMs.
void ScriptDraftSession::scheduleSave() {
  // While typing goes on (dirty, save pending) only the draft's text changes: editors follow it at
  // once, the rest of the page (counts, list) when the save runs.
  const bool typingOn = m_dirty && m_saveTimer;
  m_dirty = true;
  cancelSaveTimer();
  m_saveTimer = new DelayTimer(this);
  DelayTimer *timer = m_saveTimer;
  connect(timer, &DelayTimer::timeout, this, [this, timer] {
    // A timeout from a timer that has since been replaced is ignored.
    if (m_saveTimer != timer) return;
    m_saveTimer = nullptr;
    timer->deleteLater();
    saveDraft();
    announceQuietEdits();
  });
  m_saveTimer->start(kSaveDelayMs);
  // Unlike the save timer, this one is not restarted by further edits, so long unbroken typing is
  // still journaled at intervals.
  if (!m_journalTimer->isActive()) m_journalTimer->start(kJournalDelayMs);
  if (typingOn) {
    m_quietEdits = true;
    emit draftEdited();
  } else {
    emit changed();
  }
}

void ScriptDraftSession::announceQuietEdits() {
  // The flag is reset before the signal, so a handler that calls flush() does not announce the
  // same edits twice.
  if (std::exchange(m_quietEdits, false)) emit changed();
}

void ScriptDraftSession::flush() {
  cancelSaveTimer();
  if (m_dirty) saveDraft();
  announceQuietEdits();
}

// Writes the draft to the document named by m_loadedID, creating it if needed. The draft stays
// dirty until the write is known to have stored it, and with an unusable project it is simply
// kept.
void ScriptDraftSession::saveDraft() {
  if (!m_dirty) return;
  if (!projectUsable(m_project)) return;
  // Copied first because documentForSave() may create a document and emit changed(), whose
  // handlers can alter these members.
  const QUuid id = m_loadedID;
  const QString text = m_draft, newTitle = m_title;
  ProjectScript *doc = documentForSave(id);
  if (!doc) {
    setSaveState(SaveState::failed);
    return;
  }
  if (doc->content() == text && doc->title() == newTitle) {
    setDirty(false);
    clearJournal();
    return;
  }
  // The coroutine runs at once up to its first real wait, so the document may already hold the
  // text on return. If it does not, the journal entry stays.
  writeScript(doc, newTitle, text);
  // Stored (the push may still be under way): the journal is no longer needed.
  if (doc->content() == text && doc->title() == newTitle) clearJournal();
}

// --- Journal of unsaved typing -----------------------------------------------------------------

QString ScriptDraftSession::journalKey() const {
  // One entry per project. Callers check projectUsable() first, as the project is dereferenced
  // here.
  return QStringLiteral("scriptDraft:") + upperText(m_project->remoteID());
}

namespace {

// `text` as a JSON string in UTF-8: the whole text converted once, then the few bytes that need
// escaping (none of them occurs inside a multi-byte sequence).
void appendJsonString(QByteArray &out, const QString &text) {
  static const char hex[] = "0123456789abcdef";
  const QByteArray utf8 = text.toUtf8();
  out.reserve(out.size() + utf8.size() + utf8.size() / 8 + 2);
  out += '"';
  // Start of the bytes not yet copied; plain stretches are appended in one piece when a special
  // byte or the end is reached.
  qsizetype run = 0;
  const char *data = utf8.constData();
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    // Eight bytes at a time while none is below 0x20, a quote or a backslash.
    while (i + 8 <= utf8.size()) {
      quint64 word;
      std::memcpy(&word, data + i, 8);
      constexpr quint64 ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
      const quint64 quote = word ^ (ones * '"'), backslash = word ^ (ones * '\\');
      // Sets a byte's top bit if it is below 0x20, a quote or a backslash; the XORs turn the
      // latter two into zero. For 0x0A, 0x0A - 0x20 gives 0xEA, and with ~0x0A = 0xF5 that leaves
      // 0xE0, top bit set; 'A' gives 0x21, not set. Bytes from 0x80 up are masked out by the
      // complement. A borrow can wrongly flag only a byte above a real hit, and the single-byte
      // test below sorts that out.
      const quint64 special = ((word - ones * 0x20) & ~word) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash);
      if (special & highs) break;
      i += 8;
    }
    // The block loop can stop exactly at the end, as with 16 plain bytes. Reading on would take
    // the terminating zero for a control character and write an escape for it.
    if (i >= utf8.size()) break;
    const auto c = static_cast<unsigned char>(data[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(data + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(data + run, utf8.size() - run);
  out += '"';
}

}  // namespace

// The entry is a JSON object written directly: the draft can be a long script, written often.
void ScriptDraftSession::writeJournal() {
  // The draft may have been saved or the project closed since the timer was started.
  if (!m_dirty || !projectUsable(m_project)) return;
  QByteArray entry = "{\"id\":";
  appendJsonString(entry, m_loadedID.toString(QUuid::WithoutBraces));
  entry += ",\"title\":";
  appendJsonString(entry, m_title);
  entry += ",\"text\":";
  appendJsonString(entry, m_draft);
  entry += '}';
  // Set before the write, so that clearJournal() still attempts a removal if the write throws.
  m_journalMayBeStored = true;
  try {
    m_project->context()->setMetaValueUtf8(journalKey(), std::move(entry));
  } catch (const std::exception &error) {
    qWarning("ScriptDraftSession.writeJournal error: %s", error.what());
  }
}

void ScriptDraftSession::clearJournal() {
  if (!projectUsable(m_project)) return;
  // A write still waiting would put the entry back after its removal.
  m_journalTimer->stop();
  if (!m_journalMayBeStored) return;
  try {
    m_project->context()->removeMetaValue(journalKey());
    // Reached only when the removal succeeded; after an exception the flag stays set and the next
    // clear tries again.
    m_journalMayBeStored = false;
  } catch (const std::exception &error) {
    qWarning("ScriptDraftSession.clearJournal error: %s", error.what());
  }
}

// Typing a crash cut off before its save: it becomes the draft of its document again (made anew
// when it never got to the store) and is saved as typing is.
void ScriptDraftSession::restoreJournal() {
  if (!projectUsable(m_project)) return;
  QString stored;
  try {
    stored = m_project->context()->metaValue(journalKey());
  } catch (const std::exception &) {
    return;
  }
  if (stored.isEmpty()) return;
  const QJsonObject entry = QJsonDocument::fromJson(stored.toUtf8()).object();
  const QUuid id(entry.value(QLatin1String("id")).toString());
  const QString title = entry.value(QLatin1String("title")).toString();
  const QString text = entry.value(QLatin1String("text")).toString();
  // Malformed JSON ends here too: it parses to an empty object, whose id is null.
  if (id.isNull()) return;
  const ProjectScript *doc = nullptr;
  for (const ProjectScript *s : m_project->scripts())
    if (s->id() == id) doc = s;
  // The entry is obsolete if its document was deleted or already holds this very title and text.
  if (doc && (doc->deletedAt() || (doc->content() == text && doc->title() == title))) {
    clearJournal();
    return;
  }
  // The document is created empty under the journaled id, so the scheduled save sees a difference
  // and writes the restored text.
  if (!doc && !createDocument(id, QString(), QString())) return;
  // Selection and loaded id must both name the document, or editorText() would not show the
  // restored draft.
  m_selectedID = id;
  m_loadedID = id;
  m_draft = text;
  m_title = title;
  scheduleSave();
}

// Finds the document to write to and turns the old script row or the blank page into a real one on
// first use. Null means that there is nothing to write to, which saveDraft() reports as a failed
// save.
ProjectScript *ScriptDraftSession::documentForSave(const QUuid &id) {
  if (!m_project) return nullptr;
  for (ProjectScript *s : m_project->orderedScripts())
    if (s->id() == id) return s;
  // An id that is known but no longer listed, such as a deleted document's, must not be created a
  // second time.
  for (ProjectScript *s : m_project->scripts())
    if (s->id() == id) return nullptr;
  if (id == m_project->remoteID()) {
    if (const std::optional<QString> legacy = legacyScriptText())
      return createDocument(id, QStringLiteral("完整脚本"), *legacy);
  }
  if (id == m_blankID) return createDocument(id, QString(), QString());
  return nullptr;
}

// Adds a document to the local store only; callers that want it sent follow up with writeScript().
// A failed store save is logged and the document is still returned.
ProjectScript *ScriptDraftSession::createDocument(const QUuid &id, const QString &title, const QString &content) {
  if (!projectUsable(m_project)) return nullptr;
  qint64 order = 0;
  const QList<ProjectScript *> live = m_project->orderedScripts();
  if (!live.isEmpty()) {
    // The new document goes after the highest order in use: 0, 1 and 5 give 6. The first one gets
    // 0.
    qint64 top = live.first()->sortOrder();
    for (const ProjectScript *s : live) top = std::max(top, s->sortOrder());
    order = top + 1;
  }
  ModelContext *context = m_project->context();
  ProjectScript *doc =
      context->insert(std::make_unique<ProjectScript>(id, title, content, order, client().serverClock().now()));
  doc->setProject(m_project);
  try {
    context->save();
  } catch (const std::exception &error) {
    qWarning("ScriptDraftSession.createDocument error: %s", error.what());
  }
  // The id now belongs to a real document, so the next blank page needs another. m_loadedID keeps
  // the old value and thus still matches the draft.
  if (id == m_blankID) m_blankID = QUuid::createUuid();
  bool selectionNamesRow = false;
  if (m_selectedID)
    for (const Row &row : rows())
      if (row.id == *m_selectedID) selectionNamesRow = true;
  // The new document is selected only if the selection is empty, already has its id or names no
  // existing row. Otherwise the selection stays until the caller uses select().
  if (!m_selectedID || *m_selectedID == id || !selectionNamesRow) {
    m_selectedID = id;
    storeSelection(id);
  }
  emit changed();
  return doc;
}

// In demo mode the text goes straight into the store and nothing is sent. Otherwise runWrite()
// does the work, and its outcome arrives later through the save state and taskFinished().
void ScriptDraftSession::writeScript(ProjectScript *script, const QString &title, const QString &content) {
  const QUuid id = script->id();
  if (m_demoMode) {
    script->setTitle(title);
    script->setContent(content);
    script->setUpdatedAt(QDateTime::currentDateTimeUtc());
    if (script->context()) {
      try {
        script->context()->save();
      } catch (const std::exception &error) {
        qWarning("ScriptDraftSession.writeScript error: %s", error.what());
      }
    }
    markCleanIfUnchanged(id, title, content, script);
    setSaveState(SaveState::saved);
    return;
  }
  setSaveState(SaveState::saving);
  runWrite(this, script, id, title, content);
}

// Parameters are taken by value because the coroutine outlives its caller. The client is fetched
// before the first wait, while self is still certain to exist.
QCoro::Task<> ScriptDraftSession::runWrite(QPointer<ScriptDraftSession> self, QPointer<ProjectScript> script, QUuid id,
                                           QString title, QString content) {
  BackendClient &client = self->client();
  bool failed = false, cancelled = false;
  try {
    co_await ScriptDocumentSync::save(script, title, content, client);
  } catch (const std::exception &error) {
    // A cancelled save counts as neither saved nor failed and leaves the state as it is.
    cancelled = isCancellation(error);
    failed = !cancelled;
    if (failed) qWarning("ScriptDocumentSync.save error: %s", error.what());
  }
  if (!self) co_return;
  if (!failed && !cancelled) {
    // Comes before the state is judged, because it can replace the draft and schedule another
    // save.
    self->adoptMergedSave(id, title, content, script);
    // Typing that went on during the push keeps the state at saving; a later save settles it.
    if (!self->m_dirty || self->m_loadedID != id || (self->m_draft == content && self->m_title == title))
      self->setSaveState(SaveState::saved);
  } else if (failed) {
    self->setSaveState(SaveState::failed);
  }
  // Also runs after a failure: if the document already holds the text, the draft is no longer
  // needed even though the push has not got through.
  self->markCleanIfUnchanged(id, title, content, script);
  emit self->taskFinished();
}

// A save that met another member's newer text comes back merged: the editor takes the merged text,
// and typing made meanwhile is replayed onto it.
void ScriptDraftSession::adoptMergedSave(const QUuid &id, const QString &title, const QString &content,
                                         ProjectScript *script) {
  // A document that still has a pending revision is not confirmed yet, so its text is not adopted.
  if (!script || !script->isLive() || script->pendingRevision()) return;
  if (script->content() == content && script->title() == title) return;
  if (!m_dirty || m_loadedID != id) return;
  // Nothing was typed since the save was sent and none is due, so the draft is dropped and the
  // editor falls back to the document's merged text.
  if (m_draft == content && m_title == title) {
    if (!m_saveTimer) {
      setDirty(false);
      emit draftReplaced();
      return;
    }
  }
  // The text that was sent is the common base, the current draft is one side and the merged
  // document the other.
  m_draft = ScriptMerge::merge3(content, m_draft, script->content());
  // Titles are not merged: a title changed during the push wins over the stored one.
  if (m_title == title) m_title = script->title();
  scheduleSave();
  emit draftReplaced();
}

void ScriptDraftSession::markCleanIfUnchanged(const QUuid &id, const QString &title, const QString &content,
                                              ProjectScript *script) {
  if (!m_dirty || m_loadedID != id) return;
  if (m_draft != content || m_title != title) return;
  // Another save is due and will decide about the draft itself.
  if (m_saveTimer) return;
  if (!script || !script->context() || script->content() != content || script->title() != title) return;
  setDirty(false);
}

// A dirty draft is simply saved again. Otherwise the text is already in the store, and only the
// pushes still pending have to be resumed.
void ScriptDraftSession::retrySave() {
  if (m_dirty) {
    saveDraft();
    return;
  }
  if (!m_project) return;
  setSaveState(SaveState::saving);
  runRetry(this, m_project);
}

QCoro::Task<> ScriptDraftSession::runRetry(QPointer<ScriptDraftSession> self, QPointer<Project> project) {
  BackendClient &client = self->client();
  bool ok = true;
  try {
    co_await ScriptDocumentSync::start(project, client);
  } catch (const std::exception &error) {
    ok = false;
    qWarning("ScriptDocumentSync.start error: %s", error.what());
  }
  if (!self) co_return;
  self->setSaveState(ok ? SaveState::saved : SaveState::failed);
  emit self->taskFinished();
}

ProjectScript *ScriptDraftSession::newDocument(const QString &title, const QString &content, bool focusTitle) {
  endScriptEditing();
  // The open draft is saved first, since createDocument() may already move the selection.
  flush();
  ProjectScript *doc = createDocument(QUuid::createUuid(), title, content);
  if (!doc) return nullptr;
  select(doc->id());
  // createDocument() only stored the document locally; this call sends it.
  writeScript(doc, title, content);
  if (focusTitle) {
    // A counter rather than a flag, so two requests in a row can be told apart.
    ++m_titleFocusRequest;
    emit changed();
  }
  return doc;
}

// --- Document operations --------------------------------------------------------------------

std::optional<QUuid> ScriptDraftSession::duplicate(const Row &row) {
  // Read before the flush. The row is a snapshot, and once the draft is clean, liveContent() would
  // return the row's older text without the latest typing.
  const QString text = liveContent(row);
  const QString name = qvtr("%@ 副本", displayTitle(liveTitle(row)));
  endScriptEditing();
  flush();
  ProjectScript *copy = createDocument(QUuid::createUuid(), name, text);
  if (!copy) return std::nullopt;
  select(copy->id());
  writeScript(copy, name, text);
  ++m_titleFocusRequest;
  emit changed();
  return copy->id();
}

void ScriptDraftSession::rename(const Row &row, const QString &newTitle, bool canEdit) {
  if (!canEdit) return;
  const QString trimmedTitle = ProjectScriptUtils::trimmed(newTitle);
  // The open document is renamed through the draft, so a new title and unsaved text are written
  // together.
  if (row.id == currentID()) {
    if (trimmedTitle != editorTitle()) {
      loadSelected();
      m_title = trimmedTitle;
      scheduleSave();
    }
    flush();
    return;
  }
  if (trimmedTitle == row.title) return;
  if (ProjectScript *doc = documentForSave(row.id)) writeScript(doc, trimmedTitle, doc->content());
}

void ScriptDraftSession::deleteDocument(const QUuid &id) {
  if (!m_project) return;
  endScriptEditing();
  // The draft of the deleted document is thrown away, so no late save can write it.
  if (m_loadedID == id) {
    cancelSaveTimer();
    m_dirty = false;
  }
  QList<QUuid> ids;
  // The order is noted before the deletion, because the neighbour to select next depends on it.
  for (const Row &row : rows()) ids << row.id;
  const bool wasSelected = id == currentID();
  // The old script row becomes a real document here, so that there is something to mark as
  // deleted.
  ProjectScript *doc = documentForSave(id);
  if (!doc) {
    emit changed();
    return;
  }
  const qsizetype i = ids.indexOf(id);
  if (wasSelected && i >= 0) {
    QList<QUuid> rest = ids;
    rest.removeAt(i);
    std::optional<QUuid> next;
    // The following document is selected, or the last one if there is none. From A, B, C, deleting
    // B (index 1) selects C, and deleting C (index 2) selects B. After the only one, the blank
    // page is shown.
    if (!rest.isEmpty()) next = i < rest.size() ? rest[i] : rest.last();
    m_selectedID = next;
    if (next) storeSelection(*next);
    m_loadedID = next.value_or(m_blankID);
  }
  if (m_demoMode) {
    doc->setDeletedAt(QDateTime::currentDateTimeUtc());
    try {
      m_project->context()->save();
    } catch (const std::exception &error) {
      qWarning("ScriptDraftSession.deleteDocument error: %s", error.what());
    }
  } else {
    runDelete(this, doc);
  }
  emit changed();
}

QCoro::Task<> ScriptDraftSession::runDelete(QPointer<ScriptDraftSession> self, QPointer<ProjectScript> script) {
  BackendClient &client = self->client();
  bool ok = true;
  try {
    co_await ScriptDocumentSync::remove(script, client);
  } catch (const std::exception &error) {
    // A cancelled deletion does not put the session into the failed state.
    ok = isCancellation(error);
    if (!ok) qWarning("ScriptDocumentSync.remove error: %s", error.what());
  }
  if (!self) co_return;
  if (!ok) self->setSaveState(SaveState::failed);
  emit self->taskFinished();
  emit self->changed();
}

// Offsets and destination both refer to the list before the move, with destination as an insertion
// point. Moving index 0 of A, B, C, D to 3 leaves B, C, D with one moved row before the target, so
// it is inserted at 2: B, C, A, D.
void ScriptDraftSession::move(const QList<int> &offsets, int destination) {
  if (!m_project) return;
  QList<QUuid> ids;
  for (const Row &row : rows()) ids << row.id;
  QList<int> sorted = offsets;
  std::sort(sorted.begin(), sorted.end());
  QList<QUuid> moving, kept;
  int before = 0;
  for (int k = 0; k < ids.size(); ++k) {
    if (sorted.contains(k)) {
      moving << ids[k];
      if (k < destination) ++before;
    } else {
      kept << ids[k];
    }
  }
  // Keeps an out-of-range destination inside the list: 9 in that example becomes 3, the end.
  const int at = std::clamp(destination - before, 0, int(kept.size()));
  QList<QUuid> moved = kept;
  for (int k = 0; k < moving.size(); ++k) moved.insert(at + k, moving[k]);
  if (moved == ids) return;
  // Starts saving open typing first. While that push is unconfirmed, the reorder can end in
  // pendingEdits, for which runReorder() has a message of its own.
  flush();
  if (m_demoMode) {
    for (ProjectScript *s : m_project->orderedScripts()) s->setSortOrder(moved.indexOf(s->id()));
    try {
      m_project->context()->save();
    } catch (const std::exception &error) {
      qWarning("ScriptDraftSession.move error: %s", error.what());
    }
    emit changed();
    return;
  }
  runReorder(this, m_project, moved);
  emit changed();
}

QCoro::Task<> ScriptDraftSession::runReorder(QPointer<ScriptDraftSession> self, QPointer<Project> project,
                                             QList<QUuid> ids) {
  BackendClient &client = self->client();
  std::optional<QString> error;
  try {
    co_await ScriptDocumentSync::reorder(project, ids, client);
  } catch (const ScriptDocumentSyncError &failure) {
    error = failure.errorCase() == ScriptDocumentSyncError::Case::pendingEdits
                ? qvtr("还有文稿正在保存，请稍后再调整顺序。")
                : qvtr("顺序没有保存，请检查网络后重试。");
  } catch (const std::exception &failure) {
    qWarning("ScriptDocumentSync.reorder error: %s", failure.what());
    error = qvtr("顺序没有保存，请检查网络后重试。");
  }
  if (!self) co_return;
  if (error) self->setActionError(error);
  emit self->taskFinished();
  emit self->changed();
}

void ScriptDraftSession::pull(bool force) {
  // force skips the throttle below but not this check, so two pulls never overlap within a
  // session.
  if (m_demoMode || !m_project || m_pulling) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (!force && m_lastPull && m_lastPull->msecsTo(now) < kPullThrottleMs) return;
  m_pulling = true;
  // Recorded at the start, so a failed pull counts towards the throttle too.
  m_lastPull = now;
  runPull(this, m_project);
}

QCoro::Task<> ScriptDraftSession::runPull(QPointer<ScriptDraftSession> self, QPointer<Project> project) {
  BackendClient &client = self->client();
  const std::optional<QDateTime> since = self->m_checkpoint;
  std::optional<QDateTime> next;
  try {
    next = co_await ScriptDocumentSync::pull(project, since, client);
  } catch (const std::exception &error) {
    qWarning("ScriptDocumentSync.pull error: %s", error.what());
  }
  if (!self) co_return;
  // A failed pull leaves the checkpoint alone, and the next one covers the same span again.
  if (next) self->m_checkpoint = next;
  bool pending = false;
  if (project)
    for (const ProjectScript *s : project->scripts())
      if (s->isLive() && s->pendingRevision()) pending = true;
  // Edits left unsent are pushed even when the pull itself failed.
  if (pending) {
    bool ok = true;
    try {
      co_await ScriptDocumentSync::start(project, client);
    } catch (const std::exception &error) {
      ok = false;
      qWarning("ScriptDocumentSync.start error: %s", error.what());
    }
    if (self) {
      // Only an earlier failure is turned into saved; a state of saving belongs to a write still
      // under way.
      if (ok && self->m_saveState == SaveState::failed) self->setSaveState(SaveState::saved);
      if (!ok) self->setSaveState(SaveState::failed);
    }
  }
  if (!self) co_return;
  // Reset only after both waits, so pull() stays blocked while pending pushes are being resumed.
  self->m_pulling = false;
  emit self->taskFinished();
  emit self->changed();
}
