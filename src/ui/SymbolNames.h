#pragma once

// Symbol names the kit draws (resources/icons/symbols.tsv maps each to a Bootstrap Icons file).
namespace SymbolNames {
inline constexpr const char *arrowRight = "arrow.right";
inline constexpr const char *arrowUpRight = "arrow.up.right";
inline constexpr const char *calendar = "calendar";
inline constexpr const char *checkmark = "checkmark";
inline constexpr const char *chevronDown = "chevron.down";
inline constexpr const char *chevronLeft = "chevron.left";
inline constexpr const char *chevronRight = "chevron.right";
inline constexpr const char *xmark = "xmark";

inline constexpr const char *all[] = {arrowRight,  arrowUpRight, calendar,     checkmark,
                                      chevronDown, chevronLeft,  chevronRight, xmark};
}  // namespace SymbolNames
