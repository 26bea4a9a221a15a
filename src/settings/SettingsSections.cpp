/*
 * Answers lookups about the settings sections from fixed tables and decides which of them a search
 * query lists. The Chinese raw value ties the tables together: it is the stored name, the
 * translation key and one of the texts a query is matched with. isListed() trims the query, then
 * tries title, raw value and search words in turn; firstListed() runs that test over all() and
 * stops at the first hit.
 */
#include "settings/SettingsSections.h"

#include "platform/Tr.h"

namespace SettingsSections {

namespace {

// Translates a key known only at run time, such as a search word, where there is no literal to
// hand to qvtr().
QString lookup(const QString &key) {
  const QByteArray utf8 = key.toUtf8();
  return qvtr(utf8.constData());
}

// Tab is a control character in Unicode, not a space separator, so it needs its own test; the
// category covers the no-break and ideographic spaces.
bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

}  // namespace

// fromRaw() and firstListed() search this list, so a section left out of it is found by neither.
const QList<Section> &all() {
  static const QList<Section> sections{Section::profile, Section::general, Section::appearance, Section::security,
                                       Section::about,   Section::tags,    Section::feedback,   Section::api};
  return sections;
}

QString rawValue(Section section) {
  switch (section) {
    case Section::profile: return QStringLiteral("个人资料");
    case Section::general: return QStringLiteral("通用");
    case Section::appearance: return QStringLiteral("外观");
    case Section::security: return QStringLiteral("账户与安全");
    case Section::about: return QStringLiteral("关于");
    case Section::tags: return QStringLiteral("标签");
    case Section::feedback: return QStringLiteral("用户反馈");
    case Section::api: return QStringLiteral("AI 与接口");
  }
  return {};
}

std::optional<Section> fromRaw(const QString &raw) {
  for (Section s : all()) {
    if (rawValue(s) == raw) return s;
  }
  return std::nullopt;
}

QString title(Section section) {
  // The keys, spelled out so the translation check finds them.
  switch (section) {
    case Section::profile: return qvtr("个人资料");
    case Section::general: return qvtr("通用");
    case Section::appearance: return qvtr("外观");
    case Section::security: return qvtr("账户与安全");
    case Section::about: return qvtr("关于");
    case Section::tags: return qvtr("标签");
    case Section::feedback: return qvtr("用户反馈");
    case Section::api: return qvtr("AI 与接口");
  }
  return {};
}

QString symbol(Section section) {
  switch (section) {
    case Section::profile: return QStringLiteral("person.crop.circle");
    case Section::general: return QStringLiteral("gearshape");
    case Section::appearance: return QStringLiteral("circle.lefthalf.filled");
    case Section::security: return QStringLiteral("lock.shield");
    case Section::about: return QStringLiteral("info.circle");
    case Section::tags: return QStringLiteral("tag");
    case Section::feedback: return QStringLiteral("bubble.left");
    case Section::api: return QStringLiteral("link");
  }
  return {};
}

QStringList keywords(Section section) {
  switch (section) {
    case Section::general: return {QStringLiteral("语言"), QStringLiteral("界面语言"), QStringLiteral("App 语言")};
    case Section::appearance: return {QStringLiteral("主题"), QStringLiteral("深色"), QStringLiteral("浅色")};
    case Section::security: return {QStringLiteral("密码"), QStringLiteral("注销")};
    case Section::about: return {QStringLiteral("更新"), QStringLiteral("版本")};
    case Section::tags:
      return {QStringLiteral("标签库"), QStringLiteral("已隐藏的标签"), QStringLiteral("恢复推荐"), QStringLiteral("A-Roll"),
              QStringLiteral("B-Roll")};
    case Section::api:
      return {QStringLiteral("MCP"),   QStringLiteral("API"),   QStringLiteral("Claude"), QStringLiteral("Cursor"),
              QStringLiteral("Orca"),  QStringLiteral("OAuth"), QStringLiteral("令牌"),   QStringLiteral("已授权的 AI 应用")};
    case Section::profile:
    case Section::feedback: return {};
  }
  return {};
}

// titleKey holds the untranslated key because the list is built once; groupTitle() translates at
// each call, so a new language takes effect.
const QList<Group> &groups() {
  static const QList<Group> list{
      {QStringLiteral("账户"), {Section::profile, Section::security}},
      {QStringLiteral("偏好"), {Section::general, Section::appearance, Section::tags, Section::api}},
      {QStringLiteral("支持"), {Section::feedback, Section::about}},
  };
  return list;
}

QString groupTitle(const Group &group) {
  if (group.titleKey == QStringLiteral("账户")) return qvtr("账户");
  if (group.titleKey == QStringLiteral("偏好")) return qvtr("偏好");
  return qvtr("支持");
}

QString trimmedQuery(const QString &query) {
  qsizetype begin = 0;
  qsizetype end = query.size();
  while (begin < end && isHorizontalSpace(query.at(begin))) ++begin;
  while (end > begin && isHorizontalSpace(query.at(end - 1))) --end;
  // For "  tag " begin is 2 and end is 5, so mid(2, 3) gives "tag"; for a blank query begin meets
  // end and the result is empty.
  return query.mid(begin, end - begin);
}

bool isListed(Section section, const QString &query, bool apiListed) {
  // Tested before the empty query, which would otherwise list the API row too.
  if (section == Section::api && !apiListed) return false;
  const QString q = trimmedQuery(query);
  if (q.isEmpty()) return true;
  if (title(section).contains(q, Qt::CaseInsensitive)) return true;
  // Lets a Chinese query find the section whatever the interface language.
  if (rawValue(section).contains(q, Qt::CaseSensitive)) return true;
  for (const QString &word : keywords(section)) {
    if (word.contains(q, Qt::CaseInsensitive) || lookup(word).contains(q, Qt::CaseInsensitive)) return true;
  }
  return false;
}

std::optional<Section> firstListed(const QString &query, bool apiListed, const QList<Section> &available) {
  // Declaration order differs from the sidebar's: with profile unavailable, an empty query picks
  // general, though security stands higher in the sidebar.
  for (Section s : all()) {
    if (available.contains(s) && isListed(s, query, apiListed)) return s;
  }
  return std::nullopt;
}

}  // namespace SettingsSections
