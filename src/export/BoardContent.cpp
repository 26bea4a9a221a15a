#include "export/BoardContent.h"

#include "imagecodec/ImageDecode.h"

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/ReferenceImageFiles.h"

#include <QImageReader>
#include <cmath>

namespace {

QString trimmedPart(const std::optional<QString> &v) {
  if (!v) return {};
  const QString t = v->trimmed();
  return t == QLatin1String("-") ? QString() : t;
}

}  // namespace

double boardAspectRatio(const QString &raw) {
  const auto o = projectOrientationFromRaw(raw);
  return o ? aspectRatio(*o) : 16.0 / 9.0;
}

QString shortestNumberText(double v) {
  if (v == std::round(v) && std::abs(v) < 1e15) return QString::number(qint64(std::round(v)));
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> boardDurationText(const std::optional<double> &s) {
  if (!s || std::isnan(*s) || !(*s > 0)) return std::nullopt;
  return qvtr("%@ 秒", shortestNumberText(*s));
}

QString joinedTags(const QStringList &tags) { return tags.join(qvtr("、")); }

QString boardMetaLine(const Shot &shot) {
  QStringList parts;
  for (const auto &part : {std::optional<QString>(shot.localizedSize()), std::optional<QString>(shot.localizedMovement()),
                           shot.focalLength(), shot.localizedShootingTime(), shot.shootingScene(),
                           boardDurationText(shot.durationSec())}) {
    const QString t = trimmedPart(part);
    if (!t.isEmpty()) parts << t;
  }
  return parts.join(QStringLiteral(" · "));
}

BoardShotSnapshot BoardShotSnapshot::make(const Shot &shot, const QList<ProjectCustomColumn> &columns,
                                          int referenceCount) {
  BoardShotSnapshot s;
  s.id = shot.remoteID();
  s.shotNumber = shot.shotNumber();
  s.status = shot.status();
  s.metaLine = boardMetaLine(shot);
  s.referenceCount = referenceCount;
  QList<BoardField> rows{{qvtr("画面"), shot.content()},
                         {qvtr("台词"), shot.dialogue().value_or(QString())},
                         {qvtr("拍摄备注 / 机位"), shot.note().value_or(QString())},
                         {qvtr("实拍记录"), shot.takeNote().value_or(QString())}};
  const QMap<QString, QString> values = shot.customFields();
  for (const ProjectCustomColumn &c : columns) {
    if (c.isDeleted()) continue;
    const QString raw = values.value(c.id);
    QString value = raw;
    if (c.type == QLatin1String("select")) {
      value.clear();
      if (c.options)
        for (const auto &o : *c.options)
          if (o.id == raw) {
            value = o.name;
            break;
          }
    }
    rows.append({c.name, value});
  }
  rows.append({qvtr("标签"), joinedTags(shot.tags())});
  for (BoardField &f : rows) {
    f.value = f.value.trimmed();
    if (f.value == QLatin1String("-")) f.value.clear();
    if (!f.value.isEmpty()) s.fields.append(f);
  }
  return s;
}

BoardSheetSummary BoardSheetSummary::make(const Project &project, const QList<Shot *> &shots,
                                          const std::optional<QString> &scopeLabel, const QDateTime &when) {
  BoardSheetSummary s;
  s.projectName = project.name();
  s.scopeLabel = scopeLabel.value_or(qvtr("全部镜头"));
  s.aspectRatio = boardAspectRatio(project.orientationRawValue());
  s.metaItems = PDFCallSheetHeader::projectSpecs(project, int(shots.size()), s.scopeLabel, when);
  s.shotCount = int(shots.size());
  for (const Shot *shot : shots) {
    switch (shot->status()) {
      case ShotStatus::shot: ++s.doneCount; break;
      case ShotStatus::pending: ++s.pendingCount; break;
      case ShotStatus::reshoot: ++s.reshootCount; break;
      case ShotStatus::cancelled: ++s.cancelledCount; break;
    }
    if (shot->status() != ShotStatus::cancelled) ++s.denominator;
  }
  return s;
}

ReferencePictures ReferencePictures::of(const BoardExport::ReferenceLists &lists, bool readableOnly) {
  ReferencePictures out;
  for (const auto &[shot, paths] : lists) {
    QStringList kept;
    for (const QString &path : paths) {
      const auto file = readableOnly ? ReferenceImageFiles::resolveReferenceImageURL(shot, path) : std::nullopt;
      if (!readableOnly || (file && QImageReader(*file).size().isValid())) kept << path;
    }
    out.paths.insert(shot, kept);
  }
  return out;
}

namespace {

// A picture already found by ReferenceImageFiles (finding it again costs a walk of its path).
std::optional<QImage> decodeFoundImage(const QString &file, int maxPixel) {
  QImage image = ImageDecode::decodeFile(file, maxPixel > 0 ? std::optional<int>(maxPixel) : std::nullopt);
  if (image.isNull()) return std::nullopt;
  return image;
}

}  // namespace

std::optional<QImage> ReferencePictures::picture(const QUuid &shot, int index, const QSizeF &points, bool cover,
                                                 double pixelsPerPoint) const {
  const QStringList list = paths.value(shot);
  if (index < 0 || index >= list.size() || !(points.width() > 0) || !(points.height() > 0)) return std::nullopt;
  const auto file = ReferenceImageFiles::resolveReferenceImageURL(shot, list.at(index));
  if (!file) return std::nullopt;
  // The longer side the drawn picture needs, from the picture's own size (turned as it shows), read
  // from the header the decode reads; the file is streamed to the decoder.
  const auto needed = [&](QSize shown) {
    if (shown.width() < 1 || shown.height() < 1) return int(std::ceil(std::max(points.width(), points.height()) * pixelsPerPoint));
    const double sx = points.width() / shown.width(), sy = points.height() / shown.height();
    const double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
    return int(std::ceil(std::max(shown.width(), shown.height()) * scale * pixelsPerPoint));
  };
  QImage image = ImageDecode::decodeFile(*file, ImageDecode::MaxPixelFor(needed));
  if (image.isNull()) return std::nullopt;
  return image;
}

std::optional<QImage> decodeReferenceImage(const QUuid &shot, const QString &path, int maxPixel) {
  const auto file = ReferenceImageFiles::resolveReferenceImageURL(shot, path);
  if (!file) return std::nullopt;
  return decodeFoundImage(*file, maxPixel);
}

namespace BoardExport {

QStringList referencePaths(const Shot &shot, bool allReferences) {
  if (allReferences && !shot.refImagePaths().isEmpty()) return shot.refImagePaths();
  if (const auto p = shot.primaryRefImagePath()) return {*p};
  return {};
}

ReferenceLists referenceLists(const QList<Shot *> &shots, bool allReferences) {
  ReferenceLists out;
  out.reserve(shots.size());
  for (const Shot *shot : shots) {
    QStringList paths = referencePaths(*shot, allReferences);
    if (!allReferences) paths = paths.mid(0, 1);
    out.append({shot->remoteID(), paths});
  }
  return out;
}

}  // namespace BoardExport
