#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <mutex>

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
    QStringList argKeys;         // the input names as a request's body names them
    QList<QByteArray> argCalls;  // each input named in a call, up to its placeholder's number: "\"p_id\" => $"
    int defaults = 0;            // the last `defaults` inputs may be left out
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsComposite = false;  // a row type or RETURNS TABLE
    QList<QByteArray> outColumns;   // columns of a composite result
  };

  // Reads the catalog anew. Threads share it: a reload makes a new copy, and what a thread looked up
  // stays valid until it calls release() (at the start of its next request).
  void load(PgConnection &db);
  qint64 loadedAtMs() const;

  const Table *table(const QByteArray &name) const;
  QList<const Function *> functions(const QByteArray &name) const;
  const JsonWriter::ArrayTypes &arrayTypes() const { return view().arrayTypes; }

  // Lets go of the copies this thread looked into.
  static void release();

private:
  struct Data {
    QHash<QByteArray, Table> tables;
    QHash<QByteArray, QList<Function>> functions;
    JsonWriter::ArrayTypes arrayTypes;
    qint64 loadedAtMs = 0;
  };
  const Data &view() const;

  mutable std::mutex m_mutex;
  std::shared_ptr<const Data> m_current = std::make_shared<Data>();
};

// Quotes an identifier for SQL ("a""b"). Used only on names taken from the catalog.
QByteArray quoteIdent(const QByteArray &name);
