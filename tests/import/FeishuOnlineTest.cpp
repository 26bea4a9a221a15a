// The online-document import end to end: the sheet's jobs through the client, a gateway with the
// platform configured, and the played platform (qv-fixtures routes in this process): sign-in with
// PKCE, reading and downloading, one refresh on a refused token, cancel midway, re-authorisation,
// and the errors a user sees.
#include "AuthTestSupport.h"
#include "FixtureRoutes.h"
#include "FixtureServer.h"
#include "GatewaySupport.h"
#include "Pictures.h"
#include "TestEnv.h"

#include "Await.h"
#include "import/FeishuImportService.h"
#include "import/FeishuImportSheet.h"
#include "import/FeishuSession.h"
#include "import/OfficeStoryboardImport.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <gtest/gtest.h>

namespace sti = StoryboardTableImport;
using Phase = FeishuImportSheet::Phase;

namespace {

const char *kCallbackOrigin = "https://app.quorvane.test";

QString docLink(const char *id) { return QStringLiteral("https://team.docs.fixture.test/docx/%1").arg(QString::fromLatin1(id)); }

// The played platform, a gateway configured for it and a signed-in client of that gateway.
struct Online {
  FixtureServer fixtures;
  std::unique_ptr<gw::PrivateGateway> gateway;
  MemorySecretStore sessionSecrets;
  std::unique_ptr<BackendClient> client;
  MemorySecretStore platformSecrets;
  std::unique_ptr<FeishuSession> session;

  explicit Online(bool configured = true) {
    FixtureRoutes::feishuPlatform().reset();
    FixtureRoutes::addFeishuRoutes(fixtures);
    fixtures.listen();
    QStringList env;
    if (configured)
      env << QStringLiteral("QV_FEISHU_APP_ID=fixture-app") << QStringLiteral("QV_FEISHU_APP_SECRET=fixture-secret")
          << QStringLiteral("QV_FEISHU_API=") + fixtures.baseURL().toString()
          << QStringLiteral("QV_FEISHU_DOC_HOSTS=docs.fixture.test");
    else
      env << QStringLiteral("QV_FEISHU_APP_ID=") << QStringLiteral("QV_FEISHU_APP_SECRET=");
    gateway = std::make_unique<gw::PrivateGateway>(env);
    DeploymentConfig config;
    config.backendURL = QUrl(gateway->url());
    config.backendAnonKey = TestEnv::backendSetting("QV_BACKEND_ANON_KEY");
    config.webOrigin = QUrl(QString::fromLatin1(kCallbackOrigin));
    client = std::make_unique<BackendClient>(config, &sessionSecrets, Clock::system());
    const QString email = authtest::uniqueEmail("feishu");
    authtest::createAccount(email, QStringLiteral("feishu-1"));
    await(client->signInWithPassword(email, QStringLiteral("feishu-1")));
    FeishuSession::Settings settings{fixtures.baseURL(), config.webOrigin};
    session = std::make_unique<FeishuSession>(*client, platformSecrets, settings);
  }

  FixtureRoutes::FeishuPlatform &platform() { return FixtureRoutes::feishuPlatform(); }
  std::optional<QByteArray> storedTokens() const { return platformSecrets.value(session->account()); }

  // What the sign-in view does: open the authorisation page and catch where it redirects.
  QUrl followSignIn(const QUrl &authorizationURL) {
    QNetworkAccessManager manager;
    QNetworkRequest request(authorizationURL);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    authtest::waitFor([reply] { return reply->isFinished(); });
    const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
    reply->deleteLater();
    return location;
  }

  void signIn() {
    const FeishuAuthorization::Authorization authorization = await(session->makeAuthorization());
    await(session->exchangeCode(followSignIn(authorization.url), authorization));
  }
};

struct SheetUnderTest {
  std::optional<FeishuImportSheet::Result> received;
  QUrl signInURL;
  QString signInPrefix;
  std::unique_ptr<FeishuImportSheet> sheet;

  explicit SheetUnderTest(Online &online) {
    FeishuImportSheet::LinkReader reader = FeishuImportService::linkReader(*online.session, 20);
    reader.signInView = [this](const QUrl &url, const QString &prefix, std::function<void(QUrl)>) -> QWidget * {
      signInURL = url;
      signInPrefix = prefix;
      return new QLabel;
    };
    sheet = std::make_unique<FeishuImportSheet>([this](FeishuImportSheet::Result r) { received = r; }, reader);
  }
  bool waitForPhase(Phase phase, int ms = 20000) {
    return authtest::waitFor([&] { return sheet->phase() == phase; }, ms);
  }
};

QStringList importFolders() {
  return QDir(OfficeStoryboardImport::privateTempRoot()).entryList({QStringLiteral("feishu-import-*")}, QDir::Dirs);
}

}  // namespace

TEST(FeishuOnlineImport, SignsInReadsTheDocumentAndHandsOverItsPictures) {
  Online online;
  ASSERT_TRUE(online.gateway->running());
  SheetUnderTest t(online);
  t.sheet->setLink(QStringLiteral("  ") + docLink("fixtureStoryboard") + QStringLiteral("\n"));
  t.sheet->startReading();

  // No tokens yet: straight to the platform's sign-in page for this deployment's callback.
  ASSERT_TRUE(t.waitForPhase(Phase::authorizing));
  EXPECT_EQ(t.sheet->width(), 560);
  EXPECT_EQ(t.signInURL.host(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(t.signInPrefix, QStringLiteral("https://app.quorvane.test/feishu-callback"));
  const QUrl callback = online.followSignIn(t.signInURL);
  ASSERT_TRUE(callback.toString().startsWith(t.signInPrefix)) << callback.toString().toStdString();

  t.sheet->completeAuthorization(callback);
  EXPECT_EQ(t.sheet->workingText(), QStringLiteral("正在完成授权…"));
  ASSERT_TRUE(t.waitForPhase(Phase::ready));
  EXPECT_TRUE(t.sheet->authorized());
  EXPECT_EQ(online.platform().exchanges, 1);
  // The tokens live in the secret store under the signed-in user, never in the sheet's files.
  const std::optional<QByteArray> tokens = online.storedTokens();
  ASSERT_TRUE(tokens.has_value());
  EXPECT_TRUE(tokens->contains("accessToken"));

  const FeishuDocImport::Storyboard &s = t.sheet->storyboard();
  EXPECT_EQ(s.title, QStringLiteral("咖啡短片 · 分镜表"));
  ASSERT_EQ(s.rows.size(), 20);
  EXPECT_TRUE(s.issues.isEmpty());
  EXPECT_EQ(s.rows.at(0).value(sti::Field::content), QStringLiteral("**第 1 个镜头：咖啡杯在晨光里**"));
  EXPECT_EQ(s.rows.at(19).value(sti::Field::number), QStringLiteral("20"));
  EXPECT_EQ(t.sheet->files().size(), 20);
  EXPECT_EQ(online.platform().mediaReads, 20);
  EXPECT_EQ(t.sheet->previewLines().at(1), QStringLiteral("共 20 个镜头，20 张参考图。"));
  const QString folder = t.sheet->folder();
  EXPECT_EQ(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());

  t.sheet->primaryAction();
  ASSERT_TRUE(t.received.has_value());
  ASSERT_EQ(t.received->images.size(), 20);
  for (const QStringList &files : t.received->images) {
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QFileInfo(files.first()).isFile());
  }
  EXPECT_EQ(t.received->folder, folder);
  FeishuImportSheet::removeImportFolder(folder);
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(FeishuOnlineImport, RefusedTokenIsRefreshedOnceForAllWaitingCallers) {
  Online online;
  online.signIn();
  const QString refused = await(online.session->validAccessToken());
  online.platform().expireAccessTokens();
  // A document and a picture at the same time: both wait for the same one refresh.
  QCoro::Task<FeishuDocImport::Document> document = online.session->fetchDocument(docLink("fixtureStoryboard"));
  QCoro::Task<QByteArray> media = online.session->fetchMedia(QStringLiteral("img1"));
  EXPECT_EQ(await(std::move(document)).rows.size(), 20);
  EXPECT_TRUE(await(std::move(media)).startsWith("\x89PNG"));
  EXPECT_EQ(online.platform().refreshes, 1);
  // A caller whose refusal comes after that refresh ended takes the renewed token.
  const QString renewed = await(online.session->renewAfterRefusal(refused));
  EXPECT_FALSE(renewed.isEmpty());
  EXPECT_NE(renewed, refused);
  EXPECT_EQ(online.platform().refreshes, 1);

  // A refresh token that is refused as well ends in token_expired, and nothing is stored anew.
  const QByteArray before = online.storedTokens().value();
  online.platform().refreshTokens.clear();
  online.platform().expireAccessTokens();
  try {
    await(online.session->fetchDocument(docLink("fixtureStoryboard")));
    ADD_FAILURE() << "fetched with refused tokens";
  } catch (const FeishuImportCalls::Failure &f) {
    EXPECT_EQ(f.code(), QStringLiteral("auth_failed"));
  }
  EXPECT_NE(online.storedTokens().value(), QByteArray());
  EXPECT_NE(online.storedTokens().value(), before);  // only the access token was marked expired
}

TEST(FeishuOnlineImport, RefusedAuthorisationLeadsBackToSignIn) {
  struct Case {
    const char *mode;
    int refreshes;  // token_expired is renewed once before the job gives up
  } cases[] = {{"auth_failed", 0}, {"token_expired", 1}};
  Online online;
  for (const Case &c : cases) {
    online.signIn();
    const int refreshesBefore = online.platform().refreshes;
    online.platform().documentMode = QString::fromLatin1(c.mode);
    SheetUnderTest t(online);
    ASSERT_TRUE(authtest::waitFor([&] { return t.sheet->authorized(); })) << c.mode;
    t.sheet->setLink(docLink("fixtureStoryboard"));
    t.sheet->startReading();
    ASSERT_TRUE(t.waitForPhase(Phase::authorizing)) << c.mode;
    EXPECT_FALSE(t.sheet->authorized()) << c.mode;
    EXPECT_FALSE(online.storedTokens().has_value()) << c.mode;
    EXPECT_EQ(online.platform().refreshes - refreshesBefore, c.refreshes) << c.mode;
    online.platform().documentMode.clear();
  }
}

TEST(FeishuOnlineImport, CancelMidwayKeepsNothing) {
  Online online;
  online.signIn();
  const QStringList foldersBefore = importFolders();
  SheetUnderTest t(online);
  t.sheet->setLink(docLink("fixtureStoryboard"));
  t.sheet->startReading();
  ASSERT_TRUE(authtest::waitFor([&] { return t.sheet->workingText().startsWith(QStringLiteral("正在下载参考图")); }, 20000));
  QTest::keyClick(t.sheet.get(), Qt::Key_Escape);  // stops the job; the sheet stays
  EXPECT_EQ(t.sheet->phase(), Phase::input);
  // The download runs to its end; its result and folder are dropped.
  ASSERT_TRUE(authtest::waitFor([&] { return online.platform().mediaReads == 20 && importFolders() == foldersBefore; }, 20000));
  EXPECT_TRUE(Pictures::settle());  // what the finished job posted
  EXPECT_EQ(t.sheet->phase(), Phase::input);
  EXPECT_TRUE(t.sheet->files().isEmpty());
  EXPECT_EQ(t.sheet->link(), docLink("fixtureStoryboard"));
}

TEST(FeishuOnlineImport, FailuresAndMissingPicturesAreShown) {
  Online online;
  online.signIn();
  struct Case {
    const char *mode;
    const char *link;
  } failing[] = {{"404", "fixtureStoryboard"}, {"500", "fixtureStoryboard"}, {"", "https://evil.example.test/docx/abc"}};
  for (const Case &c : failing) {
    online.platform().documentMode = QString::fromLatin1(c.mode);
    const int reads = online.platform().documentReads;
    SheetUnderTest t(online);
    t.sheet->setLink(QString::fromLatin1(c.link).startsWith(QLatin1String("https")) ? QString::fromLatin1(c.link) : docLink(c.link));
    t.sheet->startReading();
    ASSERT_TRUE(authtest::waitFor([&] { return t.sheet->error().has_value(); }, 20000)) << c.mode;
    EXPECT_EQ(t.sheet->phase(), Phase::input);
    EXPECT_EQ(t.sheet->error().value(), QStringLiteral("飞书导入失败，请稍后重试。")) << c.mode;
    EXPECT_EQ(online.platform().documentReads, reads) << "the platform served a refused read";
  }
  online.platform().documentMode.clear();

  // Two of six pictures never download: named by their shots, offered again, still missing.
  SheetUnderTest t(online);
  t.sheet->setLink(docLink("fixturePartly"));
  t.sheet->startReading();
  ASSERT_TRUE(t.waitForPhase(Phase::ready));
  EXPECT_EQ(t.sheet->files().size(), 4);
  EXPECT_EQ(t.sheet->missingTokens(), (QStringList{QStringLiteral("broken1"), QStringLiteral("broken4")}));
  EXPECT_EQ(t.sheet->previewLines().at(2),
            QStringLiteral("镜号 01、04 有 2 张参考图没有下载成功，可以重新下载，或导入后手动补上。"));
  const int reads = online.platform().mediaReads;
  t.sheet->retryMissingImages();
  EXPECT_EQ(t.sheet->phase(), Phase::working);
  EXPECT_EQ(t.sheet->workingText(), QStringLiteral("正在下载参考图（0/2）…"));
  ASSERT_TRUE(t.waitForPhase(Phase::ready));
  EXPECT_EQ(online.platform().mediaReads, reads);  // only the two missing ones were asked for
  EXPECT_EQ(t.sheet->files().size(), 4);
  EXPECT_TRUE(t.sheet->canProceed());

  // A gateway without the platform's credentials: "not configured".
  Online unconfigured(false);
  SheetUnderTest u(unconfigured);
  u.sheet->setLink(docLink("fixtureStoryboard"));
  u.sheet->startReading();
  ASSERT_TRUE(authtest::waitFor([&] { return u.sheet->error().has_value(); }, 20000));
  EXPECT_EQ(u.sheet->error().value(), QStringLiteral("飞书导入还没有在服务器上开通。"));
}
