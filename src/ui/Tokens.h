#pragma once

#include <QtGlobal>

// Spacing, type and size tokens of the kit. Widget code takes its numbers from here or from its
// style struct, never as literals.
namespace Tokens {

namespace Space {
inline constexpr int xxs = 2;
inline constexpr int xs = 4;
inline constexpr int sm = 6;
inline constexpr int md = 8;
inline constexpr int lg = 12;
inline constexpr int xl = 20;
inline constexpr int xxl = 28;
}  // namespace Space

// Font sizes in device-independent pixels.
namespace Type {
inline constexpr qreal title = 15;     // sheet and alert titles
inline constexpr qreal body = 14;      // rows, body text
inline constexpr qreal secondary = 13; // captions, shortcuts, compact buttons
inline constexpr qreal small = 12;     // small chips, tips
inline constexpr qreal mark = 11;      // check marks, chevrons
}  // namespace Type

namespace Radius {
inline constexpr qreal card = 10;   // menus, lists, popovers
inline constexpr qreal sheet = 14;  // sheet cards
inline constexpr qreal field = 8;   // text-field chrome, dialog buttons
inline constexpr qreal control = 7; // compact buttons, rows of lists
inline constexpr qreal row = 6;     // menu rows
}  // namespace Radius

namespace Line {
inline constexpr qreal hairline = 0.5;  // menu and popover cards
inline constexpr qreal regular = 1.0;
}  // namespace Line

namespace Duration {
inline constexpr int rowHover = 100;        // list rows
inline constexpr int quietHover = 120;      // ghost buttons
inline constexpr int primaryHover = 140;    // primary buttons
inline constexpr int primaryPress = 80;
inline constexpr int tipDelay = 120;        // hover tip and format bar delay
inline constexpr int tipFadeOut = 100;
inline constexpr int sheetFade = 160;
inline constexpr int popoverOpen = 120;
inline constexpr int popoverClose = 80;
inline constexpr int fieldFocusDelay = 220; // single-line field focus request
inline constexpr int pickerToggle = 150;
}  // namespace Duration

namespace Size {
inline constexpr int overlayScrollerExtent = 7;
}  // namespace Size

}  // namespace Tokens
