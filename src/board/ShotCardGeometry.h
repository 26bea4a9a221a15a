#pragma once

#include <Qt>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class Project;
class Shot;

// Sizes of the floating shot card, its texts, and the keys it answers.
namespace ShotCardGeometry {

inline constexpr int cardWidth = 380;
inline constexpr int anchorGap = 4;
inline constexpr int edgeInset = 8;
inline constexpr int panelMargin = 32;
inline constexpr int minTextHeight = 120;

// Width ÷ height of the project's frame; 16∶9 without a project or with an unknown orientation.
double cardRatio(const Project *project);
// 380 ÷ ratio when the ratio is at least 0.3 and that is under 240; else 240.
double imageHeight(double ratio);
// Height of the available screen area minus 80, at most 620; 620 without a screen.
int maxCardHeight(std::optional<int> visibleHeight);

struct Heights {
  int panel = 0;                        // height of the card's panel
  std::optional<int> maxTextHeight;     // cap of the text area (it scrolls); none: full height
};
// Natural height of the card, and its height without the text area; the cap keeps at least 120.
Heights heights(int natural, int chrome, int maxHeight);

// Where the card's panel may go: the available area of the first screen holding `anchor`, else
// the main screen's, else 0,0 1440×900; cut to the first application window whose frame (grown
// by 1) holds the anchor. Screen coordinates, y downwards.
QRect visibleArea(QPoint anchor, const QList<QRect> &screenAreas, std::optional<QRect> mainScreenArea,
                  const QList<QRect> &windowFrames);
// The card's rectangle (380 × `height`) for an anchor inside `area`: its top 4 below the anchor,
// above the anchor when the bottom would come within 8 of the area's edge, then kept 8 inside
// (the left and the top edge win when it cannot fit).
QRect cardFrame(QPoint anchor, int height, const QRect &area);

enum class KeyAction { passThrough, dismiss, previousImage, nextImage, nextShot, previousShot };
// What a key press does while a card is open. Control, Alt and Meta pass every key through.
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool canStepShots, bool textEditing);

// Size, movement, focal length, shooting time, scene and duration ("5 秒"), trimmed, empty dropped.
QStringList specItems(const Shot &shot);
// The card's footer tooltip.
QString hintText(bool canStepShots, int imageCount);
// The shot's image paths: its list, else the legacy single path.
QStringList imagePaths(const Shot &shot);
// The duration without a fraction part when whole: 5 -> "5", 2.5 -> "2.5".
QString durationNumber(double seconds);

}  // namespace ShotCardGeometry
