// The kit and a few views heard through Orca itself, beside the bus reader: the password never
// spoken, each menu row spoken as the keys reach it, one utterance for one step of a time field, a
// result once, a field a command opens spoken with its name and whole text (a new shot's cell, a
// project's fields, the call sheet's crew added by hand, the script's title), each shortcut with its
// keys. Orca missing or not starting fails the suite: scripts/setup installs it.
#include "OrcaSpeech.h"
#include "ScreenReader.h"
#include "TableTestSupport.h"

#include "palette/ShortcutsSheet.h"
#include "library/ProjectSheet.h"
#include "model/Membership.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptPage.h"
#include "shootday/CallSheetPage.h"
#include "SyncTestSupport.h"
#include "ui/Announcement.h"
#include "ui/KitButton.h"
#include "ui/ContextMenuController.h"
#include "ui/TextField.h"
#include "ui/TimeField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace sr = ScreenReader;

namespace {

OrcaSpeech &orca() {
  static OrcaSpeech speech;
  return speech;
}

class Orca : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    QString why;
    s_ready = sr::attach() && orca().start(&why);
    if (!s_ready) s_why = why.isEmpty() ? QStringLiteral("the accessibility bus did not attach") : why;
  }
  static void TearDownTestSuite() { orca().stop(); }
  void SetUp() override { ASSERT_TRUE(s_ready) << "Orca cannot run here: " << s_why.toStdString(); }

  // Shows `controls` in the window, active, the keys on the first; returns once Orca said its name.
  void show(const QList<QWidget *> &controls, const QString &heard) {
    auto *column = new QVBoxLayout(&window);
    for (QWidget *c : controls) column->addWidget(c);
    column->addStretch(1);
    window.resize(480, 360);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    controls.first()->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(orca().untilContains(heard).isEmpty()) << "Orca never said " << heard.toStdString();
    sr::read();
  }

  // What Orca said before it read `marker` (a button named `name`) once the keys moved there:
  // Orca speaks in the order things happened, so that is everything the keys before made it say.
  QStringList heardBefore(QWidget *marker, const QString &name) {
    marker->setFocus(Qt::TabFocusReason);
    QStringList said = orca().untilContains(name);
    EXPECT_FALSE(said.isEmpty()) << "Orca never said " << name.toStdString();
    if (!said.isEmpty()) said.removeLast();
    return said;
  }

  static inline bool s_ready = false;
  static inline QString s_why;
  QWidget window;
};

// Typing, deleting and leaving a password field: Orca says none of its characters.
TEST_F(Orca, NeverSpeaksThePassword) {
  auto *field = new TextField({QStringLiteral("密码")});
  field->setEchoMode(QLineEdit::Password);
  auto *done = new QPushButton(QStringLiteral("完成"));
  ASSERT_NO_FATAL_FAILURE(show({field, done}, QStringLiteral("密码")));
  const QString secret = QStringLiteral("qw7Zx");
  for (const QChar c : secret) sr::type(QString(c));
  sr::press(Qt::Key_Backspace);
  sr::press(Qt::Key_Left);
  const QStringList said = heardBefore(done, QStringLiteral("完成"));
  EXPECT_EQ(field->text(), secret.chopped(1));
  for (const QString &utterance : said)
    for (const QChar c : secret) EXPECT_FALSE(utterance.contains(c, Qt::CaseInsensitive)) << utterance.toStdString();
  EXPECT_TRUE(sr::read().focus.name == QStringLiteral("完成"));
}

// A context menu: each row the keys reach is spoken, through a submenu.
TEST_F(Orca, SpeaksEachMenuRowUnderTheKeys) {
  auto *anchor = new QPushButton(QStringLiteral("更多"));
  ASSERT_NO_FATAL_FAILURE(show({anchor}, QStringLiteral("更多")));
  ContextMenuController menu;
  menu.present({MenuEntry::makeAction(QStringLiteral("复制镜头"), [] {}),
                MenuEntry::makeSubmenu(QStringLiteral("移动"), {MenuEntry::makeAction(QStringLiteral("上移"), [] {})}),
                MenuEntry::makeAction(QStringLiteral("删除镜头"), [] {})},
               QRect(anchor->mapToGlobal(QPoint(0, anchor->height())), QSize(40, 1)), false, 4, &window);
  ASSERT_TRUE(menu.isOpen());
  for (const auto &[key, row] : {std::pair{Qt::Key_Down, QStringLiteral("复制镜头")}, std::pair{Qt::Key_Down, QStringLiteral("移动")},
                                 std::pair{Qt::Key_Right, QStringLiteral("上移")}, std::pair{Qt::Key_Left, QStringLiteral("移动")},
                                 std::pair{Qt::Key_Down, QStringLiteral("删除镜头")}}) {
    sr::press(key);
    EXPECT_FALSE(orca().untilContains(row).isEmpty()) << "Orca never said " << row.toStdString();
  }
  sr::press(Qt::Key_Escape);
  EXPECT_FALSE(orca().untilContains(QStringLiteral("更多")).isEmpty());
}

// A time field: the part the keys change is spoken with its value, and one step is one utterance.
TEST_F(Orca, SpeaksTheTimePartAndEachStepOnce) {
  auto *time = new TimeField(TimeField::Config{});
  time->setAccessibleName(QStringLiteral("集合时间"));
  time->setDate(QDateTime(QDate(2026, 3, 20), QTime(9, 30)));
  auto *done = new QPushButton(QStringLiteral("完成"));
  ASSERT_NO_FATAL_FAILURE(show({time, done}, QStringLiteral("集合时间")));
  EXPECT_FALSE(orca().untilContains(QStringLiteral("分")).isEmpty());
  sr::press(Qt::Key_Up);
  QStringList said = orca().untilContains(QStringLiteral("31"));
  EXPECT_EQ(said.size(), 1) << said.join(QLatin1String(" | ")).toStdString();
  sr::press(Qt::Key_Left);
  said = orca().untilContains(QStringLiteral("时"));
  EXPECT_FALSE(said.isEmpty());
  sr::type(QStringLiteral("7"));
  said = orca().untilContains(QStringLiteral("7"));
  EXPECT_FALSE(said.isEmpty());
  EXPECT_EQ(time->displayText(), QStringLiteral("07:31"));
  said = heardBefore(done, QStringLiteral("完成"));
  EXPECT_LE(said.size(), 2) << said.join(QLatin1String(" | ")).toStdString();
}

// A result with no focus of its own (an export done, an undo) is spoken once.
TEST_F(Orca, SpeaksAResultOnce) {
  auto *done = new QPushButton(QStringLiteral("完成"));
  auto *other = new QPushButton(QStringLiteral("其他"));
  ASSERT_NO_FATAL_FAILURE(show({done, other}, QStringLiteral("完成")));
  Announcement::announce(done, QStringLiteral("已导出：镜头表.pdf"));
  EXPECT_FALSE(orca().untilContains(QStringLiteral("已导出：镜头表.pdf")).isEmpty());
  const QStringList said = heardBefore(other, QStringLiteral("其他"));
  EXPECT_FALSE(said.join(QLatin1Char('|')).contains(QStringLiteral("已导出"))) << said.join(QLatin1String(" | ")).toStdString();
}

// A cell opened for typing is spoken as a field named after its column, with the text it holds.
TEST_F(Orca, SpeaksAnOpenedCellWithItsColumnAndText) {
  tabletest::TableFixture f(2);
  f.apply();
  f.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
  f.view->setFocus(Qt::TabFocusReason);
  sr::press(Qt::Key_Down);
  ASSERT_FALSE(orca().untilContains(QStringLiteral("镜头 1")).isEmpty());
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(f.view->isEditing());
  EXPECT_FALSE(orca().untilContains(QStringLiteral("画面内容")).isEmpty()) << "the opened field is never spoken";
  EXPECT_FALSE(orca().untilContains(QStringLiteral("镜头 1")).isEmpty());
  sr::press(Qt::Key_Escape);
  sr::Heard h = sr::read();
  for (int i = 0; i < 8 && h.focus.header != QStringLiteral("拍摄备注"); ++i) h = sr::press(Qt::Key_Right);
  ASSERT_EQ(h.focus.header, QStringLiteral("拍摄备注")) << h.describe().toStdString();
  orca().take();
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(f.view->isEditing());
  const QStringList said = orca().untilContains(QStringLiteral("拍摄备注"));
  ASSERT_FALSE(said.isEmpty()) << "the opened field is never spoken";
  EXPECT_TRUE(said.last().contains(QStringLiteral("text"))) << said.join(QLatin1String(" | ")).toStdString();
}

// The shortcuts sheet: each row the keys reach is spoken with its keys.
TEST_F(Orca, SpeaksEachShortcutWithItsKeys) {
  auto *before = new QPushButton(QStringLiteral("之前"));
  auto *sheet = new ShortcutsSheet({});
  ASSERT_NO_FATAL_FAILURE(show({before, sheet}, QStringLiteral("之前")));
  QWidget *row = nullptr;
  for (QWidget *w : sheet->findChildren<QWidget *>())
    if (w->accessibleName() == QStringLiteral("新建项目") && w->focusPolicy() & Qt::TabFocus) row = w;
  ASSERT_TRUE(row);
  row->setFocus(Qt::TabFocusReason);
  const QString keys = ShortcutsSheet::spokenKeys(ShortcutsSheet::keyCaps(ShortcutsSheet::binding("新建项目")));
  QStringList said = orca().untilContains(QStringLiteral("新建项目"));
  ASSERT_FALSE(said.isEmpty());
  said << orca().untilContains(keys, 10000);
  EXPECT_TRUE(said.join(u' ').contains(keys)) << said.join(QLatin1String(" | ")).toStdString();
  sr::press(Qt::Key_Tab);
  said = orca().untilContains(QStringLiteral("搜索"));
  ASSERT_FALSE(said.isEmpty());
  said << orca().untilContains(QStringLiteral("Ctrl+K"), 10000);
  EXPECT_TRUE(said.join(u' ').contains(QStringLiteral("Ctrl+K"))) << said.join(QLatin1String(" | ")).toStdString();
}

// A sheet that gives its first field the keys as it opens (its text put in as it was made): the
// field is spoken with its name; Tab to a field whose text it selects says that text once.
TEST_F(Orca, SpeaksTheFieldASheetGivesTheKeys) {
  auto machine = SyncTestSupport::signedOutMachine();
  ModelContext &ctx = machine->context();
  Project *project = ctx.insert(std::make_unique<Project>(QStringLiteral("晨光"), ProjectType::ad, ProjectOrientation::landscape,
                                                          QStringLiteral("Velmora"), std::nullopt, QDateTime::currentDateTimeUtc()));
  ctx.save();
  const QUuid user = QUuid::createUuid();
  ProjectSheet::Services services{ctx, *machine->client, [user] { return std::optional<QUuid>(user); }};
  auto *before = new QPushButton(QStringLiteral("之前"));
  ASSERT_NO_FATAL_FAILURE(show({before}, QStringLiteral("之前")));
  auto *sheet = new ProjectSheet(services, project, false, {}, &window);
  sheet->setGeometry(window.rect());
  sheet->show();
  // Its whole text, to the last character.
  QStringList said = orca().untilContains(QStringLiteral("项目名称"));
  ASSERT_FALSE(said.isEmpty()) << "the field the sheet gave the keys is never spoken";
  EXPECT_TRUE(said.last().contains(QStringLiteral("text"))) << said.join(QLatin1String(" | ")).toStdString();
  said = orca().until([](const QString &s) { return s.startsWith(QStringLiteral("晨")); }, 10000);
  ASSERT_FALSE(said.isEmpty());
  EXPECT_TRUE(said.last().startsWith(QStringLiteral("晨光"))) << said.join(QLatin1String(" | ")).toStdString();
  sr::press(Qt::Key_Tab);
  said = orca().untilContains(QStringLiteral("客户"));
  ASSERT_FALSE(said.isEmpty()) << "the next field is never spoken";
  // The filled name's placeholder is not read after its value.
  for (const QString &s : said) EXPECT_FALSE(s.contains(QStringLiteral("例："))) << said.join(QLatin1String(" | ")).toStdString();
  said << orca().untilContains(QStringLiteral("selected"), 10000);
  // Its whole value, said once: with the field, not again for the selection Tab made first.
  qsizetype values = 0;
  for (const QString &s : said) {
    if (s.contains(QStringLiteral("Velmor"))) EXPECT_TRUE(s.contains(QStringLiteral("Velmora"))) << said.join(QLatin1String(" | ")).toStdString();
    if (s.startsWith(QStringLiteral("Velmora"))) ++values;
  }
  EXPECT_EQ(values, 1) << said.join(QLatin1String(" | ")).toStdString();
  const auto first = [&said](const QString &start) {
    return std::find_if(said.begin(), said.end(), [&start](const QString &s) { return s.startsWith(start); }) - said.begin();
  };
  EXPECT_LT(first(QStringLiteral("客户")), first(QStringLiteral("Velmora"))) << said.join(QLatin1String(" | ")).toStdString();
}

// The shown button of `root` named (or labelled) `name`.
QAbstractButton *button(QWidget *root, const QString &name) {
  for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
    const auto *kit = qobject_cast<const KitButton *>(b);
    if ((b->accessibleName() == name || (kit && kit->label().text == name)) && b->isVisible()) return b;
  }
  return nullptr;
}

// The call sheet's crew picker, opened from the keys: its people are spoken, and adding one by hand
// speaks the new row's name field the keys go to.
TEST_F(Orca, SpeaksTheFieldAddingCrewByHandOpens) {
  auto machine = SyncTestSupport::signedOutMachine();
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  Project *project = ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                          QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("u-lin"), QStringLiteral("林导"), std::nullopt,
                                          RoleTag::director, std::nullopt, PermissionLevel::canEdit, QDateTime::currentDateTimeUtc()))
      ->setProject(project);
  ShootDay *day = ctx.insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 6, 21), QTime(0, 0)), 1));
  day->setProject(project);
  ctx.save();
  auto *before = new QPushButton(QStringLiteral("之前"));
  ASSERT_NO_FATAL_FAILURE(show({before}, QStringLiteral("之前")));
  window.resize(1100, 620);
  CallSheetServices services;
  services.client = machine->client.get();
  auto page = std::make_unique<CallSheetPage>(project, &ctx, true, services, CallSheetPage::Hooks{}, &window);
  page->setGeometry(window.rect());
  page->show();
  QAbstractButton *add = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (add = button(page.get(), QStringLiteral("添加人员"))) != nullptr; }, 10000));
  add->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(orca().untilContains(QStringLiteral("添加人员")).isEmpty());
  sr::press(Qt::Key_Return);
  ASSERT_FALSE(orca().untilContains(QStringLiteral("林导")).isEmpty()) << "the picker's first person is never spoken";
  QAbstractButton *manual = button(&window, QStringLiteral("手动添加（不在成员里的人）"));
  ASSERT_NE(manual, nullptr);
  manual->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(orca().untilContains(QStringLiteral("手动添加")).isEmpty());
  sr::press(Qt::Key_Return);
  const QStringList said = orca().untilContains(QStringLiteral("姓名"));
  ASSERT_FALSE(said.isEmpty()) << "the new row's name field is never spoken";
  EXPECT_TRUE(said.last().contains(QStringLiteral("text"))) << said.join(QLatin1String(" | ")).toStdString();
  EXPECT_EQ(day->members().size(), 1);
  page.reset();
}

// The script's title field, given the keys by a new document and by a copy: spoken with its name,
// and the copy's title once.
TEST_F(Orca, SpeaksTheScriptTitleACommandGivesTheKeys) {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = SyncTestSupport::addProject(store->mainContext(), QStringLiteral("雨夜"));
  auto *doc = store->mainContext().insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("第一集"),
                                                                          QStringLiteral("开场"), 0, QDateTime::currentDateTimeUtc()));
  doc->setProject(project);
  store->mainContext().save();
  ScriptDraftSession *session = ScriptDraftSession::session(project, true);
  session->select(doc->id());
  auto *before = new QPushButton(QStringLiteral("之前"));
  ASSERT_NO_FATAL_FAILURE(show({before}, QStringLiteral("之前")));
  window.resize(1000, 700);
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  auto page = std::make_unique<ScriptPage>(project, host, &window);
  page->setGeometry(window.rect());
  page->show();
  before->setFocus(Qt::TabFocusReason);
  page->newDocument();
  QStringList said = orca().untilContains(QStringLiteral("文稿标题"));
  ASSERT_FALSE(said.isEmpty()) << "the new document's title is never spoken";
  EXPECT_TRUE(said.last().contains(QStringLiteral("text"))) << said.join(QLatin1String(" | ")).toStdString();

  before->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(orca().untilContains(QStringLiteral("之前")).isEmpty());
  session->select(doc->id());
  const std::optional<ScriptDraftSession::Row> row = session->selectedRow();
  ASSERT_TRUE(row);
  ASSERT_TRUE(session->duplicate(*row));
  said = orca().untilContains(QStringLiteral("文稿标题"));
  ASSERT_FALSE(said.isEmpty()) << "the copy's title is never spoken";
  said << orca().untilContains(QStringLiteral("副本"), 10000);
  ASSERT_TRUE(said.last().contains(QStringLiteral("副本"))) << said.join(QLatin1String(" | ")).toStdString();
  // Said once: nothing names the copy's title again before the keys move on.
  before->setFocus(Qt::TabFocusReason);
  said << orca().untilContains(QStringLiteral("之前"));
  EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const QString &s) { return s.contains(QStringLiteral("副本")); }), 1)
      << said.join(QLatin1String(" | ")).toStdString();
  page.reset();
}

}  // namespace
