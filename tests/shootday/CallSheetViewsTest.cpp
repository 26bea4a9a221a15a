// The call sheet page, the location picker and the gear kit popover, offscreen: pictures in the
// light and the dark appearance (checked by pixel probes and for nameless controls), and the
// paths a person takes through them.
#include "AnimationClock.h"
#include "AppearanceTest.h"
#include "LanguageGuard.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "FixtureRoutes.h"
#include "FixtureServer.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "images/ReferenceImageView.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "shootday/CallSheetPage.h"
#include "shootday/CallSheetSections.h"
#include "shootday/CallSheetWidgets.h"
#include "shootday/DayFlowEdits.h"
#include "shootday/GearKitPopover.h"
#include "shootday/LocationPicker.h"
#include "shootday/MapView.h"
#include "sync/ReferenceImageFiles.h"
#include "team/AvatarCache.h"
#include "team/AvatarImage.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/GhostButton.h"
#include "ui/KitButton.h"
#include "ui/Motion.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "ui/TimeField.h"
#include "platform/Tr.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// A fixed weather answer, so pictures do not depend on the day they are taken.
class StubWeather final : public WeatherClient {
public:
  // Answers without suspending and ignores its arguments, so a refresh with it needs no network.
  // The text differs from the 晴 18~29°C that fillDay stores, which lets a test tell a refreshed
  // note from the old one.
  QCoro::Task<QString> forecast(QDateTime, QString, double, double) override { co_return QStringLiteral("多云 12~21°C"); }
};

// The in-memory store a test works on. Members are initialised in declaration order, so store has
// to stay above ctx, which is a reference into it. project and day are plain pointers to objects
// whose ownership went to the context through insert. Tests declare the Scene before their window,
// so the page, which holds a pointer to ctx, is destroyed before the store.
struct Scene {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  Project *project = nullptr;
  ShootDay *day = nullptr;
};

// Adds one shot to the scene's project, so s.project has to be set before the first call. The
// texts are read as UTF-8, which is why Chinese literals can be passed directly. The scene text is
// what ties a shot to a day: it has to equal an entry of the day's scene names character for
// character.
Shot *shot(Scene &s, qint64 order, const char *number, const char *scene, const char *time, const char *content,
           ShotStatus status = ShotStatus::pending) {
  auto *made = s.ctx.insert(std::make_unique<Shot>(
      order, QString::fromUtf8(number), QStringLiteral("中景"), QStringLiteral("固定"), std::nullopt,
      QString::fromUtf8(time), QString::fromUtf8(scene), QString::fromUtf8(content), std::nullopt, std::nullopt,
      std::nullopt, std::nullopt, QStringList(), status, std::nullopt, QDateTime::currentDateTimeUtc(), false));
  // The link to the project is made after the insert, once the context owns the shot; the returned
  // pointer is for further setup and must not be deleted by the caller.
  made->setProject(s.project);
  return made;
}

// A picture file of `size` with a sky, a ground and a sun in the hue given.
QString pictureFile(const QString &name, int hue, QSize size = {480, 270}) {
  // The other colours are derived from the one hue, so pictures with different hues can be told
  // apart by eye in the saved screenshots.
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor::fromHsv(hue, 120, 250));
  // The sum is wrapped because an HSV hue has to stay within 0 to 359. With hue 300 the lower sky
  // gets 340, the sun (300 + 180) % 360 = 120 and the ground (300 + 90) % 360 = 30.
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 120));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((hue + 180) % 360, 160, 230));
  p.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.height() * 0.15, size.height() * 0.15);
  p.setBrush(QColor::fromHsv((hue + 90) % 360, 180, 90));
  p.drawRect(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.3));
  // Drawing is finished here, before the image is written; the painter must not be used on it
  // afterwards.
  p.end();
  // The name alone decides the file, so a later call with the same name overwrites the earlier
  // picture.
  const QString path = TestEnv::tempDir() + QStringLiteral("/%1.png").arg(name);
  image.save(path);
  return path;
}

// An avatar picture already downloaded (in the memory cache) under `path`.
void cachedAvatar(const QString &path, int hue) {
  // The file is named by hue, so two avatars of one hue share a file. That does no harm to the
  // cache, because the picture is read into a QImage here and stored under its own path. The path
  // has to match the avatar path of the Membership that should show it.
  AvatarCache::storeMemory(path, QImage(pictureFile(QStringLiteral("avatar-%1").arg(hue), hue, {96, 96})));
}

// Replaces the shot's reference images with one freshly drawn file. The path is registered under
// the shot's remoteID first and put on the shot second, so code that reacts to the new path
// already finds the registration.
void setPicture(Shot *shot, const QString &name, int hue) {
  const QString path = pictureFile(name, hue);
  ReferenceImageFiles::trustLocalPath(shot->remoteID(), path);
  shot->setAllRefImagePaths({path});
}

// A full day: two scenes, a generated flow, gear, crew of members and outsiders, weather, place.
void fillDay(Scene &s) {
  // The project comes first because the memberships, the shots and the day below are attached to
  // s.project.
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("夏夜短片"), ProjectType::ad,
                                                     ProjectOrientation::landscape, QString(), std::nullopt,
                                                     QDateTime::currentDateTimeUtc()));
  // The avatar is put in the memory cache under the same path the membership carries, so the crew
  // row can show a picture although no server offers one.
  cachedAvatar(QStringLiteral("u-1/avatar.jpg"), 20);
  auto *m = s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-1"), QStringLiteral("林导"),
                                                      QStringLiteral("u-1/avatar.jpg"), RoleTag::director, std::nullopt,
                                                      PermissionLevel::canEdit, QDateTime::currentDateTimeUtc()));
  m->setProject(s.project);
  // The second member gets no avatar path and a time 60 seconds after the first, so the two
  // memberships do not share one timestamp.
  auto *dop = s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-2"), QStringLiteral("周摄影"),
                                                        std::nullopt, RoleTag::cinematographer, std::nullopt, PermissionLevel::canEdit,
                                                        QDateTime::currentDateTimeUtc().addSecs(60)));
  dop->setProject(s.project);
  // Shots 1, 3 and 4 get a picture and shot 2 gets none; shot 4 is cancelled and has no
  // description. The page tests count on this mix: four image views, three with an image, one
  // faded line.
  setPicture(shot(s, 1, "1", "1 外 天台", "日景", "**远景** 城市天际线"), QStringLiteral("callsheet-1"), 210);
  shot(s, 2, "2", "1 外 天台", "黄昏", "女主走向栏杆");
  setPicture(shot(s, 3, "3", "2 内 便利店", "夜景", "收银台特写", ShotStatus::shot), QStringLiteral("callsheet-3"), 30);
  setPicture(shot(s, 4, "4", "2 内 便利店", "夜景", "", ShotStatus::cancelled), QStringLiteral("callsheet-4"), 300);
  const QDate date(2026, 6, 21);
  // The day is stored at midnight, and the call and on-set times below are built from the same
  // date, so they fall on the day itself.
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(date, QTime(0, 0)), 1));
  s.day->setProject(s.project);
  s.day->setCallTime(QDateTime(date, QTime(6, 30)));
  s.day->setOnSetTime(QDateTime(date, QTime(7, 0)));
  // Both scenes are chosen by name, which brings in the four shots made above. A scene name that
  // differed from the shots' scene text would leave its shots out of the day's count.
  s.day->setSceneNames({QStringLiteral("1 外 天台"), QStringLiteral("2 内 便利店")});
  s.day->setLocationName(QStringLiteral("Velmora影棚"));
  s.day->setLocationAddress(QStringLiteral("北京市朝阳区酒仙桥路Velmora影棚"));
  s.day->setLatitude(39.9700);
  s.day->setLongitude(116.4950);
  s.day->setLocationTimeZoneID(QStringLiteral("Asia/Shanghai"));
  s.day->setWeatherNote(QStringLiteral("晴 18~29°C"));
  s.day->setNote(QStringLiteral("天台风大，注意收音；收工前补拍空镜。"));
  s.day->setSiteParking(QStringLiteral("B2 停车场，凭通告免费"));
  s.day->setSiteMeals(QStringLiteral("12:00 盒饭，现场领取"));
  // The flow is worked out by the day object itself, so it is requested after the times, scenes
  // and place have been set and sees the day as it then stands.
  s.day->setTimeline(s.day->autoTimeline(s.project->orderedShots(), {}));
  // One of three gear items is checked, which the page sums up as 已到 1/3. The count goes by items
  // and not by pieces: the camera's quantity of 2 does not turn the total into 4.
  GearItem camera(QStringLiteral("FX3 机身"), GearCategory::camera);
  camera.quantity = 2;
  camera.checked = true;
  camera.owner = QStringLiteral("阿杰");
  GearItem lens(QStringLiteral("24-70mm F2.8"), GearCategory::lens);
  GearItem light(QStringLiteral("Aputure 600d"), GearCategory::lighting);
  light.note = QStringLiteral("带柔光箱");
  s.day->setGear({camera, lens, light});
  // The director is linked to a membership through user id u-1 and so gets that member's picture.
  // The driver below has no user id and falls back to the first character of the name. The
  // driver's call at 6:00 is earlier than the director's 6:30, yet the director is listed first:
  // the order follows the last argument, not the time.
  auto *director = s.ctx.insert(std::make_unique<ShootDayMember>(QStringLiteral("林导"), QStringLiteral("导演"),
                                                                 QDateTime(date, QTime(6, 30)), 1));
  director->setUserID(QStringLiteral("u-1"));
  director->setDay(s.day);
  auto *driver = s.ctx.insert(std::make_unique<ShootDayMember>(QStringLiteral("场务老李"), QStringLiteral("场务"),
                                                               QDateTime(date, QTime(6, 0)), 2));
  driver->setPhone(QStringLiteral("13800000000"));
  driver->setDay(s.day);
  s.ctx.save();
}

// Typing that QTest cannot spell (it takes Latin-1 only).
void typeText(QWidget *field, const QString &text) {
  // A QLineEdit inserts the text carried by a key press, so one event with an unknown key enters
  // the whole string at once. sendEvent delivers it before returning, which is why the event may
  // live on the stack. No release event follows.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QCoreApplication::sendEvent(field, &press);
}

// The visible widget of type T named `name` (accessible name or button text) under `root`.
template <class T>
T *named(QWidget *root, const QString &name) {
  // A null root gives null, so the result of pickerContent can be passed on unchecked and a
  // missing picker shows up as a missing widget.
  if (root == nullptr) return nullptr;
  for (T *w : root->findChildren<T *>()) {
    // The cast gives null for widgets that are not a KitButton; those are matched by accessible
    // name alone, while a KitButton may also be found by its label text.
    const auto *kit = qobject_cast<const KitButton *>(w);
    // Hidden widgets are skipped, so the window has to be shown before a search can succeed. The
    // first match in findChildren order wins, and the root itself is not examined.
    if ((w->accessibleName() == name || (kit && kit->label().text == name)) && w->isVisible()) return w;
  }
  return nullptr;
}

// What a test needs from a screenshot: how many different colours were sampled, which is low for a
// blank picture, and the colour near the bottom right corner, which tells light from dark.
struct Probe {
  int distinctColours = 0;
  QColor corner;
};

// Waits for the view to settle, grabs it, saves the picture under the screenshots directory and
// returns the samples. The wait comes first because a running fade would put half-blended colours
// in the picture.
Probe picture(QWidget &view, const QString &name) {
  EXPECT_TRUE(Pictures::settle()) << name.toStdString();
  const QImage image = view.grab().toImage();
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  image.save(QStringLiteral("%1/%2.png").arg(dir, name));
  QSet<QRgb> colours;
  // Takes one pixel in nine, every third column of every third row, which is enough to count
  // colours. A 1100 by 2300 picture gives 367 * 767 = 281,489 samples.
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  return {int(colours.size()), image.pixelColor(image.width() - 3, image.height() - 3)};
}

// Runs its tests once per appearance; the base class supplies the appearance and the dark flag
// that expectContent compares with. Place search, reverse lookup and map tiles come from a local
// fixture server, so the pictures do not depend on a network.
class CallSheetPictures : public AppearanceTest {
protected:
  // The base class sets up first. Simplified Chinese is then fixed, since the tests compare
  // literal texts in it. If the server cannot listen, the fatal assertion ends SetUp and gtest
  // skips the test body, so services() is not reached with signedOut still null.
  void SetUp() override {
    AppearanceTest::SetUp();
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
    FixtureRoutes::addAllRoutes(server);
    ASSERT_TRUE(server.listen());
    signedOut = signedOutMachine();
  }
  // Builds the services a page gets. One HttpPlaceService does the search, the reverse lookup and
  // the zone resolver's requests. The client is a plain pointer into signedOut, which belongs to
  // the fixture and therefore outlives the windows the test bodies create.
  CallSheetServices services() {
    PlanningConfig config;
    config.geocodingBase = server.baseURL();
    // The braces are placeholders for the map's zoom, column and row and have to reach the service
    // unchanged; only the server's address is filled in here.
    config.tileTemplate = server.baseURL().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
    auto places = std::make_shared<HttpPlaceService>(config);
    CallSheetServices s;
    s.weather = std::make_shared<StubWeather>();
    s.search = places;
    s.reverse = places;
    s.zones = std::make_shared<PlaceApply::ZoneResolver>(places);
    s.tileTemplate = config.tileTemplate;
    s.client = signedOut->client.get();
    s.preferences = &Preferences::standard();
    s.languageCode = [] { return QStringLiteral("zh-Hans"); };
    return s;
  }
  // Checks that texts are drawn, that controls have names and that the colours fit the appearance.
  // The view is grabbed a second time for the text check, while the probe may come from a
  // different widget: the full day test passes the window's probe together with the page.
  void expectContent(QWidget &view, const Probe &probe, const QString &name) {
    const QStringList blank = Pictures::blankTexts(view, view.grab().toImage());
    EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
    const QStringList nameless = AccessibilityAudit::findings(&view);
    EXPECT_TRUE(nameless.isEmpty()) << name.toStdString() << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(probe.distinctColours, 40) << name.toStdString();
    // The corner must be darker than the middle of the 0 to 255 lightness scale exactly when the
    // dark appearance is on, so a page that ignores the appearance fails in one of the two runs.
    EXPECT_EQ(probe.corner.lightness() < 128, dark) << name.toStdString() << " " << probe.corner.name().toStdString();
  }
  FixtureServer server;
  std::unique_ptr<Machine> signedOut;
};

TEST_P(CallSheetPictures, FullDayAndLocationPicker) {
  Scene s;
  fillDay(s);
  QWidget window;
  window.resize(1100, 2300);
  auto *presenter = new SheetPresenter(&window);
  auto *page = new CallSheetPage(s.project, &s.ctx, false, services(), {}, &window);
  page->setGeometry(window.rect());
  // Created after the page because a later sibling is stacked above an earlier one; the host has
  // to lie over the page for its sheets to be seen. The window is its parent and deletes it.
  new SheetHost(presenter, &window);
  window.show();
  // Both conditions are needed. Before the first request no tile is loading either, so waiting for
  // an idle map alone could end with an empty map in the picture.
  ASSERT_TRUE(waitUntil([&] {
    const MapView *map = page->findChild<MapView *>();
    return map && map->loadedTileCount() > 0 && !map->isLoadingTiles();
  }));
  // Today's scenes: each shot line shows its first reference image, the placeholder without one.
  ASSERT_TRUE(waitUntil([&] {
    // Counts views that hold an image, and three is the number of shots fillDay gave a picture.
    // Polling allows for images that arrive after the page is built.
    int shown = 0;
    for (const ReferenceImageView *v : page->findChildren<ReferenceImageView *>()) shown += v->currentImage().isNull() ? 0 : 1;
    return shown == 3;
  }));
  // The fourth view belongs to shot 2, which has no picture but still gets a view for its
  // placeholder.
  EXPECT_EQ(page->findChildren<ReferenceImageView *>().size(), 4);
  // Only the cancelled shot's line is faded.
  int faded = 0;
  // Opacity effects may also serve other purposes, so only those at the cancelled line's 0.45 are
  // counted.
  for (const QGraphicsOpacityEffect *e : page->findChildren<QGraphicsOpacityEffect *>())
    faded += qFuzzyCompare(e->opacity(), 0.45) ? 1 : 0;
  EXPECT_EQ(faded, 1);
  // The crew row of the linked director shows the member's picture; the outsider the initial.
  QStringList avatars;
  for (const AvatarImage *a : page->findChildren<AvatarImage *>())
    avatars << QStringLiteral("%1:%2").arg(a->initial(), a->hasImage() ? QStringLiteral("picture") : QStringLiteral("letter"));
  // The comparison covers order as well: the linked director comes first with a picture, then the
  // outsider with the first character of 场务老李.
  EXPECT_EQ(avatars, (QStringList{QStringLiteral("林:picture"), QStringLiteral("场:letter")}));
  const QString name = QStringLiteral("callsheet-page-%1").arg(QString::fromLatin1(GetParam()));
  const Probe probe = picture(window, name);
  expectContent(*page, probe, name);
  // The sheet shows what the day holds, gear categories by their plain names.
  QStringList texts;
  // Labels and line edits are collected together because some of the expected values sit in
  // editable fields. The list is searched for whole strings, so an expected text has to be the
  // complete text of one widget; a part of a longer one does not count.
  for (const QLabel *l : page->findChildren<QLabel *>()) texts << l->text();
  for (const QLineEdit *e : page->findChildren<QLineEdit *>()) texts << e->text();
  for (const char *expected : {"通告单", "夏夜短片", "今日场次 / 4 个镜头", "摄影", "灯光", "已到 1/3", "集合",
                               "收工", "场务老李", "04:45", "19:45"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
  // The camera category must appear as 摄影, without the prefix that marks it as a gear category.
  EXPECT_FALSE(texts.contains(QStringLiteral("器材分类·摄影")));

  // The location picker over the page, with suggestions for a search.
  page->openLocationPicker(s.day);
  // The wait condition assigns the pointer as it polls, so once the wait succeeds picker is set
  // and can be used without another search.
  LocationPicker *picker = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (picker = window.findChild<LocationPicker *>()) != nullptr; }));
  typeText(picker->searchField(), QStringLiteral("外滩"));
  // The suggestions and the tiles arrive independently, so one wait covers both; the fixture
  // answers this search with two places.
  ASSERT_TRUE(waitUntil([&] {
    return picker->shownSuggestions().size() == 2 && picker->map()->loadedTileCount() > 0 &&
           !picker->map()->isLoadingTiles();
  }));
  const QString pickerName = QStringLiteral("location-picker-%1").arg(QString::fromLatin1(GetParam()));
  // The window is grabbed whole and then cut to the picker's rectangle, which shows the picker as
  // it is composed over the page. The second picture below grabs the picker by itself.
  const QImage whole = window.grab().toImage();
  const QRect card(picker->mapTo(&window, QPoint(0, 0)), picker->size());
  // No directory is made here: the call to picture for the page, earlier in this test, has already
  // created it.
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  whole.copy(card).save(QStringLiteral("%1/%2.png").arg(dir, pickerName));
  const Probe pickerProbe = picture(*picker, pickerName + QStringLiteral("-alone"));
  const QStringList nameless = AccessibilityAudit::findings(picker);
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(pickerProbe.distinctColours, 40);
}

TEST_P(CallSheetPictures, EmptyProjectAndGearKits) {
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("空项目"), ProjectType::ad,
                                                     ProjectOrientation::landscape, QString(), std::nullopt,
                                                     QDateTime::currentDateTimeUtc()));
  QWidget window;
  window.resize(900, 600);
  auto *page = new CallSheetPage(s.project, &s.ctx, true, services(), {}, &window);
  page->setGeometry(window.rect());
  window.show();
  const QString name = QStringLiteral("callsheet-empty-%1").arg(QString::fromLatin1(GetParam()));
  // The arguments are evaluated before the call, so the picture has been taken and saved by the
  // time expectContent starts its checks.
  expectContent(*page, picture(window, name), name);
  // The empty state says so, and its text is drawn.
  const QRect empty = Pictures::textArea(window, QStringLiteral("还没有拍摄日"));
  // Has to come before the ink check, since an empty rectangle would mean that the text was not
  // found and there would be nothing to look at.
  ASSERT_FALSE(empty.isEmpty());
  EXPECT_TRUE(Pictures::inked(window.grab().toImage(), empty));

  // This day lives on the stack and belongs to no context. It is declared before the popover,
  // which keeps a pointer to it, and so is destroyed after it.
  ShootDay day(QDateTime::currentDateTime(), 1);
  day.setGear({GearItem(QStringLiteral("FX3 机身"), GearCategory::camera)});
  GearKitPopover kits(&day, true, {}, nullptr, nullptr);
  kits.setAutoFillBackground(true);
  kits.show();
  kits.adjustSize();
  const Probe probe = picture(kits, QStringLiteral("gear-kits-%1").arg(QString::fromLatin1(GetParam())));
  EXPECT_TRUE(AccessibilityAudit::findings(&kits).isEmpty()) << AccessibilityAudit::findings(&kits).join('\n').toStdString();
  // The bound is lower than the 40 used for the page, as a small list of kits has far fewer
  // colours than a page with pictures and a map.
  EXPECT_GT(probe.distinctColours, 10);
  // The stored kit's row is shown and drawn.
  const QRect kitRow = Pictures::textArea(kits, QStringLiteral("FX3 外景套装"));
  // The kit found here is not the day's gear: the day has a single camera item, while this row
  // comes from the popover's own list of kits.
  ASSERT_FALSE(kitRow.isEmpty());
  EXPECT_TRUE(Pictures::inked(kits.grab().toImage(), kitRow));
}

// The open scene picker (a scene opened) and the crew member picker after one person was added,
// each with the page around it.
TEST_P(CallSheetPictures, OpenPickers) {
  Scene s;
  fillDay(s);
  // Clears the two chosen scenes so that the day holds a single shot. Index 2 of the ordered shots
  // is shot 3 of the second scene, whose other shot stays out; the scene picker then has a partly
  // chosen scene to draw.
  s.day->setSceneNames({});
  s.day->setShotIDs({s.project->orderedShots()[2]->remoteID().toString(QUuid::WithoutBraces)});
  s.ctx.save();
  QWidget window;
  window.resize(1100, 2300);
  auto *page = new CallSheetPage(s.project, &s.ctx, false, services(), {}, &window);
  page->setGeometry(window.rect());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(Pictures::settle());
  // The set is changed before the picker opens, so the picker is built with the scene's shots
  // already unfolded. Scenes are keyed by their name.
  page->expandedScenes().insert(QStringLiteral("1 外 天台"));
  // Around the card: for the crew picker, the crew card's corner and the notes card beside it.
  const auto shoot = [&](CallSheetPage::Picker which, const char *view) {
    // A fatal assertion inside a lambda ends the lambda and not the test, so after a failure here
    // the steps following the shoot call still run.
    ASSERT_TRUE(Pictures::settle([&] { return page->isPickerOpen(which); })) << view;  // the popover's fade
    // The content is the inner widget; its parent is the card with the frame. The card is what
    // gets photographed, while the name check goes through the content.
    QWidget *content = page->pickerContent(which);
    QWidget *card = content->parentWidget();
    // Margins are given as left, top, right, bottom.
    const QMargins margins = which == CallSheetPage::Picker::crew ? QMargins(300, 90, 420, 40) : QMargins(420, 90, 40, 40);
    const QRect around = QRect(card->mapTo(&window, QPoint(0, 0)), card->size()).marginsAdded(margins);
    const Pictures::Picture picture = Pictures::save(window.grab(around).toImage(), pictureName(view));
    EXPECT_TRUE(picture.saved) << view;
    EXPECT_GT(picture.colours, 40) << view;
    const QStringList nameless = AccessibilityAudit::findings(content);
    EXPECT_TRUE(nameless.isEmpty()) << view << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
  };
  QAbstractButton *choose = named<QAbstractButton>(page, QStringLiteral("选择场次"));
  ASSERT_NE(choose, nullptr);
  QTest::mouseClick(choose, Qt::LeftButton);
  ASSERT_TRUE(page->isPickerOpen(CallSheetPage::Picker::scenes));
  shoot(CallSheetPage::Picker::scenes, "callsheet-scene-picker");
  page->closePicker(CallSheetPage::Picker::scenes);

  QAbstractButton *add = named<QAbstractButton>(page, QStringLiteral("添加人员"));
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_TRUE(page->isPickerOpen(CallSheetPage::Picker::crew));
  // Building the page again destroys this button, which clears the QPointer. That makes it the
  // sign that the page now on screen is the new one.
  QPointer<QAbstractButton> anchor(add);
  QTest::mouseClick(named<QAbstractButton>(page->pickerContent(CallSheetPage::Picker::crew), QStringLiteral("周摄影")),
                    Qt::LeftButton);
  // fillDay put two people on the day, so the pick makes three. The new count alone could be seen
  // before the page is rebuilt, and the picture would then show the old crew card.
  ASSERT_TRUE(waitUntil([&] { return s.day->members().size() == 3 && anchor.isNull(); }));
  shoot(CallSheetPage::Picker::crew, "callsheet-crew-picker");
}

// Gives each TEST_P of this class a light and a dark run, including the one defined further down,
// as gtest expands the suite once the tests have been registered.
INSTANTIATE_TEST_SUITE_P(Appearances, CallSheetPictures, ::testing::Values("light", "dark"));

TEST(CallSheetPageUse, EmptyStateCreatesTheFirstDayAndPickerWritesThePlace) {
  Theme::instance().install();
  FixtureServer server;
  FixtureRoutes::addAllRoutes(server);
  ASSERT_TRUE(server.listen());
  auto out = signedOutMachine();
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  // Only the address of the geocoding is set, and the page gets no weather service and no zone
  // resolver. The time zone expected at the end therefore has to be found without them.
  PlanningConfig config;
  config.geocodingBase = server.baseURL();
  auto places = std::make_shared<HttpPlaceService>(config);
  CallSheetServices services;
  services.search = places;
  services.reverse = places;
  services.client = out->client.get();
  QWidget window;
  window.resize(1000, 900);
  auto *presenter = new SheetPresenter(&window);
  auto *page = new CallSheetPage(s.project, &s.ctx, true, services, {}, &window);
  page->setGeometry(window.rect());
  new SheetHost(presenter, &window);
  window.show();
  QAbstractButton *create = nullptr;
  for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
    // Looks for the create button by name or by the lack of a label child, and then insists on a
    // visible widget whose meta object is called PrimaryButton. The name is compared as text, so
    // renaming that class makes this search come up empty.
    if (b->accessibleName() == QStringLiteral("新建拍摄日") || b->findChild<QLabel *>() == nullptr) {
      if (b->isVisible() && b->metaObject()->className() == QByteArray("PrimaryButton")) create = b;
    }
  }
  ASSERT_NE(create, nullptr);
  QTest::mouseClick(create, Qt::LeftButton);
  // The project starts without a day, so activeDay is null until the click has created one. It
  // becomes day number 1 and is marked for sync.
  ASSERT_TRUE(waitUntil([&] { return page->controller().activeDay() != nullptr; }));
  ShootDay *day = page->controller().activeDay();
  EXPECT_EQ(day->dayOrder(), 1);
  EXPECT_TRUE(day->needsSync());

  page->openLocationPicker(day);
  LocationPicker *picker = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (picker = window.findChild<LocationPicker *>()) != nullptr; }));
  QTest::keyClicks(picker->searchField(), QStringLiteral("Velmora"));
  // Compares the complete list, so the wait also outlasts suggestions for a half-typed word.
  ASSERT_TRUE(waitUntil([&] { return picker->shownSuggestions() == QStringList{QStringLiteral("Velmora影棚")}; }));
  QTest::keyClick(picker->searchField(), Qt::Key_Return);
  // Return takes the suggestion, but the pick may need a moment; a click on a confirm button that
  // is still disabled would be lost.
  ASSERT_TRUE(waitUntil([&] { return picker->confirmButton()->isEnabled() && !picker->model().pickedName().isEmpty(); }));
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  // The name and the time zone are expected right after the click, without a wait. The address is
  // waited for below because it may arrive later from the reverse lookup.
  EXPECT_EQ(day->locationName(), QStringLiteral("Velmora影棚"));
  EXPECT_EQ(day->locationTimeZoneID(), QStringLiteral("Asia/Shanghai"));
  ASSERT_TRUE(waitUntil([&] { return day->locationAddress().has_value(); }));
  EXPECT_EQ(day->locationAddress(), QStringLiteral("北京市朝阳区酒仙桥路Velmora影棚"));
  EXPECT_TRUE(waitUntil([&] { return window.findChild<LocationPicker *>() == nullptr; }));
}

// The weather field is wide enough for its hint in every language (Korean is the longest).
TEST_P(CallSheetPictures, TheWeatherHintIsShownWhole) {
  // The scene, the window and the page are made anew in each round, after the language has been
  // switched, so the texts are built in that language from the start.
  for (const AppLanguage language : {AppLanguage::korean, AppLanguage::english, AppLanguage::simplified}) {
    LanguageGuard guard(language);
    Scene s;
    fillDay(s);
    // The place's coordinates and the stored note are removed. Without a note the field is empty,
    // and an empty field is what shows its placeholder.
    s.day->setLatitude(std::nullopt);
    s.day->setLongitude(std::nullopt);
    s.day->setWeatherNote(std::nullopt);
    QWidget window;
    window.resize(1100, 2300);
    new SheetHost(new SheetPresenter(&window), &window);
    auto *page = new CallSheetPage(s.project, &s.ctx, false, services(), {}, &window);
    page->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(Pictures::settle());
    TextField *weather = nullptr;
    // The accessible name is translated too, so it is looked up through qvtr in the language of
    // this round.
    for (TextField *field : page->findChildren<TextField *>())
      if (field->accessibleName() == qvtr("天气")) weather = field;
    ASSERT_NE(weather, nullptr);
    ASSERT_FALSE(weather->placeholderText().isEmpty());
    // The hint is measured with the field's own font, because another font would give another
    // width and prove nothing.
    EXPECT_GE(weather->width(), QFontMetrics(weather->font()).horizontalAdvance(weather->placeholderText()))
        << weather->placeholderText().toStdString();
    // Starts 40 to the left of and above the field and is 300 wider and 80 higher, which leaves
    // 260 free on the right and 40 below.
    const QRect strip(weather->mapTo(&window, QPoint(-40, -40)), weather->size() + QSize(300, 80));
    Pictures::save(window.grab(strip).toImage(),
                   QStringLiteral("callsheet-weather-%1-%2").arg(int(language)).arg(QString::fromLatin1(GetParam())));
  }
}

TEST(GearKitPopoverUse, DemoKitsSaveOverwriteImportRenameDelete) {
  ShootDay day(QDateTime::currentDateTime(), 1);
  GearItem fx3(QStringLiteral("FX3 机身"), GearCategory::camera);
  fx3.owner = QStringLiteral("阿杰");
  day.setGear({fx3});
  // Starts at -1 so that a callback that did not come can be told from one that reported 0 added
  // items.
  qint64 imported = -1;
  GearKitPopover popover(&day, true, [&](qint64 n) { imported = n; }, nullptr, nullptr);
  ASSERT_EQ(popover.kits().size(), 2);
  // The id is copied because the position of a kit changes: saving moves the saved kit to the
  // front, and index 0 is then another kit.
  const QUuid outdoor = popover.kits()[0].id;
  popover.importKit(outdoor);
  EXPECT_EQ(imported, 2);  // FX3 机身 is already on the day
  popover.importKit(outdoor);
  // The first import added two items to the one already there, so the day now has three. Importing
  // the same kit again finds them present and adds nothing.
  EXPECT_EQ(imported, 0);

  popover.beginSave();
  // The spaces and the ideographic space U+3000 around the name have to be dropped before it is
  // compared; otherwise this would not match the existing kit 棚拍灯光 and would be saved as a third
  // one.
  popover.setNewName(QStringLiteral("  棚拍灯光\u3000"));
  EXPECT_TRUE(popover.wouldOverwrite());
  const QUuid studio = popover.kits()[1].id;
  popover.saveKit();
  ASSERT_EQ(popover.kits().size(), 2);
  EXPECT_EQ(popover.kits()[0].id, studio);  // same kit, moved to the front, items replaced
  // The kit takes over the day's list: the camera and the two items imported above.
  EXPECT_EQ(popover.kits()[0].items.size(), 3);
  EXPECT_EQ(popover.savedNote(), QStringLiteral("已存为「棚拍灯光」"));
  // After the save the popover shows one save button and the note, nothing left over above them.
  {
    popover.show();
    popover.adjustSize();
    // Widgets released with deleteLater are not removed by processEvents when no event loop is
    // running, so their deletion is requested explicitly. Old save buttons would otherwise still
    // be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QList<QWidget *> saveButtons;
    for (KitButton *b : popover.findChildren<KitButton *>())
      if (b->isVisibleTo(&popover) && b->label().text == QStringLiteral("把当天清单存为常用器材…")) saveButtons << b;
    ASSERT_EQ(saveButtons.size(), 1);
    const QRect note = Pictures::textArea(popover, QStringLiteral("已存为「棚拍灯光」"));
    ASSERT_FALSE(note.isEmpty());
    // Both rectangles are in the popover's coordinates; an overlap would mean that the note is
    // painted over the button.
    EXPECT_FALSE(note.intersects(QRect(saveButtons.first()->mapTo(&popover, QPoint(0, 0)), saveButtons.first()->size())));
    EXPECT_TRUE(Pictures::take(popover, QStringLiteral("gear-kits-saved")).saved);
  }

  popover.beginSave();
  // One character more than a kit name may have. The name is cut to 80 and not refused, and as no
  // kit is called that, a third kit is added at the front.
  popover.setNewName(QString(81, QLatin1Char('k')));
  EXPECT_FALSE(popover.wouldOverwrite());
  popover.saveKit();
  EXPECT_EQ(popover.kits()[0].name.size(), 80);

  popover.beginRename(studio);
  popover.setRenameText(QStringLiteral("棚拍"));
  popover.commitRename();
  // The studio kit is at index 1 because the long-named one was put before it, and renaming does
  // not move a kit.
  EXPECT_EQ(popover.kits()[1].name, QStringLiteral("棚拍"));
  popover.askDelete(studio);
  popover.deleteKit();
  // Two kits at the start, one added under the long name and one deleted, leaves two again.
  EXPECT_EQ(popover.kits().size(), 2);
}

}  // namespace

namespace {

// A weather service whose answer is an error, used to reach the path on which the page shows an
// alert.
class FailingWeather final : public WeatherClient {
public:
  QCoro::Task<QString> forecast(QDateTime, QString, double, double) override {
    throw WeatherError(WeatherError::Kind::outOfRange);
    // Not reached, yet required: a co_return is what makes this function a coroutine. Without it
    // the exception would leave the call itself instead of being kept in the task and rethrown to
    // whoever awaits it.
    co_return QString();
  }
};

// Gives the label texts of the topmost sheet, one per line, or an empty string if no sheet is open
// or its content is gone. Being null-tolerant lets it serve as a wait condition while sheets come
// and go.
QString alertText(const SheetPresenter &presenter) {
  if (presenter.isEmpty() || !presenter.stack().last().content) return {};
  QStringList texts;
  for (const QLabel *l : presenter.stack().last().content->findChildren<QLabel *>()) texts << l->text();
  return texts.join(QLatin1Char('\n'));
}

TEST(CallSheetPageUse, ViewersMeetTheGuardAndWeatherFailuresAreShown) {
  Theme::instance().install();
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();
  auto viewer = newUser("viewer");
  Scene s;
  fillDay(s);
  // The project gets an unrelated owner, so the signed-in user does not count as owner and the
  // view-only membership below decides what they may do.
  s.project->setOwnerID(QUuid::createUuid().toString(QUuid::WithoutBraces));
  auto *membership = s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), viewer->userIDText(),
                                                               QStringLiteral("看客"), std::nullopt, RoleTag::producer,
                                                               std::nullopt, PermissionLevel::viewOnly,
                                                               QDateTime::currentDateTimeUtc()));
  membership->setProject(s.project);
  CallSheetServices services;
  services.client = viewer->client.get();
  services.weather = std::make_shared<FailingWeather>();
  QWidget window;
  window.resize(1100, 1400);
  auto *presenter = new SheetPresenter(&window);
  auto *page = new CallSheetPage(s.project, &s.ctx, false, services, {}, &window);
  page->setGeometry(window.rect());
  new SheetHost(presenter, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(Pictures::settle());
  EXPECT_FALSE(page->controller().canEdit());
  // Taken before the click so the guards can be counted by name. This list also includes hidden
  // widgets, whereas named only finds visible ones.
  const QList<QWidget *> guards = page->findChildren<QWidget *>();
  QWidget *guard = named<QWidget>(page, QStringLiteral("没有编辑权限"));
  ASSERT_NE(guard, nullptr);
  int guardCount = 0;
  for (QWidget *w : guards) guardCount += w->accessibleName() == QStringLiteral("没有编辑权限") ? 1 : 0;
  EXPECT_EQ(guardCount, 7);
  // The guards stop the mouse; refusing focus also keeps the keyboard out of the fields.
  for (const QLineEdit *e : page->findChildren<QLineEdit *>()) EXPECT_EQ(e->focusPolicy(), Qt::NoFocus);
  // The gear is remembered before the click, to show that clicking a guard raises the alert and
  // leaves the day as it was.
  const QString before = s.day->gearJSON();
  QTest::mouseClick(guard, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !presenter->isEmpty(); }));
  EXPECT_TRUE(alertText(*presenter).contains(QStringLiteral("「仅查看」权限")));
  EXPECT_EQ(s.day->gearJSON(), before);

  // An editor's manual weather refresh that fails shows the service's message.
  s.project->setOwnerID(std::nullopt);
  // The guard's alert is removed first, since alertText reads the topmost sheet and the next check
  // must see the message of the refresh.
  presenter->dismiss(presenter->stack().last().id);
  // The page was built for a viewer; taking the owner away changes the rights but not the widgets
  // already made. The guard pointer must not be used after this.
  page->rebuild();
  auto *refresh = named<QAbstractButton>(page, QStringLiteral("刷新天气"));
  ASSERT_NE(refresh, nullptr);
  QTest::mouseClick(refresh, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return alertText(*presenter).contains(QStringLiteral("该日期超出 7 天预报范围")); }));
  // A failed refresh keeps the note that was there and does not empty it.
  EXPECT_EQ(s.day->weatherNote(), QStringLiteral("晴 18~29°C"));
}

// The export menu is as wide as its longest description in the window's language: none is cut.
TEST(CallSheetPageUse, ExportMenuDescriptionsFitInEveryLanguage) {
  Theme::instance().install();
  Scene s;
  fillDay(s);
  auto out = signedOutMachine();
  CallSheetServices services;
  services.client = out->client.get();
  services.weather = std::make_shared<StubWeather>();
  LanguagePreferences &language = LanguagePreferences::shared();
  // The language preferences are shared by the whole process. Simplified Chinese comes last, so
  // that is the language selected when the test ends.
  for (const AppLanguage lang : {AppLanguage::english, AppLanguage::simplified}) {
    language.setSelection(lang);
    language.applyTranslations();
    QWidget window;
    window.resize(1100, 1400);
    auto *page = new CallSheetPage(s.project, &s.ctx, true, services, {}, &window);
    page->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *exportButton = named<QAbstractButton>(page, qvtr("导出"));
    ASSERT_NE(exportButton, nullptr);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    const QString pdf = qvtr("A4 分页，适合打印 / 发客户"), image = qvtr("一整张图，适合发微信 / 群聊");
    QList<QLabel *> shown;
    // The menu is not searched for under the page but in all top-level windows. The list is
    // emptied at each poll, because labels found earlier may have been deleted and a repeated find
    // would be counted twice.
    ASSERT_TRUE(waitUntil([&] {
      shown.clear();
      for (QWidget *top : QApplication::topLevelWidgets())
        for (QLabel *l : top->findChildren<QLabel *>())
          if (l->isVisible() && (l->text() == pdf || l->text() == image)) shown << l;
      return shown.size() == 2;
    }));
    // A label narrower than its size hint cannot show its text in full.
    for (const QLabel *l : shown) EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  }
}

TEST(CallSheetPageUse, WeatherRefreshFillsTheNote) {
  Theme::instance().install();
  Scene s;
  fillDay(s);
  auto out = signedOutMachine();
  CallSheetServices services;
  services.client = out->client.get();
  services.weather = std::make_shared<StubWeather>();
  QWidget window;
  window.resize(1100, 1400);
  auto *page = new CallSheetPage(s.project, &s.ctx, true, services, {}, &window);
  page->setGeometry(window.rect());
  window.show();
  auto *refresh = named<QAbstractButton>(page, QStringLiteral("刷新天气"));
  ASSERT_NE(refresh, nullptr);
  QTest::mouseClick(refresh, Qt::LeftButton);
  // The stored note was another text, so this can become true only through the refresh.
  ASSERT_TRUE(waitUntil([&] { return s.day->weatherNote() == QStringLiteral("多云 12~21°C"); }));
  EXPECT_TRUE(s.day->needsSync());
  auto *field = named<QLineEdit>(page, QStringLiteral("天气"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), QStringLiteral("多云 12~21°C"));

  // A change that arrives in the store from elsewhere (a pull) shows without any action here.
  field->clearFocus();
  // Set straight on the day, without calling the page. fillDay leaves this field unset, so the
  // text cannot have been on the page before.
  s.day->setSiteHospital(QStringLiteral("朝阳医院"));
  ASSERT_TRUE(waitUntil([&] {
    for (const QLineEdit *e : page->findChildren<QLineEdit *>())
      if (e->text() == QStringLiteral("朝阳医院")) return true;
    return false;
  }));
}

}  // namespace

namespace {

TEST(CallSheetChrome, FitScrollFollowsItsContentUpToItsLimit) {
  // Pairs of content height and expected height with a limit of 420: 300 fits and is kept, 600 is
  // capped at 420, and empty content still gives a height of 1, not 0.
  for (const auto &[content, expected] : {std::pair{300, 300}, std::pair{600, 420}, std::pair{0, 1}}) {
    auto *inner = new QWidget;
    inner->setFixedSize(200, content);
    std::unique_ptr<QWidget> area(CallSheetUi::fitScroll(inner, 420));
    EXPECT_EQ(area->height(), expected) << content;
  }
}

}  // namespace

namespace {

// --- The pickers stay open while their clicks apply ------------------------------------------------

using Picker = CallSheetPage::Picker;

// A project "P" with one bare day on 21 June 2026.
void plainDay(Scene &s) {
  // Nothing is saved here; the callers set what else they need on the day and then save the
  // context.
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  s.day->setProject(s.project);
}

// A page in a shown window, plus the helpers for clicking in its pickers. out stands before window
// so that it is destroyed after it: the page, a child of the window, holds a plain pointer to the
// client in out.
struct PickerDesk {
  std::unique_ptr<Machine> out = signedOutMachine();
  QWidget window;
  CallSheetPage *page = nullptr;

  // Needs a Scene whose project is set. The height matters to the caller: at 2300 a plain day fits
  // without scrolling, at 620 the page has to scroll. The language is applied before the page is
  // made, since the page takes its texts while being built.
  explicit PickerDesk(Scene &s, int height = 2300, CallSheetPage::Hooks hooks = {}) {
    Theme::instance().install();
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
    CallSheetServices services;
    services.client = out->client.get();
    window.resize(1100, height);
    page = new CallSheetPage(s.project, &s.ctx, true, services, std::move(hooks), &window);
    page->setGeometry(window.rect());
    window.show();
    // EXPECT is used because gtest's fatal assertions return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(Pictures::settle());
  }
  QAbstractButton *inPicker(Picker which, const QString &name) const {
    return named<QAbstractButton>(page->pickerContent(which), name);
  }
  // Clicks `name` in the open picker; true once the page and the picker were built again.
  bool pick(Picker which, const QString &name, const QString &anchorName) {
    QAbstractButton *b = inPicker(which, name);
    if (b == nullptr) return false;
    // The button and the picker content are noted before the click, since afterwards the same
    // calls would give the new widgets.
    QPointer<QWidget> anchor(named<QAbstractButton>(page, anchorName));
    QPointer<QWidget> content(page->pickerContent(which));
    QTest::mouseClick(b, Qt::LeftButton);
    // Waits for both signs: new content means the picker was redrawn, and a destroyed anchor means
    // the page around it was rebuilt. If the page is not rebuilt, as with a chevron, this would
    // run out of time.
    return waitUntil([&] { return redrawn(which, content) && anchor.isNull(); });
  }
  // The picker's content is no longer `before` (replaced; the old one goes later).
  bool redrawn(Picker which, const QPointer<QWidget> &before) const {
    // A cleared pointer is tested first, because a new widget may get the address of the deleted
    // one and the comparison would then see no change. A picker that has closed also counts as
    // redrawn, so callers check isPickerOpen themselves.
    return before.isNull() || page->pickerContent(which) != before.data();
  }
  // The box symbol of a scene or shot row of the scene picker.
  QString mark(const QString &row) const {
    // The symbol is read from the icon's object name. An empty result means that the row is not
    // shown or has no icon, which differs from square, the unchecked box.
    const QAbstractButton *b = inPicker(Picker::scenes, row);
    const CallSheetUi::SymbolIcon *icon = b ? b->findChild<CallSheetUi::SymbolIcon *>() : nullptr;
    return icon ? icon->objectName() : QString();
  }
  QStringList pageTexts() const {
    QStringList texts;
    for (const QLabel *l : page->findChildren<QLabel *>()) texts << l->text();
    return texts;
  }
};

// Writes an id in the form the day's shotIDs use: lower case and without braces.
QString idOf(const Shot *shot) { return shot->remoteID().toString(QUuid::WithoutBraces).toLower(); }

TEST(CallSheetPickers, ScenePickerStaysOpenWhileItsBoxesAndChevronsApply) {
  // One scene of three shots, then 25 scenes of one shot: the picker scrolls.
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  const QString rooftop = QStringLiteral("1 外 天台");
  // Kept in a list because the expected shot ids further down are taken from these objects.
  QList<Shot *> roof = {shot(s, 1, "1", "1 外 天台", "日景", "远景"), shot(s, 2, "2", "1 外 天台", "日景", "近景"),
                        shot(s, 3, "3", "1 外 天台", "夜景", "特写")};
  // Makes scenes 场01 to 场25 with shot numbers 11 to 35. The numbers start above 10 so that the
  // rows 1, 2 and 3 looked up below belong to the first scene.
  for (int i = 1; i <= 25; ++i) {
    // The byte arrays are named because shot takes plain char pointers, which have to stay valid
    // until the call returns.
    const QByteArray number = QByteArray::number(10 + i);
    const QByteArray scene = QStringLiteral("场%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    shot(s, 3 + i, number.constData(), scene.constData(), "夜景", "空镜");
  }
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  s.day->setProject(s.project);
  s.ctx.save();
  PickerDesk desk(s);
  CallSheetPage &page = *desk.page;
  const QString anchor = QStringLiteral("选择场次");
  QTest::mouseClick(named<QAbstractButton>(&page, anchor), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::scenes));

  // The chevron opens the scene inside the open picker; the page itself is not built again.
  QAbstractButton *box = desk.inPicker(Picker::scenes, rooftop);
  ASSERT_NE(box, nullptr);
  QPointer<QAbstractButton> chooseBefore(named<QAbstractButton>(&page, anchor));
  QPointer<QWidget> content(page.pickerContent(Picker::scenes));
  // Many scenes have a control with this name, so the search starts at the parent of this scene's
  // own box and finds the chevron beside it.
  QTest::mouseClick(named<QAbstractButton>(box->parentWidget(), QStringLiteral("选择镜头")), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return desk.redrawn(Picker::scenes, content); }));
  EXPECT_TRUE(page.isPickerOpen(Picker::scenes));
  // The button on the page still exists, which shows that only the picker's content was replaced.
  EXPECT_FALSE(chooseBefore.isNull());
  EXPECT_TRUE(page.expandedScenes().contains(rooftop));
  // The row for shot 2 exists only while its scene is unfolded; a closed scene would give an empty
  // string here.
  EXPECT_EQ(desk.mark(QStringLiteral("2")), QStringLiteral("square"));

  // Each box click writes the day, the page is built again from it, and the picker stays open
  // with the boxes redrawn.
  struct Step {
    // One click and the state expected after it: what the day stores, the boxes of the scene and
    // of shot 2, and the title on the page.
    const char *click;
    QStringList sceneNames;
    QStringList shotIDs;
    const char *sceneMark;
    const char *shot2Mark;
    const char *title;
  };
  // A fully chosen scene is stored by name, a partly chosen one as shot ids. Choosing the scene
  // stores its name; clicking shot 2 replaces the name by the ids of shots 1 and 3; clicking it
  // again completes the scene, so the ids fold back into the name; the last click empties both
  // lists.
  const QList<Step> steps = {
      {"1 外 天台", {rooftop}, {}, "checkmark.square.fill", "checkmark.square.fill", "今日场次 / 3 个镜头"},
      {"2", {}, {idOf(roof[0]), idOf(roof[2])}, "minus.square.fill", "square", "今日场次 / 2 个镜头"},
      {"2", {rooftop}, {}, "checkmark.square.fill", "checkmark.square.fill", "今日场次 / 3 个镜头"},
      {"1 外 天台", {}, {}, "square", "square", "今日场次 / 0 个镜头"},
  };
  for (const Step &step : steps) {
    const QString click = QString::fromUtf8(step.click);
    ASSERT_TRUE(desk.pick(Picker::scenes, click, anchor)) << step.click;
    EXPECT_TRUE(page.isPickerOpen(Picker::scenes)) << step.click;
    EXPECT_EQ(s.day->sceneNames(), step.sceneNames) << step.click;
    EXPECT_EQ(s.day->shotIDs(), step.shotIDs) << step.click;
    EXPECT_EQ(desk.mark(rooftop), QString::fromLatin1(step.sceneMark)) << step.click;
    EXPECT_EQ(desk.mark(QStringLiteral("2")), QString::fromLatin1(step.shot2Mark)) << step.click;
    EXPECT_TRUE(desk.pageTexts().contains(QString::fromUtf8(step.title))) << step.click;
    EXPECT_TRUE(s.day->needsSync());
  }

  // Scrolled to the last scene, a click there keeps the list where it was.
  const auto scroller = [&] { return page.pickerContent(Picker::scenes)->findChild<QScrollArea *>(); };
  // The scroll area is looked up anew at each use because a pick replaces the picker's content.
  // bar below belongs to the old content and must not be used after the next pick.
  ASSERT_NE(scroller(), nullptr);
  QScrollBar *bar = scroller()->verticalScrollBar();
  // Without room to scroll the position would be 0 before and after, and the check would prove
  // nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  const int bottom = bar->value();
  ASSERT_TRUE(desk.pick(Picker::scenes, QStringLiteral("场25"), anchor));
  EXPECT_EQ(desk.mark(QStringLiteral("场25")), QStringLiteral("checkmark.square.fill"));
  EXPECT_EQ(scroller()->verticalScrollBar()->value(), bottom);

  // An outside click closes it; reopened, the scene is still open.
  QTest::mouseClick(page.contentColumn(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(page.isPickerOpen(Picker::scenes));
  QTest::mouseClick(named<QAbstractButton>(&page, anchor), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::scenes));
  // Finding a row for shot 3 shows that the scene is still unfolded; its box is empty because the
  // last step took the scene off the day.
  EXPECT_EQ(desk.mark(QStringLiteral("3")), QStringLiteral("square"));

  // After a pick redraws it, Escape still closes it: the keyboard stays in the picker.
  ASSERT_TRUE(desk.pick(Picker::scenes, QStringLiteral("场01"), anchor));
  // The window's own focus widget, not the application's: another test's window going away may leave no
  // window active, which says nothing about where this window keeps its keys.
  QWidget *focus = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    focus = desk.window.focusWidget();
    const QWidget *card = page.pickerContent(Picker::scenes);
    // Climbs from the picker's content to the ancestor that sits directly in the window. The wait
    // ends once the window's focus widget is that ancestor or lies inside it.
    for (; card != nullptr && card->parentWidget() != &desk.window && card->parentWidget() != nullptr;)
      card = card->parentWidget();
    return focus != nullptr && card != nullptr && (focus == card || card->isAncestorOf(focus));
  }));
  // The key goes to the widget that holds the focus, so the picker can close only if Escape
  // reaches it from there.
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_FALSE(page.isPickerOpen(Picker::scenes));
}

// In a window too low for the page, the crew picker opened from the add button is scrolled into
// view whole.
TEST(CallSheetPickers, CrewPickerOpensWhollyInView) {
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  for (int i = 0; i < 6; ++i)
    s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-%1").arg(i), QStringLiteral("成员%1").arg(i),
                                              std::nullopt, RoleTag::director, std::nullopt, PermissionLevel::canEdit,
                                              QDateTime::currentDateTimeUtc().addSecs(i)))
        ->setProject(s.project);
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  s.day->setProject(s.project);
  s.ctx.save();
  PickerDesk desk(s, 620);
  CallSheetPage &page = *desk.page;
  QTest::mouseClick(named<QAbstractButton>(&page, QStringLiteral("添加人员")), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  // The card includes the frame around the content, and it is the card that has to be fully
  // visible.
  QWidget *card = page.pickerContent(Picker::crew)->parentWidget();
  // The rectangle is worked out again at each poll in the viewport's coordinates, as its position
  // changes while the page scrolls.
  ASSERT_TRUE(waitUntil([&] {
    const QRect shown(card->mapTo(page.viewport(), QPoint(0, 0)), card->size());
    return page.viewport()->rect().contains(shown);
  })) << "card at " << card->mapTo(page.viewport(), QPoint(0, 0)).y() << " + " << card->height() << " in "
      << page.viewport()->height();
}

// The crew picker works from the keys: opened by Return on the add button its first person has
// them, Down and Up move, Return adds, Escape closes and gives them back to the add button; adding
// a person by hand takes them to the new row's name, in view.
TEST(CallSheetPickers, TheCrewPickerWorksFromTheKeys) {
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  for (int i = 0; i < 3; ++i)
    s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-%1").arg(i), QStringLiteral("成员%1").arg(i),
                                              std::nullopt, RoleTag::director, std::nullopt, PermissionLevel::canEdit,
                                              QDateTime::currentDateTimeUtc().addSecs(i)))
        ->setProject(s.project);
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  s.day->setProject(s.project);
  s.ctx.save();
  PickerDesk desk(s, 620);
  CallSheetPage &page = *desk.page;
  // Application-wide focus exists only in an active window, and the keys below are sent to
  // QApplication's focus widget.
  QApplication::setActiveWindow(&desk.window);
  // Sends a key to whatever has the focus at that moment and lets the page settle, so the next
  // step sees rebuilt widgets. The assertion ends only this helper; the test itself goes on.
  const auto key = [](Qt::Key k) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k);
    EXPECT_TRUE(Pictures::settle());
  };
  const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QString(); };
  named<QAbstractButton>(&page, QStringLiteral("添加人员"))->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  EXPECT_TRUE(page.pickerContent(Picker::crew)->isAncestorOf(QApplication::focusWidget()));
  // People are compared by the name of the focused row, since a rebuild may replace the widget
  // itself.
  const QString first = focusedName();
  key(Qt::Key_Down);
  const QString second = focusedName();
  EXPECT_NE(second, first);
  EXPECT_TRUE(page.pickerContent(Picker::crew)->isAncestorOf(QApplication::focusWidget()));
  key(Qt::Key_Up);
  EXPECT_EQ(focusedName(), first);
  key(Qt::Key_Return);
  // The day started without crew, so one member means that Return added the focused person.
  ASSERT_TRUE(waitUntil([&] { return s.day->members().size() == 1; }));
  EXPECT_TRUE(Pictures::settle());
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  EXPECT_TRUE(page.pickerContent(Picker::crew)->isAncestorOf(QApplication::focusWidget())) << "the keys stay in the picker";
  key(Qt::Key_Escape);
  EXPECT_FALSE(page.isPickerOpen(Picker::crew));
  EXPECT_EQ(focusedName(), QStringLiteral("添加人员"));

  key(Qt::Key_Return);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  QAbstractButton *manual = desk.inPicker(Picker::crew, QStringLiteral("手动添加（不在成员里的人）"));
  ASSERT_NE(manual, nullptr);
  manual->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return s.day->members().size() == 2; }));
  EXPECT_TRUE(Pictures::settle());
  // The cast gives null unless the focus is in a line edit, so the assertion also proves that the
  // keys have left the picker.
  auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->placeholderText(), QStringLiteral("姓名"));
  EXPECT_TRUE(name->text().isEmpty()) << "the new row's name, not the picked person's";
  // The window is only 620 high, so the new row may lie below the visible part; the page has to
  // scroll to it for this to hold.
  const QRect shown(name->mapTo(page.viewport(), QPoint(0, 0)), name->size());
  EXPECT_TRUE(page.viewport()->rect().contains(shown)) << shown.y() << " in " << page.viewport()->height();
}

// The card column stays where it is when the page grows past the window and starts to scroll.
// A time stepped and typed under the keys is saved at once, but the page is made again only when
// the keys leave the field: the field the keys are on stays, so each step is heard as itself.
TEST(CallSheetPickers, ATimeUnderTheKeysIsSavedWithoutMakingThePageAgain) {
  Scene s;
  plainDay(s);
  s.day->setCallTime(QDateTime(QDate(2026, 6, 21), QTime(6, 0)));
  s.ctx.save();
  PickerDesk desk(s, 1400);
  CallSheetPage &page = *desk.page;
  QApplication::setActiveWindow(&desk.window);
  // A QPointer, because its turning null is how the test sees that the page was built again.
  QPointer<TimeField> field = named<TimeField>(&page, QStringLiteral("集合时间"));
  ASSERT_FALSE(field.isNull());
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_Up);
  // Goes on from the stepped value without leaving the field. The digits land in the minutes, so a
  // call at 6:00 ends as 06:12 with the hour unchanged.
  QTest::keyClicks(field, QStringLiteral("12"));
  // Gives a pending rebuild time to happen; checked directly after the keys, the field would still
  // exist in either case.
  ASSERT_TRUE(Pictures::settle());
  ASSERT_FALSE(field.isNull()) << "the page was made again under the keys";
  EXPECT_EQ(s.day->callTime()->toLocalTime().time(), QTime(6, 12));
  EXPECT_EQ(field->displayText(), QStringLiteral("06:12"));
  field->clearFocus();
  ASSERT_TRUE(waitUntil([&] { return field.isNull(); })) << "the page is made again once the keys left";
  // Looked up again, since the first field is gone; the new one takes its text from the saved day.
  EXPECT_EQ(named<TimeField>(&page, QStringLiteral("集合时间"))->displayText(), QStringLiteral("06:12"));
}

TEST(CallSheetPickers, TheCardColumnDoesNotMoveWhenThePageStartsToScroll) {
  Scene s;
  plainDay(s);
  s.ctx.save();
  PickerDesk desk(s, 2300);
  CallSheetPage &page = *desk.page;
  const auto columnX = [&] { return page.contentColumn()->mapTo(&page, QPoint(0, 0)).x(); };
  // The starting position has to be measured without scrolling, or the comparison would not cover
  // the moment the scroll bar appears.
  ASSERT_FALSE(page.verticalScrollBar()->isVisible() && page.verticalScrollBar()->maximum() > 0);
  const int before = columnX();
  // Forty crew rows make the page higher than its 2300 window. They are added to the store alone;
  // the page picks them up after the save.
  for (int i = 0; i < 40; ++i) {
    auto *m = s.ctx.insert(std::make_unique<ShootDayMember>(QStringLiteral("人员%1").arg(i), QStringLiteral("场务"), std::nullopt, i));
    m->setDay(s.day);
  }
  s.ctx.save();
  ASSERT_TRUE(waitUntil([&] { return page.verticalScrollBar()->maximum() > 0; }));
  ASSERT_TRUE(Pictures::settle());  // the layout the scroll bar brings
  EXPECT_EQ(columnX(), before);
}

// "导出" and the gear list's "+" look pressed exactly while their menus are open: a second press,
// a chosen entry and a click elsewhere each close the menu and release the button.
TEST(CallSheetPickers, MenuButtonsLookPressedWhileTheirMenusAreOpen) {
  Scene s;
  fillDay(s);
  ShootDay *exported = nullptr;
  CallSheetPage::Hooks hooks;
  // The hook only records which day it was given, so the test can check the choice without
  // producing a file. exported starts as null, so a hook that is not called fails the comparison.
  hooks.exportLongImage = [&](Project *, ShootDay *day) { exported = day; };
  PickerDesk desk(s, 2300, hooks);
  CallSheetPage *page = desk.page;
  // Menus are looked for in the top-level windows, by a visible label with the given text.
  const auto menuShows = [](const QString &text) {
    for (QWidget *top : QApplication::topLevelWidgets())
      for (QLabel *l : top->findChildren<QLabel *>())
        if (l->isVisible() && l->text() == text) return true;
    return false;
  };
  auto *exportButton = qobject_cast<GhostButton *>(named<QAbstractButton>(page, qvtr("导出")));
  ASSERT_NE(exportButton, nullptr);
  ASSERT_NE(exportButton->findChild<QWidget *>(QStringLiteral("chevron.down")), nullptr);
  EXPECT_FALSE(exportButton->isActive());
  QTest::mouseClick(exportButton, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return menuShows(qvtr("长图")); }));
  EXPECT_TRUE(exportButton->isActive());
  // The second press has to close the menu and must not open it again at once, which is why the
  // menu's absence is waited for.
  QTest::mouseClick(exportButton, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !menuShows(qvtr("长图")); }));
  EXPECT_FALSE(exportButton->isActive());
  QTest::mouseClick(exportButton, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return menuShows(qvtr("长图")); }));
  QAbstractButton *longImage = nullptr;
  // Searches the top-level windows until one of them holds the entry; named looks at children and
  // skips hidden menus.
  for (QWidget *top : QApplication::topLevelWidgets())
    if (!longImage) longImage = named<QAbstractButton>(top, qvtr("长图"));
  ASSERT_NE(longImage, nullptr);
  QTest::mouseClick(longImage, Qt::LeftButton);
  EXPECT_EQ(exported, s.day);
  EXPECT_FALSE(exportButton->isActive());

  auto *add = qobject_cast<GhostButton *>(named<QAbstractButton>(page, qvtr("添加器材")));
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return menuShows(qvtr("添加到分类")); }));
  EXPECT_TRUE(add->isActive());
  QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_TRUE(waitUntil([&] { return !menuShows(qvtr("添加到分类")); }));
  EXPECT_FALSE(add->isActive());
}

// An empty crew card beside taller notes centres its text in the height left under its title bar;
// an avatar's initial is the first character as a person sees it, not half of one.
TEST(CallSheetPickers, CrewCardCentresItsEmptyTextAndTakesWholeInitials) {
  Scene s;
  plainDay(s);
  // Eight lines make the notes card higher than an empty crew card would be by itself, and the
  // crew card beside it is stretched to match.
  s.day->setNote(QStringLiteral("第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行"));
  s.ctx.save();
  PickerDesk desk(s);
  CallSheetPage &page = *desk.page;
  QWidget *crew = page.widget()->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName));
  ASSERT_NE(crew, nullptr);
  QWidget *notes = named<QWidget>(page.widget(), qvtr("拍摄备注"));
  ASSERT_NE(notes, nullptr);
  ASSERT_GT(notes->height(), 96);
  auto *empty = crew->findChild<QWidget *>(QStringLiteral("crewEmpty"));
  ASSERT_NE(empty, nullptr);
  QLabel *text = empty->findChild<QLabel *>();
  ASSERT_NE(text, nullptr);
  const int centre = text->mapTo(crew, text->rect().center()).y();
  // The free area runs from the title bar's lower edge to the card's bottom, so its middle is half
  // the sum of the two. With a bar of 40 and a card of 240, for example, that is 140 and not 120,
  // the middle of the card.
  EXPECT_NEAR(centre, (CallSheetStyle::titleBarHeight + crew->height()) / 2, 3) << crew->height();
  // Makes sure that the card really is higher than its text needs; in a tight card the text would
  // be centred wherever the layout put it.
  EXPECT_GT(crew->height(), CallSheetStyle::titleBarHeight + 22 * 2 + text->sizeHint().height() + 20);

  // The emoji takes two UTF-16 units in a QString, so taking the first QChar would yield half a
  // character.
  auto *person = s.ctx.insert(std::make_unique<ShootDayMember>(QStringLiteral("🎬阿杰"), QString(), std::nullopt, 1));
  person->setDay(s.day);
  // Rebuilding destroys the old cards, which is why crew is looked up again below. The new person
  // was not saved, so the rebuild is asked for directly.
  page.rebuild();
  crew = page.widget()->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName));
  ASSERT_NE(crew, nullptr);
  const QList<AvatarImage *> avatars = crew->findChildren<AvatarImage *>();
  ASSERT_EQ(avatars.size(), 1);
  EXPECT_EQ(avatars.first()->initial(), QStringLiteral("🎬"));
}

TEST(CallSheetPickers, CrewPickerStaysOpenAndTheAddedPersonTurnsCheckedAndDisabled) {
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  const QDateTime joined = QDateTime::currentDateTimeUtc();
  // Adds a project member. The order is added in seconds to one common start time, which gives the
  // members distinct, predictable times.
  const auto member = [&](const char *user, const char *name, std::optional<QString> avatar, RoleTag role, int order) {
    s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QString::fromLatin1(user), QString::fromUtf8(name),
                                              avatar, role, std::nullopt, PermissionLevel::canEdit, joined.addSecs(order)))
        ->setProject(s.project);
  };
  // Two of the three members have their pictures in the cache before the page exists; 周摄影 has no
  // avatar and stands for the case with an initial.
  cachedAvatar(QStringLiteral("u-lin/a.jpg"), 40);
  cachedAvatar(QStringLiteral("u-zhao/b.jpg"), 160);
  member("u-lin", "林导", QStringLiteral("u-lin/a.jpg"), RoleTag::director, 1);
  member("u-zhou", "周摄影", std::nullopt, RoleTag::cinematographer, 2);
  member("u-zhao", "赵灯光", QStringLiteral("u-zhao/b.jpg"), RoleTag::gaffer, 3);
  const QDate date(2026, 6, 21);
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(date, QTime(0, 0)), 1));
  s.day->setProject(s.project);
  // The day has an on-set time but no call time, and a person added later is expected to get these
  // 7:00 as their own call.
  s.day->setOnSetTime(QDateTime(date, QTime(7, 0)));
  // A linked entry whose user id is written in capitals.
  auto *zhao = s.ctx.insert(std::make_unique<ShootDayMember>(QStringLiteral("赵灯光"), QStringLiteral("灯光"),
                                                             std::nullopt, 4));
  // The membership's id is u-zhao in small letters. The entry still shows that member's picture,
  // so user ids are matched without regard to case.
  zhao->setUserID(QStringLiteral("U-ZHAO"));
  zhao->setDay(s.day);
  s.ctx.save();
  PickerDesk desk(s);
  CallSheetPage &page = *desk.page;
  const QString anchor = QStringLiteral("添加人员");
  // A lambda and not a pointer, because the crew card is replaced whenever the page is rebuilt.
  const auto crewCard = [&] { return page.widget()->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName)); };
  const auto crewAvatars = [&] {
    QStringList out;
    for (const AvatarImage *a : crewCard()->findChildren<AvatarImage *>())
      out << QStringLiteral("%1:%2").arg(a->initial(), a->hasImage() ? a->path().value_or(QString()) : QStringLiteral("-"));
    return out;
  };
  EXPECT_EQ(crewAvatars(), QStringList{QStringLiteral("赵:u-zhao/b.jpg")});

  // The picker card lies over the crew card's top trailing corner (14 in, 46 down), 252 wide, in
  // the page's content and above it (a click in its middle reaches the card), also after rebuilds.
  const auto placed = [&] {
    // Returns false while a part is missing, so it can be polled during a rebuild. The card has to
    // be a direct child of the page's content, since its geometry is compared in that widget's
    // coordinates.
    QWidget *content = page.pickerContent(Picker::crew);
    QWidget *card = content ? content->parentWidget() : nullptr;
    if (card == nullptr || card->parentWidget() != page.widget() || crewCard() == nullptr) return false;
    const QPoint corner = crewCard()->mapTo(page.widget(), QPoint(crewCard()->width(), 0));
    QWidget *hit = page.widget()->childAt(card->geometry().center());
    // The card's top right corner has to be 14 left of and 46 below the crew card's. With that
    // corner at x = 1000 the card ends at 986 and, being 252 wide, starts at 734.
    return card->width() == 252 && card->geometry().topLeft() + QPoint(card->width(), 0) == corner + QPoint(-14, 46) &&
           hit != nullptr && (hit == card || card->isAncestorOf(hit));
  };
  QTest::mouseClick(named<QAbstractButton>(&page, anchor), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  EXPECT_TRUE(waitUntil(placed));
  // Candidates show their pictures at once from the cache, else the initial.
  QAbstractButton *lin = desk.inPicker(Picker::crew, QStringLiteral("林导"));
  ASSERT_NE(lin, nullptr);
  const AvatarImage *linAvatar = lin->findChild<AvatarImage *>();
  ASSERT_NE(linAvatar, nullptr);
  EXPECT_TRUE(linAvatar->hasImage());
  EXPECT_FALSE(desk.inPicker(Picker::crew, QStringLiteral("周摄影"))->findChild<AvatarImage *>()->hasImage());

  ASSERT_TRUE(desk.pick(Picker::crew, QStringLiteral("林导"), anchor));
  EXPECT_TRUE(page.isPickerOpen(Picker::crew));
  EXPECT_TRUE(waitUntil(placed));
  ASSERT_EQ(s.day->orderedMembers().size(), 2);
  const ShootDayMember *added = s.day->orderedMembers().last();
  EXPECT_EQ(added->name(), QStringLiteral("林导"));
  EXPECT_EQ(added->userID(), QStringLiteral("u-lin"));
  // The existing entry has order 4, so the new one gets 5: one above the highest order, not the
  // number of people plus one.
  EXPECT_EQ(added->sortOrder(), 5);
  EXPECT_EQ(added->callTime(), QDateTime(date, QTime(7, 0)));
  // The added person's row: checked, dimmed, disabled; the others unchanged.
  lin = desk.inPicker(Picker::crew, QStringLiteral("林导"));
  // Fetched again because the pick rebuilt the picker and the earlier row is gone.
  ASSERT_NE(lin, nullptr);
  EXPECT_FALSE(lin->isEnabled());
  EXPECT_NE(lin->findChild<QWidget *>(QStringLiteral("checkmark")), nullptr);
  const auto *dim = qobject_cast<QGraphicsOpacityEffect *>(lin->graphicsEffect());
  ASSERT_NE(dim, nullptr);
  EXPECT_DOUBLE_EQ(dim->opacity(), 0.55);
  QAbstractButton *zhou = desk.inPicker(Picker::crew, QStringLiteral("周摄影"));
  EXPECT_TRUE(zhou->isEnabled());
  EXPECT_EQ(zhou->findChild<QWidget *>(QStringLiteral("checkmark")), nullptr);
  EXPECT_EQ(crewAvatars(), (QStringList{QStringLiteral("赵:u-zhao/b.jpg"), QStringLiteral("林:u-lin/a.jpg")}));

  // A second click on the dimmed row adds nobody; the manual row closes the picker.
  QTest::mouseClick(lin, Qt::LeftButton);
  // A disabled button takes no click, so the same person cannot be entered twice this way.
  EXPECT_EQ(s.day->members().size(), 2);
  QTest::mouseClick(desk.inPicker(Picker::crew, QStringLiteral("手动添加（不在成员里的人）")), Qt::LeftButton);
  EXPECT_FALSE(page.isPickerOpen(Picker::crew));
  ASSERT_EQ(s.day->orderedMembers().size(), 3);
  // The row made by hand starts with an empty name and no user id, so it is linked to no member.
  EXPECT_TRUE(s.day->orderedMembers().last()->name().isEmpty());
  EXPECT_FALSE(s.day->orderedMembers().last()->userID().has_value());

  // Reopened: the add button only opens it, a click on a field of the crew card leaves it open, a
  // click on the page background closes it.
  ASSERT_TRUE(waitUntil([&] { return s.day->orderedMembers().size() == 3 && crewCard() != nullptr; }));
  QTest::mouseClick(named<QAbstractButton>(&page, anchor), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  QTest::mouseClick(named<QAbstractButton>(&page, anchor), Qt::LeftButton);
  // Unlike the menu buttons, the add button does not toggle: a press while the picker is open
  // leaves it open.
  EXPECT_TRUE(page.isPickerOpen(Picker::crew));
  QLineEdit *nameField = crewCard()->findChild<QLineEdit *>();
  ASSERT_NE(nameField, nullptr);
  QTest::mouseClick(nameField, Qt::LeftButton);
  EXPECT_TRUE(page.isPickerOpen(Picker::crew));
  QTest::mouseClick(page.pickerContent(Picker::crew), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(page.isPickerOpen(Picker::crew));
  // This click lands on the content widget itself, outside both the picker and the crew card.
  QTest::mouseClick(page.widget(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_FALSE(page.isPickerOpen(Picker::crew));
}

// Motion, driven by the animation clock: the crew member picker grows from 98.5 % about its top
// trailing corner as it fades in over 0.14 s ease-out; its entries take clicks at once; a close
// mid-way acts at once (the card goes) and its picture shrinks back from where it stood, then goes.
TEST(CallSheetMotion, MemberPickerGrowsFromItsCornerAndACloseActsAtOnce) {
  Scene s;
  s.project = s.ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                     QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  for (int i = 0; i < 3; ++i)
    s.ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-%1").arg(i), QStringLiteral("成员%1").arg(i),
                                              std::nullopt, RoleTag::director, std::nullopt, PermissionLevel::canEdit,
                                              QDateTime::currentDateTimeUtc().addSecs(i)))
        ->setProject(s.project);
  s.day = s.ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  s.day->setProject(s.project);
  s.ctx.save();
  PickerDesk desk(s, 900);
  CallSheetPage &page = *desk.page;
  // Created once the desk has settled; from here on the test moves the motion forward in steps
  // through advance.
  AnimationClock clock;
  // Finds the scaled picture that stands in for the card during the motion. Only direct children
  // of the page's content are searched.
  const auto pictures = [&] {
    return page.widget()->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
  };
  QTest::mouseClick(named<QAbstractButton>(&page, QStringLiteral("添加人员")), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  QPointer<QWidget> card = page.pickerContent(Picker::crew)->parentWidget();
  MotionValue *grow = Motion::find(card, "motion-grow");
  ASSERT_TRUE(grow && grow->isRunning());
  EXPECT_EQ(grow->curve(), MotionCurve::easeOut(140));
  // 48 of 140 ms is about 0.34 of the time. An ease-out curve is ahead of the clock at that point,
  // so the value is above 0.3 and still below 1.
  clock.advance(48);
  const qreal shown = grow->value();
  EXPECT_GT(shown, 0.3);
  EXPECT_LT(shown, 1);
  ASSERT_EQ(pictures().size(), 1);
  EXPECT_EQ(pictures()[0]->geometry(), card->geometry());
  EXPECT_EQ(pictures()[0]->property("motionScale").toReal(), 0.985);
  // The anchor is given as fractions of the size: (1, 0) is the right end of the top edge, the
  // corner that stays in place while the picture grows.
  EXPECT_EQ(pictures()[0]->property("motionAnchor").toPointF(), QPointF(1, 0));
  // The pointer finds the card under its picture.
  const QPoint inside = card->geometry().center();
  // The picture has the same geometry as the card, so it must let the pointer through; otherwise
  // the entries could not be clicked until the motion ended.
  QWidget *hit = page.widget()->childAt(inside);
  EXPECT_TRUE(hit == card || card->isAncestorOf(hit));
  page.closePicker(Picker::crew);
  EXPECT_FALSE(page.isPickerOpen(Picker::crew));
  // The card may already be deleted or merely hidden; either satisfies the check.
  EXPECT_FALSE(card && card->isVisible());  // at once
  ASSERT_EQ(pictures().size(), 1);
  // Once the picker is closed the motion is found on the picture, no longer on the card, so the
  // shrinking does not depend on the card being alive.
  MotionValue *shrink = Motion::find(pictures()[0], "motion-grow");
  ASSERT_TRUE(shrink);
  EXPECT_EQ(shrink->target(), 0);
  EXPECT_NEAR(shrink->value(), shown, 1e-9);  // from where it stood
  // More than the 140 ms of the whole curve, so the shrinking is over; the widgets released with
  // deleteLater are then removed by the next line.
  clock.advance(160);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(card.isNull());
  EXPECT_TRUE(pictures().isEmpty());

  // Reduced motion: there and gone at once.
  Motion::setReduced(true);
  QTest::mouseClick(named<QAbstractButton>(&page, QStringLiteral("添加人员")), Qt::LeftButton);
  ASSERT_TRUE(page.isPickerOpen(Picker::crew));
  card = page.pickerContent(Picker::crew)->parentWidget();
  EXPECT_TRUE(card->isVisible());
  // With reduced motion there is neither a fade on the card nor a picture in front of it.
  EXPECT_FALSE(card->graphicsEffect());
  EXPECT_TRUE(pictures().isEmpty());
  page.closePicker(Picker::crew);
  EXPECT_TRUE(pictures().isEmpty());
  // The setting is held by Motion for the whole process, so the override is taken back for the
  // tests that follow.
  Motion::setReduced(std::nullopt);
}

// The weather refresh icon turns one full turn per 0.8 s, linearly, while it spins, and stands
// upright when it stops.
TEST(CallSheetMotion, RefreshIconTurnsLinearlyWhileTheWeatherLoads) {
  AnimationClock clock;
  QWidget button;
  button.resize(16, 16);
  button.show();
  // Declared after its parent button and therefore destroyed first, which takes it out of the
  // parent's children. In the other order the button would delete an object that lives on the
  // stack.
  CallSheetUi::SpinningSymbol icon(QStringLiteral("arrow.clockwise"), 9, ThemeColors::Role::textTertiary, &button);
  icon.setSpinning(true);
  MotionValue *turn = Motion::find(&icon, "turn");
  ASSERT_TRUE(turn && turn->isRunning());
  EXPECT_EQ(turn->curve(), MotionCurve::linear(800));
  clock.advance(400);
  // Half of the 800 ms turn is 180 degrees; the tolerance allows for the clock moving in frames.
  EXPECT_NEAR(icon.angle(), 180, 10);
  clock.advance(600);  // past a full turn: the next one is under way
  EXPECT_TRUE(turn->isRunning());
  // 1000 ms in total is one turn and 200 ms, and 200 / 800 of 360 degrees is 90.
  EXPECT_NEAR(icon.angle(), 90, 16);
  icon.setSpinning(false);
  EXPECT_EQ(icon.angle(), 0);
  EXPECT_FALSE(turn->isRunning());
}

}  // namespace
