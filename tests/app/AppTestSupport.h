#pragma once

#include "AuthTestSupport.h"

#include <memory>

class AuthGate;
class LoginView;
class Preferences;
class QMainWindow;
class QuorvaneApp;

namespace apptest {

// The app's real window against the stand-in, with a client and preferences of its own, shown at
// 1280×800 and active, its gate on the sign-in form.
struct SignInWindow {
  std::unique_ptr<Preferences> prefs;
  authtest::Client client;
  std::unique_ptr<QuorvaneApp> app;
  QMainWindow *window = nullptr;
  AuthGate *gate = nullptr;
  LoginView *login = nullptr;

  SignInWindow();
  ~SignInWindow();
  // Shows the window; a fatal failure unless it becomes active and shows the sign-in form
  // (call through ASSERT_NO_FATAL_FAILURE).
  void open();
};

}  // namespace apptest
