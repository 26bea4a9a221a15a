/*
 * Builds the main window around the sign-in gate and keeps the open store matched to the signed-in
 * user. The auth service's change signal drives followUser, which hands the current user id to the
 * store host, and a failed open comes back through storeFailed. The constructor's order matters:
 * store callbacks first, then window and gate, then the auth connections, and last a direct
 * followUser() call.
 */
#include "app/QuorvaneMacApp.h"

#include "backend/ProductEventTracker.h"
#include "platform/Clock.h"

#include "app/MacAppCommands.h"
#include "app/MacEmptyWorkspace.h"
#include "auth/AuthService.h"
#include "auth/MacAuthGate.h"
#include "auth/MacAuthWindow.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr QSize kDefaultSize(880, 600);

// The main window: re-reads its title when the language changes.
class MacMainWindow final : public QMainWindow {
public:
  MacMainWindow() { setWindowTitle(qvtr("Velmora分镜")); }

protected:
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::LanguageChange) setWindowTitle(qvtr("Velmora分镜"));
    QMainWindow::changeEvent(event);
  }
};

}  // namespace

// The saved frame counts only if the last window was the workspace; a sign-in window or a missing
// frame gives 880 x 600.
QSize QuorvaneMacApp::defaultWindowSize(const Preferences &defaults) {
  if (!MacAuthWindow::lastWasWorkspace(defaults)) return kDefaultSize;
  if (const auto frame = MacAuthWindow::savedWorkspaceFrame(defaults)) return frame->size();
  return kDefaultSize;
}

bool QuorvaneMacApp::isRecoveryLink(const QUrl &url) {
  return url.scheme() == QLatin1String("quorvane") && url.host() == QLatin1String("reset-password");
}

QuorvaneMacApp::QuorvaneMacApp(BackendClient &client, Preferences &defaults, Options options, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_options(std::move(options)) {
  // Opener and failure handler must be set before followUser() below, which may already open a
  // store.
  if (m_options.storeOpener) m_stores.setOpener(m_options.storeOpener);
  m_stores.onOpenFailure = [this](const QString &message) { storeFailed(message); };

  m_window = std::make_unique<MacMainWindow>();
  m_window->resize(defaultWindowSize(defaults));
  m_commands = new MacAppCommands(m_window.get());

  MacAuthGate::Delegate delegate;
  delegate.makeWorkspace = [](AuthService &auth, const QUuid &) -> QWidget * { return new MacEmptyWorkspace(auth); };
  m_events = new ProductEventTracker(client, Clock::system(), this);
  delegate.appOpened = [this] { m_events->track(ProductEventTracker::Event::appOpen); };
  m_gate = new MacAuthGate(client, defaults, delegate);
  m_window->setCentralWidget(m_gate);
  m_gate->attachWindow(m_window.get());

  AuthService &auth = m_gate->auth();
  const auto followUser = [this, &auth] { m_stores.switchTo(auth.userID()); };
  connect(&auth, &AuthService::changed, this, followUser);
  connect(&auth, &AuthService::accountDeleted, this, [this](const QUuid &user) {
    // The listener has already closed the store (no session); the file and its journals go.
    QTimer::singleShot(0, this, [this, user] { m_stores.removeStoreOf(user); });
  });
  // A session the gate already holds would send no further change signal, so the first switch is
  // made by hand.
  followUser();
}

QuorvaneMacApp::~QuorvaneMacApp() = default;

void QuorvaneMacApp::openURL(const QUrl &url) {
  if (!isRecoveryLink(url)) return;
  m_gate->openURL(url);
  m_window->raise();
  m_window->activateWindow();
}

void QuorvaneMacApp::storeFailed(const QString &message) {
  if (onStoreFailure) {
    onStoreFailure(message);
    return;
  }
  // The file stays where it is: nothing is deleted or moved.
  QMessageBox box(QMessageBox::Critical, qvtr("无法打开本地数据"),
                  qvtr("本地数据文件无法打开，应用将退出。文件已原样保留。\n%@", message), QMessageBox::Ok,
                  m_window.get());
  box.exec();
  // This can run inside the constructor, before the event loop starts, when exit() would have no
  // effect. The zero timer holds the call until a loop is running.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}
