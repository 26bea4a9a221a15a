// The dialogue list of a project with many shots beside a bare QListView of the same lines, in one
// run, paired and alternated: the list given its lines while hidden and then shown, until its
// first paint is done (the first showing), the longest turn of the event loop after it, and hidden
// and shown again; in the companion's compact form (340 x 800) and in the page's form (1200 x 800).
// The texts are varied: Chinese, English, lines that wrap and lines with markdown. The bare list
// shows "number  text" per row, word-wrapped, in the same font and size, with uniform row heights
// off (each row measured, as ours are). QV_BENCH_LINES sets the count (5,000), QV_BENCH_ROUNDS the
// rounds (5). Prints medians, every round's range and the median of the paired ratios.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptVoiceoverView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString dialogue(int i) {
  static const QStringList pieces{
      QStringLiteral("“台词第 %1 句。”"), QStringLiteral("\"We never left.\""), QStringLiteral("她没有回答，只是把信放回桌上。"),
      QStringLiteral("**别动**，*听* 外面的声音。"), QStringLiteral("He looks at the harbour for a long time and says nothing at all.")};
  QString out;
  const int parts = 1 + (i * 7919) % 4;
  for (int k = 0; k < parts; ++k) {
    const QString &piece = pieces[(i + k * 3) % pieces.size()];
    out += (piece.contains(QLatin1String("%1")) ? piece.arg(i) : piece) + QLatin1Char(' ');
  }
  return out.trimmed();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Shows `w` (hidden) and returns the time until its first paint is done, the paint forced.
double showUntilPainted(QWidget *w) {
  QElapsedTimer t;
  t.start();
  w->show();
  QApplication::processEvents();
  w->repaint();
  return double(t.nsecsElapsed()) / 1e6;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct Series {
  std::vector<double> ours, bare;
  void print(const char *what) const {
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / bare[i]);
    std::printf("%s: dialogue list %.1f ms (%.1f-%.1f), bare QListView %.1f ms (%.1f-%.1f), paired ratio %.2fx (%.2f-%.2f)\n", what,
                median(ours), *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()),
                median(bare), *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()),
                median(ratios), *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
  }
};

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = qEnvironmentVariableIntValue("QV_BENCH_LINES") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_LINES") : 5000;
  const int rounds = qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") : 5;

  auto store = ModelStore::openInMemory();
  Project *project = store->mainContext().insert(std::make_unique<Project>(
      QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape, QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  QList<VoiceoverSegment> segments;
  QStringList rows;
  for (int i = 0; i < count; ++i) {
    segments << VoiceoverSegment{QUuid::createUuid(), QString::asprintf("%04d", i + 1), dialogue(i)};
    rows << segments.last().shotNumber + QStringLiteral("  ") + segments.last().text;
  }

  for (const bool compact : {true, false}) {
    const QSize size = compact ? QSize(340, 800) : QSize(1200, 800);
    Series first, again, turn;
    // The first showing, the longest of the next 100 turns of the event loop (the rest measured
    // meanwhile), then hidden and shown again.
    auto showTwice = [&](QWidget &view, std::vector<double> &firstOut, std::vector<double> &againOut, std::vector<double> &turnOut) {
      firstOut.push_back(showUntilPainted(&view));
      double longest = 0;
      for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        QApplication::processEvents();
        longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
      }
      turnOut.push_back(longest);
      settle();
      view.hide();
      settle();
      againOut.push_back(showUntilPainted(&view));
      settle();
    };
    for (int round = 0; round < rounds; ++round) {
      auto ours = [&] {
        ScriptVoiceoverView view(project, compact);
        view.resize(size);
        view.setSegments(segments);
        showTwice(view, first.ours, again.ours, turn.ours);
      };
      auto bare = [&] {
        QStringListModel model(rows);
        QListView view;
        view.setWordWrap(true);
        view.setUniformItemSizes(false);
        view.setFrameShape(QFrame::NoFrame);
        QFont f = view.font();
        f.setPixelSize(compact ? 13 : 15);
        view.setFont(f);
        view.resize(size);
        view.setModel(&model);
        showTwice(view, first.bare, again.bare, turn.bare);
      };
      if (round % 2) ours(), bare();
      else bare(), ours();
    }
    std::printf("%d lines, %s form\n", count, compact ? "compact" : "page");
    first.print("  first showing");
    turn.print("  longest turn of the event loop after it");
    again.print("  showing again");
  }
  return 0;
}
