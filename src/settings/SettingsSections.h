#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The sections of the settings window: their stored names (the Chinese titles, also the lookup
// keys), symbols, sidebar groups, search words, and the sidebar's listing rule.
namespace SettingsSections {

// Declaration order, which is also the order Return in the search field tries them in.
enum class Section { profile, general, appearance, security, about, tags, feedback, api };

const QList<Section> &all();
QString rawValue(Section section);
// Exactly the eight titles; nothing for any other text.
std::optional<Section> fromRaw(const QString &raw);
// The title in the application language (the raw value when it has no translation).
QString title(Section section);
QString symbol(Section section);
QStringList keywords(Section section);

struct Group {
  QString titleKey;
  QList<Section> sections;
};
const QList<Group> &groups();
QString groupTitle(const Group &group);

// The query with spaces of any width and tabs removed at both ends (line breaks kept).
QString trimmedQuery(const QString &query);
// Whether the sidebar lists `section` for `query`; `apiListed` is whether the API access load
// ended ready or failed (the API row is hidden otherwise, whatever the query).
bool isListed(Section section, const QString &query, bool apiListed);
// The first listed section in declaration order, none when nothing is listed.
std::optional<Section> firstListed(const QString &query, bool apiListed, const QList<Section> &available = all());

}  // namespace SettingsSections
