#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class Project;
class ProjectScript;
class DelayTimer;

// Asks every script editor to commit a pending edit (a title being typed) before a document
// command acts.
void endScriptEditing();

// The one editing session over a project's script documents: the selected document (or the
// voiceover view), the draft being typed with its debounced save (0.8 s), the save state, and the
// document operations. Every view of a project's scripts gets the same session from session().
// Typed text reaches the local store before any push (also offline and at quit); pushes and
// pulls go through ScriptDocumentSync. Main thread only.
class ScriptDraftSession final : public QObject {
  Q_OBJECT
public:
  enum class SaveState { idle, saving, saved, failed };

  // One document as the views see it; the virtual row of the legacy text has no script.
  struct Row {
    QUuid id;
    QString title;
    QString content;
    QDateTime updatedAt;
    ProjectScript *script = nullptr;
    bool operator==(const Row &) const = default;
  };

  static constexpr int kSaveDelayMs = 800;
  // Typing not saved yet is kept in the store's journal this soon (a crash loses at most this
  // much); the next session of the project takes it back.
  static constexpr int kJournalDelayMs = 50;
  static constexpr qint64 kPullThrottleMs = 2000;

  // The project's session, created on first request (the demo flag of later requests is ignored).
  static ScriptDraftSession *session(Project *project, bool demoMode = false);
  // Writes the waiting drafts of every session into their documents now (before a quit asks about
  // what the store could not take).
  static void flushAll();
  ScriptDraftSession(Project *project, bool demoMode);
  ~ScriptDraftSession() override;

  // The backend client used for pushes and pulls (the process-wide one unless set).
  void setBackendClient(BackendClient *client) { m_client = client; }
  BackendClient &client() const;

  Project *project() const;
  bool demoMode() const { return m_demoMode; }
  std::optional<QUuid> selectedID() const { return m_selectedID; }
  bool voiceoverSelected() const { return m_voiceoverSelected; }
  QUuid loadedID() const { return m_loadedID; }
  QString draft() const { return m_draft; }
  QString title() const { return m_title; }
  bool dirty() const { return m_dirty; }
  SaveState saveState() const { return m_saveState; }
  int titleFocusRequest() const { return m_titleFocusRequest; }
  std::optional<QString> actionError() const { return m_actionError; }
  void clearActionError() { setActionError(std::nullopt); }
  QUuid blankID() const { return m_blankID; }
  bool saveScheduled() const { return m_saveTimer != nullptr; }

  QList<Row> rows() const;
  std::optional<QString> legacyScriptText() const;
  std::optional<Row> selectedRow() const;
  QString editorText() const;
  QString editorTitle() const;
  QString liveContent(const Row &row) const;
  QString liveTitle(const Row &row) const;
  static QString displayTitle(const QString &title);
  QString fallbackExportTitle() const;
  QString exportTitle(const std::optional<Row> &row) const;

  void select(const QUuid &id);
  void setVoiceoverSelected(bool selected);
  void loadSelected();

  // Editors: a changed text or title (loads the selected document first, schedules the save).
  void editText(const QString &text);
  void editTitle(const QString &title);
  // Replaces the selected document's text and saves at once (an imported file).
  void replaceText(const QString &text);

  void scheduleSave();
  // Emits `changed` for edits made while a save was pending, once.
  void announceQuietEdits();
  void flush();
  void saveDraft();
  ProjectScript *documentForSave(const QUuid &id);
  ProjectScript *createDocument(const QUuid &id, const QString &title, const QString &content);
  void writeScript(ProjectScript *script, const QString &title, const QString &content);
  void retrySave();
  // A new empty document (or an imported one) selected and pushed; `focusTitle` asks the page to
  // focus its title.
  ProjectScript *newDocument(const QString &title = {}, const QString &content = {}, bool focusTitle = true);

  std::optional<QUuid> duplicate(const Row &row);
  void rename(const Row &row, const QString &title, bool canEdit);
  void deleteDocument(const QUuid &id);
  // Moves the rows at `offsets` before position `destination` (positions before the move).
  void move(const QList<int> &offsets, int destination);
  void pull(bool force = false);

  static QString selectionKey(const QUuid &projectID);
  static QString voiceoverKey(const QUuid &projectID);

signals:
  // The draft's text changed while typing goes on; `changed` follows when the save runs.
  void draftEdited();
  // Any observed field changed (selection, draft, dirty, save state, focus request, action error).
  void changed();
  // A background task finished (push, pull, reorder, deletion); the store may have changed.
  void taskFinished();
  // A save came back merged with another member's text: editors show editorText() now, even
  // while the user is typing (what they typed is part of it).
  void draftReplaced();

private:
  void setSaveState(SaveState state);
  void setDirty(bool dirty);
  void setActionError(std::optional<QString> error);
  void cancelSaveTimer();
  QUuid currentID() const;
  void markCleanIfUnchanged(const QUuid &id, const QString &title, const QString &content, ProjectScript *script);
  void storeSelection(const QUuid &id);
  void adoptMergedSave(const QUuid &id, const QString &title, const QString &content, ProjectScript *script);
  QString journalKey() const;
  void writeJournal();
  void clearJournal();
  void restoreJournal();

  // Background work; each holds the session weakly and re-reads it after every wait.
  static QCoro::Task<> runWrite(QPointer<ScriptDraftSession> self, QPointer<ProjectScript> script, QUuid id,
                                QString title, QString content);
  static QCoro::Task<> runRetry(QPointer<ScriptDraftSession> self, QPointer<Project> project);
  static QCoro::Task<> runDelete(QPointer<ScriptDraftSession> self, QPointer<ProjectScript> script);
  static QCoro::Task<> runReorder(QPointer<ScriptDraftSession> self, QPointer<Project> project, QList<QUuid> ids);
  static QCoro::Task<> runPull(QPointer<ScriptDraftSession> self, QPointer<Project> project);

  QPointer<Project> m_project;
  bool m_demoMode = false;
  BackendClient *m_client = nullptr;
  std::optional<QUuid> m_selectedID;
  bool m_voiceoverSelected = false;
  QUuid m_loadedID;
  QString m_draft;
  QString m_title;
  bool m_dirty = false;
  bool m_quietEdits = false;  // edits not announced yet (typing while a save was pending)
  SaveState m_saveState = SaveState::idle;
  int m_titleFocusRequest = 0;
  std::optional<QString> m_actionError;
  DelayTimer *m_saveTimer = nullptr;
  DelayTimer *m_journalTimer = nullptr;
  // Whether the store may hold a journal entry of this project (written here, or left by an
  // earlier run): a save clears it, and a long entry is not read back only to see it is there.
  bool m_journalMayBeStored = true;
  QUuid m_blankID;
  std::optional<QDateTime> m_checkpoint;
  std::optional<QDateTime> m_lastPull;
  bool m_pulling = false;
};
