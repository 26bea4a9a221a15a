// The floating shot card's sizes, placement and keys; the downloadable card's texts, file name,
// rendering and its atomic PNG write.
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "TestEnv.h"
#include "Pictures.h"
#include "SyncTestSupport.h"

#include "board/ShotCardExport.h"
#include "board/ShotCardGeometry.h"
#include "board/ShotCardPanel.h"
#include "board/ShotCardPresenter.h"
#include "board/ShotCardView.h"
#include "TestDisplay.h"
#include "ui/Compositing.h"
#include "platform/Preferences.h"
#include "sync/ReferenceImageFiles.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using namespace SyncTestSupport;
namespace G = ShotCardGeometry;

namespace {

// Builds on an in-memory store, so each test starts from its own project and shot and touches no
// disk. Member order matters: project and shot are made through ctx(), which dereferences store,
// so store has to be initialised first. The number "03" set here is what the file name test and
// the card's "镜号 03" label expect.
struct CardFixture {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx() { return store->mainContext(); }
  Project *project = addProject(ctx(), QStringLiteral("广告片"));
  Shot *shot = addShot(ctx(), project, 1, QStringLiteral("女主推门进来"), false);
  CardFixture() { shot->setShotNumber(QStringLiteral("03")); }
};

}  // namespace

TEST(ShotCardGeometry, ImageHeightAndRatio) {
  // The height is the 380 card width divided by the ratio, capped at 240: 380 / (16/9) = 213.75
  // stays, while 380 / (4/3) = 285 is cut to 240. Portrait and absurdly narrow ratios end at the
  // same cap.
  EXPECT_NEAR(G::imageHeight(16.0 / 9.0), 213.75, 1e-9);
  EXPECT_DOUBLE_EQ(G::imageHeight(4.0 / 3.0), 240);
  EXPECT_NEAR(G::imageHeight(2.39), 159.0, 0.1);
  EXPECT_DOUBLE_EQ(G::imageHeight(9.0 / 16.0), 240);
  EXPECT_DOUBLE_EQ(G::imageHeight(0.1), 240);
  // A null project gives 16:9, and so does a raw orientation value that matches no known one, as
  // the last check of this test shows.
  EXPECT_NEAR(G::cardRatio(nullptr), 16.0 / 9.0, 1e-9);
  CardFixture f;
  f.project->setOrientation(ProjectOrientation::cinema);
  EXPECT_NEAR(G::cardRatio(f.project), 2.39, 1e-9);
  f.project->setOrientationRawValue(QStringLiteral("nonsense"));
  EXPECT_NEAR(G::cardRatio(f.project), 16.0 / 9.0, 1e-9);
}

TEST(ShotCardGeometry, HeightsCapTheTextArea) {
  // With no known screen height the card may be 620 tall. The known heights fit "80 less than the
  // screen, at most 620": 800 gives 720 and is capped, 600 gives 520.
  EXPECT_EQ(G::maxCardHeight(std::nullopt), 620);
  EXPECT_EQ(G::maxCardHeight(800), 620);
  EXPECT_EQ(G::maxCardHeight(600), 520);
  // The arguments are the card's natural height, the part of it that is not text, and the maximum.
  // A card that fits keeps its natural height and sets no text limit.
  const G::Heights fits = G::heights(400, 300, 620);
  EXPECT_EQ(fits.panel, 400);
  EXPECT_FALSE(fits.maxTextHeight);
  // Here 900 exceeds 620, so the panel takes 620 and the text gets what the other parts leave: 620
  // - 330 = 290.
  const G::Heights tall = G::heights(900, 330, 620);
  EXPECT_EQ(tall.panel, 620);
  EXPECT_EQ(tall.maxTextHeight, 290);
  // Only 620 - 580 = 40 would remain for the text, so the floor of 120 applies instead.
  const G::Heights chromeHeavy = G::heights(900, 580, 620);  // the text keeps 120; the panel cuts the rest
  EXPECT_EQ(chromeHeavy.panel, 620);
  EXPECT_EQ(chromeHeavy.maxTextHeight, 120);
}

// The area is found in two steps: pick the screen holding the anchor, or the main one, or a fixed
// default; then intersect it with the first listed window that holds the anchor. The order of the
// window list therefore decides between overlapping windows. In the last case the window spans x
// 1000 to 1800, and the screen ends at 1440, which leaves a width of 440.
TEST(ShotCardGeometry, VisibleAreaFromScreensAndTheWindowUnderTheAnchor) {
  const QRect left(0, 0, 1440, 875), right(1440, 0, 1920, 1055);
  const QRect window(100, 100, 600, 400);
  struct Case {
    const char *name;
    QPoint anchor;
    QList<QRect> screens;
    std::optional<QRect> main;
    QList<QRect> windows;
    QRect expected;
  };
  // In the second case the main screen is deliberately not the first in the list, so falling back
  // to the first screen would fail it.
  const Case cases[] = {
      {"the screen holding the anchor", {1500, 40}, {left, right}, left, {}, right},
      {"off every screen: the main one", {-50, 40}, {left, right}, right, {}, right},
      {"no screen at all", {10, 10}, {}, std::nullopt, {}, QRect(0, 0, 1440, 900)},
      {"cut to the window under the anchor", {300, 300}, {left}, left, {window}, window},
      {"a window 1 px away still counts", {99, 99}, {left}, left, {window}, window},
      {"a window elsewhere does not", {900, 600}, {left}, left, {window}, left},
      {"the first window wins", {300, 300}, {left}, left, {QRect(0, 0, 500, 500), window}, QRect(0, 0, 500, 500)},
      {"a window past the screen's edge", {1430, 300}, {left}, left, {QRect(1000, 0, 800, 600)}, QRect(1000, 0, 440, 600)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(G::visibleArea(c.anchor, c.screens, c.main, c.windows), c.expected) << c.name;
}

// The card goes 4 below the anchor, flips to 4 above when it would pass the bottom margin, and is
// then held 8 inside the area. For the anchor at y 800 and height 300, below would end at 1104,
// past 892, so the top becomes 800 - 4 - 300 = 496.
TEST(ShotCardGeometry, CardFrameBesideTheAnchor) {
  const QRect area(0, 0, 1440, 900);
  struct Case {
    const char *name;
    QPoint anchor;
    int height;
    QPoint expected;
  };
  // In "just fits below" the anchor is at y 588, the top at 592 and the bottom exactly at 892,
  // which is 900 - 8, so the limit itself still counts as fitting. In the last case neither side
  // has room for 1000, and the top margin wins over the bottom one.
  const Case cases[] = {
      {"4 below the anchor", {100, 100}, 300, {100, 104}},
      {"right edge: 8 inside", {1430, 100}, 300, {1440 - 380 - 8, 104}},
      {"left edge: 8 inside", {2, 100}, 300, {8, 104}},
      {"bottom: above the anchor", {500, 800}, 300, {500, 800 - 4 - 300}},
      {"just fits below", {500, 900 - 8 - 300 - 4}, 300, {500, 900 - 8 - 300}},
      {"too tall: the top stays 8 inside", {500, 400}, 1000, {500, 8}},
  };
  for (const Case &c : cases) {
    const QRect frame = G::cardFrame(c.anchor, c.height, area);
    EXPECT_EQ(frame.topLeft(), c.expected) << c.name;
    // The width is fixed at 380 and the height is never reduced here, even when the card is taller
    // than the area; limiting it is the job of heights().
    EXPECT_EQ(frame.size(), QSize(380, c.height)) << c.name;
  }
}

// Space, Escape and the sideways arrows act on any open card, while up and down act only when the
// caller offers stepping between shots. Control, Alt and Meta combinations pass through so that
// the window's shortcuts keep working; Shift and the keypad flag do not change an arrow's meaning.
// While text is being edited, Space must reach the field or it could not be typed.
TEST(ShotCardGeometry, KeysWhileACardIsOpen) {
  using A = G::KeyAction;
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    bool canStep;
    bool editing;
    A expected;
  };
  const Case cases[] = {
      {Qt::Key_Space, {}, false, false, A::dismiss},
      {Qt::Key_Escape, {}, false, false, A::dismiss},
      {Qt::Key_Left, {}, false, false, A::previousImage},
      {Qt::Key_Right, Qt::ShiftModifier, false, false, A::nextImage},
      {Qt::Key_Down, {}, false, false, A::passThrough},
      {Qt::Key_Up, {}, false, false, A::passThrough},
      {Qt::Key_Down, {}, true, false, A::nextShot},
      {Qt::Key_Up, Qt::KeypadModifier, true, false, A::previousShot},
      {Qt::Key_Left, Qt::ControlModifier, true, false, A::passThrough},
      {Qt::Key_Right, Qt::AltModifier, true, false, A::passThrough},
      {Qt::Key_Down, Qt::MetaModifier, true, false, A::passThrough},
      {Qt::Key_Space, {}, true, true, A::passThrough},
      {Qt::Key_A, {}, true, false, A::passThrough},
  };
  for (const Case &c : cases) EXPECT_EQ(G::keyAction(c.key, c.mods, c.canStep, c.editing), c.expected) << c.key;
}

TEST(ShotCard, ContentTexts) {
  CardFixture f;
  // An empty field and one holding only spaces both count as unset, so neither leaves an empty
  // item between the separators.
  f.shot->setSize(QString());
  f.shot->setMovement(QStringLiteral(" "));
  EXPECT_TRUE(G::specItems(*f.shot).isEmpty());
  // The arguments are whether shots can be stepped and how many images there are. The image hint
  // needs at least two: one image has nothing to switch to, so it reads the same as none.
  EXPECT_EQ(G::hintText(false, 0), QStringLiteral("空格关闭"));
  EXPECT_EQ(G::hintText(true, 2), QStringLiteral("空格关闭 · ↑↓ 切换镜头 · ←→ 切换参考图"));
  EXPECT_EQ(G::hintText(false, 1), QStringLiteral("空格关闭"));
  f.shot->setShootingScene(QStringLiteral("   "));
  // Values are trimmed before they are shown, tabs included, and the blank scene above is dropped
  // altogether.
  f.shot->setFocalLength(QStringLiteral(" 35mm\t"));
  f.shot->setDurationSec(5);
  // A whole number of seconds is written without a decimal part, "5 秒", while 2.5 keeps its
  // fraction.
  EXPECT_EQ(G::specItems(*f.shot), (QStringList{QStringLiteral("35mm"), QStringLiteral("5 秒")}));
  f.shot->setDurationSec(2.5);
  EXPECT_EQ(G::specItems(*f.shot).last(), QStringLiteral("2.5 秒"));
  EXPECT_EQ(ShotCardExport::metaLine(*f.shot), QStringLiteral("35mm · 2.5 秒"));
  // An unset duration drops its item and the separator with it, so no trailing " · " is left.
  f.shot->setDurationSec(std::nullopt);
  EXPECT_EQ(ShotCardExport::metaLine(*f.shot), QStringLiteral("35mm"));

  EXPECT_TRUE(G::imagePaths(*f.shot).isEmpty());
  // The single path is a fallback for a shot without a path list. Once a list is set it replaces
  // the single path instead of joining it, which is why the size below is 2 and not 3.
  f.shot->setRefImagePath(QStringLiteral("legacy.jpg"));
  EXPECT_EQ(G::imagePaths(*f.shot), QStringList{QStringLiteral("legacy.jpg")});
  f.shot->setRefImagePaths({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  EXPECT_EQ(G::imagePaths(*f.shot).size(), 2);
}

TEST(ShotCardExport, FileNameFromProjectAndNumber) {
  CardFixture f;
  EXPECT_EQ(ShotCardExport::suggestedFileName(f.project, *f.shot), QStringLiteral("广告片-镜头03.png"));
  // Without a project, the word "镜头" stands in for the project name, so the file name never begins
  // with a bare dash.
  EXPECT_EQ(ShotCardExport::suggestedFileName(nullptr, *f.shot), QStringLiteral("镜头-镜头03.png"));
  // A project name is free text and may hold path separators. Left in, they would turn the
  // suggested name into a path to another folder.
  f.project->setName(QStringLiteral("../片/名"));
  const QString unsafe = ShotCardExport::suggestedFileName(f.project, *f.shot);
  EXPECT_FALSE(unsafe.contains(QLatin1Char('/')));
  EXPECT_TRUE(unsafe.endsWith(QStringLiteral(".png")));
}

TEST(ShotCardExport, RendersAtThreePixelsPerPointAndWritesAtomically) {
  CardFixture f;
  f.shot->setDialogue(QStringLiteral("你来了。"));
  f.shot->setTags({QStringLiteral("夜景"), QStringLiteral("室内")});
  f.shot->setSize(QStringLiteral("近景"));
  // The empty image asks for the placeholder cover. This picture is also the baseline for the
  // height comparisons and the file checks further down.
  const QImage bare = ShotCardExport::render(*f.shot, QStringLiteral("广告片"), 16.0 / 9.0, {});
  ASSERT_FALSE(bare.isNull());
  // The card is 420 points wide at three pixels per point, so 1260 pixels.
  EXPECT_EQ(bare.width(), 1260);
  // The cover is 420 × 236.25 points; the placeholder tint fills it, the card below is white.
  EXPECT_EQ(QColor(bare.pixel(6, 6)), QColor(240, 239, 234));
  // The cover ends at 236.25 × 3 = 708.75 pixels; 708 + 6 = 714 is the first sampled row safely
  // below that edge.
  EXPECT_EQ(QColor(bare.pixel(6, int(236.25 * 3) + 6)), QColor(Qt::white));
  QImage cover(64, 36, QImage::Format_RGB32);
  cover.fill(QColor(200, 30, 30));
  const QImage withCover = ShotCardExport::render(*f.shot, QStringLiteral("广告片"), 2.39, cover);
  // At 2.39 the cover is about 175.7 points high, or 527 pixels, so (630, 100) lies well inside
  // it. The source picture is one flat colour, so it does not matter how it is scaled or cropped
  // to the wider frame.
  EXPECT_EQ(QColor(withCover.pixel(630, 100)), QColor(200, 30, 30));
  EXPECT_LT(withCover.height(), bare.height());  // a wider frame gives a lower cover
  // More fields make a taller card.
  f.shot->setNote(QStringLiteral("手持跟拍\n第二行"));
  EXPECT_GT(ShotCardExport::render(*f.shot, QStringLiteral("广告片"), 16.0 / 9.0, {}).height(), bare.height());

  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  // writePng returns something truthy on failure, so false means the file was written. The result
  // is kept in the build folder to be looked at.
  ASSERT_FALSE(ShotCardExport::writePng(dir + QStringLiteral("/shot-card-export.png"), withCover));

  QTemporaryDir tmp;
  // Using the suggested name also proves that its non-ASCII characters work in a real path.
  const QString path = tmp.filePath(ShotCardExport::suggestedFileName(f.project, *f.shot));
  ASSERT_FALSE(ShotCardExport::writePng(path, bare));
  QImage back(path);
  EXPECT_EQ(back.size(), bare.size());
  // Failures are reported; a failed write keeps the existing file.
  EXPECT_TRUE(ShotCardExport::writePng(path, QImage()));
  // The parent of this path is a regular file, so nothing can be created there. The next line
  // reads the first picture again to show that neither failure harmed it.
  EXPECT_TRUE(ShotCardExport::writePng(path + QStringLiteral("/inside-a-file.png"), bare));
  EXPECT_EQ(QImage(path).size(), bare.size());
  // The folder loses its write permission while the file in it keeps its own. An atomic write
  // needs to create a new file beside the target, so it must fail here, whereas writing straight
  // into the existing file would still succeed.
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
  // Root ignores permission bits, so the test asks whether the restriction really took effect and
  // expects a failure only then.
  const bool enforced = !QFileInfo(tmp.path()).isWritable();
  const auto failure = ShotCardExport::writePng(path, withCover);
  // The permission has to come back before the test ends, or QTemporaryDir could not remove the
  // folder's contents.
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (enforced) {
    EXPECT_TRUE(failure);
  }
  // The two pictures differ in height, so the size alone tells which of them is on disk.
  EXPECT_EQ(QImage(path).size(), enforced ? bare.size() : withCover.size());
  // Nobody, root included, can create a file beside one of /proc: reported, the file unchanged.
  QFile comm(QStringLiteral("/proc/self/comm"));
  ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
  const QByteArray before = comm.readAll();
  comm.close();
  // A process may write to its own comm entry, so writing into it directly would go through and
  // change the process name. Unchanged contents therefore show that no such fallback was taken.
  EXPECT_TRUE(ShotCardExport::writePng(QStringLiteral("/proc/self/comm"), bare));
  ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
  EXPECT_EQ(comm.readAll(), before);
}

namespace {

// Writes a flat picture with one lighter circle and returns its path. The circle covers x 370 to
// 510 and y 70 to 210 of 640 × 360, which leaves the top-left corner in the plain colour for tests
// that sample a pixel there. The name must be unique within a run, since a second picture of the
// same name overwrites the first.
QString cardPicture(const QString &name, QColor colour) {
  QImage image(640, 360, QImage::Format_RGB32);
  image.fill(colour);
  QPainter p(&image);
  p.setBrush(colour.lighter(160));
  p.drawEllipse(QPoint(440, 140), 70, 70);
  // The painter has to let go of the image before it is saved.
  p.end();
  // A folder of this run's own: runs side by side never read a picture another is writing.
  const QString path = TestEnv::tempDir() + QStringLiteral("/%1.png").arg(name);
  image.save(path);
  return path;
}

// A window with a text field (inside the offscreen screen), and a presenter whose screen is as
// tall as the test says.
struct CardStage {
  // The fixture and the window come before the presenter, so the presenter is destroyed first,
  // while the shot and the window it was anchored to still exist.
  CardFixture f;
  QWidget window;
  // Owned by the window through Qt's parent link, so it needs no delete of its own.
  QLineEdit *field = new QLineEdit(&window);
  ShotCardPresenter presenter;
  int keysReached = 0;
  QList<std::pair<Shot *, Project *>> downloads;
  CardStage() {
    window.resize(700, 700);
    window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    field->setPlaceholderText(QStringLiteral("field"));
    window.show();
    // The field can only take the keyboard focus in the active window, and the typing tests depend
    // on that focus.
    QApplication::setActiveWindow(&window);
    // Fixes the screen height, so card heights do not depend on the machine: 800 allows the full
    // 620.
    presenter.visibleHeight = [] { return std::optional<int>(800); };
    // Records requests instead of running a real download, so a test can check which shot and
    // project were passed.
    presenter.download = [this](Shot *shot, Project *project) { downloads.append({shot, project}); };
  }
  QPoint global(int x, int y) const { return window.mapToGlobal(QPoint(x, y)); }
  // The card's frame without its shadow margin, moved into window coordinates so that it compares
  // directly with the anchor given to global().
  QRect frameLocal() const {
    const QRect g = presenter.handle()->visibleFrame();
    return QRect(window.mapFromGlobal(g.topLeft()), g.size());
  }
};

// True when the presenter swallowed the key (it never reaches the window's own handler).
bool keySwallowed(CardStage &s, int key, Qt::KeyboardModifiers mods = {}) {
  QKeyEvent event(QEvent::KeyPress, key, mods);
  // Key events start out accepted; clearing the flag leaves any acceptance to the receivers.
  event.setAccepted(false);
  // An application event filter that returns true stops delivery; sendEvent then returns true
  // without the window seeing it. Mark delivery through a filter on the window.
  struct Seen : QObject {
    bool seen = false;
    // Only watches: returning false lets the event go on to the window as usual.
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::KeyPress) seen = true;
      return false;
    }
  } seen;
  // Application filters run before those of the receiving object, so this one sees the key only if
  // the presenter let it through. It lives on the stack and is removed again before it goes out of
  // scope.
  s.window.installEventFilter(&seen);
  QApplication::sendEvent(&s.window, &event);
  s.window.removeEventFilter(&seen);
  return !seen.seen;
}

}  // namespace

TEST(ShotCardPresenter, OneScreenLevelCardPlacedBesideTheAnchorInsideTheWindow) {
  CardStage s;
  Shot *other = addShot(s.f.ctx(), s.f.project, 2, QStringLiteral("第二个"), false);
  // Anchored at (100, 100) in the window, the card is expected at (100, 104), 4 below. The empty
  // arguments are callbacks this test does not need.
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(100, 100));
  ASSERT_TRUE(s.presenter.isOpen());
  EXPECT_EQ(s.presenter.shotID(), s.f.shot->remoteID());
  // A tool window of its own above the application's windows, never taking the keyboard.
  ShotCardPanel *panel = s.presenter.handle();
  EXPECT_TRUE(panel->isWindow());
  EXPECT_EQ(panel->windowType(), Qt::Tool);
  EXPECT_TRUE(panel->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(s.window.isAncestorOf(s.presenter.card()));
  // The panel is 32 larger than the card on each side, which leaves room for the shadow. Placement
  // is judged by visibleFrame(), not by the panel's own geometry.
  EXPECT_EQ(panel->geometry(), s.presenter.handle()->visibleFrame().adjusted(-32, -32, 32, 32));
  QRect frame = s.frameLocal();
  EXPECT_EQ(frame.topLeft(), QPoint(100, 104));
  EXPECT_EQ(frame.width(), 380);
  // Kept to compare with the same shot shown without a project further down: both use the 16:9
  // ratio, so the heights must agree.
  const int height = frame.height();

  // Near the right edge of the window's frame: 8 inside it; near its bottom: above the anchor.
  const QRect windowFrame = s.window.frameGeometry();
  // Only 10 from the right and 40 from the bottom, so the card must both shift left and flip above
  // the anchor.
  const QPoint nearCorner = windowFrame.bottomRight() - QPoint(10, 40);
  // Presented while the first card is still open: there is no dismiss in between, so present()
  // itself has to replace the old card.
  s.presenter.present(other, s.f.project, ShotCardPresenter::Mode::hover, {}, {}, nearCorner);
  EXPECT_EQ(s.presenter.shotID(), other->remoteID());
  EXPECT_EQ(s.presenter.mode(), ShotCardPresenter::Mode::hover);
  EXPECT_EQ(s.presenter.handle()->visibleFrame().right(), windowFrame.right() - 8);
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge that sits
  // 4 above the anchor.
  EXPECT_EQ(s.presenter.handle()->visibleFrame().bottom() + 1, nearCorner.y() - 4);
  auto shown = [&] {
    int n = 0;
    // Counts visible panels among the application's top-level widgets, so a card left behind by
    // the presenter would show up even though the presenter no longer refers to it.
    for (QWidget *w : QApplication::topLevelWidgets()) n += qobject_cast<ShotCardPanel *>(w) && w->isVisible();
    return n;
  };
  EXPECT_EQ(shown(), 1);  // the old card went with its panel

  // Near the left edge: 8 inside it.
  s.presenter.present(s.f.shot, nullptr, ShotCardPresenter::Mode::pinned, {}, {}, s.global(2, 40));
  EXPECT_EQ(s.presenter.handle()->visibleFrame().left(), windowFrame.left() + 8);
  EXPECT_EQ(s.frameLocal().height(), height);
  s.presenter.dismiss();
  EXPECT_FALSE(s.presenter.isOpen());
  EXPECT_FALSE(s.presenter.shotID());
  EXPECT_EQ(shown(), 0);
}

TEST(ShotCardPresenter, TallCardsScrollTheirTextWithinTheScreen) {
  CardStage s;
  QString longText;
  // Eighty lines are far more than any allowed height can hold, so the limit and not the text
  // decides the card's height.
  for (int i = 0; i < 80; ++i) longText += QStringLiteral("很长的一行画面描述 %1\n").arg(i);
  s.f.shot->setContent(longText);
  // The presenter asks for the height anew at each present(), which lets the test change it
  // between two cards: 600 gives 520, and an unknown height gives 620.
  s.presenter.visibleHeight = [] { return std::optional<int>(600); };
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(10, 10));
  ASSERT_TRUE(s.presenter.card());
  EXPECT_EQ(s.presenter.card()->height(), 520);
  EXPECT_TRUE(qobject_cast<QScrollArea *>(s.presenter.card()->textArea()));
  s.presenter.visibleHeight = [] { return std::optional<int>(); };
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(10, 10));
  EXPECT_EQ(s.presenter.card()->height(), 620);
}

TEST(ShotCardPresenter, KeysWhileOpenAndClosed) {
  CardStage s;
  // Three images, because with two a step left and a step right would land on the same one and
  // wrapping could not be told from going the wrong way.
  s.f.shot->setRefImagePaths({cardPicture(QStringLiteral("k1"), Qt::red), cardPicture(QStringLiteral("k2"), Qt::blue),
                              cardPicture(QStringLiteral("k3"), Qt::green)});
  QList<int> steps;
  EXPECT_FALSE(keySwallowed(s, Qt::Key_Space));  // no card: keys reach the window
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(50, 50));
  ShotCardView *card = s.presenter.card();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->imageCount(), 3);
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Left));
  EXPECT_EQ(card->index(), 2);  // left from the first image wraps to the last
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Right));
  // Right from the last image wraps to the first.
  EXPECT_EQ(card->index(), 0);
  EXPECT_FALSE(keySwallowed(s, Qt::Key_Down));  // no stepping offered
  EXPECT_FALSE(keySwallowed(s, Qt::Key_Left, Qt::ControlModifier));
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Escape));
  EXPECT_FALSE(s.presenter.isOpen());
  // Escape belongs to the window again as soon as the card is gone.
  EXPECT_FALSE(keySwallowed(s, Qt::Key_Escape));

  // Passing the last callback is what makes up and down available. It gets +1 for down and -1 for
  // up, and the card stays open afterwards: showing another shot is left to the caller.
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::hover, {}, {}, s.global(50, 50),
                      [&](int offset) { steps.append(offset); });
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Down));
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Up));
  EXPECT_EQ(steps, (QList<int>{1, -1}));
  EXPECT_EQ(s.presenter.card()->hintText(), QStringLiteral("空格关闭 · ↑↓ 切换镜头 · ←→ 切换参考图"));
  EXPECT_TRUE(keySwallowed(s, Qt::Key_Space));
  EXPECT_FALSE(s.presenter.isOpen());
}

TEST(ShotCardPresenter, PinnedEndsTypingHoverLeavesItAndActionsCloseFirst) {
  CardStage s;
  s.f.shot->setRefImagePaths({cardPicture(QStringLiteral("a1"), Qt::darkCyan)});
  // The focused field is what makes the presenter treat the user as typing.
  s.field->setFocus();
  ASSERT_TRUE(s.field->hasFocus());
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::hover, {}, {}, s.global(50, 50));
  EXPECT_TRUE(s.field->hasFocus());
  // The event is sent to the window and not to the field, yet it passes through, so typing is
  // judged by where the focus is and not by who receives the key.
  EXPECT_FALSE(keySwallowed(s, Qt::Key_Space));  // typing keeps its keys
  EXPECT_TRUE(s.presenter.isOpen());

  std::optional<int> fullscreenAt;
  // Starts as true so that false afterwards proves two things: the callback ran, and the card was
  // already closed when it did.
  bool openWhenCalled = true;
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned,
                      [&](int index) {
                        fullscreenAt = index;
                        openWhenCalled = s.presenter.isOpen();
                      },
                      {}, s.global(50, 50));
  // A pinned card takes the focus away from the field, otherwise Space would go on typing instead
  // of closing the card. The hover card above had to leave it alone.
  EXPECT_FALSE(s.field->hasFocus());
  auto buttons = s.presenter.card()->findChildren<QPushButton *>();
  ASSERT_EQ(buttons.size(), 2);  // "全屏" and "下载卡片"
  // The buttons come in the order they were created: full screen first, download last. The index
  // passed on is that of the image on show, here the first.
  buttons[0]->click();
  EXPECT_EQ(fullscreenAt, 0);
  EXPECT_FALSE(openWhenCalled);

  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(50, 50));
  s.presenter.card()->findChildren<QPushButton *>().last()->click();
  EXPECT_FALSE(s.presenter.isOpen());
  // The card closes at once, but the download may follow from the event loop, so the test waits
  // for it.
  ASSERT_TRUE(Pictures::settle([&] { return !s.downloads.isEmpty(); }));
  ASSERT_EQ(s.downloads.size(), 1);
  EXPECT_EQ(s.downloads[0].first, s.f.shot);
  EXPECT_EQ(s.downloads[0].second, s.f.project);

  // Mouse-downs on the card or within 4 of its edge keep it; farther out (the panel's shadow
  // margin, the window) they close it and clear its state.
  struct Click {
    const char *name;
    Qt::MouseButton button;
    int dx, dy;  // from the card's top-left, in the panel
    bool inWindow;
    bool keepsOpen;
  };
  // The offset -4 is the outermost position that still counts as the card, while -12 lies in the
  // 32 wide shadow margin: part of the panel, but outside the card. The point (600, 400) is in the
  // window and to the right of the card, which ends near x 430.
  const Click clicks[] = {
      {"inside the card", Qt::LeftButton, 30, 30, false, true},
      {"4 left of its edge", Qt::RightButton, -4, 30, false, true},
      {"in the shadow margin", Qt::LeftButton, -12, 30, false, false},
      {"middle button in the window", Qt::MiddleButton, 600, 400, true, true},
      {"right button in the window", Qt::RightButton, 600, 400, true, false},
  };
  for (const Click &c : clicks) {
    // Opened afresh for each case, since the previous click may have closed it.
    s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(50, 50));
    ShotCardPanel *panel = s.presenter.handle();
    // The panel's origin is the corner of the shadow margin, so the card's corner has to be worked
    // out before the offsets can be added.
    const QPoint cardTopLeft = panel->mapFromGlobal(panel->visibleFrame().topLeft());
    if (c.inWindow) QTest::mousePress(&s.window, c.button, {}, QPoint(c.dx, c.dy));
    else QTest::mousePress(panel, c.button, {}, cardTopLeft + QPoint(c.dx, c.dy));
    // Lets a close that is carried out through the event loop happen before the state is checked.
    ASSERT_TRUE(Pictures::settle());
    EXPECT_EQ(s.presenter.isOpen(), c.keepsOpen) << c.name;
    EXPECT_EQ(bool(s.presenter.shotID()), c.keepsOpen) << c.name;
    EXPECT_EQ(keySwallowed(s, Qt::Key_Escape), c.keepsOpen) << c.name;  // Escape closes one still open
  }
  // A click in another application deactivates this one: the card closes too.
  s.presenter.present(s.f.shot, s.f.project, ShotCardPresenter::Mode::pinned, {}, {}, s.global(50, 50));
  // Only the signal is emitted; the test application itself stays active.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  ASSERT_TRUE(Pictures::settle());
  EXPECT_FALSE(s.presenter.isOpen());
  EXPECT_FALSE(s.presenter.shotID());
}

TEST(ShotCardView, ContentByImagesAndFields) {
  CardFixture f;
  // Builds a card directly, without presenter or panel, so that content and sizes can be checked
  // without showing anything.
  auto make = [&](double ratio) {
    ShotCardView::Inputs in;
    in.shot = f.shot;
    in.ratio = ratio;
    return std::make_unique<ShotCardView>(in);
  };
  // Heights are whole pixels: 213.75 becomes 214, and 380 / 2.39, just under 159, becomes 159.
  EXPECT_EQ(make(16.0 / 9.0)->imageArea()->height(), 214);
  EXPECT_EQ(make(4.0 / 3.0)->imageArea()->height(), 240);
  EXPECT_EQ(make(2.39)->imageArea()->height(), 159);
  auto none = make(16.0 / 9.0);
  EXPECT_EQ(none->imageCount(), 0);
  EXPECT_FALSE(none->currentPath());
  const auto shownButtons = [](const QWidget *card) {
    int n = 0;
    // The card is never shown, so isVisible() would be false for every button. isVisibleTo() asks
    // whether the button would appear if the card did.
    for (const QPushButton *b : card->findChildren<QPushButton *>()) n += b->isVisibleTo(card) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shownButtons(none.get()), 1);  // no "全屏" without images
  EXPECT_TRUE(none->findChildren<QToolButton *>().isEmpty());
  // Stepping without images must do nothing; wrapping by an image count of zero has no valid
  // result.
  none->stepImage(1);
  EXPECT_EQ(none->index(), 0);
  auto texts = [](QWidget *w) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>()) out.append(l->text());
    return out.join(QLatin1Char('\n'));
  };
  // Missing content is replaced by a placeholder text, whereas a missing dialogue drops its whole
  // section, heading included.
  f.shot->setContent(QString());
  EXPECT_TRUE(texts(make(1.5).get()).contains(QStringLiteral("未填写")));
  f.shot->setDialogue(QString());
  EXPECT_FALSE(texts(make(1.5).get()).contains(QStringLiteral("台词")));
  f.shot->setDialogue(QStringLiteral("走吧"));
  f.shot->setTags({QStringLiteral("夜景")});
  const QString full = texts(make(1.5).get());
  EXPECT_TRUE(full.contains(QStringLiteral("台词")));
  EXPECT_TRUE(full.contains(QStringLiteral("标签")));
  EXPECT_TRUE(full.contains(QStringLiteral("镜号 03")));

  f.shot->setRefImagePath(QStringLiteral("legacy.jpg"));
  auto one = make(1.5);
  // The view takes its images from the same fallback as imagePaths(), so the single path alone
  // gives one image and brings the full screen button back.
  EXPECT_EQ(one->currentPath(), QStringLiteral("legacy.jpg"));
  EXPECT_EQ(shownButtons(one.get()), 2);
  EXPECT_TRUE(one->findChildren<QToolButton *>().isEmpty());

  // An open card follows its shot: new texts, and arrows once it has a second image.
  f.shot->setContent(QStringLiteral("雨停了"));
  f.shot->setRefImagePaths({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  // The card follows changes through the event loop, so the events must run before its texts and
  // buttons are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(texts(one.get()).contains(QStringLiteral("雨停了")));
  EXPECT_EQ(one->imageCount(), 2);
  EXPECT_EQ(one->findChildren<QToolButton *>().size(), 2);
  f.shot->setRefImagePaths({});
  // Both sources have to be cleared: with the list empty, the single path set earlier would count
  // as an image again.
  f.shot->setRefImagePath(std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownButtons(one.get()), 1);
  EXPECT_TRUE(one->findChildren<QToolButton *>().isEmpty());

  // An optional tells "never called" apart from "called with false".
  std::optional<bool> hover;
  ShotCardView::Inputs in;
  in.shot = f.shot;
  in.onHover = [&](bool inside) { hover = inside; };
  ShotCardView card(in);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&card, &enter);
  EXPECT_EQ(hover, true);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&card, &leave);
  EXPECT_EQ(hover, false);
}

namespace {

// The window with the card's panel drawn over it where it floats on screen.
QImage withCard(QWidget &window, const ShotCardPresenter &presenter) {
  QImage image = window.grab().toImage();
  if (ShotCardPanel *panel = presenter.handle()) {
    QPainter p(&image);
    p.drawImage(window.mapFromGlobal(panel->pos()), panel->grab().toImage());
  }
  return image;
}

}  // namespace

// Runs its tests once per appearance named by the parameter. The preference is written before
// refresh(), which then brings the theme in line with it.
class ShotCardPictures : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(GetParam()));
    Theme::instance().refresh();
  }
  // The preference outlives the test, so it is put back to keep a forced appearance from reaching
  // later tests.
  void TearDown() override { Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system")); }
};

TEST_P(ShotCardPictures, CardAndHoverCard) {
  CardFixture f;
  const QString a = cardPicture(QStringLiteral("card-a"), QColor(70, 110, 170));
  const QString b = cardPicture(QStringLiteral("card-b"), QColor(170, 90, 60));
  ReferenceImageFiles::trustLocalPath(f.shot->remoteID(), a);
  ReferenceImageFiles::trustLocalPath(f.shot->remoteID(), b);
  f.shot->setRefImagePaths({a, b});
  f.shot->setSize(QStringLiteral("近景"));
  f.shot->setMovement(QStringLiteral("推"));
  f.shot->setDurationSec(3);
  f.shot->setDialogue(QStringLiteral("你终于来了。"));
  f.shot->setNote(QStringLiteral("- 手持\n- 逆光"));
  f.shot->setTags({QStringLiteral("夜戏"), QStringLiteral("外景")});

  QWidget window;
  window.resize(780, 760);  // inside the offscreen screen, so the card keeps to the window
  window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
  QPalette pal = window.palette();
  // The theme colour is set explicitly and the background filled, so the grabbed window matches
  // the appearance under test.
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  window.show();
  ShotCardPresenter presenter;
  presenter.present(f.shot, f.project, ShotCardPresenter::Mode::pinned, {}, {}, window.mapToGlobal(QPoint(60, 40)),
                    [](int) {});
  // The image decodes off the main thread.
  const auto cardAt = [&] {
    // The card's frame in window coordinates, worked out at each call because presenting again
    // moves it.
    return QRect(window.mapFromGlobal(presenter.handle()->visibleFrame().topLeft()), presenter.handle()->visibleFrame().size());
  };
  const auto imageShown = [&] {
    // The card is checked first because cardAt() needs an open panel. The sample 60 right and 30
    // down falls at about (101, 51) in the 640 wide picture, clear of the lighter circle, so it
    // has the exact fill colour once the image is there.
    return presenter.card() && QColor(withCard(window, presenter).pixel(cardAt().topLeft() + QPoint(60, 30))) == QColor(70, 110, 170);
  };
  ASSERT_TRUE(Pictures::settle(imageShown));
  ASSERT_TRUE(presenter.card());
  const QImage image = withCard(window, presenter);
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  // The parameter is part of the name, so the light and the dark picture do not overwrite each
  // other.
  image.save(QStringLiteral("%1/shot-card-%2.png").arg(dir, QString::fromLatin1(GetParam())));
  const QRect frame(window.mapFromGlobal(presenter.handle()->visibleFrame().topLeft()), presenter.handle()->visibleFrame().size());
  // The image on top, the card's surface below it.
  EXPECT_EQ(QColor(image.pixel(frame.left() + 60, frame.top() + 30)), QColor(70, 110, 170));
  const QColor surface = ThemeColors::surface();
  // The image area is 214 high at 16:9. The sample lies 50 below it and 4 in from the right edge,
  // away from the texts.
  EXPECT_EQ(QColor(image.pixel(frame.right() - 4, frame.top() + 214 + 50)).rgb(), surface.rgb());
  // Lists the card's controls that the accessibility audit objects to; the joined list is printed
  // so a failure names them.
  const QStringList nameless = AccessibilityAudit::findings(presenter.card());
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();

  presenter.present(f.shot, f.project, ShotCardPresenter::Mode::hover, {}, {}, window.mapToGlobal(QPoint(300, 40)));
  ASSERT_TRUE(Pictures::settle(imageShown));
  const QImage hover = withCard(window, presenter);
  hover.save(QStringLiteral("%1/shot-card-hover-%2.png").arg(dir, QString::fromLatin1(GetParam())));
  const QRect hoverFrame(window.mapFromGlobal(presenter.handle()->visibleFrame().topLeft()), presenter.handle()->visibleFrame().size());
  // 4 below the anchor at y 40, with no sideways shift: 300 + 380 + 8 = 688 still fits into the
  // 780 wide window.
  EXPECT_EQ(hoverFrame.topLeft(), QPoint(300, 44));
  EXPECT_EQ(QColor(hover.pixel(hoverFrame.left() + 60, hoverFrame.top() + 30)), QColor(70, 110, 170));
}

INSTANTIATE_TEST_SUITE_P(Appearances, ShotCardPictures, ::testing::Values("light", "dark"));

namespace {

// The floating card opens beside its anchor on the display server too: on Wayland (no global
// coordinates) as a popup of the window under the anchor, on a bare X server where it is moved.
TEST(ShotCardOnDisplay, ShownBesideItsAnchor) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  // A known fill lets the window be found in a screenshot by its colour.
  const QColor fill = TestDisplay::kFill;
  QWidget window;
  TestDisplay::paintFill(&window);
  window.resize(900, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QPoint origin;
  // Also yields where the window lies within the screenshot. That position is needed later,
  // because global coordinates cannot be relied on to give it on every display server.
  ASSERT_FALSE(TestDisplay::screenshotShowing(fill, &origin).isNull()) << "the window is not on the screen";
  auto *content = new QLabel(QStringLiteral("第一个镜头"));
  content->setAutoFillBackground(true);
  QPalette blue = content->palette();
  blue.setColor(QPalette::Window, QColor(40, 60, 200));
  blue.setColor(QPalette::WindowText, Qt::white);
  content->setPalette(blue);
  const QPoint anchor = window.mapToGlobal(QPoint(300, 120));
  ShotCardPanel panel(content, anchor, 200);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  ASSERT_TRUE(Pictures::settle());
  // Measured relative to the window, so the check holds even where the window's own global
  // position is unknown.
  const QPoint inWindow = panel.visibleFrame().topLeft() - window.mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(inWindow, QPoint(300, 124));  // 4 below the anchor
  const QImage shot = TestDisplay::screenshot().convertToFormat(QImage::Format_RGB32);
  Pictures::save(shot, QStringLiteral("shot-card-panel-") + TestDisplay::label());
  // Compares the content's own rendering with the screenshot at the expected place, both in the
  // same pixel format. More than nine tenths has to match, which leaves some room for pixels that
  // differ.
  EXPECT_GT(TestDisplay::shownShare(shot, content->grab().toImage().convertToFormat(QImage::Format_RGB32), origin + inWindow), 0.9);
}

// On a bare X server (no compositing manager) the card's panel is the card itself, opaque: a
// translucent one would show black where it is clear. With a compositor the clear shadow margin
// comes back; one coming or going closes the open card, which opens again in the new form.
TEST(ShotCardOnDisplay, OpaqueWithoutACompositorAndFollowsOne) {
  if (TestDisplay::kind() == QLatin1String("wayland")) return;  // always composited
  ASSERT_EQ(TestDisplay::kind(), QStringLiteral("x11"));
  QWidget window;
  window.setGeometry(100, 100, 900, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint anchor = window.mapToGlobal(QPoint(200, 100));
  // Opens a panel that counts its closes through the pointer, so each counter has to outlive its
  // panel; the counters below are declared first for that reason.
  const auto open = [&anchor](int *closes) {
    auto *content = new QWidget;  // clear: what shows is the panel's own
    return new ShotCardPanel(content, anchor, 220, [closes] { ++*closes; });
  };
  // The opaque form is only chosen without a compositor, so the rest of the test means nothing if
  // one is already running.
  ASSERT_FALSE(Compositing::instance().isActive());
  int closes = 0;
  std::unique_ptr<ShotCardPanel> opaque(open(&closes));
  EXPECT_FALSE(opaque->testAttribute(Qt::WA_TranslucentBackground));
  // Without transparency there is no shadow margin, and the panel is exactly as large as the card.
  EXPECT_EQ(opaque->geometry(), opaque->visibleFrame());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(opaque.get()));
  ASSERT_TRUE(Pictures::settle());
  // What the X server shows there: the card's surface to its corners, nothing black.
  const QRect frame = opaque->geometry();
  // Window 0 stands for the whole screen, so this reads what the server really displays and not
  // what the widget would paint.
  const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
  Pictures::save(shown, QStringLiteral("shot-card-panel-%1-no-compositor").arg(TestDisplay::label()));
  ASSERT_FALSE(shown.isNull());
  // One pixel in from each corner, where a clear, uncomposited margin would show as black. Black
  // has a grey value of 0, so anything above 40 rules it out.
  for (const QPoint corner : {QPoint(1, 1), QPoint(shown.width() - 2, 1), QPoint(1, shown.height() - 2),
                              QPoint(shown.width() - 2, shown.height() - 2)})
    EXPECT_GT(qGray(shown.pixel(corner)), 40) << corner.x() << "," << corner.y();

  {
    // Lives only within this block; leaving it takes the compositor away again. The translucent
    // panel is declared later and is therefore destroyed before it.
    TestDisplay::CompositorStandIn compositor;
    ASSERT_TRUE(compositor.owns());
    ASSERT_TRUE(QTest::qWaitFor([] { return Compositing::instance().isActive(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }));  // the opaque card went
    // Closing does not delete the panel: the test still owns it and can ask for its state.
    EXPECT_FALSE(opaque->isOpen());
    int translucentCloses = 0;
    std::unique_ptr<ShotCardPanel> translucent(open(&translucentCloses));
    EXPECT_TRUE(translucent->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(translucent->geometry(), translucent->visibleFrame().adjusted(-32, -32, 32, 32));
  }
  // The change arrives through events, so the test waits for it before opening a card that should
  // be opaque again.
  ASSERT_TRUE(QTest::qWaitFor([] { return !Compositing::instance().isActive(); }));
  int laterCloses = 0;
  std::unique_ptr<ShotCardPanel> again(open(&laterCloses));
  EXPECT_FALSE(again->testAttribute(Qt::WA_TranslucentBackground));
}

}  // namespace
