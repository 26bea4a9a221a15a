/*
 * Holds the kit's colour tables and turns an entry into a QColor for the light or the dark
 * appearance. A role indexes a fixed table of ColorPair values; ColorPair::resolve picks one side
 * and applies the pair's alpha, and the overloads without an appearance ask Theme at the moment of
 * the call. Avatar and activity colours are handed out as unresolved pairs, so the caller does the
 * resolving.
 */
#include "ui/ThemeColors.h"

#include "ui/Theme.h"

QColor ColorPair::resolve(bool dark) const {
  // fromRgb ignores the top byte and gives an opaque colour, so the 0xFF in the tables has no
  // effect; transparency comes from alpha alone.
  QColor c = QColor::fromRgb(dark ? this->dark : light);
  c.setAlphaF(float(alpha));
  return c;
}

QColor ColorPair::current() const { return resolve(Theme::instance().isDark()); }

namespace ThemeColors {

namespace {
constexpr ColorPair kBorder{0xFFDCD8D2, 0xFF3B3A37};
constexpr ColorPair kTan{0xFFD4C0A2, 0xFF2E2620};
constexpr ColorPair kTanText{0xFF7A5630, 0xFFC8A87A};
}  // namespace

const ColorPair &pair(Role role) {
  // Indexed by the enumerator's number, so the rows must keep the order and count of Role:
  // borderSoft is 9 and reads the tenth row.
  static const ColorPair table[] = {
      {0xFF171717, 0xFFEEEEE5},       // textPrimary
      {0xFF3D3A36, 0xFFC9C6BF},       // textSecondary
      {0xFF77716B, 0xFF97948C},       // textTertiary
      {0xFFF6F5F2, 0xFF111110},       // windowBackground
      {0xFFFFFFFF, 0xFF222221},       // surface
      {0xFFF1F0EC, 0xFF191918},       // fillSubtle
      {0xFFE7E5E1, 0xFF31312E},       // fillSelected
      {0xFFE9E7E3, 0xFF2A2A28},       // fillHover
      kBorder,                        // border
      {kBorder.light, kBorder.dark, 0.7},  // borderSoft
      {0xFF050505, 0xFFF7F7F4},       // accent
      {0xFFFFFFFF, 0xFF111110},       // onAccent
      {0xFFC4473F, 0xFFF07A70},       // danger
      {0xFF34C759, 0xFF34C759},       // success
      {0xFFF6F5F2, 0xFF191918},       // fieldBackground
      kBorder,                        // fieldBorder
      kTan,                           // teamAvatarFill
      kTanText,                       // teamAvatarText
      {0xFF2F6FEB, 0xFF5B9BFF, 0.75}, // focusRing
  };
  return table[static_cast<int>(role)];
}

QColor color(Role role) { return pair(role).current(); }
QColor color(Role role, bool dark) { return pair(role).resolve(dark); }
// Multiplies the pair's own alpha instead of replacing it: borderSoft (0.7) at opacity 0.5 comes
// out at 0.35.
QColor color(Role role, qreal opacity) {
  QColor c = color(role);
  c.setAlphaF(float(c.alphaF() * opacity));
  return c;
}

}  // namespace ThemeColors

const std::array<AvatarColors, 5> &avatarPalette() {
  static const std::array<AvatarColors, 5> palette{{
      {ThemeColors::kTan, ThemeColors::kTanText},
      {{0xFFC5C8D0, 0xFF22262E}, {0xFF4A5468, 0xFF9EA8BB}},
      {{0xFFD0CDD8, 0xFF26262A}, {0xFF625A78, 0xFFA8A4B8}},
      {{0xFFD6CFBE, 0xFF262622}, {0xFF6A6040, 0xFFB0A887}},
      {{0xFFC8D2CC, 0xFF22262A}, {0xFF3D6258, 0xFF8EAAA0}},
  }};
  return palette;
}

AvatarColors activityColors(ActivityColorKind kind) {
  switch (kind) {
  case ActivityColorKind::edit: return {{0xFFF0EDE2, 0xFF1E1C14}, {0xFF806030, 0xFFA89060}};
  case ActivityColorKind::add: return {{0xFFE4F0E8, 0xFF162018}, {0xFF2D6E4A, 0xFF50A068}};
  case ActivityColorKind::remove: return {{0xFFF0E4E4, 0xFF221618}, {0xFF9E3030, 0xFFC07070}};
  case ActivityColorKind::comment: return {{0xFFEDE8F4, 0xFF1A1624}, {0xFF6040A0, 0xFF9070C0}};
  case ActivityColorKind::status: return {{0xFFF0EEE0, 0xFF1E1E14}, {0xFF6A6028, 0xFF988850}};
  case ActivityColorKind::member: return {{0xFFE4ECF4, 0xFF141C24}, {0xFF3860A0, 0xFF6088C0}};
  case ActivityColorKind::create: return {{0xFFE4F0EE, 0xFF141E1C}, {0xFF307060, 0xFF50A090}};
  }
  // A value outside the enumerators gets the colours of edit.
  return {{0xFFF0EDE2, 0xFF1E1C14}, {0xFF806030, 0xFFA89060}};
}
