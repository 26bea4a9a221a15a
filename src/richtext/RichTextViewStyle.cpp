/*
 * Hands out one shared, read-only set of sizes for each part of the format bar, built from the
 * struct defaults on first call.
 */
#include "richtext/RichTextViewStyle.h"

#include "ui/Symbols.h"

namespace RichTextViewStyle {

const ActionRow &actionRow() {
  static const ActionRow style;
  return style;
}
const Toolbar &toolbar() {
  static const Toolbar style;
  return style;
}
const ColorPanel &colorPanel() {
  static const ColorPanel style;
  return style;
}
const FormatBar &formatBar() {
  static const FormatBar style;
  return style;
}

QString symbolIfKnown(const QString &name) { return Symbols::contains(name) ? name : QString(); }

// Alpha 31 of 255 is about 12 %.
QList<ShadowSpec> panelShadow() { return {ShadowSpec{QColor(0, 0, 0, 31), 10, QPointF(0, 4)}}; }

}  // namespace RichTextViewStyle
