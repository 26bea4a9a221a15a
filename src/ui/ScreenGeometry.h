#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Placement arithmetic of the kit's transient surfaces. Pure functions in window-local coordinates
// with y growing downwards ("above" = smaller y). Every surface keeps an inset from the edges of
// its area; the rules were written for a y-up screen and are mirrored here once.
namespace ScreenGeometry {

inline constexpr qreal kPanelInset = 8;    // floating panels, popovers, tips
inline constexpr qreal kPopoverGap = 6;    // anchor to popover card
inline constexpr qreal kTipGap = 6;        // anchor to hover tip

// Top-left corner of a floating panel's content of `size` beside `anchor` inside `area`.
// Prefers the side given by `above`, switches side (without testing the other side) when the
// content would come closer than the inset to the area's edge, then clamps: the left edge wins
// over the right, the top edge over the bottom. A zero-size anchor is a point.
QPointF placeFloatingPanel(const QRectF &anchor, const QSizeF &size, qreal gap, bool above,
                           const QRectF &area);

enum class PopoverEdge { top, bottom };
enum class PopoverAlignment { leading, center, trailing };

// The popover card's rectangle: `edge` bottom opens below the anchor, top above it; the card flips
// only when the other side has room; then each axis is clamped into `visible` with the inset,
// the far bound winning when the card does not fit.
QRectF placePopover(const QRectF &anchor, const QSizeF &size, PopoverEdge edge, PopoverAlignment alignment,
                    const QRectF &visible);
// True when a placed card lies above its anchor.
bool popoverIsAbove(const QRectF &card, const QRectF &anchor);

// Top-left of a hover tip bubble of `size` under `anchor` inside `visible` (above it when there is
// no room below; shifted left to stay inside on the right, the left edge winning).
QPointF placeHoverTip(const QRectF &anchor, const QSizeF &size, const QRectF &visible);

// `rect` grown by `by` on every side; containment includes the edges.
bool containsGrown(const QRectF &rect, qreal by, const QPointF &point);

// Converts a rectangle between a y-up space of height `spaceHeight` and y-down (either way).
QRectF flipVertical(const QRectF &rect, qreal spaceHeight);

}  // namespace ScreenGeometry
