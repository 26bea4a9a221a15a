// A person plans a day on the call sheet against the stand-in, through the window: creates the
// day, picks a place on the map, adds gear and a member of the crew, chooses the scenes; a second
// member then opens the same call sheet and sees all of it.
#include "FixtureRoutes.h"
#include "FixtureServer.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "shootday/CallSheetPage.h"
#include "shootday/LocationPicker.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/KitButton.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// The visible button named `name` (accessible name or label text) anywhere in the window.
QAbstractButton *button(QWidget *root, const QString &name) {
  for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
    if (!b->isVisible()) continue;
    const auto *kit = qobject_cast<KitButton *>(b);
    if (b->accessibleName() == name || (kit && kit->label().text == name)) return b;
  }
  return nullptr;
}

bool click(QWidget *root, const QString &name) {
  QAbstractButton *b = nullptr;
  if (!waitUntil([&] { return (b = button(root, name)) != nullptr; }, 5000)) return false;
  QTest::mouseClick(b, Qt::LeftButton);
  return true;
}

QStringList shownTexts(QWidget *root) {
  QStringList texts;
  for (const QLabel *l : root->findChildren<QLabel *>()) texts << l->text();
  for (const QLineEdit *e : root->findChildren<QLineEdit *>()) texts << e->text();
  return texts;
}

struct Desk {
  QWidget window;
  SheetPresenter *presenter = nullptr;
  CallSheetPage *page = nullptr;
};

void openPage(Desk &desk, Project *project, Machine &m, Preferences *prefs, const PlanningConfig &config) {
  auto places = std::make_shared<HttpPlaceService>(config);
  CallSheetServices services;
  services.search = places;
  services.reverse = places;
  services.zones = std::make_shared<PlaceApply::ZoneResolver>(places);
  services.weather = std::make_shared<HttpWeatherClient>(config);
  services.client = m.client.get();
  services.preferences = prefs;
  services.languageCode = [] { return QStringLiteral("zh-Hans"); };
  desk.window.resize(1100, 2200);
  desk.presenter = new SheetPresenter(&desk.window);
  desk.page = new CallSheetPage(project, &m.context(), false, services, {}, &desk.window);
  desk.page->setGeometry(desk.window.rect());
  new SheetHost(desk.presenter, &desk.window);
  desk.window.show();
}

TEST(CallSheetJourney, PlanADayAndASecondMemberSeesIt) {
  Theme::instance().install();
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();
  FixtureServer fixtures;
  FixtureRoutes::addAllRoutes(fixtures);
  ASSERT_TRUE(fixtures.listen());
  PlanningConfig config;
  config.weatherBase = fixtures.baseURL();
  config.weatherKey = QStringLiteral("fixture-journey");
  config.geocodingBase = fixtures.baseURL();
  config.tileTemplate = fixtures.baseURL().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png");

  auto a = newUser("journey");
  auto b = newUser("journey");
  Preferences prefsA(TestEnv::tempDir() + QStringLiteral("/journey-a.json"));
  Preferences prefsB(TestEnv::tempDir() + QStringLiteral("/journey-b.json"));
  Project *project = addProject(a->context(), QStringLiteral("旅程项目"));
  run(ProjectSync::saveAndPush(project, *a->client));
  run(MembershipSync::addMember(project, b->email, QStringLiteral("灯光"), PermissionLevel::canEdit, a->context(),
                                *a->client));
  run(MembershipSync::pullMembers(project, a->context(), false, true, *a->client));
  Shot *wide = addShot(a->context(), project, 1, QStringLiteral("天台远景"));
  wide->setShootingScene(QStringLiteral("1 天台"));
  a->context().save();

  Desk deskA;
  openPage(deskA, project, *a, &prefsA, config);
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("新建拍摄日")));
  ASSERT_TRUE(waitUntil([&] { return deskA.page->controller().activeDay() != nullptr; }));
  ShootDay *day = deskA.page->controller().activeDay();

  // The place: search, take the first suggestion, confirm.
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("选择位置")));
  LocationPicker *picker = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (picker = deskA.window.findChild<LocationPicker *>()) != nullptr; }));
  QTest::keyClicks(picker->searchField(), QStringLiteral("Velmora"));
  ASSERT_TRUE(waitUntil([&] { return !picker->shownSuggestions().isEmpty(); }));
  QTest::keyClick(picker->searchField(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !picker->model().pickedName().isEmpty(); }));
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return day->locationAddress().has_value(); }));
  // The place row asked for the weather of the new place on its own.
  ASSERT_TRUE(waitUntil([&] { return day->weatherNote().has_value(); }));

  // Gear: "+" → a category → type the name into the new, focused row.
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("添加器材")));
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("灯光")));
  ASSERT_TRUE(waitUntil([&] { return day->gear().size() == 1; }));
  TextField *gearName = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (TextField *f : deskA.page->findChildren<TextField *>())
      if (f->placeholderText() == QStringLiteral("器材名称") && f->isVisible()) gearName = f;
    return gearName != nullptr;
  }));
  QTest::keyClicks(gearName, QStringLiteral("Aputure 600d"));
  EXPECT_EQ(day->gear().first().name, QStringLiteral("Aputure 600d"));
  EXPECT_EQ(day->gear().first().category, QStringLiteral("lighting"));

  // Crew: "+" opens the members; take the second member.
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("添加人员")));
  const QString memberName = [&] {
    for (const Membership *m : project->members())
      if (m->userID().compare(b->userIDText(), Qt::CaseInsensitive) == 0) return m->displayName();
    return QString();
  }();
  ASSERT_FALSE(memberName.isEmpty());
  ASSERT_TRUE(click(&deskA.window, memberName));
  ASSERT_TRUE(waitUntil([&] { return day->members().size() == 1; }));

  // Scenes: the picker's whole-scene box.
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("选择场次")));
  ASSERT_TRUE(click(&deskA.window, QStringLiteral("1 天台")));
  ASSERT_TRUE(waitUntil([&] { return day->sceneNames() == QStringList{QStringLiteral("1 天台")}; }));

  // Everything goes out two seconds after the last edit.
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  ASSERT_TRUE(waitUntil([&] { return !day->needsSync() && !deskA.page->controller().autoPushPending(); }, 15000));

  // The second member opens the same call sheet.
  Project *mirrored = mirror(*b, project);
  run(ShotSync::pullShots(mirrored, b->context(), false, true, *b->client));
  Desk deskB;
  openPage(deskB, mirrored, *b, &prefsB, config);
  ASSERT_TRUE(waitUntil([&] { return deskB.page->controller().activeDay() != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return shownTexts(deskB.page).contains(QStringLiteral("Aputure 600d")); }));
  const QStringList texts = shownTexts(deskB.page);
  for (const QString &expected : {QStringLiteral("Velmora影棚"), QStringLiteral("北京市朝阳区酒仙桥路Velmora影棚"),
                                  memberName, QStringLiteral("今日场次 / 1 个镜头"), QStringLiteral("天台远景"),
                                  *day->weatherNote()})
    EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

}  // namespace
