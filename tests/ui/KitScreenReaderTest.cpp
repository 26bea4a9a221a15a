// The kit's controls as a screen reader hears them over the accessibility bus.
#include "ScreenReader.h"

#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/CalendarGrid.h"
#include "ui/DateField.h"
#include "ui/KitAccessibility.h"
#include "ui/PlaceholderTextView.h"
#include "ui/SettingsSegmented.h"
#include "ui/TextField.h"
#include "ui/TimeField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace sr = ScreenReader;

namespace {

// Shows `control` alone in `window`, active, with the keys on it.
void showWithKeys(QWidget &window, QWidget *control) {
  (new QVBoxLayout(&window))->addWidget(control);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  control->setFocus(Qt::TabFocusReason);
}

// A field restyled while it is typed in keeps its name: no name change is heard for it, and a
// new name is heard once. An announcement is heard with its text.
TEST(KitScreenReader, NameChangesAreHeardOnlyWhenTheNameChangesAndAnnouncementsAreHeard) {
  ASSERT_TRUE(sr::attach());
  QWidget window;
  auto *field = new TextField({QStringLiteral("项目名称")}, &window);
  ASSERT_NO_FATAL_FAILURE(showWithKeys(window, field));
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.name, QStringLiteral("项目名称")) << h.describe().toStdString();

  h = sr::type(QStringLiteral("ab"));
  for (int i = 0; i < 3; ++i) field->setPlaceholderText(QStringLiteral("项目名称"));
  h = sr::read();
  EXPECT_EQ(h.count(QStringLiteral("property-change:accessible-name")), 0) << h.describe().toStdString();
  field->setPlaceholderText(QStringLiteral("新名称"));
  h = sr::read();
  EXPECT_EQ(h.count(QStringLiteral("property-change:accessible-name")), 1) << h.describe().toStdString();

  Announcement::announce(field, QStringLiteral("已导出"));
  h = sr::read();
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("已导出")}) << h.describe().toStdString();
}

// A placeholder is read as a field's description only while the field is empty: a field filled
// before the keys reach it, or typed into, is read with its name and value alone. Line edits and
// text areas alike, labelled by a label beside them.
TEST(KitScreenReader, APlaceholderDescribesAFieldOnlyWhileItIsEmpty) {
  ASSERT_TRUE(sr::attach());
  const QString placeholder = QStringLiteral("例：品牌 TVC · Velmora咖啡");
  struct Kind {
    const char *name;
    std::function<QWidget *()> make;
    std::function<void(QWidget *, const QString &)> fill;
  };
  const QList<Kind> kinds{
      {"line edit", [&] { return new TextField({placeholder}); },
       [](QWidget *w, const QString &text) { static_cast<TextField *>(w)->setText(text); }},
      {"drawn text area", [&] { return new PlaceholderTextView({placeholder}); },
       [](QWidget *w, const QString &text) { static_cast<PlaceholderTextView *>(w)->setBoundText(text); }},
      {"plain text area",
       [&] {
         auto *area = new QPlainTextEdit;
         area->setPlaceholderText(placeholder);
         return area;
       },
       [](QWidget *w, const QString &text) { static_cast<QPlainTextEdit *>(w)->setPlainText(text); }},
  };
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *empty = kind.make();
    QWidget *filled = kind.make();
    kind.fill(filled, QStringLiteral("晨光"));
    for (const auto &[label, field] : {std::pair{QStringLiteral("项目名称"), empty}, std::pair{QStringLiteral("客户"), filled}}) {
      auto *l = new QLabel(label);
      column->addWidget(l);
      column->addWidget(field);
      KitAccessibility::setLabel(l, field);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    empty->setFocus(Qt::TabFocusReason);
    sr::Heard h = sr::read();
    EXPECT_EQ(h.focus.name, QStringLiteral("项目名称")) << h.describe().toStdString();
    EXPECT_EQ(h.focus.description, placeholder) << h.describe().toStdString();
    filled->setFocus(Qt::TabFocusReason);
    h = sr::read();
    EXPECT_EQ(h.focus.name, QStringLiteral("客户")) << h.describe().toStdString();
    EXPECT_EQ(h.focus.description, QString()) << h.describe().toStdString();
    empty->setFocus(Qt::TabFocusReason);
    h = sr::type(QStringLiteral("a"));
    EXPECT_EQ(h.focus.name, QStringLiteral("项目名称")) << h.describe().toStdString();
    EXPECT_EQ(h.focus.description, QString()) << h.describe().toStdString();
  }
}

// A password field is a password text on the bus: typing, deleting and setting its text are heard
// as masking characters only, and no name, description or text of any object holds the secret.
TEST(KitScreenReader, APasswordFieldIsHeardAsPasswordTextAndNeverSaysTheSecret) {
  ASSERT_TRUE(sr::attach());
  const QString secret = QStringLiteral("秘9ぱ鍵");
  QWidget window;
  auto *field = new TextField({QStringLiteral("密码")}, &window);
  field->setEchoMode(QLineEdit::Password);
  ASSERT_NO_FATAL_FAILURE(showWithKeys(window, field));
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("password text")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("密码"));
  EXPECT_TRUE(h.focus.has("editable") && h.focus.has("focused")) << h.describe().toStdString();

  const auto holdsSecret = [&](const QString &text) {
    for (const QChar c : secret)
      if (text.contains(c)) return true;
    return false;
  };
  const auto noSecretHeard = [&](const sr::Heard &heard) {
    EXPECT_FALSE(holdsSecret(heard.focus.name + heard.focus.description + heard.focus.text)) << heard.describe().toStdString();
    for (const sr::Event &e : heard.events) EXPECT_FALSE(holdsSecret(e.text + e.name)) << heard.describe().toStdString();
  };
  h = sr::type(secret);
  noSecretHeard(h);
  EXPECT_EQ(field->text(), secret);
  EXPECT_EQ(h.count(QStringLiteral("text-changed:insert")), secret.size()) << h.describe().toStdString();
  h = sr::press(Qt::Key_Backspace);
  noSecretHeard(h);
  EXPECT_EQ(h.count(QStringLiteral("text-changed:delete")), 1) << h.describe().toStdString();
  field->clearFocus();
  field->setText(QStringLiteral("鍵ぱ9秘"));
  field->setFocus(Qt::TabFocusReason);
  noSecretHeard(sr::read());
  for (const sr::Spoken &s : sr::tree())
    if (s.role != QStringLiteral("application"))  // named by its path
      EXPECT_FALSE(holdsSecret(s.name + s.description + s.text)) << s.describe().toStdString();

  // Shown on purpose, the text is the field's text again.
  field->setEchoMode(QLineEdit::Normal);
  h = sr::type(QStringLiteral("x"));
  EXPECT_EQ(h.focus.role, QStringLiteral("text")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.text, field->text());
  EXPECT_TRUE(h.focus.text.endsWith(QLatin1Char('x')));
}

// A context menu is heard when it opens and then on each row the keys highlight, through a
// submenu and back; when it closes the focus is heard where the keys are.
TEST(KitScreenReader, AMenuIsHeardRowByRowUnderTheKeys) {
  ASSERT_TRUE(sr::attach());
  QWidget window;
  window.resize(480, 420);
  auto *anchor = new QPushButton(QStringLiteral("更多"), &window);
  ASSERT_NO_FATAL_FAILURE(showWithKeys(window, anchor));
  int ran = 0;
  ContextMenuController menu;
  const QList<MenuEntry> entries{
      MenuEntry::makeAction(QStringLiteral("复制镜头"), [] {}),
      MenuEntry::makeDivider(),
      MenuEntry::makeSubmenu(QStringLiteral("移动"), {MenuEntry::makeAction(QStringLiteral("上移"), [] {}),
                                                       MenuEntry::makeAction(QStringLiteral("下移"), [&ran] { ++ran; })}),
      MenuEntry::makeAction(QStringLiteral("删除镜头"), [] {}),
  };
  sr::read();
  menu.present(entries, QRect(anchor->mapToGlobal(QPoint(0, anchor->height())), QSize(40, 1)), false, 4, &window);
  ASSERT_TRUE(menu.isOpen());
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("popup menu")) << h.describe().toStdString();

  struct Step {
    Qt::Key key;
    QString heard;
  };
  const Step steps[] = {{Qt::Key_Down, QStringLiteral("复制镜头")}, {Qt::Key_Down, QStringLiteral("移动")},
                        {Qt::Key_Down, QStringLiteral("删除镜头")}, {Qt::Key_Up, QStringLiteral("移动")},
                        {Qt::Key_Right, QStringLiteral("上移")},    {Qt::Key_Down, QStringLiteral("下移")},
                        {Qt::Key_Left, QStringLiteral("移动")},     {Qt::Key_Right, QStringLiteral("上移")},
                        {Qt::Key_Down, QStringLiteral("下移")}};
  for (const Step &step : steps) {
    h = sr::press(step.key);
    EXPECT_EQ(h.focus.role, QStringLiteral("menu item")) << h.describe().toStdString();
    EXPECT_EQ(h.focus.name, step.heard) << h.describe().toStdString();
    EXPECT_EQ(h.count(QStringLiteral("focus")), 1) << h.describe().toStdString();
  }
  h = sr::press(Qt::Key_Return);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(menu.isOpen());
  EXPECT_EQ(h.focus.name, QStringLiteral("更多")) << h.describe().toStdString();

  menu.present(entries, QRect(anchor->mapToGlobal(QPoint(0, anchor->height())), QSize(40, 1)), false, 4, &window);
  sr::press(Qt::Key_Down);
  h = sr::press(Qt::Key_Escape);
  EXPECT_FALSE(menu.isOpen());
  EXPECT_EQ(h.focus.name, QStringLiteral("更多")) << h.describe().toStdString();
}

// A segmented control says its chosen segment as its value; the arrows choose and are heard.
TEST(KitScreenReader, ASegmentedControlReadsItsChoiceAndArrowsAreHeard) {
  ASSERT_TRUE(sr::attach());
  QWidget window;
  auto *segments = new SettingsSegmented({{1, QStringLiteral("日")}, {2, QStringLiteral("周")}, {3, QStringLiteral("月")}}, 1, &window);
  segments->setAccessibleName(QStringLiteral("日程视图"));
  ASSERT_NO_FATAL_FAILURE(showWithKeys(window, segments));
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.name, QStringLiteral("日程视图")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.text, QStringLiteral("日"));
  h = sr::press(Qt::Key_Right);
  EXPECT_EQ(h.focus.role, QStringLiteral("radio button")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("周"));
  EXPECT_TRUE(h.focus.has("checked"));
}

// The calendar opened by Return is heard on its day, and each arrow is heard as the next day; the
// field is heard again when Escape closes it.
TEST(KitScreenReader, TheCalendarsArrowsAreHeardDayByDay) {
  ASSERT_TRUE(sr::attach());
  QWidget window;
  window.resize(400, 420);
  auto *field = new DateField({}, &window);
  field->setAccessibleName(QStringLiteral("拍摄日期"));
  field->setDate(QDateTime(QDate(2026, 8, 31), QTime(0, 0)));
  auto *column = new QVBoxLayout(&window);
  column->addWidget(field);
  column->addStretch(1);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus(Qt::TabFocusReason);
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.name, QStringLiteral("拍摄日期")) << h.describe().toStdString();

  h = sr::press(Qt::Key_Return);
  EXPECT_EQ(h.focus.name, QStringLiteral("2026 年 8 月 31 日")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.role, QStringLiteral("push button"));
  h = sr::press(Qt::Key_Right);
  EXPECT_EQ(h.focus.name, QStringLiteral("2026 年 9 月 1 日")) << h.describe().toStdString();
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.focus.name, QStringLiteral("2026 年 9 月 8 日")) << h.describe().toStdString();
  h = sr::press(Qt::Key_Escape);
  EXPECT_EQ(h.focus.name, QStringLiteral("拍摄日期")) << h.describe().toStdString();
  EXPECT_FALSE(field->isPickerOpen());
}

// A time field is heard on the part the keys change, with its value: an arrow steps it with a
// handful of events, Left and Right move between the hour and the minute, and digits type them.
TEST(KitScreenReader, ATimeFieldIsHeardPartByPartAndTakesDigits) {
  ASSERT_TRUE(sr::attach());
  QWidget window;
  auto *time = new TimeField(TimeField::Config{}, &window);
  time->setAccessibleName(QStringLiteral("集合时间"));
  time->setDate(QDateTime(QDate(2026, 3, 20), QTime(9, 30)));
  ASSERT_NO_FATAL_FAILURE(showWithKeys(window, time));
  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("spin box")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("分"));
  EXPECT_EQ(h.focus.value, 30);
  EXPECT_EQ(h.focus.parentName, QStringLiteral("集合时间"));

  h = sr::press(Qt::Key_Up);
  EXPECT_EQ(h.focus.name, QStringLiteral("分")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.value, 31);
  EXPECT_EQ(h.count(QStringLiteral("property-change:accessible-value")), 1) << h.describe().toStdString();
  EXPECT_LE(h.events.size(), 6) << h.describe().toStdString();

  h = sr::press(Qt::Key_Left);
  EXPECT_EQ(h.focus.name, QStringLiteral("时")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.value, 9);
  h = sr::type(QStringLiteral("05"));  // a whole hour: the keys go on to the minute
  EXPECT_EQ(h.focus.name, QStringLiteral("分")) << h.describe().toStdString();
  h = sr::type(QStringLiteral("45"));
  EXPECT_EQ(h.focus.value, 45) << h.describe().toStdString();
  EXPECT_EQ(time->displayText(), QStringLiteral("05:45"));
  struct Typed {
    bool minute;
    QString digits, shown;
  };
  const Typed cases[] = {{false, QStringLiteral("7"), QStringLiteral("07:45")},   // from 3 an hour is whole
                         {false, QStringLiteral("23"), QStringLiteral("23:45")},
                         {false, QStringLiteral("29"), QStringLiteral("09:45")},  // no hour 29: 2, then 9
                         {true, QStringLiteral("8"), QStringLiteral("09:08")},
                         {true, QStringLiteral("59"), QStringLiteral("09:59")}};
  for (const Typed &c : cases) {
    sr::press(c.minute ? Qt::Key_Right : Qt::Key_Left);
    sr::type(c.digits);
    EXPECT_EQ(time->displayText(), c.shown) << c.digits.toStdString();
  }
}

// Date and time fields read their value, and a new value is heard where the keys are.
TEST(KitScreenReader, DateAndTimeFieldsReadTheirValueAndANewValueIsHeard) {
  ASSERT_TRUE(sr::attach());
  const QDateTime start(QDate(2026, 3, 20), QTime(9, 30));
  const QDateTime later(QDate(2026, 4, 2), QTime(18, 5));
  struct Case {
    QWidget *field;
    std::function<void(const QDateTime &)> set;
    QString before, after;
  };
  QWidget window;
  auto *date = new DateField(DateField::Config{}, &window);
  auto *time = new TimeField(TimeField::Config{}, &window);
  date->setAccessibleName(QStringLiteral("拍摄日期"));
  time->setAccessibleName(QStringLiteral("集合时间"));
  date->setDate(start);
  time->setDate(start);
  auto *column = new QVBoxLayout(&window);
  column->addWidget(date);
  column->addWidget(time);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const Case cases[] = {
      {date, [date](const QDateTime &d) { date->setDate(d); }, QStringLiteral("2026 年 3 月 20 日"), QStringLiteral("2026 年 4 月 2 日")},
      {time, [time](const QDateTime &d) { time->setDate(d); }, QStringLiteral("09:30"), QStringLiteral("18:05")},
  };
  for (const Case &c : cases) {
    // The field as a screen reader reads it (the keys are on a time field's part, inside it).
    const auto field = [&] {
      for (const sr::Spoken &o : sr::tree())
        if (o.name == c.field->accessibleName()) return o;
      return sr::Spoken{};
    };
    c.field->setFocus(Qt::TabFocusReason);
    sr::Heard h = sr::read();
    EXPECT_TRUE(h.focus.name == c.field->accessibleName() || h.focus.parentName == c.field->accessibleName())
        << h.describe().toStdString();
    EXPECT_EQ(field().text, c.before) << h.describe().toStdString();
    c.set(later);
    h = sr::read();
    EXPECT_EQ(field().text, c.after) << h.describe().toStdString();
    bool heard = false;
    for (const sr::Event &e : h.events) heard |= e.name == c.field->accessibleName() && e.kind != QStringLiteral("focus");
    EXPECT_TRUE(heard) << h.describe().toStdString();
    c.set(later);  // the same value again says nothing
    h = sr::read();
    EXPECT_TRUE(h.events.isEmpty()) << h.describe().toStdString();
  }
}

}  // namespace
