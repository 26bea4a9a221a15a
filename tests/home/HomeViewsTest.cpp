// Pictures of the home page (light and dark, with projects and empty), what it shows, and the
// accessible names of its controls.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "home/HomePage.h"
#include "library/ProjectCard.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLabel>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using ThemeColors::Role;

namespace {

using Pictures::Picture;

// The picture, with every shown label's text drawn in it.
Picture take(QWidget &view, const QString &name) {
  Picture picture = Pictures::take(view, name);
  const QStringList blank = Pictures::blankTexts(view, picture.image);
  // A failed expectation is reported but does not end the function, so the picture is still
  // returned. The ASSERT macros cannot be used here, as they need a function returning void.
  EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
  return picture;
}

// A store with three projects, shots of every status, and two upcoming days.
void fill(ModelContext &ctx) {
  const char *names[] = {"夏日广告片", "城市纪录短片", "竖屏剧第 3 集", "品牌 TVC"};
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < 4; ++i) {
    Project *p = addProject(ctx, QString::fromUtf8(names[i]));
    // One hour older for each project, so the first name is the most recent and becomes the one
    // offered to continue.
    p->setUpdatedAt(now.addSecs(-3600 * (i + 1)));
    for (int n = 1; n <= 6 + i; ++n) {
      Shot *s = addShot(ctx, p, n, QStringLiteral("镜头"), false);
      // Multiples of 3 are shot, other multiples of 4 are to be reshot, the rest are pending. Six
      // shots are already enough for all three: 3 and 6 shot, 4 reshoot, 1, 2 and 5 pending.
      s->setStatus(n % 3 == 0 ? ShotStatus::shot : n % 4 == 0 ? ShotStatus::reshoot : ShotStatus::pending);
      // A shot's time counts as activity of its project, so it gets the project's own time and
      // does not disturb the order set above.
      s->setUpdatedAt(now.addSecs(-3600 * (i + 1)));
    }
    // Only the first two projects get a day, tomorrow and the day after, so the page shows two day
    // rows beside four projects.
    if (i < 2) {
      auto *day = ctx.insert(std::make_unique<ShootDay>(now.addDays(i + 1), 1));
      day->setProject(p);
      day->setLocationName(i == 0 ? QStringLiteral("海边栈道") : QStringLiteral("老城区"));
      day->setCallTime(QDateTime(now.addDays(i + 1).date(), QTime(6, 30)));
    }
  }
  ctx.save();
}

// The parameter is the name of the appearance. It also goes into the picture's name, so the light
// and dark runs do not share one.
class HomePictures : public AppearanceTest {};

TEST_P(HomePictures, WithProjectsAndEmpty) {
  auto machine = signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-pictures.json"));
  for (const bool withProjects : {true, false}) {
    // A new store for each pass, so that nothing from the filled page can reach the empty one.
    auto store = ModelStore::openInMemory();
    ModelContext &ctx = store->mainContext();
    if (withProjects) fill(ctx);
    int opened = 0;
    int library = 0;
    HomePage::Inputs in;
    in.projects = [&ctx] { return ctx.fetch<Project>([](const Project *p) { return p->isLive(); }); };
    in.onOpen = [&opened](Project *) { ++opened; };
    in.onViewAll = [&library] { ++library; };
    in.onNewProject = [] {};
    HomePage page(ctx, prefs, *machine->client, in);
    page.resize(1100, 860);
    page.show();
    const QString name = QStringLiteral("home-%1-%2").arg(withProjects ? QStringLiteral("projects") : QStringLiteral("empty"),
                                                          QString::fromLatin1(GetParam()));
    const Picture picture = take(page, name);
    // A point 8 px in from the lower left corner lies outside the content and shows the bare
    // window background.
    EXPECT_EQ(picture.image.pixelColor(8, picture.image.height() - 8), ThemeColors::color(Role::windowBackground, dark))
        << name.toStdString();
    // A page that was not really drawn has very few colours. The empty state has much less in it
    // than the page with projects, hence its lower bound.
    EXPECT_GT(picture.colours, withProjects ? 60 : 8) << name.toStdString();
    EXPECT_TRUE(AccessibilityAudit::findings(&page).isEmpty())
        << AccessibilityAudit::findings(&page).join(QLatin1Char('\n')).toStdString();
    // The words before the wave change with the time of day, so only the end of the line is fixed.
    // The date line below is checked the same way.
    EXPECT_TRUE(page.greetingLine().endsWith(QStringLiteral(" 👋")));
    if (withProjects) {
      EXPECT_FALSE(page.showsEmptyState());
      EXPECT_EQ(page.continueProjectName(), QStringLiteral("夏日广告片"));
      EXPECT_EQ(page.recentProjectNames().size(), 4);
      EXPECT_TRUE(page.dateLine().endsWith(QStringLiteral(" · 4 个进行中的项目")));
      ASSERT_EQ(page.dayRows().size(), 2);
      // The continue card sits on the surface colour.
      const QPoint card = page.continueButton()->parentWidget()->mapTo(&page, QPoint(200, 8));
      EXPECT_EQ(picture.image.pixelColor(card), ThemeColors::color(Role::surface, dark)) << name.toStdString();
      // A day row opens its project through the same callback as the continue button, so the two
      // clicks together count 2.
      page.dayRows().first()->click();
      page.continueButton()->click();
      EXPECT_EQ(opened, 2);
    } else {
      EXPECT_TRUE(page.showsEmptyState());
      ASSERT_TRUE(page.newProjectButton());
      EXPECT_TRUE(page.dateLine().endsWith(QStringLiteral(" · 0 个进行中的项目")));
      // The cat picture heads the empty state, fitted into 96 × 96.
      auto *cat = page.findChild<QLabel *>(QStringLiteral("homeEmptyPicture"));
      ASSERT_NE(cat, nullptr);
      // The size in device-independent pixels, so the 96 also holds on a screen with a higher
      // pixel ratio. The longer side is exactly 96 and the other no more, which is what fitting
      // with the proportions kept gives.
      const QSizeF shown = cat->pixmap().deviceIndependentSize();
      EXPECT_EQ(std::max(shown.width(), shown.height()), 96);
      EXPECT_LE(std::min(shown.width(), shown.height()), 96);
      EXPECT_TRUE(cat->isVisible());
      // The title and its hint stand 10 apart, closer than the rows around them.
      const auto label = [&page](const char *text) -> QLabel * {
        // Hidden labels are passed over, so a text that exists but is not on screen counts as
        // missing and gives null.
        for (QLabel *l : page.findChildren<QLabel *>())
          if (l->isVisible() && l->text() == QString::fromUtf8(text)) return l;
        return nullptr;
      };
      QLabel *title = label("还没有项目");
      QLabel *hint = label("新建你的第一个项目，马上开始拆分镜。");
      ASSERT_TRUE(title && hint);
      // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a title ending at
      // 119 and a hint starting at 130 have 130 - 119 - 1 = 10 px between them. geometry() is
      // relative to the parent, so the difference means something only while the labels share one.
      EXPECT_EQ(hint->geometry().top() - title->geometry().bottom() - 1, 10);
      EXPECT_EQ(title->geometry().top() - cat->geometry().bottom() - 1, 16);
    }
  }
}

// From the keys: Return on the focused "继续" opens the project; the new-project tip names the
// key combination as this platform writes it.
TEST(HomeKeys, ReturnPressesContinueAndTheTipNamesCtrlN) {
  auto machine = signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-keys.json"));
  ModelContext &ctx = machine->context();
  addProject(ctx, QStringLiteral("继续的项目"));
  ctx.save();
  int opened = 0;
  HomePage::Inputs in;
  in.projects = [&ctx] { return ctx.fetch<Project>([](const Project *p) { return p->isLive(); }); };
  in.onOpen = [&opened](Project *) { ++opened; };
  in.onNewProject = [] {};
  HomePage page(ctx, prefs, *machine->client, in);
  page.resize(1100, 700);
  page.show();
  // Keyboard focus goes to a widget of the active window, so the page is made active before the
  // button asks for focus.
  QApplication::setActiveWindow(&page);
  ASSERT_TRUE(Pictures::settle());
  ASSERT_NE(page.continueButton(), nullptr);
  page.continueButton()->setFocus(Qt::TabFocusReason);
  // The key goes to whatever widget holds the focus, not to the button by name, so the test also
  // fails if the button did not accept it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(opened, 1);
  ASSERT_NE(page.newProjectButton(), nullptr);
  EXPECT_EQ(page.newProjectButton()->toolTip(), QStringLiteral("新建项目（Ctrl+N）"));
}

TEST(HomeDaysList, TheWheelScrollsALongListAndNeverThePage) {
  auto machine = signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-wheel.json"));
  ModelContext &ctx = machine->context();
  Project *p = addProject(ctx, QStringLiteral("长列表"));
  // Nine days from tomorrow on, more than the list shows at once, so it has something to scroll.
  for (int i = 1; i <= 9; ++i) {
    auto *day = ctx.insert(std::make_unique<ShootDay>(QDateTime::currentDateTime().addDays(i), i));
    day->setProject(p);
  }
  ctx.save();
  HomePage::Inputs in;
  in.projects = [&ctx] { return ctx.fetch<Project>(); };
  HomePage page(ctx, prefs, *machine->client, in);
  // The low window makes the page itself scrollable too. Both bars can then move, and the test can
  // tell which of them took the wheel.
  page.resize(1100, 500);
  page.show();
  ASSERT_TRUE(Pictures::settle());
  ASSERT_EQ(page.dayRows().size(), 9);
  // A rule between two days, none before the first.
  const QWidget *lines = page.dayRows().first()->parentWidget();
  EXPECT_EQ(lines->findChildren<QWidget *>(QStringLiteral("dayDivider")).size(), 8);
  EXPECT_LT(page.dayRows()[0]->geometry().bottom(), lines->findChild<QWidget *>(QStringLiteral("dayDivider"))->y());
  // Walks up from a row to the nearest scroll area around it. The page is a scroll area as well,
  // so finding the page would mean the list has none of its own.
  QWidget *w = page.dayRows().first();
  QScrollArea *list = nullptr;
  while (w && !(list = qobject_cast<QScrollArea *>(w))) w = w->parentWidget();
  ASSERT_TRUE(list && list != &page);
  // Away from the top, so a wheel event that leaked through to the page would show in either
  // direction.
  page.verticalScrollBar()->setValue(40);
  // Captures the pointer by reference, because the list is looked up again further down and the
  // same lambda is then used on the new one. One notch is an angle of 120; positive turns scroll
  // up, negative ones down.
  const auto wheel = [&list](int notches) {
    const QPointF at(list->viewport()->width() / 2.0, 10);
    QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the device (sendEvent would make it synthetic): an ignored one goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(list->viewport(), &event);
  };
  wheel(1);  // at the list's top: nothing moves
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(page.verticalScrollBar()->value(), 40);
  wheel(-1);  // one notch: 16 px
  EXPECT_EQ(list->verticalScrollBar()->value(), 16);
  EXPECT_EQ(page.verticalScrollBar()->value(), 40);

  // Down to one day the list fits, and the wheel over it scrolls the page.
  const QList<ShootDay *> days = ctx.fetch<ShootDay>();
  // Which day stays does not matter, only that one is left. The page has to follow the saved
  // change by itself: the test asks for no rebuild and just waits for the single row.
  for (int i = 1; i < days.size(); ++i) ctx.deleteObject(days.at(i));
  ctx.save();
  ASSERT_TRUE(waitUntil([&] { return page.dayRows().size() == 1; }));
  ASSERT_TRUE(Pictures::settle());
  // The rows were made anew after the change, so the list is found again from the current row
  // instead of using the earlier pointer.
  w = page.dayRows().first();
  list = nullptr;
  while (w && !(list = qobject_cast<QScrollArea *>(w))) w = w->parentWidget();
  ASSERT_TRUE(list && list != &page);
  page.verticalScrollBar()->setValue(40);
  wheel(-1);
  // With nothing to scroll, the list stays at 0 and lets the event go on to the page, which moves
  // down from 40.
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_GT(page.verticalScrollBar()->value(), 40);
}

// A click opens the card's project inside its rounded shape, not in the corners outside it.
TEST(HomeCards, OnlyTheRoundedShapeOpensTheProject) {
  auto machine = signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-cards.json"));
  ModelContext &ctx = machine->context();
  addProject(ctx, QStringLiteral("圆角"));
  ctx.save();
  int opened = 0;
  HomePage::Inputs in;
  in.projects = [&ctx] { return ctx.fetch<Project>(); };
  in.onOpen = [&opened](Project *) { ++opened; };
  HomePage page(ctx, prefs, *machine->client, in);
  page.resize(1100, 900);
  page.show();
  ASSERT_TRUE(Pictures::settle());
  auto *card = page.findChild<ProjectCard *>();
  ASSERT_NE(card, nullptr);
  // All the points clicked here lie inside the widget's rectangle, so only a test against the
  // rounded shape can tell them apart. This one and the next are in the lower corners, outside the
  // curve.
  QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(1, card->height() - 2));
  EXPECT_EQ(opened, 0);
  QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(card->width() - 2, card->height() - 2));
  EXPECT_EQ(opened, 0);
  // Almost as low as the corner points, but 12 px in from the side, where the curve has already
  // come down: this click counts.
  QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(12, card->height() - 4));
  EXPECT_EQ(opened, 1);
  QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, card->rect().center());
  EXPECT_EQ(opened, 2);
}

// Runs the test once for each appearance and uses the value as the suffix of its name, so a
// failure names the appearance. Such suffixes may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Appearances, HomePictures, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
