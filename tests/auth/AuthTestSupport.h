#pragma once

#include "backend/BackendClient.h"
#include "platform/MemorySecretStore.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class MemorySecretStore;
class Preferences;

// Real HTTP against the running stand-in for the account tests.
namespace authtest {

// A client of the stand-in with its own in-memory secret store.
struct Client {
  std::unique_ptr<MemorySecretStore> secrets;
  std::unique_ptr<BackendClient> client;
};
Client makeClient(MemorySecretStore *sharedSecrets = nullptr);

// Preferences in a fresh file of their own.
std::unique_ptr<Preferences> makePreferences();

QString uniqueEmail(const char *tag = "auth");
// Eleven mainland digits beginning with 1, unique per call.
QString uniqueMainlandDigits();

// The newest code or link token sent to `recipient` (phone numbers without "+").
QString latestOutboxToken(const QString &recipient, QString *link = nullptr);
// Runs SQL as the database superuser; false on error.
bool execSql(const QByteArray &sql, const QList<QByteArray> &params = {});
// The first column of the first row, or a null string.
QString queryValue(const QByteArray &sql, const QList<QByteArray> &params = {});

// The address a link of the stand-in redirects to (the recovery link's "quorvane://…").
QUrl followRedirect(const QString &link);

// Runs the event loop until `done` or the timeout; returns done().
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);

// A confirmed account with a password, created through the auth API.
QString createAccount(const QString &email, const QString &password);

}  // namespace authtest
