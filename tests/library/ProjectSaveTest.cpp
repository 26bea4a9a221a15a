// Creating and updating projects from the sheet's form, with refused saves rolled back, and seeding
// a new project from the example, a pasted table or a CSV file.
#include "LibraryTestSupport.h"

#include "library/ProjectSave.h"
#include "library/ProjectSeeds.h"
#include "model/StoreError.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace LibraryTestSupport;
namespace sti = StoryboardTableImport;

namespace {

const QUuid kUser = QUuid::fromString(QStringLiteral("{0f0e0d0c-0000-4000-8000-00000000abcd}"));

struct Harness {
  Store store;
  std::optional<QUuid> user = kUser;
  std::function<std::optional<QUuid>()> currentUser = [this] { return user; };
  bool refuse = false;
  ProjectSave::Environment env{store.context(), [this] { return currentUser(); },
                               [this] {
                                 if (refuse) throw StoreError(QStringLiteral("disk full"), 13);
                                 store.context().save();
                               },
                               [] { return at(100); }};

  QList<Project *> projects() { return store.context().fetch<Project>([](const Project *p) { return p->isLive(); }); }
};

ProjectForm form(const QString &name) {
  ProjectForm f;
  f.name = name;
  f.client = QStringLiteral("\t青柠 ");
  f.type = ProjectType::mv;
  f.orientation = ProjectOrientation::cinema;
  f.date = at(3600);
  return f;
}

TEST(ProjectSave, NameNeedsMoreThanSpacesAndTabs) {
  EXPECT_FALSE(ProjectSave::canSave(QStringLiteral(" \t ")));
  EXPECT_TRUE(ProjectSave::canSave(QStringLiteral("\n")));
  EXPECT_EQ(ProjectSave::trimSpacesAndTabs(QStringLiteral(" a\n\t")), QStringLiteral("a\n"));
  Harness h;
  EXPECT_FALSE(ProjectSave::create(h.env, form(QStringLiteral("  ")), {}).project);
  EXPECT_TRUE(h.projects().isEmpty());
}

TEST(ProjectSave, CreatesTheProjectWithOneShotPerRow) {
  Harness h;
  const ProjectSave::Outcome out = ProjectSave::create(h.env, form(QStringLiteral(" 早晨 ")), ProjectSeeds::exampleRows());
  ASSERT_TRUE(out.project) << out.error.value_or(QString()).toStdString();
  Project *p = out.project;
  EXPECT_EQ(p->name(), QStringLiteral("早晨"));
  EXPECT_EQ(p->client(), QStringLiteral("青柠"));
  EXPECT_EQ(p->type(), ProjectType::mv);
  EXPECT_EQ(p->orientationRawValue(), QStringLiteral("cinema"));
  EXPECT_EQ(p->shootingDate(), at(3600));
  EXPECT_EQ(p->ownerID(), kUser.toString(QUuid::WithoutBraces).toLower());
  EXPECT_TRUE(p->needsSync());
  EXPECT_FALSE(h.store.context().hasChanges());
  const QList<Shot *> shots = p->orderedShots();
  ASSERT_EQ(shots.size(), 6);
  QStringList numbers;
  int emptyDialogue = 0;
  for (int i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots.at(i)->order(), i + 1);
    EXPECT_TRUE(shots.at(i)->needsSync());
    EXPECT_EQ(shots.at(i)->status(), ShotStatus::pending);
    numbers << shots.at(i)->shotNumber();
    if (shots.at(i)->dialogue().value_or(QStringLiteral("x")).isEmpty()) ++emptyDialogue;
  }
  EXPECT_EQ(numbers, (QStringList{"01", "02", "03", "04", "05", "06"}));
  EXPECT_EQ(emptyDialogue, 4);
  EXPECT_EQ(shots.first()->durationSec(), 3.0);
  EXPECT_EQ(shots.first()->shootingScene(), QStringLiteral("咖啡店"));
}

TEST(ProjectSave, RowsMapToShotFields) {
  const sti::Conversion c = ProjectSeeds::rowsFromText(QStringLiteral(
      "镜号\t画面内容\t焦段\t场景时段\t时长\t标签\n9\tA\t\t \t1:30\ta，b\n10\tB\t35mm\t夜\t很久\t"));
  ASSERT_EQ(c.rows.size(), 2);
  Harness h;
  Project *p = ProjectSave::create(h.env, form(QStringLiteral("P")), c.rows).project;
  ASSERT_TRUE(p);
  const QList<Shot *> shots = p->orderedShots();
  EXPECT_EQ(shots.at(0)->shotNumber(), QStringLiteral("9"));
  EXPECT_EQ(shots.at(0)->focalLength(), QString());
  EXPECT_FALSE(shots.at(0)->shootingTime());
  EXPECT_EQ(shots.at(0)->durationSec(), 90.0);
  EXPECT_EQ(shots.at(0)->tags(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(shots.at(1)->focalLength(), QStringLiteral("35mm"));
  EXPECT_EQ(shots.at(1)->shootingTime(), QStringLiteral("夜"));
  EXPECT_FALSE(shots.at(1)->durationSec());
}

TEST(ProjectSave, RefusalsLeaveNothingInTheStore) {
  Harness h;
  h.user.reset();
  EXPECT_EQ(ProjectSave::create(h.env, form(QStringLiteral("P")), {}).error,
            QStringLiteral("请先登录后再创建项目，当前填写的内容会保留。"));

  // Another account signs in between the two reads.
  h.user = kUser;
  int reads = 0;
  h.currentUser = [&reads]() -> std::optional<QUuid> {
    return ++reads == 1 ? std::optional<QUuid>(kUser) : std::optional<QUuid>(QUuid::createUuid());
  };
  EXPECT_EQ(ProjectSave::create(h.env, form(QStringLiteral("P")), {}).error,
            QStringLiteral("账号已切换，请返回后重新创建。当前填写的内容会保留。"));
  h.currentUser = [&h] { return h.user; };

  h.refuse = true;
  const ProjectSave::Outcome out = ProjectSave::create(h.env, form(QStringLiteral("P")), ProjectSeeds::exampleRows());
  EXPECT_FALSE(out.project);
  EXPECT_EQ(out.error, QStringLiteral("本机保存失败，请重试：disk full"));
  EXPECT_TRUE(h.projects().isEmpty());
  EXPECT_TRUE(h.store.context().fetch<Shot>([](const Shot *s) { return s->isLive(); }).isEmpty());
  h.refuse = false;
  h.store.context().save();
  EXPECT_TRUE(h.store.context().checkConsistency().isEmpty());
}

TEST(ProjectSave, UpdateWritesTheFormAndRollsBackARefusedSave) {
  Harness h;
  Project *p = h.store.project(QStringLiteral("旧名"), QStringLiteral("owner"));
  p->setClient(QStringLiteral("旧客户"));
  p->setTeamID(QStringLiteral("TEAM"));
  p->setNeedsSync(false);
  h.store.context().save();
  const QDateTime created = p->createdAt();

  h.refuse = true;
  const ProjectSave::Outcome refused = ProjectSave::update(h.env, p, form(QStringLiteral("新名")));
  EXPECT_EQ(refused.error, QStringLiteral("本机保存失败，请重试：disk full"));
  EXPECT_EQ(p->name(), QStringLiteral("旧名"));
  EXPECT_EQ(p->client(), QStringLiteral("旧客户"));
  EXPECT_EQ(p->type(), ProjectType::ad);
  EXPECT_EQ(p->orientationRawValue(), QStringLiteral("landscape"));
  EXPECT_FALSE(p->shootingDate());
  EXPECT_FALSE(p->needsSync());

  h.refuse = false;
  const ProjectSave::Outcome saved = ProjectSave::update(h.env, p, form(QStringLiteral("新名 ")));
  ASSERT_TRUE(saved.project);
  EXPECT_EQ(p->name(), QStringLiteral("新名"));
  EXPECT_EQ(p->client(), QStringLiteral("青柠"));
  EXPECT_EQ(p->orientation(), ProjectOrientation::cinema);
  EXPECT_EQ(p->shootingDate(), at(3600));
  EXPECT_EQ(p->updatedAt(), at(100));
  EXPECT_TRUE(p->needsSync());
  EXPECT_EQ(p->ownerID(), QStringLiteral("owner"));
  EXPECT_EQ(p->teamID(), QStringLiteral("TEAM"));
  EXPECT_EQ(p->createdAt(), created);
  EXPECT_FALSE(h.store.context().hasChanges());

  // The form of a project without a date keeps the sheet's opening time.
  p->setShootingDate(std::nullopt);
  p->setOrientationRawValue(QStringLiteral("odd"));
  const ProjectForm loaded = ProjectForm::of(*p, at(7));
  EXPECT_EQ(loaded.date, at(7));
  EXPECT_EQ(loaded.orientation, ProjectOrientation::landscape);
}

TEST(ProjectSeeds, ExampleTableAndFilesSeedANewProject) {
  EXPECT_EQ(ProjectSeeds::exampleRows().size(), 6);
  EXPECT_EQ(ProjectSeeds::summaryText(6, 0), QStringLiteral("将创建 6 个镜头，创建后可继续编辑。"));
  EXPECT_EQ(ProjectSeeds::summaryText(4, 3), QStringLiteral("将创建 4 个镜头并添加 3 张参考图，创建后可继续编辑。"));
  EXPECT_TRUE(ProjectSeeds::summaryText(0, 0).isEmpty());
  EXPECT_EQ(ProjectSeeds::nameAfterImport(QStringLiteral("  ")), QStringLiteral("导入的分镜项目"));
  EXPECT_EQ(ProjectSeeds::nameAfterImport(QStringLiteral("我的")), QStringLiteral("我的"));

  // A table pasted from a spreadsheet.
  const sti::Conversion pasted = ProjectSeeds::rowsFromText(QStringLiteral("镜号\t画面\n1\t远景\n2\t近景"));
  EXPECT_EQ(pasted.rows.size(), 2);
  EXPECT_TRUE(pasted.problems.isEmpty());

  // The same table as CSV files: UTF-8, UTF-8 with BOM and UTF-16 read alike; GB18030 is refused.
  const QString csv = QStringLiteral("镜号,画面内容,备注\r\n1,\"咖啡, 热\",好\r\n2,杯子,");
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
  for (const QByteArray &bytes : {csv.toUtf8(), QByteArray("\xEF\xBB\xBF") + csv.toUtf8(), QByteArray(utf16(csv))}) {
    const sti::Conversion file = ProjectSeeds::rowsFromFile(bytes);
    ASSERT_EQ(file.rows.size(), 2);
    EXPECT_TRUE(file.problems.isEmpty());
    EXPECT_EQ(file.rows.first().value(sti::Field::number), QStringLiteral("1"));
    EXPECT_EQ(file.rows.first().value(sti::Field::content), QStringLiteral("咖啡, 热"));
  }
  const QByteArray gb18030("\xBE\xB5\xBA\xC5,\xBB\xAD\xC3\xE6\xC4\xDA\xC8\xDD\r\n1,\xBF\xA7\xB7\xC8");
  const sti::Conversion refused = ProjectSeeds::rowsFromFile(gb18030);
  EXPECT_TRUE(refused.rows.isEmpty());
  EXPECT_EQ(refused.problems,
            QStringList{QStringLiteral("请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。")});
}

}  // namespace
