/*
 * Serves the account calls under one path prefix: sign-up, password and code sign-in, token
 * refresh, recovery, address changes, identities and logout. AuthApi::handle picks a handler by
 * method and subpath; handlers refuse by throwing HttpError through failAuth, which also leaves a
 * running transaction. State lives in the database: sendToken stores a code's hash and queues the
 * message, consumeCode or verifyLink spends it, and issueSession then opens a session. Access
 * tokens are signed claims, while refresh tokens are rows that token() rotates. Work that must
 * stand or fall together shares one transaction, and the order of those writes matters.
 */
#include "AuthApi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <cstdio>

#include "Jwt.h"
#include "PgConnection.h"
#include "ServerContext.h"

namespace {

// Both the default target of a recovery link and the one application address that recoveryRedirect
// accepts.
const QString kRecoveryRedirect = QStringLiteral("quorvane://reset-password");
// Applies to sign-up, recovery and email change tokens. Sign-in and phone change codes take their
// lifetime from the configuration instead, see sendToken.
constexpr qint64 kLinkValiditySeconds = 3600;
// Lifetime of the code that verifyLink puts in a redirect, until token() exchanges it under the
// "pkce" grant.
constexpr qint64 kFlowValiditySeconds = 600;
// A rotated refresh token presented again this soon is a lost answer, later a stolen token.
constexpr qint64 kRefreshReuseSeconds = 10;
// How many rotations a lost answer's token may be behind the session's current one.
constexpr int kRefreshReuseDepth = 8;

// AuthApi::handle catches only PgError, so this exception passes on to its caller with the
// finished answer inside; verifyLink catches it to redirect instead. Being noreturn, it may end a
// function that returns a value.
[[noreturn]] void failAuth(int status, const QByteArray &code, const QString &message) {
  throw HttpError{AuthApi::error(status, code, message)};
}

// Refresh tokens, one-time tokens and flow codes are stored and looked up by this digest, so the
// token tables never hold the text a client presents. Changing the form would orphan every stored
// row.
QByteArray sha256Hex(const QByteArray &text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

// URL-safe random text from the system's CSPRNG.
QByteArray randomToken(int length) {
  // 26 + 26 + 10 = 62 characters, which is the bound below: bounded(62) yields 0 to 61. Change the
  // alphabet and the bound together.
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray out(length, '0');
  for (int i = 0; i < length; ++i) out[i] = alphabet[QRandomGenerator::system()->bounded(62)];
  return out;
}

QByteArray sixDigits() {
  // Draws 0 to 999999 and pads on the left, so 42 becomes "000042". Codes are compared as hashed
  // text, so the leading zeros count.
  return QByteArray::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(6, '0');
}

QString normalizedEmail(const QJsonValue &value) {
  // Lower case is the stored and compared form: the queries match lower(email) against this value.
  // A missing or non-string field turns into an empty string and is refused below.
  const QString email = value.toString().trimmed().toLower();
  static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
  if (email.isEmpty() || email.size() > 254 || !pattern.match(email).hasMatch())
    failAuth(400, "validation_failed", QStringLiteral("Unable to validate email address: invalid format"));
  return email;
}

// "+86 138-0013-8000" -> "8613800138000"
QString normalizedPhone(const QJsonValue &value) {
  QString phone = value.toString();
  phone.remove(QRegularExpression(QStringLiteral(R"([\s\-()])")));
  // One leading plus is dropped; a second one stays and fails the digit test. What is left must be
  // 6 to 15 digits, and that bare form is what the phone columns hold.
  if (phone.startsWith(QLatin1Char('+'))) phone.remove(0, 1);
  static const QRegularExpression digits(QStringLiteral("^[0-9]{6,15}$"));
  if (!digits.match(phone).hasMatch())
    failAuth(400, "validation_failed", QStringLiteral("Invalid phone number format (E.164 required)"));
  return phone;
}

void checkPassword(const QString &password) {
  // Lengths of 6 and 72 are both accepted. A missing password arrives as an empty string and is
  // refused here as too short.
  if (password.size() < 6)
    failAuth(422, "weak_password", QStringLiteral("Password should be at least 6 characters."));
  if (password.size() > 72)
    failAuth(422, "weak_password", QStringLiteral("Password cannot be longer than 72 characters"));
}

QJsonObject parseObject(const QByteArray &body) {
  // A blank body counts as an empty object, so calls without parameters work and each handler
  // reports its own missing fields. A JSON array or broken text is refused with 400.
  if (body.trimmed().isEmpty()) return {};
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    failAuth(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
  return doc.object();
}

QJsonValue jsonOrNull(const PgResult &r, int row, int column) {
  // Keeps SQL NULL apart from an empty string: a time that was never set goes out as JSON null.
  if (r.isNull(row, column)) return QJsonValue();
  return QString::fromUtf8(r.value(row, column));
}

QJsonObject jsonObject(const QByteArray &text) {
  // Text that does not parse, or is not an object, yields an empty object instead of an error.
  return QJsonDocument::fromJson(text).object();
}

QByteArray pkceChallenge(const QByteArray &verifier) {
  // Encodes the raw digest bytes, not their hex form, as the S256 method of PKCE requires. Hex
  // would never match a client's challenge.
  return Jwt::base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
}

// "a=1&b=2" with every key and value percent-encoded.
QString formEncode(const QList<QPair<QString, QString>> &items) {
  QStringList parts;
  // Encoding both sides keeps "&" and "=" inside a value from splitting it: the value "a&b" is
  // written as "a%26b".
  for (const auto &[key, value] : items)
    parts.append(QString::fromUtf8(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
  return parts.join(QLatin1Char('&'));
}

// The URL fragment that hands a session to the page a link opens.
QString sessionFragment(const QJsonObject &session, const QString &type) {
  // Browsers keep a fragment to themselves and do not send it with the request, so the tokens
  // reach the opened page without being part of the requested URL.
  return formEncode(
      {{QStringLiteral("access_token"), session.value(QStringLiteral("access_token")).toString()},
       {QStringLiteral("expires_at"), QString::number(session.value(QStringLiteral("expires_at")).toInteger())},
       {QStringLiteral("expires_in"), QString::number(session.value(QStringLiteral("expires_in")).toInteger())},
       {QStringLiteral("refresh_token"), session.value(QStringLiteral("refresh_token")).toString()},
       {QStringLiteral("token_type"), QStringLiteral("bearer")},
       {QStringLiteral("type"), type}});
}

// Every new account gets its profile row: the address and, as a first nickname, the address's
// local part (none for phone accounts). Skipped while the database has no profiles table.
void createProfile(PgConnection &db, const QByteArray &userId) {
  // to_regclass gives NULL for a missing table where a plain reference would raise an error, and
  // that error would abort the caller's transaction together with the new account.
  if (db.exec("SELECT to_regclass('public.profiles') IS NOT NULL").value(0, 0) != "t") return;
  db.exec(
      "INSERT INTO public.profiles (id, email, display_name) "
      "SELECT id, lower(email), nullif(split_part(email, '@', 1), '') FROM auth.users WHERE id = $1::uuid "
      "ON CONFLICT (id) DO NOTHING",
      {userId});
}

// One answer for an absent, expired, exhausted, wrong or already spent code, so the reply does not
// tell which of them it was.
const QByteArray kOtpExpired = "otp_expired";
const QString kOtpExpiredText = QStringLiteral("Token has expired or is invalid");

}  // namespace

// Each error carries its code and text twice, as error_code with msg and as error with
// error_description, so clients that read either pair understand it. The HTTP status is repeated
// as a number in "code".
HttpResponse AuthApi::error(int status, const QByteArray &code, const QString &message) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("code"), status},
                                                {QStringLiteral("error_code"), QString::fromUtf8(code)},
                                                {QStringLiteral("msg"), message},
                                                {QStringLiteral("error"), QString::fromUtf8(code)},
                                                {QStringLiteral("error_description"), message}});
}

// Routes are tried in order and compared exactly, so a known path with the wrong method also ends
// in the 404. The link check and the health check come first because a browser opening a mailed
// link sends no key.
HttpResponse AuthApi::handle(const HttpRequest &request, const QString &subpath) {
  try {
    if (request.method == "GET" && subpath == QLatin1String("/verify")) return verifyLink(request);
    if (subpath == QLatin1String("/health"))
      return HttpResponse::json(200, QByteArray(R"({"name":"quorvane-auth"})"));

    // Every other call carries the public key or a session token.
    Caller apiCaller;
    const QByteArray apiKey = ServerContext::bearerToken(request);
    // Only the presence of a key or token is asked here. Handlers that act for an account check
    // the Authorization token themselves through requireUser.
    if (apiKey.isEmpty()) failAuth(401, "no_api_key", QStringLiteral("No API key found in request"));
    const QByteArray headerKey = request.header("apikey").trimmed();
    // The apikey header may be left out, but one that is sent has to pass the check, even on calls
    // that need no user.
    if (!headerKey.isEmpty() && m_context.caller(headerKey, &apiCaller) != Jwt::Check::Valid)
      failAuth(401, "bad_jwt", QStringLiteral("Invalid API key"));

    const QByteArray &m = request.method;
    if (m == "POST" && subpath == QLatin1String("/signup")) return signUp(request, parseObject(request.body));
    if (m == "POST" && subpath == QLatin1String("/token")) return token(request, parseObject(request.body));
    if (m == "POST" && subpath == QLatin1String("/otp")) return otp(parseObject(request.body));
    if (m == "POST" && subpath == QLatin1String("/verify")) return verify(parseObject(request.body));
    if (m == "POST" && subpath == QLatin1String("/resend")) return resend(request, parseObject(request.body));
    if (m == "POST" && subpath == QLatin1String("/recover"))
      return recover(request, parseObject(request.body));
    if (m == "GET" && subpath == QLatin1String("/user"))
      return HttpResponse::json(200, userJson(requireUser(request).userId));
    if (m == "PUT" && subpath == QLatin1String("/user"))
      return updateUser(requireUser(request), parseObject(request.body));
    if (m == "DELETE" && subpath.startsWith(QLatin1String("/user/identities/")))
      return unlinkIdentity(requireUser(request), subpath.mid(17));
    if (m == "POST" && subpath == QLatin1String("/logout")) return logout(request, requireUser(request));
    return error(404, "not_found", QStringLiteral("Not found"));
  } catch (const PgError &e) {
    // The details go to the log only; the client gets a general text.
    std::fprintf(stderr, "Auth.request error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
    // A value the database cannot take (a NUL character, a malformed UUID or time, too long) is
    // the caller's.
    if (e.sqlState.startsWith("22")) return error(400, "validation_failed", QStringLiteral("Invalid input"));
    // 23505 is PostgreSQL's unique violation. It covers two requests that both pass a handler's
    // own lookup before either inserts: the loser gets the same error code as an ordinary repeat.
    if (e.sqlState == "23505")
      return error(422, "user_already_exists", QStringLiteral("User already registered"));
    return error(500, "unexpected_failure", QStringLiteral("Unexpected failure"));
  }
}

Caller AuthApi::requireUser(const HttpRequest &request) {
  const QByteArray authorization = request.header("authorization");
  // "bearer " is 7 characters, so a header of 7 or fewer holds no token. The word is compared in
  // lower case, so "Bearer" and "BEARER" both pass.
  if (authorization.size() <= 7 || authorization.left(7).toLower() != "bearer ")
    failAuth(401, "no_authorization", QStringLiteral("This endpoint requires a valid Bearer token"));
  Caller caller;
  // A valid signature is not enough: a key that stands for no user passes the check but fails
  // isUser, and gets the same 401.
  if (m_context.caller(authorization.mid(7).trimmed(), &caller) != Jwt::Check::Valid || !caller.isUser())
    failAuth(401, "bad_jwt", QStringLiteral("This endpoint requires a valid Bearer token"));
  return caller;
}

// Builds the account as clients see it, from the user row and its identities. The results are read
// by column number, so a column added to the SELECT anywhere but at its end shifts the indexes
// used below.
QJsonObject AuthApi::userJson(const QString &userId) {
  PgConnection &db = m_context.db;
  const PgResult u = db.exec(
      "SELECT id, email, phone, api.ts(email_confirmed_at), api.ts(phone_confirmed_at), new_email, "
      "new_phone, "
      "raw_user_meta_data, raw_app_meta_data, api.ts(last_sign_in_at), api.ts(created_at), "
      "api.ts(updated_at) "
      "FROM auth.users WHERE id = $1::uuid",
      {userId.toUtf8()});
  // Reached when a token outlives its account: the token still verifies, but the row is gone.
  if (u.rows() == 0) failAuth(404, "user_not_found", QStringLiteral("User not found"));
  const PgResult ids = db.exec(
      "SELECT id, provider, provider_id, identity_data, api.ts(created_at), api.ts(updated_at) "
      "FROM auth.identities WHERE user_id = $1::uuid ORDER BY created_at, id",
      {userId.toUtf8()});
  QJsonArray identities;
  QJsonArray providers;
  for (int r = 0; r < ids.rows(); ++r) {
    const QString provider = QString::fromUtf8(ids.value(r, 1));
    // The stored data is taken as it is, then "sub" is set to the account's id, overwriting any
    // value stored under that name.
    QJsonObject data = jsonObject(ids.value(r, 3));
    data.insert(QStringLiteral("sub"), userId);
    identities.append(QJsonObject{{QStringLiteral("identity_id"), QString::fromUtf8(ids.value(r, 0))},
                                  {QStringLiteral("id"), QString::fromUtf8(ids.value(r, 2))},
                                  {QStringLiteral("user_id"), userId},
                                  {QStringLiteral("identity_data"), data},
                                  {QStringLiteral("provider"), provider},
                                  {QStringLiteral("created_at"), QString::fromUtf8(ids.value(r, 4))},
                                  {QStringLiteral("updated_at"), QString::fromUtf8(ids.value(r, 5))}});
    // Rows come oldest first and repeats are skipped, so the list keeps the order of linking. Its
    // first entry becomes the main provider below.
    if (!providers.contains(provider)) providers.append(provider);
  }
  QJsonObject app = jsonObject(u.value(0, 8));
  // "provider" and "providers" are worked out from the identity rows and replace whatever the
  // stored metadata says. An account without identities, such as one whose first code is still
  // pending, reports "email" and an empty list.
  app.insert(QStringLiteral("provider"),
             providers.isEmpty() ? QStringLiteral("email") : providers.first().toString());
  app.insert(QStringLiteral("providers"), providers);
  // A missing email or phone goes out as an empty string, unlike the times, which go out as null.
  // The token claims copy both values from here.
  const QJsonValue email =
      u.isNull(0, 1) ? QJsonValue(QString()) : QJsonValue(QString::fromUtf8(u.value(0, 1)));
  const QJsonValue phone =
      u.isNull(0, 2) ? QJsonValue(QString()) : QJsonValue(QString::fromUtf8(u.value(0, 2)));
  QJsonObject user{
      {QStringLiteral("id"), QString::fromUtf8(u.value(0, 0))},
      {QStringLiteral("aud"), QStringLiteral("authenticated")},
      {QStringLiteral("role"), QStringLiteral("authenticated")},
      {QStringLiteral("email"), email},
      {QStringLiteral("phone"), phone},
      {QStringLiteral("email_confirmed_at"), jsonOrNull(u, 0, 3)},
      {QStringLiteral("phone_confirmed_at"), jsonOrNull(u, 0, 4)},
      {QStringLiteral("confirmed_at"), u.isNull(0, 3) ? jsonOrNull(u, 0, 4) : jsonOrNull(u, 0, 3)},
      {QStringLiteral("last_sign_in_at"), jsonOrNull(u, 0, 9)},
      {QStringLiteral("app_metadata"), app},
      {QStringLiteral("user_metadata"), jsonObject(u.value(0, 7))},
      {QStringLiteral("identities"), identities},
      {QStringLiteral("created_at"), QString::fromUtf8(u.value(0, 10))},
      {QStringLiteral("updated_at"), QString::fromUtf8(u.value(0, 11))},
      {QStringLiteral("is_anonymous"), false}};
  // Pending addresses appear only while a change is waiting, so the presence of the key itself
  // tells a client that one is.
  if (!u.isNull(0, 5)) user.insert(QStringLiteral("new_email"), QString::fromUtf8(u.value(0, 5)));
  if (!u.isNull(0, 6)) user.insert(QStringLiteral("new_phone"), QString::fromUtf8(u.value(0, 6)));
  return user;
}

// Opens a new session and answers with its first token pair. The method names how the user signed
// in and ends up in the access token. The caller must have proved the user beforehand, as nothing
// is checked here.
QJsonObject AuthApi::issueSession(const QString &userId, const QString &method) {
  PgConnection &db = m_context.db;
  // This is the only copy of the token in clear: the row below gets its hash, the client gets the
  // text. It is random, while later tokens of the session are derived from it.
  const QByteArray refresh = randomToken(40);
  // Session, token and sign-in time are written together, so no session is left without a token.
  // The time is set before sessionAnswer reads the user, so the answer already shows it.
  const QString sessionId = db.transaction([&] {
    const PgResult s =
        db.exec("INSERT INTO auth.sessions (user_id) VALUES ($1::uuid) RETURNING id", {userId.toUtf8()});
    db.exec(
        "INSERT INTO auth.refresh_tokens (token_hash, session_id, user_id) VALUES ($1, $2::uuid, $3::uuid)",
        {sha256Hex(refresh), s.value(0, 0), userId.toUtf8()});
    db.exec("UPDATE auth.users SET last_sign_in_at = api.now_ms() WHERE id = $1::uuid", {userId.toUtf8()});
    return QString::fromUtf8(s.value(0, 0));
  });
  return sessionAnswer(userId, sessionId, refresh, method);
}

// Puts together the answer for a new session as well as a refreshed one. It writes nothing, so the
// refresh token passed in must already be stored.
QJsonObject AuthApi::sessionAnswer(const QString &userId, const QString &sessionId, const QByteArray &refresh,
                                   const QString &method) {
  // Read afresh on each call, so a refresh brings changed addresses and metadata into the new
  // access token. Tokens issued before keep the old values until they expire.
  const QJsonObject user = userJson(userId);
  const qint64 now = ServerContext::nowSeconds();
  // One clock reading serves the claims and the answer. With 3600 seconds configured, a token
  // issued at 1000 has 4600 both as "exp" and as "expires_at".
  const qint64 expiresAt = now + m_context.config.accessTokenSeconds;
  QJsonObject claims{{QStringLiteral("aud"), QStringLiteral("authenticated")},
                     {QStringLiteral("iss"), m_context.config.publicUrl + QStringLiteral("/auth/v1")},
                     {QStringLiteral("sub"), userId},
                     {QStringLiteral("exp"), expiresAt},
                     {QStringLiteral("iat"), now},
                     {QStringLiteral("email"), user.value(QStringLiteral("email"))},
                     {QStringLiteral("phone"), user.value(QStringLiteral("phone"))},
                     {QStringLiteral("role"), QStringLiteral("authenticated")},
                     {QStringLiteral("aal"), QStringLiteral("aal1")},
                     {QStringLiteral("session_id"), sessionId},
                     {QStringLiteral("user_metadata"), user.value(QStringLiteral("user_metadata"))},
                     {QStringLiteral("app_metadata"), user.value(QStringLiteral("app_metadata"))},
                     {QStringLiteral("is_anonymous"), false}};
  // A refresh passes an empty method: no new proof of identity took place, so the claim is left
  // out.
  if (!method.isEmpty())
    claims.insert(QStringLiteral("amr"), QJsonArray{QJsonObject{{QStringLiteral("method"), method},
                                                                {QStringLiteral("timestamp"), now}}});
  return QJsonObject{
      {QStringLiteral("access_token"), QString::fromUtf8(Jwt::sign(claims, m_context.config.jwtSecret))},
      {QStringLiteral("token_type"), QStringLiteral("bearer")},
      {QStringLiteral("expires_in"), m_context.config.accessTokenSeconds},
      {QStringLiteral("expires_at"), expiresAt},
      {QStringLiteral("refresh_token"), QString::fromUtf8(refresh)},
      {QStringLiteral("user"), user}};
}

QByteArray AuthApi::childRefreshToken(const QByteArray &parent) const {
  // The same parent gives the same child, so token() can work out a lost answer's token again
  // although only hashes are stored. The "refresh:" prefix sets this use of the secret apart from
  // others. After a change of the secret, children of earlier rotations can no longer be worked
  // out.
  return Jwt::base64Url(QMessageAuthenticationCode::hash("refresh:" + parent, m_context.config.jwtSecret,
                                                         QCryptographicHash::Sha256));
}

// Makes sure the user holds this address as an identity. Held already, nothing changes; held by
// another account, it throws. Callers run it inside their transaction, so that refusal also takes
// back the account changes made before it.
void AuthApi::ensureIdentity(const QString &userId, const QByteArray &provider, const QString &providerId) {
  PgConnection &db = m_context.db;
  // The search covers all accounts, because a provider and address pair may belong to just one of
  // them.
  const PgResult owner =
      db.exec("SELECT user_id FROM auth.identities WHERE provider = $1 AND provider_id = $2",
              {provider, providerId.toUtf8()});
  if (owner.rows() > 0) {
    if (QString::fromUtf8(owner.value(0, 0)) != userId)
      failAuth(422, "identity_already_exists", QStringLiteral("Identity is already linked to another user"));
    return;
  }
  // One identity per provider: a changed address or number replaces the old one.
  db.exec("DELETE FROM auth.identities WHERE user_id = $1::uuid AND provider = $2",
          {userId.toUtf8(), provider});
  const QJsonObject data{
      {provider == "email" ? QStringLiteral("email") : QStringLiteral("phone"), providerId},
      {QStringLiteral("email_verified"), provider == "email"},
      {QStringLiteral("phone_verified"), provider == "phone"}};
  db.exec(
      "INSERT INTO auth.identities (user_id, provider, provider_id, identity_data) VALUES ($1::uuid, $2, $3, "
      "$4::jsonb)",
      {userId.toUtf8(), provider, providerId.toUtf8(), QJsonDocument(data).toJson(QJsonDocument::Compact)});
}

// Records a token and queues its message. Every caller runs it inside a transaction, so a refusal
// on the way also undoes the account or pending address written before. The refusals come first,
// which leaves the previous code usable when a new one is not sent.
void AuthApi::sendToken(const QString &userId, const QByteArray &kind, const QByteArray &channel,
                        const QString &recipient, const QByteArray &token, const QString &link,
                        const QJsonObject &challenge) {
  PgConnection &db = m_context.db;
  // A recipient listed in this table gets the stored failure instead of a message. Codes other
  // than the two named below turn into a general 500.
  const PgResult fault =
      db.exec("SELECT error_code FROM auth.delivery_faults WHERE recipient = $1", {recipient.toUtf8()});
  if (fault.rows() > 0) {
    const QByteArray code = fault.value(0, 0);
    if (code == "sms_send_failed") failAuth(500, code, QStringLiteral("Error sending sms"));
    if (code == "hook_sms_throttled") failAuth(429, code, QStringLiteral("验证码发送太频繁，请稍后再试。"));
    failAuth(500, "unexpected_failure", QStringLiteral("Invalid payload sent to hook"));
  }
  // Zero or less switches the limit off. It counts messages to the recipient whatever their kind:
  // with 60 configured, a recovery mail 40 seconds after a sign-up mail to the same address is
  // refused with 429.
  if (m_context.config.resendIntervalSeconds > 0) {
    const PgResult recent = db.exec(
        "SELECT 1 FROM auth.outbox WHERE recipient = $1 AND created_at > now() - make_interval(secs => "
        "$2::int)",
        {recipient.toUtf8(), QByteArray::number(m_context.config.resendIntervalSeconds)});
    if (recent.rows() > 0) {
      if (channel == "sms") failAuth(429, "over_sms_send_rate_limit", QStringLiteral("SMS rate limit exceeded"));
      failAuth(429, "over_email_send_rate_limit", QStringLiteral("Email rate limit exceeded"));
    }
  }
  const qint64 validity =
      kind == "otp" || kind == "phone_change" ? m_context.config.codeValiditySeconds : kLinkValiditySeconds;
  // Only the newest token of a kind stays usable for a recipient. Other kinds are untouched, so an
  // open sign-up code survives a request for a sign-in code.
  db.exec(
      "UPDATE auth.one_time_tokens SET consumed_at = now() WHERE recipient = $1 AND kind = $2 AND "
      "consumed_at IS NULL",
      {recipient.toUtf8(), kind});
  const QString method = challenge.value(QStringLiteral("method")).toString();
  // An empty user id or challenge is stored as NULL, not as empty text. verifyLink relies on it: a
  // NULL challenge makes it hand over a session directly, any other value makes it hand over a
  // code.
  db.exec(
      "INSERT INTO auth.one_time_tokens (user_id, kind, channel, recipient, token_hash, code_challenge, "
      "code_challenge_method, expires_at) VALUES ($1::uuid, $2, $3, $4, $5, $6, $7, "
      "now() + make_interval(secs => $8::int))",
      {userId.isEmpty() ? std::nullopt : std::optional<QByteArray>(userId.toUtf8()), kind, channel,
       recipient.toUtf8(), sha256Hex(token),
       challenge.isEmpty()
           ? std::nullopt
           : std::optional<QByteArray>(challenge.value(QStringLiteral("challenge")).toString().toUtf8()),
       challenge.isEmpty() ? std::nullopt : std::optional<QByteArray>(method.toUtf8()),
       QByteArray::number(validity)});
  // The outbox needs the token in clear because it is the message to deliver; the token table
  // above has only the hash.
  const PgResult row = db.exec(
      "INSERT INTO auth.outbox (channel, recipient, kind, token, link) VALUES ($1, $2, $3, $4, $5) RETURNING "
      "id",
      {channel, recipient.toUtf8(), kind, token,
       link.isEmpty() ? std::nullopt : std::optional<QByteArray>(link.toUtf8())});
  // The log names the queued row by its number and leaves out the token and the link.
  std::fprintf(stderr, "Auth.outbox: %s %s for %s queued as #%s (read it with scripts/backend outbox)\n",
               kind.constData(), channel.constData(), qPrintable(recipient), row.value(0, 0).constData());
}

// Spends a one-time code and returns its account, as an empty string if the token was stored
// without one. Call it outside a transaction: a wrong try is counted and then reported by an
// exception, and a rollback would take the count back, leaving unlimited tries.
QString AuthApi::consumeCode(const QByteArrayList &kinds, const QString &recipient, const QByteArray &code,
                             QByteArray *consumedKind) {
  PgConnection &db = m_context.db;
  // The kinds form an array literal such as {otp,signup}, joined without quoting, so they must
  // stay fixed plain words. Among several open tokens only the newest is looked at; an older code
  // fails even if it was sent later than nothing else.
  const PgResult r = db.exec(
      "SELECT id, token_hash, attempts, expires_at > now(), coalesce(user_id::text, ''), kind FROM "
      "auth.one_time_tokens "
      "WHERE recipient = $1 AND kind = ANY($2::text[]) AND consumed_at IS NULL ORDER BY created_at DESC LIMIT 1",
      {recipient.toUtf8(), '{' + kinds.join(',') + '}'});
  if (r.rows() == 0 || r.value(0, 3) != "t" || r.value(0, 2).toInt() >= m_context.config.codeAttempts)
    failAuth(403, kOtpExpired, kOtpExpiredText);
  // Spaces around a typed code are ignored. With 5 tries configured, the fifth wrong one raises
  // attempts to 5 and sets consumed_at in the same statement; before that the CASE yields NULL and
  // the code stays open.
  if (code.isEmpty() || sha256Hex(code.trimmed()) != r.value(0, 1)) {
    // A wrong try counts; the code dies after the last allowed one.
    db.exec(
        "UPDATE auth.one_time_tokens SET attempts = attempts + 1, "
        "consumed_at = CASE WHEN attempts + 1 >= $2::int THEN now() END WHERE id = $1::uuid",
        {r.value(0, 0), QByteArray::number(m_context.config.codeAttempts)});
    failAuth(403, kOtpExpired, kOtpExpiredText);
  }
  // The condition on consumed_at settles a race: if two requests bring the right code at once, one
  // updates the row and the other gets no row back and is refused.
  const PgResult consumed = db.exec(
      "UPDATE auth.one_time_tokens SET consumed_at = now() WHERE id = $1::uuid AND consumed_at IS NULL "
      "RETURNING id",
      {r.value(0, 0)});
  if (consumed.rows() == 0) failAuth(403, kOtpExpired, kOtpExpiredText);
  // Tells a caller that accepts several kinds which one matched; confirmCode decides on the
  // password by it.
  if (consumedKind) *consumedKind = r.value(0, 5);
  return QString::fromUtf8(r.value(0, 4));
}

// Sends the code that confirms a password sign-up; a mail carries it also as a link.
void AuthApi::sendSignupCode(const QString &userId, const QByteArray &provider, const QString &address,
                             const QString &redirect) {
  const QByteArray code = sixDigits();
  const bool byPhone = provider == "phone";
  // The link carries the address because six digits alone do not identify an account; verifyLink
  // needs both to find the token. A text message gets the code only, so its link stays empty.
  const QString link = byPhone ? QString()
                               : m_context.config.publicUrl + QStringLiteral("/auth/v1/verify?") +
                                     formEncode({{QStringLiteral("token"), QString::fromUtf8(code)},
                                                 {QStringLiteral("type"), QStringLiteral("signup")},
                                                 {QStringLiteral("email"), address},
                                                 {QStringLiteral("redirect_to"), redirect}});
  // Stored under its own kind, not as "otp", so that confirmCode can tell the sign-up's code from
  // a later sign-in code and keep the password.
  sendToken(userId, "signup", byPhone ? "sms" : "email", address, code, link);
}

// Creates a password account. With automatic confirmation the answer is a session; otherwise a
// code goes out and the answer is the user alone. Address and password are checked before the
// database is touched.
HttpResponse AuthApi::signUp(const HttpRequest &request, const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const QString password = body.value(QStringLiteral("password")).toString();
  // Phone is used only when no email is given; with both fields present, the email wins and the
  // phone is ignored.
  const bool byPhone = body.contains(QStringLiteral("phone")) && !body.contains(QStringLiteral("email"));
  const QByteArray provider = byPhone ? "phone" : "email";
  const QString address = byPhone ? normalizedPhone(body.value(QStringLiteral("phone")))
                                  : normalizedEmail(body.value(QStringLiteral("email")));
  checkPassword(password);
  QJsonObject data = body.value(QStringLiteral("data")).toObject();
  // The address counts as confirmed only once its code or link comes back (unless the
  // installation confirms every sign-up, as tests and tools do).
  const bool confirmed = m_context.config.autoConfirm;
  // Account, identity, profile and confirmation code form one unit. If the code is refused, for
  // instance by the rate limit, the account goes too, so a later attempt does not meet "already
  // registered".
  const QString userId = db.transaction([&] {
    const PgResult existing = db.exec(byPhone ? "SELECT 1 FROM auth.users WHERE phone = $1"
                                              : "SELECT 1 FROM auth.users WHERE lower(email) = $1",
                                      {address.toUtf8()});
    if (existing.rows() > 0) failAuth(422, "user_already_exists", QStringLiteral("User already registered"));
    // The database hashes the password with a fresh salt. The CASE has no ELSE, so without
    // automatic confirmation the time stays NULL, and token() refuses password sign-in until it is
    // set.
    const PgResult u = db.exec(
        byPhone ? QByteArray("INSERT INTO auth.users (phone, phone_confirmed_at, encrypted_password, "
                             "raw_user_meta_data) VALUES ($1, CASE WHEN $4::boolean THEN api.now_ms() END, "
                             "crypt($2, gen_salt('bf')), $3::jsonb) RETURNING id")
                : QByteArray("INSERT INTO auth.users (email, email_confirmed_at, encrypted_password, "
                             "raw_user_meta_data) VALUES ($1, CASE WHEN $4::boolean THEN api.now_ms() END, "
                             "crypt($2, gen_salt('bf')), $3::jsonb) RETURNING id"),
        {address.toUtf8(), password.toUtf8(), QJsonDocument(data).toJson(QJsonDocument::Compact),
         confirmed ? "true" : "false"});
    const QString id = QString::fromUtf8(u.value(0, 0));
    // Needs the new user's id, so it follows the insert. If another account holds the address as
    // an identity, it throws and the insert is undone.
    ensureIdentity(id, provider, address);
    createProfile(db, u.value(0, 0));
    if (!confirmed)
      sendSignupCode(id, provider, address,
                     recoveryRedirect(request.queryValue(QStringLiteral("redirect_to")), m_context.config.publicUrl));
    return id;
  });
  // issueSession runs a transaction of its own, so it comes after the one above has ended.
  if (confirmed) return HttpResponse::json(200, issueSession(userId, QStringLiteral("password")));
  // As the hosted service answers while a confirmation is pending: the user, no session.
  QJsonObject user = userJson(userId);
  user.insert(QStringLiteral("confirmation_sent_at"),
              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                  QLatin1Char('Z'));
  return HttpResponse::json(200, user);
}

// Three ways to a session: a password, a refresh token or a code from a followed link. The grant
// comes from the query string, the proof from the body.
HttpResponse AuthApi::token(const HttpRequest &request, const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const QString grant = request.queryValue(QStringLiteral("grant_type"));
  if (grant == QLatin1String("password")) {
    const QString password = body.value(QStringLiteral("password")).toString();
    const bool byPhone = body.contains(QStringLiteral("phone")) && !body.contains(QStringLiteral("email"));
    QString address;
    if (byPhone) {
      // Only stripped, not checked for its form as at sign-up: a malformed number simply matches
      // no account and gets the same answer as a wrong password.
      address = body.value(QStringLiteral("phone")).toString();
      address.remove(QRegularExpression(QStringLiteral(R"([\s\-()+])")));
    } else {
      address = body.value(QStringLiteral("email")).toString().trimmed().toLower();
    }
    if (address.isEmpty() || password.isEmpty())
      failAuth(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
    // crypt takes the stored hash as its salt, so equal results mean the right password. An
    // account without a password compares to NULL, not true, and is refused like a wrong one.
    const PgResult u = db.exec(byPhone ? QByteArray("SELECT id, encrypted_password = crypt($2, "
                                                    "encrypted_password), phone_confirmed_at IS NOT NULL "
                                                    "FROM auth.users WHERE phone = $1")
                                       : QByteArray("SELECT id, encrypted_password = crypt($2, "
                                                    "encrypted_password), email_confirmed_at IS NOT NULL "
                                                    "FROM auth.users WHERE lower(email) = $1"),
                               {address.toUtf8(), password.toUtf8()});
    if (u.rows() == 0 || u.value(0, 1) != "t")
      failAuth(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
    // Comes after the password check, so only someone who knows the password learns that the
    // address is still unconfirmed.
    if (u.value(0, 2) != "t") {
      if (byPhone) failAuth(400, "phone_not_confirmed", QStringLiteral("Phone not confirmed"));
      failAuth(400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
    }
    return HttpResponse::json(200,
                              issueSession(QString::fromUtf8(u.value(0, 0)), QStringLiteral("password")));
  }

  if (grant == QLatin1String("refresh_token")) {
    const QByteArray presented = body.value(QStringLiteral("refresh_token")).toString().toUtf8();
    if (presented.isEmpty())
      failAuth(400, "refresh_token_not_found", QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    // Rotation: the presented token is revoked and its child issued for the same session. Children
    // derive from their parent, so a token presented again shortly after its rotation (an answer
    // lost in transit) is answered with the session's current token; after that interval it ends
    // the whole session.
    QByteArray refresh;
    // FOR UPDATE makes two requests with the same token take turns: the second waits, finds it
    // revoked and takes the retry path. An empty list stands for refusal; the outer code throws
    // once the transaction has ended.
    const QStringList found = db.transaction([&]() -> QStringList {
      const PgResult t = db.exec(
          "SELECT session_id, user_id, revoked, coalesce(revoked_at > now() - make_interval(secs => $2::int), "
          "false) FROM auth.refresh_tokens WHERE token_hash = $1 FOR UPDATE",
          {sha256Hex(presented), QByteArray::number(kRefreshReuseSeconds)});
      if (t.rows() == 0) return {};
      // Session id first, user id second; the call after the transaction reads them by these
      // positions.
      const QStringList session{QString::fromUtf8(t.value(0, 0)), QString::fromUtf8(t.value(0, 1))};
      if (t.value(0, 2) == "t") {
        QByteArray next = childRefreshToken(presented);
        // Follows the chain from the presented token to the one still valid. If A was rotated to B
        // and B to C, presenting A within 10 seconds of its own rotation skips the revoked B and
        // returns C. Nothing new is issued, so repeated retries get the same token.
        for (int depth = 0; t.value(0, 3) == "t" && depth < kRefreshReuseDepth; ++depth) {
          const PgResult c =
              db.exec("SELECT revoked FROM auth.refresh_tokens WHERE token_hash = $1 AND session_id = $2::uuid",
                      {sha256Hex(next), t.value(0, 0)});
          // The derived child has no row in this session, so the chain cannot be followed and the
          // session ends below.
          if (c.rows() == 0) break;
          if (c.value(0, 0) == "f") {
            refresh = next;
            return session;
          }
          next = childRefreshToken(next);
        }
        // Too late, too far behind or a broken chain: the session is deleted. The empty list is
        // returned instead of an exception because throwing here would roll the deletion back.
        db.exec("DELETE FROM auth.sessions WHERE id = $1::uuid", {t.value(0, 0)});
        return {};
      }
      // Normal rotation: revoke the parent, store the child's hash, note the time. One transaction
      // keeps the session from being left with no valid token or with two.
      refresh = childRefreshToken(presented);
      db.exec("UPDATE auth.refresh_tokens SET revoked = true, revoked_at = now() WHERE token_hash = $1",
              {sha256Hex(presented)});
      db.exec(
          "INSERT INTO auth.refresh_tokens (token_hash, session_id, user_id) VALUES ($1, $2::uuid, $3::uuid)",
          {sha256Hex(refresh), t.value(0, 0), t.value(0, 1)});
      db.exec("UPDATE auth.sessions SET refreshed_at = api.now_ms() WHERE id = $1::uuid", {t.value(0, 0)});
      return session;
    });
    if (found.isEmpty())
      failAuth(400, "refresh_token_not_found", QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    return HttpResponse::json(200, sessionAnswer(found[1], found[0], refresh, {}));
  }

  if (grant == QLatin1String("pkce")) {
    const QByteArray code = body.value(QStringLiteral("auth_code")).toString().toUtf8();
    const QByteArray verifier = body.value(QStringLiteral("code_verifier")).toString().toUtf8();
    if (code.isEmpty() || verifier.isEmpty())
      failAuth(400, "validation_failed",
           QStringLiteral("invalid request: both auth code and code verifier should be non-empty"));
    // Deleting while reading makes the code work once. It is gone even when it turns out expired
    // or the verifier is wrong, so a failed exchange needs a new link.
    const PgResult f = db.exec(
        "DELETE FROM auth.flow_states WHERE auth_code_hash = $1 "
        "RETURNING user_id, code_challenge, code_challenge_method, expires_at > now(), authentication_method",
        {sha256Hex(code)});
    if (f.rows() == 0 || f.value(0, 3) != "t")
      failAuth(404, "flow_state_not_found", QStringLiteral("invalid flow state, no valid flow state found"));
    const QByteArray challenge = f.value(0, 1);
    // Any method other than s256 is compared as plain, where the verifier must equal the challenge
    // itself. recover() lets only these two names in.
    const bool s256 = f.value(0, 2).toLower() == "s256";
    if ((s256 ? pkceChallenge(verifier) : verifier) != challenge)
      failAuth(403, "bad_code_verifier",
           QStringLiteral("code challenge does not match previously saved code verifier"));
    return HttpResponse::json(
        200, issueSession(QString::fromUtf8(f.value(0, 0)), QString::fromUtf8(f.value(0, 4))));
  }

  failAuth(400, "unsupported_grant_type", QStringLiteral("unsupported_grant_type"));
}

// Sends a sign-in code, creating the account if need be. Unlike signUp, a phone field wins here
// when both addresses are given. No session is issued until verify() gets the code back.
HttpResponse AuthApi::otp(const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const bool byPhone = body.contains(QStringLiteral("phone"));
  const QString recipient = byPhone ? normalizedPhone(body.value(QStringLiteral("phone")))
                                    : normalizedEmail(body.value(QStringLiteral("email")));
  // Missing or not a boolean counts as true. resend() sets it to false so that it never creates an
  // account.
  const bool createUser = body.value(QStringLiteral("create_user")).toBool(true);
  const QJsonObject data = body.value(QStringLiteral("data")).toObject();
  const QByteArray code = sixDigits();
  // A new account and its code are written together, so a refused message leaves no account
  // behind.
  db.transaction([&] {
    const PgResult u = db.exec(byPhone ? "SELECT id FROM auth.users WHERE phone = $1"
                                       : "SELECT id FROM auth.users WHERE lower(email) = $1",
                               {recipient.toUtf8()});
    QString userId;
    if (u.rows() > 0) {
      userId = QString::fromUtf8(u.value(0, 0));
    } else {
      if (!createUser) failAuth(422, "otp_disabled", QStringLiteral("Signups not allowed for otp"));
      // The new row has no password, no confirmation time and no identity; confirmCode adds the
      // last two when the code comes back.
      const PgResult created = db.exec(
          byPhone ? "INSERT INTO auth.users (phone, raw_user_meta_data) VALUES ($1, $2::jsonb) RETURNING id"
                  : "INSERT INTO auth.users (email, raw_user_meta_data) VALUES ($1, $2::jsonb) RETURNING id",
          {recipient.toUtf8(), QJsonDocument(data).toJson(QJsonDocument::Compact)});
      userId = QString::fromUtf8(created.value(0, 0));
      createProfile(db, created.value(0, 0));
    }
    sendToken(userId, "otp", byPhone ? "sms" : "email", recipient, code, {});
  });
  if (byPhone)
    return HttpResponse::json(
        200, QJsonObject{{QStringLiteral("message_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});
  return HttpResponse::json(200, QByteArray("{}"));
}

// Moves the account to a verified new address unless another account holds it (inside the caller's
// transaction). Column names come from the fixed provider ("email" or "phone"), never from a request.
void AuthApi::moveAddress(const QString &userId, const QByteArray &provider, const QString &address) {
  PgConnection &db = m_context.db;
  const bool byPhone = provider == "phone";
  // Checked again although updateUser did so: another account may have taken the address between
  // the request and its confirmation.
  const PgResult taken =
      db.exec(byPhone ? "SELECT 1 FROM auth.users WHERE phone = $1 AND id <> $2::uuid"
                      : "SELECT 1 FROM auth.users WHERE lower(email) = $1 AND id <> $2::uuid",
              {address.toUtf8(), userId.toUtf8()});
  if (taken.rows() > 0) {
    if (byPhone)
      failAuth(422, "phone_exists", QStringLiteral("A user with this phone number has already been registered"));
    failAuth(422, "email_exists", QStringLiteral("A user with this email address has already been registered"));
  }
  // The pending field is cleared in the same statement that sets the address and its confirmation
  // time, so the account never shows the change as both done and waiting.
  db.exec(byPhone ? "UPDATE auth.users SET phone = $2, phone_confirmed_at = api.now_ms(), new_phone = NULL, "
                    "updated_at = api.now_ms() WHERE id = $1::uuid"
                  : "UPDATE auth.users SET email = $2, email_confirmed_at = api.now_ms(), new_email = NULL, "
                    "updated_at = api.now_ms() WHERE id = $1::uuid",
          {userId.toUtf8(), address.toUtf8()});
  // Drops the identity with the old address and adds the new one. If it throws, the caller's
  // transaction undoes the update above.
  ensureIdentity(userId, provider, address);
}

// A code of `kind` accepted for `address`: a sign-in or sign-up code confirms the account's address,
// a change code moves the account to it. Returns the account.
QString AuthApi::confirmCode(const QByteArray &kind, const QByteArray &provider, const QString &address,
                             const QByteArray &code) {
  PgConnection &db = m_context.db;
  const bool signIn = kind == "otp";
  QByteArray consumed;
  // Runs before the transaction so that counted wrong tries persist. It also means that a code is
  // spent even if the step after it fails, for example because the address was taken meanwhile. A
  // sign-in accepts the newest of both kinds.
  const QString userId = consumeCode(signIn ? QByteArrayList{"otp", "signup"} : QByteArrayList{kind}, address,
                                     code, &consumed);
  db.transaction([&] {
    // Change codes end here: moveAddress does the confirming and the identity itself.
    if (!signIn) {
      moveAddress(userId, provider, address);
      return;
    }
    // A password set by a sign-up that never proved any address was chosen by whoever typed this
    // address; only the sign-up's own code keeps it.
    if (consumed == "otp")
      db.exec(
          "UPDATE auth.users SET encrypted_password = NULL WHERE id = $1::uuid AND email_confirmed_at IS NULL "
          "AND phone_confirmed_at IS NULL",
          {userId.toUtf8()});
    // coalesce keeps the first confirmation time on later sign-ins. This must follow the password
    // step above, which looks for accounts with neither address confirmed and would find none
    // after it.
    db.exec(provider == "phone"
                ? "UPDATE auth.users SET phone_confirmed_at = coalesce(phone_confirmed_at, api.now_ms()), "
                  "updated_at = api.now_ms() WHERE id = $1::uuid"
                : "UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, api.now_ms()), "
                  "updated_at = api.now_ms() WHERE id = $1::uuid",
            {userId.toUtf8()});
    // For an account made by otp() this is where its identity appears; for one that has it
    // already, nothing changes.
    ensureIdentity(userId, provider, address);
  });
  return userId;
}

HttpResponse AuthApi::confirmAddress(const QByteArray &kind, const QByteArray &provider, const QString &address,
                                     const QByteArray &code) {
  return HttpResponse::json(200, issueSession(confirmCode(kind, provider, address, code), QStringLiteral("otp")));
}

// Maps the public type names to stored kinds. Email, magiclink and signup all take the same path,
// because the "otp" kind in confirmCode accepts both sign-in and sign-up codes.
HttpResponse AuthApi::verify(const QJsonObject &body) {
  const QString type = body.value(QStringLiteral("type")).toString();
  const QByteArray code = body.value(QStringLiteral("token")).toString().toUtf8();
  // Wrapped in functions so that only the address the type needs is checked. Read up front, the
  // missing phone of an email request would be refused as malformed.
  const auto email = [&] { return normalizedEmail(body.value(QStringLiteral("email"))); };
  const auto phone = [&] { return normalizedPhone(body.value(QStringLiteral("phone"))); };
  if (type == QLatin1String("email") || type == QLatin1String("magiclink") ||
      type == QLatin1String("signup"))
    return confirmAddress("otp", "email", email(), code);
  if (type == QLatin1String("sms")) return confirmAddress("otp", "phone", phone(), code);
  if (type == QLatin1String("phone_change")) return confirmAddress("phone_change", "phone", phone(), code);
  if (type == QLatin1String("email_change")) return confirmAddress("email_change", "email", email(), code);
  if (type == QLatin1String("recovery")) {
    // Goes to consumeCode directly, since a recovery has no address to move; it only opens a
    // session in which a new password can be set.
    const QString userId = consumeCode({"recovery"}, email(), code);
    return HttpResponse::json(200, issueSession(userId, QStringLiteral("recovery")));
  }
  failAuth(400, "validation_failed", QStringLiteral("Verify requires a verification type"));
}

QString AuthApi::recoveryRedirect(const QString &requested, const QString &fallback) const {
  // Only the application's own scheme and this server's own base are redirect targets.
  if (requested == kRecoveryRedirect) return requested;
  // The slash is added before the prefix test so that another host whose name merely begins with
  // this server's base does not match. Anything else falls back without an error.
  if (!requested.isEmpty() && (requested == m_context.config.publicUrl ||
                               requested.startsWith(m_context.config.publicUrl + QLatin1Char('/'))))
    return requested;
  return fallback;
}

// Answers a link opened in a browser, so refusals of a link are redirects with the error in the
// fragment, not JSON. Sign-up links are matched by address and code, the others by token alone.
HttpResponse AuthApi::verifyLink(const HttpRequest &request) {
  PgConnection &db = m_context.db;
  const QString type = request.queryValue(QStringLiteral("type"));
  const QByteArray token = request.queryValue(QStringLiteral("token")).toUtf8();
  const bool recovery = type == QLatin1String("recovery");
  // Settled before anything can fail, because the failure answer needs it too. A recovery falls
  // back to the application, other types to this server's base.
  const QString redirect = recoveryRedirect(request.queryValue(QStringLiteral("redirect_to")),
                                            recovery ? kRecoveryRedirect : m_context.config.publicUrl);
  auto redirectTo = [](const QString &location) {
    // 303 makes the browser fetch the target with GET.
    return HttpResponse::empty(303).withHeader("Location", location.toUtf8());
  };
  auto failure = [&] {
    return redirectTo(
        redirect + QStringLiteral("#error=access_denied&error_code=otp_expired&error_description=") +
        QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("Email link is invalid or has expired"))));
  };
  if (type == QLatin1String("signup")) {
    QString userId;
    try {
      // The link's code counts as a typed one: it shares the limit on tries and is spent by either
      // way of confirming.
      userId = confirmCode("otp", "email", normalizedEmail(request.queryValue(QStringLiteral("email"))), token);
    } catch (const HttpError &) {
      return failure();
    }
    return redirectTo(redirect + QLatin1Char('#') +
                      sessionFragment(issueSession(userId, QStringLiteral("otp")), QStringLiteral("signup")));
  }
  if (!recovery && type != QLatin1String("email_change")) return failure();
  const QByteArray kind = recovery ? "recovery" : "email_change";
  // Finding and spending the token is one statement, so a link opened twice at once succeeds only
  // once. The 40 random characters identify the row without an address.
  const PgResult t = db.exec(
      "UPDATE auth.one_time_tokens SET consumed_at = now() WHERE token_hash = $1 AND kind = $2 AND "
      "consumed_at IS NULL "
      "AND expires_at > now() RETURNING user_id, recipient, code_challenge, code_challenge_method",
      {sha256Hex(token), kind});
  // A token stored without a user cannot be acted on and is refused like an unknown one.
  if (token.isEmpty() || t.rows() == 0 || t.isNull(0, 0)) return failure();
  const QString userId = QString::fromUtf8(t.value(0, 0));

  if (!recovery) {
    // The new address comes from the stored token, not from the link, so editing the link cannot
    // change where the account moves.
    const QString email = QString::fromUtf8(t.value(0, 1));
    try {
      // A move refused because the address was taken ends as a failed link, and the token is
      // already spent by then. Success issues no session; the page only gets a message.
      db.transaction([&] { moveAddress(userId, "email", email); });
    } catch (const HttpError &) {
      return failure();
    }
    return redirectTo(redirect + QStringLiteral("#message=") +
                      QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("Email address changed"))) +
                      QStringLiteral("&type=email_change"));
  }

  // Following the link proves the address.
  db.exec(
      "UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, api.now_ms()) WHERE id = "
      "$1::uuid",
      {userId.toUtf8()});
  // The code travels in the query, so a target that already has one is continued with "&".
  const QString separator = redirect.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
  // The request that sent this mail came with a challenge. The page then gets only a short-lived
  // code, worthless without the verifier kept by the client that asked; token() checks the two
  // against each other.
  if (!t.isNull(0, 2)) {
    const QByteArray authCode = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    db.exec(
        "INSERT INTO auth.flow_states (auth_code_hash, user_id, code_challenge, code_challenge_method, "
        "authentication_method, expires_at) VALUES ($1, $2::uuid, $3, $4, 'recovery', "
        "now() + make_interval(secs => $5::int))",
        {sha256Hex(authCode), userId.toUtf8(), t.value(0, 2), t.value(0, 3),
         QByteArray::number(kFlowValiditySeconds)});
    return redirectTo(redirect + separator + QStringLiteral("code=") + QString::fromUtf8(authCode));
  }
  // Without a challenge the session itself is handed over, in the fragment.
  return redirectTo(redirect + QLatin1Char('#') +
                    sessionFragment(issueSession(userId, QStringLiteral("recovery")), QStringLiteral("recovery")));
}

// Sends a pending code again. A phone change needs a signed-in user, since the number is compared
// with that account's; the other types work from the address alone.
HttpResponse AuthApi::resend(const HttpRequest &request, const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const QString type = body.value(QStringLiteral("type")).toString();
  const QByteArray code = sixDigits();
  if (type == QLatin1String("phone_change")) {
    const Caller caller = requireUser(request);
    const QString phone = normalizedPhone(body.value(QStringLiteral("phone")));
    db.transaction([&] {
      const PgResult u =
          db.exec("SELECT new_phone FROM auth.users WHERE id = $1::uuid", {caller.userId.toUtf8()});
      // Only the number waiting on this account gets a code, so the call cannot send messages to
      // any other number.
      if (u.rows() == 0 || u.value(0, 0) != phone.toUtf8())
        failAuth(422, "validation_failed", QStringLiteral("No pending phone change for this number"));
      sendToken(caller.userId, "phone_change", "sms", phone, code, {});
    });
    return HttpResponse::json(
        200, QJsonObject{{QStringLiteral("message_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});
  }
  if (type == QLatin1String("signup") && body.contains(QStringLiteral("email"))) {
    // A password sign-up still waiting for its confirmation gets its code again.
    const QString email = normalizedEmail(body.value(QStringLiteral("email")));
    // Limits this path to password sign-ups with nothing confirmed yet. Any other address falls
    // through to the sign-in code below, so a confirmed account still gets a usable code.
    const PgResult u = db.exec(
        "SELECT id FROM auth.users WHERE lower(email) = $1 AND email_confirmed_at IS NULL AND phone_confirmed_at "
        "IS NULL AND encrypted_password IS NOT NULL",
        {email.toUtf8()});
    if (u.rows() > 0) {
      db.transaction([&] {
        sendSignupCode(QString::fromUtf8(u.value(0, 0)), "email", email,
                       recoveryRedirect(request.queryValue(QStringLiteral("redirect_to")),
                                        m_context.config.publicUrl));
      });
      return HttpResponse::json(200, QByteArray("{}"));
    }
  }
  if (type == QLatin1String("sms") || type == QLatin1String("signup") || type == QLatin1String("email")) {
    QJsonObject otpBody = body;
    // Overwrites whatever the client sent, so an unknown address is refused by otp() instead of
    // being registered.
    otpBody.insert(QStringLiteral("create_user"), false);
    return otp(otpBody);
  }
  failAuth(400, "validation_failed",
       QStringLiteral("Missing one of these types: signup, email_change, sms, phone_change"));
}

// Mails a recovery link. With a code challenge, following the link yields a code for the "pkce"
// grant; without one, it yields a session.
HttpResponse AuthApi::recover(const HttpRequest &request, const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const QString email = normalizedEmail(body.value(QStringLiteral("email")));
  const QString redirect =
      recoveryRedirect(request.queryValue(QStringLiteral("redirect_to")), kRecoveryRedirect);
  QJsonObject challenge;
  const QString codeChallenge = body.value(QStringLiteral("code_challenge")).toString();
  if (!codeChallenge.isEmpty()) {
    const QString method = body.value(QStringLiteral("code_challenge_method")).toString().toLower();
    // The method is required once a challenge is given: a missing one reads as empty and is
    // refused. It is stored in lower case.
    if (method != QLatin1String("s256") && method != QLatin1String("plain"))
      failAuth(400, "validation_failed", QStringLiteral("Code challenge method must be s256 or plain"));
    challenge = {{QStringLiteral("challenge"), codeChallenge}, {QStringLiteral("method"), method}};
  }
  const PgResult u = db.exec("SELECT id FROM auth.users WHERE lower(email) = $1", {email.toUtf8()});
  // An unknown address gets the same answer, so the call tells nobody which addresses exist.
  if (u.rows() == 0) return HttpResponse::json(200, QByteArray("{}"));
  // Long and random, not six digits, because verifyLink finds the row by the token's hash with no
  // address and no count of tries.
  const QByteArray token = randomToken(40);
  const QString link = m_context.config.publicUrl + QStringLiteral("/auth/v1/verify?") +
                       formEncode({{QStringLiteral("token"), QString::fromUtf8(token)},
                                   {QStringLiteral("type"), QStringLiteral("recovery")},
                                   {QStringLiteral("redirect_to"), redirect}});
  db.transaction([&] {
    sendToken(QString::fromUtf8(u.value(0, 0)), "recovery", "email", email, token, link, challenge);
  });
  return HttpResponse::json(200, QByteArray("{}"));
}

// Changes any mix of password, metadata, email and phone. Forms are checked before the
// transaction, and everything inside it stands or falls together: a phone that is already taken
// also undoes the new password.
HttpResponse AuthApi::updateUser(const Caller &caller, const QJsonObject &body) {
  PgConnection &db = m_context.db;
  const QByteArray uid = caller.userId.toUtf8();
  const bool hasPassword = body.contains(QStringLiteral("password"));
  const bool hasData = body.contains(QStringLiteral("data"));
  const bool hasEmail = body.contains(QStringLiteral("email"));
  const bool hasPhone = body.contains(QStringLiteral("phone"));
  const QString password = body.value(QStringLiteral("password")).toString();
  if (hasPassword) checkPassword(password);
  if (hasData && !body.value(QStringLiteral("data")).isObject())
    failAuth(400, "validation_failed", QStringLiteral("data must be an object"));
  const QString email = hasEmail ? normalizedEmail(body.value(QStringLiteral("email"))) : QString();
  const QString phone = hasPhone ? normalizedPhone(body.value(QStringLiteral("phone"))) : QString();

  db.transaction([&] {
    // Locks the user row, so two updates of one account run one after the other. The coalesced
    // values turn a missing address into empty text, which never equals a checked one.
    const PgResult current = db.exec(
        "SELECT coalesce(lower(email), ''), coalesce(phone, ''), phone_confirmed_at IS NOT NULL "
        "FROM auth.users WHERE id = $1::uuid FOR UPDATE",
        {uid});
    if (current.rows() == 0) failAuth(404, "user_not_found", QStringLiteral("User not found"));
    if (hasPassword) {
      // An account without a password yields false here, so its first password is accepted.
      const PgResult same = db.exec(
          "SELECT encrypted_password IS NOT NULL AND encrypted_password = crypt($2, encrypted_password) "
          "FROM auth.users WHERE id = $1::uuid",
          {uid, password.toUtf8()});
      if (same.value(0, 0) == "t")
        failAuth(422, "same_password", QStringLiteral("New password should be different from the old password."));
      db.exec(
          "UPDATE auth.users SET encrypted_password = crypt($2, gen_salt('bf')), updated_at = api.now_ms() "
          "WHERE id = $1::uuid",
          {uid, password.toUtf8()});
    }
    if (hasData) {
      // The operator merges the top level only: {"a":1,"b":2} with {"b":3} gives {"a":1,"b":3}.
      // Keys that are not sent stay, and a nested object is replaced whole.
      db.exec(
          "UPDATE auth.users SET raw_user_meta_data = raw_user_meta_data || $2::jsonb, updated_at = "
          "api.now_ms() "
          "WHERE id = $1::uuid",
          {uid, QJsonDocument(body.value(QStringLiteral("data")).toObject()).toJson(QJsonDocument::Compact)});
    }
    // Sending the present address again changes nothing and mails nothing.
    if (hasEmail && email.toUtf8() != current.value(0, 0)) {
      const PgResult taken = db.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1 AND id <> $2::uuid",
                                     {email.toUtf8(), uid});
      if (taken.rows() > 0)
        failAuth(422, "email_exists",
             QStringLiteral("A user with this email address has already been registered"));
      // The address in use stays valid for signing in; verifyLink or verify() moves the account
      // once the token comes back.
      db.exec("UPDATE auth.users SET new_email = $2, updated_at = api.now_ms() WHERE id = $1::uuid",
              {uid, email.toUtf8()});
      const QByteArray token = randomToken(40);
      sendToken(caller.userId, "email_change", "email", email, token,
                m_context.config.publicUrl + QStringLiteral("/auth/v1/verify?") +
                    formEncode({{QStringLiteral("token"), QString::fromUtf8(token)},
                                {QStringLiteral("type"), QStringLiteral("email_change")},
                                {QStringLiteral("redirect_to"), m_context.config.publicUrl}}));
    }
    // The present number is skipped only if it is confirmed. The same number still unconfirmed
    // gets a code, which gives the user a way to confirm it.
    if (hasPhone && !(phone.toUtf8() == current.value(0, 1) && current.value(0, 2) == "t")) {
      const PgResult taken =
          db.exec("SELECT 1 FROM auth.users WHERE phone = $1 AND id <> $2::uuid", {phone.toUtf8(), uid});
      if (taken.rows() > 0)
        failAuth(422, "phone_exists",
             QStringLiteral("A user with this phone number has already been registered"));
      db.exec("UPDATE auth.users SET new_phone = $2, updated_at = api.now_ms() WHERE id = $1::uuid",
              {uid, phone.toUtf8()});
      sendToken(caller.userId, "phone_change", "sms", phone, sixDigits(), {});
    }
  });
  return HttpResponse::json(200, userJson(caller.userId));
}

HttpResponse AuthApi::unlinkIdentity(const Caller &caller, const QString &identityId) {
  PgConnection &db = m_context.db;
  // Tested here so that a malformed id is answered with 404 as an unknown one; the database would
  // reject the text and handle() would answer 400.
  if (QUuid::fromString(identityId).isNull())
    failAuth(404, "identity_not_found", QStringLiteral("Identity doesn't exist"));
  db.transaction([&] {
    // All identities of the user are locked, not just the one to remove. Otherwise two calls at
    // once could each count two and together remove both.
    const PgResult ids =
        db.exec("SELECT id, provider FROM auth.identities WHERE user_id = $1::uuid FOR UPDATE",
                {caller.userId.toUtf8()});
    QByteArray provider;
    for (int r = 0; r < ids.rows(); ++r)
      if (QUuid::fromString(QString::fromUtf8(ids.value(r, 0))) == QUuid::fromString(identityId))
        provider = ids.value(r, 1);
    if (provider.isEmpty()) failAuth(404, "identity_not_found", QStringLiteral("Identity doesn't exist"));
    // The last identity stays, since without it the account would have no address left to sign in
    // with.
    if (ids.rows() <= 1)
      failAuth(422, "single_identity_not_deletable",
           QStringLiteral("User must have at least 1 identity after unlinking"));
    db.exec("DELETE FROM auth.identities WHERE id = $1::uuid", {identityId.toUtf8()});
    // The address, its confirmation and any pending change go with the identity. Left in place,
    // the address would still be found by the sign-in queries, which read auth.users.
    if (provider == "phone")
      db.exec(
          "UPDATE auth.users SET phone = NULL, phone_confirmed_at = NULL, new_phone = NULL, updated_at = "
          "api.now_ms() "
          "WHERE id = $1::uuid",
          {caller.userId.toUtf8()});
    else if (provider == "email")
      db.exec(
          "UPDATE auth.users SET email = NULL, email_confirmed_at = NULL, new_email = NULL, updated_at = "
          "api.now_ms() "
          "WHERE id = $1::uuid",
          {caller.userId.toUtf8()});
  });
  return HttpResponse::json(200, QByteArray("{}"));
}

// Ends sessions by deleting their rows. "global" takes all of the user's, "others" spares the one
// making the call, and any other or missing scope ends just that one.
HttpResponse AuthApi::logout(const HttpRequest &request, const Caller &caller) {
  const QString scope = request.queryValue(QStringLiteral("scope"));
  if (scope == QLatin1String("global"))
    m_context.db.exec("DELETE FROM auth.sessions WHERE user_id = $1::uuid", {caller.userId.toUtf8()});
  else if (scope == QLatin1String("others"))
    m_context.db.exec("DELETE FROM auth.sessions WHERE user_id = $1::uuid AND id <> $2::uuid",
                      {caller.userId.toUtf8(), caller.sessionId.toUtf8()});
  else
    m_context.db.exec("DELETE FROM auth.sessions WHERE id = $1::uuid", {caller.sessionId.toUtf8()});
  return HttpResponse::empty(204);
}
