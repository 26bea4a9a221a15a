// The embedded page as a screen reader hears it over the accessibility bus: Tab into the page
// lands on its frame, read by the page's name (not a nameless filler), with the page's content
// inside.
#include "ScreenReader.h"

#include "WebPages.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbeddedPageView.h"

#include <QApplication>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace sr = ScreenReader;

namespace {

TEST(EmbeddedPageReader, TabIntoThePageIsHeardByThePagesName) {
  ASSERT_TRUE(sr::attach());
  const std::optional<HttpResponse> source = WebPages::fixedPage(QStringLiteral("/board-embed"));
  ASSERT_TRUE(source && source->status == 200);
  EmbedNativeDialogs store;
  EmbeddedPageView::Inputs in;
  in.webBase = QUrl(QStringLiteral("http://127.0.0.1:54999"));
  in.languageCode = QStringLiteral("zh-Hans");
  in.store = &store;
  in.session = [] { return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("token-123")}}; };

  QWidget window;
  window.resize(800, 560);
  auto *column = new QVBoxLayout(&window);
  auto *before = new QPushButton(QStringLiteral("之前"));
  column->addWidget(before);
  EmbeddedPageView *page = EmbeddedPageView::create(in, &window);
  ASSERT_NE(page, nullptr) << "the web engine module did not load";
  column->addWidget(page, 1);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy ready(page, &EmbeddedPageView::pageReady);
  page->setHtml(QString::fromUtf8(source->body), QUrl(in.webBase.toString() + QStringLiteral("/board-embed?lang=zh-Hans")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));

  before->setFocus(Qt::TabFocusReason);
  sr::read();
  const sr::Heard h = sr::press(Qt::Key_Tab);
  ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << h.describe().toStdString();
  QStringList focused;
  for (const sr::Event &e : h.events)
    if (e.kind == QLatin1String("focus")) focused << e.role + QLatin1Char('|') + e.name;
  EXPECT_TRUE(focused.contains(QStringLiteral("panel|灵感板"))) << h.describe().toStdString();
  EXPECT_FALSE(focused.contains(QStringLiteral("filler|"))) << h.describe().toStdString();
  // The page's content is on the bus, inside the named page (depth first: right after it).
  const QList<sr::Spoken> shown = sr::tree();
  const auto document = std::find_if(shown.begin(), shown.end(), [](const sr::Spoken &o) { return o.role == QLatin1String("web document"); });
  ASSERT_NE(document, shown.end());
  ASSERT_NE(document, shown.begin());
  EXPECT_EQ(std::prev(document)->name, QStringLiteral("灵感板"));
}

}  // namespace
