#pragma once

#include "ui/MotionCurve.h"
#include "ui/Tokens.h"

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
// The empty-table card over the table fades as it comes and goes.
inline const MotionCurve emptyCardFade = MotionCurve::standard(250);

}  // namespace ShotAreaStyle
