// The status menu and the option picker over table cells: what each choice writes, the undo
// step it leaves, options created from the cell, rights, and that only one panel is ever open.
#include "TableTestSupport.h"

#include "model/Shot.h"
#include "shots/SelectPicker.h"
#include "table/ShotTableView.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/StatusPicker.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tabletest;

namespace cell_panels_test {
namespace {

// Opens floating panels from table cells with activateCell, drives the widget inside each one
// directly, and reads the outcome from the shot, the undo history and the recording delegate.
// PanelFixture builds the table for the picker cases and the status menu; the frozen-column test
// uses TableFixture's own view. Pending work is settled after a choice, before panel state is
// read. The view knows the select column as "custom:mood", while the shot's fields and the
// delegate's requests use the bare "mood".
const QString kMood = QStringLiteral("custom:mood");

struct OptionDelegate : RecordingDelegate {
  QList<std::pair<QString, QString>> creates;
  QStringList edits;
  std::optional<QString> createAnswer;
  // The request is recorded before the answer is given, so a refused create still shows up in
  // creates. An empty createAnswer is the refusal.
  std::optional<QString> createCustomOption(const QString &id, const QString &name) override {
    creates.append({id, name});
    return createAnswer;
  }
  void editCustomOptions(const QString &id) override { edits << id; }
};

ProjectCustomColumn moodColumn() {
  return {QStringLiteral("mood"), QStringLiteral("情绪"), QStringLiteral("select"), std::nullopt,
          QList<ProjectCustomColumn::Option>{{QStringLiteral("o1"), QStringLiteral("紧张"), QStringLiteral("red")},
                                             {QStringLiteral("o2"), QStringLiteral("温暖"), QStringLiteral("orange")},
                                             {QStringLiteral("o3"), QStringLiteral("平静"), QStringLiteral("blue")}}};
}

// A table whose host answers option requests, with the select column and the status column shown.
struct PanelFixture {
  // Member order matters: destruction runs backwards, so the view goes first, while the delegate
  // it points to and the window that is its parent still exist.
  TableFixture f{3, QSize(1200, 800)};
  OptionDelegate delegate;
  std::unique_ptr<ShotTableView> view;

  PanelFixture() {
    f.customColumns = {moodColumn()};
    f.columns = {ShotColumn::status};
    // TableFixture brings a view of its own. It leaves the layout and is hidden, so that the view
    // wired to OptionDelegate takes its place in the window.
    f.window->layout()->removeWidget(f.view);
    f.view->hide();
    view = std::make_unique<ShotTableView>(&delegate, f.thumbnails, f.preferences.get(), f.window.get());
    f.window->layout()->addWidget(view.get());
    view->setAvailableWidth(f.window->width());
    apply();
    // A saved width for the status column: nothing absorbs the rest, the select column sits
    // well inside the window.
    view->resizeColumn(QStringLiteral("col.status"), 80, false);
    view->resizeColumn(QStringLiteral("col.status"), 80, true);
    f.settle();
  }
  // The inputs are built anew from f on each call, so a change to f, such as canEdit, reaches the
  // view only after another apply().
  void apply() {
    ShotTableInputs in = f.inputs();
    in.showContent = false;
    view->setInputs(in);
  }
  // Null means either that no panel opened or that the open one holds something other than a
  // SelectPicker.
  SelectPicker *openPicker(int row) {
    view->activateCell(row, kMood);
    return view->cellPanel() ? qobject_cast<SelectPicker *>(view->cellPanel()->content()) : nullptr;
  }
  // An unset field reads as an empty string, so cases compare "no value" with a default QString.
  QString value(int row) const { return f.shots[row]->customFieldValue(QStringLiteral("mood")).value_or(QString()); }
};

// One row of the choice table: the cell starts at before, act drives the open picker, and after
// and creates are what must be found once it has closed.
struct PickCase {
  const char *name;
  QString before;
  std::function<void(SelectPicker &)> act;
  std::optional<QString> createAnswer;  // what the host answers a create request
  QString after;
  QList<std::pair<QString, QString>> creates;
};

// row is the button's object name. A failed ASSERT returns from this helper only; the calling test
// goes on to its own expectations.
void click(SelectPicker &picker, const QString &row) {
  auto *button = picker.findChild<QAbstractButton *>(row);
  ASSERT_NE(button, nullptr) << row.toStdString();
  button->click();
}

void typeAndReturn(SelectPicker &picker, const QString &text) {
  auto *search = picker.findChild<QLineEdit *>(QStringLiteral("search"));
  ASSERT_NE(search, nullptr);
  typeText(search, text);
  QTest::keyClick(search, Qt::Key_Return);
}

class PickerChoices : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickerChoices, WriteTheCellAndClose) {
  const PickCase &c = GetParam();
  PanelFixture p;
  // The starting value is written straight to the shot and settled before the undo count is taken,
  // so the setup can't be mistaken for a step of the choice.
  p.f.shots[0]->setCustomFields({{QStringLiteral("mood"), c.before}});
  p.delegate.createAnswer = c.createAnswer;
  p.f.settle();
  const int stepsBefore = p.f.history().undoCount();
  SelectPicker *picker = p.openPicker(0);
  ASSERT_NE(picker, nullptr);
  // Closing may delete the panel or merely hide it. The QPointer turns null on deletion, so the
  // later check can accept both.
  QPointer<QWidget> panel = p.view->cellPanel()->panel();
  c.act(*picker);
  p.f.settle();
  EXPECT_EQ(p.value(0), c.after);
  EXPECT_EQ(p.delegate.creates, c.creates);
  // Every choice closes the picker; only a changed value is an undo step.
  EXPECT_EQ(p.view->cellPanel(), nullptr);
  EXPECT_TRUE(!panel || !panel->isVisible());
  // From empty to "o2" adds one step; Escape on "o3" and a refused create on "o1" add none.
  EXPECT_EQ(p.f.history().undoCount(), stepsBefore + (c.after != c.before ? 1 : 0));
  if (c.after != c.before) {
    EXPECT_EQ(p.f.history().undoActionName(), QStringLiteral("编辑镜头"));
    p.f.history().undo();
    EXPECT_EQ(p.value(0), c.before);
  }
}

// In ReturnCreatesFromTheCell the typed name matches no option, so the host is asked for it with
// the outer spaces trimmed, and its answer "o9" becomes the cell's value. A name that already
// exists selects that option and sends no request.
INSTANTIATE_TEST_SUITE_P(
    Cells, PickerChoices,
    ::testing::Values(
        PickCase{"ClickAnOption", {}, [](SelectPicker &s) { click(s, QStringLiteral("option:o2")); }, {}, QStringLiteral("o2"), {}},
        PickCase{"ClearTheValue", QStringLiteral("o1"), [](SelectPicker &s) { click(s, QStringLiteral("clear")); }, {}, {}, {}},
        PickCase{"ReturnOnAnExistingName", {}, [](SelectPicker &s) { typeAndReturn(s, QStringLiteral("温暖")); }, {},
                 QStringLiteral("o2"), {}},
        PickCase{"ReturnCreatesFromTheCell", QStringLiteral("o1"),
                 [](SelectPicker &s) { typeAndReturn(s, QStringLiteral("  新选项 ")); }, QStringLiteral("o9"),
                 QStringLiteral("o9"), {{QStringLiteral("mood"), QStringLiteral("新选项")}}},
        PickCase{"RefusedCreateLeavesTheValue", QStringLiteral("o1"),
                 [](SelectPicker &s) { typeAndReturn(s, QStringLiteral("新选项")); }, std::nullopt, QStringLiteral("o1"),
                 {{QStringLiteral("mood"), QStringLiteral("新选项")}}},
        PickCase{"EscapeChangesNothing", QStringLiteral("o3"),
                 [](SelectPicker &s) { QTest::keyClick(s.findChild<QLineEdit *>(QStringLiteral("search")), Qt::Key_Escape); },
                 {}, QStringLiteral("o3"), {}}),
    [](const ::testing::TestParamInfo<PickCase> &info) { return std::string(info.param.name); });

// The three options of moodColumn() fix the expected height: 4 * 28 + 44 + 34 + 8 = 198 px. Adding
// an option there changes this sum.
TEST(CellPanels, PickerSizeEditRowAndRights) {
  PanelFixture p;
  SelectPicker *picker = p.openPicker(1);
  ASSERT_NE(picker, nullptr);
  // The panel fits the picker: 4 rows for 3 options, the search field and the edit row.
  EXPECT_EQ(p.view->cellPanel()->visibleFrame().size(), QSize(220, 4 * 28 + 44 + 34 + 8));
  // It hangs below the cell's middle, 6 px into the cell (20-px anchor strip, 6-px gap).
  const QRect cell = p.view->cellRect(1, kMood);
  const QPoint cellGlobal = p.view->viewport()->mapToGlobal(cell.topLeft());
  EXPECT_EQ(p.view->cellPanel()->visibleFrame().left(), cellGlobal.x() + 6);
  // For a cell 60 px high, center() lies 29 px below the top, so the panel starts at 29 - 10 + 20
  // + 6 = 45 px below it.
  EXPECT_EQ(p.view->cellPanel()->visibleFrame().top(), cellGlobal.y() + cell.center().y() - cell.top() - 10 + 20 + 6);
  click(*picker, QStringLiteral("editOptions"));
  p.f.settle();
  EXPECT_EQ(p.delegate.edits, QStringList{QStringLiteral("mood")});
  EXPECT_EQ(p.view->cellPanel(), nullptr);
  // Keyboard focus can only be expected in an active window, so the check passes where the window
  // was not activated.
  EXPECT_TRUE(p.view->hasFocus() || !p.f.window->isActiveWindow());

  // Without the edit right the cell is refused and nothing opens.
  p.f.canEdit = false;
  p.apply();
  EXPECT_EQ(p.openPicker(0), nullptr);
  EXPECT_EQ(p.delegate.denials, 1);
  EXPECT_EQ(p.value(0), QString());
}

TEST(CellPanels, StatusMenuAndOnlyOnePanel) {
  PanelFixture p;
  p.view->activateCell(0, QStringLiteral("col.status"));
  ASSERT_NE(p.view->cellPanel(), nullptr);
  auto *status = qobject_cast<StatusPicker *>(p.view->cellPanel()->content());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(p.view->cellPanel()->visibleFrame().size(), StatusPicker::kSize);
  // Opening the option picker closes the status menu first.
  QPointer<QWidget> statusPanel = p.view->cellPanel()->panel();
  // Nothing closes the status menu by hand here; a non-null result shows that cellPanel() already
  // refers to the picker.
  ASSERT_NE(p.openPicker(0), nullptr);
  p.f.settle();
  EXPECT_TRUE(!statusPanel || !statusPanel->isVisible());

  // Picking the status the shot has closes the menu and records nothing.
  const int steps = p.f.history().undoCount();
  p.view->activateCell(0, QStringLiteral("col.status"));
  // The menu is fetched again because the earlier pointer belonged to the panel that the picker
  // replaced.
  status = qobject_cast<StatusPicker *>(p.view->cellPanel()->content());
  ASSERT_NE(status, nullptr);
  status->clickRow(0);  // pending, as it is
  p.f.settle();
  EXPECT_EQ(p.view->cellPanel(), nullptr);
  EXPECT_EQ(p.f.history().undoCount(), steps);
  p.view->activateCell(0, QStringLiteral("col.status"));
  qobject_cast<StatusPicker *>(p.view->cellPanel()->content())->clickRow(1);
  p.f.settle();
  EXPECT_EQ(p.f.shots[0]->status(), ShotStatus::shot);
  EXPECT_EQ(p.f.history().undoActionName(), QStringLiteral("改状态"));
  // An outside click closes an open panel.
  p.view->activateCell(1, QStringLiteral("col.status"));
  ASSERT_NE(p.view->cellPanel(), nullptr);
  // The click goes to the viewport itself, 4 px inside its bottom right corner, and not to the
  // panel's widgets.
  QTest::mouseClick(p.view->viewport(), Qt::LeftButton, {}, QPoint(p.view->viewport()->width() - 4, p.view->viewport()->height() - 4));
  p.f.settle();
  EXPECT_EQ(p.view->cellPanel(), nullptr);
}

// Six columns in a 560 px window must overflow, or there would be no horizontal scrolling for the
// pinned column to withstand.
TEST(CellPanels, FrozenStatusColumnOpensAtItsVisibleCell) {
  TableFixture f(4, QSize(560, 500));
  f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::dialogue, ShotColumn::note, ShotColumn::takeNote,
               ShotColumn::status};
  f.apply();
  ShotTableView &view = *f.view;
  view.toggleColumnPin(QStringLiteral("col.status"));
  ASSERT_TRUE(view.overflow());
  // With the table scrolled by 120 px, a panel placed from the unscrolled layout would miss the
  // pinned cell.
  view.horizontalScrollBar()->setValue(120);
  const QRect cell = view.cellRect(1, QStringLiteral("col.status"));
  // Makes sure cellRect() gives the place where the cell is seen, since the panel's expected left
  // edge is derived from it.
  ASSERT_TRUE(view.viewport()->rect().contains(cell.center()));
  view.activateCell(1, QStringLiteral("col.status"));
  ASSERT_NE(view.cellPanel(), nullptr);
  EXPECT_EQ(view.cellPanel()->visibleFrame().left(), view.viewport()->mapToGlobal(cell.topLeft()).x() + 6);
}

}  // namespace
}  // namespace cell_panels_test
