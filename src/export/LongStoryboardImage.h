#pragma once

#include "model/ShotStatus.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>
#include <vector>

#include "export/BoardContent.h"
#include "export/RenderKit.h"

class Project;
class QPainter;
class Shot;

// The long storyboard image: one tall PNG, 390 points wide, of a project's shots.
namespace LongStoryboardImage {

struct Card {
  QUuid id;
  QString shotNumber;
  ShotStatus status = ShotStatus::pending;
  QString metaLine;
  QString content;                                 // shot markdown
  QList<std::pair<QString, QString>> labelled;     // label with its colon, markdown value
  QString tags;                                    // already joined, empty without tags
};

struct Input {
  QString projectName;
  QString subtitle;
  QSizeF box{120, 67.5};
  QList<Card> cards;
  QHash<QUuid, QList<QImage>> images;
  ReferencePictures references;  // read as each card is drawn, for cards `images` lacks
};

constexpr double kWidth = 390;
constexpr int kSliceRows = 15000;

// Box size of the picture column by the orientation raw value (16:9 box for unknown values).
QSizeF boxSize(const QString &orientationRaw);
// Duration part of the meta line as the other exports write it: "3 秒", "2.5 秒"; nothing for none
// or a duration that is not positive.
std::optional<QString> durationText(const std::optional<double> &seconds);
Card cardOf(const Shot &shot);
Input inputOf(const Project &project, const QList<Shot *> &shots, const QHash<QUuid, QList<QImage>> &images);

// Heights of the header, every card and the footer, and the total, in points.
struct Layout {
  double header = 0;
  std::vector<double> cards;
  double footer = 0;
  double total() const;
};
Layout measure(const Input &input, const render::TextMetrics &metrics);

// Scale for a layout height: quarter steps keeping the bitmap near 100 million pixels, in [1, 3].
double scaleFor(double height);

// Pictures a card shows: those of `images`, else as many as `references` lists.
int pictureCount(const Input &input, const QUuid &card);

// Draws one card with its top at `top` (points, the full image width); it paints nothing below
// top + measure(...).cards[index]. Pictures from `references` are read at `pixelsPerPoint`.
void drawCard(QPainter &p, const Input &input, qsizetype index, double top, double pixelsPerPoint = 3);

// Pixel size of the image.
QSize pixelSize(const Input &input);
// The tallest image common picture viewers open (the 16-bit limit many of them keep).
inline constexpr int kViewerPixelLimit = 65535;

// The image, drawn in slices of at most kSliceRows pixel rows; null on failure.
QImage render(const Input &input);
// PNG bytes of the image; nothing on failure.
std::optional<QByteArray> encodePNGData(const QImage &image);
// The PNG drawn and encoded slice by slice, never holding the whole bitmap.
std::optional<QByteArray> exportLongImage(const Input &input);

}  // namespace LongStoryboardImage
