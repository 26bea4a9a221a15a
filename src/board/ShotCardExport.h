#pragma once

#include <QImage>
#include <QString>
#include <optional>

class Project;
class Shot;
class QWidget;

// The downloadable shot card: a PNG of the shot's first reference image and its written fields
// on a white card with fixed colours (the same in light and dark).
namespace ShotCardExport {

inline constexpr int cardWidth = 420;
inline constexpr int pixelScale = 3;

// Size, movement, focal length, shooting time, scene and duration, trimmed, joined with " · ".
QString metaLine(const Shot &shot);
// "<project>-镜头<number>.png" ("镜头" in place of the project without one), safe as a file name.
QString suggestedFileName(const Project *project, const Shot &shot);
// The card at 3 pixels per point: 1260 pixels wide. `cover` may be null (placeholder drawn).
QImage render(const Shot &shot, const QString &projectName, double ratio, const QImage &cover);
// Writes the image as PNG atomically (the old file stays when writing fails); the failure text.
std::optional<QString> writePng(const QString &path, const QImage &image);

// Loads the cover, renders the card and asks where to save it; a failed write is shown.
void download(Shot *shot, Project *project, QWidget *parent);

}  // namespace ShotCardExport
