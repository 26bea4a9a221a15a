// The real board and inbox pages through QtWebEngine: covered until ready, the app's colours and
// language, session hand-over, a dialog answered, downloads (the board's only), and no session for
// a page outside the web origin. Pictures under screenshots/.
#include "BuildPaths.h"
#include "LanguageGuard.h"
#include "Pictures.h"
#include "TestEnv.h"

#include "WebPages.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbeddedPageView.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QUrl kWeb(QStringLiteral("http://127.0.0.1:54999"));

// The board or inbox page as the gateway serves it.
QString pageSource(const QString &path = QStringLiteral("/board-embed")) {
  const std::optional<HttpResponse> page = WebPages::fixedPage(path);
  return page && page->status == 200 ? QString::fromUtf8(page->body) : QString();
}

void setAppearance(const char *appearance) {
  Theme::instance().install();
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(appearance));
  Theme::instance().refresh();
}

// The engine's view inside the page (this test links the engine itself to drive it).
QWebEngineView *webView(const EmbeddedPageView &page) {
  auto *view = qobject_cast<QWebEngineView *>(page.view());
  if (!view) ADD_FAILURE() << "no web engine view";
  return view;
}

std::unique_ptr<EmbeddedPageView> makePage(EmbeddedPageView::Inputs in) {
  std::unique_ptr<EmbeddedPageView> page(EmbeddedPageView::create(std::move(in)));
  if (!page) ADD_FAILURE() << "the web engine module did not load";
  return page;
}

QVariant evaluate(EmbeddedPageView &page, const QString &script) {
  QVariant result;
  bool done = false;
  webView(page)->page()->runJavaScript(script, [&](const QVariant &v) {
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
  setAppearance("light");
  auto holder = makePage(in);
  ASSERT_TRUE(holder);
  EmbeddedPageView &page = *holder;
  page.resize(800, 520);
  page.show();
  QSignalSpy ready(&page, &EmbeddedPageView::pageReady);
  const QUrl address(kWeb.toString() + QStringLiteral("/board-embed?lang=ja"));
  page.setHtml(html, address);
  EXPECT_FALSE(page.isPageShown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
  EXPECT_TRUE(page.isPageShown());
  EXPECT_EQ(ready.first().first().toString(), QStringLiteral("boardReady"));
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvEmbed.session && window.qvEmbed.session.access_token")).toString(),
            QStringLiteral("token-123"));
  // The language event's detail is the code; it follows the app's language without a reload.
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("window.qvEmbed.language")).toString() == "ja"; }, 10000));
  evaluate(page, QStringLiteral("window.qvLoadMark = 1; true"));
  page.setLanguage(QStringLiteral("ko"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("window.qvEmbed.language")).toString() == "ko"; }, 10000));

  // The palette and the background follow the app's appearance, also in the loaded page.
  const QString colours = QStringLiteral(
      "(function(){var r=document.documentElement, s=getComputedStyle(r);"
      "return [s.getPropertyValue('--bg').trim(), s.getPropertyValue('--muted').trim(), r.style.colorScheme,"
      " getComputedStyle(document.body).backgroundColor].join(' ');})()");
  EXPECT_EQ(evaluate(page, colours).toString(), QStringLiteral("#f6f5f2 #77716b light rgb(246, 245, 242)"));
  setAppearance("dark");
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, colours).toString() == "#111110 #97948c dark rgb(17, 17, 16)"; }, 10000))
      << evaluate(page, colours).toString().toStdString();
  EXPECT_EQ(webView(page)->page()->backgroundColor(), QColor(17, 17, 16));
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.grab().toImage().pixelColor(10, 10) == QColor(17, 17, 16); }, 10000));
  Pictures::take(page, QStringLiteral("web-board-embed-dark"));
  setAppearance("light");
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvLoadMark")).toInt(), 1);

  // A move within the page keeps it shown; a new document is covered until it is ready again,
  // and gets the language of the app.
  evaluate(page, QStringLiteral("location.hash = 'card-2'; history.pushState({}, '', '/board-embed?lang=ja#card-3'); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("location.hash")).toString() == "#card-3"; }, 10000));
  EXPECT_TRUE(page.isPageShown());
  bool coveredAtStart = false;
  auto watch = QObject::connect(webView(page)->page(), &QWebEnginePage::loadingChanged, &page,
                                [&](const QWebEngineLoadingInfo &info) {
                                  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) coveredAtStart = !page.isPageShown();
                                });
  ready.clear();
  page.setHtml(html, address);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
  QObject::disconnect(watch);
  EXPECT_TRUE(coveredAtStart);
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("window.qvEmbed.language")).toString() == "ko"; }, 10000));
  evaluate(page, QStringLiteral("window.qvLoadMark = 1; true"));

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
  evaluate(page, QStringLiteral("true"));  // a round trip after both requests
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://help.quorvane.example/x"))});
  EXPECT_EQ(evaluate(page, QStringLiteral("window.qvLoadMark")).toInt(), 1);

  // A dialog: the page asks, the store holds it, the answer comes back to the page.
  evaluate(page, QStringLiteral("window.qvEmbed.ask('confirm'); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.request().has_value(); }, 10000));
  EXPECT_EQ(store.request()->kind, QStringLiteral("confirm"));
  EXPECT_TRUE(store.request()->destructive);
  QWidget *pageInput = page.view()->focusProxy();
  ASSERT_NE(pageInput, nullptr);
  pageInput->clearFocus();
  ASSERT_NE(page.focusWidget(), pageInput);
  store.answer(*store.request(), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("window.qvEmbed.replies['del-1'] === true")).toBool(); },
                              10000));
  // The keyboard goes back to the page.
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.focusWidget() == pageInput; }, 5000));

  // A download lands in the download folder under the page's file name only.
  QSignalSpy downloaded(&page, &EmbeddedPageView::downloadFinished);
  evaluate(page, QStringLiteral("document.getElementById('download').click(); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !downloaded.isEmpty(); }, 20000));
  QFile file(downloaded.first().first().toString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("board export"));
  EXPECT_EQ(QFileInfo(file).dir().absolutePath(), QDir(downloads.path()).absolutePath());

  // The light palette is drawn again, the note card over it.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    const QImage shown = page.grab().toImage();
    return shown.pixelColor(10, 10) == QColor(246, 245, 242) && shown.pixel(10, 10) != shown.pixel(100, 150);
  }, 10000));
  const QImage picture = Pictures::take(page, QStringLiteral("web-board-embed")).image;
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(246, 245, 242));  // the page background
  EXPECT_NE(picture.pixel(10, 10), picture.pixel(100, 150));     // the note card is drawn over the page
}

TEST(EmbeddedPage, TheInboxShowsWhenDrawnAndSavesNoDownload) {
  setAppearance("dark");
  EmbedNativeDialogs store;
  QTemporaryDir downloads;
  EmbeddedPageView::Inputs in = inputs(store, downloads.path());
  in.kind = EmbedPageKind::inbox;
  auto holder = makePage(in);
  ASSERT_TRUE(holder);
  EmbeddedPageView &page = *holder;
  page.resize(600, 400);
  page.show();
  QSignalSpy ready(&page, &EmbeddedPageView::pageReady);
  page.setHtml(pageSource(QStringLiteral("/inbox-embed")), QUrl(kWeb.toString() + QStringLiteral("/inbox-embed?lang=ja")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
  EXPECT_EQ(ready.first().first().toString(), QStringLiteral("inboxReady"));
  EXPECT_TRUE(page.isPageShown());
  // Only the root background, no palette.
  EXPECT_EQ(evaluate(page, QStringLiteral("document.documentElement.style.backgroundColor + '|' + "
                                          "getComputedStyle(document.documentElement).getPropertyValue('--bg')"))
                .toString(),
            QStringLiteral("rgb(17, 17, 16)|"));

  QList<QWebEngineDownloadRequest::DownloadState> states;
  QObject::connect(webView(page)->page()->profile(), &QWebEngineProfile::downloadRequested, &page,
                   [&states](QWebEngineDownloadRequest *download) { states.append(download->state()); });
  evaluate(page, QStringLiteral("document.getElementById('download').click(); true"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !states.isEmpty(); }, 20000));
  EXPECT_EQ(states, QList<QWebEngineDownloadRequest::DownloadState>{QWebEngineDownloadRequest::DownloadCancelled});
  EXPECT_TRUE(QDir(downloads.path()).isEmpty());
  EXPECT_TRUE(page.isPageShown());
  setAppearance("light");
}

TEST(EmbeddedPage, APageOutsideTheWebOriginGetsNoSession) {
  EmbedNativeDialogs store;
  QTemporaryDir downloads;
  auto holder = makePage(inputs(store, downloads.path()));
  ASSERT_TRUE(holder);
  EmbeddedPageView &page = *holder;
  page.resize(400, 300);
  page.show();
  bool loaded = false;
  QObject::connect(webView(page), &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
  page.setHtml(pageSource(), QUrl(QStringLiteral("http://localhost:54999/board-embed")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
  // The page's ready message came through the channel: shown, but without a session.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.isPageShown(); }, 10000));
  EXPECT_FALSE(page.handOverSession());
  EXPECT_TRUE(evaluate(page, QStringLiteral("window.qvEmbed.session === null")).toBool());
  evaluate(page, QStringLiteral("window.qvEmbed.ask('confirm'); true"));
  evaluate(page, QStringLiteral("true"));  // a round trip after the message
  QCoreApplication::processEvents();
  EXPECT_FALSE(store.request().has_value());
}

// The widget the engine draws in takes the keys for the page; a screen reader reaching it hears
// the page's name and role, and finds the page's content inside, for both kinds of page.
TEST(EmbeddedPage, TheFrameTakingTheKeysReadsAsThePage) {
  QAccessible::setActive(true);  // as with a screen reader: the engine builds the page's tree
  struct Case {
    EmbedPageKind kind;
    const char *path;
    const char *name;
  };
  for (const Case &c : {Case{EmbedPageKind::board, "/board-embed", "灵感板"}, Case{EmbedPageKind::inbox, "/inbox-embed", "灵感箱"}}) {
    SCOPED_TRACE(c.path);
    EmbedNativeDialogs store;
    QTemporaryDir downloads;
    EmbeddedPageView::Inputs in = inputs(store, downloads.path());
    in.kind = c.kind;
    auto holder = makePage(in);
    ASSERT_TRUE(holder);
    EmbeddedPageView &page = *holder;
    page.resize(600, 400);
    page.show();
    QSignalSpy ready(&page, &EmbeddedPageView::pageReady);
    const QString path = QString::fromLatin1(c.path);
    page.setHtml(pageSource(path), QUrl(kWeb.toString() + path + QStringLiteral("?lang=ja")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
    QWidget *frame = webView(page)->focusProxy();
    ASSERT_NE(frame, nullptr);
    QApplication::setActiveWindow(&page);
    frame->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(frame);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Grouping);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_TRUE(QTest::qWaitFor([&] { return iface->state().focused; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return iface->childCount() > 0 && iface->child(0); }, 10000)) << "no page content";
    EXPECT_EQ(iface->child(0)->role(), QAccessible::WebDocument);
    EXPECT_EQ(iface->indexOfChild(iface->child(0)), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(webView(page))->text(QAccessible::Name), QString::fromUtf8(c.name));
  }
}

// The page's name follows a live change of the app's language.
TEST(EmbeddedPage, ThePagesNameFollowsTheAppsLanguage) {
  EmbedNativeDialogs store;
  QTemporaryDir downloads;
  auto holder = makePage(inputs(store, downloads.path()));
  ASSERT_TRUE(holder);
  QWidget *frame = webView(*holder)->focusProxy();
  ASSERT_NE(frame, nullptr);
  const auto name = [frame] { return QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return name() == QStringLiteral("灵感板"); }, 5000)) << name().toStdString();
  LanguageGuard english(AppLanguage::english);
  EXPECT_TRUE(QTest::qWaitFor([&] { return name() == QStringLiteral("Idea Board"); }, 5000)) << name().toStdString();
}

}  // namespace
