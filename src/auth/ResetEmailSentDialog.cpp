/*
 * Draws a modal card over its parent and reports its dismissal through one callback. A motion
 * value runs from 0 to 1 and drives the backdrop, the shadow and the card's scale. While it runs,
 * the real card lies in place under a zero-opacity effect, and the dialog paints a picture of it;
 * when it finishes, effect and picture are dropped and the card paints itself. The button, its
 * keys and a press on the backdrop lead to the same callback.
 */
#include "auth/ResetEmailSentDialog.h"

#include "ui/ModalFocusScope.h"
#include <QKeyEvent>

#include "auth/AuthWidgets.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct DialogStyle {
  int cardWidth = 320;
  int padH = 28;
  int padV = 24;
  int spacing = 10;
  int pictureHeight = 96;
  qreal radius = 20;
  qreal backdrop = 0.18;
  qreal startScale = 0.9;
  MotionCurve appear = MotionCurve::spring(0.36, 0.82);
  ShadowSpec shadow{QColor(0, 0, 0, int(255 * 0.14)), 22, QPointF(0, 10)};
  int buttonPadV = 9;
};
const DialogStyle kDialog;

// The card's surface with its border and shadow; the stack lives inside.
class Card final : public QWidget {
public:
  explicit Card(QWidget *parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), kDialog.radius, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), kDialog.radius, 1, ThemeColors::border());
  }
};

// "好": a capsule in the accent colour.
class CapsuleButton final : public QWidget {
public:
  CapsuleButton(const QString &title, std::function<void()> action, QWidget *parent)
      : QWidget(parent), m_title(title), m_action(std::move(action)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(QFontMetrics(qvFont(13, QFont::Medium)).height() + 2 * kDialog.buttonPadV);
    // One description is shared by the buttons, so its functions take the widget and cast it back
    // instead of capturing an instance.
    static const KitAccessibility::Control accessible{
        .name = [](const QWidget *w) { return static_cast<const CapsuleButton *>(w)->m_title; },
        .press = [](QWidget *w) { static_cast<CapsuleButton *>(w)->press(); }};
    KitAccessibility::describe(this, accessible);
  }
  void press() {
    if (m_action) m_action();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), height() / 2.0, ThemeColors::accent());
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::onAccent());
    p.drawText(rect(), Qt::AlignCenter, m_title);
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (rect().contains(event->position().toPoint())) press();
  }
  // The dialog's only action: Return, Space and Escape all dismiss it.
  void keyPressEvent(QKeyEvent *event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
      case Qt::Key_Escape: press(); return;
      default: QWidget::keyPressEvent(event);
    }
  }

private:
  QString m_title;
  std::function<void()> m_action;
};

}  // namespace

ResetEmailSentDialog::ResetEmailSentDialog(const QString &email, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent), m_email(email), m_onDismiss(std::move(onDismiss)) {
  setAttribute(Qt::WA_NoSystemBackground);
  m_card = new Card(this);
  m_card->installEventFilter(this);
  auto *stack = new QVBoxLayout(m_card);
  stack->setContentsMargins(kDialog.padH, kDialog.padV, kDialog.padH, kDialog.padV);
  stack->setSpacing(kDialog.spacing);
  const QPixmap picture = authImage(QStringLiteral("cat-work"));
  if (!picture.isNull()) {
    auto *image = new QLabel(m_card);
    const int contentWidth = kDialog.cardWidth - 2 * kDialog.padH;
    // Scaled to fit 264 by 96 px, the width being 320 less 28 on either side, then centred in the
    // fixed height.
    image->setPixmap(picture.scaled(contentWidth, kDialog.pictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    image->setFixedHeight(kDialog.pictureHeight);
    stack->addWidget(image);
    stack->addSpacing(2);
  }
  auto *title = new AuthText(qvFont(16, QFont::DemiBold), ThemeColors::Role::textPrimary, m_card);
  title->setText(qvtr("重置邮件已发送"));
  title->setAlignment(Qt::AlignCenter);
  stack->addWidget(title);
  m_message = new AuthText(qvFont(12.5, QFont::Medium), ThemeColors::Role::textSecondary, m_card);
  m_message->setText(qvtr("已发送到 %@，请查收邮件并按提示重设密码。", email));
  m_message->setWordWrap(true);
  m_message->setAlignment(Qt::AlignCenter);
  stack->addWidget(m_message);
  stack->addSpacing(10);
  auto *ok = new CapsuleButton(qvtr("好"), [this] {
    if (m_onDismiss) m_onDismiss();
  }, m_card);
  m_ok = ok;
  stack->addWidget(ok);
  m_card->setFixedWidth(kDialog.cardWidth);

  // The card grows from 0.9 and fades in on a spring while the backdrop darkens. Until it settles the
  // dialog draws the card's picture at its scale; the card itself, transparent, already takes clicks.
  auto *cardOpacity = new QGraphicsOpacityEffect(m_card);
  cardOpacity->setOpacity(0);
  m_card->setGraphicsEffect(cardOpacity);
  // The picture is taken at the first step with the dialog visible, and again after layoutCard()
  // clears it. The effect is looked up from the card at every step, because
  // setGraphicsEffect(nullptr) deletes it once the motion has finished.
  MotionValue *shown = Motion::value(this, "shown", 0, [this](qreal v) {
    m_shown = v;
    QGraphicsEffect *effect = m_card->graphicsEffect();
    if (m_cardPicture.isNull() && effect && isVisible()) {
      // Without the window background, so the rounded corners stay clear.
      effect->setEnabled(false);
      // Rendered at device resolution: at a ratio of 2 a 320 px card fills 640 pixels but is still
      // drawn 320 wide.
      const qreal dpr = devicePixelRatioF();
      m_cardPicture = QPixmap(m_card->size() * dpr);
      m_cardPicture.setDevicePixelRatio(dpr);
      m_cardPicture.fill(Qt::transparent);
      m_card->render(&m_cardPicture, {}, {}, QWidget::DrawChildren);
      // Off during the rendering, or the picture would be as transparent as the card; back on, so
      // the card does not show beneath its picture.
      effect->setEnabled(true);
    }
    update();
  });
  connect(shown, &MotionValue::finished, this, [this] {
    m_card->setGraphicsEffect(nullptr);
    m_cardPicture = {};
    update();
  });
  // Started after finished is connected, so even a motion that ends at once removes the effect.
  shown->animateTo(1, kDialog.appear);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  if (parent) setGeometry(parent->rect());
  layoutCard();
  new ModalFocusScope(this);  // the keys go to "好" and come back when the dialog goes
}

QString ResetEmailSentDialog::message() const { return m_message->text(); }

// The width is fixed and the height follows the content: a 320 by 240 card in an 800 by 600 dialog
// lands at (240, 180).
void ResetEmailSentDialog::layoutCard() {
  m_cardPicture = {};  // taken again at the new size
  m_card->adjustSize();
  const QSize size(kDialog.cardWidth, m_card->sizeHint().height());
  m_card->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ResetEmailSentDialog::resizeEvent(QResizeEvent *) { layoutCard(); }

// Swallowing the press keeps it from propagating to the dialog's own mousePressEvent.
bool ResetEmailSentDialog::eventFilter(QObject *watched, QEvent *event) {
  // A click on the card outside the button does nothing.
  if (watched == m_card && event->type() == QEvent::MouseButtonPress) return true;
  return QWidget::eventFilter(watched, event);
}

void ResetEmailSentDialog::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The cap at 1 keeps an overshooting spring from darkening the backdrop past its final alpha of
  // 45.
  p.fillRect(rect(), QColor(0, 0, 0, int(255 * kDialog.backdrop * qMin(1.0, m_shown))));
  ShadowSpec shadow = kDialog.shadow;
  shadow.color.setAlphaF(shadow.color.alphaF() * m_shown);
  // Halfway, at 0.5, the scale is 0.9 + 0.1 × 0.5 = 0.95.
  const qreal scale = kDialog.startScale + (1 - kDialog.startScale) * m_shown;
  const QPointF centre = QRectF(m_card->geometry()).center();
  // Scaling happens about the card's centre: its centre goes to the origin, is scaled there and
  // moved back. The shadow is painted under the same transform, so it grows with the card.
  p.translate(centre);
  p.scale(scale, scale);
  p.translate(-centre);
  KitPaint::paintShadow(p, m_card->geometry(), kDialog.radius, shadow);
  // Once the effect is gone the card paints itself above the shadow, so nothing more is drawn
  // here.
  if (m_card->graphicsEffect() && !m_cardPicture.isNull()) {
    p.setOpacity(std::clamp<qreal>(m_shown, 0, 1));
    p.drawPixmap(m_card->geometry().topLeft(), m_cardPicture);
  }
}

void ResetEmailSentDialog::mousePressEvent(QMouseEvent *event) {
  // Acts on the press, not the release; the event stays accepted, so it does not reach the view
  // beneath.
  if (!m_card->geometry().contains(event->position().toPoint()) && m_onDismiss) m_onDismiss();
}
