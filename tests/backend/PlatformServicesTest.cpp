/*
 * Tests the services under the backend client: where the deployment settings come from, how
 * secrets are kept, and the warm-up that reads one secret ahead on its own thread. The warm-up
 * tests pass in a reader function to fix the answer, then watch which KeychainSecretStore read
 * receives it. Many tests change process-wide environment variables through ScopedEnv, so they
 * must not run side by side in one process.
 */
#include "Await.h"
#include "TestEnv.h"

#include "backend/BackendClient.h"
#include "platform/AppPaths.h"
#include "platform/DeploymentConfig.h"
#include "platform/KeychainSecretStore.h"
#include "platform/SecretServiceWarmUp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <future>
#include <thread>

namespace {

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
public:
  // A null value unsets the variable, whereas an empty but non-null one sets it to empty text.
  void set(const char *name, const QByteArray &value) {
    // Only the first change of a name is saved, so setting it again keeps the value from before
    // the test. nullopt records that the variable was not set at all.
    if (!m_saved.contains(name)) m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  // Variables that did not exist before are unset again, which is not the same as leaving them
  // empty.
  ~ScopedEnv() {
    for (auto it = m_saved.begin(); it != m_saved.end(); ++it) {
      if (it.value()) {
        qputenv(it.key().constData(), *it.value());
      } else {
        qunsetenv(it.key().constData());
      }
    }
  }

private:
  QMap<QByteArray, std::optional<QByteArray>> m_saved;
};

// ASSERT_TRUE needs a void function and leaves only this helper, so the calling test carries on
// after a failure. The file is flushed and closed when f goes out of scope, and thus before the
// caller loads it.
void writeFile(const QString &path, const QByteArray &content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

TEST(DeploymentConfig, EnvironmentThenNamedFileThenConfigFolder) {
  ScopedEnv env;
  // Environment values outrank both files, so they are cleared first for the files to show
  // through.
  env.set("QV_BACKEND_URL", QByteArray());
  env.set("QV_BACKEND_ANON_KEY", QByteArray());
  env.set("QV_WEB_ORIGIN", QByteArray());
  env.set("QV_MAINLAND_WEB_ORIGIN", QByteArray());
  env.set("QV_INTERNATIONAL_WEB_ORIGIN", QByteArray());
  const QString standard = AppPaths::configDir() + QStringLiteral("/deployment.json");
  writeFile(standard, R"({"backendURL":"https://api.example.cn","backendAnonKey":"std-key","webOrigin":"https://web.example.cn"})");
  DeploymentConfig config = DeploymentConfig::load();
  EXPECT_EQ(config.backendURL, QUrl(QStringLiteral("https://api.example.cn")));
  EXPECT_EQ(config.backendAnonKey, QStringLiteral("std-key"));
  EXPECT_TRUE(config.isValid());

  const QString named = TestEnv::tempDir() + QStringLiteral("/named.json");
  writeFile(named, R"({"backendURL":"http://127.0.0.1:5000","backendAnonKey":"named-key"})");
  // From here on both files count. The choice is made field by field: URL and key come from the
  // named file, while the web origin, missing there, still comes from the config folder.
  env.set("QUORVANE_DEPLOYMENT", named.toUtf8());
  config = DeploymentConfig::load();
  EXPECT_EQ(config.backendURL, QUrl(QStringLiteral("http://127.0.0.1:5000")));
  EXPECT_EQ(config.backendAnonKey, QStringLiteral("named-key"));
  EXPECT_EQ(config.webOrigin, QUrl(QStringLiteral("https://web.example.cn")));  // from the folder's file

  env.set("QV_BACKEND_ANON_KEY", "env-key");
  config = DeploymentConfig::load();
  EXPECT_EQ(config.backendAnonKey, QStringLiteral("env-key"));

  // The mainland and international sites fall back to the web origin, each on its own.
  EXPECT_EQ(config.mainlandWebOrigin, config.webOrigin);
  EXPECT_EQ(config.internationalWebOrigin, config.webOrigin);
  // Rewritten without a key, which the environment still supplies. Each origin now has a different
  // source: mainland from this file, international from the environment, and the web origin from
  // the config folder.
  writeFile(named, R"({"backendURL":"http://127.0.0.1:5000","mainlandWebOrigin":"https://cn.example.cn"})");
  env.set("QV_INTERNATIONAL_WEB_ORIGIN", "https://intl.example.com");
  config = DeploymentConfig::load();
  EXPECT_EQ(config.mainlandWebOrigin, QUrl(QStringLiteral("https://cn.example.cn")));
  EXPECT_EQ(config.internationalWebOrigin, QUrl(QStringLiteral("https://intl.example.com")));
  EXPECT_EQ(config.webOrigin, QUrl(QStringLiteral("https://web.example.cn")));
  // The config folder is shared with the other tests, which would otherwise load these values.
  QFile::remove(standard);
}

TEST(DeploymentConfig, PlainHttpOnlyOnLoopback) {
  for (const char *ok : {"https://api.example.cn", "http://127.0.0.1:54321", "http://localhost:1", "http://[::1]:2"}) {
    EXPECT_TRUE(DeploymentConfig::isAcceptableBackendURL(QUrl(QString::fromLatin1(ok)))) << ok;
  }
  // A private network address is not loopback, and a loopback host does not excuse another scheme
  // such as ftp. "api.example.cn" parses as a relative URL with no scheme.
  for (const char *bad : {"http://api.example.cn", "http://192.168.1.2", "ftp://127.0.0.1", "api.example.cn", ""}) {
    EXPECT_FALSE(DeploymentConfig::isAcceptableBackendURL(QUrl(QString::fromLatin1(bad)))) << bad;
  }
  // An acceptable URL alone is not enough; the key is required as well.
  DeploymentConfig noKey;
  noKey.backendURL = QUrl(QStringLiteral("https://api.example.cn"));
  EXPECT_FALSE(noKey.isValid());
}

TEST(KeychainSecretStore, KeepsSecretsAndNeverWritesFiles) {
  // A random service name keeps the test away from real entries and from those of other runs.
  KeychainSecretStore store(QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::Id128));
  // Connected before the first operation so that an announcement made during it is counted.
  QSignalSpy unavailable(&store, &KeychainSecretStore::unavailable);
  EXPECT_TRUE(await(store.write(QStringLiteral("k"), "secret-token-value")));
  EXPECT_EQ(await(store.read(QStringLiteral("k"))), std::optional<QByteArray>("secret-token-value"));
  EXPECT_TRUE(await(store.remove(QStringLiteral("k"))));
  EXPECT_FALSE(await(store.read(QStringLiteral("k"))).has_value());
  // Without a Secret Service (the usual case here) the fallback is announced once.
  EXPECT_EQ(unavailable.count(), store.isUsingFallback() ? 1 : 0);
  // Searches every file under the three application folders for the secret's literal bytes, which
  // also covers the case where the store uses its fallback.
  for (const QString &root : {AppPaths::dataDir(), AppPaths::configDir(), AppPaths::cacheDir()}) {
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_FALSE(f.readAll().contains("secret-token-value")) << f.fileName().toStdString();
    }
  }
}

// The keychain library reads KWallet on KDE desktops; the warm-up must not wake a Secret Service
// there.
TEST(SecretServiceWarmUp, SkipsKdeDesktops) {
  struct Case {
    const char *currentDesktop, *session, *kdeFullSession;
    bool applies;
  };
  // The rows show that any one of the three variables can mark KDE, that case does not matter
  // ("kde"), and that a session name need only contain the word, as in "plasmawayland". With
  // nothing set, the warm-up applies.
  const Case cases[] = {
      {"GNOME", "gnome", nullptr, true},      {"ubuntu:GNOME", "ubuntu", nullptr, true},
      {"XFCE", "xfce", nullptr, true},        {nullptr, nullptr, nullptr, true},
      {"KDE", "plasma", "true", false},       {"kde", nullptr, nullptr, false},
      {nullptr, "plasmawayland", nullptr, false}, {nullptr, "kde-plasma", nullptr, false},
      {nullptr, nullptr, "true", false},
  };
  for (const Case &c : cases) {
    // Created inside the loop so that each case's variables are restored before the next case
    // starts.
    ScopedEnv env;
    env.set("XDG_CURRENT_DESKTOP", c.currentDesktop ? QByteArray(c.currentDesktop) : QByteArray());
    env.set("DESKTOP_SESSION", c.session ? QByteArray(c.session) : QByteArray());
    env.set("KDE_FULL_SESSION", c.kdeFullSession ? QByteArray(c.kdeFullSession) : QByteArray());
    EXPECT_EQ(SecretServiceWarmUp::appliesToDesktop(), c.applies)
        << (c.currentDesktop ? c.currentDesktop : "-") << " / " << (c.session ? c.session : "-");
  }
}

// A bus that takes the connection and never answers: quitting must not wait for it.
TEST(SecretServiceWarmUp, EndsAtOnceWhileTheBusNeverAnswers) {
  if (!SecretServiceWarmUp::appliesToDesktop()) GTEST_SKIP() << "a KDE session";
  QTemporaryDir dir;
  // Accepts the socket connection but never writes a reply, which leaves the warm-up thread
  // waiting on the bus.
  QLocalServer silent;
  const QString path = dir.filePath(QStringLiteral("bus"));
  ASSERT_TRUE(silent.listen(path));
  // Declared after the server, so the bus address is restored before the socket goes away.
  ScopedEnv env;
  env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(path));
  {
    const SecretServiceWarmUp warmUp;
    // Waiting for the connection makes sure the thread has really reached the bus before it is
    // cancelled; otherwise the scope could end too early to test anything.
    if (!silent.waitForNewConnection(30000)) GTEST_SKIP() << "no libsecret here";
  }  // cancelled and joined here; a hang fails the suite by its time limit
  { const SecretServiceWarmUp endedAtOnce; }  // perhaps before its thread began
  SUCCEED();
}

// The answer read ahead at start serves the entry's first read alone; an answer that is not
// certain, or one made stale by a write or removal, leaves the read to the keychain.
TEST(SecretServiceWarmUp, HandsItsAnswerToTheFirstReadOfItsEntryOnly) {
  using Answer = SecretServiceWarmUp::Answer;
  struct Case {
    const char *name;
    Answer answer;
    std::optional<QByteArray> firstRead;
  };
  const Case cases[] = {
      {"value", {Answer::Kind::value, "ahead"}, QByteArray("ahead")},
      {"absent", {Answer::Kind::absent, {}}, std::nullopt},
      {"unknown", {Answer::Kind::unknown, {}}, QByteArray("kept")},
  };
  for (const Case &c : cases) {
    const QString service = QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::Id128);
    KeychainSecretStore store(service);
    // Written before the warm-up exists, because a later write would make its answer stale.
    ASSERT_TRUE(await(store.write(QStringLiteral("k"), "kept")));
    ASSERT_TRUE(await(store.write(QStringLiteral("other"), "other-kept")));
    const SecretServiceWarmUp warmUp({service, QStringLiteral("k")}, [&c](const auto &) { return c.answer; });
    // Neither a read of another key nor one of the same key under another service may use up the
    // answer; the first matching read below still expects it.
    EXPECT_EQ(await(store.read(QStringLiteral("other"))), std::optional<QByteArray>("other-kept")) << c.name;
    KeychainSecretStore elsewhere(service + QStringLiteral("-elsewhere"));
    EXPECT_FALSE(await(elsewhere.read(QStringLiteral("k"))).has_value()) << c.name;
    EXPECT_EQ(await(store.read(QStringLiteral("k"))), c.firstRead) << c.name;
    // The answer is spent by now, so all three cases see what the keychain really holds.
    EXPECT_EQ(await(store.read(QStringLiteral("k"))), std::optional<QByteArray>("kept")) << c.name;
    // The service name is new for each case, so entries left behind would pile up in a real
    // keychain.
    await(store.remove(QStringLiteral("k")));
    await(store.remove(QStringLiteral("other")));
  }

  // Written or removed before the first read: the answer is stale.
  for (const bool removed : {false, true}) {
    const QString service = QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::Id128);
    KeychainSecretStore store(service);
    const SecretServiceWarmUp warmUp({service, QStringLiteral("k")},
                                     [](const auto &) { return Answer{Answer::Kind::value, "stale"}; });
    // Either change must discard "stale": a removal makes the read return nothing, and a write
    // makes it return "fresh".
    if (removed)
      await(store.remove(QStringLiteral("k")));
    else
      await(store.write(QStringLiteral("k"), "fresh"));
    EXPECT_EQ(await(store.read(QStringLiteral("k"))),
              removed ? std::nullopt : std::optional<QByteArray>("fresh"))
        << removed;
    await(store.remove(QStringLiteral("k")));
  }
}

// A read that comes while the thread is still reading waits for its answer; one that comes after
// the warm-up has ended reads the keychain.
TEST(SecretServiceWarmUp, AReadBeforeTheAnswerWaitsForIt) {
  using Answer = SecretServiceWarmUp::Answer;
  const QString service = QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::Id128);
  KeychainSecretStore store(service);
  std::promise<void> release;
  // A shared_future can be copied into the lambda, which a plain std::future cannot.
  std::shared_future<void> released = release.get_future().share();
  {
    const SecretServiceWarmUp warmUp({service, QStringLiteral("k")}, [released](const auto &) {
      released.wait();
      return Answer{Answer::Kind::value, "ahead"};
    });
    QCoro::Task<std::optional<QByteArray>> read = store.read(QStringLiteral("k"));
    // Gives the read a chance to finish wrongly; it must still be pending, since the reader thread
    // is held on the future.
    QCoreApplication::processEvents();
    EXPECT_FALSE(read.isReady());
    // Must come before the await and before the scope ends, because both would otherwise wait for
    // a thread that is still blocked.
    release.set_value();
    EXPECT_EQ(await(std::move(read)), std::optional<QByteArray>("ahead"));
  }
  {
    const SecretServiceWarmUp ended({service, QStringLiteral("k")},
                                    [](const auto &) { return Answer{Answer::Kind::value, "ahead"}; });
  }
  // Nothing was ever stored under this service, so an empty result shows that the ended warm-up's
  // answer was dropped.
  EXPECT_FALSE(await(store.read(QStringLiteral("k"))).has_value());
}

TEST(BackendClient, SharedClientIsOneInstanceOnTheMainThread) {
  BackendClient *a = nullptr;
  BackendClient *b = nullptr;
  // Two threads ask at about the same time and must get the same object. The main thread is
  // blocked in join() meanwhile, so creating the client must not depend on its event loop.
  std::thread first([&] { a = &backendClient(); });
  std::thread second([&] { b = &backendClient(); });
  first.join();
  second.join();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, &BackendClient::shared());
  // Thread affinity decides where a QObject's queued slots run, so it must be the main thread even
  // when a worker asked first.
  EXPECT_EQ(a->thread(), QThread::currentThread());
}

}  // namespace
