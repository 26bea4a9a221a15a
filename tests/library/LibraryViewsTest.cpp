// The library page, project sheet, information card and transfer sheet: what they show and do,
// their accessible names, and pictures in both appearances (saved under build/screenshots/).
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "Pictures.h"
#include "LibraryTestSupport.h"
#include "SyncTestSupport.h"

#include "library/ProjectCard.h"
#include "library/ProjectInfoCard.h"
#include "library/ProjectLibrary.h"
#include "library/ProjectSeeds.h"
#include "library/ProjectSheet.h"
#include "library/RatioViewfinder.h"
#include "library/TeamTransferSheet.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Preferences.h"
#include "team/AvatarCache.h"
#include "team/TeamMonogram.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using ThemeColors::Role;
using SyncTestSupport::spin;

namespace {

using Pictures::Picture;

// The picture, with every shown label's text drawn in it.
Picture take(QWidget &view, const QString &name) {
  Picture picture = Pictures::take(view, name);
  const QStringList blank = Pictures::blankTexts(view, picture.image);
  EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
  return picture;
}

void expectNamed(QWidget *view) {
  const QStringList findings = AccessibilityAudit::findings(view);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

class LibraryViews : public AppearanceTest {
protected:
  QString name(const char *view) const { return pictureName(view); }
};

TEST_P(LibraryViews, LibraryWithProjectsAndEmpty) {
  LibraryTestSupport::Store s;
  QList<Project *> projects;
  const char *names[] = {"夏日广告片", "城市纪录短片", "竖屏剧第 3 集", "品牌 TVC · 咖啡"};
  for (int i = 0; i < 4; ++i) {
    Project *p = s.project(QString::fromUtf8(names[i]));
    p->setOrientation(i == 2 ? ProjectOrientation::portrait : i == 1 ? ProjectOrientation::cinema : ProjectOrientation::landscape);
    for (int n = 1; n <= 3 + i; ++n) s.shot(p, n, i == 3 ? ShotStatus::shot : n % 2 ? ShotStatus::pending : ShotStatus::shot);
    projects.append(p);
  }
  QStringList opened;
  int news = 0;
  ProjectLibrary::Inputs in;
  in.projects = projects;
  in.callbacks.onOpen = [&opened](Project *p) { opened << p->name(); };
  in.onNew = [&news] { ++news; };
  in.onJoinProject = [] {};
  in.onSwitchWorkspace = [](const QString &) {};
  in.projectCount = [](const QString &) { return 4; };
  in.rights = [](Project *) { return ProjectRights{true, true, true, true, false}; };
  in.accountName = QStringLiteral("Mia");
  ProjectLibrary page(in);
  page.resize(1100, 760);
  page.show();
  const Picture withProjects = take(page, name("library-projects"));
  EXPECT_GT(withProjects.colours, 40);
  EXPECT_EQ(withProjects.image.pixelColor(page.width() - 6, page.height() - 6), ThemeColors::color(Role::windowBackground, dark));
  ASSERT_EQ(page.cards().size(), 4);
  ProjectCard *last = page.cards().last();
  const QPoint info = last->mapTo(&page, QPoint(last->width() / 2, last->height() - 30));
  EXPECT_EQ(withProjects.image.pixelColor(info), ThemeColors::color(Role::surface, dark));
  EXPECT_EQ(page.workspaceTitle(), QStringLiteral("个人空间"));
  EXPECT_EQ(page.summaryText(), QStringLiteral("只有你自己 · 4 个项目"));
  EXPECT_FALSE(page.teamSettingsButton()->isVisibleTo(&page));
  EXPECT_FALSE(page.manageMembersButton()->isVisibleTo(&page));
  expectNamed(&page);

  page.cards().first()->click();
  page.newProjectCard()->click();
  page.newProjectButton()->click();
  EXPECT_EQ(opened, QStringList{QStringLiteral("夏日广告片")});
  EXPECT_EQ(news, 2);
  // A project deleted while shown leaves the grid at the next change; its card reacts to nothing.
  ProjectCard *first = page.cards().first();
  s.context().deleteObject(projects.first());
  first->click();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(first->menuEntries().isEmpty());
  page.setInputs(in);
  EXPECT_EQ(page.cards().size(), 3);
  EXPECT_EQ(page.summaryText(), QStringLiteral("只有你自己 · 3 个项目"));

  // The workspace menu: the personal space checked, then the teams and "创建团队".
  auto *team = s.context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("剧组"), std::nullopt,
                                                          PermissionLevel::canEdit, QStringLiteral("owner"),
                                                          QDateTime::currentDateTimeUtc(), std::nullopt));
  in.teams = {team};
  page.setInputs(in);
  const QList<WorkspaceMenuRow> menu = page.workspaceMenuRows();
  ASSERT_EQ(menu.size(), 2);
  EXPECT_TRUE(menu.at(0).selected);
  EXPECT_EQ(menu.at(0).subtitle, QStringLiteral("4 个项目 · 只有你自己"));
  EXPECT_EQ(menu.at(1).title, QStringLiteral("剧组"));
  EXPECT_EQ(menu.at(1).subtitle, QStringLiteral("0 个成员 · 4 个项目"));
  EXPECT_FALSE(menu.at(1).selected);
  EXPECT_EQ(workspaceMonogramLetter(QStringLiteral(" mia")), QStringLiteral("M"));
  EXPECT_EQ(workspaceMonogramLetter(QString()), QStringLiteral("?"));
  // Open: the rows and "创建团队"; a click beside the menu only closes it; a row closes it and
  // switches (the active row too).
  QStringList switched;
  in.onSwitchWorkspace = [&switched](const QString &key) { switched << key; };
  page.setInputs(in);
  page.switcherButton()->click();
  ASSERT_TRUE(page.isWorkspaceMenuOpen());
  ASSERT_EQ(page.workspaceMenu()->rowButtons().size(), 3);
  const Picture open = take(page, name("library-workspace-menu"));
  EXPECT_GT(open.colours, 40);
  expectNamed(page.workspaceMenu());
  QTest::mouseClick(page.workspaceMenu(), Qt::LeftButton, {}, QPoint(page.width() - 20, page.height() - 20));
  EXPECT_FALSE(page.isWorkspaceMenuOpen());
  EXPECT_TRUE(switched.isEmpty());
  page.switcherButton()->click();
  static_cast<QAbstractButton *>(page.workspaceMenu()->rowButtons().at(0))->click();
  EXPECT_FALSE(page.isWorkspaceMenuOpen());
  EXPECT_EQ(switched, QStringList{QString()});

  // A team workspace shows the team settings button first and the member count.
  in.activeTeam = team;
  in.activeTeamID = team->remoteID().toString(QUuid::WithoutBraces).toUpper();
  in.projects = {};
  in.isLoading = true;
  page.setInputs(in);
  EXPECT_TRUE(page.teamSettingsButton()->isVisibleTo(&page));
  EXPECT_TRUE(page.manageMembersButton()->isVisibleTo(&page));
  EXPECT_EQ(page.summaryText(), QStringLiteral("0 个成员 · 0 个项目"));
  EXPECT_TRUE(page.showsEmptyState());
  EXPECT_EQ(page.emptyTitle(), QStringLiteral("加载中…"));

  in.activeTeam = nullptr;
  in.activeTeamID.clear();
  in.isLoading = false;
  page.setInputs(in);
  const Picture empty = take(page, name("library-empty"));
  EXPECT_EQ(page.emptyTitle(), QStringLiteral("还没有项目"));
  // The cat picture heads the empty state, fitted into 88 × 88.
  auto *cat = page.findChild<QLabel *>(QStringLiteral("libraryEmptyPicture"));
  ASSERT_NE(cat, nullptr);
  const QSizeF shown = cat->pixmap().deviceIndependentSize();
  EXPECT_EQ(std::max(shown.width(), shown.height()), 88);
  EXPECT_TRUE(cat->isVisible());
  EXPECT_EQ(empty.image.pixelColor(page.width() / 2, page.height() - 10), ThemeColors::color(Role::windowBackground, dark));
  EXPECT_GT(empty.colours, 8);
}

TEST_P(LibraryViews, ProjectSheetInItsModes) {
  auto machine = SyncTestSupport::signedOutMachine();
  ModelContext &ctx = machine->context();
  Project *created = nullptr;
  const QUuid user = QUuid::createUuid();
  ProjectSheet::Services services{ctx, *machine->client, [user] { return std::optional<QUuid>(user); }};
  {
    ProjectSheet sheet(services, nullptr, false, [&created](Project *p) { created = p; });
    sheet.show();
    EXPECT_EQ(sheet.title(), QStringLiteral("新建项目"));
    EXPECT_EQ(sheet.primaryTitle(), QStringLiteral("创建项目"));
    EXPECT_TRUE(sheet.showsSeeds());
    EXPECT_FALSE(sheet.tableImportButton()->isVisibleTo(&sheet));  // no import sheet yet
    EXPECT_FALSE(sheet.primaryButton()->isEnabled());
    QTest::keyClicks(sheet.nameField(), QStringLiteral(" \t"));
    EXPECT_FALSE(sheet.primaryButton()->isEnabled());
    QStringList types;
    for (QAbstractButton *b : sheet.typeSegments()) types << b->text();
    EXPECT_EQ(types, (QStringList{QStringLiteral("广告"), QStringLiteral("短视频"), QStringLiteral("MV"),
                                  QStringLiteral("纪录片"), QStringLiteral("电影")}));
    sheet.exampleButton()->click();
    EXPECT_EQ(sheet.nameField()->text(), QStringLiteral("示例 · 一杯咖啡的早晨"));
    EXPECT_EQ(sheet.summaryText(), QStringLiteral("将创建 6 个镜头，创建后可继续编辑。"));
    // The summary wraps where a language makes it longer than the form is wide, never clipped.
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
      if (label->text() != sheet.summaryText()) continue;
      EXPECT_TRUE(label->wordWrap());
      label->setText(QStringLiteral("Creates 6 shots and adds 6 reference images; you can keep editing afterwards."));
      QApplication::processEvents();
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      EXPECT_LE(label->sizeHint().width(), sheet.width());
      label->setText(sheet.summaryText());
    }
    EXPECT_TRUE(sheet.primaryButton()->isEnabled());
    for (QAbstractButton *chip : sheet.ratioChips())
      if (chip->text() == QStringLiteral("4:5")) chip->click();
    EXPECT_EQ(sheet.viewfinder()->orientation(), ProjectOrientation::portraitFourFive);
    EXPECT_EQ(sheet.viewfinder()->accessibleName(), QStringLiteral("4:5"));
    const Picture picture = take(sheet, name("project-sheet-new"));
    EXPECT_EQ(picture.image.pixelColor(sheet.width() - 4, sheet.height() / 2), ThemeColors::color(Role::surface, dark));
    EXPECT_GT(picture.colours, 20);
    expectNamed(&sheet);
    sheet.applyTableImport(ProjectSeeds::exampleRows().mid(0, 2));
    EXPECT_EQ(sheet.nameField()->text(), QStringLiteral("示例 · 一杯咖啡的早晨"));  // a typed name stays
    sheet.primaryButton()->click();
  }
  ASSERT_TRUE(created);
  EXPECT_EQ(created->liveShots().size(), 2);
  EXPECT_EQ(created->orientation(), ProjectOrientation::portraitFourFive);

  // Editing: the project's values, no seeds; signed out a new project asks to sign in.
  created->setShootingDate(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
  {
    ProjectSheet sheet(services, created, false, {});
    EXPECT_EQ(sheet.title(), QStringLiteral("编辑项目"));
    EXPECT_EQ(sheet.primaryTitle(), QStringLiteral("保存"));
    EXPECT_FALSE(sheet.showsSeeds());
    EXPECT_FALSE(sheet.hasTabBar());  // no members panel to show yet
    EXPECT_EQ(sheet.form().name, created->name());
    EXPECT_EQ(sheet.form().date, created->shootingDate());
    sheet.show();
    take(sheet, name("project-sheet-edit"));
  }
  {
    ProjectSheet::Services withPanel = services;
    withPanel.membersPanel = [](Project *, ModelContext &) { return new QWidget; };
    ProjectSheet sheet(withPanel, created, false, {});
    EXPECT_TRUE(sheet.hasTabBar());
    ProjectSheet permission(withPanel, created, true, {});
    EXPECT_EQ(permission.title(), QStringLiteral("项目权限"));
    EXPECT_EQ(permission.primaryTitle(), QStringLiteral("完成"));
    EXPECT_FALSE(permission.hasTabBar());
    EXPECT_EQ(ProjectSheet::scrollHeight(500), 280);
    EXPECT_EQ(ProjectSheet::scrollHeight(900), 440);
    EXPECT_EQ(ProjectSheet::scrollHeight(400), 240);
    EXPECT_EQ(ProjectSheet::scrollHeight(std::nullopt), 440);
  }
  {
    ProjectSheet::Services signedOut{ctx, *machine->client, [] { return std::optional<QUuid>(); }};
    ProjectSheet sheet(signedOut, nullptr, false, {});
    sheet.setName(QStringLiteral("留着"));
    sheet.primary();
    EXPECT_EQ(sheet.saveError(), QStringLiteral("请先登录后再创建项目，当前填写的内容会保留。"));
    EXPECT_EQ(sheet.nameField()->text(), QStringLiteral("留着"));
  }
}

TEST_P(LibraryViews, InformationCardAndTransferSheet) {
  LibraryTestSupport::Store s;
  Project *p = s.project(QStringLiteral("夏日广告片"));
  p->setClient(QStringLiteral("青柠汽水"));
  p->setOrientation(ProjectOrientation::cinema);
  s.shot(p, 1, ShotStatus::shot);
  s.shot(p, 2, ShotStatus::shot);
  s.shot(p, 3, ShotStatus::pending);
  s.shot(p, 4, ShotStatus::cancelled);
  int edits = 0;
  ProjectInfoCard card(p, true, [&edits] { ++edits; });
  card.show();
  const Picture picture = take(card, name("project-info-card"));
  EXPECT_EQ(picture.image.pixelColor(card.width() - 4, card.height() - 4), ThemeColors::color(Role::surface, dark));
  EXPECT_GT(picture.colours, 12);
  ASSERT_TRUE(card.editButton());
  EXPECT_EQ(card.height() - card.editButton()->geometry().bottom() - 1, 16);  // the content's bottom padding
  card.editButton()->click();
  EXPECT_EQ(edits, 1);
  expectNamed(&card);
  ProjectInfoCard viewer(p, false, {});
  EXPECT_FALSE(viewer.editButton());
  EXPECT_LT(viewer.sizeHint().height(), card.sizeHint().height());

  auto machine = SyncTestSupport::signedOutMachine();
  auto *team = s.context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("剧组"), std::nullopt,
                                                          PermissionLevel::viewOnly, QStringLiteral("owner"),
                                                          QDateTime::currentDateTimeUtc(), std::nullopt));
  auto *other = s.context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("广告组"), std::nullopt,
                                                           PermissionLevel::canEdit, QStringLiteral("member"),
                                                           QDateTime::currentDateTimeUtc(), std::nullopt));
  TeamTransferSheet sheet(s.context(), *machine->client, p, {team, other}, {});
  sheet.rows().at(1)->click();
  EXPECT_EQ(sheet.rows().at(1)->accessibleDescription(), QStringLiteral("已选择"));
  EXPECT_EQ(sheet.rows().at(0)->accessibleDescription(), QStringLiteral("未选择"));
  sheet.show();
  const Picture transfer = take(sheet, name("team-transfer"));
  EXPECT_GT(transfer.colours, 12);
  expectNamed(&sheet);
  TeamTransferSheet none(s.context(), *machine->client, p, {}, {});
  none.show();
  take(none, name("team-transfer-empty"));
}

// A team with a stored picture shows it in the switcher, the workspace menu and the transfer
// sheet; a team without one shows its letter on the accent disc.
TEST(LibraryTeamPictures, StoredPicturesAndLetters) {
  Theme::instance().install();
  LibraryTestSupport::Store s;
  const QString path = QStringLiteral("teams/pictured/avatar.jpg");
  QImage green(64, 64, QImage::Format_RGB32);
  green.fill(QColor(20, 200, 60));
  AvatarCache::storeMemory(path, green);
  auto *pictured = s.context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("绿队"), std::nullopt,
                                                              PermissionLevel::canEdit, QStringLiteral("owner"),
                                                              QDateTime::currentDateTimeUtc(), path));
  auto *plain = s.context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("剧组"), std::nullopt,
                                                           PermissionLevel::canEdit, QStringLiteral("owner"),
                                                           QDateTime::currentDateTimeUtc(), std::nullopt));
  // Six members: the first four as avatars (the first with the stored picture), then "+2".
  for (int i = 0; i < 6; ++i) {
    auto *member = s.context().insert(std::make_unique<TeamMember>(
        QUuid::createUuid(), QStringLiteral("u%1").arg(i), QStringLiteral("成员%1").arg(i), std::nullopt, std::nullopt,
        i == 0 ? std::optional<QString>(path) : std::nullopt, std::nullopt, QStringLiteral("member"),
        QDateTime::currentDateTimeUtc().addSecs(i)));
    member->setTeam(pictured);
  }
  ProjectLibrary::Inputs in;
  in.teams = {pictured, plain};
  in.activeTeam = pictured;
  in.activeTeamID = pictured->remoteID().toString(QUuid::WithoutBraces).toUpper();
  in.onSwitchWorkspace = [](const QString &) {};
  in.projectCount = [](const QString &) { return 0; };
  ProjectLibrary page(in);
  page.resize(1000, 700);
  page.show();
  QApplication::processEvents();
  auto isGreen = [](const QColor &c) { return c.green() > 150 && c.red() < 90 && c.blue() < 110; };
  auto centreOf = [](QWidget *w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  };
  const auto monograms = [](QWidget *w) { return w->findChildren<TeamMonogram *>(); };
  ASSERT_EQ(monograms(page.switcherButton()).size(), 1);
  EXPECT_TRUE(isGreen(centreOf(monograms(page.switcherButton()).first())));
  QList<TeamMonogram *> stack;
  for (TeamMonogram *m : monograms(&page))
    if (m->width() == 22) stack << m;
  ASSERT_EQ(stack.size(), 4);
  int pictures = 0;
  for (TeamMonogram *m : stack) pictures += m->showsImage() ? 1 : 0;
  EXPECT_EQ(pictures, 1);
  page.switcherButton()->click();
  ASSERT_TRUE(page.isWorkspaceMenuOpen());
  const QList<QWidget *> rows = page.workspaceMenu()->rowButtons();
  ASSERT_EQ(rows.size(), 4);  // personal, two teams, "创建团队"
  EXPECT_TRUE(monograms(rows.at(0)).isEmpty());
  ASSERT_EQ(monograms(rows.at(1)).size(), 1);
  EXPECT_TRUE(isGreen(centreOf(monograms(rows.at(1)).first())));
  ASSERT_EQ(monograms(rows.at(2)).size(), 1);
  EXPECT_EQ(monograms(rows.at(2)).first()->initial(), QStringLiteral("剧"));
  EXPECT_FALSE(monograms(rows.at(2)).first()->showsImage());
  // Back in the personal space the switcher shows no team monogram.
  page.setWorkspaceMenuOpen(false);
  in.activeTeam = nullptr;
  in.activeTeamID.clear();
  page.setInputs(in);
  EXPECT_TRUE(monograms(page.switcherButton()).isEmpty());

  auto machine = SyncTestSupport::signedOutMachine();
  Project *p = s.project(QStringLiteral("夏日广告片"));
  TeamTransferSheet sheet(s.context(), *machine->client, p, {pictured, plain}, {});
  sheet.show();
  QApplication::processEvents();
  ASSERT_EQ(monograms(sheet.rows().at(0)).size(), 1);
  EXPECT_TRUE(isGreen(centreOf(monograms(sheet.rows().at(0)).first())));
  AvatarCache::clearMemory();
}

INSTANTIATE_TEST_SUITE_P(Appearances, LibraryViews, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
