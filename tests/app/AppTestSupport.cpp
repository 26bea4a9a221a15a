/*
 * Brings the real app up to its sign-in form: the constructor makes the preferences and client,
 * and open() builds the app on them, waits for activation, then for the gate, before taking the
 * form's pointer.
 */
#include "AppTestSupport.h"

#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "auth/LoginView.h"
#include "platform/Preferences.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace apptest {

SignInWindow::SignInWindow() : prefs(authtest::makePreferences()), client(authtest::makeClient()) {}

// Defined here, where the classes behind the unique_ptr members are complete.
SignInWindow::~SignInWindow() = default;

void SignInWindow::open() {
  app = std::make_unique<QuorvaneApp>(*client.client, *prefs, QuorvaneApp::Options{});
  window = app->window();
  window->resize(1280, 800);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  gate = app->gate();
  ASSERT_TRUE(authtest::waitFor([&] { return gate->screen() == AuthGate::Screen::signIn; }));
  login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
}

}  // namespace apptest
