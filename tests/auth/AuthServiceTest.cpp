// The account session against the backend stand-in: its state machine, the sign-in and sign-up
// operations, recovery links and the error texts the service's failures turn into.
#include "Await.h"
#include "AuthTestSupport.h"

#include "auth/AuthService.h"
#include "auth/PhoneNumberForms.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoro/qcoronetworkreply.h>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

// GoogleTest builds a new fixture for each test, so no test inherits the session of another. A
// service created in a test body is destroyed before the client and preferences it was given.
class AuthServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefs = makePreferences();
    c = makeClient();
  }
  // A service over the client; waits until it has handled its first event.
  std::unique_ptr<AuthService> startService() {
    // The wait is an EXPECT because ASSERT cannot be used in a function that returns a value.
    // After a time-out the test goes on with the failure recorded.
    auto service = std::make_unique<AuthService>(*c.client, *prefs);
    EXPECT_TRUE(waitFor([&] { return !service->isLoading(); }));
    return service;
  }
  template <typename T>
  T run(QCoro::Task<T> &&task) {
    return await(std::move(task));
  }
  // For a task without a result this non-template overload is the better match, so callers write
  // run() in both cases.
  void run(QCoro::Task<> &&task) { await(std::move(task)); }

  std::unique_ptr<Preferences> prefs;
  Client c;
};

TEST_F(AuthServiceTest, FirstEventEndsLoadingAndPasswordSignInSetsTheSignal) {
  const QString email = uniqueEmail("pw");
  createAccount(email, QStringLiteral("secret-1"));
  auto auth = startService();
  EXPECT_FALSE(auth->isSignedIn());
  // The knowledge has three states: empty means the server has not answered yet, and only an
  // explicit false offers setting a first password.
  EXPECT_FALSE(auth->hasPasswordFromServer().has_value());
  EXPECT_FALSE(auth->offersSetPassword());  // unknown: the change form

  // A refused sign-in is reported through the service's state, so the test reads the error text
  // and also checks that the working flag was released.
  run(auth->signIn(email, QStringLiteral("wrong-pass")));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("邮箱或密码不正确。"));
  EXPECT_FALSE(auth->justAuthenticated());
  EXPECT_FALSE(auth->isWorking());

  run(auth->signIn(email, QStringLiteral("secret-1")));
  // The success must also clear the error text left by the attempt before it.
  EXPECT_FALSE(auth->errorMessage().has_value());
  EXPECT_TRUE(auth->justAuthenticated());
  EXPECT_TRUE(auth->isSignedIn());
  // The answer about the password may arrive after signIn has finished, so the test waits. It
  // stops on a time-out because the next line dereferences the value.
  ASSERT_TRUE(waitFor([&] { return auth->hasPasswordFromServer().has_value(); }));
  EXPECT_TRUE(*auth->hasPasswordFromServer());
  EXPECT_TRUE(auth->canSignInWithPassword());
  EXPECT_FALSE(auth->offersSetPassword());

  // Sign-out: the listener clears the session, the has-password knowledge resets.
  const qint64 generation = auth->hasPasswordGeneration();
  // The generation was read before this call, so the last check proves that sign-out itself moved
  // the counter on.
  run(auth->signOut());
  EXPECT_FALSE(auth->isSignedIn());
  EXPECT_FALSE(auth->hasPasswordFromServer().has_value());
  EXPECT_GT(auth->hasPasswordGeneration(), generation);
}

TEST_F(AuthServiceTest, SignUpByEmailCodeThenCompleteProfile) {
  auto auth = startService();
  const QString email = uniqueEmail("code");
  EXPECT_EQ(run(auth->emailSignupStatus(email)), QStringLiteral("new"));
  ASSERT_TRUE(run(auth->sendEmailCode(email))) << auth->errorMessage().value_or(QString()).toStdString();
  const QString code = latestOutboxToken(email);
  ASSERT_EQ(code.size(), 6);

  // The wrong code must differ from the real one: 000000 is used unless that is the code, and then
  // 111111.
  EXPECT_FALSE(run(auth->verifyEmailCode(email, QStringLiteral("000000") == code ? QStringLiteral("111111") : QStringLiteral("000000"))));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("验证码错误或已过期，请重新获取。"));

  // The code typed with a full-width IME still reaches the service as ASCII digits.
  QString fullWidth;
  // 0xFF10 is the full-width zero and the other nine digits follow it, so '7' becomes 0xFF10 + 7 =
  // 0xFF17.
  for (QChar ch : code) fullWidth += QChar(0xFF10 + ch.digitValue());
  ASSERT_TRUE(run(auth->verifyEmailCode(email, fullWidth)));
  EXPECT_TRUE(auth->justAuthenticated());
  // The signed-in state may follow the verification a little later, and the lines below
  // dereference userID().
  ASSERT_TRUE(waitFor([&] { return auth->isSignedIn(); }));
  // The profile row as the profile sync writes it on first sign-in.
  ASSERT_TRUE(execSql("INSERT INTO public.profiles (id) VALUES ($1) ON CONFLICT DO NOTHING",
                      {auth->userID()->toString(QUuid::WithoutBraces).toUtf8()}));

  // The blanks around the name are there to be trimmed. Both the metadata and the profile row must
  // end up with the bare name.
  ASSERT_TRUE(run(auth->completeProfile(QStringLiteral("  导演小王 "), QStringLiteral("secret-2"))));
  EXPECT_EQ(auth->hasPasswordFromServer(), std::optional<bool>(true));
  EXPECT_EQ(auth->metadataDisplayName(), QStringLiteral("导演小王"));
  // Reads the row from the database, so the check does not rest on the service's own copy of the
  // name.
  EXPECT_EQ(queryValue("SELECT display_name FROM public.profiles WHERE id = $1",
                       {auth->userID()->toString(QUuid::WithoutBraces).toUtf8()}),
            QStringLiteral("导演小王"));
  // The same address answered "new" at the start of the test.
  EXPECT_EQ(run(auth->emailSignupStatus(email)), QStringLiteral("registered"));
}

TEST_F(AuthServiceTest, SmsSignInReplacesANameThatIsOnlyThePhoneNumber) {
  const QString digits = uniqueMainlandDigits();
  const QString number = QStringLiteral("+86") + digits;
  // The outbox files a phone number under its digits without the plus, so the token lookups need
  // this form and the client calls need the other.
  const QByteArray recipient = (QStringLiteral("86") + digits).toUtf8();
  // An account of this number exists with the display form of the number as its name.
  await(c.client->sendSMSOTP(number));
  // This first sign-in uses the client directly, so the account and its name exist before any
  // AuthService sees them.
  const BackendSession first = await(
      c.client->verifyOTP(BackendClient::OTPType::sms, number, latestOutboxToken(QString::fromUtf8(recipient))));
  const QByteArray uid = first.user.id.toString(QUuid::WithoutBraces).toUtf8();
  ASSERT_TRUE(execSql("INSERT INTO public.profiles (id, display_name) VALUES ($1, $2) ON CONFLICT (id) DO UPDATE "
                      "SET display_name = excluded.display_name",
                      {uid, formattedMainlandPhone(number)->toUtf8()}));
  // Ends the prepared session, so that the service below starts signed out.
  await(c.client->signOut());
  // With the old rows gone, the token read next can only belong to the code sent after this point.
  ASSERT_TRUE(execSql("DELETE FROM auth.outbox WHERE recipient = $1", {recipient}));

  auto auth = startService();
  ASSERT_TRUE(run(auth->sendSMSCode(number)));
  ASSERT_TRUE(run(auth->verifySMSCode(number, latestOutboxToken(QString::fromUtf8(recipient)))));
  EXPECT_TRUE(auth->justAuthenticated());
  EXPECT_FALSE(auth->isWorking());
  // The stored name was the display form, such as "+86 139 1234 5678"; signing in through the
  // service has to replace it with the plain digits, 13912345678.
  EXPECT_EQ(queryValue("SELECT display_name FROM public.profiles WHERE id = $1", {uid}), digits);
  EXPECT_EQ(auth->metadataDisplayName(), digits);
  EXPECT_TRUE(auth->confirmedPhone().has_value());
  // Only the service's "no" offers setting a first password (which asks for no current one).
  ASSERT_TRUE(waitFor([&] { return auth->hasPasswordFromServer().has_value(); }));
  // An account made by SMS has no password, so here the answer is a definite false and not the
  // unknown state.
  EXPECT_FALSE(*auth->hasPasswordFromServer());
  EXPECT_TRUE(auth->offersSetPassword());

  // A name of the person's own is never replaced.
  ASSERT_TRUE(execSql("UPDATE public.profiles SET display_name = '摄影老李' WHERE id = $1", {uid}));
  // The second round repeats the same sign-in with only the name changed, so a different result
  // can come only from the name.
  await(auth->signOut());
  ASSERT_TRUE(execSql("DELETE FROM auth.outbox WHERE recipient = $1", {recipient}));
  ASSERT_TRUE(run(auth->sendSMSCode(number)));
  ASSERT_TRUE(run(auth->verifySMSCode(number, latestOutboxToken(QString::fromUtf8(recipient)))));
  EXPECT_EQ(queryValue("SELECT display_name FROM public.profiles WHERE id = $1", {uid}), QStringLiteral("摄影老李"));
}

TEST_F(AuthServiceTest, ServiceFailuresBecomeTheMappedTexts) {
  auto auth = startService();
  const QString digits = uniqueMainlandDigits();
  // The fault row is tied to one recipient. As the number is random, the failure does not spill
  // over into other tests.
  ASSERT_TRUE(execSql("INSERT INTO auth.delivery_faults (recipient, error_code) VALUES ($1, 'sms_send_failed')",
                      {(QStringLiteral("86") + digits).toUtf8()}));
  EXPECT_FALSE(run(auth->sendSMSCode(QStringLiteral("+86") + digits)));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("短信发送失败，请稍后重试。"));

  // A second code for the same address within the resend interval is refused.
  const QString email = uniqueEmail("rate");
  ASSERT_TRUE(run(auth->sendEmailCode(email)));
  // Sent straight after the accepted request, so it falls within the interval.
  EXPECT_FALSE(run(auth->sendEmailCode(email)));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("操作太频繁了，请稍后再试。"));
  EXPECT_FALSE(auth->isWorking());

  // An unreachable service: nothing listens on port 9 of this machine.
  DeploymentConfig dead = c.client->config();
  // Only the address changes; the rest of the working configuration is kept, so the failure comes
  // from the connection.
  dead.backendURL = QUrl(QStringLiteral("http://127.0.0.1:9"));
  // Declared before the client that gets a pointer to it. Locals are destroyed in reverse order:
  // the service goes first, then the client, then this store.
  MemorySecretStore secrets;
  BackendClient deadClient(dead, &secrets, Clock::system());
  AuthService offline(deadClient, *prefs);
  // Loading has to end without a reachable service as well, or the app would wait forever at
  // startup.
  ASSERT_TRUE(waitFor([&] { return !offline.isLoading(); }));
  EXPECT_FALSE(await(offline.sendEmailCode(email)));
  EXPECT_EQ(offline.errorMessage(), QStringLiteral("网络好像断开了，请检查后重试。"));
}

TEST_F(AuthServiceTest, OnlyResetPasswordLinksReachTheClient) {
  // A link that would hand over someone's session must not sign this device in.
  const QString victim = uniqueEmail("victim");
  createAccount(victim, QStringLiteral("secret-1"));
  // A second client with its own secret store obtains the session, so the client under test stays
  // signed out.
  Client other = makeClient();
  const BackendSession stolen = await(other.client->signInWithPassword(victim, QStringLiteral("secret-1")));
  auto auth = startService();
  // The tokens are live ones from a real sign-in, so the link cannot fail merely because its
  // tokens are bad. What must stop it is its target, open, which is not reset-password.
  const QUrl injected(QStringLiteral("quorvane://open#access_token=%1&refresh_token=%2&expires_in=3600")
                          .arg(stolen.accessToken, stolen.refreshToken));
  run(auth->handleRecoveryURL(injected));
  EXPECT_FALSE(auth->isSignedIn());
  EXPECT_FALSE(auth->isPasswordRecovery());

  // A reset-password link with nothing in it enters recovery at once; saving then answers with
  // the invalid-link text and recovery stays.
  run(auth->handleRecoveryURL(QUrl(QStringLiteral("quorvane://reset-password"))));
  EXPECT_TRUE(auth->isPasswordRecovery());
  // The flag is also written to the preferences, which lets a later start find an unfinished
  // recovery.
  EXPECT_EQ(prefs->boolValue(QString::fromLatin1(AuthService::kRecoveryFlagKey)), std::optional<bool>(true));
  // The bare link brought no session, so there is no account whose password could be changed.
  EXPECT_FALSE(run(auth->completePasswordRecovery(QStringLiteral("secret-9"))));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("重置链接已失效或已被使用，请回到登录页重新发送重置邮件后再试。"));
  EXPECT_TRUE(auth->isPasswordRecovery());
}

TEST_F(AuthServiceTest, ResetLinkEndsInANewPasswordAndASession) {
  const QString email = uniqueEmail("reset");
  createAccount(email, QStringLiteral("secret-1"));
  auto auth = startService();
  run(auth->sendPasswordReset(email));
  ASSERT_FALSE(auth->errorMessage().has_value());
  QString link;
  // The token is ignored here; the call is made for the link it writes to the second argument.
  latestOutboxToken(email, &link);
  ASSERT_FALSE(link.isEmpty());
  // Takes only the first redirect, because its target uses the app's own scheme, which an HTTP
  // client could not load.
  const QUrl back = followRedirect(link);
  ASSERT_EQ(back.scheme(), QStringLiteral("quorvane"));
  run(auth->handleRecoveryURL(back));
  ASSERT_TRUE(waitFor([&] { return auth->isSignedIn(); }));
  // Being signed in is not enough to end recovery; that happens only once the new password is
  // saved.
  EXPECT_TRUE(auth->isPasswordRecovery());

  ASSERT_TRUE(run(auth->completePasswordRecovery(QStringLiteral("secret-new"))));
  EXPECT_FALSE(auth->isPasswordRecovery());
  // The flag is stored as false, not removed, so the value read back is present.
  EXPECT_EQ(prefs->boolValue(QString::fromLatin1(AuthService::kRecoveryFlagKey)), std::optional<bool>(false));
  EXPECT_TRUE(auth->isSignedIn());
  // A client with an empty store can sign in only with the password, which proves that the server
  // took the new one.
  Client fresh = makeClient();
  EXPECT_NO_THROW(await(fresh.client->signInWithPassword(email, QStringLiteral("secret-new"))));
}

TEST_F(AuthServiceTest, ALeftOverRecoverySignsOutBeforeTheFirstEvent) {
  const QString email = uniqueEmail("left");
  createAccount(email, QStringLiteral("secret-1"));
  // Leaves a stored session in c.secrets, which the next client shares.
  await(c.client->signInWithPassword(email, QStringLiteral("secret-1")));
  // A new process over the same stored session, with the recovery flag of the last run set.
  Client next = makeClient(c.secrets.get());
  prefs->setValue(QString::fromLatin1(AuthService::kRecoveryFlagKey), true);
  // Built here and not through startService(), because the signal must be connected before loading
  // ends. The flag is set earlier still, as a restarted process would find it.
  AuthService auth(*next.client, *prefs);
  QList<bool> signedInAtEvents;
  // Records the signed-in state once, at the first change after loading has ended. A session that
  // showed briefly and then vanished would pass the final check but not this one.
  QObject::connect(&auth, &AuthService::changed, [&] {
    if (!auth.isLoading() && signedInAtEvents.isEmpty()) signedInAtEvents.append(auth.isSignedIn());
  });
  ASSERT_TRUE(waitFor([&] { return !auth.isLoading(); }));
  EXPECT_FALSE(auth.isSignedIn());
  ASSERT_FALSE(signedInAtEvents.isEmpty());
  EXPECT_FALSE(signedInAtEvents.first());
  EXPECT_EQ(prefs->boolValue(QString::fromLatin1(AuthService::kRecoveryFlagKey)), std::optional<bool>(false));
  EXPECT_FALSE(auth.isPasswordRecovery());
}

TEST_F(AuthServiceTest, AccountMaintenancePreconditionsAndPasswordChange) {
  auto auth = startService();
  // The address is well formed, so the refusal is about the missing session and not the format.
  EXPECT_FALSE(run(auth->changeEmail(QStringLiteral("a@b.c"))));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("请先登录后再修改邮箱。"));
  EXPECT_FALSE(run(auth->deleteAccount()));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("请先登录后再注销账号。"));
  EXPECT_FALSE(run(auth->changePassword(QStringLiteral("x"), QStringLiteral("y"))));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("请先登录后再修改密码。"));

  const QString email = uniqueEmail("maint");
  createAccount(email, QStringLiteral("secret-1"));
  run(auth->signIn(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(auth->isSignedIn());
  // Three ways to be malformed: no @, nothing on either side of it, and a domain without a dot.
  for (const char *bad : {"no-at-sign", "@", "name@nodot"}) {
    EXPECT_FALSE(run(auth->changeEmail(QString::fromLatin1(bad)))) << bad;
    EXPECT_EQ(auth->errorMessage(), QStringLiteral("邮箱格式不正确。")) << bad;
  }
  // Blanks and letter case do not make an address new: the current one in capitals with blanks
  // around it still counts as the same.
  EXPECT_FALSE(run(auth->changeEmail(QStringLiteral("  ") + email.toUpper() + QStringLiteral(" "))));
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("新邮箱不能与当前邮箱相同。"));

  EXPECT_FALSE(run(auth->changePassword(QStringLiteral("not-it"), QStringLiteral("secret-2"))));
  // The text differs from the one for a failed sign-in, since here only the password can be wrong.
  EXPECT_EQ(auth->errorMessage(), QStringLiteral("当前密码不正确。"));
  EXPECT_TRUE(run(auth->changePassword(QStringLiteral("secret-1"), QStringLiteral("secret-2"))));
  EXPECT_EQ(auth->hasPasswordFromServer(), std::optional<bool>(true));
}

TEST_F(AuthServiceTest, PhoneBindingIsAcceptedOnceTheCodeIs) {
  const QString email = uniqueEmail("bind");
  createAccount(email, QStringLiteral("secret-1"));
  auto auth = startService();
  run(auth->signIn(email, QStringLiteral("secret-1")));
  const QString digits = uniqueMainlandDigits();
  const QString number = QStringLiteral("+86") + digits;
  ASSERT_TRUE(run(auth->bindPhone(number)));
  const QString code = latestOutboxToken(QStringLiteral("86") + digits);
  ASSERT_EQ(code.size(), 6);
  // Requesting the code and confirming it are two steps, and both use the number with its plus.
  ASSERT_TRUE(run(auth->verifyPhoneBinding(number, code)));
  EXPECT_FALSE(auth->errorMessage().has_value());
  EXPECT_TRUE(auth->currentPhone().has_value());

  // A second account cannot take the same number.
  const QString other = uniqueEmail("bind2");
  createAccount(other, QStringLiteral("secret-1"));
  Client second = makeClient();
  // The second service has its own client and therefore its own session; only the preferences are
  // shared.
  AuthService auth2(*second.client, *prefs);
  ASSERT_TRUE(waitFor([&] { return !auth2.isLoading(); }));
  await(auth2.signIn(other, QStringLiteral("secret-1")));
  // The refusal comes when the code is requested, before there is anything to verify.
  EXPECT_FALSE(await(auth2.bindPhone(number)));
  EXPECT_EQ(auth2.errorMessage(), QStringLiteral("该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。"));
}

TEST_F(AuthServiceTest, DeletingTheAccountSignsOutAndAnnouncesIt) {
  const QString email = uniqueEmail("gone");
  createAccount(email, QStringLiteral("secret-1"));
  auto auth = startService();
  run(auth->signIn(email, QStringLiteral("secret-1")));
  // Copied before the deletion, because the signed-out service no longer stands for this account.
  const QUuid uid = *auth->userID();
  // The spy has to be attached before the call, or it would miss the signal.
  QSignalSpy deleted(auth.get(), &AuthService::accountDeleted);
  ASSERT_TRUE(run(auth->deleteAccount()));
  EXPECT_FALSE(auth->isSignedIn());
  ASSERT_EQ(deleted.count(), 1);
  EXPECT_EQ(deleted.at(0).at(0).value<QUuid>(), uid);
  // Counts the row in the database, so the test sees the deletion on the server and not just the
  // local sign-out.
  EXPECT_TRUE(queryValue("SELECT count(*) FROM auth.users WHERE id = $1", {uid.toString(QUuid::WithoutBraces).toUtf8()}) ==
              QStringLiteral("0"));
}

}  // namespace

namespace {

// The real network, except that session refreshes fail as if the service were unreachable.
BackendTransport transportFailingRefresh(QNetworkAccessManager *network) {
  // The lambda is a coroutine. It takes the request by value so that the data lives in the
  // coroutine's frame across the co_await; the network manager is only pointed to and must stay
  // alive while a request runs.
  return [network](BackendRequest request) -> QCoro::Task<BackendResponse> {
    // Refreshes are told apart by the grant type in the query, so other requests to the same
    // service still go out.
    if (request.url.query().contains(QStringLiteral("grant_type=refresh_token")))
      throw BackendError::fromNetwork(QNetworkReply::TemporaryNetworkFailureError, QStringLiteral("offline"));
    QNetworkRequest req(request.url);
    for (const auto &h : request.headers) req.setRawHeader(h.first, h.second);
    QNetworkReply *reply = network->sendCustomRequest(req, request.method, request.body);
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop, and nothing suspends between here and the return, so the
    // reads below still find the reply. An HTTP error status is passed on as a normal response;
    // without any HTTP answer the status is 0.
    reply->deleteLater();
    BackendResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    co_return response;
  };
}

TEST_F(AuthServiceTest, PhoneBindingStandsWhenTheRefreshAfterItFails) {
  const QString email = uniqueEmail("bindf");
  createAccount(email, QStringLiteral("secret-1"));
  auto auth = startService();
  run(auth->signIn(email, QStringLiteral("secret-1")));
  const QString digits = uniqueMainlandDigits();
  const QString number = QStringLiteral("+86") + digits;
  ASSERT_TRUE(run(auth->bindPhone(number)));
  const QString code = latestOutboxToken(QStringLiteral("86") + digits);
  QNetworkAccessManager network;
  // Swapped in only after the sign-in and the code request, so those run normally and just the
  // verification and its refresh meet the failing transport.
  c.client->setTransport(transportFailingRefresh(&network));
  // The service accepts the code; the refresh fails: still a success, and no error shown.
  EXPECT_TRUE(run(auth->verifyPhoneBinding(number, code)));
  EXPECT_FALSE(auth->errorMessage().has_value());
  // A refresh that fails for lack of network must not end the session.
  EXPECT_TRUE(auth->isSignedIn());
}

}  // namespace
