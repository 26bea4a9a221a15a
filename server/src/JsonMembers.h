#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <optional>

// A request body of one JSON object of flat members, read without building a document: what a
// procedure call's named arguments nearly always are. Only bodies that QJsonDocument reads to the
// very same values are taken; any other body (escapes, fractions, nested values, control
// characters, a repeated name, anything malformed) is left to QJsonDocument, with its answers and
// its errors.
namespace JsonMembers {

enum class Kind { null, boolean, integer, string, emptyArray };

struct Member {
  QByteArray key;   // UTF-8
  Kind kind = Kind::null;
  QByteArray text;  // a string's UTF-8 bytes, an integer's digits, "true" or "false"
};

// The members in body order; nullopt when the body is not such an object.
std::optional<QList<Member>> readFlatObject(const QByteArray &body);

// The member's value as QJsonDocument reads it.
QJsonValue toJsonValue(const Member &member);

}  // namespace JsonMembers
