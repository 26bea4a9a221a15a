// The online route's pure pieces: PKCE values and the authorisation address, the callback's query,
// stored tokens, error answers, picture typing and the download's passes, and the sign-in view's
// callback catcher.
#include "TestEnv.h"
#include "import/FeishuAuthorization.h"
#include "import/FeishuImageDownload.h"
#include "import/FeishuImportCalls.h"
#include "import/FeishuLoginView.h"

#include "Await.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QCoroTimer>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace fa = FeishuAuthorization;
namespace fc = FeishuImportCalls;
namespace fd = FeishuImageDownload;

namespace {

QByteArray pngBytes() {
  return QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
}

}  // namespace

TEST(FeishuAuthorization, AuthorisationCarriesPkceValuesInTheirOrder) {
  const fa::Authorization a = fa::makeAuthorization({QStringLiteral("cli_1"), QStringLiteral("docx:document:readonly drive")},
                                                    QUrl(QStringLiteral("https://open.example.test")),
                                                    QUrl(QStringLiteral("https://app.example.test/")));
  static const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
  EXPECT_EQ(a.codeVerifier.size(), 64);
  EXPECT_EQ(a.state.size(), 22);
  EXPECT_TRUE(urlSafe.match(a.codeVerifier).hasMatch() && urlSafe.match(a.state).hasMatch());
  EXPECT_EQ(a.url.host(), QStringLiteral("open.example.test"));
  EXPECT_EQ(a.url.path(), QStringLiteral("/open-apis/authen/v1/authorize"));
  const QList<QPair<QString, QString>> items = QUrlQuery(a.url).queryItems(QUrl::FullyDecoded);
  QStringList keys;
  for (const auto &item : items) keys << item.first;
  EXPECT_EQ(keys, (QStringList{"client_id", "response_type", "redirect_uri", "scope", "state", "code_challenge",
                               "code_challenge_method"}));
  const QUrlQuery query(a.url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
            QStringLiteral("https://app.example.test/feishu-callback"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("docx:document:readonly drive"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge")), fa::codeChallenge(a.codeVerifier));
  EXPECT_EQ(fa::codeChallenge(a.codeVerifier).size(), 43);
  // A pair computed independently (SHA-256, URL-safe Base64 without padding).
  EXPECT_EQ(fa::codeChallenge(QStringLiteral("dBjftJeZ4CVP-mJ92K9qSgH-IeRNJyZz0bBadU7KqOs")),
            QStringLiteral("pnrOjlTYNkHnvaNThntLemuEP0JuICcVN1Nt0KIok4g"));
  EXPECT_NE(fa::makeAuthorization({}, {}, {}).state, a.state);
}

TEST(FeishuAuthorization, CallbackIsJudgedByStateThenCode) {
  fa::Authorization a;
  a.state = QStringLiteral("S1");
  struct Case {
    const char *name;
    const char *query;
    const char *code;  // the answer, or the failure code
  } cases[] = {
      {"right state and code", "code=abc&state=S1", "abc"},
      {"empty code", "code=&state=S1", "auth_cancelled"},
      {"no code", "state=S1", "auth_cancelled"},
      {"no state", "code=abc", "auth_failed"},
      {"other state", "code=abc&state=S2", "auth_failed"},
      {"state without value", "code=abc&state", "auth_failed"},
      {"first state decides", "code=abc&state=S2&state=S1", "auth_failed"},
      {"no query", "", "auth_failed"},
  };
  for (const Case &c : cases) {
    QUrl url(QStringLiteral("https://app.example.test/feishu-callback"));
    if (*c.query) url.setQuery(QString::fromLatin1(c.query));
    QString outcome;
    try {
      outcome = fa::callbackCode(url, a);
    } catch (const fc::Failure &f) {
      outcome = f.code();
    }
    EXPECT_EQ(outcome, QString::fromLatin1(c.code)) << c.name;
  }
}

TEST(FeishuAuthorization, StoredTokensFromAnswers) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
  fc::TokenResponse first{QStringLiteral("at1"), QStringLiteral("rt1"), 60, 7200};
  const fa::StoredTokens a = fa::StoredTokens::fromResponse(first, std::nullopt, now);
  EXPECT_EQ(a.accessExpiry, now);  // a lifetime under two minutes is already over
  EXPECT_EQ(a.refreshExpiry, now.addSecs(7080));
  EXPECT_TRUE(a.isUsable(now.addSecs(1)));

  fc::TokenResponse renewed{QStringLiteral("at2"), std::nullopt, 7200, 0};
  const fa::StoredTokens b = fa::StoredTokens::fromResponse(renewed, a, now.addSecs(10));
  EXPECT_EQ(b.accessToken, QStringLiteral("at2"));
  EXPECT_EQ(b.refreshToken, QStringLiteral("rt1"));
  EXPECT_EQ(b.refreshExpiry, a.refreshExpiry);

  const fa::StoredTokens none = fa::StoredTokens::fromResponse(renewed, std::nullopt, now);
  EXPECT_TRUE(none.refreshToken.isEmpty());
  EXPECT_FALSE(none.isUsable(now.addSecs(7200)));

  EXPECT_EQ(fa::StoredTokens::fromJson(a.toJson()), a);
  EXPECT_FALSE(fa::StoredTokens::fromJson("{\"accessToken\":1}"));
  EXPECT_FALSE(fa::StoredTokens::fromJson("not json"));
}

TEST(FeishuImportCalls, ErrorAnswersBecomeFailures) {
  struct Case {
    int status;
    const char *body;
    const char *code;
    const char *message;
  } cases[] = {
      {404, "{}", "not_configured", "飞书导入还没有在服务器上开通。"},
      {404, "<html>", "not_configured", "飞书导入还没有在服务器上开通。"},
      {404, R"({"code":"document_not_found"})", "document_not_found", "飞书导入失败，请稍后重试。"},
      {401, R"({"code":"token_expired","error":"授权过期"})", "token_expired", "授权过期"},
      {500, "", "http_500", "飞书导入失败，请稍后重试。"},
      {502, R"({"error":"平台不可用"})", "http_502", "平台不可用"},
  };
  for (const Case &c : cases) {
    const fc::Failure f = fc::failureFromAnswer(c.status, QByteArray(c.body));
    EXPECT_EQ(f.code(), QString::fromLatin1(c.code)) << c.body;
    EXPECT_EQ(f.message(), QString::fromUtf8(c.message)) << c.body;
  }
}

TEST(FeishuImportCalls, AnswersDecodeStrictly) {
  EXPECT_EQ(fc::decodeConfig(R"({"appId":"a","scopes":"s","x":1})").appId, QStringLiteral("a"));
  EXPECT_THROW(fc::decodeConfig(R"({"appId":"a"})"), std::exception);
  const fc::TokenResponse t = fc::decodeToken(R"({"accessToken":"a","refreshToken":null,"expiresIn":7200,"refreshExpiresIn":0})");
  EXPECT_FALSE(t.refreshToken.has_value());
  EXPECT_THROW(fc::decodeToken(R"({"accessToken":"a","expiresIn":"7200","refreshExpiresIn":0})"), std::exception);
  const FeishuDocImport::Document d = fc::decodeDocument(
      R"({"title":"T","headers":["镜号","参考图"],"rows":[{"cells":["1",""],"images":[[],["tok"]]}]})");
  ASSERT_EQ(d.rows.size(), 1);
  EXPECT_EQ(d.rows.at(0).images.at(1), QStringList{QStringLiteral("tok")});
  EXPECT_THROW(fc::decodeDocument(R"({"title":"T","headers":["a"],"rows":[{"cells":[1],"images":[]}]})"), std::exception);
  EXPECT_THROW(fc::decodeDocument(R"({"title":"T","headers":["a"]})"), std::exception);
}

TEST(FeishuImageDownload, TypesFilesByTheirFirstBytes) {
  struct Case {
    const char *hex;
    const char *ext;
  } cases[] = {
      {"474946383961000000000000", "gif"},
      {"524946460000000057454250", "webp"},
      {"89504E470D0A1A0A00000000", "png"},
      {"FFD8FFE00000000000000000", "jpg"},
      {"000000186674797068656963", "heic"},
      {"52494646000000004156492000", ""},  // RIFF but not WE: reaches the last test and fails
      {"89504E470D0A1A0A", ""},            // fewer than 12 bytes
      {"3C68746D6C3E3C626F64793E", ""},
  };
  for (const Case &c : cases) {
    const std::optional<QString> ext = fd::imageFileExtension(QByteArray::fromHex(c.hex));
    EXPECT_EQ(ext.value_or(QString()), QString::fromLatin1(c.ext)) << c.hex;
  }
}

TEST(FeishuImageDownload, RetriesFailuresOnceMoreAndNamesFilesByIndex) {
  // "bad" fails every time, "late" only on its first try, "../../escape" is a hostile token.
  const QStringList tokens{QStringLiteral("a"), QStringLiteral("bad1"), QStringLiteral("late"), QStringLiteral("../../escape"),
                           QStringLiteral("bad2")};
  QHash<QString, int> tries;
  int inFlight = 0, maxInFlight = 0;
  const fd::Fetch fetch = [&](QString token) -> QCoro::Task<QByteArray> {
    ++tries[token];
    ++inFlight;
    maxInFlight = std::max(maxInFlight, inFlight);
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5);
    co_await timer;
    --inFlight;
    if (token.startsWith(QLatin1String("bad")) || (token == QLatin1String("late") && tries[token] == 1))
      throw fc::Failure(QStringLiteral("http_500"), QStringLiteral("x"));
    co_return pngBytes();
  };
  QList<QPair<int, int>> progress;
  const fd::Result result =
      await(fd::downloadImages(tokens, fetch, [&](int done, int total) { progress.append({done, total}); }, 10));
  EXPECT_EQ(maxInFlight, 3);
  EXPECT_EQ(tries.value(QStringLiteral("bad1")), 3);  // one in the first pass, two in the second
  EXPECT_EQ(tries.value(QStringLiteral("late")), 2);
  EXPECT_EQ(progress.first(), qMakePair(0, 5));
  EXPECT_EQ(progress.last(), qMakePair(3, 5));
  EXPECT_EQ(progress.size(), 4);
  ASSERT_EQ(result.files.size(), 3);
  EXPECT_FALSE(result.files.contains(QStringLiteral("bad1")));
  EXPECT_EQ(QFileInfo(result.files.value(QStringLiteral("../../escape"))).fileName(), QStringLiteral("3.png"));
  for (const QString &file : result.files) EXPECT_EQ(QFileInfo(file).absolutePath(), result.folder);
  EXPECT_TRUE(QFileInfo(result.folder).fileName().startsWith(QStringLiteral("feishu-import-")));
  EXPECT_EQ(QFile::permissions(result.folder) & 0x0077, QFileDevice::Permissions());

  // A second call for the missing ones adds to the same folder under new names.
  const fd::Result again = await(fd::downloadImages({QStringLiteral("late2")}, fetch, {}, 10, result.folder));
  EXPECT_EQ(QFileInfo(again.files.value(QStringLiteral("late2"))).fileName(), QStringLiteral("4.png"));
  QDir(result.folder).removeRecursively();
}

TEST(FeishuLoginView, CatchesTheCallbackOnceAndOnlyByItsExactPrefix) {
  QList<QUrl> delivered;
  FeishuLoginView::CallbackCatcher catcher(QStringLiteral("https://app.example.test/feishu-callback"),
                                           [&](QUrl url) { delivered.append(url); });
  struct Case {
    const char *url;
    bool stopped;
  } cases[] = {
      {"https://open.example.test/open-apis/authen/v1/authorize?x=1", false},
      {"https://app.example.test/Feishu-callback?code=a", false},
      {"http://app.example.test/feishu-callback?code=a", false},
      {"https://app.example.test/feishu-callback?code=a&state=s#frag", true},
      {"https://app.example.test/feishu-callbackextra", true},
      {"", false},
  };
  for (const Case &c : cases) EXPECT_EQ(catcher.intercept(QUrl(QString::fromLatin1(c.url))), c.stopped) << c.url;
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered.first().query(), QStringLiteral("code=a&state=s"));

  // The host of the configured origin is matched without letter case; the rest of the address not.
  FeishuLoginView::CallbackCatcher mixedCase(QStringLiteral("https://App.Example.TEST/feishu-callback"), [](QUrl) {});
  for (const Case &c : std::initializer_list<Case>{{"https://app.example.test.evil/feishu-callback?code=a", false},
                                                   {"https://app.example.test:8443/feishu-callback?code=a", false},
                                                   {"https://user@app.example.test/feishu-callback?code=a", false},
                                                   {"https://app.example.test/FEISHU-callback?code=a", false},
                                                   {"HTTPS://APP.example.test/feishu-callback?code=a", true}})
    EXPECT_EQ(mixedCase.intercept(QUrl(QString::fromLatin1(c.url))), c.stopped) << c.url;
}
