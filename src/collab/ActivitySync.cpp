#include "collab/ActivitySync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "backend/TableQuery.h"
#include "collab/ShotCommentSync.h"
#include "model/Membership.h"
#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "model/ShotTagRules.h"
#include "platform/Graphemes.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/ThemeColors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <cmath>

namespace ActivitySync {

namespace {

QString trimmed(const QString &text) { return text.trimmed(); }

// The first `n` user-perceived characters, or none when the text is not longer.
std::optional<QString> graphemePrefix(const QString &text, int n) {
  if (Graphemes::count(text) <= n) return std::nullopt;
  return Graphemes::first(text, n);
}

QString numberText(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return QString::number(qint64(d));
  return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> metaText(const Metadata &metadata, const QString &key) {
  const auto it = metadata.constFind(key);
  return it == metadata.cend() ? std::nullopt : valueTextOf(*it);
}

ActSeg shotChip(const std::optional<QString> &number) {
  return ActSeg::chip(qvtr("镜号 %@", number.value_or(QStringLiteral("--"))));
}

struct ChangeEntry {
  QString label;
  QList<ActSeg> segs;
};

std::optional<ChangeEntry> changeEntry(const QJsonValue &element, bool skipImagePath) {
  if (!element.isObject()) return std::nullopt;
  const QJsonObject object = element.toObject();
  const auto field = valueTextOf(object.value(QLatin1String("field")));
  if (!field) return std::nullopt;
  if (skipImagePath && *field == QLatin1String("ref_image_path")) return std::nullopt;
  const QString label = fieldLabel(*field);
  const auto rawFrom = valueTextOf(object.value(QLatin1String("from")));
  const auto rawTo = valueTextOf(object.value(QLatin1String("to")));
  const auto from = valueText(*field, rawFrom);
  const auto to = valueText(*field, rawTo);
  const QString colon = QStringLiteral("：");
  ChangeEntry entry{label, {}};
  if (*field == QLatin1String("ref_image_path")) {
    entry.segs = {ActSeg::txt(qvtr("更换了参考图"))};
  } else if (*field == QLatin1String("tags")) {
    QString change = ShotTagRules::changeText(textList(object.value(QLatin1String("from"))),
                                              textList(object.value(QLatin1String("to"))));
    if (change.isEmpty()) change = qvtr("空");
    entry.segs = {ActSeg::txt(label + colon), ActSeg::val(change)};
  } else if (*field == QLatin1String("status")) {
    if (rawFrom)
      entry.segs = {ActSeg::txt(qvtr("%@由 ", label)), statusSeg(rawFrom), ActSeg::txt(qvtr(" 改为 ")), statusSeg(rawTo)};
    else
      entry.segs = {ActSeg::txt(qvtr("%@改为 ", label)), statusSeg(rawTo)};
  } else if (from.has_value() == to.has_value()) {
    entry.segs = {ActSeg::txt(qvtr("%@由 ", label)), ActSeg::val(from.value_or(qvtr("空"))), ActSeg::txt(qvtr(" 改为 ")),
                  ActSeg::val(to.value_or(qvtr("空")))};
  } else if (from) {
    entry.segs = {ActSeg::txt(qvtr("清空了 %@", label))};
  } else {
    entry.segs = {ActSeg::txt(qvtr("%@填为 ", label)), ActSeg::val(*to)};
  }
  return entry;
}

QList<ChangeEntry> changeEntries(const Metadata &metadata, bool skipImagePath) {
  QList<ChangeEntry> entries;
  const QJsonValue changes = metadata.value(QStringLiteral("changes"));
  if (!changes.isArray()) return entries;
  for (const QJsonValue &element : changes.toArray())
    if (auto entry = changeEntry(element, skipImagePath)) entries.append(*entry);
  return entries;
}

void shotEdit(const EventRow &event, const Metadata &metadata, const std::optional<QString> &number, ActItem &item) {
  item.revertEntityID = event.entity_id;
  item.revertChanges = revertChanges(metadata);
  const auto images = imageChange(metadata);
  QList<ChangeEntry> entries = changeEntries(metadata, images.has_value());
  if (images) {
    item.revertImages = images;
    if (entries.isEmpty()) {
      item.segs << ActSeg::txt(qvtr(" 在 ")) << shotChip(number) << ActSeg::txt(QStringLiteral(" ") + imageChangeText(*images));
      return;
    }
    entries.append({fieldLabel(QStringLiteral("ref_image_path")), {ActSeg::txt(imageChangeText(*images))}});
  }
  if (entries.isEmpty()) {
    item.segs << ActSeg::txt(qvtr(" 编辑了 ")) << shotChip(number);
  } else if (entries.size() == 1) {
    item.segs << ActSeg::txt(qvtr(" 把 ")) << shotChip(number) << ActSeg::txt(qvtr(" 的")) << entries.first().segs;
  } else {
    QStringList labels;
    for (int i = 0; i < entries.size() && i < 3; ++i) labels << entries[i].label;
    const qsizetype n = entries.size();
    const QString suffix = n < 4 ? QString() : qvtr(" 等%lld项", qint64(n));
    item.segs << ActSeg::txt(qvtr(" 修改了 ")) << shotChip(number)
              << ActSeg::txt(qvtr(" 的 %@%@", labels.join(QStringLiteral("、")), suffix));
  }
}

void permissionSegments(const Metadata &metadata, QList<ActSeg> &segs) {
  if (const auto permission = metaText(metadata, QStringLiteral("permission"))) {
    segs << ActSeg::txt(qvtr("，权限：")) << ActSeg::perm(label(permissionLevelFromServerValue(*permission)));
  }
  if (const auto role = RoleTags::displayLabel(metaText(metadata, QStringLiteral("role_label")), RoleTag::other))
    segs << ActSeg::txt(qvtr(" · 角色：")) << ActSeg::perm(*role);
}

int paletteIndexFor(const QString &seed) {
  return int(qHash(seed) % avatarPalette().size());
}

}  // namespace

EventRow EventRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  EventRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.actor_id = json.optionalUuid(QLatin1String("actor_id"));
  row.kind = json.text(QLatin1String("kind"));
  row.entity_type = json.text(QLatin1String("entity_type"));
  row.entity_id = json.optionalUuid(QLatin1String("entity_id"));
  row.summary = json.text(QLatin1String("summary"));
  const QJsonValue metadata = object.value(QLatin1String("metadata"));
  if (!metadata.isUndefined() && !metadata.isNull()) {
    if (!metadata.isObject()) throw BackendError::decoding(QStringLiteral("metadata: expected an object"));
    row.metadata = Metadata();
    const QJsonObject o = metadata.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) row.metadata->insert(it.key(), it.value());
  }
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

std::optional<QString> valueTextOf(const QJsonValue &value) {
  if (value.isString()) {
    const QString t = trimmed(value.toString());
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  }
  if (value.isDouble()) return numberText(value.toDouble());
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return std::nullopt;
}

QStringList textList(const QJsonValue &value) {
  QStringList list;
  if (!value.isArray()) return list;
  for (const QJsonValue &element : value.toArray())
    if (auto t = valueTextOf(element)) list << *t;
  return list;
}

QString fieldLabel(const QString &field) {
  static const QHash<QString, const char *> labels{
      {QStringLiteral("shot_number"), "镜号"},     {QStringLiteral("size"), "景别"},
      {QStringLiteral("movement"), "运镜"},        {QStringLiteral("focal_length"), "焦段"},
      {QStringLiteral("shooting_time"), "场景时段"}, {QStringLiteral("shooting_scene"), "拍摄场景"},
      {QStringLiteral("content"), "画面内容"},      {QStringLiteral("dialogue"), "台词"},
      {QStringLiteral("duration_sec"), "时长"},    {QStringLiteral("note"), "备注/机位"},
      {QStringLiteral("take_note"), "实拍记录"},    {QStringLiteral("status"), "状态"},
      {QStringLiteral("ref_image_path"), "参考图"}, {QStringLiteral("tags"), "标签"}};
  const auto it = labels.constFind(field);
  return it == labels.cend() ? field : qvtr(*it);
}

std::optional<QString> valueText(const QString &field, const std::optional<QString> &raw) {
  if (!raw || raw->trimmed().isEmpty()) return std::nullopt;
  const QString text = raw->trimmed();
  if (field == QLatin1String("status")) {
    if (const auto status = shotStatusFromRaw(text)) return displayName(*status);
    return text;
  }
  if (field == QLatin1String("duration_sec")) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (ok && std::isfinite(seconds)) return qvtr("%@ 秒", numberText(seconds));
  }
  if (const auto cut = graphemePrefix(text, 24)) return *cut + QStringLiteral("…");
  return text;
}

ActSeg statusSeg(const std::optional<QString> &raw) {
  if (!raw) return ActSeg::val(qvtr("空"));
  if (const auto status = shotStatusFromRaw(*raw)) return ActSeg::of(*status);
  return ActSeg::val(*raw);
}

std::optional<ReferenceImageHistory::Change> imageChange(const Metadata &metadata) {
  const QJsonValue images = metadata.value(QStringLiteral("ref_images"));
  if (!images.isObject()) return std::nullopt;
  const QJsonObject o = images.toObject();
  if (!o.value(QLatin1String("from")).isArray() || !o.value(QLatin1String("to")).isArray()) return std::nullopt;
  return ReferenceImageHistory::Change{textList(o.value(QLatin1String("from"))), textList(o.value(QLatin1String("to")))};
}

QString imageChangeText(const ReferenceImageHistory::Change &change) {
  using Type = ReferenceImageHistory::Kind::Type;
  const ReferenceImageHistory::Kind kind = ReferenceImageHistory::kind(change);
  switch (kind.type) {
    case Type::removed: return qvtr("删除了 %lld 张参考图", qint64(kind.count));
    case Type::added: return qvtr("添加了 %lld 张参考图", qint64(kind.count));
    case Type::replaced: return qvtr("更换了参考图");
    case Type::coverChanged: return qvtr("更换了封面");
    case Type::reordered: break;
  }
  return qvtr("调整了参考图顺序");
}

QList<ActRevert> revertChanges(const Metadata &metadata) {
  QList<ActRevert> reverts;
  const QJsonValue changes = metadata.value(QStringLiteral("changes"));
  if (!changes.isArray()) return reverts;
  for (const QJsonValue &element : changes.toArray()) {
    if (!element.isObject() || element.toObject().isEmpty()) continue;
    const QJsonObject o = element.toObject();
    const auto field = valueTextOf(o.value(QLatin1String("field")));
    if (!field || *field == QLatin1String("shot_number") || *field == QLatin1String("order") ||
        *field == QLatin1String("ref_image_path"))
      continue;
    if (*field == QLatin1String("tags"))
      reverts.append({*field, std::nullopt, textList(o.value(QLatin1String("from")))});
    else
      reverts.append({*field, valueTextOf(o.value(QLatin1String("from"))), std::nullopt});
  }
  return reverts;
}

QString relativeTime(const QDateTime &date, const QDateTime &now) {
  const qint64 elapsed = date.secsTo(now);
  const QDate day = date.toLocalTime().date();
  const QDate today = now.toLocalTime().date();
  if (day == today) {
    if (elapsed < 60) return qvtr("刚刚");
    if (elapsed < 3600) return qvtr("%lld 分钟前", elapsed / 60);
    return qvtr("%lld 小时前", elapsed / 3600);
  }
  const QLocale locale = appLocale();
  if (day == today.addDays(-1)) return qvtr("昨天 %@", locale.toString(date.toLocalTime().time(), QStringLiteral("HH:mm")));
  int weekYear = 0, nowWeekYear = 0;
  if (day.weekNumber(&weekYear) == today.weekNumber(&nowWeekYear) && weekYear == nowWeekYear)
    return locale.toString(day, QStringLiteral("ddd"));
  return locale.toString(day, QStringLiteral("M/d"));
}

namespace {

// The members whose edits were newer than a delete that took them: who, and which fields.
void deletedEditSegments(const Metadata &metadata, const QHash<QString, QString> &names, QList<ActSeg> &segs) {
  const QJsonValue edits = metadata.value(QStringLiteral("newer_edits"));
  if (!edits.isArray()) return;
  for (const QJsonValue &element : edits.toArray()) {
    const QJsonObject entry = element.toObject();
    QStringList labels;
    for (const QJsonValue &field : entry.value(QLatin1String("fields")).toArray())
      if (field.isString()) labels.append(fieldLabel(field.toString() == QLatin1String("ref_image_paths")
                                                         ? QStringLiteral("ref_image_path")
                                                         : field.toString()));
    if (labels.isEmpty()) continue;
    const QString user = entry.value(QLatin1String("user_id")).toString().toLower();
    const QString name = names.value(user, qvtr(QvMeaning{"person"}, "成员"));
    segs << ActSeg::txt(qvtr("（%@ 在删除之后的修改随之删除：%@）", name, labels.join(QStringLiteral("、"))));
  }
}

}  // namespace

ActItem makeItem(const EventRow &event, const QString &projectName, const QHash<QString, QString> &names,
                 const QDateTime &now) {
  ActItem item;
  item.id = event.id;
  item.date = parseBackendTimestamp(event.created_at).value_or(now);
  const QString key = event.actor_id ? StrictJson::uuidText(*event.actor_id).toLower() : QString();
  const QString name = names.value(key, qvtr(QvMeaning{"person"}, "成员"));
  item.paletteIndex = paletteIndexFor(event.actor_id ? StrictJson::uuidText(*event.actor_id) : name);
  const Metadata metadata = event.metadata.value_or(Metadata());
  const auto number = metaText(metadata, QStringLiteral("shot_number"));
  item.segs << ActSeg::bold(name);
  const QString &kind = event.kind;
  if (kind == QLatin1String("project.created")) {
    item.type = ActType::create;
    item.segs << ActSeg::txt(qvtr(" 创建了项目 ")) << ActSeg::chip(projectName);
  } else if (kind == QLatin1String("project.updated")) {
    item.type = ActType::edit;
    item.segs << ActSeg::txt(qvtr(" 更新了项目信息"));
  } else if (kind == QLatin1String("shot.created")) {
    item.type = ActType::add;
    item.segs << ActSeg::txt(qvtr(" 添加了 ")) << shotChip(number);
  } else if (kind == QLatin1String("shot.deleted")) {
    item.type = ActType::remove;
    item.segs << ActSeg::txt(qvtr(" 删除了 ")) << shotChip(number);
    deletedEditSegments(metadata, names, item.segs);
    item.restoreEventID = event.id;
  } else if (kind == QLatin1String("shot.status_updated")) {
    item.type = ActType::status;
    const auto status = metaText(metadata, QStringLiteral("status"));
    item.segs << ActSeg::txt(qvtr(" 把 ")) << shotChip(number) << ActSeg::txt(qvtr(" 的状态改为 "))
              << (status ? statusSeg(status) : ActSeg::val(QStringLiteral("—")));
  } else if (kind == QLatin1String("shot.commented")) {
    item.type = ActType::comment;
    item.segs << ActSeg::txt(qvtr(" 评论了 ")) << shotChip(number);
    item.comment = metaText(metadata, QStringLiteral("comment"));
  } else if (kind == QLatin1String("shot.updated")) {
    item.type = ActType::edit;
    shotEdit(event, metadata, number, item);
  } else if (kind == QLatin1String("member.removed")) {
    item.type = ActType::member;
    item.segs << ActSeg::txt(qvtr(" 移除了成员"));
  } else if (kind == QLatin1String("member.left")) {
    item.type = ActType::member;
    item.segs << ActSeg::txt(qvtr(" 退出了项目"));
  } else if (kind == QLatin1String("member.added")) {
    item.type = ActType::member;
    item.segs << ActSeg::txt(qvtr(" 加入了项目"));
    permissionSegments(metadata, item.segs);
  } else if (kind.startsWith(QLatin1String("member."))) {
    item.type = ActType::member;
    item.segs << ActSeg::txt(qvtr(" 更新了成员权限"));
    permissionSegments(metadata, item.segs);
  } else {
    item.type = ActType::edit;
    item.segs << ActSeg::txt(QStringLiteral(" ") + event.summary);
  }
  item.actorInitial = Graphemes::first(name);
  item.timeText = relativeTime(item.date, now);
  return item;
}

QCoro::Task<QList<ActItem>> fetchActivity(Project *project, int limit, BackendClient &client) {
  QList<ActItem> items;
  const QPointer<Project> guard(project);
  if (!project) co_return items;
  const QUuid projectID = project->remoteID();
  QList<EventRow> events;
  bool failed = false;
  try {
    TableQuery query = client.from(QStringLiteral("activity_events"));
    query.select(QStringLiteral("id,actor_id,kind,entity_type,entity_id,summary,metadata,created_at"))
        .eq(QStringLiteral("project_id"), projectID)
        .order(QStringLiteral("created_at"), false, false)
        .limit(limit);
    const QJsonValue answer = co_await query.execute();
    events = decodeRows<EventRow>(answer);
  } catch (...) {
    failed = true;
  }
  if (failed) co_return items;
  QHash<QString, QString> names;
  QHash<QString, QString> avatars;
  QList<QUuid> actors;
  for (const EventRow &event : std::as_const(events))
    if (event.actor_id && !actors.contains(*event.actor_id)) actors.append(*event.actor_id);
  if (!actors.isEmpty()) {
    QList<ShotCommentSync::ProfileRow> profiles;
    try {
      profiles = co_await ShotCommentSync::fetchProfiles(actors, client);
    } catch (...) {
      profiles.clear();
    }
    for (const auto &profile : std::as_const(profiles)) {
      const QString key = StrictJson::uuidText(profile.id).toLower();
      const QString display = profile.display_name.value_or(QString()).trimmed();
      const QString email = profile.email.value_or(QString()).trimmed();
      const QString name = !display.isEmpty() ? display : email;
      if (name.isEmpty())
        names.remove(key);
      else
        names.insert(key, name);
      const QString path = profile.avatar_path.value_or(QString()).trimmed();
      if (!path.isEmpty()) avatars.insert(key, path);
    }
  }
  // The project may have changed while the requests ran; read it as it is now.
  if (!guard) co_return items;
  for (const Membership *member : project->members()) {
    const QString key = member->userID().toLower();
    if (!names.contains(key)) names.insert(key, member->displayName());
  }
  if (const auto owner = project->ownerID()) {
    const QString key = owner->toLower();
    if (!names.contains(key)) names.insert(key, qvtr("创建者"));
  }
  const QDateTime now = QDateTime::currentDateTime();
  for (const EventRow &event : std::as_const(events)) {
    ActItem item = makeItem(event, project->name(), names, now);
    const QString key = event.actor_id ? StrictJson::uuidText(*event.actor_id).toLower() : QString();
    if (avatars.contains(key)) item.avatarPath = avatars.value(key);
    items.append(item);
  }
  co_return items;
}

QList<ActItem> demoItems() {
  const QDateTime now = QDateTime::currentDateTime();
  const auto make = [&](ActType type, const char *initial, int palette, QList<ActSeg> segs, const char *time, int ago) {
    ActItem item;
    item.id = QUuid::createUuid();
    item.type = type;
    item.actorInitial = QString::fromUtf8(initial);
    item.paletteIndex = palette - 1;
    item.segs = std::move(segs);
    item.timeText = QString::fromUtf8(time);
    item.date = now.addSecs(-ago);
    return item;
  };
  const auto s = [](const char *t) { return QString::fromUtf8(t); };
  QList<ActItem> items;
  ActItem first = make(ActType::edit, "林", 1,
                       {ActSeg::bold(s("林导")), ActSeg::txt(s(" 把 ")), ActSeg::chip(s("镜号 03")), ActSeg::txt(s(" 的景别由 ")),
                        ActSeg::val(s("中景")), ActSeg::txt(s(" 改为 ")), ActSeg::val(s("特写"))},
                       "12 分钟前", 720);
  first.revertEntityID = QUuid::createUuid();
  first.revertChanges = {{s("size"), s("中景"), std::nullopt}};
  items << first;
  ActItem second = make(ActType::comment, "M", 2, {ActSeg::bold(s("阿May")), ActSeg::txt(s(" 评论了 ")), ActSeg::chip(s("镜号 05"))},
                        "1 小时前", 3600);
  second.comment = s("这条光位再压一档，卡一下高光位置，目前有点过曝了。");
  items << second;
  ActItem third = make(ActType::status, "柯", 3,
                       {ActSeg::bold(s("小柯")), ActSeg::txt(s(" 把 ")), ActSeg::chip(s("镜号 07")), ActSeg::txt(s(" 的状态改为 ")),
                        ActSeg::of(ShotStatus::shot)},
                       "2 小时前", 7200);
  third.avatarPath = s("demo/team-members/avatar");
  items << third;
  ActItem fourth = make(ActType::remove, "林", 1, {ActSeg::bold(s("林导")), ActSeg::txt(s(" 删除了 ")), ActSeg::chip(s("镜号 09"))},
                        "昨天 19:32", 93600);
  fourth.restoreEventID = QUuid::createUuid();
  items << fourth;
  items << make(ActType::member, "哲", 4, {ActSeg::bold(s("阿哲")), ActSeg::txt(s(" 加入了项目，权限：")), ActSeg::perm(s("可编辑"))},
                "昨天 14:08", 108000);
  items << make(ActType::add, "林", 1,
                {ActSeg::bold(s("林导")), ActSeg::txt(s(" 添加了 ")), ActSeg::chip(s("镜号 10")), ActSeg::txt(s("（户外·街角）"))},
                "昨天 10:30", 136800);
  items << make(ActType::create, "林", 1, {ActSeg::bold(s("林导")), ActSeg::txt(s(" 创建了项目 ")), ActSeg::chip(s("品牌 TVC · Velmora咖啡"))},
                "周一", 345600);
  return items;
}

}  // namespace ActivitySync
