#pragma once

#include "script/ScriptIO.h"
#include "script/ScriptPage.h"
#include "ui/MenuEntry.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class AlertRequest;
class DelayTimer;
class QLabel;
class QTimer;

// What the script page and the companion panel share about the project's draft session. The
// session follows the view's project (the old draft saved first); its changes and those of the
// project's objects come to the view as one refresh per turn of the event loop; the draft is
// pulled when the view shows or the app becomes active, and every kFollowMs while the view is
// visible (other members' edits follow), and saved when the view hides, the app goes inactive or
// quits. Also the "已复制" flash after a copy, the counts line, the voiceover's
// menu, the teleprompter and export of a document, and imports with their failure alert.
class ScriptViewSession final : public QObject {
  Q_OBJECT
public:
  using OpenTeleprompter = std::function<void(const ScriptTeleprompterPayload &)>;
  static constexpr int kFollowMs = 2000;

  // `rebuild` runs when the project changes, `refresh` whenever the view should show the
  // session's state again.
  ScriptViewSession(QWidget *view, bool demoMode, std::function<void()> rebuild, std::function<void()> refresh);

  Project *project() const;
  ScriptDraftSession *session() const;
  AlertRequest *alert() const { return m_alert; }

  // Shows another project: saves the old draft, rebuilds the view, pulls when it is visible and
  // refreshes it. Nothing happens for the project already shown.
  void setProject(Project *project);

  QList<VoiceoverSegment> segments() const;

  void copyToClipboard(const QString &text);
  bool copiedFlash() const { return m_copiedFlash; }

  // Puts the length and reading time of what the view shows (the voiceover or the draft) into
  // `label`, hidden when there is nothing; answers the count.
  ProjectScriptUtils::Count showCounts(QLabel *label, bool voiceover, const QList<VoiceoverSegment> &segments) const;

  // The voiceover's "复制全文" and "导出" (the formats and, with `openTeleprompter`, the
  // teleprompter) for the segments shown now.
  QList<MenuEntry> voiceoverMenu(const OpenTeleprompter &openTeleprompter);
  // Ends editing and opens the teleprompter with the voiceover.
  void openVoiceoverTeleprompter(const OpenTeleprompter &open, const QList<VoiceoverSegment> &segments);
  // Ends editing, saves, and opens the teleprompter with `row` (the editor's document when none).
  void openDocumentTeleprompter(const OpenTeleprompter &open, const std::optional<ScriptDraftSession::Row> &row);

  // An export's failure sentence, when there is one, in an alert.
  void reportExportFailure(const std::optional<QString> &failure);
  // Asks for a file and reads it; a file that cannot be read is told in an alert.
  std::optional<ScriptIO::Imported> pickImportFile();
  // Asks for a file and makes it a new document.
  void importAsNewDocument();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *m_view;
  bool m_demoMode;
  std::function<void()> m_rebuild;
  std::function<void()> m_refresh;
  QPointer<Project> m_project;
  QPointer<ScriptDraftSession> m_session;
  QList<QMetaObject::Connection> m_connections;
  AlertRequest *m_alert;
  QTimer *m_refreshTimer;
  DelayTimer *m_followTimer;
  bool m_languageRebuild = false;
  bool m_copiedFlash = false;
};
