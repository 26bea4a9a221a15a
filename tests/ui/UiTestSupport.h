#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// A shown top-level window of a fixed size for placement and interaction tests.
inline std::unique_ptr<QWidget> makeWindow(int width = 920, int height = 600) {
  auto window = std::make_unique<QWidget>();
  window->resize(width, height);
  window->move(0, 0);
  window->show();
  window->activateWindow();
  (void)QTest::qWaitForWindowExposed(window.get());
  return window;
}

// Runs the event loop until pending zero-timers ran.
inline void settle(int ms = 0) {
  QCoreApplication::processEvents();
  QTest::qWait(ms);
  QCoreApplication::processEvents();
}
