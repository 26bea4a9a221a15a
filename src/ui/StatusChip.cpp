/*
 * Measures and paints a small rounded label with an optional leading dot. sizeHint() and
 * paintChip() rely on the same style, font and text, so a change to the horizontal layout in one
 * must be made in the other. A theme change only triggers a repaint, as the colours are looked up
 * while painting.
 */
#include "ui/StatusChip.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr qreal kTracking = -0.1;
constexpr qreal kBorderOpacity = 0.8;
QFont chipFont(const StatusChip::Style &s) { return qvFont(s.fontSize, QFont::Medium, kTracking); }
}  // namespace

const StatusChip::Style &StatusChip::style(Size size) {
  // Values follow the field order of Style: height, horizontal padding, radius, spacing, dot, font
  // size.
  static const Style sm{20, 7, 5, 5, 6, 12};
  static const Style md{24, 9, 6, 6, 7, 13};
  return size == Size::sm ? sm : md;
}

StatusChip::StatusChip(std::optional<ShotStatus> status, Size size, QWidget *parent)
    : QWidget(parent), m_status(status), m_size(size) {
  setAttribute(Qt::WA_NoSystemBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void StatusChip::setStatus(std::optional<ShotStatus> status) {
  m_status = status;
  updateGeometry();
  update();
}

QString StatusChip::text() const { return m_status ? displayName(*m_status) : qvtr("多种状态"); }

QSize StatusChip::sizeHint() const {
  const Style &s = style(m_size);
  const qreal textWidth = QFontMetricsF(chipFont(s)).horizontalAdvance(text());
  const qreal dot = m_status ? s.dot + s.spacing : 0;
  // For a small chip with text 30.2 wide: 30.2 + (6 + 5) + 2 * 7 = 55.2, rounded up to 56 so that
  // the text is not cut.
  return {qCeil(textWidth + dot + 2 * s.paddingH), s.height};
}

void StatusChip::paintChip(QPainter &p, const QRectF &r) const {
  const Style &s = style(m_size);
  KitPaint::fillRounded(p, r, s.radius, ThemeColors::fillSubtle());
  KitPaint::strokeInside(p, r, s.radius, Tokens::Line::regular, ThemeColors::color(ThemeColors::Role::border, kBorderOpacity));
  qreal x = r.left() + s.paddingH;
  if (m_status) {
    KitPaint::fillRounded(p, QRectF(x, r.center().y() - s.dot / 2.0, s.dot, s.dot), s.dot / 2.0,
                          shotStatusColor(*m_status));
    x += s.dot + s.spacing;
  }
  p.setFont(chipFont(s));
  p.setPen(ThemeColors::textSecondary());
  p.drawText(QRectF(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void StatusChip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // A chip given more room than its hint is still drawn at the hint size, in the top left corner.
  paintChip(p, QRectF(QPointF(0, 0), QSizeF(sizeHint()).boundedTo(QSizeF(size()))));
}
