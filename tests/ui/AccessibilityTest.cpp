// What assistive technology reads from the kit's controls: names from labels, placeholders, row
// titles and tips; roles, values, states and actions of the custom-painted controls; and the
// audit that every picture test runs.
#include "AccessibilityAudit.h"
#include "UiTestSupport.h"

#include "ui/CalendarPanel.h"
#include "ui/ComboField.h"
#include "ui/ContextMenuPanel.h"
#include "ui/DateField.h"
#include "ui/FieldLabel.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitAccessibility.h"
#include "ui/KitFocusRing.h"
#include "ui/SettingsLinkRow.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetHeader.h"
#include "ui/StatusPicker.h"
#include "ui/SymbolNames.h"
#include "ui/TextEditor.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QAccessibleInterface *accessibleOf(QObject *o) { return QAccessible::queryAccessibleInterface(o); }
QString readOut(QObject *o, QAccessible::Text what = QAccessible::Name) { return accessibleOf(o)->text(what); }

void act(QAccessibleInterface *iface, const QString &action) { iface->actionInterface()->doAction(action); }

// A shown window holding `widgets` in a column.
std::unique_ptr<QWidget> windowWith(std::initializer_list<QWidget *> widgets) {
  auto window = makeWindow();
  auto *column = new QVBoxLayout(window.get());
  for (QWidget *w : widgets) column->addWidget(w);
  window->show();
  settle();
  return window;
}

TEST(KitAccessibility, FieldsAreNamedByTheirLabelElseTheirPlaceholder) {
  auto *plain = new TextField({QStringLiteral("项目名称")});
  auto *labelled = new TextField({QStringLiteral("例如 城市夜景")});
  auto *caption = new FieldLabel(QStringLiteral("名称"));
  caption->setBuddy(labelled);  // only the buddy: the field finds its label when it shows
  auto *editor = new TextEditor({.placeholder = QStringLiteral("写下评论")});
  auto *owned = new TextField({QStringLiteral("占位")});
  owned->setAccessibleName(QStringLiteral("搜索"));
  auto window = windowWith({plain, caption, labelled, editor, owned});

  EXPECT_EQ(accessibleOf(plain)->role(), QAccessible::EditableText);
  EXPECT_EQ(readOut(plain), QStringLiteral("项目名称"));
  EXPECT_EQ(readOut(labelled), QStringLiteral("名称"));
  EXPECT_EQ(readOut(labelled, QAccessible::Description), QStringLiteral("例如 城市夜景"));
  EXPECT_EQ(readOut(editor), QStringLiteral("写下评论"));

  // A later placeholder does not replace a label; a kit label's new text does.
  labelled->setPlaceholderText(QStringLiteral("新的占位"));
  EXPECT_EQ(readOut(labelled), QStringLiteral("名称"));
  caption->setText(QStringLiteral("项目"));
  EXPECT_EQ(readOut(labelled), QStringLiteral("项目"));
  // A placeholder set after creation names an unlabelled field and survives a theme change.
  plain->setPlaceholderText(QStringLiteral("镜头"));
  emit Theme::instance().changed(Theme::instance().isDark());
  EXPECT_EQ(readOut(plain), QStringLiteral("镜头"));
  EXPECT_EQ(plain->placeholderText(), QStringLiteral("镜头"));
  // The owner's own name stays.
  owned->setPlaceholderText(QStringLiteral("别的"));
  EXPECT_EQ(readOut(owned), QStringLiteral("搜索"));
}

TEST(KitAccessibility, AComboFieldIsNamedThroughItsInput) {
  ComboField::Config config;
  config.placeholder = QStringLiteral("焦段");
  config.placeholderFont = QFont();  // the placeholder is drawn by a label, not by the input
  auto *combo = new ComboField(config);
  auto *other = new ComboField({});
  auto *caption = new QLabel(QStringLiteral("景别"));
  auto window = windowWith({combo, caption, other});
  EXPECT_EQ(readOut(combo->input()), QStringLiteral("焦段"));
  EXPECT_TRUE(combo->input()->placeholderText().isEmpty());
  KitAccessibility::setLabel(caption, other);
  EXPECT_EQ(readOut(other->input()), QStringLiteral("景别"));
}

TEST(KitAccessibility, ATipNamesASymbolButtonAndDescribesATitledOne) {
  ButtonLabel symbol;
  symbol.symbol = QString::fromLatin1(SymbolNames::xmark);
  symbol.fixedWidth = 28;
  auto *icon = new GhostButton(symbol);
  HoverTip::attach(icon, QStringLiteral("关闭"));
  ButtonLabel titled;
  titled.text = QStringLiteral("私密");
  auto *text = new GhostButton(titled);
  HoverTip::attach(text, QStringLiteral("点击管理可见范围"));
  auto *owned = new GhostButton(symbol);
  owned->setAccessibleName(QStringLiteral("更多"));
  HoverTip::attach(owned, QStringLiteral("更多操作"));
  auto window = windowWith({icon, text, owned});

  struct Row {
    QWidget *button;
    const char *name;
    const char *description;
  };
  for (const Row &row : {Row{icon, "关闭", ""}, Row{text, "私密", "点击管理可见范围"}, Row{owned, "更多", "更多操作"}}) {
    EXPECT_EQ(accessibleOf(row.button)->role(), QAccessible::Button);
    EXPECT_EQ(readOut(row.button), QString::fromUtf8(row.name));
    EXPECT_EQ(readOut(row.button, QAccessible::Description), QString::fromUtf8(row.description));
  }
  SheetHeader header(QStringLiteral("新建项目"), {}, {});
  EXPECT_EQ(readOut(header.findChild<QAbstractButton *>(QStringLiteral("sheetClose"))), QStringLiteral("关闭"));
}

TEST(KitAccessibility, SettingsControlsAreNamedByTheirRow) {
  auto *toggle = new SettingsToggle(true);
  auto *toggleRow = new SettingsRow(QStringLiteral("自动展开"), toggle, SettingsRow::detailText(QStringLiteral("添加后展开详情")));
  auto *picker = new SettingsPicker({{0, QStringLiteral("跟随系统")}, {1, QStringLiteral("简体中文")}}, 1, 140);
  auto *pickerRow = new SettingsRow(QStringLiteral("语言"), picker);
  QVariant picked;
  auto *segments = new SettingsSegmented({{QStringLiteral("light"), QStringLiteral("浅色")}, {QStringLiteral("dark"), QStringLiteral("深色")}},
                                         QStringLiteral("light"));
  segments->onSelectionChanged = [&picked](const QVariant &v) { picked = v; };
  auto *segmentRow = new SettingsRow(QStringLiteral("外观"), segments);
  QList<QUrl> opened;
  SettingsLinkRow::setUrlOpener([&opened](const QUrl &u) { opened << u; });
  auto *link = new SettingsLinkRow(QStringLiteral("隐私政策"), QStringLiteral("了解我们如何处理数据"), QStringLiteral("网页"),
                                   QStringLiteral("https://example.org/privacy"));
  auto window = windowWith({toggleRow, pickerRow, segmentRow, link});

  QAccessibleInterface *t = accessibleOf(toggle);
  EXPECT_EQ(t->role(), QAccessible::CheckBox);
  EXPECT_EQ(t->text(QAccessible::Name), QStringLiteral("自动展开"));
  EXPECT_EQ(t->text(QAccessible::Description), QStringLiteral("添加后展开详情"));
  EXPECT_TRUE(t->state().checked);

  QAccessibleInterface *p = accessibleOf(picker);
  EXPECT_EQ(p->role(), QAccessible::ComboBox);
  EXPECT_EQ(p->text(QAccessible::Name), QStringLiteral("语言"));
  EXPECT_EQ(p->text(QAccessible::Value), QStringLiteral("简体中文"));
  EXPECT_TRUE(p->state().collapsed);
  act(p, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(picker->isOpen());
  EXPECT_TRUE(p->state().expanded);
  picker->closeMenu();

  // The segments are radio buttons a screen reader can press.
  QAccessibleInterface *s = accessibleOf(segments);
  EXPECT_EQ(s->text(QAccessible::Name), QStringLiteral("外观"));
  ASSERT_EQ(s->childCount(), 2);
  QAccessibleInterface *dark = s->child(1);
  EXPECT_EQ(dark->role(), QAccessible::RadioButton);
  EXPECT_EQ(dark->text(QAccessible::Name), QStringLiteral("深色"));
  EXPECT_FALSE(dark->state().checked);
  EXPECT_EQ(dark->rect(), QRect(segments->mapToGlobal(segments->segmentRect(1).topLeft()), segments->segmentRect(1).size()));
  EXPECT_EQ(s->indexOfChild(dark), 1);
  act(dark, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picked, QVariant(QStringLiteral("dark")));
  EXPECT_TRUE(dark->state().checked);
  EXPECT_FALSE(s->child(0)->state().checked);

  QAccessibleInterface *l = accessibleOf(link);
  EXPECT_EQ(l->role(), QAccessible::Link);
  EXPECT_EQ(l->text(QAccessible::Name), QStringLiteral("隐私政策"));
  EXPECT_EQ(l->text(QAccessible::Description), QStringLiteral("了解我们如何处理数据"));
  act(l, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/privacy"))});
  SettingsLinkRow::setUrlOpener({});
}

TEST(KitAccessibility, PaintedPickersAndMenusExposeTheirRows) {
  auto *date = new DateField({});
  date->setDate(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
  auto *caption = new FieldLabel(QStringLiteral("拍摄日期"));
  caption->setBuddy(date);
  ShotStatus picked = ShotStatus::pending;
  auto *statuses = new StatusPicker(ShotStatus::shot, [&picked](ShotStatus s) { picked = s; });
  int ran = 0;
  auto disabled = MenuEntry::makeAction(QStringLiteral("粘贴"), [&ran] { ++ran; });
  disabled.disabled = true;
  auto *menu = new ContextMenuPanel({MenuEntry::makeAction(QStringLiteral("复制镜头"), [&ran] { ++ran; }),
                                     MenuEntry::makeDivider(), disabled});
  menu->setFixedSize(200, 80);
  auto window = windowWith({caption, date, statuses, menu});

  QAccessibleInterface *d = accessibleOf(date);
  EXPECT_EQ(d->role(), QAccessible::ComboBox);
  EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("拍摄日期"));
  EXPECT_EQ(d->text(QAccessible::Value), date->displayText());
  act(d, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(date->isPickerOpen());
  EXPECT_TRUE(d->state().expanded);
  // The calendar names its days by their full date; pressing one picks it.
  settle();
  CalendarPanel *calendar = date->calendar();
  ASSERT_TRUE(calendar);
  QAccessibleInterface *c = accessibleOf(calendar);
  ASSERT_EQ(c->childCount(), 3 + 42 + 1);
  EXPECT_EQ(c->child(1)->text(QAccessible::Name), QStringLiteral("上个月"));
  QAccessibleInterface *seventh = c->child(3 + 6);  // March 2026 begins on a Sunday
  EXPECT_EQ(seventh->text(QAccessible::Name), QStringLiteral("2026 年 3 月 7 日"));
  EXPECT_TRUE(seventh->state().checked);
  act(c->child(3 + 9), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(date->date().date(), QDate(2026, 3, 10));

  QAccessibleInterface *s = accessibleOf(statuses);
  EXPECT_EQ(s->role(), QAccessible::PopupMenu);
  ASSERT_EQ(s->childCount(), 4);
  EXPECT_EQ(s->child(1)->role(), QAccessible::MenuItem);
  EXPECT_EQ(s->child(1)->text(QAccessible::Name), QStringLiteral("已拍"));
  EXPECT_TRUE(s->child(1)->state().checked);
  act(s->child(2), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picked, ShotStatus::reshoot);

  QAccessibleInterface *m = accessibleOf(menu);
  const int rows = m->childCount() - 1;  // after the row view: one part per entry
  QAccessibleInterface *copy = m->child(rows - 2);
  EXPECT_EQ(copy->text(QAccessible::Name), QStringLiteral("复制镜头"));
  EXPECT_EQ(m->child(rows - 1)->role(), QAccessible::Separator);
  EXPECT_TRUE(m->child(rows - 1)->actionInterface()->actionNames().isEmpty());
  EXPECT_TRUE(m->child(rows)->actionInterface()->actionNames().isEmpty());  // disabled
  act(copy, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ran, 1);
}

TEST(AccessibilityAudit, ReportsShownControlsWithoutNameOrRole) {
  // A painted control that takes clicks but tells assistive technology nothing.
  struct Painted final : QWidget {
    Painted() { setCursor(Qt::PointingHandCursor); }
  };
  auto *nameless = new QLineEdit;
  nameless->setObjectName(QStringLiteral("nameless"));
  auto *painted = new Painted;
  auto *named = new QLineEdit;
  named->setAccessibleName(QStringLiteral("邮箱"));
  auto *hidden = new QLineEdit;
  auto *pane = new QScrollArea;  // takes focus only to scroll
  auto window = windowWith({nameless, painted, named, hidden, pane});
  hidden->hide();
  const QStringList findings = AccessibilityAudit::findings(window.get());
  ASSERT_EQ(findings.size(), 3) << qPrintable(findings.join(QLatin1Char('\n')));
  EXPECT_TRUE(findings[0].endsWith(QStringLiteral("QLineEdit#nameless [EditableText]: no name"))) << qPrintable(findings[0]);
  EXPECT_TRUE(findings[1].endsWith(QStringLiteral("[Client]: no name")));
  EXPECT_TRUE(findings[2].endsWith(QStringLiteral("[Client]: no role")));
}

// Where Tab stops, a screen reader reads a name and a role; a pane that takes Tab names what it holds.
TEST(AccessibilityAudit, ReportsTabStopsWithoutNameRoleOrThatAreUnnamedContainers) {
  auto *nameless = new QPushButton;
  nameless->setObjectName(QStringLiteral("nameless"));
  auto *plain = new QWidget;  // a painted control that takes Tab and says nothing
  plain->setObjectName(QStringLiteral("plain"));
  plain->setFocusPolicy(Qt::StrongFocus);
  auto *pane = new QScrollArea;
  pane->setObjectName(QStringLiteral("pane"));
  auto *namedPane = new QScrollArea;
  namedPane->setAccessibleName(QStringLiteral("侧边栏"));
  auto *named = new QPushButton(QStringLiteral("好"));
  auto window = windowWith({nameless, plain, pane, namedPane, named});
  const QStringList findings = AccessibilityAudit::tabStopFindings(window.get());
  EXPECT_EQ(findings.size(), 4) << qPrintable(findings.join(QLatin1Char('\n')));
  auto has = [&](const QString &end) {
    return std::any_of(findings.cbegin(), findings.cend(), [&](const QString &f) { return f.endsWith(end); });
  };
  EXPECT_TRUE(has(QStringLiteral("QPushButton#nameless [Button]: no name")));
  EXPECT_TRUE(has(QStringLiteral("QWidget#plain [Client]: no role")));
  EXPECT_TRUE(has(QStringLiteral("QWidget#plain [Client]: no name")));
  EXPECT_TRUE(has(QStringLiteral("QScrollArea#pane [Client]: unnamed container")));
}

}  // namespace

namespace {

// A view that says it draws its own ring must look different once the keys reach it.
class OwnRingView final : public QWidget {
public:
  explicit OwnRingView(bool drawsRing) : m_drawsRing(drawsRing) {
    setFocusPolicy(Qt::StrongFocus);
    setProperty("qvOwnFocusRing", true);
    setAccessibleName(QStringLiteral("日历"));
    setFixedSize(40, 24);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_drawsRing && hasFocus()) p.fillRect(rect().adjusted(0, 0, 0, -20), Qt::blue);
  }

private:
  bool m_drawsRing;
};

// Controls Tab stops at show the kit's ring when they get the keys; text inputs show their caret.
TEST(AccessibilityAudit, ReportsFocusableControlsWithoutAFocusRing) {
  auto *button = new QPushButton(QStringLiteral("好"));
  button->setObjectName(QStringLiteral("plain"));
  auto *field = new QLineEdit;
  auto *own = new OwnRingView(true);
  auto *untouched = new QPushButton(QStringLiteral("不取焦点"));
  untouched->setFocusPolicy(Qt::NoFocus);
  auto window = windowWith({button, field, own, untouched});
  KitFocusRing::uninstall();
  const QStringList without = AccessibilityAudit::focusRingFindings(window.get());
  ASSERT_EQ(without.size(), 1) << qPrintable(without.join(QLatin1Char('\n')));
  EXPECT_TRUE(without[0].endsWith(QStringLiteral("QPushButton#plain [Button]: no focus ring"))) << qPrintable(without[0]);
  KitFocusRing::install();
  EXPECT_TRUE(AccessibilityAudit::focusRingFindings(window.get()).isEmpty());
  // A click gives the focus without the ring; Tab brings it back.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(button->hasFocus());
  EXPECT_EQ(KitFocusRing::ringedWidget(), nullptr);
  field->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_TRUE(own->hasFocus());
  EXPECT_EQ(KitFocusRing::ringedWidget(), nullptr);  // it draws its own
  QTest::keyClick(own, Qt::Key_Tab);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_EQ(KitFocusRing::ringedWidget(), button);
}

TEST(AccessibilityAudit, AViewDrawingItsOwnRingMustChangeWhenTheKeysReachIt) {
  auto *drawn = new OwnRingView(true);
  drawn->setObjectName(QStringLiteral("drawn"));
  auto *silent = new OwnRingView(false);
  silent->setObjectName(QStringLiteral("silent"));
  auto window = windowWith({drawn, silent});
  const QStringList findings = AccessibilityAudit::focusRingFindings(window.get());
  ASSERT_EQ(findings.size(), 1) << qPrintable(findings.join(QLatin1Char('\n')));
  EXPECT_TRUE(findings[0].endsWith(QStringLiteral("QWidget#silent [Client]: no focus ring"))) << qPrintable(findings[0]);
}

}  // namespace
