/*
 * Lets the user place a picture under a fixed circle and cuts out what lies there. The canvas
 * turns mouse, wheel and pinch input into calls on the view, which owns the zoom and offset. Each
 * gesture works from a committed base (m_lastScale, m_lastOffset) that is renewed when it ends.
 * The logical offset changes at once, while the drawn one follows through two motion values, so
 * the canvas can show a spring the state has already finished.
 */
#include "ui/AvatarCropView.h"

#include "ui/Motion.h"

#include "platform/Tr.h"
#include "ui/AvatarCrop.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace {
// A released picture springs back to where the circle is covered, without overshoot.
const MotionCurve kSpringBack = MotionCurve::spring(0.22, 1.0);

// The title bar, with a hairline in the border colour along its bottom edge.
class TitleBar final : public QWidget {
public:
  explicit TitleBar(QWidget *title) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(title);
    layout->addStretch(1);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::border());
  }
};
}  // namespace

class AvatarCropView::Canvas final : public QWidget {
public:
  explicit Canvas(AvatarCropView *view) : m_view(view) {
    setFixedSize(int(AvatarCrop::kCanvasWidth), int(AvatarCrop::kCanvasHeight));
    setAccessibleName(qvtr("裁剪头像"));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    const QSizeF fitted = AvatarCrop::fittedSize(m_view->m_image.size());
    const QSizeF shown = fitted * m_view->m_scale;
    // Drawing uses the shown offset, not m_offset, or the spring after a release would not be
    // visible.
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_view->shownOffset();
    p.drawImage(QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown), m_view->m_image);
    const qreal d = AvatarCrop::kDiameter;
    const QRectF circle(width() / 2.0 - d / 2, height() / 2.0 - d / 2, d, d);
    // The veil is the canvas rectangle minus the circle, so the picture stays undimmed inside it.
    // On the 420 × 360 canvas the circle's box starts at (60, 30).
    QPainterPath veil;
    veil.addRect(rect());
    QPainterPath hole;
    hole.addEllipse(circle);
    p.fillPath(veil.subtracted(hole), QColor(0, 0, 0, 140));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inset is half the 1.5 pen width, which keeps the whole stroke inside the circle's edge.
    p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  }
  void mousePressEvent(QMouseEvent *event) override {
    m_press = event->position();
    m_dragging = false;
  }
  // A drag begins once the pointer is 10 px from where it was pressed; from then on it follows the
  // whole way from the press.
  void mouseMoveEvent(QMouseEvent *event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPointF translation = event->position() - m_press;
    if (!m_dragging && std::hypot(translation.x(), translation.y()) < kDragThreshold) return;
    m_dragging = true;
    m_view->dragBy(translation);
  }
  void mouseReleaseEvent(QMouseEvent *) override {
    // A click that never passed the threshold has moved nothing, so there is nothing to settle.
    if (!m_dragging) return;
    m_dragging = false;
    m_view->endDrag();
  }
  // A trackpad pinch arrives as zoom steps, each the change of magnification since the last.
  bool event(QEvent *event) override {
    if (event->type() != QEvent::NativeGesture) return QWidget::event(event);
    const auto *gesture = static_cast<QNativeGestureEvent *>(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
      // A begin that arrives while a pinch is still open commits that one first, so its steps do
      // not leak into the new sum.
      endPinch();
      break;
    case Qt::ZoomNativeGesture:
      // Steps add up from 1: after 0.1 and 0.2 the magnification is 1.3, and a pinch begun at zoom
      // 2 shows 2.6.
      m_magnification = m_magnification.value_or(1) + gesture->value();
      m_view->pinchTo(*m_magnification);
      break;
    case Qt::EndNativeGesture:
      endPinch();
      break;
    default:
      return QWidget::event(event);
    }
    event->accept();
    return true;
  }
  void wheelEvent(QWheelEvent *event) override {
    m_view->setScale(m_view->m_scale * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
  }

private:
  void endPinch() {
    // Without a zoom step there is no pinch to commit, so a bare begin or end leaves the view
    // alone.
    if (!m_magnification) return;
    m_magnification.reset();
    m_view->endPinch();
  }

  static constexpr qreal kDragThreshold = 10;
  AvatarCropView *m_view;
  QPointF m_press;
  bool m_dragging = false;
  std::optional<qreal> m_magnification;  // of the pinch in progress
};

AvatarCropView::AvatarCropView(const QImage &image, std::function<void()> onCancel,
                               std::function<void(const QImage &)> onCrop, QWidget *parent)
    : QWidget(parent), m_image(image), m_onCancel(std::move(onCancel)), m_onCrop(std::move(onCrop)) {
  setFixedWidth(int(AvatarCrop::kCanvasWidth));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeColors::fillSubtle());
  setPalette(pal);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *title = new KitLabel(qvtr("裁剪头像"), qvFont(15, QFont::DemiBold, -0.3), ThemeColors::Role::textPrimary);
  layout->addWidget(new TitleBar(title));
  m_canvas = new Canvas(this);
  // The callback reaches the canvas through m_canvas, so the canvas is created before the motion
  // values.
  const auto repaint = [this](qreal) { m_canvas->update(); };
  m_shownX = Motion::value(this, "offsetX", 0, repaint);
  m_shownY = Motion::value(this, "offsetY", 0, repaint);
  layout->addWidget(m_canvas);
  auto *zoom = new QHBoxLayout;
  zoom->setContentsMargins(24, 12, 24, 12);
  zoom->setSpacing(10);
  auto *minus = new QLabel;
  minus->setPixmap(Symbols::pixmap(QStringLiteral("minus.magnifyingglass"), 13, ThemeColors::textTertiary()));
  auto *plus = new QLabel;
  plus->setPixmap(Symbols::pixmap(QStringLiteral("plus.magnifyingglass"), 13, ThemeColors::textTertiary()));
  m_slider = new QSlider(Qt::Horizontal);
  // The slider counts hundredths of the zoom; this range has to stay in step with kMinScale and
  // kMaxScale.
  m_slider->setRange(100, 600);
  m_slider->setAccessibleName(qvtr("缩放"));
  connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
    // A value that only rounds the current zoom, such as 123 for 1.234, is ignored so that it does
    // not replace the finer number.
    if (std::abs(value / 100.0 - m_scale) > 0.005) setScale(value / 100.0);
  });
  zoom->addWidget(minus);
  zoom->addWidget(m_slider, 1);
  zoom->addWidget(plus);
  layout->addLayout(zoom);
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(20, 14, 20, 14);
  auto *cancelButton = makeDialogSecondaryButton(qvtr("取消"));
  connect(cancelButton, &QAbstractButton::clicked, this, &AvatarCropView::cancel);
  ButtonLabel look;
  look.text = qvtr("确定");
  look.font = qvFont(14, QFont::Medium);
  look.color = ThemeColors::Role::onAccent;
  look.paddingH = 26;
  look.height = 34;
  auto *ok = new PrimaryButton(look);
  connect(ok, &QAbstractButton::clicked, this, &AvatarCropView::confirm);
  buttons->addWidget(cancelButton);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

// Commits zoom and offset together, so the next drag or pinch starts from here. Zooming out
// shrinks the travel: a 450 × 300 fitted picture at offset x 300 and zoom 2 is pulled to 75 at
// zoom 1, without animation.
void AvatarCropView::setScale(qreal scale) {
  m_scale = AvatarCrop::clampedScale(scale);
  m_lastScale = m_scale;
  m_offset = AvatarCrop::clampedOffset(m_offset, m_scale, AvatarCrop::fittedSize(m_image.size()));
  m_lastOffset = m_offset;
  showOffset(MotionCurve::instant());
  showScale();
}

void AvatarCropView::pinchTo(qreal magnification) {
  // Multiplies the zoom the pinch began at, not the current one; otherwise the accumulated
  // magnification would be applied again with each step.
  m_scale = AvatarCrop::clampedScale(magnification * m_lastScale);
  showScale();
}

void AvatarCropView::endPinch() {
  m_lastScale = m_scale;
  // Ending a drag already does what is left: it clamps the offset to the new zoom and springs the
  // picture there.
  endDrag();
}

void AvatarCropView::showScale() {
  // Keeps this write from running the slider's handler, which would then have only its 0.005
  // tolerance to stop setScale from renewing the base in the middle of a pinch.
  const QSignalBlocker block(m_slider);
  m_slider->setValue(int(std::round(m_scale * 100)));
  m_canvas->update();
}

void AvatarCropView::dragBy(const QPointF &translation) {
  // The translation is the whole way from the press, so it is added to the committed offset;
  // adding it to m_offset would count earlier moves twice.
  m_offset = m_lastOffset + translation;
  showOffset(MotionCurve::instant());
}

void AvatarCropView::endDrag() {
  // State and base take the clamped value immediately; only the drawing springs, so offset() may
  // already differ from shownOffset().
  m_offset = AvatarCrop::clampedOffset(m_offset, m_scale, AvatarCrop::fittedSize(m_image.size()));
  m_lastOffset = m_offset;
  showOffset(kSpringBack);
}

QPointF AvatarCropView::shownOffset() const { return {m_shownX->value(), m_shownY->value()}; }

void AvatarCropView::showOffset(const MotionCurve &curve) {
  m_shownX->animateTo(m_offset.x(), curve);
  m_shownY->animateTo(m_offset.y(), curve);
}

// Neither this nor confirm() closes the view; that is left to the callbacks, which AvatarCropFlow
// uses to clear its sheet.
void AvatarCropView::cancel() {
  if (m_onCancel) m_onCancel();
}

void AvatarCropView::confirm() {
  // Mid-drag too, the cut is where the picture springs back to.
  const QPointF offset = AvatarCrop::clampedOffset(m_offset, m_scale, AvatarCrop::fittedSize(m_image.size()));
  if (m_onCrop) m_onCrop(AvatarCrop::crop(m_image, offset, m_scale));
}
