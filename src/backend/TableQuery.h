#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "backend/BackendRequest.h"

#include <qcoro/qcorotask.h>

class BackendClient;

// A query on one table of the REST interface, built by chaining and sent by execute():
//   client.from("shots").select("*").eq("project_id", id).order("order").limit(500).execute()
//   client.from("profiles").update(values).eq("id", uid).execute()
//   client.from("profiles").upsert(record, "id").execute()
//   client.from("memberships").remove().eq("id", id).execute()
// Every filter value is percent-encoded; "in" values are also quoted, so no value can change the
// shape of the query.
class TableQuery {
public:
  TableQuery(BackendClient *client, QString table);

  TableQuery &select(const QString &columns = QStringLiteral("*"));
  TableQuery &upsert(const QJsonValue &records, const QString &onConflict, bool returnRows = false);
  TableQuery &insert(const QJsonValue &records, bool returnRows = false);
  TableQuery &update(const QJsonObject &values, bool returnRows = false);
  TableQuery &remove();

  TableQuery &eq(const QString &column, const QString &value);
  TableQuery &eq(const QString &column, const QUuid &value);
  TableQuery &eq(const QString &column, qint64 value);
  TableQuery &eq(const QString &column, bool value);
  TableQuery &in(const QString &column, const QStringList &values);
  TableQuery &gt(const QString &column, const QString &value);
  TableQuery &gte(const QString &column, const QString &value);
  TableQuery &isNull(const QString &column);
  // Adds an order term: "<column>.asc|desc.nullslast|nullsfirst".
  TableQuery &order(const QString &column, bool ascending = true, bool nullsFirst = false);
  TableQuery &limit(qint64 count);
  TableQuery &offset(qint64 count);
  // Asks for exactly one object instead of an array (406 "PGRST116" otherwise).
  TableQuery &single();

  // Sends the query. Answers the decoded JSON (an array for selects; null for empty answers).
  // The builder may be destroyed as soon as execute() returns.
  QCoro::Task<QJsonValue> execute() const;
  // The answer's body as sent (for readers that decode large answers themselves).
  QCoro::Task<QByteArray> executeRaw() const;

  // The request path and query as sent (for tests): "shots?select=*&project_id=eq.…".
  QString pathAndQuery() const;

  // Percent-encodes a filter value completely (everything but unreserved characters).
  static QString encodeValue(const QString &value);
  // The "in" list: each value double-quoted with '"' and '\' escaped, then percent-encoded.
  static QString encodeInList(const QStringList &values);

private:
  BackendRequest request() const;
  void addFilter(const QString &column, const QString &op, const QString &encodedValue);

  BackendClient *m_client;
  QString m_table;
  QByteArray m_method = "GET";
  QStringList m_query;   // already encoded "key=value" items
  QStringList m_orders;  // encoded order terms
  QList<QPair<QByteArray, QByteArray>> m_headers;
  QJsonValue m_body;
};
