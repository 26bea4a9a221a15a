// First paint of a board of 500 shots, one picture per shot (the first screens' thumbnails already
// decoded in the shared cache, as the table or a board shown before leaves them), beside bare
// QPainter drawing of the same cards (as many as ours drew) with their pictures and texts; paired
// in one run, the side that goes first alternating. Every shot has its own text, so nothing is laid
// out once for many cards. Prints ours, bare and the ratio, the time until the rows below the view
// are measured too and the longest turn of the event loop meanwhile; then, with no cover scaled
// before (the board keeps scaled covers across boards), the first paint beside bare drawing with
// and without pictures, and the time until the frame with the cards' covers is drawn beside bare
// drawing with the pictures (the rows below the view may still be measured then: that idle work is
// timed on its own above); and the peak memory. Last, a board of 5,000 shots paged from top to
// bottom: its steps and the event loop's turns between them.
// The first switch to a board of 5,000 and of 20,000 shots (a picture on every fourth, texts of
// varied length), built ahead while hidden as the shot area has it built beside the table: the
// show's turn (the board placed and the window painted) by wall time and by GUI-thread CPU; the
// longest turn of the build ahead, the longest until every row is measured, and the second switch;
// beside bare QPainter drawing of the same cards. QV_BENCH_BOARD=switch runs only the switches,
// QV_BENCH_BOARD=scroll only the scroll (after one unrecorded first paint that warms both sides);
// QV_BENCH_BOARD=wheel only a wheel scroll of a board of 5,000 and of 20,000 shots beside bare
// cards scrolled with Qt's blit (QV_BENCH_WHEEL_STEPS steps a board, 600 unless set).
// QV_BENCH_BOARD_SHOTS sets the scrolled board's size (5,000 unless set; in the wheel scroll, the
// one size run).
// Ours draws as the app does: in the app's style (its thin overlay scroll bar, not the platform's
// default one), inside a window shown before the runs, as the app's main window is when the board
// opens; its first paint is that window's own, on the turn the board is shown (a fresh window per
// run would add the making and fill of its backing store to a later turn, which no user meets, and
// a render beside the window's paint would draw the board twice).
#include "board/BoardCard.h"
#include "model/PairedTiming.h"
#include "board/BoardLayout.h"
#include "board/ShotBoard.h"
#include "images/ReferenceImageCache.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kShots = 500;
constexpr int kRuns = 15;
constexpr int kCachedShots = 60;
constexpr int kLongShots = 5000;  // the board scrolled from top to bottom, unless QV_BENCH_BOARD_SHOTS sets it
constexpr int kSwitchRuns = 5;
const QSize kWindow(1440, 900);

void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// One card drawn with bare calls: image fill (`picture`, or a plain fill where it is null, as a
// card waiting for its cover), number, status text, content and meta line.
void bareCard(QPainter &p, QRect card, int imageHeight, const Shot *shot, const QImage &picture) {
  static const QFont content(QStringLiteral("sans"), 10);
  const QRect pictureBox(card.topLeft(), QSize(card.width(), imageHeight));
  if (!picture.isNull())
    p.drawImage(pictureBox, picture);
  else
    p.fillRect(pictureBox, QColor(0xEC, 0xEA, 0xE6));
  p.setFont(content);
  p.drawText(card.adjusted(8, 8, 0, 0), shot->shotNumber());
  p.drawText(card.adjusted(0, 8, -8, 0), Qt::AlignRight, displayName(shot->status()));
  p.drawText(QRect(card.left() + 12, card.top() + imageHeight + 10, card.width() - 24, 80), Qt::TextWordWrap, shot->content());
  p.drawText(QRect(card.left() + 12, card.top() + imageHeight + 90, card.width() - 24, 16), shot->size() + QStringLiteral(" · ") + shot->movement());
}

// The bare grid: cards of the board's width, a fixed text area under each picture.
struct BareGrid {
  explicit BareGrid(double gridWidth)
      : columns(BoardLayout::columnCount(gridWidth)), width(BoardLayout::cardWidth(gridWidth)),
        imageHeight(BoardLayout::imageHeight(width, 16.0 / 9.0)), cardHeight(imageHeight + 110) {}
  QRect card(qsizetype i) const {
    const int row = int(i / columns), col = int(i % columns);
    return QRect(20 + int(col * (width + 14)), 20 + row * (cardHeight + 14), int(width), cardHeight);
  }
  int columns;
  double width;
  int imageHeight;
  int cardHeight;
};

// The first `count` cards drawn with bare calls. Without `pictures`, a plain fill stands where
// each picture goes (as a card waiting for its cover).
void bareBoard(QPainter &p, const QList<Shot *> &shots, double gridWidth, qsizetype count, bool pictures = true) {
  const BareGrid grid(gridWidth);
  // The same quality as the board: smooth scaling of the thumbnails, antialiased shapes.
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  p.fillRect(QRect(QPoint(0, 0), kWindow), QColor(0xF7, 0xF6, 0xF3));
  for (int i = 0; i < qMin(count, shots.size()); ++i) {
    const Shot *shot = shots[i];
    QImage image;
    if (pictures && shot->primaryRefImagePath()) {
      image = ReferenceImageCache::cached(ReferenceImageCache::key(*shot->primaryRefImagePath(), ReferenceImageCache::thumbnailPixels()));
      if (image.isNull()) std::fprintf(stderr, "bare: the thumbnail of shot %d is not cached\n", i + 1);
    }
    bareCard(p, grid.card(i), grid.imageHeight, shot, image);
  }
}

// Times the events of one type a widget gets, by handling them itself.
class EventTimer final : public QObject {
public:
  EventTimer(QObject *target, QEvent::Type type, std::vector<double> &out) : m_type(type), m_out(out) {
    target->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != m_type) return false;
    watched->removeEventFilter(this);
    m_out.push_back(PairedTiming::time([&] { QApplication::sendEvent(watched, event); }));
    watched->installEventFilter(this);
    return true;
  }

private:
  QEvent::Type m_type;
  std::vector<double> &m_out;
};

// A picture in the image cache under `key`: a plain fill of the given hue with a square of the
// opposite hue, so that every picture differs.
void savePicture(const QString &key, QSize size, int hue, int saturation, int value, QRect square) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(hue % 360, saturation, value));
  QPainter(&image).fillRect(square, QColor::fromHsv((hue + 180) % 360, 200, 150));
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  image.save(file, "JPG");
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * values.size()))];
}

// CPU time of the calling (GUI) thread: work, as apart from waiting on a busy machine.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A board of kLongShots, each with its own picture none of which is decoded yet, scrolled from
// top to bottom a screen per step with 16 ms of event loop between steps, as a user pages down.
// Each step (the scroll and the window's paint) and every turn of the loop between steps is
// timed by wall clock and by GUI-thread CPU; beside each step, bare QPainter drawing of one
// screen of cards with their pictures; the cards each step paints beside those it shows. Aim: no
// step and no turn over 16 ms.
// `count` shots, each with its own picture (pictures repeat after kLongShots), none decoded yet.
QList<Shot *> longBoardShots(ModelContext &context, Project *project, int count) {
  QList<Shot *> shots;
  for (int i = 0; i < count; ++i) {
    const QString key = QStringLiteral("p/long/%1.jpg").arg(i % kLongShots);
    if (i < kLongShots) savePicture(key, {640, 360}, i * 11, 120, 210, QRect(40 + i % 50 * 10, 60, 160, 160));
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("近景"), QStringLiteral("摇"),
                                       QStringLiteral("50mm"), std::nullopt, std::nullopt,
                                       QStringLiteral("第 %1 条：人物穿过走廊，停在门前，回头看向镜头。").arg(i + 1), std::nullopt,
                                       1.0 + i % 5, std::nullopt, std::nullopt, QStringList{QStringLiteral("内景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    shot->setProject(project);
    shot->setAllRefImagePaths({key});
    shots.append(context.insert(std::move(shot)));
  }
  return shots;
}

void scrollLongBoard(ModelContext &context, Project *project, QWidget &window, ShotBoardInputs in,
                     const std::function<double()> &bareScreen) {
  const int count = qEnvironmentVariableIntValue("QV_BENCH_BOARD_SHOTS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_BOARD_SHOTS") : kLongShots;
  const QList<Shot *> shots = longBoardShots(context, project, count);
  in.shots = [shots] { return shots; };
  ShotBoard board(in, &window);
  board.resize(kWindow);
  board.show();
  spin(16);
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  std::vector<double> stepMs, stepCpu, turnMs, turnCpu, bareMs, cardsPainted, cardsShown;
  // The cards painted in a step (a card painted twice counts twice).
  struct CardPaints final : QObject {
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override {
      if (event->type() == QEvent::Paint && qobject_cast<BoardCard *>(watched)) ++count;
      return false;
    }
  } cardPaints;
  // Every turn of the loop between steps, by a 1 ms heartbeat: the gap since the last beat and
  // the GUI thread's CPU time meanwhile.
  QElapsedTimer clock;
  clock.start();
  qint64 lastBeat = 0;
  double lastCpu = threadCpuMs();
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(1);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const double cpu = threadCpuMs();
    turnMs.push_back((now - lastBeat) / 1e6);
    turnCpu.push_back(cpu - lastCpu);
    lastBeat = now;
    lastCpu = cpu;
  });
  const auto pump = [&](int ms) {
    lastBeat = clock.nsecsElapsed();
    lastCpu = threadCpuMs();
    beat.start();
    spin(ms);
    beat.stop();
  };
  pump(16);
  for (int i = 0; bar->value() < bar->maximum() || bar->maximum() == 0; ++i) {
    if (i % 2) bareMs.push_back(bareScreen());
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    // The scroll's turn: the new cards and the window's paint, in the order the event loop takes
    // them (a repaint called here would paint before the new cards' own repaints were posted,
    // and draw them twice).
    qApp->installEventFilter(&cardPaints);
    cardPaints.count = 0;
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
    QApplication::sendPostedEvents();
    stepMs.push_back(t.nsecsElapsed() / 1e6);
    stepCpu.push_back(threadCpuMs() - cpu);
    qApp->removeEventFilter(&cardPaints);
    cardsPainted.push_back(cardPaints.count);
    const QRect view(QPoint(0, 0), board.scrollArea()->viewport()->size());
    const QList<BoardCard *> built = board.builtCards();
    cardsShown.push_back(double(std::count_if(built.cbegin(), built.cend(), [&](BoardCard *card) {
      return QRect(card->mapTo(board.scrollArea()->viewport(), QPoint(0, 0)), card->size()).intersects(view);
    })));
    if (i % 2 == 0) bareMs.push_back(bareScreen());
    pump(16);
    if (bar->maximum() == 0) break;
  }
  const auto over = [](const std::vector<double> &v) { return std::count_if(v.begin(), v.end(), [](double m) { return m > 16; }); };
  std::printf("scroll of a board of %d shots (a picture each, none decoded before), a screen per step, 16 ms of event loop between steps:\n",
              count);
  std::printf("  steps: %zu, p50 %.2f ms, p95 %.2f ms, worst %.2f ms, over 16 ms: %td; GUI-thread CPU p95 %.2f ms, worst %.2f ms, over 16 ms: %td\n",
              stepMs.size(), percentile(stepMs, 0.5), percentile(stepMs, 0.95), percentile(stepMs, 1.0), over(stepMs),
              percentile(stepCpu, 0.95), percentile(stepCpu, 1.0), over(stepCpu));
  std::printf("  turns between steps: %zu, worst %.2f ms, over 16 ms: %td; GUI-thread CPU worst %.2f ms, over 16 ms: %td\n", turnMs.size(),
              percentile(turnMs, 1.0), over(turnMs), percentile(turnCpu, 1.0), over(turnCpu));
  std::printf("  cards painted per step: median %.0f, most %.0f; cards in view after a step: median %.0f\n", percentile(cardsPainted, 0.5),
              percentile(cardsPainted, 1.0), percentile(cardsShown, 0.5));
  std::printf("  bare QPainter drawing of one screen of cards with pictures: p50 %.2f ms (step p50 %.2fx)\n", percentile(bareMs, 0.5),
              percentile(bareMs, 0.5) > 0 ? percentile(stepMs, 0.5) / percentile(bareMs, 0.5) : 0.0);
  std::printf("  peak memory after the scroll: %.1f MiB\n", peakKiB() / 1024.0);
  ReferenceImageCache::loaderPool().waitForDone();
}


// The machine's load, printed beside each figure (others may share the machine).
QString loadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The first switch to a board of `count` shots that was built ahead while hidden (a page behind
// the table in the shot area): the show's turn, in which the board is placed and the window
// painted, by wall time and GUI-thread CPU; the longest turn after it until every row is measured;
// then the board hidden and shown again. Beside bare QPainter drawing of as many cards.
void switchToBoard(ModelContext &context, Project *project, QWidget &window, ShotBoardInputs in, const QStringList &pictures, int count) {
  const QStringList texts{QStringLiteral("清晨，女主角推开窗，阳光洒进房间。"),
                          QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化，远处传来电车的铃声，她放下杯子。"),
                          QStringLiteral("Wide shot of the harbour at dusk."),
                          QStringLiteral("Boats return one by one under a violet sky; the camera cranes down to the pier, where a child waves a lantern."),
                          QStringLiteral("男主角在雨中奔跑。")};
  QList<Shot *> shots;
  for (int i = 0; i < count; ++i) {
    QString content = texts[i % texts.size()];
    for (int k = 0; k < i % 3; ++k) content += QLatin1Char(' ') + texts[(i + k + 1) % texts.size()];
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%05d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, content + QStringLiteral(" 第 %1 条").arg(i + 1),
                                       i % 5 == 0 ? std::optional<QString>(QStringLiteral("“走吧。”")) : std::nullopt, 2.0 + i % 7,
                                       std::nullopt, std::nullopt, QStringList{QStringLiteral("外景")}, kAllShotStatuses[i % 4],
                                       std::nullopt, QDateTime::currentDateTimeUtc(), false);
    shot->setProject(project);
    if (i % 4 == 0) shot->setAllRefImagePaths({pictures[(i / 4) % pictures.size()]});
    shots.append(context.insert(std::move(shot)));
  }
  in.shots = [shots] { return shots; };
  std::vector<double> aheadCpu, firstWall, firstCpu, afterWall, afterCpu, secondWall, secondCpu;
  double gridWidth = 0;
  qsizetype cardsDrawn = 0;
  const auto ours = [&] {
    BoardCard::dropSharedCovers();
    ShotBoard board(in);
    board.setParent(&window);
    board.setGeometry(QRect(QPoint(0, 0), kWindow));
    board.buildAhead(kWindow);
    double aheadLongestCpu = 0;
    while (board.buildingAhead()) {
      const double before = threadCpuMs();
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      aheadLongestCpu = std::max(aheadLongestCpu, threadCpuMs() - before);
    }
    aheadCpu.push_back(aheadLongestCpu);
    spin(20);
    QElapsedTimer t;
    t.start();
    double cpu = threadCpuMs();
    board.show();
    QApplication::sendPostedEvents();
    const double first = t.nsecsElapsed() / 1e6;
    firstWall.push_back(first);
    firstCpu.push_back(threadCpuMs() - cpu);
    gridWidth = board.gridWidth();
    cardsDrawn = board.builtCards().size();
    double longest = 0, longestCpu = 0;
    while (!board.rowsMeasured()) {
      cpu = threadCpuMs();
      longest = std::max(longest, PairedTiming::time([] { QApplication::processEvents(); }));
      longestCpu = std::max(longestCpu, threadCpuMs() - cpu);
    }
    afterWall.push_back(longest);
    afterCpu.push_back(longestCpu);
    spin(20);
    board.hide();
    spin(20);
    t.restart();
    cpu = threadCpuMs();
    board.show();
    QApplication::sendPostedEvents();
    secondWall.push_back(t.nsecsElapsed() / 1e6);
    secondCpu.push_back(threadCpuMs() - cpu);
    spin(20);
    return first;
  };
  const auto bare = [&] {
    // The thumbnails decoded again first (a hidden board gives most of the decoded pictures back).
    for (const Shot *shot : shots.mid(0, cardsDrawn > 0 ? cardsDrawn : 20))
      if (shot->primaryRefImagePath())
        QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(QUuid(), *shot->primaryRefImagePath(), ReferenceImageCache::thumbnailPixels()));
    return PairedTiming::time([&] {
      QImage plain(kWindow, QImage::Format_ARGB32_Premultiplied);
      QPainter p(&plain);
      bareBoard(p, shots, gridWidth > 0 ? gridWidth : kWindow.width() - 40, cardsDrawn > 0 ? cardsDrawn : 20);
      p.end();
    });
  };
  const QString loadBefore = loadAverage();
  PairedTiming timing;
  timing.pairs(kSwitchRuns, ours, bare, 1);
  aheadCpu.erase(aheadCpu.begin());  // the warm-up pair's
  firstWall.erase(firstWall.begin());
  firstCpu.erase(firstCpu.begin());
  afterWall.erase(afterWall.begin());
  afterCpu.erase(afterCpu.begin());
  secondWall.erase(secondWall.begin());
  secondCpu.erase(secondCpu.begin());
  const auto range = [](std::vector<double> v) {
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return QString::asprintf("%.1f-%.1f", *low, *high);
  };
  const QString title = QString::asprintf("first switch to a board of %d shots built ahead while hidden (%lld cards drawn)", count,
                                          qint64(cardsDrawn));
  timing.print(qPrintable(title));
  std::printf("  the show's turn: wall %s ms, GUI-thread CPU %s ms; the longest turn after it until every row is measured: wall %s, CPU %s ms\n",
              qPrintable(range(firstWall)), qPrintable(range(firstCpu)),
              qPrintable(range(afterWall)), qPrintable(range(afterCpu)));
  // (Its wall time holds the idle wait for the next slice.)
  std::printf("  the longest turn of the build ahead (beside the table): GUI-thread CPU %s ms\n", qPrintable(range(aheadCpu)));
  std::printf("  the second switch: wall %s ms, CPU %s ms; load %s -> %s\n", qPrintable(range(secondWall)), qPrintable(range(secondCpu)),
              qPrintable(loadBefore), qPrintable(loadAverage()));
  std::fflush(stdout);
  for (Shot *shot : shots) context.deleteObject(shot);
}

// Bare cards in a scrolled view, drawn from its offset into the grid: a paint draws only the cards
// its area meets; a step moves what the view shows (Qt's blit) and paints the strip it uncovers.
// It keeps every thumbnail it showed.
class BareWheelView final : public QWidget {
public:
  BareWheelView(QList<Shot *> shots, double gridWidth, QWidget *parent) : QWidget(parent), m_shots(std::move(shots)), m_grid(gridWidth) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  int contentHeight() const { return m_grid.card(m_shots.size() - 1).bottom() + 1 + 20; }
  // The thumbnails of the cards in view after a move by `dy`, decoded if not yet (outside the
  // step's timing, as the board's covers are decoded on its loader's threads).
  void decodeAhead(int dy) {
    const auto [first, last] = cardsIn(rect().translated(0, m_offset + dy));
    for (qsizetype i = first; i < last; ++i) thumbnail(m_shots[i]);
  }
  void scrollBy(int dy) {
    m_offset += dy;
    scroll(0, -dy);
  }
  int painted = 0;  // cards painted, a card painted twice counts twice

protected:
  void paintEvent(QPaintEvent *event) override {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = event->rect();
    p.fillRect(area, QColor(0xF7, 0xF6, 0xF3));
    p.translate(0, -m_offset);
    const auto [first, last] = cardsIn(area.translated(0, m_offset));
    for (qsizetype i = first; i < last; ++i) {
      const QRect card = m_grid.card(i);
      if (!card.intersects(area.translated(0, m_offset))) continue;
      bareCard(p, card, m_grid.imageHeight, m_shots[i], thumbnail(m_shots[i]));
      ++painted;
    }
  }

private:
  // The cards of the rows that `area` (in the grid's coordinates) meets.
  std::pair<qsizetype, qsizetype> cardsIn(QRect area) const {
    const int rowPitch = m_grid.cardHeight + 14;
    const int firstRow = std::max(0, (area.top() - 20) / rowPitch);
    const int lastRow = std::max(0, (area.bottom() - 20) / rowPitch);
    return {std::min(m_shots.size(), qsizetype(firstRow) * m_grid.columns),
            std::min(m_shots.size(), qsizetype(lastRow + 1) * m_grid.columns)};
  }
  QImage thumbnail(const Shot *shot) {
    if (!shot->primaryRefImagePath()) return {};
    const QString path = *shot->primaryRefImagePath();
    auto found = m_thumbnails.constFind(path);
    if (found == m_thumbnails.cend()) {
      // Decoded on the GUI thread (a wait on the loader would run the event loop, inside a paint).
      QImageReader reader(ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + path);
      const QSize size = reader.size();
      if (size.isValid() && std::max(size.width(), size.height()) > ReferenceImageCache::thumbnailPixels())
        reader.setScaledSize(size.scaled(ReferenceImageCache::thumbnailPixels(), ReferenceImageCache::thumbnailPixels(), Qt::KeepAspectRatio));
      found = m_thumbnails.insert(path, reader.read());
    }
    return *found;
  }

  QList<Shot *> m_shots;
  BareGrid m_grid;
  int m_offset = 0;
  QHash<QString, QImage> m_thumbnails;
};

// A board of `count` shots (a picture each, none decoded before) scrolled from the top by mouse
// wheel steps as a user turns the wheel: 120 units a step (three lines), 16 ms of event loop
// between steps, the overlay scroll bar showing from the first step on as it does while the user
// scrolls. Beside it in the same window, bare cards in a view of the same size scrolled by the
// same distance each step with Qt's blit (its thumbnails decoded before the step, as the board
// decodes its covers off the GUI thread); the side that goes first alternates. Each step (the
// wheel event and the window's paint) by wall time and GUI-thread CPU, the cards each side
// painted, and the steps in which the board's view was painted whole rather than moved.
// QV_BENCH_WHEEL_STEPS sets the steps per board (600 unless set); QV_BENCH_WHEEL_NOTCHES=n sends n
// wheel events of 120 units a step, in one turn, as a fast turn of the wheel does (1 unless set),
// and the bare view then moves n times, a part of the distance each.
void wheelBoard(ModelContext &context, Project *project, QWidget &window, ShotBoardInputs in, int count) {
  const int steps = qEnvironmentVariableIntValue("QV_BENCH_WHEEL_STEPS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_WHEEL_STEPS") : 600;
  const int notches = qMax(1, qEnvironmentVariableIntValue("QV_BENCH_WHEEL_NOTCHES"));
  constexpr int kWarmSteps = 5;  // not recorded
  const QList<Shot *> shots = longBoardShots(context, project, count);
  in.shots = [shots] { return shots; };
  std::optional<ShotBoard> board(std::in_place, in, &window);
  board->setGeometry(QRect(QPoint(0, 0), kWindow));
  board->show();
  spin(50);
  QWidget *view = board->scrollArea()->viewport();
  QWidget *canvas = board->scrollArea()->widget();
  QScrollBar *bar = board->scrollArea()->verticalScrollBar();
  BareWheelView bare(shots, board->gridWidth(), &window);
  bare.setGeometry(QRect(QPoint(kWindow.width(), view->mapTo(&window, QPoint(0, 0)).y()), view->size()));
  bare.show();
  spin(50);
  // The cards painted in a step (a card painted twice counts twice), and whether the board's
  // view was painted whole.
  struct Paints final : QObject {
    QWidget *canvas = nullptr, *view = nullptr;
    int cards = 0;
    bool whole = false;
    bool eventFilter(QObject *watched, QEvent *event) override {
      if (event->type() != QEvent::Paint) return false;
      if (qobject_cast<BoardCard *>(watched)) ++cards;
      if (watched == canvas || watched == view) {
        const QRect painted = static_cast<QPaintEvent *>(event)->rect().translated(static_cast<QWidget *>(watched)->mapTo(view, QPoint(0, 0)));
        // The canvas may stop short of the overlay scroll bar: whole is all of it the view shows.
        if (painted.contains(view->rect() & canvas->geometry())) whole = true;
      }
      return false;
    }
  } paints;
  paints.canvas = canvas;
  paints.view = view;
  struct Side {
    std::vector<double> wall, cpu, cards;
    int whole = 0;
  } ours, plain;
  std::vector<double> turnMs, turnCpu;
  int barShown = 0;
  const auto wheel = [notches](QWidget *target) {
    const QPoint at = target->rect().center();
    for (int n = 0; n < notches; ++n) {
      QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &event);
    }
  };
  int dy = 0;
  int recorded = 0;
  const auto oursStep = [&](bool record) {
    const int from = bar->value();
    qApp->installEventFilter(&paints);
    paints.cards = 0;
    paints.whole = false;
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    wheel(view);
    QApplication::sendPostedEvents();  // the window's paint
    const double wall = t.nsecsElapsed() / 1e6, used = threadCpuMs() - cpu;
    qApp->removeEventFilter(&paints);
    dy = bar->value() - from;
    if (!record) return;
    ours.wall.push_back(wall);
    ours.cpu.push_back(used);
    ours.cards.push_back(paints.cards);
    ours.whole += paints.whole ? 1 : 0;
    barShown += bar->isVisible() ? 1 : 0;
  };
  const auto bareStep = [&](bool record) {
    bare.decodeAhead(dy);
    bare.painted = 0;
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    for (int n = 0; n < notches; ++n) bare.scrollBy(dy * (n + 1) / notches - dy * n / notches);
    QApplication::sendPostedEvents();
    const double wall = t.nsecsElapsed() / 1e6, used = threadCpuMs() - cpu;
    if (!record) return;
    plain.wall.push_back(wall);
    plain.cpu.push_back(used);
    plain.cards.push_back(bare.painted);
  };
  // Every turn of the loop between steps, by a 1 ms heartbeat.
  QElapsedTimer clock;
  clock.start();
  qint64 lastBeat = 0;
  double lastCpu = 0;
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(1);
  bool recording = false;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const double cpu = threadCpuMs();
    if (recording) {
      turnMs.push_back((now - lastBeat) / 1e6);
      turnCpu.push_back(cpu - lastCpu);
    }
    lastBeat = now;
    lastCpu = cpu;
  });
  const QString loadBefore = loadAverage();
  int distance = 0;
  for (int i = 0; i < steps + kWarmSteps && bar->value() < bar->maximum(); ++i) {
    const bool record = i >= kWarmSteps;
    // Ours goes first on even steps; bare scrolls by the distance ours moved, so on odd steps it
    // moves by the previous step's (the same each step but the last).
    if (i % 2 == 0) {
      oursStep(record);
      bareStep(record);
    } else {
      bareStep(record);
      oursStep(record);
    }
    if (record) ++recorded, distance += dy;
    recording = record;
    lastBeat = clock.nsecsElapsed();
    lastCpu = threadCpuMs();
    beat.start();
    spin(16);
    beat.stop();
  }
  const auto over = [](const std::vector<double> &v) { return std::count_if(v.begin(), v.end(), [](double m) { return m > 16; }); };
  const auto mean = [](const std::vector<double> &v) { return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); };
  std::printf("wheel scroll of a board of %d shots (a picture each, none decoded before), %d steps of %d x 120 units (%d px on average), "
              "16 ms of event loop between steps, the scroll bar showing in %d steps:\n",
              count, recorded, notches, recorded > 0 ? distance / recorded : 0, barShown);
  const auto print = [&](const char *name, const Side &side) {
    std::printf("  %s: wall p50 %.2f ms, p95 %.2f, worst %.2f, over 16 ms: %td; GUI-thread CPU p50 %.2f ms, p95 %.2f, worst %.2f, over 16 ms: %td; "
                "cards painted per step: median %.0f, mean %.2f, most %.0f",
                name, percentile(side.wall, 0.5), percentile(side.wall, 0.95), percentile(side.wall, 1.0), over(side.wall),
                percentile(side.cpu, 0.5), percentile(side.cpu, 0.95), percentile(side.cpu, 1.0), over(side.cpu), percentile(side.cards, 0.5),
                mean(side.cards), percentile(side.cards, 1.0));
    if (&side == &ours) std::printf("; view painted whole in %d steps", side.whole);
    std::printf("\n");
  };
  print("ours", ours);
  print("bare", plain);
  std::printf("  ours / bare: wall p50 %.2fx, CPU p50 %.2fx, CPU p95 %.2fx\n",
              percentile(plain.wall, 0.5) > 0 ? percentile(ours.wall, 0.5) / percentile(plain.wall, 0.5) : 0.0,
              percentile(plain.cpu, 0.5) > 0 ? percentile(ours.cpu, 0.5) / percentile(plain.cpu, 0.5) : 0.0,
              percentile(plain.cpu, 0.95) > 0 ? percentile(ours.cpu, 0.95) / percentile(plain.cpu, 0.95) : 0.0);
  std::printf("  turns between steps: %zu, worst %.2f ms, over 16 ms: %td; GUI-thread CPU worst %.2f ms, over 16 ms: %td; load %s -> %s\n",
              turnMs.size(), percentile(turnMs, 1.0), over(turnMs), percentile(turnCpu, 1.0), over(turnCpu), qPrintable(loadBefore),
              qPrintable(loadAverage()));
  // What the texts a board keeps for its cards hold: the heap taken by texts laid out for drawing
  // (their glyphs and ellipsis lines kept) and by the same texts laid out only to measure, per text.
  {
    const qsizetype built = board->builtCards().size();
    const double width = board->cardWidth();
    const QList<CardField> fieldList = in.fields();
    const CardFieldSet fields(fieldList.begin(), fieldList.end());
    const auto heapPerText = [&](bool drawn) {
      std::vector<std::shared_ptr<const BoardCardText>> kept;
      kept.reserve(500);
      const size_t before = mallinfo2().uordblks;
      for (int i = 0; i < 500 && i < shots.size(); ++i)
        kept.push_back(BoardCard::layoutText(*shots[i], width, fields, BoardLayout::rowFields({shots[i]}), drawn));
      return double(mallinfo2().uordblks - before) / double(kept.size());
    };
    const double measured = heapPerText(false), drawn = heapPerText(true);
    std::printf("  texts: %.1f KiB per text laid out for drawing, %.1f KiB laid out to measure; %lld cards built at the end\n",
                drawn / 1024.0, measured / 1024.0, qint64(built));
  }
  std::fflush(stdout);
  board.reset();
  ReferenceImageCache::loaderPool().waitForDone();
  for (Shot *shot : shots) context.deleteObject(shot);
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
  QApplication app(argc, argv);
  Theme::instance().install();

  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  auto *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                           QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  QStringList keys;
  for (int i = 0; i < kShots; ++i) {
    const QString key = QStringLiteral("p/board/%1.jpg").arg(i);
    savePicture(key, {1280, 720}, i * 7, 140, 200, QRect(200 + i % 80 * 10, 160, 320, 320));
    keys << key;
  }
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("男主角在雨中奔跑，穿过人群，停在十字路口。")};
  QList<Shot *> shots;
  for (int i = 0; i < kShots; ++i) {
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%03d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, contents[i % contents.size()] + QStringLiteral(" 第 %1 条").arg(i + 1),
                                       std::nullopt, 2.0 + i % 7, std::nullopt, std::nullopt, QStringList{QStringLiteral("外景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    shot->setProject(project);
    shot->setAllRefImagePaths({keys[i]});
    shots.append(context.insert(std::move(shot)));
  }
  // Decode the first screens' thumbnails once, as the table or a board shown before leaves them.
  for (const QString &key : keys.mid(0, kCachedShots)) {
    QImage image = QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(QUuid(), key, ReferenceImageCache::thumbnailPixels()));
    if (image.isNull()) std::fprintf(stderr, "thumbnail %s did not load\n", qPrintable(key));
  }

  ShotBoardInputs in;
  in.project = project;
  in.context = &context;
  in.shots = [&shots] { return shots; };
  in.fields = [] { return QList<CardField>{CardField::size, CardField::movement, CardField::status, CardField::duration, CardField::tags}; };
  in.fetchCommentCounts = [](QUuid) -> QCoro::Task<QHash<QUuid, qint64>> { co_return {}; };

  // The window the board opens in, its backing store made before the runs.
  QWidget window;
  window.resize(kWindow);
  window.show();
  spin(50);
  const QString only = qEnvironmentVariable("QV_BENCH_BOARD");
  if (only == QStringLiteral("wheel")) {
    window.resize(2 * kWindow.width(), kWindow.height());  // the bare view beside the board
    spin(50);
    const int size = qEnvironmentVariableIntValue("QV_BENCH_BOARD_SHOTS");
    for (int count : size > 0 ? QList<int>{size} : QList<int>{5000, 20000}) wheelBoard(context, project, window, in, count);
    return 0;
  }
  if (only != QStringLiteral("scroll"))
    for (int count : {5000, 20000}) switchToBoard(context, project, window, in, keys.mid(0, kCachedShots), count);
  if (only == QStringLiteral("switch")) return 0;

  std::vector<double> firstPaints, firstPaintCpu, layoutOnly, repaint, allMeasured, coversIn, longestTurn, barPaints;
  double gridWidth = 0;
  qsizetype cardsDrawn = 0;  // the cards ours built for its first paint; bare draws as many
  bool untilCovers = false;  // ours returns the time until a frame with every built card's cover is drawn
  const auto ours = [&] {
    QElapsedTimer t;
    t.start();
    const double cpuStart = threadCpuMs();
    ShotBoard board(in, &window);
    board.resize(kWindow);
    EventTimer barTimer(board.scrollArea()->verticalScrollBar(), QEvent::Paint, barPaints);
    // The first paint is the window's own, into its backing store, on the turn the board is shown.
    std::vector<double> windowPaints;
    {
      EventTimer paintTimer(&window, QEvent::UpdateRequest, windowPaints);
      board.show();
      QApplication::sendPostedEvents();
    }
    const double firstPaint = t.nsecsElapsed() / 1e6;
    firstPaintCpu.push_back(threadCpuMs() - cpuStart);
    if (windowPaints.empty()) std::fprintf(stderr, "ours: the window did not paint the board on its first turn\n");
    double painting = 0;
    for (double ms : windowPaints) painting += ms;
    layoutOnly.push_back(firstPaint - painting);
    firstPaints.push_back(firstPaint);
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    gridWidth = board.gridWidth();
    cardsDrawn = board.builtCards().size();
    // The rows below the view are measured after the first paint, while the event loop idles;
    // meanwhile covers not scaled before are scaled on the loader's threads and handed to their
    // cards on the turn after the loader goes idle.
    // The frame with the covers is the first paint when it drew them all, else the frame drawn on
    // the turn every card in view has its cover, whether or not the rows below are measured by then.
    const QRect view(QPoint(0, 0), board.scrollArea()->viewport()->size());
    const auto coversInView = [&] {
      for (BoardCard *card : board.builtCards())
        if (card->isVisible() && QRect(card->mapTo(board.scrollArea()->viewport(), QPoint(0, 0)), card->size()).intersects(view) &&
            !card->coverShown())
          return false;
      return true;
    };
    double measured = -1, covers = -1, coversDrawn = -1;
    if (coversInView()) covers = coversDrawn = firstPaint;  // the first paint drew them
    double longest = 0;
    while (measured < 0 || covers < 0) {
      longest = std::max(longest, PairedTiming::time([] { QApplication::processEvents(); }));
      if (covers < 0 && coversInView()) {
        covers = t.nsecsElapsed() / 1e6;
        board.render(&frame);
        coversDrawn = t.nsecsElapsed() / 1e6;
      }
      if (measured < 0 && board.rowsMeasured()) measured = t.nsecsElapsed() / 1e6;
    }
    allMeasured.push_back(measured);
    longestTurn.push_back(longest);
    coversIn.push_back(covers);
    spin(10);
    t.restart();
    board.render(&frame);
    repaint.push_back(t.nsecsElapsed() / 1e6);
    return untilCovers ? coversDrawn : firstPaint;
  };
  const auto bareDrawing = [&](bool pictures) {
    return PairedTiming::time([&] {
      QImage plain(kWindow, QImage::Format_ARGB32_Premultiplied);
      QPainter p(&plain);
      bareBoard(p, shots, gridWidth > 0 ? gridWidth : kWindow.width() - 40, cardsDrawn, pictures);
      p.end();
    });
  };
  const auto bare = [&] { return bareDrawing(true); };
  // One pair first, not recorded: it warms both sides and gives the bare side the board's grid width.
  ours();
  bare();
  if (only == QStringLiteral("scroll")) {
    scrollLongBoard(context, project, window, in, bare);
    return 0;
  }
  layoutOnly.clear();
  allMeasured.clear();
  longestTurn.clear();
  repaint.clear();
  barPaints.clear();
  firstPaints.clear();
  firstPaintCpu.clear();
  PairedTiming timing;
  timing.pairs(kRuns, ours, bare, 0);
  std::printf("board first paint, 500 shots with a picture each, %dx%d, grid %.0f, %lld cards drawn\n", kWindow.width(),
              kWindow.height(), gridWidth, qint64(cardsDrawn));
  timing.print("board first paint vs bare QPainter, same visible cards");
  std::printf("  of which building, measuring and placing:  %.2f ms; the first paint's turn at worst %.2f ms "
              "(GUI-thread CPU: median %.2f ms, worst %.2f ms)\n",
              PairedTiming::median(layoutOnly), percentile(firstPaints, 1.0), percentile(firstPaintCpu, 0.5), percentile(firstPaintCpu, 1.0));
  std::printf("until every row is measured (first paint and idle work): %.2f ms\n", PairedTiming::median(allMeasured));
  std::printf("  longest turn of the event loop meanwhile (covers handed over, rows built and measured): median %.2f ms, worst %.2f ms\n",
              PairedTiming::median(longestTurn), *std::max_element(longestTurn.begin(), longestTurn.end()));
  std::printf("  scroll bar paints from the first paint on: median %.3f ms, p90 %.3f ms, max %.3f ms (%zu paints)\n", percentile(barPaints, 0.5),
              percentile(barPaints, 0.9), percentile(barPaints, 1.0), barPaints.size());
  std::printf("later repaint of the same board: %.2f ms (%.2fx bare)\n", PairedTiming::median(repaint),
              timing.bare() > 0 ? PairedTiming::median(repaint) / timing.bare() : 0.0);
  // When no board has scaled these covers yet: the first paint (cards whose cover is not scaled in
  // time show a placeholder), beside bare drawing with the pictures; the same beside bare drawing
  // with a fill where the pictures go; then the frame with every cover in view drawn, beside bare
  // drawing with the pictures.
  PairedTiming fresh, freshPlain;
  fresh.pairs(kRuns, [&] {
    BoardCard::dropSharedCovers();
    return ours();
  }, bare, 0);
  fresh.print("board first paint vs bare QPainter, no cover scaled before (bare with the pictures)");
  freshPlain.pairs(kRuns, [&] {
    BoardCard::dropSharedCovers();
    return ours();
  }, [&] { return bareDrawing(false); }, 0);
  freshPlain.print("board first paint vs bare QPainter, no cover scaled before (bare without pictures)");
  untilCovers = true;
  PairedTiming coversDrawn;
  coversDrawn.pairs(kRuns, [&] {
    BoardCard::dropSharedCovers();
    return ours();
  }, bare, 0);
  untilCovers = false;
  coversDrawn.print("board drawn with its covers vs bare QPainter with the pictures, no cover scaled before");
  std::printf("peak memory: %.1f MiB (shared image cache %.1f MiB)\n", peakKiB() / 1024.0,
              ReferenceImageCache::totalBytes() / 1048576.0);
  scrollLongBoard(context, project, window, in, bare);
  return 0;
}
