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

// The cover (fill-cropped, enlarged up to 1.04 by `zoom` 0…1 while no frame is on show) or the
// placeholder ("film.stack" on the selected fill); while `scrub` shows a frame, that frame over
// the cover and the segment bar along the bottom, shown `indicator` 0…1 (by default, while a frame
// shows; a view fades it, and it keeps the last scrub's segments while it fades out).
void cover(QPainter &p, const QRectF &rect, const std::optional<QString> &coverPath, const CoverScrub *scrub,
           qreal zoom, int maxPixel, qreal symbolPt, qreal indicator = -1);
// A capsule track with the filled share `percent` (success colour at 100, else accent).
void progressBar(QPainter &p, const QRectF &rect, qreal percent);
// The fixed colours of the shot breakdown: green done, blue reshoot, orange pending.
QColor breakdownColor(ShotStatus status);
// The three-colour bar of done, reshoot and pending shots.
// The counts may be fractional while the bar moves between two breakdowns.
void statusBar(QPainter &p, const QRectF &rect, qreal done, qreal reshoot, qreal pending);
// "%lld%" in the success colour at 100, else secondary.
ThemeColors::Role percentRole(int percent);

}  // namespace LibraryPaint
