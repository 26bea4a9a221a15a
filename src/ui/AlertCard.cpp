/*
 * Builds a confirmation card and routes its buttons and its closing keys into press(), which
 * dismisses the card and then runs the chosen action. The number of non-cancel actions decides
 * both the button layout and what Return does. While the card is shown it filters the key events
 * of the whole application, so the keys work wherever the focus is in the active window.
 * Dismissing may destroy the card, so the code after that point uses only local copies.
 */
#include "ui/AlertCard.h"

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
// Can be const without an initialiser because every member has a default. The text column is 400 -
// 2 * 24 = 352 px wide.
const AlertStyle kAlert;

// A button of the card: filled when default, else surface with a border.
class AlertButton final : public KitButton {
public:
  AlertButton(const AlertAction &action, bool isDefault, bool fullWidth)
      : KitButton(makeLabel(action.title)), m_destructive(action.role == AlertAction::Role::destructive),
        m_default(isDefault) {
    // Stretches buttons in the stacked layout; in a row they keep the size policy of KitButton.
    if (fullWidth) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  bool isDefault() const { return m_default; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QRectF r = rect();
    QColor fill;
    QColor text;
    // A destructive default is white on the danger colour; a destructive button that is not
    // default shows danger only in its text.
    if (m_default) {
      fill = m_destructive ? ThemeColors::danger() : ThemeColors::accent();
      text = m_destructive ? QColor(Qt::white) : ThemeColors::onAccent();
    } else {
      fill = ThemeColors::surface();
      text = m_destructive ? ThemeColors::danger() : ThemeColors::textPrimary();
    }
    KitPaint::fillRounded(p, r, kAlert.buttonRadius, fill);
    if (!m_default) KitPaint::strokeInside(p, r, kAlert.buttonRadius, Tokens::Line::regular, ThemeColors::border());
    paintLabel(p, r.adjusted(kAlert.buttonPaddingH, 0, -kAlert.buttonPaddingH, 0), text);
  }

private:
  // Static because it runs while the base class is being initialised, before any member of the
  // button exists.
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

bool isCancel(const AlertAction &a) { return a.role == AlertAction::Role::cancel; }

}  // namespace

// Two passes keep the given order within each group: Delete, Cancel, Archive becomes Cancel,
// Delete, Archive.
QList<AlertAction> AlertCard::orderedActions(const QList<AlertAction> &actions) {
  QList<AlertAction> ordered;
  for (const auto &a : actions)
    if (isCancel(a)) ordered.append(a);
  for (const auto &a : actions)
    if (!isCancel(a)) ordered.append(a);
  return ordered;
}

bool AlertCard::hasSeveralPrimaryActions(const QList<AlertAction> &actions) {
  int count = 0;
  for (const auto &a : actions) count += isCancel(a) ? 0 : 1;
  return count > 1;
}

// The index counts in the ordered list, not in the input: Save, Cancel gives 1. With no action, or
// only cancel ones, there is no default.
std::optional<int> AlertCard::defaultActionIndex(const QList<AlertAction> &actions) {
  const auto ordered = orderedActions(actions);
  for (int i = int(ordered.size()) - 1; i >= 0; --i)
    if (!isCancel(ordered[i])) return i;
  return std::nullopt;
}

AlertCard::AlertCard(const QString &title, const QString &message, QList<AlertAction> actions,
                           std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_dismiss(std::move(dismiss)) {
  // Qt skips its own background, as paintEvent draws the rounded surface itself.
  setAttribute(Qt::WA_NoSystemBackground);
  setFixedWidth(kAlert.width);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(kAlert.paddingH, kAlert.paddingTop, kAlert.paddingH, kAlert.paddingBottom);
  column->setSpacing(0);
  auto *titleLabel = new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold, -0.2), ThemeColors::Role::textPrimary);
  titleLabel->setWordWrap(true);
  titleLabel->setObjectName(QStringLiteral("alertTitle"));
  column->addWidget(titleLabel);
  if (!message.isEmpty()) {
    column->addSpacing(kAlert.messageGap);
    auto *messageLabel = new KitLabel(message, qvFont(Tokens::Type::body), ThemeColors::Role::textSecondary);
    messageLabel->setWordWrap(true);
    messageLabel->setObjectName(QStringLiteral("alertMessage"));
    column->addWidget(messageLabel);
  }
  column->addSpacing(kAlert.buttonsGap);

  // The lambda holds its own copy of the action, so it does not depend on the loop variables.
  // Buttons are appended in the order they appear on the card.
  auto connectButton = [this](AlertButton *button, const AlertAction &action) {
    connect(button, &QAbstractButton::clicked, this, [this, action] { press(action); });
    m_buttons.append(button);
  };
  if (hasSeveralPrimaryActions(m_actions)) {
    auto *stack = new QVBoxLayout;
    stack->setSpacing(kAlert.buttonSpacing);
    for (const auto &a : m_actions)
      if (!isCancel(a)) {
        auto *b = new AlertButton(a, false, true);
        stack->addWidget(b);
        connectButton(b, a);
      }
    // In the column cancel goes last, the reverse of the row layout below.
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
    row->addStretch(1);
    const auto ordered = orderedActions(m_actions);
    const auto def = defaultActionIndex(m_actions);
    for (int i = 0; i < ordered.size(); ++i) {
      // Ordered list and index come from the same sorting, so the positions agree.
      auto *b = new AlertButton(ordered[i], def && *def == i, false);
      row->addWidget(b);
      connectButton(b, ordered[i]);
    }
    column->addLayout(row);
  }
}

// Needed for a card destroyed while shown: once the base destructor runs, hide events no longer
// reach this class.
AlertCard::~AlertCard() { setMonitor(false); }

void AlertCard::press(const AlertAction &action) {
  // Both functions are copied before either runs, because the action may be a reference into
  // m_actions, which goes away with the card.
  const auto dismiss = m_dismiss;  // dismissing may delete this card later
  const auto run = action.action;
  if (dismiss) dismiss();
  if (run) run();
}

bool AlertCard::handleKey(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // With several primary actions none is an obvious choice, so Return is consumed without
    // effect.
    if (hasSeveralPrimaryActions(m_actions)) return true;
    for (int i = int(m_actions.size()) - 1; i >= 0; --i)
      if (!isCancel(m_actions[i])) {
        press(m_actions[i]);
        return true;
      }
    // An empty action only dismisses. Return ends here when the card has no non-cancel action, and
    // does not run a cancel action.
    press({});
    return true;
  }
  if (key == Qt::Key_Escape) {
    for (const auto &a : m_actions)
      if (isCancel(a)) {
        press(a);
        return true;
      }
    // Escape closes the card even if it has no cancel action.
    press({});
    return true;
  }
  return false;
}

void AlertCard::setMonitor(bool on) {
  // Keeps installing and removing in pairs, however often the card is shown, hidden or destroyed.
  if (on == m_monitor) return;
  m_monitor = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void AlertCard::showEvent(QShowEvent *event) {
  setMonitor(true);
  QWidget::showEvent(event);
}

void AlertCard::hideEvent(QHideEvent *event) {
  setMonitor(false);
  QWidget::hideEvent(event);
}

bool AlertCard::eventFilter(QObject *watched, QEvent *event) {
  // The filter sees events of every object in the application; returning false lets them travel
  // on.
  if (event->type() != QEvent::KeyPress) return false;
  // Keys of a window that is not the active one pass through.
  if (auto *w = qobject_cast<QWidget *>(watched)) {
    QWidget *active = QApplication::activeWindow();
    if (active && w->window() != active) return false;
  }
  auto *key = static_cast<QKeyEvent *>(event);
  const int k = key->key();
  // Checked before the monitor is switched off, so ordinary typing leaves the filter in place.
  if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape) return false;
  // Has to come before handleKey, after which the card may no longer exist.
  setMonitor(false);  // a card handles at most one closing key
  return handleKey(k);
}

void AlertCard::paintEvent(QPaintEvent *) {
  QPainter p(this);
  KitPaint::fillRounded(p, rect(), Tokens::Radius::sheet, ThemeColors::surface());
}
