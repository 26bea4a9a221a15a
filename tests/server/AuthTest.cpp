// Account flows of /auth/v1 over real HTTP: password, e-mail and SMS codes, refresh rotation,
// recovery links, user updates, identities, sign-out and account deletion.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// An error body without this member gives an empty string, so a comparison fails in the test's
// output with both values shown.
QString errorCode(const Reply &r) {
  return r.object().value(QLatin1String("error_code")).toString();
}
// The human-readable part of an error. Tests look for a fragment of it with contains, so the text
// around that fragment may change, while error_code is compared exactly.
QString message(const Reply &r) {
  return r.object().value(QLatin1String("msg")).toString();
}

// The tests leave token empty here, because sign-up, codes, recovery and token grants are used
// before a session exists. Requests made as a user go through send or sendJson with that user's
// access token.
Reply post(const QString &path, const QJsonObject &body, const QByteArray &token = {}) {
  return sendJson("POST", path, body, token);
}

// Password grant against the shared gateway. It returns the raw reply, not a Session, because many
// callers want the refusal's status and error code. A test with its own gateway needs its own
// variant.
Reply signIn(const QString &email, const QString &password) {
  return post(QStringLiteral("/auth/v1/token?grant_type=password"),
              {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

// Keeps the order in which the gateway lists the identities, so comparing the result with a
// QStringList also checks that order: an account with both is expected as email, then phone.
QStringList providers(const QJsonObject &user) {
  QStringList out;
  for (const QJsonValue &v : user.value(QLatin1String("identities")).toArray())
    out.append(v.toObject().value(QLatin1String("provider")).toString());
  return out;
}

// Posts a one-time code and turns the answer into a session. key names the member that holds the
// address, "email" or "phone", and type says which kind of code it is. The status check is not
// fatal, so a caller that goes on to use the session has to check it; callers that expect 403
// ignore the return value.
Session verifyCode(const QString &type, const QString &key, const QString &address, const QString &code,
                   int expectedStatus = 200) {
  const Reply r = post(QStringLiteral("/auth/v1/verify"),
                       {{QStringLiteral("type"), type}, {key, address}, {QStringLiteral("token"), code}});
  EXPECT_EQ(r.status, expectedStatus) << r.body.constData();
  return Session::from(r);
}

// Redirect target of a followed link. Tests then read its query for a PKCE code, or its fragment
// for tokens and errors.
QUrl location(const Reply &r) {
  return QUrl(QString::fromUtf8(r.header("Location")));
}

}  // namespace

TEST(Auth, PasswordSignInAndItsRefusals) {
  // A fresh address is needed because a second sign-up with the same one is refused, as the end of
  // this test shows.
  const QString email = uniqueEmail("pw");
  const Session created = signUp(email, QStringLiteral("secret-1"));
  // Sign-up on the shared gateway answers with a session and a confirmed address at once. The
  // steps below need the account, so a missing token stops the test here.
  ASSERT_FALSE(created.accessToken.isEmpty());
  EXPECT_FALSE(created.user.value(QLatin1String("email_confirmed_at")).isNull());
  EXPECT_EQ(providers(created.user), QStringList{QStringLiteral("email")});

  // The address was registered as uniqueEmail returned it and is sent in upper case here. The
  // matching user id below shows that both spellings lead to one account.
  const Reply ok = signIn(email.toUpper(), QStringLiteral("secret-1"));
  ASSERT_EQ(ok.status, 200) << ok.body.constData();
  EXPECT_EQ(ok.object().value(QLatin1String("token_type")).toString(), QStringLiteral("bearer"));
  EXPECT_GT(ok.object().value(QLatin1String("expires_at")).toInteger(), 0);
  EXPECT_EQ(Session::from(ok).userId, created.userId);

  // All three cases must get the same status, code and text, so the answer does not tell a caller
  // whether the address is registered. QString() rather than a plain literal keeps the three
  // tuples of one type, which the braced list requires.
  for (const auto &[name, address, password] :
       {std::tuple{"wrong password", email, QStringLiteral("secret-2")},
        std::tuple{"unknown address", uniqueEmail("none"), QStringLiteral("secret-1")},
        std::tuple{"empty password", email, QString()}}) {
    SCOPED_TRACE(name);
    const Reply r = signIn(address, password);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(errorCode(r), QStringLiteral("invalid_credentials"));
    EXPECT_TRUE(message(r).contains(QLatin1String("Invalid login credentials")));
  }

  // Posted directly instead of through signUp, since a refusal is the expected result. The
  // password differs from the registered one, so the refusal rests on the address alone.
  const Reply again =
      post(QStringLiteral("/auth/v1/signup"),
           {{QStringLiteral("email"), email}, {QStringLiteral("password"), QStringLiteral("secret-9")}});
  EXPECT_EQ(again.status, 422);
  EXPECT_EQ(errorCode(again), QStringLiteral("user_already_exists"));
  EXPECT_TRUE(message(again).contains(QLatin1String("already registered")));

  // An account whose address was never confirmed.
  const QString unconfirmed = uniqueEmail("unconf");
  // Sign-up here confirms the address itself, so an unconfirmed account is written straight into
  // the table, with email_confirmed_at left out. The password is stored as a pgcrypto bcrypt hash
  // that matches secret-1; with a wrong password the expected answer would be invalid_credentials,
  // not email_not_confirmed.
  Db().query(
      "INSERT INTO auth.users (email, encrypted_password) VALUES ($1, crypt('secret-1', gen_salt('bf')))",
      {unconfirmed.toUtf8()});
  const Reply r = signIn(unconfirmed, QStringLiteral("secret-1"));
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(errorCode(r), QStringLiteral("email_not_confirmed"));
}

TEST(Auth, MalformedInputGetsClearErrors) {
  // One refused request and its expected answer. body holds raw bytes because a QJsonObject could
  // not express the broken JSON case, and apiKey is set per case so that one row can send an
  // altered key.
  struct Case {
    const char *name;
    QString path;
    QByteArray body;
    QByteArray apiKey;
    int status;
    QString code;
  };
  const QByteArray key = anonKey();
  // Each row is meant to fail for one reason. The weak password has five characters, while the row
  // with the bad address uses six, so the address is what gets refused. The tampered row adds one
  // character to the key that the other rows send unchanged.
  const QList<Case> cases{
      {"weak password", QStringLiteral("/auth/v1/signup"), R"({"email":"w@example.test","password":"12345"})",
       key, 422, QStringLiteral("weak_password")},
      {"invalid e-mail", QStringLiteral("/auth/v1/signup"),
       R"({"email":"not-an-address","password":"123456"})", key, 400, QStringLiteral("validation_failed")},
      {"malformed json", QStringLiteral("/auth/v1/signup"), R"({"email":)", key, 400,
       QStringLiteral("bad_json")},
      {"bad phone", QStringLiteral("/auth/v1/otp"), R"({"phone":"12ab"})", key, 400,
       QStringLiteral("validation_failed")},
      {"tampered key", QStringLiteral("/auth/v1/otp"), R"({"email":"t@example.test"})", key + "x", 401,
       QStringLiteral("bad_jwt")},
      {"unknown grant", QStringLiteral("/auth/v1/token?grant_type=magic"), "{}", key, 400,
       QStringLiteral("unsupported_grant_type")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The key travels twice, as the request's token and in the apikey header, so the tampered row
    // presents the altered key in both places.
    const Reply r = send("POST", c.path, c.body, c.apiKey, {{"apikey", c.apiKey}});
    EXPECT_EQ(r.status, c.status) << r.body.constData();
    EXPECT_EQ(errorCode(r), c.code);
  }
  // The body is the same as in the tampered row, but apikey and Authorization are both empty. The
  // 401 is therefore about the credentials and not about the address.
  const Reply noKey = send("POST", QStringLiteral("/auth/v1/otp"), R"({"email":"t@example.test"})", {},
                           {{"apikey", ""}, {"Authorization", ""}});
  EXPECT_EQ(noKey.status, 401);
}

TEST(Auth, EmailCodeCreatesConfirmsAndSignsIn) {
  const QString email = uniqueEmail("code");
  const Reply sent = post(QStringLiteral("/auth/v1/otp"),
                          {{QStringLiteral("email"), email}, {QStringLiteral("create_user"), true}});
  ASSERT_EQ(sent.status, 200) << sent.body.constData();
  // The code is read from the outbox in place of a real mailbox. It has to be fetched before the
  // second request below, and it stays the valid one, because that request is refused.
  const QString code = latestOutboxToken(email);
  // The six-digit form matters further down too, where a wrong code of the same shape is chosen.
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << qPrintable(code);

  // Asking again at once is throttled.
  const Reply resent = post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("email"), email}});
  // The throttled request must leave the first code usable: that code is the one that signs in
  // below.
  EXPECT_EQ(resent.status, 429);
  EXPECT_EQ(errorCode(resent), QStringLiteral("over_email_send_rate_limit"));

  // Picks a code that is certain to be wrong: if the real one is 000000, 111111 is sent, and for
  // any other code 000000 is sent.
  const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
  // A single wrong try must not use up the code, since the right one has to work on the next line.
  verifyCode(QStringLiteral("email"), QStringLiteral("email"), email, wrong, 403);
  // Verifying the code does three things at once: it signs in, confirms the address and leaves the
  // account with an email identity.
  const Session s = verifyCode(QStringLiteral("email"), QStringLiteral("email"), email, code);
  ASSERT_FALSE(s.accessToken.isEmpty());
  EXPECT_FALSE(s.user.value(QLatin1String("email_confirmed_at")).isNull());
  EXPECT_EQ(providers(s.user), QStringList{QStringLiteral("email")});
  // A code works once.
  verifyCode(QStringLiteral("email"), QStringLiteral("email"), email, code, 403);
}

TEST(Auth, CodeDiesAfterTooManyWrongTries) {
  const QString email = uniqueEmail("tries");
  // create_user is left out here, unlike in the test above, and the request is still expected to
  // send a code to an address without an account.
  ASSERT_EQ(post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("email"), email}}).status, 200);
  const QString code = latestOutboxToken(email);
  const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
  // Tries one to five are wrong and each gets 403. The sixth, with the right code, must fail as
  // well, so the code has to be dead after five misses at the latest.
  for (int i = 0; i < 5; ++i) verifyCode(QStringLiteral("email"), QStringLiteral("email"), email, wrong, 403);
  // Posted directly because verifyCode returns only a session, and the error code is what
  // distinguishes a dead code here.
  const Reply r = post(QStringLiteral("/auth/v1/verify"), {{QStringLiteral("type"), QStringLiteral("email")},
                                                           {QStringLiteral("email"), email},
                                                           {QStringLiteral("token"), code}});
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(errorCode(r), QStringLiteral("otp_expired"));
}

TEST(Auth, SmsCodeSignsInWithPhone) {
  const QString phone = uniquePhone();
  // Writes the number the way a person might: one beginning 8613 is sent as "+86 13" and the rest.
  // Verification below uses the bare digits and the user record must hold them too, so the gateway
  // has to normalise the typed form before it stores or looks up the number.
  const QString typed = QStringLiteral("+") + phone.left(2) + QLatin1Char(' ') + phone.mid(2);
  const Reply sent = post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("phone"), typed},
                                                           {QStringLiteral("channel"), QStringLiteral("sms")},
                                                           {QStringLiteral("create_user"), true}});
  ASSERT_EQ(sent.status, 200) << sent.body.constData();
  // Only the presence of an id is checked, since its value depends on the delivery.
  EXPECT_FALSE(sent.object().value(QLatin1String("message_id")).toString().isEmpty());
  const Session s =
      verifyCode(QStringLiteral("sms"), QStringLiteral("phone"), phone, latestOutboxToken(phone));
  // The stored phone equals the bare form, not the typed one with the plus sign and the space.
  EXPECT_EQ(s.user.value(QLatin1String("phone")).toString(), phone);
  EXPECT_FALSE(s.user.value(QLatin1String("phone_confirmed_at")).isNull());
  EXPECT_EQ(providers(s.user), QStringList{QStringLiteral("phone")});
}

TEST(Auth, DeliveryFaultsReachTheCaller) {
  // One connection serves the whole test: it plants the faults first and looks for a leftover
  // account at the end.
  Db db;
  const QString failing = uniquePhone();
  const QString throttled = uniquePhone();
  // Each fault is tied to one phone number. Because both numbers are unique to this test,
  // deliveries in other tests are not affected.
  db.query("INSERT INTO auth.delivery_faults VALUES ($1, 'sms_send_failed'), ($2, 'hook_sms_throttled')",
           {failing.toUtf8(), throttled.toUtf8()});
  const Reply a = post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("phone"), failing}});
  EXPECT_EQ(a.status, 500);
  EXPECT_EQ(errorCode(a), QStringLiteral("sms_send_failed"));
  // A throttled delivery gives 429, the same status as the gateway's own resend limit in the
  // e-mail code test. The Chinese text must reach the caller intact in msg.
  const Reply b = post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("phone"), throttled}});
  EXPECT_EQ(b.status, 429);
  EXPECT_TRUE(message(b).contains(QStringLiteral("验证码发送太频繁")));
  // A failed delivery creates no account.
  EXPECT_TRUE(db.query("SELECT 1 FROM auth.users WHERE phone = $1", {failing.toUtf8()}).isEmpty());
}

TEST(Auth, RefreshRotatesAndOnlyLateReuseEndsTheSession) {
  // Returns the reply rather than a Session because the same call is used for refreshes that
  // succeed and for ones that must be refused.
  const auto refresh = [](const QByteArray &token) {
    return post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                {{QStringLiteral("refresh_token"), QString::fromUtf8(token)}});
  };
  const Session first = signUp();
  const Reply refreshed = refresh(first.refreshToken);
  ASSERT_EQ(refreshed.status, 200) << refreshed.body.constData();
  const Session second = Session::from(refreshed);
  // Refreshing replaces the refresh token but keeps the user, and the new access token is tried at
  // once against /user.
  EXPECT_NE(second.refreshToken, first.refreshToken);
  EXPECT_EQ(second.userId, first.userId);
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, second.accessToken).status, 200);

  // The answer got lost: presented again at once, the rotated-out token gets the session's current
  // token, and the session lives on.
  const Reply retried = refresh(first.refreshToken);
  ASSERT_EQ(retried.status, 200) << retried.body.constData();
  // The retry must return the second token itself and not a newly rotated one. Whether the client
  // kept the lost answer or the repeated one, it then holds the token that is current.
  EXPECT_EQ(Session::from(retried).refreshToken, second.refreshToken);
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, Session::from(retried).accessToken).status, 200);
  // Also when the current token has rotated since.
  const Session third = Session::from(refresh(second.refreshToken));
  // Guards the next comparison: if this refresh failed, third would be empty and the two sides
  // could match without showing anything.
  ASSERT_FALSE(third.refreshToken.isEmpty());
  // The first token was replaced by the second and that one by the third. Presenting the first
  // must lead to the third, so the gateway has to look up the session's current token and not just
  // the direct successor.
  EXPECT_EQ(Session::from(refresh(first.refreshToken)).refreshToken, third.refreshToken);

  // Past the reuse interval, the rotated-out token is refused and ends the session it belonged to.
  Db().query("UPDATE auth.refresh_tokens SET revoked_at = revoked_at - interval '11 seconds' "
             "WHERE token_hash = encode(sha256($1::bytea), 'hex')",
             {first.refreshToken});
  // Moving revoked_at back 11 seconds replaces a real wait. The row is found through the hex
  // SHA-256 of the token, since the table is keyed by that hash. The earlier retries have to run
  // before this change, as afterwards the first token counts as late.
  const Reply reused = refresh(first.refreshToken);
  EXPECT_EQ(reused.status, 400);
  EXPECT_EQ(errorCode(reused), QStringLiteral("refresh_token_not_found"));
  // The third token was never presented late itself, yet it is refused because its whole session
  // has ended. The access token goes with it, as the next check shows.
  EXPECT_EQ(refresh(third.refreshToken).status, 400);
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, third.accessToken).status, 401);
}

TEST(Auth, PasswordSignUpWaitsForTheAddressToBeConfirmed) {
  // A gateway of its own is needed because these settings differ from the shared one. Without
  // automatic confirmation, sign-up leaves the address unconfirmed. The resend interval is zero
  // because the last part mails the same address twice in a row, which would otherwise be answered
  // with 429.
  PrivateGateway gateway({QStringLiteral("QV_AUTH_AUTOCONFIRM=0"), QStringLiteral("QV_AUTH_RESEND_INTERVAL=0")});
  ASSERT_TRUE(gateway.running());
  // Every request in this test has to name the private gateway's URL; the post helper has no
  // parameter for it.
  const auto call = [&](const QString &path, const QJsonObject &body) {
    return sendJson("POST", path, body, {}, {}, gateway.url());
  };
  // Hides the signIn function above on purpose within this test: that one goes through post, which
  // passes no gateway URL.
  const auto signIn = [&](const QString &email, const QString &password) {
    return call(QStringLiteral("/auth/v1/token?grant_type=password"),
                {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
  };
  const auto signUpAt = [&](const QString &email, const QString &password) {
    return call(QStringLiteral("/auth/v1/signup"),
                {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
  };

  // By code: no session until the code comes back; then the password signs in.
  const QString email = uniqueEmail("confirm");
  const Reply created = signUpAt(email, QStringLiteral("secret-1"));
  ASSERT_EQ(created.status, 200) << created.body.constData();
  // Here the reply is the user object itself, with no session around it, which is why
  // email_confirmed_at is read from the top level. isNull holds only for an explicit JSON null, so
  // the member has to be present.
  EXPECT_FALSE(created.object().contains(QLatin1String("access_token")));
  EXPECT_TRUE(created.object().value(QLatin1String("email_confirmed_at")).isNull());
  // The password is right, so the refusal names the unconfirmed address and not the credentials.
  EXPECT_EQ(errorCode(signIn(email, QStringLiteral("secret-1"))), QStringLiteral("email_not_confirmed"));
  const Reply confirmed = call(QStringLiteral("/auth/v1/verify"), {{QStringLiteral("type"), QStringLiteral("signup")},
                                                                  {QStringLiteral("email"), email},
                                                                  {QStringLiteral("token"), latestOutboxToken(email)}});
  ASSERT_EQ(confirmed.status, 200) << confirmed.body.constData();
  EXPECT_FALSE(Session::from(confirmed).user.value(QLatin1String("email_confirmed_at")).isNull());
  EXPECT_EQ(signIn(email, QStringLiteral("secret-1")).status, 200);

  // By the mailed link: the session travels in the fragment.
  const QString linked = uniqueEmail("link");
  ASSERT_EQ(signUpAt(linked, QStringLiteral("secret-2")).status, 200);
  QString link;
  latestOutboxToken(linked, &link);
  // The link has to point at the private gateway. The next step also relies on this: it cuts off
  // as many characters as the URL has and sends the rest, which begins with /auth/v1/verify.
  ASSERT_TRUE(link.startsWith(gateway.url() + QStringLiteral("/auth/v1/verify?"))) << qPrintable(link);
  // The link is opened as a browser would open it from a mail, with no key and no token, so the
  // link alone has to be enough. The redirect itself is examined and not followed.
  const Reply opened = send("GET", link.mid(gateway.url().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}},
                            gateway.url());
  ASSERT_EQ(opened.status, 303);
  // The fragment is written like a query, name=value pairs joined by &, so QUrlQuery can take it
  // apart.
  const QUrlQuery fragment(location(opened).fragment());
  EXPECT_EQ(fragment.queryItemValue(QStringLiteral("type")), QStringLiteral("signup"));
  EXPECT_FALSE(fragment.queryItemValue(QStringLiteral("access_token")).isEmpty());
  EXPECT_EQ(signIn(linked, QStringLiteral("secret-2")).status, 200);

  // Someone signs up with another person's address; when that person signs in with a code, the
  // stranger's password no longer opens the account.
  const QString victim = uniqueEmail("victim");
  // Only the sign-up mail goes out here and its code stays unused. The code request on the next
  // line sends a second mail, and the outbox lookup further down has to return that newer one.
  ASSERT_EQ(signUpAt(victim, QStringLiteral("stranger-1")).status, 200);
  ASSERT_EQ(call(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("email"), victim}}).status, 200);
  ASSERT_EQ(call(QStringLiteral("/auth/v1/verify"), {{QStringLiteral("type"), QStringLiteral("email")},
                                                    {QStringLiteral("email"), victim},
                                                    {QStringLiteral("token"), latestOutboxToken(victim)}})
                .status,
            200);
  // The code has confirmed the address by now, so email_not_confirmed no longer applies.
  // invalid_credentials shows that the password set before the confirmation has been dropped.
  EXPECT_EQ(errorCode(signIn(victim, QStringLiteral("stranger-1"))), QStringLiteral("invalid_credentials"));
}

TEST(Auth, RecoveryLinkWithPkceGivesAnExchangeableCode) {
  const QString email = uniqueEmail("rec");
  signUp(email);
  // Two UUIDs without dashes give 64 hex digits, 66 characters with the prefix. That is within the
  // 43 to 128 characters PKCE allows for a verifier.
  const QByteArray verifier =
      "v-" + QUuid::createUuid().toByteArray(QUuid::Id128) + QUuid::createUuid().toByteArray(QUuid::Id128);
  // The S256 form of the challenge: the SHA-256 of the verifier in URL-safe base64 without
  // padding. 32 bytes give 43 characters, and the omitted "=" would be the 44th. With padding or
  // the ordinary alphabet it would not match what the gateway computes.
  const QString challenge =
      QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  // The redirect target is percent-encoded because it is itself a URL inside a query. It is the
  // app's own scheme, so it is expected back unchanged in the redirect.
  const Reply asked = post(QStringLiteral("/auth/v1/recover?redirect_to=quorvane%3A%2F%2Freset-password"),
                           {{QStringLiteral("email"), email},
                            {QStringLiteral("code_challenge"), challenge},
                            {QStringLiteral("code_challenge_method"), QStringLiteral("s256")}});
  ASSERT_EQ(asked.status, 200) << asked.body.constData();
  QString link;
  latestOutboxToken(email, &link);
  ASSERT_TRUE(link.startsWith(baseUrl() + QStringLiteral("/auth/v1/verify?"))) << qPrintable(link);

  const Reply opened =
      send("GET", link.mid(baseUrl().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}});
  ASSERT_EQ(opened.status, 303) << opened.body.constData();
  const QUrl target = location(opened);
  EXPECT_EQ(target.scheme(), QStringLiteral("quorvane"));
  EXPECT_EQ(target.host(), QStringLiteral("reset-password"));
  // With a challenge in the request, the redirect carries only a short code in its query. Without
  // one, the tokens themselves travel in the fragment, as the next test shows.
  const QString code = QUrlQuery(target).queryItemValue(QStringLiteral("code"));
  ASSERT_FALSE(code.isEmpty());

  // The wrong verifier has to come first. The right one then fails with 404, which can only be put
  // down to the spent code and not to the verifier.
  const Reply badVerifier =
      post(QStringLiteral("/auth/v1/token?grant_type=pkce"),
           {{QStringLiteral("auth_code"), code}, {QStringLiteral("code_verifier"), QStringLiteral("wrong")}});
  EXPECT_EQ(badVerifier.status, 403);
  EXPECT_EQ(errorCode(badVerifier), QStringLiteral("bad_code_verifier"));
  // A refused exchange spends the code, so it cannot be guessed at.
  const Reply late = post(QStringLiteral("/auth/v1/token?grant_type=pkce"),
                          {{QStringLiteral("auth_code"), code},
                           {QStringLiteral("code_verifier"), QString::fromLatin1(verifier)}});
  EXPECT_EQ(late.status, 404);
}

TEST(Auth, RecoveryLinkExchangesOnceAndImplicitFormCarriesTokens) {
  // PKCE: exchange with the right verifier, once.
  {
    // Repeats the setup of the previous test, because there the code was spent by a refused
    // exchange and could not show a successful one.
    const QString email = uniqueEmail("rec2");
    signUp(email);
    const QByteArray verifier =
        QUuid::createUuid().toByteArray(QUuid::Id128) + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QString challenge =
        QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    ASSERT_EQ(post(QStringLiteral("/auth/v1/recover"),
                   {{QStringLiteral("email"), email},
                    {QStringLiteral("code_challenge"), challenge},
                    {QStringLiteral("code_challenge_method"), QStringLiteral("s256")}})
                  .status,
              200);
    QString link;
    latestOutboxToken(email, &link);
    const Reply opened =
        send("GET", link.mid(baseUrl().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}});
    const QString code = QUrlQuery(location(opened)).queryItemValue(QStringLiteral("code"));
    // Kept in a variable so that the second exchange is identical to the first. The first gives
    // 200 and the second 404, so single use is the only difference.
    const QJsonObject exchange{{QStringLiteral("auth_code"), code},
                               {QStringLiteral("code_verifier"), QString::fromLatin1(verifier)}};
    const Reply ok = post(QStringLiteral("/auth/v1/token?grant_type=pkce"), exchange);
    ASSERT_EQ(ok.status, 200) << ok.body.constData();
    EXPECT_EQ(Session::from(ok).user.value(QLatin1String("email")).toString(), email);
    EXPECT_EQ(post(QStringLiteral("/auth/v1/token?grant_type=pkce"), exchange).status, 404);
    // The link itself is spent.
    const Reply again =
        send("GET", link.mid(baseUrl().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}});
    // A spent link still answers with a redirect, and the reason stands in the fragment. The
    // person who clicked it lands in the app, which can then explain the failure.
    EXPECT_TRUE(location(again).fragment().contains(QLatin1String("error_code=otp_expired")));
  }
  // Implicit: the session travels in the fragment; foreign redirect targets are replaced.
  {
    const QString email = uniqueEmail("rec3");
    signUp(email);
    // The request with the foreign target is accepted all the same. The replacement shows only
    // when the link is opened, where the tokens must go to the app's own reset address.
    ASSERT_EQ(post(QStringLiteral("/auth/v1/recover?redirect_to=https%3A%2F%2Fevil.example%2F"),
                   {{QStringLiteral("email"), email}})
                  .status,
              200);
    QString link;
    latestOutboxToken(email, &link);
    const Reply opened =
        send("GET", link.mid(baseUrl().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}});
    ASSERT_EQ(opened.status, 303);
    const QUrl target = location(opened);
    EXPECT_TRUE(target.toString().startsWith(QLatin1String("quorvane://reset-password#")))
        << qPrintable(target.toString());
    const QUrlQuery fragment(target.fragment());
    EXPECT_EQ(fragment.queryItemValue(QStringLiteral("type")), QStringLiteral("recovery"));
    // The token from the fragment is used for a real request, which shows that the recovery link
    // gives a working session.
    const QByteArray access = fragment.queryItemValue(QStringLiteral("access_token")).toUtf8();
    EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, access).status, 200);
  }
  // Unknown address: the same answer, nothing sent.
  const QString nobody = uniqueEmail("nobody");
  EXPECT_EQ(post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), nobody}}).status, 200);
  // Since the status is the same as for a known address, only the empty outbox shows that no mail
  // was made.
  EXPECT_TRUE(latestOutboxToken(nobody).isEmpty());
}

TEST(Auth, UpdateUserPasswordAndMetadata) {
  const QString email = uniqueEmail("upd");
  const Session s = signUp(email, QStringLiteral("secret-1"));
  // Setting the current password again is refused with a code of its own, separate from the one
  // for a password that is too short.
  const Reply same =
      sendJson("PUT", QStringLiteral("/auth/v1/user"),
               QJsonObject{{QStringLiteral("password"), QStringLiteral("secret-1")}}, s.accessToken);
  EXPECT_EQ(same.status, 422);
  EXPECT_EQ(errorCode(same), QStringLiteral("same_password"));
  const Reply weak = sendJson("PUT", QStringLiteral("/auth/v1/user"),
                              QJsonObject{{QStringLiteral("password"), QStringLiteral("12")}}, s.accessToken);
  EXPECT_EQ(errorCode(weak), QStringLiteral("weak_password"));

  // Password and metadata change in one request. What is sent under data comes back under
  // user_metadata, and the Chinese name has to survive the round trip.
  const Reply changed = sendJson(
      "PUT", QStringLiteral("/auth/v1/user"),
      QJsonObject{
          {QStringLiteral("password"), QStringLiteral("secret-2")},
          {QStringLiteral("data"), QJsonObject{{QStringLiteral("display_name"), QStringLiteral("小明")}}}},
      s.accessToken);
  ASSERT_EQ(changed.status, 200) << changed.body.constData();
  EXPECT_EQ(changed.object()
                .value(QLatin1String("user_metadata"))
                .toObject()
                .value(QLatin1String("display_name"))
                .toString(),
            QStringLiteral("小明"));
  // Both sides are checked: the old password must stop working and the new one must work.
  EXPECT_EQ(signIn(email, QStringLiteral("secret-1")).status, 400);
  EXPECT_EQ(signIn(email, QStringLiteral("secret-2")).status, 200);
  // The one-character password would also be too weak, but the request has no session, and that
  // has to be answered first with 401.
  EXPECT_EQ(send("PUT", QStringLiteral("/auth/v1/user"), R"({"password":"x"})", {}).status, 401);
}

TEST(Auth, PhoneBindingAndIdentityUnlink) {
  const Session s = signUp();
  const QString phone = uniquePhone();
  const Reply bind =
      sendJson("PUT", QStringLiteral("/auth/v1/user"),
               QJsonObject{{QStringLiteral("phone"), QStringLiteral("+") + phone}}, s.accessToken);
  ASSERT_EQ(bind.status, 200) << bind.body.constData();
  // The number waits in new_phone, without the plus sign, until its code is verified; only then
  // does it become the account's phone.
  EXPECT_EQ(bind.object().value(QLatin1String("new_phone")).toString(), phone);
  // Verifying the change also returns a session, and its access token is the one used for the
  // identity steps below.
  const Session bound =
      verifyCode(QStringLiteral("phone_change"), QStringLiteral("phone"), phone, latestOutboxToken(phone));
  EXPECT_EQ(bound.user.value(QLatin1String("phone")).toString(), phone);
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(providers(bound.user), (QStringList{QStringLiteral("email"), QStringLiteral("phone")}));

  // Another account cannot take the same number.
  const Session other = signUp();
  // The refusal comes with the request itself, before any code is verified. The number is sent
  // without the plus sign this time and still has to match the one bound above.
  const Reply taken = sendJson("PUT", QStringLiteral("/auth/v1/user"),
                               QJsonObject{{QStringLiteral("phone"), phone}}, other.accessToken);
  EXPECT_EQ(taken.status, 422);
  EXPECT_EQ(errorCode(taken), QStringLiteral("phone_exists"));

  QString phoneIdentity, emailIdentity;
  for (const QJsonValue &v : send("GET", QStringLiteral("/auth/v1/user"), {}, bound.accessToken)
                                 .object()
                                 .value(QLatin1String("identities"))
                                 .toArray()) {
    // The conditional below picks which of the two variables receives the id; it can be assigned
    // to because both are QString variables. Everything that is not a phone goes to emailIdentity,
    // which works because this account has just the two identities checked above.
    const QJsonObject id = v.toObject();
    (id.value(QLatin1String("provider")).toString() == QLatin1String("phone") ? phoneIdentity
                                                                              : emailIdentity) =
        id.value(QLatin1String("identity_id")).toString();
  }
  ASSERT_FALSE(phoneIdentity.isEmpty());
  EXPECT_EQ(send("DELETE", QStringLiteral("/auth/v1/user/identities/") + phoneIdentity, {}, bound.accessToken)
                .status,
            200);
  const QJsonObject after = send("GET", QStringLiteral("/auth/v1/user"), {}, bound.accessToken).object();
  // Removing the phone identity has to clear the number on the account too, not just the list
  // entry. toString gives an empty string for a JSON null as well, so either form passes.
  EXPECT_EQ(after.value(QLatin1String("phone")).toString(), QString());
  EXPECT_TRUE(after.value(QLatin1String("phone_confirmed_at")).isNull());
  // The last identity stays.
  const Reply last =
      send("DELETE", QStringLiteral("/auth/v1/user/identities/") + emailIdentity, {}, bound.accessToken);
  // The refusal leaves the email identity in place. The 404 for the other user below therefore
  // means that it is not theirs, not that it is gone.
  EXPECT_EQ(last.status, 422);
  EXPECT_EQ(errorCode(last), QStringLiteral("single_identity_not_deletable"));
  // Identities of other users are not found.
  EXPECT_EQ(send("DELETE", QStringLiteral("/auth/v1/user/identities/") + emailIdentity, {}, other.accessToken)
                .status,
            404);
}

TEST(Auth, EmailChangeTakesEffectWhenTheLinkIsFollowed) {
  const Session s = signUp();
  const QString taken = uniqueEmail("taken");
  // Only occupies the address, so the returned session is not needed.
  signUp(taken);
  const Reply refused = sendJson("PUT", QStringLiteral("/auth/v1/user"),
                                 QJsonObject{{QStringLiteral("email"), taken}}, s.accessToken);
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(errorCode(refused), QStringLiteral("email_exists"));

  const QString fresh = uniqueEmail("fresh");
  const Reply asked = sendJson("PUT", QStringLiteral("/auth/v1/user"),
                               QJsonObject{{QStringLiteral("email"), fresh}}, s.accessToken);
  ASSERT_EQ(asked.status, 200) << asked.body.constData();
  // Until the link is opened the new address is only pending in new_email, and email still shows
  // the old one.
  EXPECT_EQ(asked.object().value(QLatin1String("new_email")).toString(), fresh);
  EXPECT_NE(asked.object().value(QLatin1String("email")).toString(), fresh);
  QString link;
  latestOutboxToken(fresh, &link);
  // Opened without any credentials: possession of the link proves access to the new mailbox.
  EXPECT_EQ(send("GET", link.mid(baseUrl().size()), {}, {}, {{"apikey", ""}, {"Authorization", ""}}).status,
            303);
  // The access token was issued before the change and still works. The address it returns is the
  // new one, so it must come from the account and not from what was true when the token was
  // issued.
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, s.accessToken)
                .object()
                .value(QLatin1String("email"))
                .toString(),
            fresh);
}

TEST(Auth, SignOutEndsTheSessionEverywhere) {
  const Session s = signUp();
  // The access token has not run out by time, so the refusals below come from the ended session.
  EXPECT_EQ(send("POST", QStringLiteral("/auth/v1/logout?scope=local"), {}, s.accessToken).status, 204);
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, s.accessToken).status, 401);
  // The REST side has to refuse the token as well, and with 401 rather than an answer about the
  // function named in the path.
  EXPECT_EQ(send("GET", QStringLiteral("/rest/v1/rpc/none"), {}, s.accessToken).status, 401);
  // Without this check a client could keep the refresh token and trade it for a new session after
  // signing out.
  EXPECT_EQ(post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                 {{QStringLiteral("refresh_token"), QString::fromUtf8(s.refreshToken)}})
                .status,
            400);
}

// A session removed on the server (not by this gateway) ends its access token at the next
// request: a write, a read and a request no statement answers are all refused, nothing written.
TEST(Auth, ASessionDeletedOnTheServerRefusesItsToken) {
  const Session s = signUp();
  // Takes the id from the caller so that the test can look for exactly that row afterwards.
  // QJsonValue() sends the shooting date as JSON null.
  const auto write = [&](const QString &id) {
    return sendJson("POST", QStringLiteral("/rest/v1/rpc/upsert_project"),
                    QJsonObject{{"p_id", id}, {"p_name", "S"}, {"p_type", "film"}, {"p_orientation", "landscape"},
                                {"p_client", ""}, {"p_shooting_date", QJsonValue()}},
                    s.accessToken);
  };
  // Shows that the token and the body are accepted while the session exists, so the later 401 can
  // only come from its removal. It also means the gateway has already accepted this token once,
  // and a remembered approval would make the checks below fail.
  ASSERT_LT(write(newId()).status, 300);
  Db db;
  // Deleted by SQL and not through /auth/v1/logout, so the gateway gets no request that tells it
  // about the end of the session.
  db.query("DELETE FROM auth.sessions WHERE user_id = $1::uuid", {s.userId.toUtf8()});
  const QString id = newId();
  const Reply refused = write(id);
  EXPECT_EQ(refused.status, 401);
  // The REST side reports its errors under code, not error_code, so the errorCode helper does not
  // apply.
  EXPECT_EQ(refused.object().value(QLatin1String("code")).toString(), QStringLiteral("PGRST303"));
  // A second id is used for the refused write, so the row from the first, successful write cannot
  // be mistaken for it.
  EXPECT_TRUE(db.query("SELECT 1 FROM public.projects WHERE id = $1::uuid", {id.toUtf8()}).isEmpty());
  EXPECT_EQ(send("GET", QStringLiteral("/rest/v1/projects?select=id"), {}, s.accessToken).status, 401);
  EXPECT_EQ(send("GET", QStringLiteral("/rest/v1/no_such_table"), {}, s.accessToken).status, 401);
}

TEST(Auth, DeleteAccountEndsSessionsAndSignIn) {
  const QString email = uniqueEmail("del");
  const Session s = signUp(email);
  // The deletion goes through the REST side, while the checks below ask /auth/v1, so both have to
  // work from the same account state.
  const Reply r = send("POST", QStringLiteral("/rest/v1/rpc/delete_my_account"), "{}", s.accessToken);
  ASSERT_LT(r.status, 300) << r.body.constData();
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, s.accessToken).status, 401);
  EXPECT_EQ(signIn(email, QStringLiteral("secret-1")).status, 400);
}

TEST(Auth, NewAccountsGetAProfileRow) {
  const QString email = uniqueEmail("prof");
  const Session s = signUp(email);
  // Read with the new user's own token and filtered by their id, so exactly one row is expected.
  const Reply r = send("GET", QStringLiteral("/rest/v1/profiles?select=display_name&id=eq.") + s.userId, {},
                       s.accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  // Has to be fatal, because taking the first element of an empty array is not allowed.
  ASSERT_EQ(r.array().size(), 1);
  // The display name starts as the part before the @: section with 0, 0 returns just the first
  // piece, so prof1@host gives prof1.
  EXPECT_EQ(r.array().first().toObject().value(QLatin1String("display_name")).toString(),
            email.section(QLatin1Char('@'), 0, 0));

  const QString phone = uniquePhone();
  // An account made by phone has no address to take a name from. Its profile row must exist all
  // the same, with display_name as an explicit JSON null.
  ASSERT_EQ(post(QStringLiteral("/auth/v1/otp"), {{QStringLiteral("phone"), phone}}).status, 200);
  const Session p =
      verifyCode(QStringLiteral("sms"), QStringLiteral("phone"), phone, latestOutboxToken(phone));
  const Reply pr = send("GET", QStringLiteral("/rest/v1/profiles?select=display_name&id=eq.") + p.userId, {},
                        p.accessToken);
  ASSERT_EQ(pr.array().size(), 1);
  EXPECT_TRUE(pr.array().first().toObject().value(QLatin1String("display_name")).isNull());
}
