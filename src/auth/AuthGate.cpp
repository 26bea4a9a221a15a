/*
 * Switches the main window between the loading, account and workspace screens. Changes in
 * AuthService and in the pending-profile preference lead to evaluate(), which derives the wanted
 * screen from current state, replaces the view through showScreen() if needed, and then updates
 * the minimum size, the window probe and the delegate. Since evaluate() compares with what it
 * showed last, it can be called as often as needed.
 */
#include "auth/AuthGate.h"

#include "auth/AuthKeys.h"
#include "auth/AuthService.h"
#include "auth/AuthWindow.h"
#include "auth/LoginView.h"
#include "auth/ProfileSetupView.h"
#include "auth/SetNewPasswordView.h"
#include "platform/Preferences.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

namespace {

// The smaller account size also applies during password recovery and profile setup, because
// evaluate() picks between the two by showsWorkspace().
constexpr QSize kWorkspaceMinimum(920, 600);
constexpr QSize kAccountMinimum(880, 580);

// The loading screen: a large spinner in the middle.
class LoadingView final : public QWidget {
public:
  explicit LoadingView(QWidget *parent) : QWidget(parent) {
    m_timer.setInterval(80);
    // Twelve phases of 80 ms make one cycle of 960 ms. The timer is a member, so it stops when the
    // view is destroyed.
    connect(&m_timer, &QTimer::timeout, this, [this] {
      m_phase = (m_phase + 1) % 12;
      update();
    });
    m_timer.start();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ThemeColors::windowBackground());
    const QRectF spinner(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
    KitPaint::spinner(p, spinner, ThemeColors::textSecondary(), m_phase);
  }

private:
  QTimer m_timer;
  int m_phase = 0;
};

}  // namespace

// The client and the preferences are held by reference and must outlive the gate.
AuthGate::AuthGate(BackendClient &client, Preferences &defaults, Delegate delegate, QWidget *parent)
    : QWidget(parent), m_defaults(defaults), m_delegate(std::move(delegate)) {
  m_stack = new QStackedLayout(this);
  m_stack->setContentsMargins(0, 0, 0, 0);
  m_auth = new AuthService(client, defaults, this);
  connect(m_auth, &AuthService::changed, this, &AuthGate::evaluate);
  connect(&m_defaults, &Preferences::changed, this, [this](const QString &key) {
    if (key == AuthKeys::pendingProfileSetup) evaluate();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && m_delegate.appOpened) m_delegate.appOpened();
  });
  // Signals emitted while AuthService was being constructed came before the connection above, so
  // the state is read once directly. Delegate callbacks can therefore run from inside this
  // constructor.
  evaluate();
}

AuthGate::~AuthGate() = default;

bool AuthGate::pendingProfileSetup() const { return m_defaults.boolValue(AuthKeys::pendingProfileSetup).value_or(false); }

bool AuthGate::showsWorkspace() const {
  return m_auth->isSignedIn() && !m_auth->isPasswordRecovery() && !pendingProfileSetup();
}

AuthGate::Screen AuthGate::chooseScreen() const {
  if (m_auth->isLoading()) return Screen::loading;
  // A recovery also brings a session, so it has to be tested before the signed-in cases; otherwise
  // the user would land in the workspace without setting a password.
  if (m_auth->isPasswordRecovery()) return Screen::setNewPassword;
  if (m_auth->isSignedIn() && pendingProfileSetup()) return Screen::profileSetup;
  if (!m_auth->isSignedIn()) return Screen::signIn;
  return Screen::workspace;
}

void AuthGate::attachWindow(QWidget *window) {
  // Only one probe exists at a time; deleting null on the first call does nothing. The new probe
  // learns the wanted mode from evaluate().
  delete m_windowProbe;
  m_windowProbe = new AuthWindow(window, m_defaults, this);
  evaluate();
}

void AuthGate::openURL(const QUrl &url) { m_auth->handleRecoveryURL(url); }

void AuthGate::evaluate() {
  const Screen next = chooseScreen();
  const std::optional<QUuid> user = m_auth->userID();
  // AuthService::changed also fires for working and error changes. Keeping the view while screen
  // and user stay the same prevents a sign-in form from being thrown away when its own request
  // starts.
  const bool rebuild = !m_shown || next != m_screen || (next == Screen::workspace && user != m_workspaceUser);
  if (rebuild) showScreen(next);

  if (next == Screen::workspace && m_auth->justAuthenticated()) {
    // The workspace consumes the one-shot signal of an interactive sign-in.
    QTimer::singleShot(0, m_auth, [auth = m_auth] { auth->setJustAuthenticated(false); });
  }
  setMinimumSize(showsWorkspace() ? kWorkspaceMinimum : kAccountMinimum);
  if (m_windowProbe) {
    m_windowProbe->requestMode(m_auth->isLoading() ? std::nullopt : std::optional<bool>(showsWorkspace()), true);
  }

  // Realtime stop when the user goes away; "app_open" on each new user while active.
  if (user != m_lastUser || !m_sawUser) {
    const bool firstRun = !m_sawUser;
    m_sawUser = true;
    const bool lostUser = m_lastUser.has_value() && !user.has_value();
    m_lastUser = user;
    if (lostUser && m_delegate.signedOut) m_delegate.signedOut();
    if (!firstRun || user) {
      if (QGuiApplication::applicationState() == Qt::ApplicationActive && m_delegate.appOpened) m_delegate.appOpened();
    }
  }
}

bool AuthGate::rebuildWorkspace() {
  // showScreen() dereferences the user id for a workspace, so a missing one is turned away here.
  if (m_screen != Screen::workspace || !m_auth->userID()) return false;
  showScreen(Screen::workspace);
  return true;
}

void AuthGate::showScreen(Screen screen) {
  QWidget *view = nullptr;
  switch (screen) {
    case Screen::loading: view = new LoadingView(this); break;
    case Screen::setNewPassword: view = new SetNewPasswordView(*m_auth, this); break;
    case Screen::profileSetup: view = new ProfileSetupView(*m_auth, m_defaults, this); break;
    case Screen::signIn: view = new LoginView(*m_auth, m_defaults, this); break;
    case Screen::workspace:
      view = m_delegate.makeWorkspace ? m_delegate.makeWorkspace(*m_auth, *m_auth->userID()) : new QWidget(this);
      m_workspaceUser = m_auth->userID();
      break;
  }
  if (screen != Screen::workspace) m_workspaceUser.reset();
  QWidget *old = m_current;
  m_stack->addWidget(view);
  m_stack->setCurrentWidget(view);
  m_current = view;
  // The new view is current before the old one leaves the stack. Deletion is deferred because this
  // can run inside a signal handler of the old view.
  if (old) {
    m_stack->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  // Compared before m_screen is overwritten, and emitted after it, so slots read the new screen. A
  // rebuild for another user emits nothing.
  const bool changed = !m_shown || screen != m_screen;
  m_screen = screen;
  m_shown = true;
  if (changed) emit screenChanged(screen);
}
