// Pictures of the board, one card and the lightbox in the light and the dark appearance, saved
// under the build folder (screenshots/), each checked by pixel probes and for nameless controls.
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestDisplay.h"
#include "TestEnv.h"

#include "board/BoardCard.h"
#include "board/ShotBoard.h"
#include "images/LightboxComments.h"
#include "images/ReferenceImageCache.h"
#include "images/ShotLightboxView.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "sync/ReferenceImageFiles.h"
#include "ui/ContextMenuController.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// No reference image is still being read or decoded off the main thread.
bool imagesLoaded() {
  return ReferenceImageCache::loaderPool().activeThreadCount() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0;
}

struct Capture {
  QImage image;
  int distinctColours = 0;
};

Capture capture(QWidget &view, const QString &name) {
  EXPECT_TRUE(Pictures::settle(imagesLoaded)) << name.toStdString();
  Capture c;
  c.image = view.grab().toImage();
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  c.image.save(QStringLiteral("%1/%2.png").arg(dir, name));
  QSet<QRgb> colours;
  for (int y = 0; y < c.image.height(); y += 2)
    for (int x = 0; x < c.image.width(); x += 2) colours.insert(c.image.pixel(x, y));
  c.distinctColours = int(colours.size());
  return c;
}

bool near(QColor a, QColor b, int tolerance = 3) {
  return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance && qAbs(a.blue() - b.blue()) <= tolerance;
}

bool holds(const QImage &image, const QRect &area, const QColor &colour) {
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (near(image.pixel(x, y), colour)) return true;
  return false;
}

// A picture with a sky, a ground and a sun, in the hue given.
QString scene(const QString &name, int hue) {
  QImage image(960, 540, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 540);
  sky.setColorAt(0, QColor::fromHsv(hue, 120, 250));
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 120));
  p.fillRect(image.rect(), sky);
  p.setBrush(QColor::fromHsv((hue + 180) % 360, 160, 230));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(680, 180), 80, 80);
  p.setBrush(QColor::fromHsv((hue + 90) % 360, 180, 90));
  p.drawRect(0, 380, 960, 160);
  p.end();
  const QString path = TestEnv::tempDir() + QStringLiteral("/%1.png").arg(name);
  image.save(path);
  return path;
}

struct Storyboard {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx() { return store->mainContext(); }
  Project *project = addProject(ctx(), QStringLiteral("雨夜"));
  QList<Shot *> shots;

  Storyboard() {
    const char *contents[] = {"**雨夜**街口，主角撑伞走入画面", "特写：伞沿滴下的雨水", "", "路灯下两人对视，沉默",
                              "远处车灯扫过，镜头缓缓推进", "收伞，进门"};
    const char *sizes[] = {"远景", "特写", "中景", "近景", "全景", "中景"};
    for (int i = 0; i < 6; ++i) {
      Shot *shot = addShot(ctx(), project, i + 1, QString::fromUtf8(contents[i]), false);
      shot->setShotNumber(QString::number(i + 1));
      shot->setSize(QString::fromUtf8(sizes[i]));
      shot->setMovement(i % 2 ? QStringLiteral("固定") : QStringLiteral("推"));
      if (i != 2) {
        QStringList paths;
        for (int k = 0; k < (i == 0 ? 3 : 1); ++k) {
          const QString path = scene(QStringLiteral("board-%1-%2").arg(i).arg(k), (i * 50 + k * 100) % 360);
          ReferenceImageFiles::trustLocalPath(shot->remoteID(), path);
          paths.append(path);
        }
        shot->setAllRefImagePaths(paths);
      }
      shots.append(shot);
    }
    shots[0]->setDurationSec(4.5);
    shots[0]->setTags({QStringLiteral("夜戏"), QStringLiteral("雨"), QStringLiteral("外景")});
    shots[1]->setStatus(ShotStatus::shot);
    shots[1]->setShootingScene(QStringLiteral("老街"));
    shots[3]->setDialogue(QStringLiteral("你还会回来吗？"));
    shots[4]->setStatus(ShotStatus::cancelled);
    shots[5]->setStatus(ShotStatus::reshoot);
    shots[5]->setNote(QStringLiteral("需要补光"));
  }

  ShotBoardInputs inputs() {
    ShotBoardInputs in;
    in.project = project;
    in.context = &ctx();
    in.shots = [this] { return project->orderedShots(); };
    in.fields = [] {
      return QList<CardField>{CardField::size, CardField::movement, CardField::shootingScene, CardField::status,
                               CardField::duration, CardField::tags, CardField::dialogue, CardField::note};
    };
    in.selectedShot = [this] { return shots[1]; };
    in.manageMode = [] { return false; };
    in.canEdit = true;
    in.canStatus = true;
    in.fetchCommentCounts = [this](QUuid) -> QCoro::Task<QHash<QUuid, qint64>> {
      co_return QHash<QUuid, qint64>{{shots[0]->remoteID(), 2}};
    };
    return in;
  }
};

LightboxComments::Service sampleComments() {
  LightboxComments::Service s;
  const QUuid author = QUuid::createUuid();
  s.fetchComments = [author](QUuid shot) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> {
    const QString earlier = QDateTime::currentDateTimeUtc().addSecs(-7200).toString(Qt::ISODate);
    const QString now = QDateTime::currentDateTimeUtc().addSecs(-300).toString(Qt::ISODate);
    co_return QList<ShotCommentSync::CommentRow>{
        {QUuid::createUuid(), shot, author, QStringLiteral("雨再大一点会更好"), earlier},
        {QUuid::createUuid(), shot, std::nullopt, QStringLiteral("同意，明天再拍一条"), now}};
  };
  s.fetchBlockedUsers = []() -> QCoro::Task<QSet<QUuid>> { co_return {}; };
  s.fetchProfiles = [author](QList<QUuid>) -> QCoro::Task<QList<ShotCommentSync::ProfileRow>> {
    co_return QList<ShotCommentSync::ProfileRow>{{author, QStringLiteral("林导"), std::nullopt, std::nullopt}};
  };
  s.addComment = [](QUuid, QString, QStringList) -> QCoro::Task<> { co_return; };
  s.sessionUserID = [] { return std::optional<QUuid>(QUuid::createUuid()); };
  return s;
}

class BoardPictures : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(GetParam()));
    Theme::instance().refresh();
  }
  void TearDown() override { Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system")); }
  QString name(const char *view) const { return QStringLiteral("board-%1-%2").arg(QString::fromLatin1(view), QString::fromLatin1(GetParam())); }
  void expectNamed(QWidget &root) {
    const QStringList nameless = AccessibilityAudit::findings(&root);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
  }
};

}  // namespace

TEST_P(BoardPictures, BoardAndCard) {
  Storyboard s;
  ShotBoard board(s.inputs());
  board.resize(1100, 760);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return !board.commentCounts().isEmpty(); }));
  ASSERT_TRUE(Pictures::settle(imagesLoaded));  // thumbnails decode off the main thread
  const Capture picture = capture(board, name("grid"));
  EXPECT_GT(picture.distinctColours, 200);
  EXPECT_TRUE(near(picture.image.pixel(4, picture.image.height() - 4), ThemeColors::windowBackground()));
  BoardCard *selected = board.cardFor(s.shots[1]);
  ASSERT_NE(selected, nullptr);
  const QRect card = selected->geometry().translated(board.scrollArea()->viewport()->mapTo(&board, QPoint(0, 0)));
  EXPECT_TRUE(holds(picture.image, card, ThemeColors::accent())) << "the selected card's accent border";
  EXPECT_TRUE(holds(picture.image, card, ThemeColors::surface())) << "card surface";
  expectNamed(board);

  BoardCard *first = board.cardFor(s.shots[0]);
  ASSERT_NE(first, nullptr);
  const Capture one = capture(*first, name("card"));
  EXPECT_GT(one.distinctColours, 100);
  EXPECT_TRUE(holds(one.image, first->statusRect(), QColor(0xF5, 0xA6, 0x23))) << "pending status dot";
}

TEST_P(BoardPictures, Lightbox) {
  Storyboard s;
  ShotLightboxView::Inputs in;
  in.shots = s.shots;
  in.shotID = s.shots[0]->remoteID();
  in.project = s.project;
  in.canStatus = true;
  in.comments = sampleComments();
  in.onStatus = [](Shot *, ShotStatus) {};
  in.onClose = [](std::optional<QUuid>) {};
  QWidget window;
  window.resize(1280, 820);
  auto *view = new ShotLightboxView(in, &window);
  view->resize(window.size());
  window.show();
  ASSERT_TRUE(waitUntil([&] { return view->comments()->loaded() && view->comments()->comments().size() == 2; }));
  ASSERT_TRUE(Pictures::settle(imagesLoaded));  // thumbnails decode off the main thread
  const Capture picture = capture(window, name("lightbox"));
  EXPECT_GT(picture.distinctColours, 200);
  EXPECT_LT(QColor(picture.image.pixel(5, 5)).lightness(), 110) << "the dimmed backdrop";
  const QPoint sideBar(int(1280 * 0.95) - 120, 410);
  EXPECT_TRUE(near(picture.image.pixel(sideBar), ThemeColors::surface())) << "side bar surface";
  expectNamed(window);

  view->toggleInfo();
  view->zoomIn();
  const Capture wide = capture(window, name("lightbox-stage"));
  EXPECT_GT(wide.distinctColours, 100);
  EXPECT_NE(wide.image, picture.image) << "info and zoom change the picture";
}

INSTANTIATE_TEST_SUITE_P(Appearances, BoardPictures, ::testing::Values("light", "dark"));

// The card and the lightbox in the English and the Chinese interface: stored options show
// translated, and the card's count badge reads "＋2" on its dark capsule.
class BoardLanguagePictures : public ::testing::TestWithParam<AppLanguage> {
protected:
  void SetUp() override {
    LanguagePreferences::shared().setSelection(GetParam());
    LanguagePreferences::shared().applyTranslations();
  }
  void TearDown() override {
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
  }
  QString name(const char *view) const {
    return QStringLiteral("board-%1-%2").arg(QString::fromLatin1(view), GetParam() == AppLanguage::english ? QStringLiteral("en") : QStringLiteral("zh"));
  }
};

TEST_P(BoardLanguagePictures, CardAndLightbox) {
  Storyboard s;
  ShotBoard board(s.inputs());
  board.resize(1100, 760);
  board.show();
  ASSERT_TRUE(Pictures::settle(imagesLoaded));  // thumbnails decode off the main thread
  BoardCard *first = board.cardFor(s.shots[0]);
  ASSERT_NE(first, nullptr);
  const Capture card = capture(*first, name("card-language"));
  EXPECT_GT(card.distinctColours, 100);
  // The badge sits at the image's bottom trailing corner: its capsule is near black.
  const QRect image = first->imageRect();
  int dark = 0;
  for (int x = image.right() - 40; x < image.right() - 6; ++x)
    if (QColor(card.image.pixel(x, image.bottom() - 12)).lightness() < 60) ++dark;
  EXPECT_GT(dark, 6) << "the count badge on black 0.72";

  ShotLightboxView::Inputs in;
  in.shots = s.shots;
  in.shotID = s.shots[0]->remoteID();
  in.project = s.project;
  in.comments = sampleComments();
  in.onStatus = [](Shot *, ShotStatus) {};
  in.onClose = [](std::optional<QUuid>) {};
  QWidget window;
  window.resize(1280, 820);
  auto *view = new ShotLightboxView(in, &window);
  view->resize(window.size());
  window.show();
  ASSERT_TRUE(Pictures::settle(imagesLoaded));  // thumbnails decode off the main thread
  const Capture lightbox = capture(window, name("lightbox-language"));
  EXPECT_GT(lightbox.distinctColours, 100);
  const auto fields = ShotLightboxView::infoFields(*s.shots[0]);
  ASSERT_FALSE(fields.isEmpty());
  EXPECT_EQ(fields[0].second, GetParam() == AppLanguage::english ? QStringLiteral("Extreme Wide Shot") : QStringLiteral("远景"));
}

INSTANTIATE_TEST_SUITE_P(Languages, BoardLanguagePictures, ::testing::Values(AppLanguage::english, AppLanguage::simplified),
                         [](const auto &info) { return info.param == AppLanguage::english ? std::string("en") : std::string("zh"); });


// Holds every image loader thread while in scope, so nothing queued behind it can run. It is closed
// only once its own tasks hold the threads (a busy count may be other work about to finish), and
// its tasks keep their state alive, so opening it never leaves them on freed memory.
class LoaderGate {
public:
  LoaderGate() {
    QThreadPool &pool = ReferenceImageCache::loaderPool();
    for (int i = 0; i < m_threads; ++i)
      pool.start([state = m_state] {
        state->entered.release();
        state->gate.acquire();
      });
    // The loader's tasks never wait on the main thread, so this ends once the work ahead of the gate has run.
    m_closed = m_state->entered.tryAcquire(m_threads, 10000);
  }
  ~LoaderGate() { m_state->gate.release(m_threads); }
  LoaderGate(const LoaderGate &) = delete;
  LoaderGate &operator=(const LoaderGate &) = delete;

  bool closed() const { return m_closed; }

private:
  struct State {
    QSemaphore entered;
    QSemaphore gate;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
  int m_threads = ReferenceImageCache::loaderPool().maxThreadCount();
  bool m_closed = false;
};

// One card showing the cover of a shot whose thumbnail is decoded, with no cover scaled yet.
class BoardCardCover : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(shot->remoteID(), *shot->primaryRefImagePath(), ReferenceImageCache::thumbnailPixels())).isNull());
    BoardCard::dropSharedCovers();
  }
  void place(BoardCard &card, double width) {
    BoardCardInputs in;
    in.shot = shot;
    in.width = width;
    in.fields = {CardField::size, CardField::status};
    in.rowFields = in.fields;
    card.setInputs(in);
    card.resize(int(width) + 2 * BoardCard::margin,
                BoardCard::heightFor(*shot, width, in.aspectRatio, in.fields, in.rowFields) + 2 * BoardCard::margin);
  }
  static QImage cover(BoardCard &card) { return card.grab(card.imageRect()).toImage(); }
  // Probed where the shade over the cover is clear and the placeholder's symbol does not reach.
  static bool placeholder(const QImage &cover) {
    return near(cover.pixel(cover.width() / 4, cover.height() / 2), ThemeColors::fillSelected());
  }

  Storyboard board;
  Shot *shot = board.shots[1];
};

// A card whose thumbnail is decoded but whose cover is not scaled yet draws its placeholder and
// gets the cover from the loader's threads, the same pixels as a cover scaled while painting; a
// card that already showed the picture scales it at once on a new size instead of going blank.
TEST_F(BoardCardCover, ScaledOnTheLoaderThreadsLikeOnPaint) {
  BoardCard fresh;
  QImage pending;
  {
    LoaderGate loader;
    ASSERT_TRUE(loader.closed());
    place(fresh, 240);
    fresh.show();
    pending = cover(fresh);
    EXPECT_TRUE(placeholder(pending)) << "the placeholder shows until the cover is scaled";
  }
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  const QImage scaled = cover(fresh);
  EXPECT_NE(scaled, pending);

  BoardCard resized;
  place(resized, 300);
  resized.show();
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  BoardCard::dropSharedCovers();
  LoaderGate loader;
  ASSERT_TRUE(loader.closed());
  place(resized, 240);
  EXPECT_EQ(cover(resized), scaled) << "a cover scaled while painting is the one the loader scales";
}

// A cover whose every waiting card has gone before the loader reached it is not scaled: a card
// that comes later waits for one of its own.
TEST_F(BoardCardCover, NotScaledForCardsThatLeft) {
  {
    LoaderGate loader;
    ASSERT_TRUE(loader.closed());
    BoardCard gone;
    place(gone, 240);
    gone.show();
    ASSERT_TRUE(placeholder(cover(gone)));
  }
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  LoaderGate loader;
  ASSERT_TRUE(loader.closed());
  BoardCard later;
  place(later, 240);
  later.show();
  EXPECT_TRUE(placeholder(cover(later))) << "no cover was scaled for the card that left";
}

// A board opened on pictures already decoded (the table showed them) draws their covers in its
// first paint: the covers scaled on the loader's threads while the board was being built are taken
// by the paint itself, not a turn of the event loop later.
TEST_F(BoardCardCover, FirstPaintTakesCoversScaledWhileTheBoardWasBuilt) {
  for (Shot *s : board.shots)
    if (s->primaryRefImagePath())
      ASSERT_FALSE(QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(s->remoteID(), *s->primaryRefImagePath(),
                                                                                ReferenceImageCache::thumbnailPixels())).isNull());
  BoardCard::dropSharedCovers();
  ShotBoard view(board.inputs());
  view.resize(1100, 760);
  view.show();
  ReferenceImageCache::loaderPool().waitForDone();  // no event is handled before the paint
  const QImage first = view.grab().toImage();
  int withPicture = 0;
  for (Shot *s : board.shots) {
    BoardCard *card = view.cardFor(s);
    ASSERT_NE(card, nullptr);
    if (!s->primaryRefImagePath()) continue;
    ++withPicture;
    const QRect image = card->imageRect().translated(card->mapTo(&view, QPoint(0, 0)));
    EXPECT_FALSE(near(first.pixel(image.center().x(), image.bottom() - 4), ThemeColors::fillSelected()))
        << "shot " << s->shotNumber().toStdString() << " shows its placeholder";
    EXPECT_TRUE(card->coverShown());
  }
  EXPECT_EQ(withPicture, 5);
}

// A board put out of sight (another mode of the shot area) lets its scaled covers go and keeps at
// most a quarter of the decoded pictures' bound; shown again, it scales its covers anew.
TEST_F(BoardCardCover, AHiddenBoardLetsItsCoversGo) {
  ShotBoard view(board.inputs());
  view.resize(1100, 760);
  view.show();
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  view.grab();
  ASSERT_GT(BoardCard::sharedCoverBytes(), 0);
  ASSERT_GT(ReferenceImageCache::totalBytes(), 0);
  view.hide();
  EXPECT_EQ(BoardCard::sharedCoverBytes(), 0);
  EXPECT_LE(ReferenceImageCache::totalBytes(), ReferenceImageCache::byteBound() / 4);
  view.show();
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  view.grab();
  for (Shot *s : board.shots)
    if (s->primaryRefImagePath()) EXPECT_TRUE(Pictures::settle([&] { return view.cardFor(s) && view.cardFor(s)->coverShown(); }));
}

// A board built ahead while hidden makes its first screen's cards at the size it will show at and
// asks for no cover meanwhile; shown, it shows those same cards, and their covers come.
TEST_F(BoardCardCover, ABoardBuiltAheadShowsTheCardsItMadeWhileHidden) {
  ShotBoard view(board.inputs());
  view.buildAhead(QSize(1100, 760));
  ASSERT_TRUE(Pictures::settle([&] { return !view.buildingAhead(); }));
  const QList<BoardCard *> made = view.builtCards();
  ASSERT_EQ(made.size(), qsizetype(board.shots.size()));
  EXPECT_EQ(BoardCard::sharedCoverBytes(), 0);
  const double grid = view.gridWidth();
  view.show();
  EXPECT_EQ(view.gridWidth(), grid);  // laid out ahead at the width it shows at
  EXPECT_EQ(view.builtCards(), made);
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  view.grab();
  for (Shot *s : board.shots)
    if (s->primaryRefImagePath()) EXPECT_TRUE(Pictures::settle([&] { return view.cardFor(s) && view.cardFor(s)->coverShown(); }));
}

namespace {

// The board on a real display server (Weston, a bare X server, each at 1x and 2x): drawn whole
// where it is, and a card's status menu under the card's status, inside the window, as the
// server's picture of the screen shows.
// A card in each of its looks, on a clear background: its shadow reaches as far below it as the
// look's rings do, and its border runs along every edge at its full width (the accent's two pixels
// when highlighted, the resting border's one over the surface otherwise).
TEST(BoardCardLooks, ShadowAndBorderReachTheirEdges) {
  struct Look {
    const char *name;
    bool selected, focused, picked;
    int shadowBelow;  // a pixel this far below the card still holds shadow
  };
  const Look looks[] = {{"resting", false, false, false, 1},
                        {"selected", true, false, false, 6},
                        {"focused", false, true, false, 9},
                        {"picked", false, false, true, 1}};
  Theme::instance().install();
  Storyboard s;
  for (const Look &look : looks) {
    SCOPED_TRACE(look.name);
    BoardCardInputs in;
    in.shot = s.shots[0];
    in.fields = {CardField::size, CardField::status, CardField::duration};
    in.rowFields = in.fields;
    in.width = 260;
    in.selected = look.selected;
    in.focused = look.focused;
    in.manageMode = look.picked;
    in.isSelected = look.picked;
    QWidget window;
    window.resize(320, 460);
    auto *card = new BoardCard(&window);
    card->setInputs(in);
    card->setGeometry(10, 10, 260 + 2 * BoardCard::margin,
                      BoardCard::heightFor(*in.shot, 260, 16.0 / 9.0, in.fields, in.rowFields) + 2 * BoardCard::margin);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drawn without the window's background, so the shadow's reach shows in the alpha.
    QImage drawn(card->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    card->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(Pictures::save(image, QStringLiteral("board-card-look-%1").arg(QString::fromLatin1(look.name))).saved);
    const QRect c = card->cardRect();
    EXPECT_GT(qAlpha(image.pixel(c.center().x(), c.bottom() + look.shadowBelow)), 0);
    const bool highlighted = look.selected || look.focused || look.picked;
    // Edge midpoints beside the text rows (left, right, bottom) and over the cover (top).
    const int textY = (card->infoRect().top() + c.bottom()) / 2;
    const QPoint edges[] = {{c.left(), textY}, {c.right(), textY}, {c.center().x(), c.bottom()}, {c.center().x(), c.top()}};
    const QPoint inward[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    QImage resting(1, 1, QImage::Format_ARGB32);
    resting.fill(ThemeColors::surface());
    QPainter(&resting).fillRect(0, 0, 1, 1, ThemeColors::border());
    for (int i = 0; i < 4; ++i) {
      if (highlighted) {
        EXPECT_TRUE(near(image.pixel(edges[i]), ThemeColors::accent())) << "edge " << i;
        EXPECT_TRUE(near(image.pixel(edges[i] + inward[i]), ThemeColors::accent())) << "edge " << i << ", its second pixel";
      } else if (i < 3) {
        EXPECT_TRUE(near(image.pixel(edges[i]), resting.pixel(0, 0))) << "edge " << i;
      }
    }
  }
}

TEST(BoardOnDisplay, BoardAndStatusMenuWhereTheyBelong) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  Storyboard s;
  ShotBoard board(s.inputs());
  board.resize(1100, 760);
  QWidget *corner = TestDisplay::markCorner(&board);
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  ASSERT_TRUE(Pictures::settle(imagesLoaded));
  const QString label = TestDisplay::label();
  EXPECT_GT(TestDisplay::partShown(corner, &board, TestDisplay::kMark, QStringLiteral("board-") + label), 0.95);

  BoardCard *first = board.cardFor(s.shots[0]);
  ASSERT_NE(first, nullptr);
  const QRect status = first->statusRect();
  first->onStatus(QRect(first->mapToGlobal(status.topLeft()), status.size()));
  ASSERT_TRUE(board.statusMenu()->isOpen());
  ASSERT_TRUE(Pictures::settle());
  QWidget *menu = board.statusMenu()->root()->panel();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->window(), &board);  // inside the window, not a window of its own
  const QRect statusInBoard(first->mapTo(&board, status.topLeft()), status.size());
  const QRect menuInBoard(menu->mapTo(&board, QPoint(0, 0)), menu->size());
  EXPECT_GT(menuInBoard.top(), statusInBoard.top());
  EXPECT_LE(menuInBoard.top(), statusInBoard.bottom() + 40);  // under the status, give or take its shadow
  EXPECT_GT(TestDisplay::partShown(corner, menu, TestDisplay::kMark, QStringLiteral("board-status-menu-") + label), 0.9);
  board.statusMenu()->close();
  EXPECT_TRUE(TestDisplay::hideAndWaitGone(&board, TestDisplay::kMark));
}

}  // namespace
