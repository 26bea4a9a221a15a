#include "collab/ActivityActions.h"

#include "model/Shot.h"

#include <QLocale>
#include <cmath>

namespace ActivityActions {

void applyRevert(const ActivitySync::ActRevert &revert, Shot &shot) {
  const QString &field = revert.field;
  const std::optional<QString> &from = revert.from;
  if (field == QLatin1String("size")) {
    shot.setSize(from.value_or(QString()));
  } else if (field == QLatin1String("movement")) {
    shot.setMovement(from.value_or(QString()));
  } else if (field == QLatin1String("focal_length")) {
    shot.setFocalLength(from);
  } else if (field == QLatin1String("shooting_time")) {
    shot.setShootingTime(from);
  } else if (field == QLatin1String("shooting_scene")) {
    shot.setShootingScene(from);
  } else if (field == QLatin1String("duration_sec")) {
    // The whole text must be a plain number: no blanks around it, no group separators.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = from && *from == from->trimmed();
    const double seconds = ok ? c.toDouble(*from, &ok) : 0.0;
    shot.setDurationSec(ok && std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt);
  } else if (field == QLatin1String("status")) {
    if (const auto status = from ? shotStatusFromRaw(*from) : std::nullopt) shot.setStatus(*status);
  } else if (field == QLatin1String("content")) {
    shot.setContent(from.value_or(QString()));
  } else if (field == QLatin1String("dialogue")) {
    shot.setDialogue(from);
  } else if (field == QLatin1String("note")) {
    shot.setNote(from);
  } else if (field == QLatin1String("take_note")) {
    shot.setTakeNote(from);
  } else if (field == QLatin1String("tags")) {
    shot.setTags(revert.fromList.value_or(QStringList()));
  }
}

}  // namespace ActivityActions
