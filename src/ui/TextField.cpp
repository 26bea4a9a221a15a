/*
 * Wraps a line edit in callbacks and a small editing state. m_editing is set on focus in and
 * cleared by endEditing(), reached from a focus loss or from Return; focus changes caused by a
 * popup leave it alone. While editing lasts, setBoundText() cannot overwrite what the user types.
 */
#include "ui/TextField.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QKeyEvent>
#include <QPointer>
#include "platform/DelayTimer.h"

#include <QTimer>

TextField::TextField(const Config &config, QWidget *parent) : QLineEdit(parent), m_config(config) {
  KitAccessibility::maskSecretText();
  setFrame(false);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  applyLook();
  // textEdited is not emitted for setText(), so a value pushed by setBoundText() does not echo
  // back to the owner.
  connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (onTextChanged) onTextChanged(text);
  });
  // The palette holds resolved colours, not roles, so they must be looked up again after a theme
  // change.
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyLook(); });
}

void TextField::setConfig(const Config &config) {
  m_config = config;
  applyLook();
}

void TextField::setPlaceholderText(const QString &text) {
  m_config.placeholder = text;
  QLineEdit::setPlaceholderText(text);
  KitAccessibility::suggestName(this, text, KitAccessibility::Source::placeholder);
}

void TextField::applyLook() {
  setFont(m_config.font ? *m_config.font : qvFont(m_config.size, m_config.weight));
  setPlaceholderText(m_config.placeholder);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::transparent);
  p.setColor(QPalette::Window, Qt::transparent);
  p.setColor(QPalette::Text, ThemeColors::color(m_config.color));
  p.setColor(QPalette::PlaceholderText, ThemeColors::color(m_config.placeholderColor));
  setPalette(p);
}

bool TextField::isEditing() const { return hasFocus() && m_editing; }

void TextField::setBoundText(const QString &value) {
  if (isEditing()) return;
  // Setting an equal text would still move the cursor and clear the undo history.
  if (text() != value) setText(value);
}

void TextField::setBecomeFirstResponder(bool request) {
  if (!request) {
    m_didFocus = false;
    return;
  }
  // Repeated true requests are ignored until a false resets the flag, so an owner may pass its
  // state on every update without pulling focus back.
  if (m_didFocus) return;
  m_didFocus = true;
  QPointer<TextField> self(this);
  DelayTimer::singleShot(Tokens::Duration::fieldFocusDelay, this, [self] {
    if (self && self->window()) self->setFocus(Qt::OtherFocusReason);
  });
}

void TextField::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Escape:
    if (onCancel) onCancel();
    event->accept();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (onReturn) {
      onReturn();
      event->accept();
      return;
    }
    // The base class goes first so that returnPressed is emitted while editing still holds. A slot
    // may move the focus and end the editing, hence the check that follows.
    QLineEdit::keyPressEvent(event);
    if (m_editing) {
      // Ends editing before the focus goes: focusOutEvent() then finds m_editing false and does
      // not commit a second time.
      endEditing();
      clearFocus();
    }
    return;
  default: QLineEdit::keyPressEvent(event);
  }
}

void TextField::showEvent(QShowEvent *event) {
  KitAccessibility::nameFromBuddy(this);
  QLineEdit::showEvent(event);
}

void TextField::focusInEvent(QFocusEvent *event) {
  KitAccessibility::nameFromBuddy(this);  // read out on focus: the label's current text
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::PopupFocusReason && m_editing) return;
  m_editing = true;
  if (onFocusedChanged) {
    QPointer<TextField> self(this);
    // Reported from the event loop, and only if the focus is still here by then.
    QTimer::singleShot(0, this, [self] {
      if (self && self->onFocusedChanged && self->hasFocus()) self->onFocusedChanged(true);
    });
  }
}

void TextField::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;  // the field's own context menu
  if (m_editing) endEditing();
}

void TextField::endEditing() {
  // Cleared before the callbacks, so an owner can push a corrected value from onCommit through
  // setBoundText().
  m_editing = false;
  if (onFocusedChanged) onFocusedChanged(false);
  if (onCommit) onCommit();
}
