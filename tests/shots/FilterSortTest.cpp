// Filter and sort of a project's shots: a table of cases over Chinese, English and empty values,
// statuses, tags, custom selects and the search, and every sort mode in both directions.
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectCustomColumn.h"
#include "model/Shot.h"
#include "shots/ShotFilter.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the shot table below. Time and scene can be missing or empty, which are different
// inputs for sorting.
struct ShotSpec {
  const char *number;
  const char *content;
  ShotStatus status;
  QStringList tags;
  std::optional<QString> time;
  std::optional<QString> scene;
  // Seconds after a common start time, so the order by last update depends only on these numbers.
  int updatedOffset;
  std::optional<QString> note;
  std::optional<QString> dialogue;
  // Maps the bare column id to a value: the option id for a select column, the text itself for a
  // text column.
  QMap<QString, QString> custom;
};

// One project with five shots and three custom columns ("sel1" and "sel2" selects, "txt" text) and
// one deleted select column ("gone").
class FilterFixture {
public:
  FilterFixture() {
    // The store lives in memory, so every fixture starts from the same data and leaves nothing
    // behind.
    store = ModelStore::openInMemory();
    ModelContext &context = store->mainContext();
    project = context.insert(std::make_unique<Project>(QStringLiteral("筛选"), ProjectType::ad,
                                                       ProjectOrientation::landscape, QString(), std::nullopt,
                                                       QDateTime::currentDateTimeUtc()));
    // The option ids differ from their names, so the search cases can tell whether a match came
    // from the shown name or from the id.
    ProjectCustomColumn sel1{QStringLiteral("sel1"), QStringLiteral("颜色"), QStringLiteral("select"), std::nullopt,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("o-red"), QStringLiteral("红"), QStringLiteral("red")},
                                                                {QStringLiteral("o-blue"), QStringLiteral("Blue"), QStringLiteral("blue")}}};
    ProjectCustomColumn sel2{QStringLiteral("sel2"), QStringLiteral("机位"), QStringLiteral("select"), std::nullopt,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("x"), QStringLiteral("A机"), QStringLiteral("green")},
                                                                {QStringLiteral("y"), QStringLiteral("B机"), QStringLiteral("pink")}}};
    ProjectCustomColumn txt{QStringLiteral("txt"), QStringLiteral("备注二"), QStringLiteral("text"), std::nullopt, std::nullopt};
    // Marked as deleted, yet shot 1 still has a value for it. Neither the filter nor the search
    // may use that value.
    ProjectCustomColumn gone{QStringLiteral("gone"), QStringLiteral("旧"), QStringLiteral("select"), true,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("g"), QStringLiteral("旧项"), QStringLiteral("red")}}};
    project->setCustomColumns({sel1, sel2, txt, gone});

    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // The rows are built for ties and edge cases: shots 3 and 4 share the update offset 3, shots 1
    // and 5 the scene Bay. Shot 3 has an empty time and no scene, and the time of shot 2 has
    // blanks around it.
    const QList<ShotSpec> specs = {
        {"1", "街道远景 street", ShotStatus::pending, {QStringLiteral("A-Roll")}, QStringLiteral("日出"),
         QStringLiteral("Bay"), 5, std::nullopt, std::nullopt,
         {{QStringLiteral("sel1"), QStringLiteral("o-red")}, {QStringLiteral("txt"), QStringLiteral("night market")},
          {QStringLiteral("gone"), QStringLiteral("g")}}},
        {"2", "Close-UP of hands", ShotStatus::shot, {QStringLiteral("b-roll")}, QStringLiteral(" 夜景 "),
         QStringLiteral("apple"), 1, QStringLiteral("needs CRANE"), std::nullopt,
         {{QStringLiteral("sel1"), QStringLiteral("o-blue")}, {QStringLiteral("sel2"), QStringLiteral("x")}}},
        {"3", "", ShotStatus::reshoot, {}, QStringLiteral(""), std::nullopt, 3, std::nullopt,
         QStringLiteral("你好世界"), {}},
        {"4", "你好", ShotStatus::cancelled, {QStringLiteral("a-roll"), QStringLiteral("夜")}, QStringLiteral("傍晚"),
         QStringLiteral("海边"), 3, std::nullopt, std::nullopt,
         {{QStringLiteral("sel1"), QStringLiteral("o-red")}, {QStringLiteral("sel2"), QStringLiteral("y")}}},
        {"5", "the end", ShotStatus::pending, {}, QStringLiteral("黄昏"), QStringLiteral("Bay"), 0, std::nullopt,
         std::nullopt, {}},
    };
    // Counts up with the rows, so the default order equals the shot numbers and ties are easy to
    // read in the results.
    qint64 order = 1;
    for (const auto &s : specs) {
      auto shot = std::make_unique<Shot>(order++, QString::fromLatin1(s.number), QStringLiteral("中景"),
                                         QStringLiteral("固定"), std::nullopt, s.time, s.scene,
                                         QString::fromUtf8(s.content), s.dialogue, std::nullopt, s.note, std::nullopt,
                                         s.tags, s.status, std::nullopt, t0.addSecs(s.updatedOffset), false);
      // The context takes ownership; the plain pointer is used only to link the shot to its
      // project and set its custom values.
      Shot *raw = context.insert(std::move(shot));
      raw->setProject(project);
      raw->setCustomFields(s.custom);
    }
    context.save();
  }

  // Returns the shot numbers joined by commas, so one comparison covers both which shots are kept
  // and their order.
  QString numbers(const ShotFilterState &filter) const {
    QStringList out;
    for (const Shot *s : filteredAndSortedShots(project->orderedShots(), filter)) out.append(s->shotNumber());
    return out.join(QLatin1Char(','));
  }

  std::unique_ptr<ModelStore> store;
  // Owned by the store above and valid only as long as that exists.
  Project *project = nullptr;
};

// A case sets up the filter through a function and names the shots expected.
struct FilterCase {
  const char *name;
  std::function<void(ShotFilterState &)> set;
  const char *expected;
  // Whether the filter counts as active, which does not follow from the result: a filter can be
  // active and still keep every shot.
  bool active;
};

class FilterCases : public ::testing::TestWithParam<FilterCase> {
protected:
  // Sorting text can depend on the default locale. It is fixed here once, before the first case,
  // so the expected orders do not vary with the machine.
  static void SetUpTestSuite() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_P(FilterCases, Matches) {
  FilterFixture fixture;
  ShotFilterState filter;
  GetParam().set(filter);
  EXPECT_EQ(fixture.numbers(filter), QString::fromLatin1(GetParam().expected));
  EXPECT_EQ(filter.isActive(), GetParam().active);
}

// Builds a set of option ids; the ids are plain ASCII, so the Latin-1 conversion loses nothing.
QSet<QString> set(std::initializer_list<const char *> items) {
  QSet<QString> out;
  for (const char *i : items) out.insert(QString::fromLatin1(i));
  return out;
}

// Two cases look alike but differ. Options chosen for a deleted column filter nothing, yet the
// filter counts as active; an empty set of options filters nothing and is not active. Tags ignore
// case, so "A-ROLL" finds "A-Roll" in shot 1 and "a-roll" in shot 4. Changing only the direction
// or the sort mode also makes the filter active.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterCases,
    ::testing::Values(
        FilterCase{"defaultKeepsAllInOrder", [](ShotFilterState &) {}, "1,2,3,4,5", false},
        FilterCase{"status", [](ShotFilterState &f) { f.status = ShotStatus::shot; }, "2", true},
        FilterCase{"tagIgnoresCase", [](ShotFilterState &f) { f.tags = {QStringLiteral("A-ROLL")}; }, "1,4", true},
        FilterCase{"anyOfTwoTags", [](ShotFilterState &f) { f.tags = {QStringLiteral("b-roll"), QStringLiteral("夜")}; },
                   "2,4", true},
        FilterCase{"selectOneOption", [](ShotFilterState &f) { f.customSelects[QStringLiteral("custom:sel1")] = set({"o-red"}); },
                   "1,4", true},
        FilterCase{"selectEitherOption",
                   [](ShotFilterState &f) { f.customSelects[QStringLiteral("custom:sel1")] = set({"o-red", "o-blue"}); },
                   "1,2,4", true},
        FilterCase{"twoSelectColumnsBothHold",
                   [](ShotFilterState &f) {
                     // Options of one column are alternatives, but different columns must all
                     // match: o-red keeps shots 1 and 4, and of these only 4 has y.
                     f.customSelects[QStringLiteral("custom:sel1")] = set({"o-red"});
                     f.customSelects[QStringLiteral("custom:sel2")] = set({"y"});
                   },
                   "4", true},
        FilterCase{"deletedColumnIgnored", [](ShotFilterState &f) { f.customSelects[QStringLiteral("custom:gone")] = set({"g"}); },
                   "1,2,3,4,5", true},
        FilterCase{"emptyOptionSetIgnored", [](ShotFilterState &f) { f.customSelects[QStringLiteral("custom:sel1")] = {}; },
                   "1,2,3,4,5", false},
        FilterCase{"blankSearchIsOff", [](ShotFilterState &f) { f.search = QStringLiteral(" \t\u3000 "); }, "1,2,3,4,5", false},
        FilterCase{"upperFindsLower", [](ShotFilterState &f) { f.search = QStringLiteral("STREET"); }, "1", true},
        FilterCase{"lowerFindsUpperInNote", [](ShotFilterState &f) { f.search = QStringLiteral("crane"); }, "2", true},
        FilterCase{"chineseExact", [](ShotFilterState &f) { f.search = QStringLiteral("你好"); }, "3,4", true},
        FilterCase{"statusTitle", [](ShotFilterState &f) { f.search = QStringLiteral("待拍"); }, "1,5", true},
        FilterCase{"selectOptionName", [](ShotFilterState &f) { f.search = QStringLiteral("红"); }, "1,4", true},
        FilterCase{"selectOptionIdNotFound", [](ShotFilterState &f) { f.search = QStringLiteral("o-red"); }, "", true},
        FilterCase{"textCustomColumn", [](ShotFilterState &f) { f.search = QStringLiteral("Night"); }, "1", true},
        FilterCase{"deletedColumnValueNotSearched", [](ShotFilterState &f) { f.search = QStringLiteral("旧项"); }, "", true},
        FilterCase{"tagSearched", [](ShotFilterState &f) { f.search = QStringLiteral("ROLL"); }, "1,2,4", true},
        FilterCase{"searchAndStatus",
                   [](ShotFilterState &f) {
                     // The search alone finds shots 1, 2 and 4 by their tags; the status then
                     // leaves 4.
                     f.search = QStringLiteral("roll");
                     f.status = ShotStatus::cancelled;
                   },
                   "4", true},
        FilterCase{"numberDescending", [](ShotFilterState &f) { f.ascending = false; }, "5,4,3,2,1", true},
        FilterCase{"updatedAscending", [](ShotFilterState &f) { f.sortMode = ShotSortMode::updated; }, "5,2,3,4,1", true},
        FilterCase{"updatedDescendingTieByOrder",
                   [](ShotFilterState &f) {
                     // The offsets are 5, 1, 3, 3 and 0 for shots 1 to 5. Descending puts 1 first,
                     // then 3 and 4, which tie and keep their shot order, so the result is not
                     // simply the ascending one reversed.
                     f.sortMode = ShotSortMode::updated;
                     f.ascending = false;
                   },
                   "1,3,4,2,5", true},
        FilterCase{"timeAscending", [](ShotFilterState &f) { f.sortMode = ShotSortMode::shootingTime; }, "1,5,2,3,4", true},
        FilterCase{"timeDescending",
                   [](ShotFilterState &f) {
                     // The times are ranked, not sorted as text. The empty time of shot 3 and the
                     // 傍晚 of shot 4 rank equal behind the others, so they come first here and stay
                     // in shot order both ways.
                     f.sortMode = ShotSortMode::shootingTime;
                     f.ascending = false;
                   },
                   "3,4,2,5,1", true},
        FilterCase{"sceneAscending", [](ShotFilterState &f) { f.sortMode = ShotSortMode::shootingScene; }, "3,2,1,5,4", true},
        FilterCase{"sceneDescendingTieByOrder",
                   [](ShotFilterState &f) {
                     // Shots 1 and 5 share a scene and keep their order in both directions. The
                     // missing scene of shot 3 comes first ascending and last descending.
                     f.sortMode = ShotSortMode::shootingScene;
                     f.ascending = false;
                   },
                   "4,1,5,2,3", true},
        FilterCase{"sortAfterFilter",
                   [](ShotFilterState &f) {
                     // The tag keeps shots 1 and 4 with offsets 5 and 3, so ascending gives 4
                     // before 1.
                     f.tags = {QStringLiteral("a-roll")};
                     f.sortMode = ShotSortMode::updated;
                   },
                   "4,1", true}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(FilterSort, ScenesSortByTheirNumbers) {
  FilterFixture fx;
  const QList<Shot *> shots = fx.project->orderedShots();
  // Compared character by character, "Scene 10" would come before "Scene 2". By number the English
  // scenes give shots 3, 2, 1, and the Chinese ones give 5 (3) before 4 (12).
  const QStringList scenes{"Scene 10", "Scene 2", "Scene 1", "场景 12", "场景 3"};
  for (int i = 0; i < 5; ++i) shots[i]->setShootingScene(scenes[i]);
  ShotFilterState filter;
  filter.sortMode = ShotSortMode::shootingScene;
  EXPECT_EQ(fx.numbers(filter), QStringLiteral("3,2,1,5,4"));
}

TEST(FilterSort, EmptyListAndModes) {
  EXPECT_TRUE(filteredAndSortedShots({}, ShotFilterState{}).isEmpty());
  EXPECT_EQ(ShotSortModes::title(ShotSortMode::updated), QStringLiteral("最近更新"));
  // Line breaks are not trimmed from the search.
  EXPECT_EQ(trimmedSearchText(QStringLiteral("\u3000 a\n\t")), QStringLiteral("a\n"));
  ShotFilterState filter;
  // A lone line break survives the trimming and therefore counts as a search, unlike the blanks
  // and tabs of the blankSearchIsOff case.
  filter.search = QStringLiteral("\n");
  EXPECT_TRUE(filter.isActive());
}
}  // namespace
