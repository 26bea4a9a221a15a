/*
 * Builds the main window's menu bar and keeps its texts in the application's language. The
 * constructor sends each menu item through one helper, which makes the action, binds its keys and
 * records it beside its untranslated title. retranslate() walks that record, once at the end of
 * construction and again when the event filter sees the window's language change. Commands mostly
 * post a named notification on AppBus, so this code needs no knowledge of who answers them.
 */
#include "app/AppCommands.h"

#include "editing/ShotFieldCommit.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// Order matters: the index is what "qvSelectView" carries and what picks the digit key. The
// strings stay untranslated here and go through qvtr() when used.
const char *const kModeTitles[] = {QV_TR_NOOP("脚本"), QV_TR_NOOP("分镜表"), QV_TR_NOOP("分镜板"),
                                   QV_TR_NOOP("拍摄计划"), QV_TR_NOOP("通告单"), QV_TR_NOOP("灵感板")};

// Alt+letter opens a menu: the title's own letter where it has one ("&File"), else the letter in
// brackets after it, as the desktop writes it for titles without Latin letters ("文件(&F)").
QString withMnemonic(const QString &title, QChar letter) {
  // The first match wins wherever it stands and in either case: "Profile" with 'F' becomes
  // "Pro&file".
  const qsizetype at = title.indexOf(letter, 0, Qt::CaseInsensitive);
  if (at < 0) return title + QStringLiteral("(&") + letter + QLatin1Char(')');
  return QString(title).insert(at, QLatin1Char('&'));
}

}  // namespace

void AppCommands::quitApplication() {
  // Cell edits waiting for their commit are saved before any window (and its store) goes away.
  ShotFieldCommit::flushPendingCommits();
  // A window may refuse by ignoring its close event; it then stays visible, and the loop below
  // gives up quitting.
  QApplication::closeAllWindows();
  for (QWidget *window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->isWindow() && !(window->windowFlags() & Qt::Popup)) return;  // a window refused
  QCoreApplication::quit();
}

QStringList AppCommands::authoringModeTitles() {
  QStringList titles;
  for (const char *t : kModeTitles) titles.append(qvtr(t));
  return titles;
}

AppCommands::AppCommands(QMainWindow *window) : QObject(window), m_window(window) {
  QMenuBar *bar = window->menuBar();
  // The title pointer is stored as it is, so it must outlive this object; string literals do. The
  // application-wide context lets the keys work from the application's other windows too.
  const auto add = [this](QMenu *menu, const char *title, const QKeySequence &keys, auto &&action) {
    QAction *a = menu->addAction(qvtr(title));
    if (!keys.isEmpty()) a->setShortcut(keys);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, action);
    m_titles.append({a, title});
    return a;
  };
  // Returns a handler; nothing is posted until the action is triggered.
  const auto post = [](const char *name, QVariant object = {}) {
    return [name, object] { AppBus::instance().post(QString::fromLatin1(name), object); };
  };

  m_appMenu = bar->addMenu(withMnemonic(QStringLiteral("Quorvane"), QLatin1Char('Q')));
  m_checkForUpdates = add(m_appMenu, "检查更新…", QKeySequence(), [] {});
  m_checkForUpdates->setEnabled(false);
  m_appMenu->addSeparator();
  add(m_appMenu, "设置", QKeySequence(Qt::CTRL | Qt::Key_Comma), post("qvOpenSettings"));
  m_appMenu->addSeparator();
  // `quit` is read at trigger time, so a function assigned after construction is the one that
  // runs; an empty one does nothing.
  m_quit = add(m_appMenu, "退出", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
    if (quit) quit();
  });
  m_quit->setMenuRole(QAction::QuitRole);

  // Left untitled here, like the three menus after it, because retranslate() sets their titles.
  m_fileMenu = bar->addMenu(QString());
  add(m_fileMenu, "新建项目", QKeySequence(Qt::CTRL | Qt::Key_N), post("qvNewProject"));
  add(m_fileMenu, "加镜头", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), post("qvAddShot"));
  add(m_fileMenu, "打印分镜板…", QKeySequence(Qt::CTRL | Qt::Key_P), post("qvPrintBoard"));

  m_projectMenu = bar->addMenu(QString());
  add(m_projectMenu, "刷新", QKeySequence(Qt::CTRL | Qt::Key_R), post("qvRefresh", QStringLiteral("user")));
  add(m_projectMenu, "回到项目库", QKeySequence(Qt::CTRL | Qt::Key_0), post("qvLibrary"));
  m_projectMenu->addSeparator();
  add(m_projectMenu, "完成项目…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), post("qvCompleteProject"));
  add(m_projectMenu, "重置拍摄进度…", QKeySequence(), post("qvResetProgress"));

  m_viewMenu = bar->addMenu(QString());
  for (int i = 0; i < 6; ++i) {
    // Position 0 gets Ctrl+1 and posts 0; position 5 gets Ctrl+6 and posts 5.
    add(m_viewMenu, kModeTitles[i], QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), post("qvSelectView", i));
  }

  m_helpMenu = bar->addMenu(QString());
  add(m_helpMenu, "键盘快捷键", QKeySequence(Qt::CTRL | Qt::Key_Slash), post("qvShortcuts"));
  // Must come after the menus are made, since it uses their pointers.
  retranslate();
  window->installEventFilter(this);

  // F10 opens the first menu, as on the desktop; the arrows go on through the bar.
  auto *f10 = new QAction(window);
  f10->setShortcut(QKeySequence(Qt::Key_F10));
  f10->setShortcutContext(Qt::WindowShortcut);
  window->addAction(f10);
  connect(f10, &QAction::triggered, this, [bar] {
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
  });
}

void AppCommands::retranslate() {
  for (const auto &[action, title] : m_titles) action->setText(qvtr(title));
  m_fileMenu->setTitle(withMnemonic(qvtr("文件"), QLatin1Char('F')));
  m_projectMenu->setTitle(withMnemonic(qvtr("项目"), QLatin1Char('P')));
  m_viewMenu->setTitle(withMnemonic(qvtr("视图"), QLatin1Char('V')));
  m_helpMenu->setTitle(withMnemonic(qvtr("帮助"), QLatin1Char('H')));
}

bool AppCommands::eventFilter(QObject *watched, QEvent *event) {
  // The event is observed, not consumed, so the window still handles the change itself.
  if (watched == m_window && event->type() == QEvent::LanguageChange) retranslate();
  return QObject::eventFilter(watched, event);
}
