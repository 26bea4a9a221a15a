/*
 * Checks the update path from bottom to top: beta labels, feed parsing and selection, the model
 * that runs a check, and the settings group that shows its result. Feeds come from a string, a
 * temporary file or a local fixture server. A check finishes asynchronously, so tests start it and
 * then wait on the model's state before reading the outcome. Models in one test may share a
 * preferences file, so a beta choice stored through one carries over to those built later.
 */
#include "FixtureRoutes.h"
#include "FixtureServer.h"
#include "palette/ReleaseChannel.h"
#include "palette/UpdatesGroup.h"
#include "ui/SettingsToggle.h"
#include "palette/UpdateFeed.h"
#include "palette/UpdaterModel.h"
#include "platform/Preferences.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ReleaseChannel, BetaBuildsAndLabels) {
  // The channel must equal "beta" apart from letter case; it is not trimmed, so " beta" is no
  // beta. A number is shown only on a beta build, and a blank one or "1" adds nothing. Any other
  // number is appended as it stands: " 4" keeps its own space after the separator, giving two
  // spaces in the label.
  const struct {
    std::optional<QString> channel;
    std::optional<QString> number;
    bool beta;
    QString label;
  } cases[] = {
      {std::nullopt, QStringLiteral("3"), false, QStringLiteral("1.2.0")},
      {QStringLiteral("BeTa"), std::nullopt, true, QStringLiteral("1.2.0 测试版")},
      {QStringLiteral(" beta"), std::nullopt, false, QStringLiteral("1.2.0")},
      {QStringLiteral("beta2"), std::nullopt, false, QStringLiteral("1.2.0")},
      {QStringLiteral("beta"), QStringLiteral(" \t"), true, QStringLiteral("1.2.0 测试版")},
      {QStringLiteral("beta"), QStringLiteral("1"), true, QStringLiteral("1.2.0 测试版")},
      {QStringLiteral("beta"), QStringLiteral("4"), true, QStringLiteral("1.2.0 测试版 4")},
      {QStringLiteral("beta"), QStringLiteral(" 4"), true, QStringLiteral("1.2.0 测试版  4")},
  };
  for (const auto &c : cases) {
    const ReleaseChannel channel{c.channel, c.number};
    EXPECT_EQ(channel.isBetaBuild(), c.beta) << c.channel.value_or(QStringLiteral("-")).toStdString();
    EXPECT_EQ(channel.versionLabelWithBeta(QStringLiteral("1.2.0")), c.label);
  }
  // A build number without a channel does not make a beta.
  EXPECT_FALSE((ReleaseChannel{std::nullopt, QStringLiteral("3")}.beta().has_value()));
}

// The items differ on purpose in where they keep their data. The version sits in
// shortVersionString, in sparkle:version or in an enclosure attribute, and the page in a link or
// the enclosure's url. They are not sorted by version, and the highest one, 9.0, is on a channel
// that no test here allows.
const char *kFeed = R"(<?xml version="1.0"?>
<rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle" version="2.0"><channel>
  <item><title>1.1</title><sparkle:shortVersionString>1.1.0</sparkle:shortVersionString>
    <link>https://quorvane.example/download/1.1.0</link></item>
  <item><title>1.3 beta</title><sparkle:channel>beta</sparkle:channel>
    <enclosure url="https://quorvane.example/download/1.3.0b" sparkle:shortVersionString="1.3.0"/></item>
  <item><title>1.2</title><sparkle:version>1.2.0</sparkle:version>
    <link>https://quorvane.example/download/1.2.0</link></item>
  <item><title>evil</title><sparkle:shortVersionString>9.0</sparkle:shortVersionString><sparkle:channel>nightly</sparkle:channel>
    <link>file:///bin/sh</link></item>
</channel></rss>)";

TEST(UpdateFeed, ReadsItemsAndPicksTheNewestOnAllowedChannels) {
  // Parsing keeps all four items, even the one with a file link; channels and page schemes are
  // judged later.
  const auto releases = UpdateFeed::parse(QByteArray(kFeed));
  ASSERT_EQ(releases.size(), 4);
  EXPECT_EQ(releases[1].channel, QStringLiteral("beta"));
  EXPECT_EQ(releases[1].page, QUrl(QStringLiteral("https://quorvane.example/download/1.3.0b")));
  EXPECT_EQ(releases[2].version, QStringLiteral("1.2.0"));

  // With no extra channels, 1.3.0 (beta) and 9.0 (nightly) drop out, and 1.2.0 beats 1.1.0.
  // Allowing beta brings back 1.3.0 but still not 9.0.
  EXPECT_EQ(UpdateFeed::newest(releases, QStringLiteral("1.0.0"), {})->version, QStringLiteral("1.2.0"));
  EXPECT_EQ(UpdateFeed::newest(releases, QStringLiteral("1.0.0"), {QStringLiteral("beta")})->version,
            QStringLiteral("1.3.0"));
  // A release must be strictly newer: 1.2.0 is not offered to 1.2.0.
  EXPECT_FALSE(UpdateFeed::newest(releases, QStringLiteral("1.2.0"), {}).has_value());
  // A document type declaration and unclosed elements both throw, so neither can be taken for a
  // feed without releases.
  EXPECT_THROW(UpdateFeed::parse("<!DOCTYPE x [<!ENTITY a \"b\">]><rss/>"), std::runtime_error);
  EXPECT_THROW(UpdateFeed::parse("<rss><channel>"), std::runtime_error);
  EXPECT_FALSE(UpdateFeed::isOpenablePage(QUrl(QStringLiteral("file:///bin/sh"))));
  EXPECT_FALSE(UpdateFeed::isOpenablePage(QUrl(QStringLiteral("javascript:alert(1)"))));
  EXPECT_TRUE(UpdateFeed::isOpenablePage(QUrl(QStringLiteral("http://127.0.0.1:9/x"))));
}

TEST(UpdaterModel, ChecksTheFeedAndOpensOnlyWebPages) {
  QTemporaryDir dir;
  Preferences defaults(dir.filePath(QStringLiteral("prefs.json")));
  QFile feed(dir.filePath(QStringLiteral("appcast.xml")));
  ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
  feed.write(kFeed);
  // Closing flushes the text to disk before the model reads the file by its URL.
  feed.close();

  // A release build: beta stays off until the user turns it on; creating stores nothing.
  UpdaterModel model(defaults, ReleaseChannel{}, QUrl::fromLocalFile(feed.fileName()), QStringLiteral("1.0.0"));
  EXPECT_FALSE(model.receiveBeta());
  EXPECT_FALSE(defaults.contains(QStringLiteral("qv.updates.receiveBeta")));
  EXPECT_TRUE(model.canCheck());
  QList<QUrl> opened;
  // Records the URL instead of starting a browser; returning true reports that it was opened.
  model.openUrl = [&opened](const QUrl &url) {
    opened.append(url);
    return true;
  };

  QSignalSpy spy(&model, &UpdaterModel::changed);
  model.checkForUpdates();
  // The model is busy as soon as the check starts, and the result can arrive only once the wait
  // below runs the event loop.
  EXPECT_FALSE(model.canCheck());
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.outcome() != UpdaterModel::Outcome::none; }, 5000));
  ASSERT_EQ(model.outcome(), UpdaterModel::Outcome::available);
  EXPECT_EQ(model.available()->version, QStringLiteral("1.2.0"));
  EXPECT_TRUE(model.openDownloadPage());
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://quorvane.example/download/1.2.0"))});

  model.setReceiveBeta(true);
  EXPECT_EQ(defaults.boolValue(QStringLiteral("qv.updates.receiveBeta")), true);
  model.checkForUpdates();
  // Waiting for canCheck also works for a repeated check, when an outcome from the earlier one may
  // already be set.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.canCheck(); }, 5000));
  EXPECT_EQ(model.available()->version, QStringLiteral("1.3.0"));

  // A beta build without a stored choice receives betas.
  Preferences fresh(dir.filePath(QStringLiteral("fresh.json")));
  // Uses its own preferences file because `defaults` now holds a stored choice, which would hide
  // the default taken from the build's channel.
  UpdaterModel beta(fresh, ReleaseChannel{QStringLiteral("beta"), std::nullopt}, QUrl(), QStringLiteral("1.0.0"));
  EXPECT_TRUE(beta.receiveBeta());
  EXPECT_EQ(beta.allowedChannels(), QSet<QString>{QStringLiteral("beta")});
  EXPECT_FALSE(beta.canCheck());  // no feed configured

  // A feed that fails to read is reported, never "up to date".
  UpdaterModel broken(defaults, ReleaseChannel{}, QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.xml"))),
                      QStringLiteral("1.0.0"));
  broken.checkForUpdates();
  ASSERT_TRUE(QTest::qWaitFor([&] { return broken.canCheck(); }, 5000));
  EXPECT_EQ(broken.outcome(), UpdaterModel::Outcome::failed);
  // Without an available release there is no page to open, so the call returns false.
  EXPECT_FALSE(broken.openDownloadPage());
}

// The checker against the appcast that qv-fixtures serves over HTTP.
TEST(UpdaterModel, OffersTheFixtureFeedsReleaseAndItsBetaOnlyWhenReceived) {
  FixtureServer server;
  FixtureRoutes::addAllRoutes(server);
  ASSERT_TRUE(server.listen());
  QTemporaryDir dir;
  Preferences defaults(dir.filePath(QStringLiteral("prefs.json")));
  const QString path = QStringLiteral("/updates/appcast.xml");
  // Runs one check to its end. The result is false if the model is still busy after 10 seconds,
  // which lets callers assert on it.
  auto check = [](UpdaterModel &model) {
    model.checkForUpdates();
    return QTest::qWaitFor([&] { return model.canCheck(); }, 10000);
  };
  QList<QUrl> opened;
  auto opener = [&opened](const QUrl &url) {
    opened.append(url);
    return true;
  };

  UpdaterModel model(defaults, ReleaseChannel{}, server.baseURL().resolved(QUrl(path)), QStringLiteral("1.0.0"));
  model.openUrl = opener;
  // Built before the check, so its status text has to follow the model's change. Declared after
  // the model, it is also destroyed before it.
  UpdatesGroup group(model);
  ASSERT_TRUE(check(model));
  ASSERT_EQ(model.outcome(), UpdaterModel::Outcome::available);
  EXPECT_EQ(model.available()->version, QStringLiteral("1.2.0"));
  EXPECT_EQ(group.statusText(), QStringLiteral("发现新版本 1.2.0。"));
  ASSERT_TRUE(model.openDownloadPage());
  EXPECT_EQ(opened, QList<QUrl>{server.baseURL().resolved(QUrl(QStringLiteral("/updates/download/1.2.0")))});

  group.betaToggle()->click();  // the settings toggle stores the choice; the next check offers the beta
  EXPECT_TRUE(defaults.boolValue(QStringLiteral("qv.updates.receiveBeta")).value_or(false));
  ASSERT_TRUE(check(model));
  EXPECT_EQ(model.available()->version, QStringLiteral("1.3.0"));
  // The second click turns betas off again, and the same feed goes back to offering 1.2.0.
  group.betaToggle()->click();
  ASSERT_TRUE(check(model));
  EXPECT_EQ(model.available()->version, QStringLiteral("1.2.0"));

  // Already on the newest release: nothing offered.
  UpdaterModel current(defaults, ReleaseChannel{}, server.baseURL().resolved(QUrl(path)), QStringLiteral("1.2.0"));
  ASSERT_TRUE(check(current));
  EXPECT_EQ(current.outcome(), UpdaterModel::Outcome::upToDate);

  // A release whose download page is no web page is shown but never opened.
  opened.clear();
  // The path is appended as text because resolving an absolute path would replace any path in the
  // base URL.
  UpdaterModel fileLink(defaults, ReleaseChannel{}, QUrl(server.failingBaseURL(QStringLiteral("filelink")).toString() + path),
                        QStringLiteral("1.0.0"));
  fileLink.openUrl = opener;
  ASSERT_TRUE(check(fileLink));
  ASSERT_EQ(fileLink.outcome(), UpdaterModel::Outcome::available);
  // The outcome is still available, so it is the page's scheme that stops the opening, before
  // openUrl is called.
  EXPECT_FALSE(fileLink.openDownloadPage());
  EXPECT_TRUE(opened.isEmpty());

  // A broken feed (no XML, a server error, a dropped connection) is a failed check with its message.
  for (const char *mode : {"nonxml", "500", "drop"}) {
    // A new model and group for each mode, so no outcome or text is left over from the mode
    // before.
    UpdaterModel broken(defaults, ReleaseChannel{},
                        QUrl(server.failingBaseURL(QString::fromLatin1(mode)).toString() + path), QStringLiteral("1.0.0"));
    broken.openUrl = opener;
    UpdatesGroup brokenGroup(broken);
    ASSERT_TRUE(check(broken)) << mode;
    EXPECT_EQ(broken.outcome(), UpdaterModel::Outcome::failed) << mode;
    EXPECT_EQ(brokenGroup.statusText(), QStringLiteral("暂时无法检查更新，请稍后再试。")) << mode;
    EXPECT_FALSE(broken.openDownloadPage()) << mode;
  }
  // The list was last cleared before the file link case, so this covers that model and all three
  // broken ones.
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
