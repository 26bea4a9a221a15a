// Filter and sort of 5,000 shots (a search in the shots' texts, sorted by shooting scene in the
// user's locale) beside a bare program doing the same work on plain rows of the same texts: the
// same fields searched in the same order with QString::contains, the kept rows stable-sorted by
// scene with a QCollator. Both sides must keep the same shots in the same order; paired and
// alternated in one run. Two searches: a word in every shot's content (found at the first field)
// and a word in the scene of one shot in three (most fields read before it is found or not).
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

// The texts the filter searches, copied out of one shot.
struct BareRow {
  qint64 order;
  QString content, number, size, movement, status;
  std::optional<QString> focal, time, scene, dialogue, note, takeNote;
  QStringList tags;
};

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
      const QString scene = (key % 3 == 0) ? QStringLiteral("Scene %1 Street").arg(key)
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
    for (const Shot *s : shots)
      rows.push_back({s->order(), s->content(), s->shotNumber(), s->size(), s->movement(), displayName(s->status()),
                      s->focalLength(), s->shootingTime(), s->shootingScene(), s->dialogue(), s->note(), s->takeNote(),
                      s->tags()});
  }
  std::unique_ptr<ModelStore> store;
  QList<Shot *> shots;
  std::vector<BareRow> rows;
};

// The bare filter and sort; the kept rows' orders, in display order.
std::vector<qint64> bareFilterAndSort(const std::vector<BareRow> &rows, const QString &search) {
  const QString text = search.trimmed().toLower();
  const Qt::CaseSensitivity cs = text.toLower() != text.toUpper() ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const auto has = [&](const QString &field) { return !field.isEmpty() && field.contains(text, cs); };
  const auto hasOpt = [&](const std::optional<QString> &field) { return field && has(*field); };
  std::vector<const BareRow *> kept;
  for (const BareRow &r : rows) {
    bool found = has(r.content) || has(r.number) || has(r.size) || has(r.movement) || has(r.status) ||
                 hasOpt(r.focal) || hasOpt(r.time) || hasOpt(r.scene) || hasOpt(r.dialogue) || hasOpt(r.note) ||
                 hasOpt(r.takeNote);
    for (const QString &tag : r.tags) found = found || has(tag);
    if (found) kept.push_back(&r);
  }
  QCollator collator;
  std::stable_sort(kept.begin(), kept.end(), [&](const BareRow *a, const BareRow *b) {
    const int c = collator.compare(a->scene.value_or(QString()), b->scene.value_or(QString()));
    return c != 0 ? c < 0 : a->order < b->order;
  });
  std::vector<qint64> orders;
  orders.reserve(kept.size());
  for (const BareRow *r : kept) orders.push_back(r->order);
  return orders;
}

void BM_FilterAndSortByScene(benchmark::State &state) {
  static Fixture fixture;
  const bool everyShot = state.range(0) == 0;
  ShotFilterState filter;
  filter.search = everyShot ? QStringLiteral("镜头") : QStringLiteral("street");
  filter.sortMode = ShotSortMode::shootingScene;
  PairedTiming timing;
  QList<Shot *> ours;
  std::vector<qint64> bare;
  for (auto _ : state) {
    timing.run(
        state, [&] { return PairedTiming::time([&] { ours = filteredAndSortedShots(fixture.shots, filter); }); },
        [&] { return PairedTiming::time([&] { bare = bareFilterAndSort(fixture.rows, filter.search); }); });
  }
  std::vector<qint64> oursOrders;
  for (const Shot *s : ours) oursOrders.push_back(s->order());
  if (oursOrders != bare || ours.isEmpty())
    return state.SkipWithError("the two sides kept different shots");
  state.counters["kept"] = double(ours.size());
  timing.report(state, everyShot ? "filter+sort of 5,000 shots by scene, search in every content"
                                 : "filter+sort of 5,000 shots by scene, search in one scene in three");
}
BENCHMARK(BM_FilterAndSortByScene)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
