#include "editing/ShotSnapshot.h"

#include "model/Shot.h"

#include <QDateTime>

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text) {
  if (!text) return std::nullopt;
  const QString t = text->trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

}  // namespace

ShotSnapshot ShotSnapshot::of(const Shot &shot) {
  ShotSnapshot s;
  s.order = shot.order();
  s.shotNumber = shot.shotNumber();
  s.size = shot.size();
  s.movement = shot.movement();
  s.focalLength = shot.focalLength();
  s.shootingTime = shot.shootingTime();
  s.shootingScene = shot.shootingScene();
  s.content = shot.content();
  s.dialogue = shot.dialogue();
  s.durationSec = shot.durationSec();
  s.note = shot.note();
  s.takeNote = shot.takeNote();
  s.tags = shot.tags();
  s.customFieldsJSON = shot.customFieldsJSON();
  s.refImagePath = shot.refImagePath();
  s.refImagePaths = shot.refImagePaths();
  s.status = shot.status();
  return s;
}

Shot *ShotSnapshot::makeShot() const {
  auto *shot = new Shot(order, shotNumber, size, movement, focalLength, trimmedOrNone(shootingTime),
                        trimmedOrNone(shootingScene), content, dialogue, durationSec, note, takeNote, {}, status,
                        std::nullopt, QDateTime::currentDateTimeUtc(), true);
  QStringList paths = refImagePaths;
  if (paths.isEmpty() && refImagePath) paths = {*refImagePath};
  shot->setAllRefImagePaths(paths);
  shot->setTags(tags);
  shot->setCustomFieldsJSON(customFieldsJSON);
  return shot;
}
