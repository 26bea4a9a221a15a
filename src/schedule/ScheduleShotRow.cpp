#include "schedule/ScheduleShotRow.h"

#include "model/Shot.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/StatusChip.h"
#include "ui/Symbols.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr int kNumberWidth = 36;
constexpr int kThumbHeight = 30;
constexpr int kThumbGap = 12;
constexpr int kContentGap = 16;
constexpr int kMetaWidth = 180;
constexpr int kDurationWidth = 36;
constexpr int kDurationGap = 14;
constexpr int kPaddingV = 8;

// Draws the first line of styled text into `rect`, cut with an ellipsis at its end.
void drawElidedLine(QPainter &p, const AttributedText &text, const QRectF &rect, const QFont &font, bool strike) {
  QString line = text.text();
  const qsizetype newline = line.indexOf(QLatin1Char('\n'));
  if (newline >= 0) line.truncate(newline);
  QList<QTextLayout::FormatRange> runs;
  for (QTextLayout::FormatRange r : text.runs()) {
    if (r.start >= line.size()) break;
    r.length = std::min<int>(r.length, int(line.size()) - r.start);
    if (strike) r.format.setFontStrikeOut(true);
    runs.append(r);
  }
  QTextLayout layout(line, font);
  layout.setFormats(runs);
  layout.beginLayout();
  QTextLine tl = layout.createLine();
  if (tl.isValid()) tl.setLineWidth(1.0e6);
  layout.endLayout();
  if (!tl.isValid()) return;
  const qreal y = rect.top() + (rect.height() - tl.height()) / 2;
  const QFontMetricsF fm(font);
  const qreal ellipsis = fm.horizontalAdvance(QStringLiteral("…"));
  p.save();
  if (tl.naturalTextWidth() <= rect.width()) {
    p.setClipRect(rect);
    layout.draw(&p, QPointF(rect.left(), y));
  } else {
    p.setClipRect(QRectF(rect.left(), rect.top(), rect.width() - ellipsis, rect.height()));
    layout.draw(&p, QPointF(rect.left(), y));
    p.setClipping(false);
    const QColor color = runs.isEmpty() ? p.pen().color() : runs.last().format.foreground().color();
    p.setPen(color);
    p.setFont(font);
    p.drawText(QRectF(rect.right() - ellipsis, rect.top(), ellipsis, rect.height()), Qt::AlignVCenter, QStringLiteral("…"));
  }
  p.restore();
}

}  // namespace

ScheduleShotRow::ScheduleShotRow(Shot *shot, double aspect, bool sortMode, QString duration,
                                 std::function<void(Shot *)> onOpen, ScheduleStyle::ThumbnailProvider thumbnails,
                                 QWidget *parent)
    : QWidget(parent),
      m_shot(shot),
      m_aspect(aspect),
      m_sortMode(sortMode),
      m_duration(std::move(duration)),
      m_onOpen(std::move(onOpen)),
      m_thumbnails(std::move(thumbnails)) {
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setFixedHeight(ScheduleStyle::shotRowHeight);
  auto *chip = new StatusChip(shot ? std::optional<ShotStatus>(shot->status()) : std::nullopt, StatusChip::Size::sm, this);
  chip->setAttribute(Qt::WA_TransparentForMouseEvents);
  chip->setObjectName(QStringLiteral("statusChip"));
  static const KitAccessibility::Control traits{
      .role = QAccessible::Button,
      .press = [](QWidget *w) { static_cast<ScheduleShotRow *>(w)->click(); }};
  KitAccessibility::describe(this, traits);
  const QString number = shot ? shot->shotNumber() : QString();
  setAccessibleName(number.isEmpty() ? qvtr("在分镜板定位这个镜头") : number);
  KitAccessibility::setTip(this, qvtr("在分镜板定位这个镜头"));
  if (shot)
    connect(shot, &ModelObject::changed, this, [this] {
      layoutChip();
      update();
    });
}

void ScheduleShotRow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutChip();
}

void ScheduleShotRow::layoutChip() {
  auto *chip = findChild<StatusChip *>(QStringLiteral("statusChip"));
  if (!chip || !m_shot) return;
  chip->setStatus(m_shot->status());
  // The chip is a child: it takes the row's dimming of a cancelled shot itself.
  const bool cancelled = m_shot->status() == ShotStatus::cancelled;
  if (cancelled && !chip->graphicsEffect()) {
    auto *dim = new QGraphicsOpacityEffect(chip);
    dim->setOpacity(0.45);
    chip->setGraphicsEffect(dim);
  } else if (!cancelled && chip->graphicsEffect()) {
    chip->setGraphicsEffect(nullptr);
  }
  const QSize size = chip->sizeHint();
  chip->setGeometry(width() - ScheduleStyle::cardPaddingH - size.width(), (height() - size.height()) / 2, size.width(),
                    size.height());
}

QSizeF ScheduleShotRow::thumbnailSize(double aspect) {
  const double a = std::clamp(aspect, 0.56, 2.4);
  return {kThumbHeight * a, double(kThumbHeight)};
}

QString ScheduleShotRow::metaText(const Shot &shot) {
  QStringList parts;
  for (const QString &part : {shot.localizedSize(), shot.localizedMovement(), shot.focalLength().value_or(QString())})
    if (!part.isEmpty()) parts.append(part);
  return parts.join(QStringLiteral(" · "));
}

void ScheduleShotRow::click() {
  if (!m_sortMode && m_shot && m_onOpen) m_onOpen(m_shot);
}

QSize ScheduleShotRow::sizeHint() const { return {600, ScheduleStyle::shotRowHeight}; }

void ScheduleShotRow::enterEvent(QEnterEvent *event) {
  m_hovering = true;
  update();
  QWidget::enterEvent(event);
}

void ScheduleShotRow::leaveEvent(QEvent *event) {
  m_hovering = false;
  update();
  QWidget::leaveEvent(event);
}

void ScheduleShotRow::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void ScheduleShotRow::paintEvent(QPaintEvent *) {
  if (!m_shot) return;
  using namespace ThemeColors;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool cancelled = m_shot->status() == ShotStatus::cancelled;
  if (m_hovering && !m_sortMode) p.fillRect(rect(), color(Role::fillHover));
  if (cancelled) p.setOpacity(0.45);

  const QRectF inner = QRectF(rect()).adjusted(ScheduleStyle::cardPaddingH, kPaddingV, -ScheduleStyle::cardPaddingH, -kPaddingV);
  qreal x = inner.left();
  // Shot number.
  QFont numberFont = qvFont(14, QFont::Medium, -0.2);
  numberFont.setStrikeOut(cancelled);
  p.setFont(numberFont);
  p.setPen(color(Role::textSecondary));
  p.drawText(QRectF(x, inner.top(), kNumberWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, m_shot->shotNumber());
  x += kNumberWidth;

  // Thumbnail or its placeholder.
  const QSizeF thumb = thumbnailSize(m_aspect);
  const QRectF thumbRect(x, inner.center().y() - thumb.height() / 2, thumb.width(), thumb.height());
  QPainterPath clip;
  clip.addRoundedRect(thumbRect, 5, 5);
  QPixmap image;
  if (m_thumbnails)
    if (const auto path = m_shot->primaryRefImagePath()) image = m_thumbnails(*path, 160);
  p.save();
  p.setClipPath(clip);
  if (!image.isNull()) {
    const QSizeF scaled = QSizeF(image.size()).scaled(thumbRect.size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QRectF(thumbRect.center().x() - scaled.width() / 2, thumbRect.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height()),
                 image, QRectF(image.rect()));
  } else {
    p.fillRect(thumbRect, color(Role::fillSelected));
    Symbols::draw(p, QRectF(thumbRect.center() - QPointF(6, 6), QSizeF(12, 12)), QStringLiteral("photo"), 11,
                  color(Role::textTertiary));
  }
  p.restore();
  KitPaint::strokeInside(p, thumbRect, 5, 1, color(Role::border, 0.7));
  x += thumb.width() + kThumbGap;

  // Right-hand columns from the end: status chip, duration, meta.
  auto *chip = findChild<StatusChip *>(QStringLiteral("statusChip"));
  const qreal chipX = inner.right() - chip->sizeHint().width();
  const qreal durationX = chipX - kDurationGap - kDurationWidth;
  const qreal metaX = durationX - kMetaWidth;
  const qreal contentRight = metaX - kContentGap;

  // Content through the markdown dialect, one line.
  const bool hasContent = !m_shot->content().isEmpty();
  const QString content = hasContent ? m_shot->content() : qvtr("（未填写画面内容）");
  const QColor contentColor = color(hasContent ? Role::textPrimary : Role::textTertiary);
  const AttributedText styled = ShotMarkdown::cellText(content, ShotMarkdown::Design::rounded, contentColor, 14, QFont::Normal);
  p.setPen(contentColor);
  drawElidedLine(p, styled, QRectF(x, inner.top(), std::max(0.0, contentRight - x), inner.height()), qvFont(14), cancelled);

  QFont small = qvFont(12, QFont::Medium);
  p.setFont(small);
  p.setPen(color(Role::textTertiary));
  const QString meta = QFontMetrics(small).elidedText(metaText(*m_shot), Qt::ElideRight, kMetaWidth);
  p.drawText(QRectF(metaX, inner.top(), kMetaWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, meta);
  p.drawText(QRectF(durationX, inner.top(), kDurationWidth, inner.height()), Qt::AlignRight | Qt::AlignVCenter, m_duration);
}
