#pragma once

#include <QImage>
#include <QString>

// The display a test run asks for in QV_TEST_DISPLAY, started before the application: "x11" a
// private Xvfb (a bare X server: no window manager, no compositing manager), "wayland" Weston with
// its headless back end and its socket in the test's own runtime folder. Unset: the offscreen
// platform. A display that cannot start fails the run; it is never skipped.
namespace TestDisplay {

// Starts the display and points QT_QPA_PLATFORM at it; true at once when none is asked for.
bool prepare(QString *why);
// "x11", "wayland", or empty for offscreen.
QString kind();
void shutdown();
// What the display server shows on its screen (Weston's output, through weston-screenshooter, or
// the X root window); null offscreen or when it could not be taken.
QImage screenshot();

// On the x11 display: a compositing manager for as long as it lives, as far as the selection
// "_NET_WM_CM_S0" tells (it owns it from a connection of its own; nothing is composited).
class CompositorStandIn {
public:
  CompositorStandIn();
  ~CompositorStandIn();
  CompositorStandIn(const CompositorStandIn &) = delete;
  CompositorStandIn &operator=(const CompositorStandIn &) = delete;
  bool owns() const { return m_owns; }

private:
  void *m_connection = nullptr;
  bool m_owns = false;
};

}  // namespace TestDisplay
