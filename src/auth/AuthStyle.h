#pragma once

#include "ui/ThemeColors.h"

#include <QColor>

// Looks of the account screens (sizes in device-independent pixels).
namespace AuthStyle {

// The platform's red of error lines.
inline constexpr ColorPair systemRed{0xFFFF3B30, 0xFFFF453A};
// Mismatch and error lines of the set-new-password view.
inline constexpr ColorPair recoveryRed{0xFFC0392B, 0xFFC0392B};

inline constexpr int brandPanelWidth = 400;
inline constexpr int contentMaxWidth = 340;
inline constexpr int contentPadH = 36;
inline constexpr int contentPadV = 32;
// Inner space left and right of the password stage's address capsule.
inline constexpr int capsulePadH = 14;

inline constexpr int inputHeight = 48;
inline constexpr qreal inputRadius = 12;
inline constexpr qreal inputBorder = 1.5;
inline constexpr int inputPadH = 14;
inline constexpr int inputSpacing = 10;
inline constexpr int symbolSlot = 16;
inline constexpr qreal symbolPt = 13;

inline constexpr int buttonHeight = 48;
inline constexpr qreal buttonRadius = 8;
inline constexpr qreal disabledOpacity = 0.5;

inline constexpr qreal labelSize = 10.5;
inline constexpr qreal labelTracking = 0.5;
inline constexpr qreal inputTextSize = 14;
inline constexpr qreal messageSize = 12;
inline constexpr qreal linkSize = 13;
inline constexpr qreal submitSize = 15;
inline constexpr qreal submitTracking = -0.2;

inline constexpr int otpBoxWidth = 44;
inline constexpr int otpBoxHeight = 54;
inline constexpr int otpBoxGap = 10;

}  // namespace AuthStyle
