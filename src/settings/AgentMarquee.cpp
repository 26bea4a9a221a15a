#include "settings/AgentMarquee.h"

#include "ui/MotionValue.h"

#include "ui/Fonts.h"
#include "ui/HoverTipPanel.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

constexpr int kBadge = 20;
constexpr int kInnerGap = 8;
constexpr int kItemGap = 30;  // between two agents, and after the last of a row
constexpr qreal kFade = 0.12;  // of the width, at each end
constexpr int kFallbackWidth = 520;
constexpr int kEmphasisMs = 180;

QFont nameFont() { return qvFont(13.5, QFont::DemiBold); }

QColor mix(const QColor &from, const QColor &to, qreal t) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                          from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

}  // namespace

AgentMarquee::AgentMarquee(QWidget *parent) : QWidget(parent), m_still(HoverTipPanel::reduceMotion()) {
  setFixedHeight(kHeight);
  setMouseTracking(true);
  setAccessibleName(agents().join(QStringLiteral("、")));
  for (size_t i = 0; i < m_emphasis.size(); ++i)
    m_emphasisMotion[i] = new MotionValue(this, 0, [this, i](qreal v) {
      m_emphasis[i] = v;
      update();
    });
  // The offset runs on the animation clock, one row width a loop; a loop that starts where the last
  // pause left it is still seamless, as the rows repeat every row width.
  m_scroll = new MotionValue(this, 0, [this](qreal) { update(); });
  if (!m_still) scrollFrom(0);
}

void AgentMarquee::scrollFrom(qreal offset) {
  const int row = rowWidth();
  if (row <= 0) return;
  m_scroll->repeat(offset, offset + row, MotionCurve::linear(qRound(row / kSpeed * 1000)));
}

QStringList AgentMarquee::agents() {
  return {QStringLiteral("Claude"), QStringLiteral("Claude Code"), QStringLiteral("Codex"),
          QStringLiteral("Grok Build"), QStringLiteral("Orca"), QStringLiteral("Antigravity")};
}

QSize AgentMarquee::sizeHint() const { return {kFallbackWidth, kHeight}; }

int AgentMarquee::itemWidth(int index) const {
  return kBadge + kInnerGap + QFontMetrics(nameFont()).horizontalAdvance(agents().at(index)) + kItemGap;
}

int AgentMarquee::rowWidth() const {
  int w = 0;
  for (int i = 0; i < agents().size(); ++i) w += itemWidth(i);
  return w;
}

qreal AgentMarquee::scrollOffset(qreal seconds) const {
  const int row = rowWidth();
  return row > 0 ? std::fmod(seconds * kSpeed, qreal(row)) : 0;
}

qreal AgentMarquee::currentOffset() const {
  const int row = rowWidth();
  return row > 0 ? std::fmod(m_scroll->value(), qreal(row)) : 0;
}

qreal AgentMarquee::rowOrigin() const {
  return m_still ? (width() - rowWidth()) / 2.0 : -currentOffset();
}

void AgentMarquee::paintEvent(QPaintEvent *) {
  QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(devicePixelRatioF());
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(nameFont());
    const int row = rowWidth();
    const int copies = m_still || row <= 0 ? 1 : width() / row + 2;
    qreal x = rowOrigin();
    const QFontMetricsF metrics(nameFont());
    for (int c = 0; c < copies; ++c) {
      for (int i = 0; i < agents().size(); ++i) {
        const qreal e = m_emphasis.at(i);
        const qreal itemContent = kBadge + kInnerGap + metrics.horizontalAdvance(agents().at(i));
        const QPointF centre(x + itemContent / 2, kHeight / 2.0);
        const qreal scale = 1 + (kHoverScale - 1) * e;
        p.save();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
        const QRectF badge(x, (kHeight - kBadge) / 2.0, kBadge, kBadge);
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::color(ThemeColors::Role::teamAvatarFill));
        p.drawEllipse(badge);
        p.setPen(ThemeColors::color(ThemeColors::Role::teamAvatarText));
        p.drawText(badge, Qt::AlignCenter, agents().at(i).left(1));
        p.setPen(mix(ThemeColors::textTertiary(), ThemeColors::textPrimary(), e));
        p.drawText(QRectF(x + kBadge + kInnerGap, 0, itemWidth(i), kHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   agents().at(i));
        p.restore();
        x += itemWidth(i);
      }
    }
    // Fade at both edges.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, width(), 0);
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(kFade, Qt::black);
    fade.setColorAt(1 - kFade, Qt::black);
    fade.setColorAt(1, Qt::transparent);
    p.fillRect(rect(), fade);
  }
  QPainter(this).drawImage(0, 0, layer);
}

void AgentMarquee::setHovered(std::optional<int> hovered) {
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  for (size_t i = 0; i < m_emphasis.size(); ++i)
    m_emphasisMotion[i]->animateTo(m_hovered == int(i) ? 1 : 0, MotionCurve::easeOut(kEmphasisMs));
}

void AgentMarquee::enterEvent(QEnterEvent *event) {
  QWidget::enterEvent(event);
  if (m_still) return;
  m_scroll->stop();  // it stands where it is
  m_paused = true;
}

void AgentMarquee::leaveEvent(QEvent *event) {
  QWidget::leaveEvent(event);
  setHovered(std::nullopt);
  if (m_still) return;
  if (m_paused) scrollFrom(currentOffset());
  m_paused = false;
  update();
}

void AgentMarquee::mouseMoveEvent(QMouseEvent *event) {
  const int row = rowWidth();
  if (row <= 0) return;
  qreal x = event->position().x() - rowOrigin();
  if (!m_still) x = std::fmod(x, qreal(row));
  std::optional<int> hit;
  // An agent answers over its badge and name; the gap after it marks none.
  for (int i = 0; i < agents().size() && x >= 0; ++i) {
    if (x < itemWidth(i)) {
      if (x < itemWidth(i) - kItemGap) hit = i;
      break;
    }
    x -= itemWidth(i);
  }
  setHovered(hit);
}
