#pragma once

#include "script/ScriptPage.h"
#include "ui/MenuEntry.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>
#include <optional>

class ScriptDraftSession;

// The script beside the shot table: a rounded card with a header (title, length, batch split,
// open in the script page, dock or float, close), the document switcher with the save status and
// a "更多" menu, and the editor of the selected document or the per-shot dialogue list. It edits
// through the project's one session, so it and the script page show the same draft.
class ScriptCompanionPanel final : public QWidget {
  Q_OBJECT
public:
  ScriptCompanionPanel(Project *project, ScriptViewHost host, bool floating = false, QWidget *parent = nullptr);
  ~ScriptCompanionPanel() override;

  ScriptDraftSession *session() const;
  void setProject(Project *project);
  // The host's current shot: its dialogue line is marked and scrolled into view.
  void setActiveShotID(const std::optional<QUuid> &shotID);
  // The host's script-to-shot actions as they stand now (the fill goes into its current shot).
  void setShotActions(std::optional<ScriptShotActions> actions);
  // Header drags while floating: the translation from the drag's start, then its end.
  std::function<void(QPoint)> onHeaderDrag;
  std::function<void()> onHeaderDragEnd;
  QList<MenuEntry> moreMenu();

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Parts;
  std::unique_ptr<Parts> d;
  void build();
  void refresh();
  // The entries after the copy and export ones: import as a new document, open in the script page.
  QList<MenuEntry> commonMenuEntries();
};

QWidget *makeScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
