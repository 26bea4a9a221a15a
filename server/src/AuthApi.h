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
  HttpResponse signUp(const HttpRequest &request, const QJsonObject &body);
  HttpResponse token(const HttpRequest &request, const QJsonObject &body);
  HttpResponse otp(const QJsonObject &body);
  HttpResponse verify(const QJsonObject &body);
  void moveAddress(const QString &userId, const QByteArray &provider, const QString &address);
  QString confirmCode(const QByteArray &kind, const QByteArray &provider, const QString &address,
                      const QByteArray &code);
  HttpResponse confirmAddress(const QByteArray &kind, const QByteArray &provider, const QString &address,
                              const QByteArray &code);
  void sendSignupCode(const QString &userId, const QByteArray &provider, const QString &address,
                      const QString &redirect);
  HttpResponse verifyLink(const HttpRequest &request);
  HttpResponse resend(const HttpRequest &request, const QJsonObject &body);
  HttpResponse recover(const HttpRequest &request, const QJsonObject &body);
  HttpResponse updateUser(const Caller &caller, const QJsonObject &body);
  HttpResponse unlinkIdentity(const Caller &caller, const QString &identityId);
  HttpResponse logout(const HttpRequest &request, const Caller &caller);

  Caller requireUser(const HttpRequest &request);
  QJsonObject issueSession(const QString &userId, const QString &method);
  // The answer for a session: a new access token (amr `method`, none when empty) and `refresh`.
  QJsonObject sessionAnswer(const QString &userId, const QString &sessionId, const QByteArray &refresh,
                            const QString &method);
  // The refresh token that replaces `parent` at its rotation (derived, so it can be told again).
  QByteArray childRefreshToken(const QByteArray &parent) const;
  QJsonObject userJson(const QString &userId);
  // Stores a new code or link token for a recipient, replacing unused ones, and delivers it.
  void sendToken(const QString &userId, const QByteArray &kind, const QByteArray &channel,
                 const QString &recipient, const QByteArray &token, const QString &link,
                 const QJsonObject &challenge = {});
  // Checks the newest code of one of `kinds` sent to a recipient; consumes it and returns its user
  // (may be empty) and its kind.
  QString consumeCode(const QByteArrayList &kinds, const QString &recipient, const QByteArray &code,
                      QByteArray *consumedKind = nullptr);
  QString recoveryRedirect(const QString &requested, const QString &fallback) const;
  void ensureIdentity(const QString &userId, const QByteArray &provider, const QString &providerId);

  ServerContext &m_context;
};
