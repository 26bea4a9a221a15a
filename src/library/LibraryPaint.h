#pragma once

#include "ui/ThemeColors.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

// Drawing shared by the library's and the home page's cards.
namespace LibraryPaint {

// The cover (fill-cropped) or the placeholder: "film.stack" on the selected fill. With frames,
// `scrubPosition` (0..1 across the cover, none when the pointer is away) picks one of them.
void cover(QPainter &p, const QRectF &rect, const std::optional<QString> &coverPath, const QStringList &frames,
           std::optional<qreal> scrubPosition, int maxPixel, qreal symbolPt);
// A capsule track with the filled share `percent` (success colour at 100, else accent).
void progressBar(QPainter &p, const QRectF &rect, int percent);
// The three-colour bar of done, reshoot and pending shots.
void statusBar(QPainter &p, const QRectF &rect, qsizetype done, qsizetype reshoot, qsizetype pending);
// "%lld%" in the success colour at 100, else secondary.
ThemeColors::Role percentRole(int percent);

}  // namespace LibraryPaint
