#pragma once

#include <QWidget>
#include <functional>

class Project;
class Shot;
class ScriptDraftSession;

// What the shot area hands to the script page and the companion panel.
struct ScriptViewHost {
  bool canEdit = false;      // canEdit and projectAdmin levels
  bool demoMode = false;
  std::function<void(Shot *)> openShot;      // a voiceover line was chosen (null: back to the table)
  std::function<void()> batchSplit;          // absent without edit rights
  std::function<void()> openScriptPage;      // companion: show the script page
  std::function<void()> close;               // companion: hide the panel
};

// The script page: the document list beside the editor with its toolbar (title, save state with
// retry, length and reading time, import, export, copy), or the per-shot voiceover summary.
class ScriptPage final : public QWidget {
  Q_OBJECT
public:
  ScriptPage(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
  ~ScriptPage() override;
  ScriptDraftSession *session() const;

protected:
  void hideEvent(QHideEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  struct Parts;
  std::unique_ptr<Parts> d;
  void refresh();
};

// The companion panel beside the shot table: the same session, a document switcher, the editor
// and the length line.
class ScriptCompanionPanel final : public QWidget {
  Q_OBJECT
public:
  ScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
  ~ScriptCompanionPanel() override;
  ScriptDraftSession *session() const;

protected:
  void hideEvent(QHideEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  struct Parts;
  std::unique_ptr<Parts> d;
  void refresh();
};

// Factories for the shot area's script mode and its companion slot.
QWidget *makeScriptPage(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
QWidget *makeScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent = nullptr);
