// The one-shot location fix and the picker's locate button: access asked, given later or
// refused, errors, the time-out and late answers; the map following the fix; the problem banner
// and its hint; and a picture of the banner.
#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "BuildPaths.h"
#include "SyncTestSupport.h"
#include "model/ModelStore.h"
#include "model/ShootDay.h"
#include "platform/Preferences.h"
#include "shootday/LocationPicker.h"
#include "shootday/LocationPickerModel.h"
#include "shootday/MapView.h"
#include "shootday/OneShotLocator.h"
#include "shootday/PlaceServices.h"
#include "shootday/PlanningConfig.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using SyncTestSupport::waitUntil;

namespace locator_test {
namespace {

using Access = LocationProvider::Access;

// A position source driven by the test.
class FakeProvider final : public LocationProvider {
public:
  // Setting this directly changes what access() reports without any signal; grant() is the way to
  // change it and tell the locator.
  Access current = Access::authorized;
  int accessRequests = 0;
  // Counting is all a request does here. No answer comes by itself, so the test decides when, and
  // whether, the source replies.
  int locationRequests = 0;
  int stops = 0;

  Access access() const override { return current; }
  void requestAccess() override { ++accessRequests; }
  void requestLocation() override { ++locationRequests; }
  void stop() override { ++stops; }

  // The value is set before the signal goes out, so a slot that calls access() back already reads
  // the new state.
  void grant(Access access) {
    current = access;
    emit accessChanged(access);
  }
  // Neither answer() nor fail() checks that a request is open, which is what lets the tests send
  // late and unasked answers.
  void answer(double latitude, double longitude) { emit located({Fix{latitude, longitude}}); }
  void fail(bool denied) { emit failed(denied); }
};

// Several passes let queued work that queues further work run as well. This does not wait for
// timers; use waitUntil() where time has to pass.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct LocatorCase {
  const char *name;
  // What the source reports when the request is made; `after` may still change it through grant().
  Access access;
  // What the source does after the request (the test's provider is handed in).
  std::function<void(FakeProvider &)> after;
  // Empty means that the request has to end without a problem.
  std::optional<OneShotLocator::Problem> problem;
  bool fixed;
  // Stays 0 where access is refused, since the source must then not be asked for a position at
  // all.
  int locationRequests;
};

class Outcomes : public ::testing::TestWithParam<LocatorCase> {};

// Each case makes one request, lets the source react, and checks the end state twice: once after
// the reaction and once after stray answers.
TEST_P(Outcomes, OfOneRequest) {
  const LocatorCase &c = GetParam();
  auto owned = std::make_unique<FakeProvider>();
  // The reference has to be taken before the move below empties `owned`. It stays usable while the
  // locator, which then owns the provider, is alive.
  FakeProvider &provider = *owned;
  provider.current = c.access;
  OneShotLocator locator(std::move(owned));
  int fixes = 0;
  // Set before requestFix(), because a refused access can end the request inside that call.
  locator.onFix = [&] { ++fixes; };
  locator.requestFix();
  c.after(provider);
  settle();
  EXPECT_FALSE(locator.busy());
  EXPECT_EQ(locator.problem(), c.problem);
  EXPECT_EQ(fixes, c.fixed ? 1 : 0);
  EXPECT_EQ(provider.locationRequests, c.locationRequests);
  EXPECT_FALSE(locator.onFix);  // every finish drops the callback
  // A late answer after the end changes nothing.
  provider.answer(1, 2);
  // A refusal is sent on purpose: it would turn the empty problem of the "Fix" case, or `failed`
  // of "NoPosition", into `denied` if the locator were still listening.
  provider.fail(true);
  settle();
  EXPECT_EQ(locator.problem(), c.problem);
  EXPECT_EQ(fixes, c.fixed ? 1 : 0);
}

// The last argument names each instance after its case, so names must be unique and made of
// characters that gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Locator, Outcomes,
    ::testing::Values(
        LocatorCase{"Fix", Access::authorized, [](FakeProvider &p) { p.answer(30.5, 114.3); }, std::nullopt, true, 1},
        LocatorCase{"AccessDenied", Access::denied, [](FakeProvider &) {}, OneShotLocator::Problem::denied, false, 0},
        LocatorCase{"AccessRestricted", Access::restricted, [](FakeProvider &) {}, OneShotLocator::Problem::denied, false, 0},
        LocatorCase{"AccessGivenLaterResumes", Access::notDetermined,
                    [](FakeProvider &p) {
                      // The question is put inside requestFix() itself, so it is already counted
                      // before any event has been processed.
                      EXPECT_EQ(p.accessRequests, 1);
                      p.grant(Access::authorized);
                      // Gives the locator the chance to take in the grant and send its location
                      // request before the position arrives.
                      settle();
                      p.answer(30.5, 114.3);
                    },
                    std::nullopt, true, 1},
        LocatorCase{"AccessRefusedLater", Access::notDetermined, [](FakeProvider &p) { p.grant(Access::denied); },
                    OneShotLocator::Problem::denied, false, 0},
        LocatorCase{"RefusedBySource", Access::authorized, [](FakeProvider &p) { p.fail(true); },
                    OneShotLocator::Problem::denied, false, 1},
        LocatorCase{"NoPosition", Access::authorized, [](FakeProvider &p) { p.fail(false); },
                    OneShotLocator::Problem::failed, false, 1}),
    [](const ::testing::TestParamInfo<LocatorCase> &info) { return std::string(info.param.name); });

TEST(Locator, TimeOutStopsTheSourceAndDropsTheCallback) {
  auto owned = std::make_unique<FakeProvider>();
  FakeProvider &provider = *owned;
  // The short time-out lets the request run out within the test, as the provider stays silent.
  OneShotLocator locator(std::move(owned), 30);
  int fixes = 0;
  locator.onFix = [&] { ++fixes; };
  locator.requestFix();
  EXPECT_TRUE(locator.busy());
  // Asserted, not expected: the checks below mean nothing while the request is still open.
  ASSERT_TRUE(waitUntil([&] { return !locator.busy(); }));
  EXPECT_EQ(locator.problem(), OneShotLocator::Problem::failed);
  EXPECT_EQ(provider.stops, 1);
  // The position comes after the time-out, so it must neither call onFix nor be kept as the last
  // fix.
  provider.answer(1, 2);
  settle();
  EXPECT_EQ(fixes, 0);
  EXPECT_FALSE(locator.lastFix());
  // A denied problem goes once access is given; a new request then succeeds.
  provider.current = Access::denied;
  // No settle() follows, because with access denied the problem is set by the time requestFix()
  // returns.
  locator.requestFix();
  EXPECT_EQ(locator.problem(), OneShotLocator::Problem::denied);
  // Assigning `current` alone would not do here: the problem is cleared in answer to the
  // accessChanged signal that grant() emits.
  provider.grant(Access::authorized);
  settle();
  EXPECT_FALSE(locator.problem());
}

// Members are destroyed in reverse order, so the picker goes before the store whose context and
// day it points to. Keep `picker` below `store`.
struct PickerScene {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  // Owned by the store's context; this is only a view of it.
  ShootDay *day = nullptr;
  // Owned by the picker once the constructor has moved it in, so it must not be used after the
  // picker is gone.
  FakeProvider *provider = nullptr;
  std::unique_ptr<LocationPicker> picker;

  explicit PickerScene(Access access = Access::authorized) {
    day = store->mainContext().insert(std::make_unique<ShootDay>(QDateTime::currentDateTime(), 1));
    store->mainContext().save();
    const PlaceServices places = PlaceServices::fromConfig(PlanningConfig{});
    auto owned = std::make_unique<FakeProvider>();
    // Set before the picker is built, as the picker looks at the access when it opens and asks at
    // once if it is undetermined.
    owned->current = access;
    provider = owned.get();
    picker = std::make_unique<LocationPicker>(day, &store->mainContext(), places.search, places.reverse, QString(),
                                              std::move(owned), [] {}, [] {});
    // The tests check isVisible(), click buttons and read geometry, which needs a shown and
    // laid-out widget.
    picker->show();
    settle();
  }
};

TEST(LocatePicker, TheMapFollowsAFixUntilMoved) {
  PickerScene s(Access::notDetermined);
  // The access question comes with the sheet.
  EXPECT_EQ(s.provider->accessRequests, 1);
  s.provider->grant(Access::authorized);
  settle();
  QAbstractButton *locate = s.picker->locateButton();
  EXPECT_EQ(locate->accessibleName(), QStringLiteral("定位到当前位置"));
  // click() runs its slots before returning, so the next line sees the button while the request is
  // still open.
  locate->click();
  EXPECT_FALSE(locate->isEnabled());  // a spinner while the fix is awaited
  s.provider->answer(39.9042, 116.4074);
  settle();
  EXPECT_TRUE(locate->isEnabled());
  EXPECT_TRUE(s.picker->followsUser());
  EXPECT_EQ(locate->accessibleName(), QStringLiteral("已在当前位置"));
  // Compared exactly: the fix reaches the map centre without rounding.
  EXPECT_EQ(s.picker->model().center(), (LocationPickerModel::Coordinate{39.9042, 116.4074}));
  // The person's own move of the map ends following; the pin's coordinate is what gets saved.
  emit s.picker->map()->cameraSettled(39.95, 116.5);
  EXPECT_FALSE(s.picker->followsUser());
  EXPECT_EQ(locate->accessibleName(), QStringLiteral("定位到当前位置"));
  s.picker->model().confirm();
  // The saved value is that of the moved map, 39.95, not the 39.9042 of the earlier fix.
  EXPECT_EQ(s.day->latitude(), 39.95);
  EXPECT_EQ(s.day->longitude(), 116.5);
}

TEST(LocatePicker, ProblemsShowUntilTheNextPress) {
  PickerScene s;
  const auto centre = s.picker->model().center();
  s.picker->locateMe();
  s.provider->fail(false);
  settle();
  EXPECT_EQ(s.picker->shownProblem(), QStringLiteral("暂时无法获取当前位置，请稍后再试"));
  EXPECT_EQ(s.picker->model().center(), centre);  // the map stays
  // A refusal offers "去设置", which says where access is given.
  s.picker->locateMe();
  // Checked before the source answers, so it is the press that clears the old text and not the new
  // result.
  EXPECT_EQ(s.picker->shownProblem(), QString());
  s.provider->fail(true);
  settle();
  EXPECT_EQ(s.picker->shownProblem(), QStringLiteral("定位权限未开启，无法定位到当前位置"));
  QAbstractButton *settings = nullptr;
  // The control may carry its wording as accessible name or as text, so both are compared, and
  // hidden matches are skipped.
  for (QAbstractButton *b : s.picker->findChildren<QAbstractButton *>())
    if ((b->accessibleName() == QStringLiteral("去设置") || b->text() == QStringLiteral("去设置")) && b->isVisible()) settings = b;
  ASSERT_NE(settings, nullptr);
  settings->click();
  bool hint = false;
  // Reading the "text" property finds the hint in whatever widget class shows it, as long as that
  // class has such a property.
  for (QWidget *w : s.picker->findChildren<QWidget *>())
    if (w->isVisible() && w->property("text").toString() == QStringLiteral("请在系统设置中打开定位服务，并允许本应用使用你的位置"))
      hint = true;
  EXPECT_TRUE(hint);
  // The next request goes straight to "denied": the source refused before.
  s.provider->current = Access::denied;
  s.picker->locateMe();
  // The two requests are the failed one and the refused one; the third press ended without
  // reaching the source.
  EXPECT_EQ(s.provider->locationRequests, 2);
  EXPECT_EQ(s.picker->shownProblem(), QStringLiteral("定位权限未开启，无法定位到当前位置"));
}

class BannerPictures : public AppearanceTest {};

TEST_P(BannerPictures, RefusedLocation) {
  PickerScene s(Access::denied);
  s.picker->locateMe();
  settle();
  const QImage image = takePicture(*s.picker, pictureName("location-picker-refused")).image;
  const qreal dpr = image.devicePixelRatio();
  // Takes a point in picker coordinates and reads the image in device pixels: at a ratio of 2,
  // point (10, 5) reads pixel (20, 10).
  auto at = [&](QPoint p) { return QColor(image.pixel(QPoint(int(p.x() * dpr), int(p.y() * dpr)))); };
  // The locate button's surface, inside its circle.
  const QRect locate = s.picker->locateButton()->geometry().translated(s.picker->map()->parentWidget()->pos());
  // geometry() is relative to the button's parent, hence the shift by the position of the map's
  // parent; at() needs picker coordinates.
  const QColor button = at(locate.topLeft() + QPoint(4 + 17, 2 + 5));
  EXPECT_LT(std::abs(button.lightness() - ThemeColors::surface().lightness()), 12);
  // The comparison with the theme would still pass if theme and button were both stuck in one
  // appearance. These fixed bounds, on a scale of 0 to 255, catch that.
  if (dark) EXPECT_LT(button.lightness(), 90);
  else EXPECT_GT(button.lightness(), 220);
  EXPECT_FALSE(s.picker->shownProblem().isEmpty());
  // The audit's findings are joined into the failure message, so a failing run names the widgets
  // concerned.
  const QStringList nameless = AccessibilityAudit::findings(s.picker.get());
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Appearances, BannerPictures, ::testing::Values("light", "dark"));

}  // namespace
}  // namespace locator_test
