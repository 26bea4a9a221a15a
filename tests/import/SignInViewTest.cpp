// The platform's sign-in page in the real web view (Xvfb): the played platform redirects at once
// with code and state; the redirect to the service's callback address is stopped and handed over once.
#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include "import/FeishuAuthorization.h"
#include "import/FeishuLoginView.h"

#include <QSignalSpy>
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
  // The web view's own signal: the stopped navigation to the callback ends as a failed load.
  QSignalSpy loads(view.get(), SIGNAL(loadFinished(bool)));
  ASSERT_TRUE(loads.isValid());
  view->resize(560, 520);
  view->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !callbacks.isEmpty(); }, 60000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (const QList<QVariant> &load : std::as_const(loads))
          if (!load.at(0).toBool()) return true;
        return false;
      },
      10000));
  ASSERT_EQ(callbacks.size(), 1);
  const QUrl callback = callbacks.first();
  EXPECT_TRUE(callback.toString().startsWith(QStringLiteral("https://app.quorvane.test/feishu-callback?")));
  EXPECT_EQ(FeishuAuthorization::queryValue(QStringLiteral("state"), callback), authorization.state);
  const QString code = FeishuAuthorization::callbackCode(callback, authorization);
  EXPECT_TRUE(FixtureRoutes::feishuPlatform().codes.contains(code));
}
