#include "shots/ShotColumn.h"

#include "platform/Tr.h"

namespace {

struct ColumnInfo {
  ShotColumn column;
  const char *raw;
  const char *serverKey;
  const char *title;
};

constexpr ColumnInfo kColumns[] = {
    {ShotColumn::size, "size", "size", QV_TR_NOOP("景别")},
    {ShotColumn::movement, "movement", "movement", QV_TR_NOOP("运镜")},
    {ShotColumn::focalLength, "focalLength", "focal_length", QV_TR_NOOP("焦段")},
    {ShotColumn::shootingTime, "shootingTime", "shooting_time", QV_TR_NOOP("场景时段")},
    {ShotColumn::shootingScene, "shootingScene", "shooting_scene", QV_TR_NOOP("拍摄场景")},
    {ShotColumn::duration, "duration", "duration_sec", QV_TR_NOOP("时长")},
    {ShotColumn::status, "status", "status", QV_TR_NOOP("状态")},
    {ShotColumn::tags, "tags", "tags", QV_TR_NOOP("标签")},
    {ShotColumn::dialogue, "dialogue", "dialogue", QV_TR_NOOP("台词")},
    {ShotColumn::note, "note", "note", QV_TR_NOOP("拍摄备注")},
    {ShotColumn::takeNote, "takeNote", "take_note", QV_TR_NOOP("实拍记录")},
};

const ColumnInfo &info(ShotColumn column) { return kColumns[static_cast<int>(column)]; }

}  // namespace

namespace ShotColumns {

const QList<ShotColumn> &all() {
  static const QList<ShotColumn> columns = [] {
    QList<ShotColumn> list;
    for (const auto &c : kColumns) list.append(c.column);
    return list;
  }();
  return columns;
}

QString rawValue(ShotColumn column) { return QString::fromLatin1(info(column).raw); }

std::optional<ShotColumn> fromRawValue(const QString &raw) {
  for (const auto &c : kColumns)
    if (raw == QLatin1String(c.raw)) return c.column;
  return std::nullopt;
}

QString serverKey(ShotColumn column) { return QString::fromLatin1(info(column).serverKey); }

std::optional<ShotColumn> fromServerKey(const QString &key) {
  for (const auto &c : kColumns)
    if (key == QLatin1String(c.serverKey)) return c.column;
  return std::nullopt;
}

QString title(ShotColumn column) { return qvtr(info(column).title); }

QString columnID(ShotColumn column) { return QLatin1String(ShotColumnIDs::builtInPrefix) + rawValue(column); }

}  // namespace ShotColumns

namespace ShotColumnIDs {

bool isCustom(const QString &columnID) { return columnID.startsWith(QLatin1String(customPrefix)); }

QString custom(const QString &customColumnID) { return QLatin1String(customPrefix) + customColumnID; }

}  // namespace ShotColumnIDs

QString columnTitle(const QString &columnID) {
  if (ShotColumnIDs::isCustom(columnID)) return columnID;
  if (columnID == QLatin1String(ShotColumnIDs::number)) return qvtr("镜号");
  if (columnID == QLatin1String(ShotColumnIDs::thumbnail)) return qvtr("参考图");
  if (columnID == QLatin1String(ShotColumnIDs::content)) return qvtr("画面内容");
  // The prefix is dropped without being compared.
  if (const auto column = ShotColumns::fromRawValue(columnID.mid(4))) return ShotColumns::title(*column);
  return columnID;
}
