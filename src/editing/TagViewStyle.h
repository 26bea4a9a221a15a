#pragma once

#include <QtGlobal>

// The look of the tag views (chips, field, suggestion menu, batch panel), in device-independent
// pixels.
namespace TagViewStyle {

// Chips.
inline constexpr int chipHeight = 20;
inline constexpr int chipLeading = 7;
inline constexpr int chipTrailingWithRemove = 3;
inline constexpr int chipGap = 2;
inline constexpr qreal chipRadius = 5;
inline constexpr qreal chipFont = 12;
inline constexpr qreal chipBorderOpacity = 0.8;
inline constexpr int removeSide = 14;
inline constexpr qreal removeGlyph = 7.5;
inline constexpr qreal removeRadius = 4;
inline constexpr int chipSpacing = 4;
inline constexpr int chipLineSpacing = 4;

// Field.
inline constexpr int inputWidthEmpty = 120;
inline constexpr int inputWidth = 72;
inline constexpr int inputHeight = 20;
inline constexpr qreal inputFont = 13;
inline constexpr int paddingH = 10, paddingHCompact = 6;
inline constexpr int paddingV = 7, paddingVCompact = 4;
inline constexpr qreal fieldRadius = 8, fieldRadiusCompact = 7;
inline constexpr qreal focusedBorderOpacity = 0.55;
inline constexpr qreal compactBorderOpacity = 0.78;

// Suggestion menu.
inline constexpr int menuPadding = 5;
inline constexpr int menuRowHeight = 28;
inline constexpr int menuRowGap = 2;
inline constexpr int menuMinWidth = 170;
inline constexpr int menuMaxWidth = 260;
inline constexpr int menuMaxHeight = 260;
inline constexpr int menuGap = 6;
inline constexpr int menuMaxSuggestions = 12;
inline constexpr qreal menuRadius = 10;
inline constexpr qreal menuBorderOpacity = 0.9;
inline constexpr qreal rowRadius = 7;
inline constexpr int rowLeading = 10;
inline constexpr int rowTrailing = 5;
inline constexpr int rowSpacing = 6;
inline constexpr int rowSpacerMin = 8;
inline constexpr qreal rowFont = 13;
inline constexpr qreal plusGlyph = 11;
inline constexpr int hideSide = 18;
inline constexpr qreal hideGlyph = 8.5;
inline constexpr int lookupDelayMs = 150;

// Batch panel.
inline constexpr int panelWidth = 320;
inline constexpr int panelInset = 16;
inline constexpr int panelSpacing = 12;
inline constexpr int panelMiddleHeight = 96;
inline constexpr qreal panelHeaderFont = 14;
inline constexpr int removalChipHeight = 24;
inline constexpr int removalChipInset = 9;
inline constexpr qreal removalChipRadius = 6;
inline constexpr int removalSpacing = 6;

// Menu height for n rows (capped).
inline int menuHeight(int rows) {
  if (rows <= 0) return 0;
  const int h = 2 * menuPadding + menuRowHeight * rows + menuRowGap * (rows - 1);
  return h < menuMaxHeight ? h : menuMaxHeight;
}

}  // namespace TagViewStyle
