#include "model/ProjectCustomColumn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<QString> ProjectCustomColumn::displayValue(const QString &value) const {
  if (!isSelect()) return value;
  if (!options) return std::nullopt;
  for (const Option &o : *options)
    if (o.id == value) return o.name;
  return std::nullopt;
}

std::optional<ProjectCustomColumn::Option> ProjectCustomColumn::option(const QString &optionID) const {
  if (!options) return std::nullopt;
  for (const Option &o : *options)
    if (o.id == optionID) return o;
  return std::nullopt;
}

QString ProjectCustomColumn::nextOptionColor() const {
  const qsizetype n = options ? options->size() : 0;
  return optionColors().at(1 + n % 7);
}

const QStringList &ProjectCustomColumn::optionColors() {
  static const QStringList colors{QStringLiteral("gray"),  QStringLiteral("red"),    QStringLiteral("orange"),
                                  QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("blue"),
                                  QStringLiteral("purple"), QStringLiteral("pink")};
  return colors;
}

QString ProjectCustomColumn::encodeList(const QList<ProjectCustomColumn> &columns) {
  if (columns.isEmpty()) return QString();
  QJsonArray array;
  for (const ProjectCustomColumn &c : columns) {
    QJsonObject o{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}, {QStringLiteral("type"), c.type}};
    if (c.deleted) o.insert(QStringLiteral("deleted"), *c.deleted);
    if (c.options) {
      QJsonArray options;
      for (const Option &option : *c.options)
        options.append(QJsonObject{{QStringLiteral("id"), option.id},
                                   {QStringLiteral("name"), option.name},
                                   {QStringLiteral("color"), option.color}});
      o.insert(QStringLiteral("options"), options);
    }
    array.append(o);
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

namespace {

bool readString(const QJsonObject &o, const char *key, QString &out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isString()) return false;
  out = v.toString();
  return true;
}

}  // namespace

QList<ProjectCustomColumn> ProjectCustomColumn::decodeList(const QString &json) {
  return tryDecodeList(json).value_or(QList<ProjectCustomColumn>());
}

std::optional<QList<ProjectCustomColumn>> ProjectCustomColumn::tryDecodeList(const QString &json) {
  if (json.isEmpty()) return QList<ProjectCustomColumn>();
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
  QList<ProjectCustomColumn> columns;
  for (const QJsonValue &v : doc.array()) {
    if (!v.isObject()) return std::nullopt;
    const QJsonObject o = v.toObject();
    ProjectCustomColumn c;
    if (!readString(o, "id", c.id) || !readString(o, "name", c.name) || !readString(o, "type", c.type)) return std::nullopt;
    const QJsonValue deleted = o.value(QLatin1String("deleted"));
    if (deleted.isBool()) c.deleted = deleted.toBool();
    else if (!deleted.isUndefined() && !deleted.isNull()) return std::nullopt;
    const QJsonValue options = o.value(QLatin1String("options"));
    if (options.isArray()) {
      QList<Option> list;
      for (const QJsonValue &ov : options.toArray()) {
        if (!ov.isObject()) return std::nullopt;
        const QJsonObject oo = ov.toObject();
        Option option;
        if (!readString(oo, "id", option.id) || !readString(oo, "name", option.name) ||
            !readString(oo, "color", option.color))
          return std::nullopt;
        list.append(option);
      }
      c.options = list;
    } else if (!options.isUndefined() && !options.isNull()) {
      return std::nullopt;
    }
    columns.append(c);
  }
  return columns;
}
