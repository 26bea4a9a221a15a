#pragma once

#include <QJsonObject>
#include <QString>

#include "HttpTypes.h"

class ServerContext;

// /auth/v1: accounts, sessions with rotating refresh tokens, one-time codes by mail and text
// (delivered to the outbox table), recovery links, user updates and identities.
class AuthApi {
public:
  explicit AuthApi(ServerContext &context) : m_context(context) {}

  HttpResponse handle(const HttpRequest &request, const QString &subpath);

  static HttpResponse error(int status, const QByteArray &code, const QString &message);

private:
  HttpResponse signUp(const QJsonObject &body);
  HttpResponse token(const HttpRequest &request, const QJsonObject &body);
  HttpResponse otp(const QJsonObject &body);
  HttpResponse verify(const QJsonObject &body);
  void moveAddress(const QString &userId, const QByteArray &provider, const QString &address);
  HttpResponse confirmAddress(const QByteArray &kind, const QByteArray &provider, const QString &address,
                              const QByteArray &code);
  HttpResponse verifyLink(const HttpRequest &request);
  HttpResponse resend(const HttpRequest &request, const QJsonObject &body);
  HttpResponse recover(const HttpRequest &request, const QJsonObject &body);
  HttpResponse updateUser(const Caller &caller, const QJsonObject &body);
  HttpResponse unlinkIdentity(const Caller &caller, const QString &identityId);
  HttpResponse logout(const HttpRequest &request, const Caller &caller);

  Caller requireUser(const HttpRequest &request);
  QJsonObject issueSession(const QString &userId, const QString &method);
  QJsonObject userJson(const QString &userId);
  // Stores a new code or link token for a recipient, replacing unused ones, and delivers it.
  void sendToken(const QString &userId, const QByteArray &kind, const QByteArray &channel,
                 const QString &recipient, const QByteArray &token, const QString &link,
                 const QJsonObject &challenge = {});
  // Checks a code sent to a recipient; consumes it and returns its user (may be empty).
  QString consumeCode(const QByteArray &kind, const QString &recipient, const QByteArray &code);
  QString recoveryRedirect(const QString &requested, const QString &fallback) const;
  void ensureIdentity(const QString &userId, const QByteArray &provider, const QString &providerId);

  ServerContext &m_context;
};
