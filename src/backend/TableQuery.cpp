/*
 * Collects query items, order terms, headers and a body while calls are chained, and turns them
 * into a path and a BackendRequest when the query is sent. Each part is encoded as it is added, so
 * pathAndQuery() only joins them and must not encode them again. The last of select(), insert(),
 * upsert(), update() and remove() decides the HTTP method. Filters are kept in call order.
 */
#include "backend/TableQuery.h"

#include "backend/BackendClient.h"

#include <QJsonDocument>

TableQuery::TableQuery(BackendClient *client, QString table) : m_client(client), m_table(std::move(table)) {}

// The text is encoded as UTF-8 bytes, so the result is pure ASCII and fromLatin1() loses nothing:
// "a&b=é" becomes "a%26b%3D%C3%A9".
QString TableQuery::encodeValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString TableQuery::encodeInList(const QStringList &values) {
  QStringList items;
  items.reserve(values.size());
  for (QString v : values) {
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just added for a quote. The value a"b becomes "a\"b" in quotes, then
    // %22a%5C%22b%22.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('"'), QLatin1String("\\\""));
    items.append(encodeValue(QLatin1Char('"') + v + QLatin1Char('"')));
  }
  // These commas and parentheses stay bare because they are the list's syntax; a comma inside a
  // value is already %2C. An empty list gives "()".
  return QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')');
}

TableQuery &TableQuery::select(const QString &columns) {
  m_method = "GET";
  // Commas separate the columns, so they are restored after encoding: "id,name" stays "id,name".
  m_query.append(QStringLiteral("select=") + encodeValue(columns).replace(QLatin1String("%2C"), QLatin1String(",")));
  return *this;
}

TableQuery &TableQuery::upsert(const QJsonValue &records, const QString &onConflict, bool returnRows) {
  m_method = "POST";
  m_body = records;
  // An empty onConflict leaves the item out, and the choice of conflict columns then rests with
  // the server.
  if (!onConflict.isEmpty()) {
    m_query.append(QStringLiteral("on_conflict=") + encodeValue(onConflict).replace(QLatin1String("%2C"), QLatin1String(",")));
  }
  m_headers.append({QByteArray("Prefer"), QByteArray(returnRows ? "resolution=merge-duplicates,return=representation"
                                                                : "resolution=merge-duplicates,return=minimal")});
  return *this;
}

TableQuery &TableQuery::insert(const QJsonValue &records, bool returnRows) {
  m_method = "POST";
  m_body = records;
  m_headers.append({QByteArray("Prefer"), QByteArray(returnRows ? "return=representation" : "return=minimal")});
  return *this;
}

TableQuery &TableQuery::update(const QJsonObject &values, bool returnRows) {
  m_method = "PATCH";
  m_body = values;
  m_headers.append({QByteArray("Prefer"), QByteArray(returnRows ? "return=representation" : "return=minimal")});
  return *this;
}

// Like update(), this is narrowed only by the filters chained to it; without one, the request
// addresses the whole table.
TableQuery &TableQuery::remove() {
  m_method = "DELETE";
  return *this;
}

// Takes the value already encoded and inserts op as it is: column "n", op "eq" and value "7" give
// "n=eq.7". A repeated filter is added beside the earlier one, not in its place.
void TableQuery::addFilter(const QString &column, const QString &op, const QString &encodedValue) {
  m_query.append(encodeValue(column) + QLatin1Char('=') + op + QLatin1Char('.') + encodedValue);
}

TableQuery &TableQuery::eq(const QString &column, const QString &value) {
  addFilter(column, QStringLiteral("eq"), encodeValue(value));
  return *this;
}

TableQuery &TableQuery::eq(const QString &column, const QUuid &value) {
  // toString() adds braces by default, which would become part of the compared value.
  return eq(column, value.toString(QUuid::WithoutBraces));
}

TableQuery &TableQuery::eq(const QString &column, qint64 value) { return eq(column, QString::number(value)); }

// A bare string literal passed as the value converts to bool in preference to QString, so text
// must arrive here as a QString.
TableQuery &TableQuery::eq(const QString &column, bool value) {
  return eq(column, value ? QStringLiteral("true") : QStringLiteral("false"));
}

TableQuery &TableQuery::in(const QString &column, const QStringList &values) {
  addFilter(column, QStringLiteral("in"), encodeInList(values));
  return *this;
}

TableQuery &TableQuery::gt(const QString &column, const QString &value) {
  addFilter(column, QStringLiteral("gt"), encodeValue(value));
  return *this;
}

TableQuery &TableQuery::gte(const QString &column, const QString &value) {
  addFilter(column, QStringLiteral("gte"), encodeValue(value));
  return *this;
}

// In SQL, equality with NULL is never true, so such rows need the "is" operator instead of eq().
TableQuery &TableQuery::isNull(const QString &column) {
  addFilter(column, QStringLiteral("is"), QStringLiteral("null"));
  return *this;
}

TableQuery &TableQuery::order(const QString &column, bool ascending, bool nullsFirst) {
  m_orders.append(encodeValue(column) + (ascending ? QLatin1String(".asc") : QLatin1String(".desc")) +
                  (nullsFirst ? QLatin1String(".nullsfirst") : QLatin1String(".nullslast")));
  return *this;
}

// Appended like a filter: a second call adds another limit item and does not replace the first.
TableQuery &TableQuery::limit(qint64 count) {
  m_query.append(QStringLiteral("limit=%1").arg(count));
  return *this;
}

TableQuery &TableQuery::offset(qint64 count) {
  m_query.append(QStringLiteral("offset=%1").arg(count));
  return *this;
}

TableQuery &TableQuery::single() {
  m_headers.append({QByteArray("Accept"), QByteArray("application/vnd.pgrst.object+json")});
  return *this;
}

QString TableQuery::pathAndQuery() const {
  QStringList items = m_query;
  // All sort terms share one item, in call order, so the first order() is the main sort key. It is
  // placed last wherever order() was called: table "t" with order("a") and limit(5) gives
  // "t?limit=5&order=a.asc.nullslast".
  if (!m_orders.isEmpty()) items.append(QStringLiteral("order=") + m_orders.join(QLatin1Char(',')));
  QString path = encodeValue(m_table);
  if (!items.isEmpty()) path += QLatin1Char('?') + items.join(QLatin1Char('&'));
  return path;
}

BackendRequest TableQuery::request() const {
  BackendRequest request;
  request.method = m_method;
  request.headers = m_headers;
  // A body that was never set is a null value, so GET and DELETE normally send none. Anything that
  // is not an array goes through toObject(), which gives an empty object for a plain string or
  // number; records must therefore be an object or an array.
  if (!m_body.isUndefined() && !m_body.isNull()) {
    request.body = m_body.isArray() ? QJsonDocument(m_body.toArray()).toJson(QJsonDocument::Compact)
                                    : QJsonDocument(m_body.toObject()).toJson(QJsonDocument::Compact);
  }
  return request;
}

// Not a coroutine itself: path and request are built from the members before sendRest() is
// entered.
QCoro::Task<QJsonValue> TableQuery::execute() const { return m_client->sendRest(pathAndQuery(), request()); }

QCoro::Task<QByteArray> TableQuery::executeRaw() const { return m_client->sendRestRaw(pathAndQuery(), request()); }
