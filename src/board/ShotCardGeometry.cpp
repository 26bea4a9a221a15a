#include "board/ShotCardGeometry.h"

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "ui/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace ShotCardGeometry {

double cardRatio(const Project *project) {
  if (!project) return 16.0 / 9.0;
  const auto orientation = projectOrientationFromRaw(project->orientationRawValue());
  return orientation ? aspectRatio(*orientation) : 16.0 / 9.0;
}

double imageHeight(double ratio) {
  if (ratio >= 0.3 && cardWidth / ratio < 240) return cardWidth / ratio;
  return 240;
}

int maxCardHeight(std::optional<int> visibleHeight) {
  if (!visibleHeight) return 620;
  return std::min(*visibleHeight - 80, 620);
}

Heights heights(int natural, int chrome, int maxHeight) {
  if (natural <= maxHeight) return {natural, std::nullopt};
  return {maxHeight, std::max(maxHeight - chrome, minTextHeight)};
}

QRect visibleArea(QPoint anchor, const QList<QRect> &screenAreas, std::optional<QRect> mainScreenArea,
                  const QList<QRect> &windowFrames) {
  QRect area = mainScreenArea.value_or(QRect(0, 0, 1440, 900));
  for (const QRect &screen : screenAreas)
    if (screen.contains(anchor)) {
      area = screen;
      break;
    }
  for (const QRect &frame : windowFrames)
    if (frame.adjusted(-1, -1, 1, 1).contains(anchor)) return area.intersected(frame);
  return area;
}

QRect cardFrame(QPoint anchor, int height, const QRect &area) {
  const QPointF topLeft = ScreenGeometry::placeFloatingPanel(QRectF(QPointF(anchor), QSizeF(0, 0)), QSizeF(cardWidth, height),
                                                             anchorGap, false, QRectF(area));
  return QRect(topLeft.toPoint(), QSize(cardWidth, height));
}

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool canStepShots, bool textEditing) {
  if (textEditing) return KeyAction::passThrough;
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyAction::passThrough;
  switch (key) {
  case Qt::Key_Space:
  case Qt::Key_Escape: return KeyAction::dismiss;
  case Qt::Key_Left: return KeyAction::previousImage;
  case Qt::Key_Right: return KeyAction::nextImage;
  case Qt::Key_Down: return canStepShots ? KeyAction::nextShot : KeyAction::passThrough;
  case Qt::Key_Up: return canStepShots ? KeyAction::previousShot : KeyAction::passThrough;
  default: return KeyAction::passThrough;
  }
}

QString durationNumber(double seconds) {
  if (std::isfinite(seconds) && seconds == std::floor(seconds) && std::fabs(seconds) < 1e15)
    return QString::number(static_cast<long long>(seconds));
  return QString::number(seconds, 'g', 15);
}

namespace {
// Trims spaces and tabs (and other blanks) but keeps line breaks.
QString trimKeepingBreaks(const QString &text) {
  auto blank = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
  qsizetype start = 0, end = text.size();
  while (start < end && blank(text.at(start))) ++start;
  while (end > start && blank(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}
}  // namespace

QStringList specItems(const Shot &shot) {
  QList<std::optional<QString>> candidates{shot.localizedSize(), shot.localizedMovement(), shot.focalLength(),
                                           shot.localizedShootingTime(), shot.shootingScene()};
  if (shot.durationSec()) candidates.append(durationNumber(*shot.durationSec()) + qvtr(" 秒"));
  QStringList out;
  for (const auto &candidate : candidates) {
    if (!candidate) continue;
    const QString item = trimKeepingBreaks(*candidate);
    if (!item.isEmpty()) out.append(item);
  }
  return out;
}

QString hintText(bool canStepShots, int imageCount) {
  QStringList parts{qvtr("空格关闭")};
  if (canStepShots) parts.append(qvtr("↑↓ 切换镜头"));
  if (imageCount > 1) parts.append(qvtr("←→ 切换参考图"));
  return parts.join(QStringLiteral(" · "));
}

QStringList imagePaths(const Shot &shot) {
  if (!shot.refImagePaths().isEmpty()) return shot.refImagePaths();
  if (const auto path = shot.primaryRefImagePath()) return {*path};
  return {};
}

}  // namespace ShotCardGeometry
