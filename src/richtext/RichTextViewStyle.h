#pragma once

#include "ui/KitPaint.h"

#include <QList>
#include <QString>

// Sizes of the format bar, its toolbar, the colour panel and the script-to-shot action row, in
// device-independent pixels.
namespace RichTextViewStyle {

struct ActionRow {
  int width = 389;
  int height = 30;
  int paddingH = 4;
  int spacing = 4;
  qreal symbolPt = 11;
  qreal titlePt = 12;
  int buttonPaddingH = 8;
  int buttonHeight = 24;
  int labelSpacing = 5;
};

struct Toolbar {
  int width = 389;
  int rowHeight = 36;
  int paddingH = 4;
  int spacing = 2;
  int dividerWidth = 1;
  int dividerHeight = 18;
  int dividerPaddingH = 4;
  int buttonSize = 28;
  qreal buttonSymbolPt = 13;
  int headingWidth = 36;
  qreal headingPt = 14;
  qreal chevronPt = 8;
  int headingSpacing = 2;
  int colorWidth = 40;
  int letterWidth = 18;
  int letterHeight = 20;
  qreal letterRadius = 3;
  qreal buttonRadius = 6;
  int separatorPaddingH = 8;
  qreal borderOpacity = 0.9;
  qreal radius = 10;
  int menuGrow = 4;  // the heading menu opens 4 + 4 below the button
};

struct ColorPanel {
  int width = 258;
  int height = 214;
  int padding = 12;
  int spacing = 8;
  int sectionExtra = 4;
  int tileSize = 24;
  int tileSpacing = 6;
  qreal tileRadius = 4;
  qreal markedBorder = 2;
  qreal border = 1;
  qreal titlePt = 12;
  qreal letterPt = 14;
  int resetHeight = 26;
  qreal resetRadius = 6;
  qreal radius = 10;
};

struct FormatBar {
  int barHeight = 36;
  int barHeightWithActions = 67;
  int gap = 8;
  int margin = 18;
  int colorGap = 4;
  int colorGrow = 4;
  int showDelayMs = 120;
  int defaultOutset = 2;
};

const ActionRow &actionRow();
const Toolbar &toolbar();
const ColorPanel &colorPanel();
const FormatBar &formatBar();

// `name` when the kit has that symbol, else empty (the caller draws a text glyph instead).
QString symbolIfKnown(const QString &name);

// The shadow of the bar and the colour panel: black at 12 %, blur 10, 4 px down.
QList<ShadowSpec> panelShadow();

}  // namespace RichTextViewStyle
