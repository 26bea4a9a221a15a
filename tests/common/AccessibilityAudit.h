#pragma once

#include <QStringList>

class QWidget;

// What a screen reader would find missing on a screen: every shown control under `root` (root
// included) that a person can act on, whose accessible interface has an empty name or only the
// plain "client" role. A control is a widget that takes focus (scroll panes and containers with
// a container role excepted), has a press or toggle action, has a role a person acts on (button,
// check box, text field, ...) or shows the pointing-hand cursor; the painted parts a control
// exposes as accessible children (segments, menu rows) are checked the same way. A table must
// expose rows and columns of cells, each named and with a named column heading.
// Each finding reads "<path> [<role>]: <problem>".
namespace AccessibilityAudit {

QStringList findings(QWidget *root);

// Every shown control under `root` that Tab stops at and that shows no focus ring when it gets the
// focus from the keyboard: the kit's ring (a direct child named "qvFocusRing" covering it), or, for a
// widget with the property "qvOwnFocusRing", a picture of its own that differs from the unfocused
// one. Text inputs (their caret shows the focus) are left out. Moves the focus through the controls,
// then back. Each finding reads "<path> [<role>]: no focus ring".
QStringList focusRingFindings(QWidget *root);

// Every shown control under `root` that Tab stops at, read as a screen reader meets it there:
// "<path> [<role>]: no name", ": no role" (the plain client role), or ": unnamed container" (a
// pane, list or group that takes the focus but says nothing of what it holds).
QStringList tabStopFindings(QWidget *root);

// Everything the audit finds on the shown windows (findings(), tabStopFindings() and
// focusRingFindings(); the active window and the focus are given back after), written to
// <screenshots>/<name>.a11y.txt (removed when clean) and to stderr. Pictures::save() reports so on
// every picture test's windows. Findings fail the running test unless QV_AUDIT_STRICT=0.
QStringList report(const QString &name);

}  // namespace AccessibilityAudit
