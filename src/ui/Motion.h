#pragma once

#include "ui/MotionCurve.h"
#include "ui/MotionValue.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <optional>

class QAbstractButton;
class QScrollBar;
class QWidget;

// The motion kit: one animated number per moving property of a view (MotionValue), found or made
// by name on its owner so the next call retargets it, plus fades and moves of whole widgets.
namespace Motion {

// True when the desktop asks for reduced motion (GNOME "enable-animations" off, or KDE's
// animation speed at zero, read through the desktop portal and followed while running), or when
// set for the application. Then every motion is instant.
bool reduced();
// Asks the desktop for that setting now, so the first motion finds the answer.
void readDesktopSettingAhead();
// Overrides the desktop's answer; nothing returns to it.
void setReduced(std::optional<bool> reduced);

// The owner's motion named `name`, made at `initial` on first use (with `apply` for its values).
MotionValue *value(QObject *owner, const char *name, qreal initial, std::function<void(qreal)> apply = {});
// The owner's motion named `name`, or nothing (for tests and for views that ask where it stands).
MotionValue *find(const QObject *owner, const char *name);

// Fades `widget` in (showing it first) or out (hiding it at the end) from its current opacity. An
// opacity effect exists only while it is partly transparent.
MotionValue *fade(QWidget *widget, bool visible, const MotionCurve &curve);
// Moves `widget` to `pos` from where it is now, each axis retargeted on its own.
void move(QWidget *widget, QPoint pos, const MotionCurve &curve);
// Where a moving widget is headed.
QPoint moveTarget(const QWidget *widget);
// Fixes `widget`'s width, from `from` to `to` (a dock sliding in beside its neighbour).
MotionValue *fixedWidth(QWidget *widget, int from, int to, const MotionCurve &curve);
// Puts a still picture of `widget` in its place (its layout slot, or its geometry) and narrows the
// picture to nothing, keeping its right edge, then deletes it. The caller deletes the widget at
// once, so whatever it does when it goes (saving a draft) is not held up. Gives the picture (to
// fade it as well); nothing under reduced motion.
QWidget *narrowAway(QWidget *widget, const MotionCurve &curve);

// `widget`'s hover as a motion named "hover" (0 out, 1 in) that follows the pointer on `curve`;
// `apply` gets its values (the widget repaints by default).
MotionValue *followHover(QWidget *widget, const MotionCurve &curve, std::function<void(qreal)> apply = {});
// `button`'s pressed state as a motion named "press" on `curve`; the click itself is not held up.
MotionValue *followPress(QAbstractButton *button, const MotionCurve &curve);

// Scrolls `bar` to `value` from where it is; the user's own scrolling (wheel, drag, keys) stops
// the motion at once and wins.
MotionValue *scroll(QScrollBar *bar, int value, const MotionCurve &curve);

// The still pictures below are children named "motion-still".
// Puts a still picture of `widget` where it is and fades the picture out, then deletes it; the
// caller hides or deletes the widget at once. Nothing under reduced motion.
void fadeAway(QWidget *widget, const MotionCurve &curve);

// Lays a still picture of `widget` as it looks now over it and fades the picture out, so the change
// the caller makes next fades in beneath it. Clicks pass through. Nothing under reduced motion.
void crossFade(QWidget *widget, const MotionCurve &curve);

// The pictures below are children named "motion-scaled-picture" with properties "motionScale" and
// "motionAnchor".
// Shows `widget` growing from `scale` to its size about `anchor` (a point of its rect in shares of
// its size: (0.5, 0) is its top centre) as it fades in. Until it settles a picture of it, taken
// afresh each frame (what is typed or hovered meanwhile shows), is drawn so over it; the widget
// itself is there at once, transparent, and takes the pointer and the keys. A picture still
// shrinking from shrinkAway() turns back from where it stands. With an `offset` the picture also
// comes from that far away (in pixels) into place. At once under reduced motion.
MotionValue *growIn(QWidget *widget, qreal scale, QPointF anchor, const MotionCurve &curve, QPoint offset = {});
// Puts a picture of `widget` where it is that shrinks to `scale` about `anchor` as it fades out
// (and moves `offset` away), then deletes it; the caller hides or deletes the widget at once. The picture lies on `stage`
// (the widget's parent when none), for a widget whose parent goes with it. Gives the picture's
// motion (1 shown .. 0 gone); nothing under reduced motion.
MotionValue *shrinkAway(QWidget *widget, qreal scale, QPointF anchor, const MotionCurve &curve,
                        QPoint offset = {}, QWidget *stage = nullptr);

}  // namespace Motion

// Reads the desktop's animation setting and follows its changes.
class DesktopMotionSetting final : public QObject {
  Q_OBJECT
public:
  static DesktopMotionSetting &instance();
  bool reduced() const { return m_reduced; }

private slots:
  void settingChanged(const QString &group, const QString &key);

private:
  DesktopMotionSetting();
  void read();
  bool m_reduced = false;
};
