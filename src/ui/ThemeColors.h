#pragma once

#include <QColor>
#include <QRgb>
#include <array>

// A colour that differs between the light and the dark appearance: two fixed sRGB values and one
// alpha. Resolved against the appearance the Theme currently shows.
struct ColorPair {
  QRgb light;
  QRgb dark;
  qreal alpha = 1.0;

  QColor resolve(bool dark) const;
  QColor current() const;  // resolved for Theme::instance()
};

// The named colour roles of the kit. Widgets keep a role (not a QColor) so that a change of
// appearance recolours them at their next paint.
namespace ThemeColors {

enum class Role {
  textPrimary,      // body text and titles
  textSecondary,    // labels, values, subtitles
  textTertiary,     // captions, hints, placeholders, chevrons
  windowBackground, // window and workspace backgrounds
  surface,          // cards, menus, popovers, sheets
  fillSubtle,       // status chips, segmented tracks, hovered compact buttons
  fillSelected,     // selected or pressed rows and buttons
  fillHover,        // hovered rows, menu entries, icon buttons
  border,           // hairline borders of cards, panels, rows, buttons
  borderSoft,       // row dividers (border at 70 %)
  accent,           // primary fills, selected cells, check marks
  onAccent,         // text and icons on the accent
  danger,           // destructive texts and buttons
  success,          // done ticks, saved marks (same in both appearances)
  fieldBackground,  // text inputs
  fieldBorder,      // text input borders (same values as border)
  teamAvatarFill,   // disc of a team avatar without image
  teamAvatarText,   // initial letter on that disc
  focusRing,        // ring around the control that has the keyboard focus
};

const ColorPair &pair(Role role);
QColor color(Role role);                 // in the current appearance
QColor color(Role role, bool dark);      // in a given appearance
QColor color(Role role, qreal opacity);  // current, with extra opacity

inline QColor textPrimary() { return color(Role::textPrimary); }
inline QColor textSecondary() { return color(Role::textSecondary); }
inline QColor textTertiary() { return color(Role::textTertiary); }
inline QColor windowBackground() { return color(Role::windowBackground); }
inline QColor surface() { return color(Role::surface); }
inline QColor fillSubtle() { return color(Role::fillSubtle); }
inline QColor fillSelected() { return color(Role::fillSelected); }
inline QColor fillHover() { return color(Role::fillHover); }
inline QColor border() { return color(Role::border); }
inline QColor borderSoft() { return color(Role::borderSoft); }
inline QColor accent() { return color(Role::accent); }
inline QColor onAccent() { return color(Role::onAccent); }
inline QColor danger() { return color(Role::danger); }
inline QColor success() { return color(Role::success); }
inline QColor fieldBackground() { return color(Role::fieldBackground); }
inline QColor fieldBorder() { return color(Role::fieldBorder); }

}  // namespace ThemeColors

// Initial-letter avatars of people: five (disc fill, letter) pairs, picked by the views' own rule.
struct AvatarColors {
  ColorPair fill;
  ColorPair letter;
};
const std::array<AvatarColors, 5> &avatarPalette();

// Activity feed item colours, one pair per kind of activity.
enum class ActivityColorKind { edit, add, remove, comment, status, member, create };
AvatarColors activityColors(ActivityColorKind kind);  // fill = background, letter = tint

// Paired colours of single views of other folders, kept here so every appearance-dependent value
// lives in one place.
namespace ThemeExtras {
inline constexpr ColorPair loginFocusBorder{0xFF9E9A95, 0xFF606060};
inline constexpr ColorPair loginFooter{0xFFC8C5BE, 0xFF3A3A3A};
inline constexpr ColorPair authBackdropInner{0xFFFDFCF8, 0xFF181818};
inline constexpr ColorPair authBackdropOuter{0xFFF1EEE8, 0xFF0A0A0A};
inline constexpr ColorPair sidebarIcon{0xFF615D57, 0xFFB4B4B4};
inline constexpr ColorPair appearanceSwitchTrack{0xFFF0EEEA, 0xFF191918};
inline constexpr ColorPair appearanceSwitchThumb{0xFFFFFFFF, 0xFF3B3A37};
inline constexpr ColorPair companionDialogueBar{0xFF936243, 0xFFD1A481};
inline constexpr ColorPair loginMethodOk{0xFF23864A, 0xFF5FD08A};
inline constexpr ColorPair loginMethodOkFill{0xFF23864A, 0xFF5FD08A, 0.12};
inline constexpr ColorPair loginMethodWarn{0xFFA86A0C, 0xFFF0B45A};
inline constexpr ColorPair loginMethodWarnFill{0xFFA86A0C, 0xFFF0B45A, 0.13};
inline constexpr ColorPair lightboxBackdrop{0xFF1A1A19, 0xFF111110};
inline constexpr ColorPair syncStatusAmber{0xFFB86A00, 0xFFF0A840};
}  // namespace ThemeExtras
