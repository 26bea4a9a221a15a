#pragma once

#include <QObject>

class QMainWindow;
class QAction;
class QMenu;

// The menu bar of the main window: each item posts an app-wide notification ("qvNewProject",
// "qvAddShot", "qvPrintBoard", "qvRefresh" with "user", "qvLibrary", "qvCompleteProject",
// "qvResetProgress", "qvShortcuts", "qvSelectView" with 0–5) and never touches a model.
// "检查更新…" stays disabled until an update model says it can check.
class AppCommands final : public QObject {
  Q_OBJECT
public:
  explicit AppCommands(QMainWindow *window);

  QAction *checkForUpdates() const { return m_checkForUpdates; }
  // Re-reads every title in the application language.
  void retranslate();
  // Titles of the authoring modes, in the order of their positions.
  static QStringList authoringModeTitles();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QMainWindow *m_window;
  QAction *m_checkForUpdates;
  QMenu *m_appMenu;
  QMenu *m_fileMenu;
  QMenu *m_projectMenu;
  QMenu *m_viewMenu;
  QMenu *m_helpMenu;
  QList<QPair<QAction *, const char *>> m_titles;
};
