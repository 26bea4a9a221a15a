#pragma once

#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AuthService;
class BackendClient;
class AuthWindow;
class Preferences;
class QStackedLayout;

// The root content of the main window. Owns the one AuthService and shows, in this order of
// precedence: a loading indicator until the first auth event; the set-new-password view during a
// password recovery; the profile setup while signed in with "mac.pendingProfileSetup" true; the
// sign-in view while signed out; otherwise the workspace of the signed-in user, built anew when
// the user changes. Tells the window probe which frame the window wants.
class AuthGate final : public QWidget {
  Q_OBJECT
public:
  enum class Screen { loading, setNewPassword, profileSetup, signIn, workspace };

  // What the gate asks of the folders above it (the workspace, the realtime feed, product events).
  struct Delegate {
    // Builds the workspace of a signed-in user.
    std::function<QWidget *(AuthService &, const QUuid &)> makeWorkspace;
    // The signed-in user's identifier became absent (stops the realtime feed).
    std::function<void()> signedOut;
    // The application became active, or the signed-in user changed while it is active ("app_open").
    std::function<void()> appOpened;
  };

  AuthGate(BackendClient &client, Preferences &defaults, Delegate delegate, QWidget *parent = nullptr);
  ~AuthGate() override;

  AuthService &auth() const { return *m_auth; }
  Screen screen() const { return m_screen; }
  QWidget *currentView() const { return m_current; }
  bool showsWorkspace() const;
  // Puts the window probe on `window` (the gate's top-level).
  void attachWindow(QWidget *window);
  AuthWindow *windowProbe() const { return m_windowProbe; }

  // Every URL the application is asked to open; only recovery links are taken.
  void openURL(const QUrl &url);
  // Builds the workspace of the same user anew (what it shows was replaced under it); false when
  // no workspace is shown.
  bool rebuildWorkspace();

signals:
  void screenChanged(AuthGate::Screen screen);

private:
  void evaluate();
  Screen chooseScreen() const;
  bool pendingProfileSetup() const;
  void showScreen(Screen screen);

  Preferences &m_defaults;
  Delegate m_delegate;
  AuthService *m_auth;
  QStackedLayout *m_stack;
  QPointer<QWidget> m_current;
  Screen m_screen = Screen::loading;
  bool m_shown = false;
  std::optional<QUuid> m_workspaceUser;
  std::optional<QUuid> m_lastUser;
  bool m_sawUser = false;
  AuthWindow *m_windowProbe = nullptr;
};
