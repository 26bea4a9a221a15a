#pragma once

#include <QObject>
#include <functional>

class QMainWindow;
class QAction;
class QMenu;

// The menu bar of the main window: each item posts an app-wide notification ("qvNewProject",
// "qvAddShot", "qvPrintBoard", "qvRefresh" with "user", "qvLibrary", "qvCompleteProject",
// "qvResetProgress", "qvShortcuts", "qvSelectView" with 0–5) and never touches a model.
// "检查更新…" stays disabled until an update model says it can check. The application menu also
// holds "设置" (Ctrl+,, posts "qvOpenSettings") and "退出" (Ctrl+Q, runs `quit`). From the keys,
// F10 opens the first menu and Alt with a menu's letter (Q, F, P, V, H) opens that menu.
class AppCommands final : public QObject {
  Q_OBJECT
public:
  explicit AppCommands(QMainWindow *window);

  QAction *checkForUpdates() const { return m_checkForUpdates; }
  QAction *quitAction() const { return m_quit; }
  QMenu *appMenu() const { return m_appMenu; }
  // Saves waiting cell edits, closes every window and ends the event loop unless a window stays.
  static void quitApplication();
  // What the quit command runs (tests replace it).
  std::function<void()> quit = &AppCommands::quitApplication;
  // Re-reads every title in the application language.
  void retranslate();
  // Titles of the authoring modes, in the order of their positions.
  static QStringList authoringModeTitles();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QMainWindow *m_window;
  QAction *m_checkForUpdates;
  QAction *m_quit;
  QMenu *m_appMenu;
  QMenu *m_fileMenu;
  QMenu *m_projectMenu;
  QMenu *m_viewMenu;
  QMenu *m_helpMenu;
  QList<QPair<QAction *, const char *>> m_titles;
};
