#pragma once

#include <QByteArray>

// What the gateway's targets share: a database of their own on the local stand-in's PostgreSQL
// when it runs (found from QV_DATABASE_URL or the tree's .local/backend.env): "quorvane_fuzz",
// made and migrated with the tree's server/sql on first use and again when those change, so a
// fuzzed request reaches the real catalog, row rules, procedures and writes and no test's data;
// and tokens signed with the secret of the target's own gateway objects.
namespace fuzz::gateway {

inline const QByteArray secret = "fuzz-gateway-secret-0123456789abcdef";

// The connection string of the fuzz database; empty when the stand-in is not running.
QByteArray databaseUrl();

// A token of the role ("anon", "service_role") valid for a day.
QByteArray roleToken(const char *role);
// A signed-in user's token (empty without a database): the targets' own user and session, the
// same in every run.
QByteArray userToken();

// `text` with $ANON, $SERVICE and $USER replaced by the tokens: seeds carry tokens that verify.
QByteArray withTokens(QByteArray text, const QByteArray &user);

}  // namespace fuzz::gateway
