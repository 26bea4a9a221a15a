#include "shots/TableArrangement.h"

#include "platform/AppBus.h"
#include "platform/Graphemes.h"
#include "platform/Preferences.h"

#include "shots/ShotJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const QString kKeyPrefix = QStringLiteral("mac.shotTable.arrangement.");

}  // namespace

QString trimmedColumnName(const QString &text, int maxCharacters) {
  return Graphemes::first(text.trimmed(), maxCharacters);
}

QString TableArrangement::preferenceKey(const QString &scope) { return kKeyPrefix + scope; }

TableArrangement TableArrangement::load(const QString &scope) { return load(scope, Preferences::standard()); }

TableArrangement TableArrangement::load(const QString &scope, const Preferences &preferences) {
  const auto text = preferences.stringValue(preferenceKey(scope));
  if (!text) return empty();
  return fromJson(text->toUtf8()).value_or(empty());
}

void TableArrangement::save(const QString &scope) const { save(scope, Preferences::standard()); }

void TableArrangement::save(const QString &scope, Preferences &preferences) const {
  preferences.setValue(preferenceKey(scope), QString::fromUtf8(toJson()));
  AppBus::instance().post(QStringLiteral("qv.table.arrangementChanged"), scope);
}

void TableArrangement::setTitle(const QString &columnID, const QString &heading) {
  const QString name = trimmedColumnName(heading);
  if (!name.isEmpty() && name != columnTitle(columnID))
    titles.insert(columnID, name);
  else
    titles.remove(columnID);
}

QString TableArrangement::title(const QString &columnID) const {
  const auto it = titles.constFind(columnID);
  return it != titles.constEnd() ? *it : columnTitle(columnID);
}

QByteArray TableArrangement::toJson() const {
  QJsonObject names;
  for (auto it = titles.cbegin(); it != titles.cend(); ++it) names.insert(it.key(), it.value());
  QJsonObject object{{QStringLiteral("order"), ShotJson::array(order)},
                     {QStringLiteral("pinned"), ShotJson::array(pinned)},
                     {QStringLiteral("titles"), names}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<TableArrangement> TableArrangement::fromJson(const QByteArray &json) {
  QJsonParseError error{};
  const auto document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const auto object = document.object();
  auto order = ShotJson::strings(object.value(QLatin1String("order")));
  auto pinned = ShotJson::strings(object.value(QLatin1String("pinned")));
  if (!order || !pinned) return std::nullopt;
  TableArrangement arrangement;
  arrangement.order = std::move(*order);
  arrangement.pinned = std::move(*pinned);
  const auto titles = object.value(QLatin1String("titles"));
  if (!titles.isUndefined()) {
    if (!titles.isObject()) return std::nullopt;
    const auto names = titles.toObject();
    for (auto it = names.begin(); it != names.end(); ++it) {
      if (!it.value().isString()) return std::nullopt;
      arrangement.titles.insert(it.key(), it.value().toString());
    }
  }
  return arrangement;
}

QStringList arrangedColumnIDs(const QList<ShotColumn> &columnOrder, const QStringList &customIDs,
                              const QStringList &arrangementOrder, const QStringList &pinned, bool showThumbnail,
                              bool showContent) {
  const QString thumb = QString::fromLatin1(ShotColumnIDs::thumbnail);
  const QString content = QString::fromLatin1(ShotColumnIDs::content);
  // A hidden column takes no place: a saved place of the thumbnail does not steer the content.
  QStringList known;
  if (showThumbnail) known << thumb;
  if (showContent) known << content;
  QStringList builtIn;
  for (const auto column : columnOrder) builtIn.append(ShotColumns::columnID(column));
  known += builtIn;
  known += customIDs;
  const QSet<QString> knownSet(known.cbegin(), known.cend());

  QStringList result;
  QSet<QString> held;
  for (const auto &id : arrangementOrder) {
    if (!knownSet.contains(id) || held.contains(id)) continue;
    result.append(id);
    held.insert(id);
  }
  for (const auto &id : known) {
    if (held.contains(id)) continue;
    if (id == thumb) {
      result.prepend(id);
    } else if (id == content) {
      const auto at = result.indexOf(thumb);
      result.insert(at >= 0 ? at + 1 : 0, id);
    } else {
      result.append(id);
    }
    held.insert(id);
  }

  // Unpinned built-in positions are refilled with the unpinned built-in columns in column order.
  const QSet<QString> pinnedSet(pinned.cbegin(), pinned.cend());
  QStringList refill;
  for (const auto &id : builtIn)
    if (!pinnedSet.contains(id)) refill.append(id);
  qsizetype next = 0;
  for (auto &id : result) {
    if (next >= refill.size()) break;
    if (id.startsWith(QLatin1String(ShotColumnIDs::builtInPrefix)) && !pinnedSet.contains(id)) id = refill[next++];
  }

  QStringList front;
  QStringList rest;
  for (const auto &id : result) (pinnedSet.contains(id) ? front : rest).append(id);
  return front + rest;
}
