#pragma once

#include "ui/KitPaint.h"
#include "ui/MotionCurve.h"
#include "ui/Tokens.h"

#include <QSize>

// Sizes of the shot area's own views (feature tokens; the kit's live in ui/Tokens.h).
namespace ShotAreaStyle {

inline constexpr int headerHeight = 40;
inline constexpr int headerPadding = 16;
inline constexpr int toolSpacing = 4;
inline constexpr int tabSpacing = 2;
inline constexpr int tabPadding = 10;
inline constexpr qreal tabFont = 13.5;
inline constexpr int tabStripMinWidth = 120;
inline constexpr int toolHeight = 28;
inline constexpr int toolPadding = 10;
inline constexpr int addPadding = 11;
inline constexpr int dividerHeight = 15;
inline constexpr int filterPanelWidth = 344;
inline constexpr int columnsPickerWidth = 236;
inline constexpr int chipRadius = 5;
inline constexpr int batchRadius = 12;
inline constexpr int batchBottom = 32;
inline constexpr int toastBottom = 28;
inline constexpr int noticeMs = 2500;
inline constexpr int toastMs = 6000;
inline constexpr int pillHeight = 24;
inline constexpr int pillMark = 13;

// Motion: the tab line springs between tabs, tab hovers ease out, the script dock slides.
inline const MotionCurve tabIndicatorCurve = MotionCurve::spring(0.32, 0.86);
inline const MotionCurve tabHoverCurve = MotionCurve::easeOut(120);
inline const MotionCurve scriptDockCurve = MotionCurve::easeOut(220);
inline const MotionCurve companionFloatCurve = MotionCurve::spring(0.32, 0.88);
// The floating companion grows from this share of its size about its top-left corner.
inline constexpr qreal companionScale = 0.97;
// The batch toast comes on a spring, growing from the centre as it rises into place, and goes on
// an ease-out, dropping a little.
inline const MotionCurve batchToastIn = MotionCurve::spring(0.34, 0.86);
inline const MotionCurve batchToastOut = MotionCurve::easeOut(200);
inline constexpr qreal batchToastScale = 0.97;
inline constexpr int batchToastRise = 8;
inline constexpr int batchToastDrop = 6;

// The batch toast's look: an accent capsule with a soft shadow; in a row, the success tick, the
// line, a faint bar, "撤销" and the close mark, all in the colour for text on the accent.
struct BatchToastLook {
  int padLeading = 14;
  int padTrailing = 10;
  int padV = 9;
  int spacing = 10;
  qreal tickPt = 14;
  qreal textPx = 13;
  QSize bar{1, 14};
  qreal barOpacity = 0.22;
  qreal closePt = 10;
  int closeSide = 18;
  qreal closeOpacity = 0.6;
  qreal pressedOpacity = 0.6;  // of a button's own, while held down
  ShadowSpec shadow{QColor(0, 0, 0, 51), 12, {0, 4}};
};
inline const BatchToastLook batchToastLook;
// The empty-table card over the table fades as it comes and goes.
inline const MotionCurve emptyCardFade = MotionCurve::standard(250);

}  // namespace ShotAreaStyle
