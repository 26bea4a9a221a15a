#pragma once

#include <QByteArray>
#include <QHash>

#include <libpq-fe.h>

class PgResult;

// Writes PostgreSQL values straight into JSON text: integers as numbers, json/jsonb verbatim,
// arrays as JSON arrays and timestamptz as UTC with three fraction digits and "Z".
namespace JsonWriter {

// Element type of each array type (from pg_type), used to render arrays.
using ArrayTypes = QHash<Oid, Oid>;

void appendString(QByteArray &out, const char *text, qsizetype size);
inline void appendString(QByteArray &out, const QByteArray &text) {
  appendString(out, text.constData(), text.size());
}

// One value in PostgreSQL's text form.
void appendValue(QByteArray &out, const char *text, qsizetype size, Oid type, const ArrayTypes &arrays);

// Row r of a result as an object, keys in column order.
void appendRow(QByteArray &out, const PgResult &result, int row, const ArrayTypes &arrays);

// Every row as an array of objects.
QByteArray rows(const PgResult &result, const ArrayTypes &arrays);

// A PostgreSQL timestamptz text ("2025-03-01 01:30:00.12+00") in the emitted form.
QByteArray isoTimestamp(const QByteArray &pgText);

}  // namespace JsonWriter
