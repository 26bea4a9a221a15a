#include "ui/KitAccessibility.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace KitAccessibility {

namespace {

// Dynamic properties on a control: what the kit suggested (so an owner's own text is told apart)
// and the traits of a described control.
constexpr char kKitName[] = "qvKitAccessibleName";
constexpr char kKitSource[] = "qvKitAccessibleSource";
constexpr char kKitDescription[] = "qvKitAccessibleDescription";
constexpr char kTraits[] = "qvKitAccessibleTraits";
constexpr char kFocusedPart[] = "qvKitFocusedPart";
constexpr char kPlaceholder[] = "qvKitPlaceholder";  // a text area's own placeholder (drawn by it)
constexpr char kPlaceholderFollowed[] = "qvKitPlaceholderFollowed";

QWidget *effectiveControl(QWidget *control) {
  QWidget *w = control;
  while (w->focusProxy()) w = w->focusProxy();
  return w;
}

const QWidget *effectiveControl(const QWidget *control) { return effectiveControl(const_cast<QWidget *>(control)); }

// "&&" is a literal ampersand, a single "&" marks the mnemonic.
QString withoutMnemonic(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('&')) {
      if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) out += text.at(++i);
      continue;
    }
    out += text.at(i);
  }
  return out;
}

bool ownerNamed(const QWidget *w) {
  const QString current = w->accessibleName();
  return !current.isEmpty() && current != w->property(kKitName).toString();
}

bool ownerDescribed(const QWidget *w) {
  const QString current = w->accessibleDescription();
  return !current.isEmpty() && current != w->property(kKitDescription).toString();
}

const Control *traitsOf(const QObject *object) {
  const QVariant v = object->property(kTraits);
  return v.isValid() ? reinterpret_cast<const Control *>(v.value<quintptr>()) : nullptr;
}

// A field's placeholder stands for its description while the field is empty, and only where it
// is not already the field's name: under a value it is no longer shown, so it is not read.
QString placeholderDescription(const QWidget *field, const QString &placeholder, bool empty) {
  return empty && placeholder != field->accessibleName() ? placeholder : QString();
}

class ControlInterface;

// One painted part of a described control, as an accessible child without a widget.
class PartInterface final : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleValueInterface {
public:
  PartInterface(ControlInterface *owner, int index) : m_owner(owner), m_index(index) {}

  bool isValid() const override;
  QObject *object() const override { return nullptr; }
  QWindow *window() const override;
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override;
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? part().name : QString(); }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return part().role; }
  QAccessible::State state() const override;
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::ValueInterface && part().value) return static_cast<QAccessibleValueInterface *>(this);
    return nullptr;
  }

  QStringList actionNames() const override;
  void doAction(const QString &actionName) override;
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // Read only: the keys step the value.
  QVariant currentValue() const override { return part().value.value_or(0); }
  void setCurrentValue(const QVariant &) override {}
  QVariant maximumValue() const override { return part().maximum; }
  QVariant minimumValue() const override { return part().minimum; }
  QVariant minimumStepSize() const override { return 1; }

private:
  Part part() const;
  ControlInterface *m_owner;
  int m_index;
};

// A control that shows a value (a picker's choice, a date, a segment) reads it as its text, the
// way a screen reader reads a combo box or a field.
class ControlInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  ControlInterface(QWidget *w, const Control &traits) : QAccessibleWidget(w, traits.role), m_traits(traits) {}
  ~ControlInterface() override {
    for (QAccessible::Id id : std::as_const(m_partIds))
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  const Control &traits() const { return m_traits; }
  QWidget *control() const { return widget(); }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && m_traits.value) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The value, read only.
  QString shown() const { return m_traits.value ? m_traits.value(widget()) : QString(); }
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString all = shown();
    if (start < 0) start = 0;
    if (end < 0 || end > all.size()) end = int(all.size());
    return start < end ? all.mid(start, end - start) : QString();
  }
  int characterCount() const override { return int(shown().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint &) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
  QList<Part> parts() const { return m_traits.parts ? m_traits.parts(widget()) : QList<Part>(); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return m_traits.value ? m_traits.value(widget()) : QString();
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) {
      if (m_traits.name) s = m_traits.name(widget());
      if (s.isEmpty())
        if (QLabel *label = buddyLabel(widget())) s = withoutMnemonic(label->text());
    }
    return s;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (m_traits.expanded) {
      const bool open = m_traits.expanded(widget());
      s.expandable = true;
      s.hasPopup = true;
      s.expanded = open;
      s.collapsed = !open;
    }
    if (m_traits.checked) {
      s.checkable = true;
      s.checked = m_traits.checked(widget());
    }
    return s;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (m_traits.press && widget()->isEnabled()) names.prepend(m_traits.checked ? toggleAction() : pressAction());
    return names;
  }

  void doAction(const QString &actionName) override {
    if ((actionName == pressAction() || actionName == toggleAction()) && m_traits.press) {
      if (widget()->isEnabled()) m_traits.press(widget());
      return;
    }
    QAccessibleWidget::doAction(actionName);
  }

  // Widget children first, then the painted parts.
  int childCount() const override { return QAccessibleWidget::childCount() + int(parts().size()); }

  QAccessibleInterface *child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const int part = index - widgets;
    if (part < 0 || part >= parts().size()) return nullptr;
    if (m_partIds.size() <= part) m_partIds.resize(part + 1, 0);
    if (!m_partIds[part])
      m_partIds[part] = QAccessible::registerAccessibleInterface(
          new PartInterface(const_cast<ControlInterface *>(this), part));
    return QAccessible::accessibleInterface(m_partIds[part]);
  }

  int indexOfChild(const QAccessibleInterface *child) const override {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    const int part = int(m_partIds.indexOf(id));
    if (part >= 0) return QAccessibleWidget::childCount() + part;
    return QAccessibleWidget::indexOfChild(child);
  }

  QAccessibleInterface *childAt(int x, int y) const override {
    if (QAccessibleInterface *w = QAccessibleWidget::childAt(x, y)) return w;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const QList<Part> all = parts();
    for (int i = 0; i < all.size(); ++i)
      if (all[i].rect.contains(local)) return child(QAccessibleWidget::childCount() + i);
    return nullptr;
  }

private:
  const Control &m_traits;
  mutable QList<QAccessible::Id> m_partIds;
};

Part PartInterface::part() const {
  const QList<Part> all = m_owner->parts();
  return m_index < all.size() ? all[m_index] : Part{};
}

bool PartInterface::isValid() const { return m_owner->isValid() && m_index < m_owner->parts().size(); }
QWindow *PartInterface::window() const { return m_owner->window(); }
QAccessibleInterface *PartInterface::parent() const { return m_owner; }

QRect PartInterface::rect() const {
  const QRect r = part().rect;
  return QRect(m_owner->control()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State PartInterface::state() const {
  const Part p = part();
  QAccessible::State s;
  s.invisible = p.rect.isEmpty() || !m_owner->control()->isVisible();
  s.disabled = p.disabled || !m_owner->control()->isEnabled();
  s.checkable = p.checkable;
  s.checked = p.checked;
  const QVariant focused = m_owner->control()->property(kFocusedPart);
  s.focusable = p.role != QAccessible::Separator && p.pressable && !s.disabled;
  s.focused = focused.isValid() && focused.toInt() == m_index;
  return s;
}

QStringList PartInterface::actionNames() const {
  if (!m_owner->traits().pressPart || !part().pressable || state().disabled || role() == QAccessible::Separator)
    return {};
  return {pressAction()};
}

void PartInterface::doAction(const QString &actionName) {
  if (actionNames().contains(actionName))
    m_owner->traits().pressPart(m_owner->control(), m_index);
}

QString masked(const QLineEdit *field, qsizetype length) {
  return QString(length, QChar(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field)));
}

// A single-line field as a screen reader asks after it: its one line is all its text (the
// toolkit's own answer to the line at an offset leaves out the characters from that offset on,
// so the last character of a field was never heard), and a masking field's text is its mask.
class LineEditInterface final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
  explicit LineEditInterface(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText) {
    // A reader that keeps the description hears when the placeholder comes or goes with the text.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, empty = field->text().isEmpty()](const QString &text) mutable {
      if (text.isEmpty() == empty) return;
      empty = text.isEmpty();
      if (field->placeholderText().isEmpty() || !field->accessibleDescription().isEmpty()) return;
      QAccessibleEvent changed(field, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&changed);
    });
  }
  QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface && !field()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    QString out = t == QAccessible::Value ? shown() : QString();
    if (out.isEmpty()) out = QAccessibleWidget::text(t);
    if (out.isEmpty() && t == QAccessible::Description)
      out = placeholderDescription(field(), field()->placeholderText(), field()->text().isEmpty());
    return out;
  }
  void setText(QAccessible::Text t, const QString &text) override {
    if (t == QAccessible::Value && !field()->isReadOnly()) field()->setText(text);
    else QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !field()->isReadOnly();
    s.readOnly = field()->isReadOnly();
    s.selectableText = true;
    s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return s;
  }

  // What the field says it holds: its text, the mask of a masking one, nothing for no echo.
  QString shown() const {
    switch (field()->echoMode()) {
      case QLineEdit::Normal: return field()->text();
      case QLineEdit::NoEcho: return {};
      default: return masked(field(), field()->text().size());
    }
  }
  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    if (index != 0 || !field()->hasSelectedText()) return;
    *start = field()->selectionStart();
    *end = *start + field()->selectionLength();
  }
  int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) field()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) field()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return field()->cursorPosition(); }
  void setCursorPosition(int position) override { field()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const QString all = shown();
    start = std::clamp(start, 0, int(all.size()));
    end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return int(shown().size()); }
  QRect characterRect(int offset) const override {
    const QString all = shown();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(field()->font());
    const QRect inner = field()->contentsRect();
    const int x = inner.left() + metrics.horizontalAdvance(all.left(offset));
    const QRect local(x, inner.top(), metrics.horizontalAdvance(all.at(offset)), inner.height());
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint &point) const override { return field()->cursorPositionAt(field()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int end) override {
    field()->setCursorPosition(end);
    field()->setCursorPosition(start);
  }
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::NoBoundary) {
      *start = 0;
      *end = characterCount();
      return shown();
    }
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, boundary, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::NoBoundary) {
      *start = *end = -1;  // the one line has none before it
      return {};
    }
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::NoBoundary) {
      *start = *end = -1;  // nor after it
      return {};
    }
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, boundary, start, end);
  }

  void deleteText(int start, int end) override { field()->setText(field()->text().remove(start, end - start)); }
  void insertText(int offset, const QString &text) override { field()->setText(field()->text().insert(offset, text)); }
  void replaceText(int start, int end, const QString &text) override {
    field()->setText(field()->text().replace(start, end - start, text));
  }
};

// A text area's placeholder: its own (drawn by the area), else the toolkit's.
QString areaPlaceholder(const QWidget *area) {
  if (const QVariant own = area->property(kPlaceholder); own.isValid()) return own.toString();
  if (const auto *rich = qobject_cast<const QTextEdit *>(area)) return rich->placeholderText();
  if (const auto *plain = qobject_cast<const QPlainTextEdit *>(area)) return plain->placeholderText();
  return {};
}

bool areaEmpty(const QWidget *area) {
  if (const auto *rich = qobject_cast<const QTextEdit *>(area)) return rich->document()->isEmpty();
  if (const auto *plain = qobject_cast<const QPlainTextEdit *>(area)) return plain->document()->isEmpty();
  return true;
}

void describeArea(QWidget *area) {
  if (ownerDescribed(area)) return;
  const QString description = placeholderDescription(area, areaPlaceholder(area), areaEmpty(area));
  // Only a change: a reader speaks a new description of the field it is in.
  if (description != area->accessibleDescription()) suggestDescription(area, description);
}

// The text area's description follows its text from now on.
void watchArea(QWidget *area) {
  if (area->property(kPlaceholderFollowed).toBool()) return;
  area->setProperty(kPlaceholderFollowed, true);
  const auto follow = [area] { describeArea(area); };
  if (auto *rich = qobject_cast<QTextEdit *>(area)) QObject::connect(rich, &QTextEdit::textChanged, area, follow);
  if (auto *plain = qobject_cast<QPlainTextEdit *>(area)) QObject::connect(plain, &QPlainTextEdit::textChanged, area, follow);
}

QAccessibleInterface *kitFactory(const QString &, QObject *object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (const Control *traits = traitsOf(object)) return new ControlInterface(static_cast<QWidget *>(object), *traits);
  // A line edit of its own (not the editor part of a spin box or combo box, which read it themselves).
  if (auto *field = qobject_cast<QLineEdit *>(object);
      field && !qobject_cast<QAbstractSpinBox *>(field->parent()) && !qobject_cast<QComboBox *>(field->parent()))
    return new LineEditInterface(field);
  return nullptr;
}

QAccessible::UpdateHandler g_nextUpdateHandler = nullptr;

// The text events of a masking line edit again, with the mask for the text; null for other events.
std::unique_ptr<QAccessibleEvent> maskedTextEvent(QAccessibleEvent *event, bool *drop) {
  const auto *field = qobject_cast<const QLineEdit *>(event->object());
  if (!field || field->echoMode() == QLineEdit::Normal) return nullptr;
  const QAccessible::Event type = event->type();
  if (type != QAccessible::TextInserted && type != QAccessible::TextRemoved && type != QAccessible::TextUpdated)
    return nullptr;
  if (field->echoMode() == QLineEdit::NoEcho) {
    *drop = true;
    return nullptr;
  }
  QObject *object = event->object();
  if (type == QAccessible::TextInserted) {
    const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
    return std::make_unique<QAccessibleTextInsertEvent>(object, e->changePosition(), masked(field, e->textInserted().size()));
  }
  if (type == QAccessible::TextRemoved) {
    const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
    return std::make_unique<QAccessibleTextRemoveEvent>(object, e->changePosition(), masked(field, e->textRemoved().size()));
  }
  const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
  return std::make_unique<QAccessibleTextUpdateEvent>(object, e->changePosition(), masked(field, e->textRemoved().size()),
                                                      masked(field, e->textInserted().size()));
}

// The caret or selection of a text widget that does not have the keys (being filled).
bool unfocusedCaret(const QAccessibleEvent *event) {
  if (event->type() != QAccessible::TextCaretMoved && event->type() != QAccessible::TextSelectionChanged) return false;
  const QObject *object = event->object();
  return object && object->isWidgetType() && !static_cast<const QWidget *>(object)->hasFocus();
}

// The widget taking the keys whose focus the bus has not been told yet: a field that selects its
// text as it takes the keys would have the selection read first, then again with the field.
QPointer<QObject> g_entering;

class FocusEntryWatch final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
      g_entering = watched;
      // A text area with a placeholder is described by it, while empty, before the bus hears of its focus.
      if (auto *area = static_cast<QWidget *>(watched);
          (qobject_cast<QTextEdit *>(area) || qobject_cast<QPlainTextEdit *>(area)) && !areaPlaceholder(area).isEmpty()) {
        watchArea(area);
        describeArea(area);
      }
      // A focus the bus is never told of (given back as a popup closes) holds only for this turn.
      QMetaObject::invokeMethod(this, [watched] {
        if (g_entering == watched) g_entering = nullptr;
      }, Qt::QueuedConnection);
    }
    return false;
  }
};

// The caret or selection of a widget before the bus hears it has the keys.
bool caretBeforeFocus(const QAccessibleEvent *event) {
  if (event->type() == QAccessible::Focus) {
    g_entering = nullptr;
    return false;
  }
  if (event->type() != QAccessible::TextCaretMoved && event->type() != QAccessible::TextSelectionChanged) return false;
  return g_entering && event->object() == g_entering;
}

// A name or description given to a widget never shown yet (a view being built): nothing on the bus
// has read it, and it reads the current one once the widget shows. A page rebuilt under the keys
// would otherwise send one change per label before its first paint.
bool unshownRename(const QAccessibleEvent *event) {
  if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::DescriptionChanged) return false;
  const QObject *object = event->object();
  return object && object->isWidgetType() && !static_cast<const QWidget *>(object)->testAttribute(Qt::WA_WState_Created);
}

bool g_masking = false;
QList<const QObject *> g_silenced;  // objects whose events are dropped (Silenced scopes)

void maskingUpdateHandler(QAccessibleEvent *event) {
  if (g_silenced.contains(event->object())) return;
  if (unfocusedCaret(event) || caretBeforeFocus(event) || unshownRename(event)) return;
  bool drop = false;
  const std::unique_ptr<QAccessibleEvent> replacement = g_masking ? maskedTextEvent(event, &drop) : nullptr;
  if (drop) return;
  // The next handler (none: the platform's bridge) gets the event while this one steps aside.
  QAccessible::installUpdateHandler(g_nextUpdateHandler);
  QAccessible::updateAccessibility(replacement ? replacement.get() : event);
  QAccessible::installUpdateHandler(maskingUpdateHandler);
}

QAccessibleInterface *partInterface(QWidget *control, int index) {
  if (!control || index < 0 || !QAccessible::isActive()) return nullptr;
  auto *owner = dynamic_cast<ControlInterface *>(QAccessible::queryAccessibleInterface(control));
  if (!owner || index >= owner->parts().size()) return nullptr;
  return owner->child(owner->QAccessibleWidget::childCount() + index);
}

void installKitFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(kitFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

bool hasOwnName(QWidget *w) {
  if (!w->accessibleName().isEmpty()) return w->property(kKitSource).toInt() > int(Source::tip);
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
  return iface && !iface->text(QAccessible::Name).isEmpty();
}

}  // namespace

void suggestName(QWidget *control, const QString &name, Source source) {
  if (!control) return;
  QWidget *w = effectiveControl(control);
  if (ownerNamed(w)) return;
  const QVariant previous = w->property(kKitSource);
  if (previous.isValid() && !w->accessibleName().isEmpty() && previous.toInt() > int(source)) return;
  w->setProperty(kKitName, name);
  w->setProperty(kKitSource, int(source));
  // The same name again (a field restyled on every keystroke) is no change to announce.
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

void suggestDescription(QWidget *control, const QString &description) {
  if (!control) return;
  QWidget *w = effectiveControl(control);
  if (ownerDescribed(w)) return;
  w->setProperty(kKitDescription, description);
  w->setAccessibleDescription(description);
}

void setLabel(QLabel *label, QWidget *control) {
  if (!label || !control) return;
  label->setBuddy(control);
  suggestName(control, withoutMnemonic(label->text()), Source::label);
}

QLabel *buddyLabel(const QWidget *control) {
  if (!control) return nullptr;
  const QWidget *target = effectiveControl(control);
  const QList<QLabel *> labels = control->window()->findChildren<QLabel *>();
  for (QLabel *label : labels)
    if (label->buddy() && effectiveControl(label->buddy()) == target) return label;
  return nullptr;
}

void nameFromBuddy(QWidget *control) {
  if (QLabel *label = buddyLabel(control)) suggestName(control, withoutMnemonic(label->text()), Source::label);
}

void setTip(QWidget *control, const QString &tip) {
  if (!control) return;
  QWidget *w = effectiveControl(control);
  if (ownerNamed(w) || hasOwnName(w))
    suggestDescription(w, tip);
  else
    suggestName(w, tip, Source::tip);
}

void describe(QWidget *control, const Control &traits) {
  installKitFactory();
  control->setProperty(kTraits, QVariant::fromValue(quintptr(&traits)));
  // An interface made before (by an event sent while the control was built, when assistive
  // technology listens, or for traits described earlier) is dropped: the next query makes this one.
  QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
  const auto *kit = dynamic_cast<ControlInterface *>(made);
  if (made && (!kit || &kit->traits() != &traits)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

bool isDescribed(const QWidget *control) { return control && traitsOf(control); }

void focusPart(QWidget *control, int index) {
  if (!control) return;
  control->setProperty(kFocusedPart, index >= 0 ? QVariant(index) : QVariant());
  QAccessibleInterface *part = partInterface(control, index);
  if (!part) return;
  QAccessibleEvent focus(part, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void installUpdateHandler() {
  static const bool installed = [] {
    g_nextUpdateHandler = QAccessible::installUpdateHandler(maskingUpdateHandler);
    installKitFactory();
    if (QCoreApplication *app = QCoreApplication::instance()) app->installEventFilter(new FocusEntryWatch(app));
    return true;
  }();
  Q_UNUSED(installed);
}

void followPlaceholder(QWidget *area, const QString &placeholder) {
  if (!area) return;
  installUpdateHandler();
  area->setProperty(kPlaceholder, placeholder);
  watchArea(area);
  describeArea(area);
}

void maskSecretText() {
  installUpdateHandler();
  g_masking = true;
}

Silenced::Silenced(const QObject *object) : m_object(object) {
  installUpdateHandler();
  g_silenced.append(object);
}

Silenced::~Silenced() { g_silenced.removeOne(m_object); }

void partValueChanged(QWidget *control, int index) {
  QAccessibleInterface *part = partInterface(control, index);
  if (!part || !control->isVisible()) return;
  const QVariant value = part->valueInterface() ? part->valueInterface()->currentValue() : QVariant();
  QAccessibleValueChangeEvent event(part, value);
  QAccessible::updateAccessibility(&event);
}

void refocus(QWidget *control) {
  if (!control || !control->isVisible() || !QAccessible::isActive()) return;
  QAccessibleEvent focus(control, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void valueChanged(QWidget *control) {
  if (!control || !control->isVisible() || !QAccessible::isActive()) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return;
  QAccessibleValueChangeEvent event(control, iface->text(QAccessible::Value));
  QAccessible::updateAccessibility(&event);
}

}  // namespace KitAccessibility
