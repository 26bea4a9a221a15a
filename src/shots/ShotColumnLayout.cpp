#include "shots/ShotColumnLayout.h"

#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "shots/ShotTableLayoutPreferences.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QList<ShotColumn> &defaultVisible() {
  static const QList<ShotColumn> columns{ShotColumn::size,          ShotColumn::movement, ShotColumn::focalLength,
                                         ShotColumn::shootingTime,  ShotColumn::shootingScene,
                                         ShotColumn::duration,      ShotColumn::status,   ShotColumn::tags};
  return columns;
}

void addOnce(QList<ShotColumn> &list, ShotColumn c) {
  if (!list.contains(c)) list.append(c);
}

QStringList pieces(const QString &text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); }

// Parsed columns of a comma-separated text, first occurrence kept.
QList<ShotColumn> parsePieces(const QString &text) {
  QList<ShotColumn> list;
  for (const auto &piece : pieces(text)) {
    const auto column = ShotColumns::fromRawValue(piece);
    if (column && !list.contains(*column)) list.append(*column);
  }
  return list;
}

QString joinColumns(const QList<ShotColumn> &columns) {
  QStringList raw;
  for (const auto c : columns) raw.append(ShotColumns::rawValue(c));
  return raw.join(QLatin1Char(','));
}

// The canonical visible text of `order` filtered to `visible` ("none" for none).
QString visibleInOrder(const QList<ShotColumn> &order, const QList<ShotColumn> &visible) {
  QList<ShotColumn> shown;
  for (const auto c : order)
    if (visible.contains(c)) shown.append(c);
  return ShotColumnLayout::encodeVisibleColumns(shown);
}

QStringList mapIDs(const QStringList &ids, std::optional<QString> (*map)(const QString &)) {
  QStringList out;
  for (const auto &id : ids)
    if (const auto mapped = map(id)) out.append(*mapped);
  return out;
}

QMap<QString, QString> mapTitles(const QMap<QString, QString> &titles, std::optional<QString> (*map)(const QString &)) {
  QMap<QString, QString> out;
  for (auto it = titles.cbegin(); it != titles.cend(); ++it)
    if (const auto mapped = map(it.key())) out.insert(*mapped, it.value());
  return out;
}

const QString kCachePrefix = QStringLiteral("mac.shotTable.layout.v1.");

}  // namespace

ShotColumnLayout ShotColumnLayout::defaultLayout() {
  ShotColumnLayout layout;
  layout.columnsRaw = joinColumns(defaultVisible());
  layout.orderRaw = joinColumns(ShotColumns::all());
  return layout;
}

QList<ShotColumn> ShotColumnLayout::decodeVisibleColumns(const QString &text) {
  if (text.isEmpty()) return defaultVisible();
  if (text == QLatin1String("none")) return {};
  return parsePieces(text);
}

QString ShotColumnLayout::encodeVisibleColumns(const QList<ShotColumn> &columns) {
  return columns.isEmpty() ? QStringLiteral("none") : joinColumns(columns);
}

QList<ShotColumn> ShotColumnLayout::decodeColumnOrder(const QString &text) {
  QList<ShotColumn> list = parsePieces(text);
  const auto &all = ShotColumns::all();
  for (qsizetype i = 0; i < all.size(); ++i) {
    const auto column = all[i];
    if (list.contains(column)) continue;
    qsizetype at = -1;
    for (qsizetype j = i - 1; j >= 0 && at < 0; --j) at = list.indexOf(all[j]);
    if (at >= 0)
      list.insert(at + 1, column);
    else
      list.append(column);
  }
  return list;
}

QString ShotColumnLayout::encodeColumnOrder(const QList<ShotColumn> &columns) { return joinColumns(columns); }

ShotColumnLayout ShotColumnLayout::normalized() const {
  ShotColumnLayout layout = *this;
  const auto order = decodeColumnOrder(orderRaw);
  const auto visibleList = decodeVisibleColumns(columnsRaw);
  QList<ShotColumn> visible = visibleList;
  const auto orderPieces = pieces(orderRaw);
  // A layout from before the tags column knew no "tags" in its order: show it.
  if (!orderPieces.isEmpty() && !orderPieces.contains(QStringLiteral("tags"))) addOnce(visible, ShotColumn::tags);
  layout.columnsRaw = visibleInOrder(order, visible);
  layout.orderRaw = encodeColumnOrder(order);
  return layout;
}

QList<ShotColumn> ShotColumnLayout::boardFields() const {
  const auto visibleList = decodeVisibleColumns(columnsRaw);
  const QList<ShotColumn> visible = visibleList;
  QList<ShotColumn> fields;
  for (const auto c : decodeColumnOrder(orderRaw))
    if (visible.contains(c)) fields.append(c);
  return fields;
}

bool ShotColumnLayout::isCustomColumnVisible(const QString &columnID) const {
  return customVisible.contains(columnID) || !customKnown.contains(columnID);
}

void ShotColumnLayout::setCustomColumnVisible(const QString &columnID, bool visible) {
  if (!customKnown.contains(columnID)) customKnown.append(columnID);
  customVisible.removeAll(columnID);
  if (visible) customVisible.append(columnID);
}

ShotTableLayoutPreferences ShotColumnLayout::preferences() const {
  const ShotColumnLayout layout = normalized();
  ShotTableLayoutPreferences p;
  p.version = 1;
  for (const auto c : layout.boardFields()) p.visibleColumns.append(ShotColumns::serverKey(c));
  p.visibleColumns += layout.customVisible;
  for (const auto c : decodeColumnOrder(layout.orderRaw)) p.columnOrder.append(ShotColumns::serverKey(c));
  p.columnOrder += layout.customKnown;
  p.showContent = layout.showContent;
  p.showThumbnail = layout.showThumbnail;
  p.pinnedColumns = mapIDs(layout.arrangement.pinned, serverColumnID);
  p.layoutOrder = mapIDs(layout.arrangement.order, serverColumnID);
  p.columnTitles = mapTitles(layout.arrangement.titles, serverColumnID);
  return p;
}

ShotColumnLayout ShotColumnLayout::fromPreferences(const ShotTableLayoutPreferences &p) {
  QList<ShotColumn> parsedOrder;
  for (const auto &key : p.columnOrder)
    if (const auto c = ShotColumns::fromServerKey(key)) parsedOrder.append(*c);
  const auto order = decodeColumnOrder(encodeColumnOrder(parsedOrder));
  QList<ShotColumn> visible;
  for (const auto &key : p.visibleColumns)
    if (const auto c = ShotColumns::fromServerKey(key)) addOnce(visible, *c);
  if (!p.columnOrder.isEmpty() && !p.columnOrder.contains(QStringLiteral("tags"))) addOnce(visible, ShotColumn::tags);

  ShotColumnLayout layout;
  layout.orderRaw = encodeColumnOrder(order);
  layout.columnsRaw = visibleInOrder(order, visible);
  layout.showContent = p.showContent;
  layout.showThumbnail = p.showThumbnail.value_or(true);
  for (const auto &id : p.visibleColumns)
    if (ShotColumnIDs::isCustom(id)) layout.customVisible.append(id);
  for (const auto &id : p.columnOrder)
    if (ShotColumnIDs::isCustom(id)) layout.customKnown.append(id);
  layout.arrangement.order = mapIDs(p.layoutOrder.value_or(QStringList{}), columnIDForServerID);
  layout.arrangement.pinned = mapIDs(p.pinnedColumns.value_or(QStringList{}), columnIDForServerID);
  layout.arrangement.titles = mapTitles(p.columnTitles.value_or(QMap<QString, QString>{}), columnIDForServerID);
  return layout;
}

QString ShotColumnLayout::cacheKey(const QString &projectID, const QString &userID) {
  return kCachePrefix + userID.toLower() + QLatin1Char('.') + projectID.toLower();
}

namespace ShotColumnLayoutCache {

namespace {

std::optional<ShotColumnLayoutCacheEntry> readPayload(const QString &text) {
  QJsonParseError error{};
  const auto document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const auto object = document.object();
  const auto version = object.value(QLatin1String("version"));
  const auto dirty = object.value(QLatin1String("dirty"));
  const auto updatedAt = object.value(QLatin1String("updatedAt"));
  const auto prefs = object.value(QLatin1String("preferences"));
  if (!version.isDouble() || version.toDouble() != 1.0 || !dirty.isBool() || !updatedAt.isDouble() ||
      !prefs.isObject())
    return std::nullopt;
  const auto preferences = ShotTableLayoutPreferences::fromJson(prefs.toObject());
  if (!preferences) return std::nullopt;
  return ShotColumnLayoutCacheEntry{ShotColumnLayout::fromPreferences(*preferences).normalized(), dirty.toBool()};
}

}  // namespace

ShotColumnLayoutCacheEntry load(const QString &projectID, const QString &userID, Preferences &preferences,
                                const Clock &clock) {
  const QString key = ShotColumnLayout::cacheKey(projectID, userID);
  if (const auto text = preferences.stringValue(key))
    if (auto entry = readPayload(*text)) return *entry;

  // The older single-key settings, read but never changed.
  ShotColumnLayout layout;
  layout.columnsRaw = preferences.stringValue(QStringLiteral("qv.shotColumns")).value_or(QString());
  layout.orderRaw = preferences.stringValue(QStringLiteral("qv.shotColumnOrder")).value_or(QString());
  const QString contentKey = QStringLiteral("qv.shotShowContent");
  layout.showContent = preferences.contains(contentKey) ? preferences.value(contentKey).toBool() : true;
  layout.showThumbnail = true;
  layout = layout.normalized();
  store(projectID, userID, layout, false, preferences, clock);
  return {layout, false};
}

ShotColumnLayoutCacheEntry load(const QString &projectID, const QString &userID) {
  return load(projectID, userID, Preferences::standard(), Clock::system());
}

void store(const QString &projectID, const QString &userID, const ShotColumnLayout &layout, bool dirty,
           Preferences &preferences, const Clock &clock) {
  const QJsonObject payload{{QStringLiteral("version"), 1},
                            {QStringLiteral("preferences"), layout.normalized().preferences().toJson()},
                            {QStringLiteral("dirty"), dirty},
                            {QStringLiteral("updatedAt"), static_cast<double>(clock.now().toMSecsSinceEpoch()) / 1000.0}};
  preferences.setValue(ShotColumnLayout::cacheKey(projectID, userID),
                       QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

void store(const QString &projectID, const QString &userID, const ShotColumnLayout &layout, bool dirty) {
  store(projectID, userID, layout, dirty, Preferences::standard(), Clock::system());
}

}  // namespace ShotColumnLayoutCache
