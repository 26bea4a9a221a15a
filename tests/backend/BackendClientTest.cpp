/*
 * Checks how the backend client builds requests, reads answers and errors, and keeps its session.
 * Most tests script the answers in a FakeBackend handler, run the client's coroutines to their end
 * with await, then inspect the recorded requests, the stored secret and the emitted auth events.
 * Tests of time-outs, cut answers and streaming use the client's own transport against a local
 * server instead. Session tests put a session into the secret store first and then call
 * initialize(), which reads it; expiry times are relative to a manual clock, so tokens age only
 * when a test advances it.
 */
#include "Await.h"
#include "FakeTransport.h"
#include "ScriptedStorage.h"

#include "backend/BackendClient.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {

using AuthEvent = BackendClient::AuthEvent;
// The instant at which the clocks here start. A session ending at kNow + 3600 has an hour left,
// and one ending at kNow - 10 has already expired.
constexpr qint64 kNow = 1'700'000'000;

// Turns the recorded signals into a plain list, so a test can compare the whole sequence and
// notice an extra or missing event as well as a wrong one.
QList<AuthEvent> events(const QSignalSpy &spy) {
  QList<AuthEvent> list;
  for (const auto &args : spy) list.append(args.at(0).value<AuthEvent>());
  return list;
}

// Values may contain the characters that separate filters, list items and parameters, so these
// must be encoded while the query's own separators stay bare. In the list, q"uote is first escaped
// to q\"uote and wrapped in quotes, then encoded as %22q%5C%22uote%22; the comma between the two
// items is left as it is. The two order() calls end up in one parameter, in call order, and limit
// precedes it although it was set last.
TEST(TableQuery, PercentEncodesEveryFilterValue) {
  FakeBackend backend;
  TableQuery q = backend.client->from(QStringLiteral("profiles"));
  q.select(QStringLiteral("display_name,avatar_path"))
      .eq(QStringLiteral("email"), QStringLiteral("a&b=c,d)@x.cn"))
      .in(QStringLiteral("id"), {QStringLiteral("x,y"), QStringLiteral("q\"uote")})
      .order(QStringLiteral("order"))
      .order(QStringLiteral("id"), false)
      .limit(2);
  const QString sent = q.pathAndQuery();
  EXPECT_EQ(sent, QStringLiteral("profiles?select=display_name,avatar_path&email=eq.a%26b%3Dc%2Cd%29%40x.cn"
                                 "&id=in.(%22x%2Cy%22,%22q%5C%22uote%22)&limit=2&order=order.asc.nullslast,id.desc.nullslast"));
  // What the gateway reads back after decoding is the exact value.
  const QUrlQuery parsed(sent.mid(sent.indexOf(QLatin1Char('?')) + 1));
  EXPECT_EQ(parsed.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QStringLiteral("eq.a&b=c,d)@x.cn"));
}

TEST(TableQuery, SendsMethodsHeadersAndDecodesAnswers) {
  FakeBackend backend([](const BackendRequest &r) {
    if (r.method == "GET") return FakeBackend::json(200, R"([{"id":1}])");
    return FakeBackend::json(201, "");
  });
  // Nobody is signed in, so the anonymous key serves both as the apikey header and as the bearer
  // token.
  const QJsonValue rows = await(
      backend.client->from(QStringLiteral("shots")).select().eq(QStringLiteral("project_id"), QUuid()).execute());
  EXPECT_TRUE(rows.isArray());
  EXPECT_EQ(backend.requests.last().header("apikey"), QByteArray("anon-key"));
  EXPECT_EQ(backend.requests.last().header("Authorization"), QByteArray("Bearer anon-key"));

  const QJsonValue none = await(backend.client->from(QStringLiteral("profiles"))
                                             .upsert(QJsonObject{{QStringLiteral("id"), 1}}, QStringLiteral("id"))
                                             .execute());
  // An empty body on a success status becomes a JSON null, not a parse error.
  EXPECT_TRUE(none.isNull());
  // A reference into the recorded list: read it before another request is made, since appending
  // may move the elements.
  const BackendRequest &upsert = backend.requests.last();
  EXPECT_EQ(upsert.method, QByteArray("POST"));
  EXPECT_EQ(upsert.header("Prefer"), QByteArray("resolution=merge-duplicates,return=minimal"));
  EXPECT_TRUE(upsert.url.toString().endsWith(QStringLiteral("/rest/v1/profiles?on_conflict=id")));
}

// Errors arrive in two shapes. The data calls use "code" and "message"; the sign-in answer has a
// numeric "code" beside "error_code" and "msg". In the second shape code() must be the text
// invalid_credentials, not 400, because callers compare against it.
TEST(BackendClient, ErrorsCarryStatusCodeAndMessage) {
  FakeBackend backend([](const BackendRequest &r) {
    if (r.url.path().contains(QStringLiteral("rpc/missing"))) {
      return FakeBackend::json(404, R"({"code":"PGRST202","message":"Could not find the function public.missing(p_x) in the schema cache","details":null,"hint":null})");
    }
    // The answer is a bare JSON string, neither object nor array, and must still come back as a
    // value.
    if (r.url.path().contains(QStringLiteral("rpc/scalar"))) return FakeBackend::json(200, R"("registered")");
    return FakeBackend::json(400, R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})");
  });
  try {
    await(backend.client->rpc(QStringLiteral("missing"), {{QStringLiteral("p_x"), 1}}));
    FAIL() << "no error";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.httpStatus(), 404);
    EXPECT_EQ(e.code(), QStringLiteral("PGRST202"));
    EXPECT_TRUE(e.description().contains(QStringLiteral("schema cache")));
    EXPECT_TRUE(e.description().contains(QStringLiteral("PGRST202")));
    EXPECT_FALSE(isCancellationError(e));
  }
  EXPECT_EQ(await(backend.client->rpc(QStringLiteral("scalar"))).toString(), QStringLiteral("registered"));
  // A call without parameters still sends an empty JSON object as its body.
  EXPECT_EQ(backend.requests.last().body, QByteArray("{}"));
  try {
    await(backend.client->signInWithPassword(QStringLiteral("a@b.cn"), QStringLiteral("wrong")));
    FAIL() << "no error";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.code(), QStringLiteral("invalid_credentials"));
    EXPECT_EQ(e.message(), QStringLiteral("Invalid login credentials"));
  }
  // A refused sign-in must leave no half-made session behind.
  EXPECT_FALSE(backend.client->currentSession().has_value());
}

// Cancellation is recognised by the error's own kind or network code, not by its text. A foreign
// exception that says "cancelled" and a null exception pointer both count as something else.
TEST(BackendClient, CancellationIsToldApart) {
  EXPECT_TRUE(isCancellationError(BackendError::cancelled()));
  EXPECT_TRUE(isCancellationError(BackendError::fromNetwork(QNetworkReply::OperationCanceledError, QString())));
  EXPECT_FALSE(isCancellationError(BackendError::fromNetwork(QNetworkReply::TimeoutError, QString())));
  // Another kind of error that happens to carry -999 is no cancellation.
  EXPECT_FALSE(isCancellationError(BackendError(BackendError::Kind::http, QStringLiteral("x"), QStringLiteral("-999"), 499)));
  EXPECT_FALSE(isCancellationError(std::runtime_error("cancelled")));
  EXPECT_FALSE(isCancellationError(std::exception_ptr()));
  EXPECT_TRUE(isCancellationError(std::make_exception_ptr(BackendError::cancelled())));
}

// Qt reports a transfer that ran out of time as cancelled: through the client it is a time-out,
// so the sync services record it instead of stopping in silence.
TEST(BackendClient, ARequestThatRunsOutOfTimeFailsAndIsNoCancellation) {
  // The system completes the connection for a listening socket even though no one takes it up, so
  // the request is sent and then waits for an answer.
  QTcpServer silent;  // accepts and never answers
  // Port 0 lets the system choose a free port, which the URLs below read back.
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  DeploymentConfig config;
  config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
  config.backendAnonKey = QStringLiteral("anon-key");
  // The client receives a pointer to this store and the clock below, so both are declared before
  // it and destroyed after it.
  MemorySecretStore secrets;
  ManualClock clock{QDateTime::fromSecsSinceEpoch(kNow, QTimeZone::utc())};
  BackendClient client(config, &secrets, clock);
  QSignalSpy unreachable(&client, &BackendClient::serverUnreachable);
  BackendRequest request;
  request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/rest/v1/projects").arg(silent.serverPort()));
  // Short, so the test waits only a moment for the time-out.
  request.timeoutMs = 200;
  // Runs the real transport directly. The outcome carries the error as an exception pointer
  // instead of throwing, so the same error can be tested as a pointer first and rethrown for its
  // details afterwards.
  const auto outcome = awaiting::run(client.transport()(request));
  ASSERT_TRUE(outcome->done);
  ASSERT_TRUE(outcome->error);
  EXPECT_FALSE(isCancellationError(outcome->error));
  try {
    std::rethrow_exception(outcome->error);
  } catch (const BackendError &e) {
    EXPECT_EQ(e.networkError(), QNetworkReply::TimeoutError);
    EXPECT_EQ(e.message(), QStringLiteral("连接超时，请稍后重试。"));
  }
  // Running out of time also counts as not reaching the server, and it is reported once.
  EXPECT_EQ(unreachable.count(), 1);
}

// Qt ends a connection closed before the declared length as a success: through the client an
// answer cut short is a failure, whether its body is taken whole or piece by piece.
TEST(BackendClient, AnAnswerCutBeforeItsDeclaredLengthFails) {
  ScriptedStorage storage;
  storage.body = QByteArray(200 * 1024, 'q');
  const QByteArray &body = storage.body;
  for (const bool piecewise : {false, true}) {
    // The declared length stays at 204,800 bytes while 204,800, 102,400 or 0 of them are sent. The
    // last case shows that a body that never came is not taken for an empty one.
    for (const qsizetype part : {body.size(), body.size() / 2, qsizetype(0)}) {
      SCOPED_TRACE(QStringLiteral("%1 of %2 bytes, %3").arg(part).arg(body.size()).arg(piecewise ? "piecewise" : "whole").toStdString());
      storage.sent = part;
      QByteArray received;
      BackendRequest request;
      request.url = storage.url(QStringLiteral("/storage/v1/object/b/o"));
      // With a sink set the pieces go to it; without one the body is collected in the result. The
      // comparison below reads from whichever was used.
      if (piecewise) request.bodySink = [&received](QByteArray piece) { received += piece; };
      const auto outcome = awaiting::run(storage.client->transport()(request));
      ASSERT_TRUE(outcome->done);
      // An error is required exactly when bytes are missing, so a complete answer that fails is
      // caught too.
      EXPECT_EQ(bool(outcome->error), part != body.size());
      if (!outcome->error) {
        EXPECT_TRUE((piecewise ? received : outcome->result->body) == body);
      }
    }
  }
}

// A sink that says it is full holds a streamed answer back: no piece is handed on while it says so
// (also for what is left once the answer has ended), the rest waits in the sender rather than in
// this process, and every byte arrives in order once the sink takes again.
TEST(BackendClient, AStreamedAnswerWaitsWhileItsSinkIsFull) {
  // One pattern of "full" answers. With fullAsks 60, asks 1 to 60 are refused and the 61st lets
  // data through; with fullEvery 3, asks 3, 6, 9 and so on are refused.
  struct Case {
    const char *name;
    int fullAsks;   // the first asks answered "full"
    int fullEvery;  // then every n-th ask (0: never)
  };
  const Case cases[] = {{"never full", 0, 0}, {"full at first", 60, 0}, {"full now and then", 0, 3}};
  // More than the kernel's socket buffers take in (a receive buffer may grow to 32 MiB).
  ScriptedStorage storage;
  storage.body.resize(64 * 1024 * 1024);
  // The bytes repeat every 251 positions, and i / 4096 shifts the pattern by one with each 4 KiB
  // block, so a lost, doubled or swapped piece shows up as a mismatch. Byte 0 is 0, byte 1 is 7,
  // and byte 4096 is 59 where the unshifted pattern would give 58.
  for (qsizetype i = 0; i < storage.body.size(); ++i) storage.body[i] = char((i * 7 + i / 4096) % 251);
  storage.sent = storage.body.size();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    int asks = 0;
    // Holds the latest answer given by bodySinkFull. The sink reads it to tell whether a piece
    // arrived although the last answer was "full".
    bool full = false;
    bool pieceWhileFull = false;
    bool inOrder = true;
    qint64 received = 0;
    // Stays at -1 in the cases that never reach a last initial "full", and the size check at the
    // end is skipped for them.
    qint64 unsentWhileFull = -1;
    BackendRequest request;
    request.url = storage.url(QStringLiteral("/storage/v1/object/b/o"));
    request.bodySink = [&](QByteArray piece) {
      pieceWhileFull |= full;
      // The length is compared first because sliced() must not be asked for a range past the end;
      // the && stops before it if too many bytes arrive. Once false, the flag stays false for the
      // rest of the transfer.
      inOrder = inOrder && received + piece.size() <= storage.body.size() &&
                QByteArrayView(storage.body).sliced(received, piece.size()) == QByteArrayView(piece);
      received += piece.size();
    };
    request.bodySinkFull = [&] {
      ++asks;
      // The test for a positive fullEvery comes before the remainder, which would otherwise divide
      // by zero in the first two cases.
      full = asks <= c.fullAsks || (c.fullEvery > 0 && asks % c.fullEvery == 0);
      // Measured at the last of the initial refusals, when the sender has had the most time to
      // push data out. At least 16 of the 64 MiB must still be waiting there.
      if (asks == c.fullAsks) unsentWhileFull = storage.unsent();
      return full;
    };
    const auto outcome = awaiting::run(storage.client->transport()(request));
    ASSERT_TRUE(outcome->done);
    ASSERT_FALSE(outcome->error);
    EXPECT_FALSE(pieceWhileFull);
    EXPECT_EQ(received, storage.body.size());
    EXPECT_TRUE(inOrder);
    // The transport has to keep asking while it is refused; if it gave up asking, the transfer
    // would never resume.
    EXPECT_GE(asks, c.fullAsks);
    // The reply holds 1 MiB, the socket buffers some more of what left the sender.
    if (c.fullAsks > 0) EXPECT_GE(unsentWhileFull, 16 * 1024 * 1024);
  }
}

// Follows one session through sign-in, use, renewal and sign-out, with a counter in the handler to
// show exactly when a renewal is sent.
TEST(BackendClient, SignInPersistsRefreshesAndSignsOut) {
  int refreshes = 0;
  FakeBackend backend([&refreshes](const BackendRequest &r) {
    const QString url = r.url.toString();
    if (url.contains(QStringLiteral("grant_type=password"))) {
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("a1"), QStringLiteral("r1"), kNow + 3600));
    }
    if (url.contains(QStringLiteral("grant_type=refresh_token"))) {
      ++refreshes;
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("a2"), QStringLiteral("r2"), kNow + 7200));
    }
    // The server fails the logout on purpose, for the last part of the test.
    if (url.contains(QStringLiteral("logout"))) return FakeBackend::json(503, "");
    return FakeBackend::json(200, "[]");
  });
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  await(backend.client->initialize());
  // With nothing stored, initialize() still emits initialSession but there is no user.
  EXPECT_FALSE(currentUserID(*backend.client).has_value());

  await(backend.client->signInWithPassword(QStringLiteral("a@b.cn"), QStringLiteral("pw")));
  const auto uid = currentUserID(*backend.client);
  ASSERT_TRUE(uid.has_value());
  // The upper-case text parses to the same QUuid as the session's id, so the comparison doesn't
  // depend on spelling.
  EXPECT_TRUE(isCurrentUser(QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")), *backend.client));
  EXPECT_FALSE(isCurrentUser(std::nullopt, *backend.client));
  EXPECT_TRUE(backend.secrets.value(QStringLiteral("backend.session")).has_value());

  // A data call with a fresh token does not refresh.
  await(backend.client->rpc(QStringLiteral("x")));
  EXPECT_EQ(backend.requests.last().header("Authorization"), QByteArray("Bearer a1"));
  EXPECT_EQ(refreshes, 0);

  // Once the token is (nearly) expired the next call refreshes first; concurrent callers share one refresh.
  backend.clock.advance(3590 * 1000);
  // The clock now stands 10 s before expiry. Both calls are started before either is awaited, and
  // a QCoro task begins running when it is called, so the second one meets the renewal that the
  // first has begun.
  auto first = backend.client->rpc(QStringLiteral("x"));
  auto second = backend.client->rpc(QStringLiteral("y"));
  await(std::move(first));
  await(std::move(second));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(backend.requests.last().header("Authorization"), QByteArray("Bearer a2"));

  // A failing logout still ends the local session.
  await(backend.client->signOut());
  EXPECT_FALSE(backend.client->currentSession().has_value());
  EXPECT_FALSE(backend.secrets.value(QStringLiteral("backend.session")).has_value());
  // The whole sequence is compared: one tokenRefreshed for two calls, and signedOut despite the
  // 503.
  EXPECT_EQ(events(spy), (QList<AuthEvent>{AuthEvent::initialSession, AuthEvent::signedIn, AuthEvent::tokenRefreshed,
                                           AuthEvent::signedOut}));
  // Asking for a session after sign-out is an error rather than an empty result.
  EXPECT_THROW(await(backend.client->session()), BackendError);
}

// A stored session is restored even when its token has expired, and it is judged only when a call
// needs it. A refusal by the server is final: the session goes from memory and from the store, so
// the next start doesn't try it again. A network failure is treated differently, as
// WaitersOfAFailedRefreshFailToo shows.
TEST(BackendClient, RestoresStoredSessionAndEndsItWhenRefreshIsRefused) {
  FakeBackend backend([](const BackendRequest &) {
    return FakeBackend::json(400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"})");
  });
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("gone"), kNow - 10));
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  await(backend.client->initialize());
  EXPECT_TRUE(currentUserID(*backend.client).has_value());  // read without network
  // The token expired 10 s ago, so session() has to renew it first, and the scripted answer
  // refuses.
  EXPECT_THROW(await(backend.client->session()), BackendError);
  EXPECT_FALSE(backend.client->currentSession().has_value());
  EXPECT_EQ(events(spy), (QList<AuthEvent>{AuthEvent::initialSession, AuthEvent::signedOut}));
  EXPECT_FALSE(backend.secrets.value(QStringLiteral("backend.session")).has_value());
}

// The link carries tokens after the # but no user, so the client fetches the user with the token
// from the link before it adopts the session.
TEST(BackendClient, TakesRecoverySessionFromLink) {
  FakeBackend backend([](const BackendRequest &r) {
    if (r.url.path().endsWith(QStringLiteral("/auth/v1/user"))) {
      EXPECT_EQ(r.header("Authorization"), QByteArray("Bearer acc"));
      return FakeBackend::json(200, R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","email":"a@b.cn"})");
    }
    return FakeBackend::json(404, "");
  });
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  await(backend.client->sessionFromURL(QUrl(QStringLiteral(
      "quorvane://reset-password#access_token=acc&refresh_token=ref&expires_in=3600&token_type=bearer&type=recovery"))));
  EXPECT_EQ(events(spy).last(), AuthEvent::passwordRecovery);
  // The link gives a duration, not a time: 3600 s added to the clock's 1,700,000,000 makes
  // 1,700,003,600.
  EXPECT_EQ(backend.client->currentSession()->expiresAt, kNow + 3600);

  EXPECT_THROW(await(backend.client->sessionFromURL(QUrl(QStringLiteral(
                   "quorvane://reset-password#error=access_denied&error_code=otp_expired&error_description=expired")))),
               BackendError);
}

TEST(BackendClient, StoragePathsAreCheckedAndEncoded) {
  FakeBackend backend([](const BackendRequest &) { return FakeBackend::json(200, "{}"); });
  // One path for each rejected form: a parent step, an empty segment, a leading slash, a single
  // dot, a backslash and the empty path.
  for (const char *bad : {"../x.jpg", "a//b.jpg", "/abs.jpg", "a/./b", "a\\b", ""}) {
    EXPECT_FALSE(BackendClient::isValidObjectPath(QString::fromUtf8(bad))) << bad;
  }
  EXPECT_THROW(await(backend.client->storageUpload(QStringLiteral("avatars"), QStringLiteral("u/../../x"), "b")),
               BackendError);
  // The bad path is refused before anything is sent; an error that came from the server would
  // leave a request here.
  EXPECT_TRUE(backend.requests.isEmpty());
  await(backend.client->storageUpload(QStringLiteral("shot-reference-images"),
                                               QStringLiteral("p/s/参考 图.jpg"), "bytes",
                                               {QStringLiteral("3600"), QStringLiteral("image/jpeg"), true}));
  const BackendRequest &r = backend.requests.last();
  // Slashes between segments stay, the space becomes %20 and each Chinese character becomes its
  // three UTF-8 bytes, so 参 is %E5%8F%82.
  EXPECT_EQ(r.url.toString(QUrl::FullyEncoded),
            QStringLiteral("http://127.0.0.1:1/storage/v1/object/shot-reference-images/p/s/"
                           "%E5%8F%82%E8%80%83%20%E5%9B%BE.jpg"));
  // The three upload options travel as headers, with the plain "3600" turned into max-age=3600.
  EXPECT_EQ(r.header("x-upsert"), QByteArray("true"));
  EXPECT_EQ(r.header("cache-control"), QByteArray("max-age=3600"));
  EXPECT_EQ(r.header("Content-Type"), QByteArray("image/jpeg"));
}

// The message is built from the status alone. The function's own text stays in body(), where a
// caller that wants to show it has to look.
TEST(BackendClient, FunctionErrorsKeepTheBody) {
  FakeBackend backend([](const BackendRequest &) { return FakeBackend::json(409, R"({"error":"请发布新版本。"})"); });
  try {
    await(backend.client->invokeFunction(QStringLiteral("review-publish"), {}));
    FAIL();
  } catch (const BackendError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Edge Function returned a non-2xx status code: 409"));
    EXPECT_TRUE(QString::fromUtf8(e.body()).contains(QStringLiteral("请发布新版本")));
  }
}

}  // namespace

namespace {

TEST(BackendClient, RefreshesOnItsOwnBeforeExpiry) {
  int refreshes = 0;
  FakeBackend backend([&refreshes](const BackendRequest &r) {
    if (r.url.toString().contains(QStringLiteral("grant_type=refresh_token"))) {
      ++refreshes;
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("a2"), QStringLiteral("r2"), kNow + 7200));
    }
    return FakeBackend::json(404, "");
  });
  // Expires 61 s from now: the refresh is due one minute before, in 1 s.
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("a1"), QStringLiteral("r1"), kNow + 61));
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  await(backend.client->initialize());
  // The renewal is started by a real timer while the manual clock stands still, so the event loop
  // has to run. Three seconds leave room around the expected one.
  QTRY_COMPARE_WITH_TIMEOUT(refreshes, 1, 3000);
  EXPECT_EQ(backend.client->currentSession()->accessToken, QStringLiteral("a2"));
  // No call was made, so the renewal can only have come from the timer.
  EXPECT_EQ(events(spy), (QList<AuthEvent>{AuthEvent::initialSession, AuthEvent::tokenRefreshed}));
}

// Asking for the reset mail creates a secret verifier and sends only its hash; the code in the
// link is exchanged by presenting the verifier itself. The handler keeps both values as they pass,
// and the test recomputes the hash to see that they belong together. The mail must be requested
// first, as the exchange needs the verifier stored then.
TEST(BackendClient, RecoveryLinkWithCodeUsesTheStoredVerifier) {
  QByteArray challenge;
  QString verifier;
  FakeBackend backend([&](const BackendRequest &r) {
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    if (r.url.path().endsWith(QStringLiteral("/recover"))) {
      EXPECT_EQ(QUrlQuery(r.url).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded),
                QStringLiteral("quorvane://reset-password"));
      challenge = body.value(QStringLiteral("code_challenge")).toString().toLatin1();
      EXPECT_EQ(body.value(QStringLiteral("code_challenge_method")).toString(), QStringLiteral("s256"));
      return FakeBackend::json(200, "{}");
    }
    if (r.url.toString().contains(QStringLiteral("grant_type=pkce"))) {
      EXPECT_EQ(body.value(QStringLiteral("auth_code")).toString(), QStringLiteral("the-code"));
      verifier = body.value(QStringLiteral("code_verifier")).toString();
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("a"), QStringLiteral("r"), kNow + 3600));
    }
    return FakeBackend::json(404, "");
  });
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  await(backend.client->resetPasswordForEmail(QStringLiteral("a@b.cn"), QUrl(QStringLiteral("quorvane://reset-password"))));
  await(backend.client->sessionFromURL(QUrl(QStringLiteral("quorvane://reset-password?code=the-code"))));
  // The challenge is the SHA-256 of the verifier in URL-safe Base64 without trailing "=" signs; a
  // different alphabet or padding would not compare equal.
  EXPECT_EQ(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
            challenge);
  // PKCE requires a verifier of at least 43 characters.
  EXPECT_GE(verifier.size(), 43);
  EXPECT_EQ(events(spy).last(), AuthEvent::passwordRecovery);
  // The verifier is used once.
  EXPECT_THROW(await(backend.client->sessionFromURL(QUrl(QStringLiteral("quorvane://reset-password?code=again")))),
               BackendError);
}

}  // namespace

#include "backend/AvatarSync.h"

namespace {

// The read answers with no row, so the fetch has to write one from the signed-in user before it
// returns.
TEST(AvatarSync, MissingProfileRowIsCreatedFromTheSession) {
  QList<QJsonObject> upserts;
  FakeBackend backend([&](const BackendRequest &r) {
    if (r.method == "GET") return FakeBackend::json(200, "[]");
    if (r.method == "POST") {
      EXPECT_TRUE(r.url.toString().endsWith(QStringLiteral("/rest/v1/profiles?on_conflict=id")));
      upserts.append(QJsonDocument::fromJson(r.body).object());
      return FakeBackend::json(201, "");
    }
    return FakeBackend::json(404, "");
  });
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("a"), QStringLiteral("r"), kNow + 3600));
  const AvatarSync::Profile profile = await(AvatarSync::fetchMyProfile(*backend.client));
  // The returned profile still reflects the empty read: the name "a" is written to the row but
  // isn't reported by this fetch.
  EXPECT_FALSE(profile.displayName.has_value());
  EXPECT_FALSE(profile.avatarPath.has_value());
  // Stops the test before upserts[0] is read from an empty list, and shows that the row is written
  // once.
  ASSERT_EQ(upserts.size(), 1);
  EXPECT_EQ(upserts[0], (QJsonObject{{QStringLiteral("id"), QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")},
                                     {QStringLiteral("email"), QStringLiteral("a@b.cn")},
                                     {QStringLiteral("display_name"), QStringLiteral("a")}}));
  EXPECT_EQ(backend.requests.first().url.query(QUrl::FullyDecoded),
            QStringLiteral("select=display_name,avatar_path&id=eq.6f9619ff-8b86-d011-b42d-00c04fc964ff"));
}

}  // namespace

namespace {

// A transport failure carries the user's text for it; the transport's words stay for the console.
TEST(BackendError, TransportFailuresSpeakTheUsersLanguageNotTheTransports) {
  // A network error with the text the user should see and whether it means that the server
  // couldn't be reached. A failed handshake and a broken protocol don't count as unreachable,
  // since the other side was there.
  struct Case {
    QNetworkReply::NetworkError error;
    const char *text;
    bool unreachable;
  };
  for (const Case &c : {Case{QNetworkReply::ConnectionRefusedError, "网络好像断开了，请检查后重试。", true},
                        Case{QNetworkReply::HostNotFoundError, "网络好像断开了，请检查后重试。", true},
                        Case{QNetworkReply::TimeoutError, "连接超时，请稍后重试。", true},
                        Case{QNetworkReply::SslHandshakeFailedError, "网络异常，请稍后重试。", false},
                        Case{QNetworkReply::ProtocolFailure, "网络异常，请稍后重试。", false}}) {
    const BackendError error = BackendError::fromNetwork(c.error, QStringLiteral("Connection refused"));
    EXPECT_EQ(error.message(), QString::fromUtf8(c.text)) << int(c.error);
    EXPECT_EQ(error.description(), QString::fromUtf8(c.text)) << int(c.error);
    // what() must not leak the transport's wording either, because it is what generic handlers
    // print.
    EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("refused")));
    EXPECT_EQ(error.transportText(), QStringLiteral("Connection refused"));
    EXPECT_EQ(error.isUnreachable(), c.unreachable) << int(c.error);
  }
  EXPECT_FALSE(BackendError::fromHttp(503, "{}").isUnreachable());  // it answered
}

// Both signals are counted across one failed and one answered probe, so each exchange must raise
// its own signal and not the other. The handler reads the flag through a reference, which lets the
// test bring the server back between the probes.
TEST(BackendClient, EveryExchangeTellsWhetherTheBackendWasReached) {
  bool down = true;
  FakeBackend backend([&down](const BackendRequest &) -> BackendResponse {
    if (down) throw BackendError::fromNetwork(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
    return FakeBackend::json(404, "{}");
  });
  QSignalSpy unreachable(backend.client.get(), &BackendClient::serverUnreachable);
  QSignalSpy answered(backend.client.get(), &BackendClient::serverAnswered);
  // A probe reports failure as false instead of throwing.
  EXPECT_FALSE(await(backend.client->probe()));
  EXPECT_EQ(unreachable.count(), 1);
  down = false;
  EXPECT_TRUE(await(backend.client->probe()));  // an error status is still an answer
  EXPECT_EQ(answered.count(), 1);
  EXPECT_EQ(unreachable.count(), 1);
}

// Covers callers that wait for a renewal started by someone else: they must receive its failure,
// not wait for ever or go on with the old token.
TEST(BackendClient, WaitersOfAFailedRefreshFailToo) {
  FakeBackend backend([](const BackendRequest &r) {
    if (r.url.toString().contains(QStringLiteral("grant_type=refresh_token"))) {
      throw BackendError::fromNetwork(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
    }
    return FakeBackend::json(200, "[]");
  });
  // Expired by one second, so the first call can't go out without a renewal.
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("r"), kNow - 1));
  int refreshes = 0;
  // Replaces the transport to make the renewal last 20 ms. It records requests itself because the
  // check at the end reads that list. The request is taken by value: a reference parameter could
  // dangle once the coroutine has suspended.
  backend.client->setTransport([&backend, &refreshes](BackendRequest request) -> QCoro::Task<BackendResponse> {
    backend.requests.append(request);
    if (request.url.toString().contains(QStringLiteral("grant_type=refresh_token"))) {
      ++refreshes;
      co_await QCoro::sleepFor(std::chrono::milliseconds(20));  // the second call arrives meanwhile
    }
    co_return backend.handler(request);
  });
  await(backend.client->initialize());
  // Both calls need a refresh; neither may go out with the expired token.
  auto first = backend.client->rpc(QStringLiteral("x"));
  // Started before the first call is awaited, so it arrives while the renewal is still asleep.
  auto second = backend.client->rpc(QStringLiteral("y"));
  EXPECT_THROW(await(std::move(first)), BackendError);
  EXPECT_THROW(await(std::move(second)), BackendError);
  // No data call was sent at all, neither with the expired token nor after the failure.
  for (const BackendRequest &r : backend.requests) EXPECT_FALSE(r.url.path().contains(QStringLiteral("/rpc/")));
  EXPECT_EQ(refreshes, 1);  // the second call waited for the first one's refresh
  EXPECT_TRUE(backend.client->currentSession().has_value());  // a network failure keeps the session
}

}  // namespace

namespace {

// An answer to a renewal belongs to the session that asked for it. If it were stored on arrival,
// the client would be signed in as A again, with B's session overwritten in memory and in the
// store.
TEST(BackendClient, ALateRefreshAnswerDoesNotReplaceANewerSession) {
  const QString userA = QStringLiteral("0a0a0a0a-0000-4000-8000-00000000000a");
  const QString userB = QStringLiteral("0b0b0b0b-0000-4000-8000-00000000000b");
  FakeBackend backend([&](const BackendRequest &r) {
    const QString url = r.url.toString();
    if (url.contains(QStringLiteral("grant_type=refresh_token")))
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("a2"), QStringLiteral("ra2"), kNow + 7200, userA));
    if (url.contains(QStringLiteral("grant_type=password")))
      return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("b1"), QStringLiteral("rb1"), kNow + 3600, userB));
    return FakeBackend::json(204, "");
  });
  // These two flags steer the order of events: refreshSent tells the test that the renewal has
  // reached the transport, and holdRefresh keeps its answer there until the test lets it go. Other
  // requests pass straight through.
  bool refreshSent = false;
  bool holdRefresh = true;
  backend.client->setTransport([&](BackendRequest request) -> QCoro::Task<BackendResponse> {
    if (request.url.toString().contains(QStringLiteral("grant_type=refresh_token"))) {
      refreshSent = true;
      while (holdRefresh) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    co_return backend.handler(request);
  });
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("a1"), QStringLiteral("ra1"), kNow + 3600, userA));
  await(backend.client->initialize());

  // A's refresh is under way when A signs out and B signs in; then A's answer arrives.
  auto refreshing = backend.client->refreshSession();
  // Without this wait the sign-out could run before the renewal is sent, and the late answer would
  // never occur.
  QTRY_VERIFY(refreshSent);
  await(backend.client->signOut());
  await(backend.client->signInWithPassword(QStringLiteral("b@b.cn"), QStringLiteral("pw")));
  // Created after B's sign-in, so it counts only what the late answer causes, which must be
  // nothing.
  QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
  holdRefresh = false;
  try {
    await(std::move(refreshing));
    ADD_FAILURE() << "the late answer was taken";
  } catch (const BackendError &e) {
    // The caller of the abandoned renewal learns of it as a cancellation, not as a failure to
    // report.
    EXPECT_TRUE(isCancellationError(e));
  }
  ASSERT_TRUE(backend.client->currentSession().has_value());
  EXPECT_EQ(backend.client->currentSession()->refreshToken, QStringLiteral("rb1"));
  EXPECT_EQ(currentUserID(*backend.client), QUuid::fromString(userB));
  // The stored session is checked too, since a restart would read that one.
  EXPECT_TRUE(backend.secrets.value(QStringLiteral("backend.session"))->contains("rb1"));
  EXPECT_EQ(spy.count(), 0);
}

}  // namespace

namespace {

// A token the backend no longer takes (its session was ended there) is renewed at the first call
// it refuses: a renewal that is given sends the call once more with the new token, a refused one
// ends the session at once. A function's own 401 is no refusal of the token.
TEST(BackendClient, ATokenTheBackendRefusesIsRenewedAtOnceOrTheSessionEnds) {
  // One scenario with the first refusal, the answer to a renewal and what must follow.
  struct Case {
    const char *name;
    const char *path;  // what is called: "rpc", "user" or "function"
    QByteArray refusal;
    std::optional<QByteArray> renewal;  // the refresh's answer; none: refused
    bool succeeds;
    // Lists each attempt in turn: "old", "new" means that the call was refused once and sent
    // again, a lone "old" that it wasn't repeated.
    QStringList sent;  // bearer tokens of the calls, in order
    int refreshes;
  };
  const QByteArray expired = R"({"code":"PGRST303","message":"JWT expired"})";
  const std::vector<Case> cases = {
      {"renewed and sent again", "rpc", expired, FakeBackend::sessionBody(QStringLiteral("new"), QStringLiteral("r2"), kNow + 3600), true,
       {QStringLiteral("old"), QStringLiteral("new")}, 1},
      {"renewal refused: signed out", "rpc", expired, std::nullopt, false, {QStringLiteral("old")}, 1},
      {"the functions' gateway refuses it", "function", R"({"msg":"Invalid JWT"})",
       FakeBackend::sessionBody(QStringLiteral("new"), QStringLiteral("r2"), kNow + 3600), true, {QStringLiteral("old"), QStringLiteral("new")}, 1},
      {"the account's own call", "user", R"({"code":401,"error_code":"bad_jwt","msg":"This endpoint requires a valid Bearer token"})",
       FakeBackend::sessionBody(QStringLiteral("new"), QStringLiteral("r2"), kNow + 3600), true, {QStringLiteral("old"), QStringLiteral("new")}, 1},
      {"a function's own 401", "function", R"({"code":"token_expired","error":"请先授权"})", std::nullopt, false, {QStringLiteral("old")}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList sent;
    int refreshes = 0;
    FakeBackend backend([&](const BackendRequest &r) {
      if (r.url.toString().contains(QStringLiteral("grant_type=refresh_token"))) {
        ++refreshes;
        if (c.renewal) return FakeBackend::json(200, *c.renewal);
        return FakeBackend::json(400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"})");
      }
      // Drops the seven characters of "Bearer " and leaves the token.
      const QByteArray bearer = r.header("Authorization").mid(7);
      sent << QString::fromUtf8(bearer);
      // Refuses the old token on every path and accepts any other, so only a retry with the
      // renewed token can succeed.
      if (bearer == "old") return FakeBackend::json(401, c.refusal);
      return r.url.path().endsWith(QStringLiteral("/user")) ? FakeBackend::json(200, R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})")
                                                            : FakeBackend::json(200, R"("ok")");
    });
    // By the clock this token has an hour left, so nothing but the server's refusal can start a
    // renewal.
    backend.secrets.setValue(QStringLiteral("backend.session"),
                             FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("r1"), kNow + 3600));
    await(backend.client->initialize());
    // Created after initialize(), which keeps initialSession out of the recorded events.
    QSignalSpy spy(backend.client.get(), &BackendClient::authStateChanged);
    bool succeeded = false;
    try {
      const QByteArray what(c.path);
      if (what == "rpc") await(backend.client->rpc(QStringLiteral("x")));
      else if (what == "user") await(backend.client->user());
      else await(backend.client->invokeFunction(QStringLiteral("feishu-import"), {}));
      succeeded = true;
    } catch (const BackendError &) {
    }
    EXPECT_EQ(succeeded, c.succeeds);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(refreshes, c.refreshes);
    // True only for the refused renewal. The function's own 401 has no renewal answer either, but
    // its count is 0, so there the session must still be present.
    const bool endedHere = !c.renewal && c.refreshes == 1;
    EXPECT_EQ(backend.client->currentSession().has_value(), !endedHere);
    if (endedHere) EXPECT_EQ(events(spy), QList<AuthEvent>{AuthEvent::signedOut});
  }
}

}  // namespace
