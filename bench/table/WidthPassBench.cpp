// The table's automatic column widths over a 5,000-shot project, as the table computes them when
// it opens (the fonts' own text caches warm, the widths' cells not): ours (one ColumnWidths, every
// visible column) beside a bare pass doing the same work plainly (each cell's display text read,
// distinct texts measured once per font), paired and alternated. Then the turns that connect the
// shots after the first drawing: how many, and the longest, in thread CPU. The first pass of a
// process (the fonts' caches cold, as when a table first opens) is timed in child processes, ours
// and bare alternated.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/PairedTiming.h"
#include "table/ColumnWidths.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"

#include <QApplication>
#include <QProcess>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Both passes walk this same list, so their times cover the same columns. Each id starts with the
// four characters "col.", which the bare pass cuts off to get the name it looks up; an id with
// another prefix length would break that lookup.
const QStringList kColumns{QStringLiteral("col.size"),     QStringLiteral("col.movement"), QStringLiteral("col.focalLength"),
                           QStringLiteral("col.shootingScene"), QStringLiteral("col.duration"), QStringLiteral("col.status"),
                           QStringLiteral("col.tags"),     QStringLiteral("col.dialogue")};

// Counts only processor time used by the calling thread, so waiting or being switched out adds
// nothing. Only differences between two calls mean anything.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The context takes ownership of the project and the shots through unique_ptr, so the returned
// pointers are borrowed and hold only while the store behind that context lives.
QList<Shot *> makeShots(ModelContext &context, int count) {
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("宽度"), ProjectType::ad, ProjectOrientation::landscape,
                                                              QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  const QStringList sizes{QStringLiteral("特写"), QStringLiteral("近景"), QStringLiteral("中景"), QStringLiteral("全景"),
                          QStringLiteral("远景"), QStringLiteral("大远景")};
  const QStringList movements{QStringLiteral("推"), QStringLiteral("拉"), QStringLiteral("摇"), QStringLiteral("移"),
                              QStringLiteral("跟"), QStringLiteral("固定")};
  const QStringList scenes{QStringLiteral("厨房"), QStringLiteral("街道"), QStringLiteral("码头"), QStringLiteral("屋顶")};
  QList<Shot *> shots;
  for (int i = 0; i < count; ++i) {
    // The cycles have different lengths so that values repeat in differing combinations. For i = 4
    // the number is "0005", the focal length 135mm and the duration 0.5 * (2 + 4) = 3 seconds.
    // Durations take 17 values, from 1 to 9. Dialogue carries i itself, so it never repeats: of
    // 5,000 shots, 1,667 have none and 3,333 have a text of their own, which makes it the column
    // where remembering texts helps least.
    auto shot = std::make_unique<Shot>(
        i + 1, QString::asprintf("%04d", i + 1), sizes[i % sizes.size()], movements[(i / 3) % movements.size()],
        QStringLiteral("%1mm").arg(QList<int>{24, 35, 50, 85, 135}[i % 5]), std::nullopt, scenes[i % scenes.size()],
        QStringLiteral("画面内容"), i % 3 ? std::optional<QString>(QStringLiteral("“台词第 %1 句。”").arg(i)) : std::nullopt,
        0.5 * (2 + i % 17), std::nullopt, std::nullopt,
        i % 2 ? QStringList{QStringLiteral("外景"), QStringLiteral("夜")} : QStringList{QStringLiteral("内景")},
        kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context.insert(std::move(shot));
    raw->setProject(project);
    shots << raw;
  }
  context.save();
  return shots;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values, and an empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  // Must come before QApplication is constructed, because Qt picks its platform plugin there. A
  // platform the caller has already set is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  auto store = ModelStore::openInMemory();
  const QList<Shot *> shots = makeShots(store->mainContext(), 5000);
  // Unset, non-numeric, zero and negative values all fall back to 15.
  const int pairs = qEnvironmentVariableIntValue("QV_BENCH_PAIRS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : 15;
  const QByteArray child = qgetenv("QV_WIDTHS_CHILD");

  double oursSum = 0;
  double bareSum = 0;
  std::vector<double> oursMs, bareMs;
  PairedTiming timing;
  // Holds the work a ColumnWidths hands to its scheduler, so the code below decides when, or
  // whether, it runs.
  std::function<void()> afterDrawing;
  // Every run builds a new ColumnWidths, so no run starts with widths kept by an earlier one.
  // Construction and setShots stay outside the timed part.
  auto ours = [&] {
    auto widths = std::make_unique<ColumnWidths>(
        [](const QString &text, TableFont f) { return ShotTableStyle::measureTextWidth(text, f); },
        [](const QString &text, TableFont f) { return ShotTableStyle::estimateTextWidth(text, f); });
    widths->setWatchScheduler([&afterDrawing](std::function<void()> work) { afterDrawing = std::move(work); });
    widths->setShots(shots);
    const double ms = PairedTiming::time([&] {
      widths->measureColumns(kColumns);
      for (const QString &id : kColumns) oursSum += widths->targetWidth(id);
    });
    // Drops the stored work without running it, while the object that scheduled it still exists;
    // widths is destroyed on return.
    afterDrawing = nullptr;
    oursMs.push_back(ms);
    return ms;
  };
  auto bare = [&] {
    const double ms = PairedTiming::time([&] {
      for (const QString &id : kColumns) {
        const QString raw = id.mid(4);
        const TableCellText::CellTextReader read = TableCellText::cellDisplayTextReader(raw);
        const TableFont font = raw == QLatin1String("duration") ? TableFont::duration
                               : raw == QLatin1String("status") || raw == QLatin1String("tags") ? TableFont::chip
                                                                                                 : TableFont::cell;
        // Starts empty for each column, so a text is measured once per column however many shots
        // share it, while the reading still happens for all shots.
        QHash<QString, double> seen;
        double widest = 0;
        for (const Shot *s : shots) {
          const QString text = read(*s);
          auto it = seen.constFind(text);
          if (it == seen.cend()) it = seen.insert(text, ShotTableStyle::measureTextWidth(text, font));
          widest = std::max(widest, *it);
        }
        bareSum += widest;
      }
    });
    bareMs.push_back(ms);
    return ms;
  };
  // A child leaves here, before the code that starts children; without this exit each child, which
  // inherits the variable, would start more. "bare" selects the bare pass, any other non-empty
  // value ours.
  if (!child.isEmpty()) {
    // One first pass in this process, then the turns that connect the shots (ours only).
    std::printf("%.3f\n", child == "bare" ? bare() : ours());
    return 0;
  }
  {
    PairedTiming cold;
    std::vector<double> o, b;
    // Runs this same program with the side's name in the environment and returns the time the
    // child printed. Process start-up is not in that figure, since the child times only the pass
    // itself. Only the last line of its output is read.
    const auto runChild = [&](const char *side) {
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("QV_WIDTHS_CHILD"), QString::fromLatin1(side));
      p.setProcessEnvironment(env);
      p.start(QCoreApplication::applicationFilePath(), {});
      p.waitForFinished(60000);
      return QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last().toDouble();
    };
    // A third of the pairs, but at least 2: 15 gives 5, and 3 gives 2 rather than 1.
    const int coldPairs = std::max(2, pairs / 3);
    cold.pairs(coldPairs, [&] { o.push_back(runChild("ours")); return o.back(); },
               [&] { b.push_back(runChild("bare")); return b.back(); }, 0);
    cold.print("first width pass of a process (fonts cold)");
    std::printf("  ours range %.2f-%.2f ms, bare range %.2f-%.2f ms\n", *std::min_element(o.begin(), o.end()),
                *std::max_element(o.begin(), o.end()), *std::min_element(b.begin(), b.end()), *std::max_element(b.begin(), b.end()));
  }
  timing.pairs(pairs, ours, bare, 2);
  timing.print("first width pass, 5,000 shots x 8 columns");
  // Looks only at the last `pairs` entries, because the vectors record every call, extra ones
  // included. With 17 entries and 15 pairs, the first two are left out. The min keeps the start
  // from falling before the beginning.
  const auto range = [pairs](const std::vector<double> &v) {
    const auto tail = v.end() - std::min<std::ptrdiff_t>(pairs, std::ptrdiff_t(v.size()));
    return std::make_pair(*std::min_element(tail, v.end()), *std::max_element(tail, v.end()));
  };
  std::printf("  ours range %.2f-%.2f ms, bare range %.2f-%.2f ms\n", range(oursMs).first, range(oursMs).second,
              range(bareMs).first, range(bareMs).second);

  // The watching after the first drawing: every turn until the shots are connected.
  std::vector<double> worst;
  // Counts kept as doubles so that median can take them.
  std::vector<double> turns;
  for (int run = 0; run < 5; ++run) {
    ColumnWidths widths([](const QString &text, TableFont f) { return ShotTableStyle::measureTextWidth(text, f); });
    widths.setWatchScheduler([&afterDrawing](std::function<void()> work) { afterDrawing = std::move(work); });
    widths.setShots(shots);
    widths.measureColumns(kColumns);
    double longest = 0;
    int count = 0;
    // If nothing was scheduled, the run is recorded as 0 turns and 0 ms.
    if (afterDrawing) {
      double start = threadCpuMs();
      // The first turn is called directly; later ones are reached through the event loop below.
      afterDrawing();
      longest = threadCpuMs() - start;
      count = 1;
      // Ends after 20 quiet passes in a row. A pass above 0.1 ms counts as a turn and resets the
      // tally, so a 0.4 ms pass after 19 quiet ones means 20 more are needed.
      for (int idle = 0; idle < 20;) {
        start = threadCpuMs();
        QCoreApplication::processEvents();
        const double ms = threadCpuMs() - start;
        if (ms > 0.1) {
          ++count;
          longest = std::max(longest, ms);
          idle = 0;
        } else {
          ++idle;
        }
      }
    }
    worst.push_back(longest);
    turns.push_back(count);
    afterDrawing = nullptr;
  }
  std::printf("watching after the first drawing: %.0f turns, longest %.2f ms thread CPU (median of 5; range %.2f-%.2f ms)\n",
              median(turns), median(worst), *std::min_element(worst.begin(), worst.end()),
              *std::max_element(worst.begin(), worst.end()));
  // Printing the sums keeps the computed widths in use, so the compiler can't discard the timed
  // work. They go to stderr, apart from the results on stdout.
  std::fprintf(stderr, "(checksums %.0f %.0f)\n", oursSum, bareSum);
  return 0;
}
