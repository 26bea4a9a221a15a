#pragma once

#include <QColor>
#include <functional>

// The theme colours rich text draws with, in one appearance: the kit's theme roles. Tests can
// replace how the appearance in effect is found.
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

  static RichTextPalette forAppearance(bool dark);
  static RichTextPalette lightPalette() { return forAppearance(false); }
  static RichTextPalette darkPalette() { return forAppearance(true); }

  // The palette of the appearance in effect (the kit's Theme, unless a provider is set).
  static RichTextPalette current();
  // Replaces how the palette in effect is found (null restores the default).
  static void setProvider(std::function<RichTextPalette()> provider);
};
