/*
 * Builds a card from a list of actions and routes both button clicks and closing keys into
 * press(), which closes the card before running the chosen action. The number of non-cancel
 * actions decides the layout, the default button and what Return does, so the constructor and
 * handleKey() ask the same helper. While the card is shown it filters the application's events,
 * which lets the keys work wherever the focus is in the window. Showing, hiding, a closing key and
 * destruction all switch that filter through setMonitor().
 */
#include "ui/MacAlertCard.h"

#include "ui/Fonts.h"
#include "ui/KitButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Sizes in pixels. A width of 400 less 24 of padding on either side leaves 352 for the wrapped
// text and for full-width buttons.
struct AlertStyle {
  int width = 400;
  int paddingH = 24;
  int paddingTop = 22;
  int paddingBottom = 18;
  int messageGap = 8;
  int buttonsGap = 20;
  int buttonSpacing = 8;
  int buttonPaddingH = 16;
  int buttonMinWidth = 72;
  int buttonHeight = 32;
  qreal buttonRadius = Tokens::Radius::field;
};
const AlertStyle kAlert;

// A button of the card: filled when default, else surface with a border.
class AlertButton final : public KitButton {
public:
  AlertButton(const MacAlertAction &action, bool isDefault, bool fullWidth)
      : KitButton(makeLabel(action.title)), m_destructive(action.role == MacAlertAction::Role::destructive),
        m_default(isDefault) {
    // Lets the button stretch across the column; in a row it keeps the size policy of KitButton.
    if (fullWidth) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  bool isDefault() const { return m_default; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QRectF r = rect();
    QColor fill;
    QColor text;
    // A destructive default is filled with the danger colour; a destructive button that is not the
    // default only gets danger-coloured text.
    if (m_default) {
      fill = m_destructive ? MacTheme::danger() : MacTheme::accent();
      text = m_destructive ? QColor(Qt::white) : MacTheme::onAccent();
    } else {
      fill = MacTheme::surface();
      text = m_destructive ? MacTheme::danger() : MacTheme::textPrimary();
    }
    KitPaint::fillRounded(p, r, kAlert.buttonRadius, fill);
    if (!m_default) KitPaint::strokeInside(p, r, kAlert.buttonRadius, Tokens::Line::regular, MacTheme::border());
    paintLabel(p, r.adjusted(kAlert.buttonPaddingH, 0, -kAlert.buttonPaddingH, 0), text);
  }

private:
  static ButtonLabel makeLabel(const QString &title) {
    ButtonLabel label;
    label.text = title;
    label.font = qvFont(Tokens::Type::body, QFont::Medium);
    label.paddingH = kAlert.buttonPaddingH;
    label.minWidth = kAlert.buttonMinWidth;
    label.height = kAlert.buttonHeight;
    return label;
  }
  bool m_destructive;
  bool m_default;
};

bool isCancel(const MacAlertAction &a) { return a.role == MacAlertAction::Role::cancel; }

}  // namespace

// Two passes keep the given order within each group: Delete, Cancel becomes Cancel, Delete.
QList<MacAlertAction> MacAlertCard::orderedActions(const QList<MacAlertAction> &actions) {
  QList<MacAlertAction> ordered;
  for (const auto &a : actions)
    if (isCancel(a)) ordered.append(a);
  for (const auto &a : actions)
    if (!isCancel(a)) ordered.append(a);
  return ordered;
}

bool MacAlertCard::hasSeveralPrimaryActions(const QList<MacAlertAction> &actions) {
  int count = 0;
  for (const auto &a : actions) count += isCancel(a) ? 0 : 1;
  return count > 1;
}

// The index counts in the ordered list, not in the one passed in: for Delete, Cancel it is 1, as
// Delete moves behind Cancel. A list with only cancel actions, or none, gives no index.
std::optional<int> MacAlertCard::defaultActionIndex(const QList<MacAlertAction> &actions) {
  const auto ordered = orderedActions(actions);
  for (int i = int(ordered.size()) - 1; i >= 0; --i)
    if (!isCancel(ordered[i])) return i;
  return std::nullopt;
}

MacAlertCard::MacAlertCard(const QString &title, const QString &message, QList<MacAlertAction> actions,
                           std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_dismiss(std::move(dismiss)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFixedWidth(kAlert.width);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(kAlert.paddingH, kAlert.paddingTop, kAlert.paddingH, kAlert.paddingBottom);
  column->setSpacing(0);
  auto *titleLabel = new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold, -0.2), MacTheme::Role::textPrimary);
  titleLabel->setWordWrap(true);
  titleLabel->setObjectName(QStringLiteral("alertTitle"));
  column->addWidget(titleLabel);
  if (!message.isEmpty()) {
    column->addSpacing(kAlert.messageGap);
    auto *messageLabel = new KitLabel(message, qvFont(Tokens::Type::body), MacTheme::Role::textSecondary);
    messageLabel->setWordWrap(true);
    messageLabel->setObjectName(QStringLiteral("alertMessage"));
    column->addWidget(messageLabel);
  }
  column->addSpacing(kAlert.buttonsGap);

  auto connectButton = [this](AlertButton *button, const MacAlertAction &action) {
    // The action is captured by value, so the click does not depend on the caller's list or the
    // loop variable.
    connect(button, &QAbstractButton::clicked, this, [this, action] { press(action); });
    m_buttons.append(button);
  };
  // m_buttons is filled in display order in both layouts: cancel actions come last in the column
  // and first in the row. With no actions there are no buttons, and the keys still close the card.
  if (hasSeveralPrimaryActions(m_actions)) {
    auto *stack = new QVBoxLayout;
    stack->setSpacing(kAlert.buttonSpacing);
    for (const auto &a : m_actions)
      if (!isCancel(a)) {
        auto *b = new AlertButton(a, false, true);
        stack->addWidget(b);
        connectButton(b, a);
      }
    for (const auto &a : m_actions)
      if (isCancel(a)) {
        auto *b = new AlertButton(a, false, true);
        stack->addWidget(b);
        connectButton(b, a);
      }
    column->addLayout(stack);
  } else if (!m_actions.isEmpty()) {
    auto *row = new QHBoxLayout;
    row->setSpacing(kAlert.buttonSpacing);
    // The stretch takes up the spare width and pushes the buttons to the trailing edge.
    row->addStretch(1);
    const auto ordered = orderedActions(m_actions);
    const auto def = defaultActionIndex(m_actions);
    // This branch has at most one non-cancel action, so that one is the default; with cancel
    // actions alone, no button is drawn as default.
    for (int i = 0; i < ordered.size(); ++i) {
      auto *b = new AlertButton(ordered[i], def && *def == i, false);
      row->addWidget(b);
      connectButton(b, ordered[i]);
    }
    column->addLayout(row);
  }
}

MacAlertCard::~MacAlertCard() { setMonitor(false); }

void MacAlertCard::press(const MacAlertAction &action) {
  const auto dismiss = m_dismiss;  // dismissing may delete this card later
  // The action may be a reference into m_actions, which goes away with the card, so its function
  // is copied before dismiss runs. Either function may be empty and is then skipped.
  const auto run = action.action;
  if (dismiss) dismiss();
  if (run) run();
}

bool MacAlertCard::handleKey(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // With several candidates Return must not pick one, but it is still consumed so that the
    // focused widget does not act on it.
    if (hasSeveralPrimaryActions(m_actions)) return true;
    // Searching the original list backwards finds the same action as defaultActionIndex(), because
    // ordering keeps the non-cancel actions in sequence.
    for (int i = int(m_actions.size()) - 1; i >= 0; --i)
      if (!isCancel(m_actions[i])) {
        press(m_actions[i]);
        return true;
      }
    // No non-cancel action exists, so an empty one is pressed: the card is dismissed and nothing
    // else runs.
    press({});
    return true;
  }
  if (key == Qt::Key_Escape) {
    for (const auto &a : m_actions)
      if (isCancel(a)) {
        press(a);
        return true;
      }
    // Without a cancel action Escape still dismisses the card, and runs none of its actions.
    press({});
    return true;
  }
  return false;
}

void MacAlertCard::setMonitor(bool on) {
  // Repeated calls do nothing, so the filter is installed at most once and hiding after a closing
  // key is harmless.
  if (on == m_monitor) return;
  m_monitor = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void MacAlertCard::showEvent(QShowEvent *event) {
  setMonitor(true);
  QWidget::showEvent(event);
}

void MacAlertCard::hideEvent(QHideEvent *event) {
  setMonitor(false);
  QWidget::hideEvent(event);
}

bool MacAlertCard::eventFilter(QObject *watched, QEvent *event) {
  // The application filter sees events of all kinds for many objects; returning false lets them
  // continue to their receivers.
  if (event->type() != QEvent::KeyPress) return false;
  // Keys of a window that is not the active one pass through.
  if (auto *w = qobject_cast<QWidget *>(watched)) {
    QWidget *active = QApplication::activeWindow();
    if (active && w->window() != active) return false;
  }
  auto *key = static_cast<QKeyEvent *>(event);
  const int k = key->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape) return false;
  setMonitor(false);  // a card handles at most one closing key
  return handleKey(k);
}

void MacAlertCard::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The constructor turned off the system background, so the corners outside the radius keep
  // showing what lies behind the card.
  KitPaint::fillRounded(p, rect(), Tokens::Radius::sheet, MacTheme::surface());
}
