// Filter and sort of 5,000 shots on a text field (search in the shots' texts, sort by shooting
// scene in the user's locale) beside a bare std::stable_sort of the same scene keys.
#include "PairedTiming.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "shots/ShotFilter.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kShots = 5000;

struct Fixture {
  Fixture() {
    store = ModelStore::openInMemory();
    ModelContext &context = store->mainContext();
    Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::film,
                                                                ProjectOrientation::landscape, QString(),
                                                                std::nullopt, QDateTime::currentDateTimeUtc()));
    for (int i = 0; i < kShots; ++i) {
      // Scenes in a scattered order, mostly distinct, Chinese and English mixed.
      const int key = (i * 7919) % kShots;
      const QString scene = (key % 3 == 0) ? QStringLiteral("Scene %1 street").arg(key)
                                           : QStringLiteral("第%1场 室内").arg(key);
      auto shot = std::make_unique<Shot>(
          i, QString::number(i), QStringLiteral("特写"), QStringLiteral("推"), QStringLiteral("35mm"),
          QStringLiteral("夜景"), scene, QStringLiteral("画面内容：主角走进房间，镜头缓缓推进，第 %1 个镜头").arg(i),
          QStringLiteral("台词"), 4.5, QStringLiteral("备注"), std::nullopt,
          QStringList{QStringLiteral("A-Roll"), QStringLiteral("夜")}, ShotStatus::pending, std::nullopt,
          QDateTime::currentDateTimeUtc(), false);
      context.insert(std::move(shot))->setProject(project);
    }
    context.save();
    shots = project->orderedShots();
  }
  std::unique_ptr<ModelStore> store;
  QList<Shot *> shots;
};

void BM_FilterAndSortByScene(benchmark::State &state) {
  Fixture fixture;
  ShotFilterState filter;
  filter.search = QStringLiteral("镜头");  // every shot's content holds it
  filter.sortMode = ShotSortMode::shootingScene;
  PairedTiming timing;
  qsizetype kept = 0;
  for (auto _ : state) {
    timing.run(
        state,
        [&] { return PairedTiming::time([&] { kept = filteredAndSortedShots(fixture.shots, filter).size(); }); },
        [&] {
          struct Key {
            QString scene;
            qint64 order;
          };
          std::vector<Key> keys;
          keys.reserve(fixture.shots.size());
          for (const Shot *s : fixture.shots) keys.push_back({s->shootingScene().value_or(QString()), s->order()});
          return PairedTiming::time([&] {
            QCollator collator;
            std::stable_sort(keys.begin(), keys.end(),
                             [&](const Key &a, const Key &b) { return collator.compare(a.scene, b.scene) < 0; });
            benchmark::DoNotOptimize(keys.data());
          });
        });
  }
  if (kept != kShots) state.SkipWithError("the filter dropped shots");
  timing.report(state, "filter+sort of 5,000 shots by scene", 2.0);
}
BENCHMARK(BM_FilterAndSortByScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
