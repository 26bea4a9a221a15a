#include "model/RoleTag.h"

#include <array>

namespace {

struct RoleInfo {
  RoleTag role;
  const char *raw;
  const char *chinese;
};

// Declaration order.
constexpr std::array<RoleInfo, 26> kRoles{{
    {RoleTag::director, "director", "导演"},
    {RoleTag::scripter, "scripter", "场记"},
    {RoleTag::cinematographer, "cinematographer", "摄影"},
    {RoleTag::producer, "producer", "制片"},
    {RoleTag::executiveProducer, "executiveProducer", "监制"},
    {RoleTag::lineProducer, "lineProducer", "执行制片"},
    {RoleTag::productionManager, "productionManager", "制片主任"},
    {RoleTag::assistantDirector, "assistantDirector", "副导演"},
    {RoleTag::creativeDirector, "creativeDirector", "创意总监"},
    {RoleTag::agencyProducer, "agencyProducer", "广告制片"},
    {RoleTag::accountManager, "accountManager", "客户执行"},
    {RoleTag::copywriter, "copywriter", "文案"},
    {RoleTag::artDirector, "artDirector", "美术指导"},
    {RoleTag::stylist, "stylist", "造型"},
    {RoleTag::cameraOperator, "cameraOperator", "机位摄影"},
    {RoleTag::gaffer, "gaffer", "灯光"},
    {RoleTag::soundRecordist, "soundRecordist", "录音"},
    {RoleTag::editor, "editor", "剪辑"},
    {RoleTag::colorist, "colorist", "调色"},
    {RoleTag::motionDesigner, "motionDesigner", "包装/动效"},
    {RoleTag::contentPlanner, "contentPlanner", "内容策划"},
    {RoleTag::selfMediaDirector, "selfMediaDirector", "自媒体编导"},
    {RoleTag::host, "host", "出镜"},
    {RoleTag::operations, "operations", "运营"},
    {RoleTag::liveDirector, "liveDirector", "导播"},
    {RoleTag::other, "other", ""},
}};

const RoleInfo &info(RoleTag role) { return kRoles[static_cast<size_t>(role)]; }

}  // namespace

namespace RoleTags {

QString rawValue(RoleTag role) { return QString::fromLatin1(info(role).raw); }

std::optional<RoleTag> fromRaw(const QString &raw) {
  for (const RoleInfo &r : kRoles)
    if (raw == QLatin1String(r.raw)) return r.role;
  return std::nullopt;
}

QString chineseName(RoleTag role) { return QString::fromUtf8(info(role).chinese); }

QString label(RoleTag role, const TextLookup &lookup) {
  if (role == RoleTag::other) return {};
  return lookup(chineseName(role));
}

const QList<RoleTag> &roleList() {
  static const QList<RoleTag> list{
      RoleTag::director,        RoleTag::producer,          RoleTag::executiveProducer, RoleTag::lineProducer,
      RoleTag::productionManager, RoleTag::assistantDirector, RoleTag::creativeDirector,  RoleTag::agencyProducer,
      RoleTag::accountManager,  RoleTag::copywriter,        RoleTag::cinematographer,   RoleTag::cameraOperator,
      RoleTag::scripter,        RoleTag::artDirector,       RoleTag::stylist,           RoleTag::gaffer,
      RoleTag::soundRecordist,  RoleTag::editor,            RoleTag::colorist,          RoleTag::motionDesigner,
      RoleTag::contentPlanner,  RoleTag::selfMediaDirector, RoleTag::host,              RoleTag::operations,
      RoleTag::liveDirector};
  return list;
}

QStringList pickerLabels(const TextLookup &lookup) {
  QStringList labels;
  labels.reserve(roleList().size());
  for (RoleTag role : roleList()) labels.append(label(role, lookup));
  return labels;
}

RoleTag fromLabelOrRaw(const std::optional<QString> &text, const TextLookup &lookup) {
  const QString t = text.value_or(QString()).trimmed();
  if (const auto raw = fromRaw(t)) return *raw;
  for (RoleTag role : roleList())
    if (t == label(role, lookup) || t == chineseName(role)) return role;
  return RoleTag::other;
}

QString canonicalRoleKey(const std::optional<QString> &text, const TextLookup &lookup) {
  const QString t = text.value_or(QString()).trimmed();
  if (t.isEmpty()) return QStringLiteral("other");
  for (RoleTag role : roleList())
    if (t == label(role, lookup) || t == chineseName(role) || t == rawValue(role)) return rawValue(role);
  return t;
}

std::optional<QString> displayLabel(const std::optional<QString> &roleLabel, RoleTag fallback,
                                    const TextLookup &lookup) {
  QString t = roleLabel.value_or(QString()).trimmed();
  if (t.isEmpty()) t = rawValue(fallback);
  if (t == QLatin1String("other")) return std::nullopt;
  if (const auto raw = fromRaw(t)) return label(*raw, lookup);
  for (RoleTag role : roleList())
    if (t == label(role, lookup) || t == chineseName(role)) return label(role, lookup);
  return t;
}

}  // namespace RoleTags
