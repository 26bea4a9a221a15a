// The platform's sign-in page in the real web view (Xvfb): the played platform redirects at once
// with code and state; the redirect to the service's callback address is stopped and handed over once.
#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include "import/FeishuAuthorization.h"
#include "import/FeishuLoginView.h"

#include <QTest>
#include <QUrlQuery>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FeishuSignInView, RedirectToTheCallbackIsCaughtAndNeverLoaded) {
  FixtureServer fixtures;
  FixtureRoutes::feishuPlatform().reset();
  FixtureRoutes::addFeishuRoutes(fixtures);
  ASSERT_TRUE(fixtures.listen());
  const QUrl origin(QStringLiteral("https://app.quorvane.test"));
  const FeishuAuthorization::Authorization authorization =
      FeishuAuthorization::makeAuthorization({QStringLiteral("fixture-app"), QStringLiteral("docx:document:readonly")},
                                             fixtures.baseURL(), origin);
  QList<QUrl> callbacks;
  std::unique_ptr<QWidget> view(FeishuLoginView::make(authorization.url, FeishuAuthorization::redirectAddress(origin),
                                                      [&](QUrl url) { callbacks.append(url); }));
  view->resize(560, 520);
  view->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !callbacks.isEmpty(); }, 60000));
  QTest::qWait(500);
  ASSERT_EQ(callbacks.size(), 1);
  const QUrl callback = callbacks.first();
  EXPECT_TRUE(callback.toString().startsWith(QStringLiteral("https://app.quorvane.test/feishu-callback?")));
  EXPECT_EQ(FeishuAuthorization::queryValue(QStringLiteral("state"), callback), authorization.state);
  const QString code = FeishuAuthorization::callbackCode(callback, authorization);
  EXPECT_TRUE(FixtureRoutes::feishuPlatform().codes.contains(code));
}
