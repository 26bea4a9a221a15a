#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

// The display a test run asks for in QV_TEST_DISPLAY, started before the application: "x11" a
// private Xvfb (a bare X server: no window manager, no compositing manager), "wayland" Weston with
// its headless back end and its socket in the test's own runtime folder. Unset: the offscreen
// platform. "x11-2x" and "wayland-2x" are the same at twice the pixels: the X server's screen with
// QT_SCALE_FACTOR=2, Weston's output of scale 2. A display that cannot start fails the run; it is
// never skipped.
class QWidget;

namespace TestDisplay {

// Starts the display and points QT_QPA_PLATFORM at it; true at once when none is asked for.
bool prepare(QString *why);
// "x11", "wayland", or empty for offscreen.
QString kind();
// The display's scale: device pixels to the application's pixels (1 or 2).
int scale();
// The kind with its scale when it is not 1 ("wayland-2x"): for the names of pictures.
QString label();
void shutdown();
// What the display server shows on its screen (Weston's output, through weston-screenshooter, or
// the X root window), in its own pixels with the display's scale as device pixel ratio; null
// offscreen or when it could not be taken.
QImage screenshot();

// Pictures of the screen for placement checks. A test paints a window's background in a fill of
// its own, finds it again on the screen and compares what a part of the window should show there.
// The colour windows of these checks are painted in, and the painting.
inline const QColor kFill(0, 160, 0);
void paintFill(QWidget *widget, const QColor &fill = kFill);
// For a window that paints its own background: a small patch in `fill` over its top left corner,
// found on the screen as a filled window is. Returns the patch (a child of `window`).
inline const QColor kMark(0, 150, 210);
QWidget *markCorner(QWidget *window, const QColor &fill = kMark);
// Hides `window` and waits until the screen shows no pixel of `fill` (a compositor fades closed
// windows out), so the next test finds only its own; false after 20 s.
bool hideAndWaitGone(QWidget *window, const QColor &fill);
// Positions below are in the application's pixels; pictures are compared in the screen's.
// The top left of the pixels of exactly `fill` on `shot`; (-1, -1) when there are none.
QPoint fillOrigin(const QImage &shot, const QColor &fill);
// The share of `picture`'s pixels (every second one of the screen's) that `shot` shows at `at`,
// each channel within 12. A picture of another device pixel ratio than the shot's is scaled to it.
double shownShare(const QImage &shot, const QImage &picture, QPoint at);
// Waits for a picture of the screen that shows `fill` (a compositor may still fade in); null after
// 20 s. `origin` gets the fill's top left.
QImage screenshotShowing(const QColor &fill, QPoint *origin);
// Where `part` (inside `window`, whose widget `filled` is painted in `fill`) shows on the screen,
// and how much of its own picture shows there: 0 when the screen shows none of it.
double partShown(QWidget *filled, QWidget *part, const QColor &fill, const QString &pictureName);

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
