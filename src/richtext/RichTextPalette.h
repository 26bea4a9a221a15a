#pragma once

#include <QColor>
#include <functional>

// The theme colours rich text draws with. The UI kit's theme is plugged in through setProvider;
// without one, the light or dark values below are chosen from the application palette.
struct RichTextPalette {
  bool dark = false;
  QColor textPrimary;    // body text
  QColor textSecondary;  // quotes, secondary labels
  QColor textTertiary;   // muted text, struck script text
  QColor surface;        // raised surfaces (bar, panel)
  QColor border;         // hairlines
  QColor fillSelected;   // selected buttons
  QColor fillHover;      // hovered buttons
  QColor accent;         // marked colour tiles

  static RichTextPalette lightPalette();
  static RichTextPalette darkPalette();
  static RichTextPalette forAppearance(bool dark) { return dark ? darkPalette() : lightPalette(); }

  // The palette of the appearance in effect.
  static RichTextPalette current();
  // Replaces how the palette in effect is found (null restores the default).
  static void setProvider(std::function<RichTextPalette()> provider);
};
