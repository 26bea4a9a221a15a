#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QObject;
class QWidget;

// Accessible names and roles of the kit's controls. Qt names a control from its own text, an
// accessible name or a label beside it; the kit adds what a person sees around the control (a
// label anywhere in the window, a settings row's title, a hover tip, a placeholder) and gives
// custom-painted controls their role, value and press action, so a screen reader can tell them
// apart and act on them.
namespace KitAccessibility {

// Where a suggested name comes from: a later suggestion replaces an earlier one of the same or a
// weaker source. A name the control's owner sets itself (QWidget::setAccessibleName) always stays.
enum class Source { placeholder, tip, title, label };

// Names `control` (its focus proxy when it has one).
void suggestName(QWidget *control, const QString &name, Source source);
// Describes `control` unless its owner described it.
void suggestDescription(QWidget *control, const QString &description);

// Makes `label` the label of `control`: its buddy, and its name. KitLabel passes later text
// changes on; after changing the text of another QLabel, call this again.
void setLabel(QLabel *label, QWidget *control);
// A label in the control's window whose buddy is the control (or has it as focus proxy).
QLabel *buddyLabel(const QWidget *control);
// Takes the name from a label whose buddy is the control (views that only called setBuddy).
void nameFromBuddy(QWidget *control);

// A placeholder is a field's description while the field is empty (and it is not the field's
// name); under a value nothing reads it. Line edits follow their placeholder text by themselves,
// and so does every QTextEdit or QPlainTextEdit from the first time it takes the keys. A text area
// that draws a placeholder of its own declares it here, and is described by it from now on.
void followPlaceholder(QWidget *area, const QString &placeholder);

// A hover tip's text: the name of a control without a text of its own, else its description.
void setTip(QWidget *control, const QString &tip);

// A painted part of a control a person acts on (a segment, a row of a list).
struct Part {
  QAccessible::Role role = QAccessible::ListItem;
  QString name;
  QRect rect;  // in the control's coordinates
  bool checkable = false;
  bool checked = false;
  bool disabled = false;
  bool pressable = true;  // false: only read (a heading between rows)
  std::optional<double> value;  // a part that steps a number (a spin button), in minimum..maximum
  double minimum = 0, maximum = 0;
};

// What assistive technology is told about a custom-painted control. Every function is optional.
struct Control {
  QAccessible::Role role = QAccessible::Button;
  std::function<QString(const QWidget *)> name;   // used when no owner, label or row named it
  std::function<QString(const QWidget *)> value;  // what a picker shows
  std::function<void(QWidget *)> press;           // the press action
  std::function<bool(const QWidget *)> expanded;  // a picker's list is open
  std::function<bool(const QWidget *)> checked;   // a toggle is on (it is checkable)
  std::function<QList<Part>(const QWidget *)> parts;
  std::function<void(QWidget *, int)> pressPart;
};

// Declares the role and texts of `control`; call it in the control's constructor, with traits
// that live for the run (a function-local static).
void describe(QWidget *control, const Control &traits);

// The traits of a control of type T that shows a value and opens a list (a combo box): `value`,
// `toggle` and `isOpen` are its member functions.
template <typename T, auto value, auto toggle, auto isOpen>
const Control &picker() {
  static const Control traits{.role = QAccessible::ComboBox,
                              .value = [](const QWidget *w) { return (static_cast<const T *>(w)->*value)(); },
                              .press = [](QWidget *w) { (static_cast<T *>(w)->*toggle)(); },
                              .expanded = [](const QWidget *w) { return (static_cast<const T *>(w)->*isOpen)(); }};
  return traits;
}
bool isDescribed(const QWidget *control);

// The value a described control shows changed (a date picked, a time set): assistive technology
// is told, so the new value is read where the control is.
void valueChanged(QWidget *control);

// The keys moved the highlight of a painted list to part `index` of `control` (the control keeps
// the keyboard focus, or its owner does): assistive technology is told the part has the focus.
// -1 clears it.
void focusPart(QWidget *control, int index);

// The number of part `index` of `control` changed (a part with a value): assistive technology
// is told, so it reads the new value where the keys are.
void partValueChanged(QWidget *control, int index);

// The keys are on `control` again after a painted part elsewhere had them (a menu closed without
// moving the focus): assistive technology hears its focus once more.
void refocus(QWidget *control);

// From now on, the text changes a line edit that masks its text (a password) tells assistive
// technology carry the masking characters, never the typed ones; a field that shows nothing
// tells none. And a text widget tells its caret and selection only while it has the keys: a
// field filled just before a command gives it the keys would otherwise be taken for one the
// screen reader already reads (a caret moving in it), and the field would never be spoken.
// Nor does one tell them as it takes the keys, before the bus hears of its focus: a field that
// selects its text then would have its value read twice. Idempotent; text fields call it when made.
void maskSecretText();

// While it lives, nothing `object` would tell assistive technology is told: a list filled again
// while the keys are elsewhere (in its search field) would be read over the typing.
class Silenced {
public:
  explicit Silenced(const QObject *object);
  ~Silenced();
  Silenced(const Silenced &) = delete;
  Silenced &operator=(const Silenced &) = delete;

private:
  const QObject *m_object;
};

}  // namespace KitAccessibility
