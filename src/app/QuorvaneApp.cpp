#include "app/QuorvaneApp.h"

#include "model/Project.h"
#include <QAction>
#include "palette/UpdaterModel.h"
#include "team/MembersPanel.h"
#include "workspace/RootState.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"

#include "backend/BackendClient.h"
#include "backend/ProductEventTracker.h"
#include "platform/Clock.h"

#include "app/AppCommands.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "auth/AuthService.h"
#include "auth/AuthGate.h"
#include "auth/AuthWindow.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "workspace/RootView.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr QSize kDefaultSize(880, 600);

// The main window: its title is the workspace's (the open project's name), else the product's;
// re-read when the language changes.
class MainWindow final : public QMainWindow {
public:
  MainWindow() { setWindowTitle(qvtr("Velmora分镜")); }
  std::function<QString()> title;

  void updateTitle() { setWindowTitle(title ? title() : qvtr("Velmora分镜")); }

protected:
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::LanguageChange) updateTitle();
    QMainWindow::changeEvent(event);
  }
};

}  // namespace

QSize QuorvaneApp::defaultWindowSize(const Preferences &defaults) {
  if (!AuthWindow::lastWasWorkspace(defaults)) return kDefaultSize;
  if (const auto frame = AuthWindow::savedWorkspaceFrame(defaults)) return frame->size();
  return kDefaultSize;
}

bool QuorvaneApp::isRecoveryLink(const QUrl &url) {
  return url.scheme() == QLatin1String("quorvane") && url.host() == QLatin1String("reset-password");
}

QuorvaneApp::QuorvaneApp(BackendClient &client, Preferences &defaults, Options options, QObject *parent)
    : QObject(parent), m_client(client), m_defaults(defaults), m_options(std::move(options)) {
  if (m_options.storeOpener) m_stores.setOpener(m_options.storeOpener);
  m_stores.onOpenFailure = [this](const QString &message) { storeFailed(message); };
  m_stores.setPreferences(&defaults);

  auto window = std::make_unique<MainWindow>();
  MainWindow *main = window.get();
  m_window = std::move(window);
  m_window->resize(defaultWindowSize(defaults));
  m_commands = new AppCommands(m_window.get());
  // "检查更新…": on while a check can run (a feed is configured and none is under way).
  if (m_options.seats.checkForUpdates && m_options.seats.canCheckForUpdates) {
    QAction *check = m_commands->checkForUpdates();
    const auto canCheck = m_options.seats.canCheckForUpdates;
    const auto run = m_options.seats.checkForUpdates;
    check->setEnabled(canCheck());
    connect(check, &QAction::triggered, this, [run] { run(); });
    connect(&UpdaterModel::shared(), &UpdaterModel::changed, check, [check, canCheck] { check->setEnabled(canCheck()); });
    UpdaterModel::shared().start();
  }
  // The window's undo history receives every shot step; Ctrl+Z / Ctrl+Shift+Z act on it.
  UndoRegistrar::shared().setHistory(UndoHistory::forWindow(m_window.get()));
  UndoRegistrar::shared().installKeyMonitor();
  AuthGate::Delegate delegate;
  delegate.makeWorkspace = [this](AuthService &auth, const QUuid &user) -> QWidget * {
    // The user's own store first, so the workspace never sees another account's rows.
    m_stores.switchTo(user);
    ModelStore *store = m_stores.store();
    if (!store) return new QWidget;  // reported by the store host
    // Edits are stamped in the backend's time, with the offset measured when they are made.
    store->mainContext().setEditClock(auth.client().serverClock());
    const WorkspaceServices services{auth,      store->mainContext(),       m_defaults,
                                     realtime(), SyncConnectivity::shared(), SyncStatus::shared()};
    auto *root = new RootView(services, m_options.seats);
    // The managed invites of the open project load ahead, so its members panel opens filled.
    BackendClient *backend = &auth.client();
    connect(&root->state(), &RootState::selectedProjectChanged, root, [backend](Project *project) {
      std::optional<QString> user;
      if (const auto id = currentUserID(*backend)) user = id->toString(QUuid::WithoutBraces).toUpper();
      MembersPanel::prefetchManagedInvites(project, user, *backend);
    });
    return root;
  };
  delegate.signedOut = [this] {
    if (m_realtime) m_realtime->stop();  // never made: never started
    MembersPanel::clearManagedInviteCache();
  };
  m_events = new ProductEventTracker(client, Clock::system(), this);
  delegate.appOpened = [this] { m_events->track(ProductEventTracker::Event::appOpen); };
  m_gate = new AuthGate(client, defaults, delegate);
  m_window->setCentralWidget(m_gate);
  m_gate->attachWindow(m_window.get());
  main->title = [this] {
    RootView *root = rootView();
    return root ? root->windowTitleText() : qvtr("Velmora分镜");
  };
  connect(m_gate, &AuthGate::screenChanged, this, [main] { main->updateTitle(); });
  main->updateTitle();  // the gate may have opened the workspace already (a session read ahead)

  AuthService &auth = m_gate->auth();
  const auto followUser = [this, &auth] { m_stores.switchTo(auth.userID()); };
  connect(&auth, &AuthService::changed, this, followUser);
  // Back from a mail or a browser: an address confirmed there shows at once.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [&auth](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && auth.isSignedIn()) auth.reloadUser();
  });
  connect(&auth, &AuthService::accountDeleted, this, [this](const QUuid &user) {
    // The listener has already closed the store (no session); the file and its journals go.
    QTimer::singleShot(0, this, [this, user] { m_stores.removeStoreOf(user); });
  });
  followUser();
}

QuorvaneApp::~QuorvaneApp() = default;

RealtimeSync &QuorvaneApp::realtime() {
  if (!m_realtime)
    m_realtime = m_options.realtime ? m_options.realtime() : new RealtimeSync(m_client.realtime(), Clock::system(), this);
  return *m_realtime;
}

RootView *QuorvaneApp::rootView() const {
  return m_gate && m_gate->screen() == AuthGate::Screen::workspace ? qobject_cast<RootView *>(m_gate->currentView())
                                                                      : nullptr;
}

void QuorvaneApp::openURL(const QUrl &url) {
  if (!isRecoveryLink(url)) return;
  m_gate->openURL(url);
  m_window->raise();
  m_window->activateWindow();
}

void QuorvaneApp::storeFailed(const QString &message) {
  if (onStoreFailure) {
    onStoreFailure(message);
    return;
  }
  // The file stays where it is: nothing is deleted or moved.
  QMessageBox box(QMessageBox::Critical, qvtr("无法打开本地数据"),
                  qvtr("本地数据文件无法打开，应用将退出。文件已原样保留。\n%@", message), QMessageBox::Ok,
                  m_window.get());
  box.exec();
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}
