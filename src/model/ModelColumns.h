#pragma once

#include "model/SqliteDatabase.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <optional>

// Column forms shared by the model classes: dates as UTC milliseconds since the epoch, UUIDs as
// lower-case text, lists of text as a JSON array, Booleans as 0/1; absent values as NULL.
namespace ModelColumns {

void bindDate(SqliteStatement &st, int index, const QDateTime &value);
void bindDate(SqliteStatement &st, int index, const std::optional<QDateTime> &value);
void bindUuid(SqliteStatement &st, int index, const QUuid &value);
void bindUuid(SqliteStatement &st, int index, const std::optional<QUuid> &value);
void bindList(SqliteStatement &st, int index, const QStringList &value);

QDateTime date(const SqliteStatement &st, int column);
std::optional<QDateTime> optionalDate(const SqliteStatement &st, int column);
QUuid uuid(const SqliteStatement &st, int column);
std::optional<QUuid> optionalUuid(const SqliteStatement &st, int column);
QStringList list(const SqliteStatement &st, int column);

QString encodeList(const QStringList &value);
QStringList decodeList(const QString &json);

}  // namespace ModelColumns
