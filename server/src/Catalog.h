#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include "JsonWriter.h"

class PgConnection;

// What the gateway may name in SQL: the tables, columns and procedures of schema "public", read
// from the system catalog. Request input only ever selects among these names.
class Catalog {
public:
  struct Column {
    QByteArray name;
    Oid type = 0;
    QByteArray typeName;  // format_type(), for casts
  };
  struct Table {
    QByteArray name;
    QList<Column> columns;
    QList<QByteArray> primaryKey;
    const Column *column(const QByteArray &name) const;
  };
  struct Function {
    QByteArray name;
    Oid oid = 0;
    QList<QByteArray> argNames;  // input parameters in order
    QList<QByteArray> argTypes;  // format_type() of each input
    int defaults = 0;            // the last `defaults` inputs may be left out
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsComposite = false;  // a row type or RETURNS TABLE
    QList<QByteArray> outColumns;   // columns of a composite result
  };

  void load(PgConnection &db);
  qint64 loadedAtMs() const { return m_loadedAtMs; }

  const Table *table(const QByteArray &name) const;
  QList<const Function *> functions(const QByteArray &name) const;
  const JsonWriter::ArrayTypes &arrayTypes() const { return m_arrayTypes; }

private:
  QHash<QByteArray, Table> m_tables;
  QHash<QByteArray, QList<Function>> m_functions;
  JsonWriter::ArrayTypes m_arrayTypes;
  qint64 m_loadedAtMs = 0;
};

// Quotes an identifier for SQL ("a""b"). Used only on names taken from the catalog.
QByteArray quoteIdent(const QByteArray &name);
