#include "app/QuorvaneApp.h"

#include "backend/ProductEventTracker.h"
#include "platform/Clock.h"

#include "app/AppCommands.h"
#include "app/EmptyWorkspace.h"
#include "auth/AuthService.h"
#include "auth/AuthGate.h"
#include "auth/AuthWindow.h"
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
class MainWindow final : public QMainWindow {
public:
  MainWindow() { setWindowTitle(qvtr("Velmora分镜")); }

protected:
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::LanguageChange) setWindowTitle(qvtr("Velmora分镜"));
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
    : QObject(parent), m_defaults(defaults), m_options(std::move(options)) {
  if (m_options.storeOpener) m_stores.setOpener(m_options.storeOpener);
  m_stores.onOpenFailure = [this](const QString &message) { storeFailed(message); };

  m_window = std::make_unique<MainWindow>();
  m_window->resize(defaultWindowSize(defaults));
  m_commands = new AppCommands(m_window.get());

  AuthGate::Delegate delegate;
  delegate.makeWorkspace = [](AuthService &auth, const QUuid &) -> QWidget * { return new EmptyWorkspace(auth); };
  m_events = new ProductEventTracker(client, Clock::system(), this);
  delegate.appOpened = [this] { m_events->track(ProductEventTracker::Event::appOpen); };
  m_gate = new AuthGate(client, defaults, delegate);
  m_window->setCentralWidget(m_gate);
  m_gate->attachWindow(m_window.get());

  AuthService &auth = m_gate->auth();
  const auto followUser = [this, &auth] { m_stores.switchTo(auth.userID()); };
  connect(&auth, &AuthService::changed, this, followUser);
  connect(&auth, &AuthService::accountDeleted, this, [this](const QUuid &user) {
    // The listener has already closed the store (no session); the file and its journals go.
    QTimer::singleShot(0, this, [this, user] { m_stores.removeStoreOf(user); });
  });
  followUser();
}

QuorvaneApp::~QuorvaneApp() = default;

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
