#pragma once

#include "richtext/ScriptShotActions.h"
#include "script/ProjectScriptUtils.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Project;
class Shot;
class ScriptDraftSession;

// What the teleprompter export sheet is opened with: the voiceover (title and segments) or one
// document (title and markdown).
struct ScriptTeleprompterPayload {
  bool voiceover = false;
  QString title;
  QString text;
  QList<VoiceoverSegment> segments;
};

// What the shot area hands to the script page and the companion panel.
struct ScriptViewHost {
  bool canEdit = false;  // the canEdit and projectAdmin levels
  bool demoMode = false;
  std::optional<ScriptShotActions> shotActions;
  std::function<void(Shot *)> openShot;      // page: null switches to the shot table
  std::function<void()> batchSplit;          // absent without edit rights
  std::function<void()> openScriptPage;      // companion
  std::function<void()> toggleFloating;      // companion: dock or float
  std::function<void()> close;               // companion
  // Opens the teleprompter export sheet; without it the teleprompter entries are left out.
  std::function<void(const ScriptTeleprompterPayload &)> openTeleprompter;
};

// The script page of one project: the document list beside the toolbar, the title and the
// editor of the selected document, or the per-shot voiceover summary.
class ScriptPage final : public QWidget {
  Q_OBJECT
public:
  static constexpr auto kSidebarCollapsedKey = "mac.script.sidebarCollapsed";

  // What the toolbar says after a failed save: the draft that never reached the store failed (also
  // while the store's saves fail: the document is in memory only); a draft in the store waits there
  // for the backend ("已保存在本机") or was sent since ("已保存").
  enum class FailedSaveText { failed, savedLocally, saved };
  static FailedSaveText failedSaveText(bool draftDirty, bool stored, bool storedIsPending, bool storeFailing = false);

  ScriptPage(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
  ~ScriptPage() override;

  ScriptDraftSession *session() const;
  Project *project() const;
  // Shows another project (the previous project's draft is saved first).
  void setProject(Project *project);
  // The page's commands (the document list's menu and the toolbar call them).
  void newDocument();
  void importDocument();
  void copyToClipboard(const QString &text);
  bool copiedFlash() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  struct Parts;
  std::unique_ptr<Parts> d;
  void build();
  void refresh();
};

QWidget *makeScriptPage(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
