#pragma once

#include "export/PDFCallSheetHeader.h"
#include "model/ProjectCustomColumn.h"
#include "model/ShotStatus.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class Project;
class Shot;

// What one card of the board prints, copied out of the shot.
struct BoardShotSnapshot {
  QUuid id;
  QString shotNumber;
  ShotStatus status = ShotStatus::pending;
  QString metaLine;
  QList<BoardField> fields;
  int referenceCount = 0;
  bool operator==(const BoardShotSnapshot &) const = default;

  static BoardShotSnapshot make(const Shot &shot, const QList<ProjectCustomColumn> &columns, int referenceCount);
};

// What the header of a board says.
struct BoardSheetSummary {
  QString projectName;
  QString scopeLabel;
  double aspectRatio = 16.0 / 9.0;
  QList<BoardField> metaItems;
  int shotCount = 0, doneCount = 0, denominator = 0, pendingCount = 0, reshootCount = 0, cancelledCount = 0;
  bool operator==(const BoardSheetSummary &) const = default;

  static BoardSheetSummary make(const Project &project, const QList<Shot *> &shots,
                                const std::optional<QString> &scopeLabel, const QDateTime &when);
};

// Frame width ÷ height by a stored orientation raw value; 16/9 for anything unknown.
double boardAspectRatio(const QString &orientationRaw);
// "4 秒", "2.5 秒"; nothing for an absent, NaN or non-positive duration.
std::optional<QString> boardDurationText(const std::optional<double> &seconds);
// 3 -> "3", 7.5 -> "7.5": whole values as integers, others in the shortest form that reads back.
QString shortestNumberText(double value);
// A shot's tags as one text, joined with the app language's list separator ("、" in Chinese).
QString joinedTags(const QStringList &tags);
// The meta line: size, movement, focal length, time, scene and duration joined with " · ".
QString boardMetaLine(const Shot &shot);

// Reference pictures handed to a board already decoded (previews and tests; exports read theirs
// through ReferencePictures as each page draws them).
struct BoardImages {
  QHash<QUuid, QImage> images;                       // first picture per shot
  QHash<QUuid, QList<std::optional<QImage>>> extra;  // second picture on, per shot with two or more paths
};

namespace BoardExport {
// Stored reference paths the export reads for the shot.
QStringList referencePaths(const Shot &shot, bool allReferences);
// Each shot's reference paths, read from the model so that the pictures can be decoded on
// another thread; only the first unless `allReferences`.
using ReferenceLists = QList<std::pair<QUuid, QStringList>>;
ReferenceLists referenceLists(const QList<Shot *> &shots, bool allReferences);
}  // namespace BoardExport

// Decodes one stored reference picture of the shot through the bounded decoder, or nothing (path not
// allowed, missing, broken). Pictures are read from local files only (object keys from the download
// cache, local paths only when this device stored them for the shot); EXIF applied.
std::optional<QImage> decodeReferenceImage(const QUuid &shot, const QString &path, int maxPixel);

// Reference pictures an export reads when it draws them, at the size they are drawn: a page or
// slice holds only its own pictures, and none stays once it is drawn. Safe on any thread.
struct ReferencePictures {
  // Pixels per point of a document page (216 dpi).
  static constexpr double kPagePixelsPerPoint = 3;

  QHash<QUuid, QStringList> paths;

  // Only the paths listed; with `readableOnly`, only pictures whose file can be read (a header
  // read, no decoding).
  static ReferencePictures of(const BoardExport::ReferenceLists &lists, bool readableOnly = false);
  int count(const QUuid &shot) const { return int(paths.value(shot).size()); }
  // Picture `index` of the shot, decoded just large enough to cover (or, with `cover` false, to
  // fit) `points` at `pixelsPerPoint`; nothing when it cannot be read.
  std::optional<QImage> picture(const QUuid &shot, int index, const QSizeF &points, bool cover = true,
                                double pixelsPerPoint = kPagePixelsPerPoint) const;
};
