#pragma once

#include "model/ShotStatus.h"
#include "ui/ThemeColors.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class CoverScrub;
class QPainter;

// Drawing shared by the library's and the home page's cards.
namespace LibraryPaint {

// The cover (fill-cropped, enlarged to 1.04 while `zoomed` and no frame is on show) or the
// placeholder ("film.stack" on the selected fill); while `scrub` shows a frame, that frame over
// the cover and the segment bar along the bottom.
void cover(QPainter &p, const QRectF &rect, const std::optional<QString> &coverPath, const CoverScrub *scrub,
           bool zoomed, int maxPixel, qreal symbolPt);
// A capsule track with the filled share `percent` (success colour at 100, else accent).
void progressBar(QPainter &p, const QRectF &rect, int percent);
// The fixed colours of the shot breakdown: green done, blue reshoot, orange pending.
QColor breakdownColor(ShotStatus status);
// The three-colour bar of done, reshoot and pending shots.
void statusBar(QPainter &p, const QRectF &rect, qsizetype done, qsizetype reshoot, qsizetype pending);
// "%lld%" in the success colour at 100, else secondary.
ThemeColors::Role percentRole(int percent);

}  // namespace LibraryPaint
