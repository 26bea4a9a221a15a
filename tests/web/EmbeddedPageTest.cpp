// The real board page through QtWebEngine: ready, session hand-over, a dialog answered, a
// download, and no session for a page outside the web origin. A picture under screenshots/.
#include "BuildPaths.h"
#include "TestEnv.h"

#include "WebPages.h"
#include "web/EmbedNativeDialogs.h"
#include "web/engine/EmbeddedPageView.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QUrl kWeb(QStringLiteral("http://127.0.0.1:54999"));

// The board page as the gateway serves it.
QString pageSource() {
  const std::optional<HttpResponse> page = WebPages::fixedPage(QStringLiteral("/board-embed"));
  return page && page->status == 200 ? QString::fromUtf8(page->body) : QString();
}

QVariant evaluate(EmbeddedPageView &page, const QString &script) {
  QVariant result;
  bool done = false;
  page.view()->page()->runJavaScript(script, [&](const QVariant &v) {
    result = v;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, 10000)) ADD_FAILURE() << "no answer from the page";
  return result;
}

EmbeddedPageView::Inputs inputs(EmbedNativeDialogs &store, const QString &downloads,
                                const QString *token = nullptr) {
  static const QString first = QStringLiteral("token-123");
  if (!token) token = &first;
  EmbeddedPageView::Inputs in;
  in.webBase = kWeb;
  in.session = [token] { return QJsonObject{{QStringLiteral("access_token"), *token}}; };
  in.languageCode = QStringLiteral("ja");
  in.downloadDirectory = downloads;
  in.store = &store;
  return in;
}

TEST(EmbeddedPage, BoardPageSpeaksTheProtocol) {
  const QString html = pageSource();
  ASSERT_FALSE(html.isEmpty());
  QTemporaryDir downloads;
  EmbedNativeDialogs store;
  QString token = QStringLiteral("token-123");
  QList<QUrl> opened;
  EmbeddedPageView::Inputs in = inputs(store, downloads.path(), &token);
  in.openInBrowser = [&opened](const QUrl &url) { opened.append(url); };
  EmbeddedPageView page(in);
  page.resize(800, 520);
  page.show();
  QSignalSpy ready(&page, &EmbeddedPageView::pageReady);
  page.setHtml(html, QUrl(kWeb.toString() + QStringLiteral("/board-embed?lang=ja")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
  EXPECT_EQ(ready.first().first().toString(), QStringLiteral("boardReady"));
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvEmbed.session && window.qvEmbed.session.access_token")).toString(),
            QStringLiteral("token-123"));
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvEmbed.language")).toString(), QStringLiteral("ja"));

  // A renewed session reaches the loaded page without a reload (the page's own mark survives).
  evaluate(page, QStringLiteral("window.qvLoadMark = 1; true"));
  token = QStringLiteral("token-456");
  EXPECT_TRUE(page.renewSession());
  EXPECT_FALSE(page.renewSession());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return evaluate(page, QStringLiteral("window.qvEmbed.session.access_token")).toString() == token;
  }, 10000));
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvLoadMark")).toInt(), 1);

  // New windows: a web address goes to the browser, a mail link nowhere, and the board stays.
  evaluate(page, QStringLiteral("window.open('mailto:team@quorvane.example'); window.open('https://help.quorvane.example/x', '_blank'); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
  QTest::qWait(200);
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://help.quorvane.example/x"))});
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvLoadMark")).toInt(), 1);

  // A dialog: the page asks, the store holds it, the answer comes back to the page.
  evaluate(page, QStringLiteral("window.qvEmbed.ask('confirm'); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.request().has_value(); }, 10000));
  EXPECT_EQ(store.request()->kind, QStringLiteral("confirm"));
  EXPECT_TRUE(store.request()->destructive);
  store.answer(*store.request(), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("window.qvEmbed.replies['del-1'] === true")).toBool(); },
                              10000));

  // A download lands in the download folder under the page's file name only.
  QSignalSpy downloaded(&page, &EmbeddedPageView::downloadFinished);
  evaluate(page, QStringLiteral("document.getElementById('download').click(); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !downloaded.isEmpty(); }, 20000));
  QFile file(downloaded.first().first().toString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("board export"));
  EXPECT_EQ(QFileInfo(file).dir().absolutePath(), QDir(downloads.path()).absolutePath());

  QTest::qWait(300);
  const QImage picture = page.grab().toImage();
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  picture.save(dir + QStringLiteral("/web-board-embed.png"));
  EXPECT_NE(picture.pixel(10, 10), picture.pixel(100, 150));  // the note card is drawn over the page
}

TEST(EmbeddedPage, APageOutsideTheWebOriginGetsNoSession) {
  EmbedNativeDialogs store;
  QTemporaryDir downloads;
  EmbeddedPageView page(inputs(store, downloads.path()));
  page.resize(400, 300);
  page.show();
  bool loaded = false;
  QObject::connect(page.view(), &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
  page.setHtml(pageSource(), QUrl(QStringLiteral("http://localhost:54999/board-embed")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
  QTest::qWait(500);
  EXPECT_FALSE(page.handOverSession());
  EXPECT_TRUE(evaluate(page, QStringLiteral("window.qvEmbed.session === null")).toBool());
  evaluate(page, QStringLiteral("window.qvEmbed.ask('confirm'); true"));
  QTest::qWait(500);
  EXPECT_FALSE(store.request().has_value());
}

}  // namespace
