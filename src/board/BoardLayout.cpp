/*
 * Works out a board's grid and which text rows its cards show, keeping no state of its own. The
 * grid width gives the column count, from which the card width and the rows of shots follow. Each
 * shot's filled fields become a bit mask, OR-ed over its row, so a field that one shot fills
 * counts for the whole row.
 */
#include "board/BoardLayout.h"

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/Tr.h"

#include <algorithm>
#include <cmath>

namespace BoardLayout {

namespace {

bool blank(const QString &text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}
bool blank(const std::optional<QString> &text) { return !text || blank(*text); }

constexpr CardFieldMask bit(CardField field) { return CardFieldMask(1) << int(field); }

}  // namespace

// n cards of 240 need n slots less one gap, hence the added gap: a width of 1000 gives 1014 / 254,
// so 3 columns, and 1002 gives exactly 4.
int columnCount(double gridWidth) { return qMax(1, int(std::trunc((gridWidth + gap) / slot))); }

double cardWidth(double gridWidth) {
  const int columns = columnCount(gridWidth);
  // A width of 1000 leaves (1000 - 28) / 3 = 324, capped at 320. Below 160 the single card is
  // wider than the grid.
  return qMax(minCard, qMin(maxCard, (gridWidth - gap * (columns - 1)) / columns));
}

QList<QList<Shot *>> rows(const QList<Shot *> &shots, int columns) {
  QList<QList<Shot *>> out;
  // `columns` must be at least 1, as columnCount() ensures; with 0 the loop would not advance.
  // Seven shots in 3 columns make rows of 3, 3 and 1.
  for (qsizetype i = 0; i < shots.size(); i += columns) out.append(shots.mid(i, columns));
  return out;
}

CardFieldSet rowFields(const QList<Shot *> &row) { return fieldSet(rowFieldMask(row)); }

CardFieldMask fieldMask(const CardFieldSet &fields) {
  CardFieldMask mask = 0;
  for (CardField field : fields) mask |= bit(field);
  return mask;
}

CardFieldSet fieldSet(CardFieldMask mask) {
  CardFieldSet set;
  // Ends after the highest set bit: a mask of 5 has bits 0 and 2, giving size and focalLength.
  for (int f = 0; mask >> f; ++f)
    if (mask & (CardFieldMask(1) << f)) set.insert(CardField(f));
  return set;
}

CardFieldMask shotFieldMask(const Shot &shot) {
  // A stored value is blank exactly when its display text is; no lookup needed.
  CardFieldMask mask = 0;
  if (!blank(shot.size())) mask |= bit(CardField::size);
  if (!blank(shot.movement())) mask |= bit(CardField::movement);
  if (!blank(shot.focalLength())) mask |= bit(CardField::focalLength);
  if (shot.shootingTime()) mask |= bit(CardField::shootingTime);
  if (!blank(shot.shootingScene())) mask |= bit(CardField::shootingScene);
  if (!blank(shot.dialogue())) mask |= bit(CardField::dialogue);
  if (!blank(shot.note())) mask |= bit(CardField::note);
  if (!blank(shot.takeNote())) mask |= bit(CardField::takeNote);
  if (!shot.tags().isEmpty()) mask |= bit(CardField::tags);
  return mask;
}

CardFieldMask rowFieldMask(const QList<Shot *> &row) {
  CardFieldMask mask = 0;
  for (const Shot *shot : row) mask |= shotFieldMask(*shot);
  return mask;
}

double aspectRatio(const Project *project) {
  if (!project) return 16.0 / 9.0;
  return ::aspectRatio(project->orientation());
}

// The floor of 0.1 keeps a zero or negative ratio out of the division; 240 at 16/9 gives 135.
int imageHeight(double width, double ratio) { return int(std::round(width / qMax(ratio, 0.1))); }

std::optional<QString> durationChipText(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  const double s = *seconds;
  // The bound sits just under the qint64 limit, past which the cast is undefined. Infinity and NaN
  // take the general format below.
  if (std::isfinite(s) && s == std::trunc(s) && std::fabs(s) < 9.2e18) return QString::number(qint64(s)) + u's';
  return QString::number(s, 'g', QLocale::FloatingPointShortest) + u's';
}

bool rowVisible(const QList<CardField> &columns, const CardFieldSet &fields, const CardFieldSet &rowFieldSet) {
  for (CardField column : columns)
    if (fields.contains(column) && rowFieldSet.contains(column)) return true;
  return false;
}

QList<std::optional<QString>> metaValues(const Shot &shot, const QList<CardField> &columns, const CardFieldSet &fields) {
  QList<std::optional<QString>> out;
  for (CardField column : columns) {
    // A field switched off adds no entry, while an enabled one without a value adds an empty
    // optional, so positions need not match `columns`.
    if (!fields.contains(column)) continue;
    switch (column) {
    case CardField::size: out.append(shot.localizedSize()); break;
    case CardField::movement: out.append(shot.localizedMovement()); break;
    case CardField::focalLength: out.append(shot.focalLength()); break;
    case CardField::shootingTime: {
      std::optional<QString> time = shot.shootingTime();
      // Only a value among the listed options is translated; other text is passed on as stored.
      if (time && ShotFieldOptions::options(ShotFieldOptions::Category::shootingTime).contains(*time))
        time = appLanguageText(*time);
      out.append(time);
      break;
    }
    case CardField::shootingScene: out.append(shot.shootingScene()); break;
    case CardField::dialogue: out.append(shot.dialogue()); break;
    case CardField::note: out.append(shot.note()); break;
    case CardField::takeNote: out.append(shot.takeNote()); break;
    default: out.append(std::nullopt); break;
    }
  }
  return out;
}

QString metaLine(const QList<std::optional<QString>> &values, const std::optional<QString> &label) {
  QStringList parts;
  // Missing and empty values are dropped before joining, so no separator stands alone, and the
  // label appears only with text after it.
  for (const auto &value : values)
    if (value && !value->isEmpty()) parts.append(*value);
  const QString joined = parts.join(QStringLiteral(" · "));
  if (label && !joined.isEmpty()) return *label + QStringLiteral("：") + joined;
  return joined;
}

bool labelledRowShown(const std::optional<QString> &value) { return !blank(value); }

}  // namespace BoardLayout
