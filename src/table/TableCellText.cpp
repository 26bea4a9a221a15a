/*
 * Maps a column identifier and a shot to the texts a table cell shows, edits and announces.
 * Display text goes through one lookup table of readers, which the plain cell text, the
 * hidden-column check and the accessibility label share. Edit text comes from the stored,
 * untranslated values instead, and the writer takes the same identifiers, so what one returns the
 * other can put back. Apart from tables built on first use, nothing is kept between calls.
 */
#include "table/TableCellText.h"

#include "model/Shot.h"
#include "editing/ShotFieldBinding.h"
#include "model/ShotFieldOptions.h"
#include "shots/ShotColumn.h"
#include "platform/Tr.h"

#include <QHash>
#include <cmath>

namespace TableCellText {

namespace {
const QString kCol = QStringLiteral("col.");
const QString kCustom = QStringLiteral("custom:");

QString orEmpty(const std::optional<QString> &v) { return v.value_or(QString()); }
// The reverse of orEmpty: a cleared text becomes an unset field, not a stored empty string.
std::optional<QString> noneIfEmpty(const QString &t) { return t.isEmpty() ? std::nullopt : std::optional<QString>(t); }
}  // namespace

const QStringList &builtInRawValues() {
  static const QStringList raws = [] {
    QStringList out;
    for (ShotColumn column : ShotColumns::all()) out << ShotColumns::rawValue(column);
    return out;
  }();
  return raws;
}

bool isBuiltInRaw(const QString &raw) { return ShotColumns::fromRawValue(raw).has_value(); }

QString defaultColumnTitle(const QString &columnID) { return columnTitle(columnID); }

// Three fields have a short label of their own; for the rest the prefix goes back on, since titles
// are looked up by full identifier: "size" becomes "col.size".
QString compactColumnTitle(const QString &raw) {
  if (raw == QLatin1String("shootingTime")) return qvtr("时段");
  if (raw == QLatin1String("shootingScene")) return qvtr(QvMeaning{"location"}, "场景");  // says what the header says
  if (raw == QLatin1String("note")) return qvtr("备注");
  return defaultColumnTitle(kCol + raw);
}

// The lambdas capture nothing, which lets them convert to plain function pointers; one with a
// capture would not compile as a CellTextReader.
CellTextReader cellDisplayTextReader(const QString &raw) {
  static const QHash<QString, CellTextReader> readers{
      {QStringLiteral("size"), [](const Shot &s) { return s.localizedSize(); }},
      {QStringLiteral("movement"), [](const Shot &s) { return s.localizedMovement(); }},
      {QStringLiteral("shootingTime"), [](const Shot &s) { return orEmpty(s.localizedShootingTime()); }},
      {QStringLiteral("focalLength"), [](const Shot &s) { return orEmpty(s.focalLength()); }},
      {QStringLiteral("shootingScene"), [](const Shot &s) { return orEmpty(s.shootingScene()); }},
      {QStringLiteral("dialogue"), [](const Shot &s) { return orEmpty(s.dialogue()); }},
      {QStringLiteral("note"), [](const Shot &s) { return orEmpty(s.note()); }},
      {QStringLiteral("takeNote"), [](const Shot &s) { return orEmpty(s.takeNote()); }},
      {QStringLiteral("duration"), [](const Shot &s) { return ::durationText(s.durationSec()); }},
      {QStringLiteral("status"), [](const Shot &s) { return displayName(s.status()); }},
      {QStringLiteral("tags"), [](const Shot &s) { return s.tags().join(QStringLiteral("、")); }},
  };
  return readers.value(raw, nullptr);
}

CellTextReader cellSourceReader(const QString &raw) {
  if (raw == QLatin1String("size")) return [](const Shot &s) { return s.size(); };
  if (raw == QLatin1String("movement")) return [](const Shot &s) { return s.movement(); };
  if (raw == QLatin1String("shootingTime")) return [](const Shot &s) { return orEmpty(s.shootingTime()); };
  return nullptr;
}

QString cellDisplayText(const QString &raw, const Shot &shot) {
  const CellTextReader read = cellDisplayTextReader(raw);
  return read ? read(shot) : QString();
}

// No value means the column has no text to edit, as with "thumb" and "col.status"; an empty string
// means an editable cell that is blank.
std::optional<QString> cellEditText(const QString &id, const Shot &shot) {
  if (id == QLatin1String("num")) return shot.shotNumber();
  if (id == QLatin1String("content")) return shot.content();
  if (id.startsWith(kCustom)) return shot.customFieldValue(id.mid(kCustom.size())).value_or(QString());
  if (!id.startsWith(kCol)) return std::nullopt;
  // The 4 is the length of "col." and must follow kCol if that changes.
  const QString raw = id.mid(4);
  if (raw == QLatin1String("size")) return shot.size();
  if (raw == QLatin1String("movement")) return shot.movement();
  if (raw == QLatin1String("focalLength")) return orEmpty(shot.focalLength());
  if (raw == QLatin1String("shootingTime")) return orEmpty(shot.shootingTime());
  if (raw == QLatin1String("shootingScene")) return orEmpty(shot.shootingScene());
  if (raw == QLatin1String("dialogue")) return orEmpty(shot.dialogue());
  if (raw == QLatin1String("note")) return orEmpty(shot.note());
  if (raw == QLatin1String("takeNote")) return orEmpty(shot.takeNote());
  if (raw == QLatin1String("duration")) {
    if (!shot.durationSec()) return QString();
    // The standard text of a real: 5 reads "5.0".
    const double v = *shot.durationSec();
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 reads "0.3". The format
    // drops trailing zeros, hence the ".0" added to whole numbers; 1e20 becomes "1e+20", which the
    // exponent test leaves alone.
    QString s = QString::number(v, 'g', 15);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
  }
  // Joined by line breaks, not by the "、" used for display, because setCellEditText splits on the
  // same character.
  if (raw == QLatin1String("tags")) return shot.tags().join(QLatin1Char('\n'));
  return std::nullopt;
}

void setCellEditText(const QString &text, const QString &id, Shot &shot) {
  if (id == QLatin1String("num")) return shot.setShotNumber(text);
  if (id == QLatin1String("content")) return shot.setContent(text);
  if (id.startsWith(kCustom)) {
    // Changes one entry in a copy and hands the whole set back, so the other custom fields keep
    // their values.
    auto fields = shot.customFields();
    fields.insert(id.mid(kCustom.size()), text);
    shot.setCustomFields(fields);
    return;
  }
  if (!id.startsWith(kCol)) return;
  const QString raw = id.mid(4);
  // Only time and scene use the trimmed text: a lone space clears them, but stays as typed in a
  // note.
  const QString trimmed = text.trimmed();
  if (raw == QLatin1String("size")) shot.setSize(text);
  else if (raw == QLatin1String("movement")) shot.setMovement(text);
  else if (raw == QLatin1String("focalLength")) shot.setFocalLength(noneIfEmpty(text));
  else if (raw == QLatin1String("dialogue")) shot.setDialogue(noneIfEmpty(text));
  else if (raw == QLatin1String("note")) shot.setNote(noneIfEmpty(text));
  else if (raw == QLatin1String("takeNote")) shot.setTakeNote(noneIfEmpty(text));
  else if (raw == QLatin1String("shootingTime")) shot.setShootingTime(noneIfEmpty(trimmed));
  else if (raw == QLatin1String("shootingScene")) shot.setShootingScene(noneIfEmpty(trimmed));
  else if (raw == QLatin1String("duration")) {
    bool ok = false;
    // Parses with a decimal point whatever the locale, matching the edit text. Text that is no
    // number, the empty one included, unsets the duration, which is how undo restores a missing
    // one.
    const double v = text.toDouble(&ok);
    shot.setDurationSec(ok ? std::optional<double>(v) : std::nullopt);
  } else if (raw == QLatin1String("tags")) {
    // Splitting an empty string would give a list with one empty tag, so that case is handled
    // apart.
    shot.setTags(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
  }
}

QStringList hiddenColumnsWithContent(const Shot &shot, const QStringList &visible) {
  QStringList out;
  for (const QString &raw : builtInRawValues()) {
    // Status is left out whatever its value.
    if (visible.contains(raw) || raw == QLatin1String("status")) continue;
    bool has = false;
    // Presence decides here, so a stored duration of 0 counts as content, whereas the text fields
    // need something other than white space.
    if (raw == QLatin1String("duration")) has = shot.durationSec().has_value();
    else if (raw == QLatin1String("tags")) has = !shot.tags().isEmpty();
    else has = !cellDisplayText(raw, shot).trimmed().isEmpty();
    if (has) out << raw;
  }
  return out;
}

// Returns a copy of the first column with a matching id; a column missing from the list gives
// nothing, even if the shot still holds a value for it.
std::optional<ProjectCustomColumn> customColumn(const QString &id, const QList<ProjectCustomColumn> &columns) {
  if (!id.startsWith(kCustom)) return std::nullopt;
  const QString key = id.mid(kCustom.size());
  for (const auto &c : columns)
    if (c.id == key) return c;
  return std::nullopt;
}

std::optional<CellLabel> accessibilityCellText(const Shot &shot, const QString &id,
                                               const QList<ProjectCustomColumn> &customColumns,
                                               const std::function<QString(const QString &)> &title) {
  const QString empty = qvtr("空");
  auto orE = [&](const QString &t) { return t.isEmpty() ? empty : t; };
  auto make = [](const QString &heading, const QString &value, bool popup = false) {
    return CellLabel{heading + QStringLiteral("：") + value, popup, heading, value};
  };
  if (id == QLatin1String("num")) return make(qvtr("镜号"), shot.shotNumber());
  if (id == QLatin1String("thumb")) {
    const qsizetype n = shot.referenceImageCount();
    return make(qvtr("参考图"), n == 0 ? empty : qvtr("%lld 张", static_cast<qint64>(n)));
  }
  if (id == QLatin1String("content")) return make(qvtr("画面内容"), orE(shot.content()));
  if (auto custom = customColumn(id, customColumns)) {
    const QString value = shot.customFieldValue(custom->id).value_or(QString());
    return make(custom->name, orE(custom->displayValue(value).value_or(QString())), custom->isSelect());
  }
  // Checked before asking for a title, so an unknown "col." identifier gives no label instead of
  // one with a blank value.
  if (id.startsWith(kCol) && isBuiltInRaw(id.mid(4))) return make(title(id), orE(cellDisplayText(id.mid(4), shot)));
  return std::nullopt;
}

QString rowAccessibilityLabel(const Shot &shot, bool manageMode, bool checked) {
  QStringList parts;
  parts << qvtr("镜头 %@", shot.shotNumber());
  parts << (shot.content().isEmpty() ? qvtr("未填写画面内容") : shot.content());
  parts << displayName(shot.status());
  if (!shot.tags().isEmpty()) parts << shot.tags().join(QStringLiteral("、"));
  // Outside manage mode the selection is not mentioned; within it, an unchecked row says so too.
  if (manageMode) parts << (checked ? qvtr("已选") : qvtr("未选"));
  return parts.join(qvtr("，"));
}

}  // namespace TableCellText
