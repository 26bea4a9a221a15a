#pragma once

#include <QByteArray>
#include <QString>

// What the gateway's targets share: the database of the local stand-in when it runs (read from
// QV_DATABASE_URL or the tree's .local/backend.env), opened with every transaction read-only, so a
// fuzzed request reaches the real catalog, row rules and procedures and changes nothing; and
// tokens signed with the secret of the target's own gateway objects.
namespace fuzz::gateway {

inline const QByteArray secret = "fuzz-gateway-secret-0123456789abcdef";

// The stand-in's database as a read-only connection string; empty when none is configured.
QByteArray readOnlyDatabaseUrl();

// A token of the role ("anon", "service_role") valid for a day.
QByteArray roleToken(const char *role);
// A signed-in user's token (empty without a database): the target's own user and session, made
// once in the database (the same in every run).
QByteArray userToken();

// `text` with $ANON, $SERVICE and $USER replaced by the tokens: seeds carry tokens that verify.
QByteArray withTokens(QByteArray text, const QByteArray &user);

}  // namespace fuzz::gateway
