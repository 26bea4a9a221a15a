/*
 * Computes where floating panels, popovers and hover tips go beside their anchor. The placing
 * functions pick a side, switch when the inset would be crossed, and keep the result within
 * bounds. They share no state; where two bounds conflict, the one applied last wins, so the order
 * of the min and max calls matters.
 */
#include "ui/ScreenGeometry.h"

#include <algorithm>

namespace ScreenGeometry {

QPointF placeFloatingPanel(const QRectF &anchor, const QSizeF &size, qreal gap, bool above,
                           const QRectF &area) {
  const qreal w = size.width();
  const qreal h = size.height();
  const qreal inset = kPanelInset;

  qreal x = anchor.left();
  // With a 200 px panel, an anchor at 900 and an area from 0 to 1000, 1100 passes 992 and x
  // becomes 792.
  if (x + w > area.right() - inset) x = area.right() - w - inset;
  x = std::max(x, area.left() + inset);

  qreal top = 0;
  if (above) {
    top = anchor.top() - gap - h;
    // With an area from 0, an anchor from 100 to 120, a gap of 6 and a height of 120, -26 is too
    // high and the panel goes to 126.
    if (top < area.top() + inset) top = anchor.bottom() + gap;
  } else {
    top = anchor.bottom() + gap;
    if (top + h > area.bottom() - inset) top = anchor.top() - gap - h;
  }
  top = std::min(top, area.bottom() - inset - h);
  top = std::max(top, area.top() + inset);
  return {x, top};
}

QRectF placePopover(const QRectF &anchor, const QSizeF &size, PopoverEdge edge, PopoverAlignment alignment,
                    const QRectF &visible) {
  const qreal w = size.width();
  const qreal h = size.height();
  const qreal inset = kPanelInset;

  qreal x = 0;
  switch (alignment) {
  case PopoverAlignment::leading: x = anchor.left(); break;
  case PopoverAlignment::center: x = anchor.center().x() - w * 0.5; break;
  case PopoverAlignment::trailing: x = anchor.right() - w; break;
  }

  const qreal below = anchor.bottom() + kPopoverGap;
  const qreal above = anchor.top() - kPopoverGap - h;
  qreal top = 0;
  if (edge == PopoverEdge::bottom) {
    top = below;
    if (below + h > visible.bottom() - inset && above >= visible.top() + inset) top = above;
  } else {
    top = above;
    if (above < visible.top() + inset && below + h <= visible.bottom() - inset) top = below;
  }

  // The right bound is applied last: a 300 px card in a 200 px wide space gets x = -108 and keeps
  // its right inset. On the vertical axis the top bound comes last.
  x = std::min(std::max(x, visible.left() + inset), visible.right() - w - inset);
  top = std::max(std::min(top, visible.bottom() - inset - h), visible.top() + inset);
  return {x, top, w, h};
}

// The half pixel allows for rounded coordinates when card and anchor touch.
bool popoverIsAbove(const QRectF &card, const QRectF &anchor) { return card.bottom() <= anchor.top() + 0.5; }

QPointF placeHoverTip(const QRectF &anchor, const QSizeF &size, const QRectF &visible) {
  const qreal inset = kPanelInset;
  qreal x = std::min(anchor.left(), visible.right() - size.width() - inset);
  if (x <= visible.left() + inset) x = visible.left() + inset;
  qreal top = anchor.bottom() + kTipGap;
  if (top + size.height() > visible.bottom() - inset) top = anchor.top() - kTipGap - size.height();
  return {x, top};
}

bool containsGrown(const QRectF &rect, qreal by, const QPointF &point) {
  const QRectF r = rect.adjusted(-by, -by, by, by);
  return point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top() && point.y() <= r.bottom();
}

QRectF flipVertical(const QRectF &rect, qreal spaceHeight) {
  // Applying it twice restores the input: in a space of 100, y 10 with height 20 becomes 70, and
  // then 10 again.
  return {rect.x(), spaceHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

}  // namespace ScreenGeometry
