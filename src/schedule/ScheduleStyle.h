#pragma once

#include "ui/ThemeColors.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>

// The looks of the schedule page: card shape, row heights and the few colours the kit has no role
// for. Numbers are design points.
namespace ScheduleStyle {

inline constexpr qreal cardRadius = 12;
inline constexpr int cardPaddingH = 18;
inline constexpr int headerHeight = 52;
inline constexpr int cardGap = 12;
inline constexpr int sectionGap = 20;
inline constexpr int columnMaxWidth = 960;
inline constexpr int columnPaddingH = 32;
inline constexpr int columnPaddingTop = 24;
inline constexpr int columnPaddingBottom = 40;
inline constexpr int shotRowHeight = 46;
inline constexpr int dayRowHeight = 42;
inline constexpr int bottomSpace = 8;
inline constexpr int dragStartDistance = 4;
inline constexpr int dayHitGrowth = 6;
inline constexpr int autoScrollEdge = 40;
inline constexpr qreal autoScrollStep = 18;
inline constexpr int dayLengthLimit = 600;  // minutes of one shooting day

// Card border of the page and of the day schedule: border at 75 %.
inline QColor cardBorder() { return ThemeColors::color(ThemeColors::Role::border, 0.75); }
// The reshoot colour (the status colour of reshoot).
inline QColor reshootColor() { return QColor(71, 145, 255); }

// Draws a reference-image thumbnail of a stored path into a target size (device pixels), or gives
// a null pixmap while there is none; the shot area hands the image cache's loader in.
using ThumbnailProvider = std::function<QPixmap(const QString &path, int maxPixel)>;

}  // namespace ScheduleStyle
