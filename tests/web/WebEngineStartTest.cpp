// The web engine starts on first use: a program linking the embedded pages has no engine and no
// OpenGL context until the first page is made; the module is then found beside the program (not
// from the working folder) and draws the page inside a window that was shown without OpenGL.
#include "Pictures.h"
#include "TestEnv.h"

#include "WebPages.h"
#include "ui/Theme.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbeddedPageView.h"
#include "web/WebEngineModule.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

bool engineMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST(WebEngineStart, NothingBeforeTheFirstPageThenThePageDrawsInAShownWindow) {
  EXPECT_FALSE(engineMapped());
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_FALSE(WebEngine::isLoaded());

  // A window drawn without OpenGL, as the app's is before any page.
  Theme::instance().install();
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("before the page")));
  window.resize(640, 420);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(engineMapped());

  // The module is looked for next to the program, whatever the working folder.
  const QString before = QDir::currentPath();
  QDir::setCurrent(TestEnv::tempDir());
  EmbedNativeDialogs store;
  EmbeddedPageView::Inputs in;
  in.kind = EmbedPageKind::inbox;
  in.webBase = QUrl(QStringLiteral("http://127.0.0.1:54999"));
  in.session = [] { return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("token-1")}}; };
  in.store = &store;
  EmbeddedPageView *page = EmbeddedPageView::create(in, &window);
  QDir::setCurrent(before);
  ASSERT_NE(page, nullptr) << WebEngine::moduleCandidates().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(WebEngine::isLoaded());
  EXPECT_TRUE(engineMapped());
  EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

  layout->addWidget(page, 1);
  QSignalSpy ready(page, &EmbeddedPageView::pageReady);
  const std::optional<HttpResponse> source = WebPages::fixedPage(QStringLiteral("/inbox-embed"));
  ASSERT_TRUE(source && source->status == 200);
  page->setHtml(QString::fromUtf8(source->body), QUrl(QStringLiteral("http://127.0.0.1:54999/inbox-embed?lang=ja")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));
  EXPECT_TRUE(page->isPageShown());
  // The page's own drawing reaches the window: its background, not the cover's placeholder.
  const QColor background = EmbedPageScripts::pageBackground(Theme::instance().isDark());
  EXPECT_TRUE(QTest::qWaitFor([&] {
    const QImage shown = page->grab().toImage();
    return shown.pixelColor(10, 10) == background && shown.pixel(10, 10) != shown.pixel(100, 150);  // the first card
  }, 10000));
  Pictures::take(window, QStringLiteral("web-engine-first-use"));
}

}  // namespace
