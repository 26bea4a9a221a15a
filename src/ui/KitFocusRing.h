#pragma once

class QWidget;

// The theme's focus ring: one per application, drawn over the edge of the control that has the
// keyboard focus when the focus came from Tab or a shortcut, or from the program while the keys
// are in use (not after a click). Every
// control that takes Tab gets it, except text inputs (their caret and field border show the
// focus) and widgets with the dynamic property "qvOwnFocusRing" set, which draw their own.
namespace KitFocusRing {

// Starts the ring for the application; later calls do nothing. uninstall() stops it (tests).
void install();
void uninstall();
// The widget the ring is drawn on now, if any.
QWidget *ringedWidget();
// Whether a control with the focus shows the shared ring (text inputs and own rings do not).
bool wantsRing(const QWidget *control);

// The object name of the ring's frame, a child of the ringed widget.
inline constexpr const char *kFrameName = "qvFocusRing";

}  // namespace KitFocusRing
