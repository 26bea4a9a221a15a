// The shot table typed into the way a person does: keys go to whatever has the focus, so every
// key must land in an editor that shows, in the cell the person sees.
#include "TableTestSupport.h"

#include "AccessibilityAudit.h"
#include "Pictures.h"
#include "editing/TagField.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "table/ShotTableView.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Types into the focused widget, as the keyboard does.
void typeIntoFocus(const QString &text) {
  QWidget *focus = QApplication::focusWidget();
  ASSERT_TRUE(focus) << "nothing has the keyboard focus";
  typeText(focus, text);
}

void pressIntoFocus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget *focus = QApplication::focusWidget();
  ASSERT_TRUE(focus) << "nothing has the keyboard focus";
  QTest::keyClick(focus, key, mods);
}

// The editor lies inside the viewport sideways and takes the keys.
void expectEditorShownWithFocus(const ShotTableView &view) {
  QWidget *editor = view.editorWidget();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  const QRect shown = editor->geometry();
  EXPECT_GE(shown.left(), 0) << "editor starts left of the view";
  EXPECT_LE(shown.right(), view.viewport()->width()) << "editor ends right of the view";
  QWidget *focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == editor || editor->isAncestorOf(focus));
}

TEST(TableTyping, TabIntoAColumnOffScreenScrollsItIntoViewBeforeTyping) {
  TableFixture f(3, QSize(640, 500));
  f.columns = {ShotColumn::dialogue, ShotColumn::takeNote};
  f.apply();
  f.settle();
  ShotTableView &view = *f.view;
  view.activateCell(0, QStringLiteral("col.dialogue"));
  f.settle();
  ASSERT_EQ(view.editingCell()->second, QStringLiteral("col.dialogue"));
  // A long speech typed in: the row grows past the view's height.
  for (int i = 0; i < 6; ++i) {
    typeIntoFocus(QStringLiteral("A long line of dialogue that goes on and on across the whole table, and on again. "));
    f.settle();
  }
  pressIntoFocus(Qt::Key_Tab);
  f.settle();
  EXPECT_TRUE(view.overflow()) << "the long dialogue widened its column";
  ASSERT_TRUE(view.editingCell());
  EXPECT_EQ(view.editingCell()->second, QStringLiteral("col.takeNote"));
  expectEditorShownWithFocus(view);
  typeIntoFocus(QStringLiteral("rain cover"));
  EXPECT_EQ(f.shots[0]->takeNote(), QStringLiteral("rain cover"));
  // Back with Shift-Tab: the dialogue cell comes into view again.
  pressIntoFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  f.settle();
  EXPECT_EQ(view.editingCell()->second, QStringLiteral("col.dialogue"));
  expectEditorShownWithFocus(view);
}

TEST(TableTyping, EveryTagTypedIntoTheTagsCellIsKept) {
  TableFixture f(2);
  f.columns = {ShotColumn::tags, ShotColumn::note};
  f.apply();
  f.settle();
  ShotTableView &view = *f.view;
  view.activateCell(0, QStringLiteral("col.tags"));
  f.settle();
  ASSERT_TRUE(qobject_cast<TagField *>(view.editorWidget()));
  typeIntoFocus(QStringLiteral("interior"));
  pressIntoFocus(Qt::Key_Return);
  f.settle();
  typeIntoFocus(QStringLiteral("vfx"));
  pressIntoFocus(Qt::Key_Return);
  f.settle();
  EXPECT_EQ(f.shots[0]->tags(), (QStringList{"interior", "vfx"}));
  ASSERT_TRUE(view.isEditing());
  // A tag typed and left with Tab is kept too; Return on an empty input ends the edit.
  typeIntoFocus(QStringLiteral("night"));
  pressIntoFocus(Qt::Key_Tab);
  f.settle();
  EXPECT_EQ(f.shots[0]->tags(), (QStringList{"interior", "vfx", "night"}));
  EXPECT_EQ(view.editingCell()->second, QStringLiteral("col.note"));
  view.activateCell(1, QStringLiteral("col.tags"));
  f.settle();
  pressIntoFocus(Qt::Key_Return);
  f.settle();
  EXPECT_FALSE(view.isEditing());
  EXPECT_TRUE(f.shots[1]->tags().isEmpty());
}

TEST(TableTyping, AnImagePastesIntoAShotWithoutOneAfterTheChooserIsCancelled) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  ASSERT_EQ(f.shots[1]->referenceImageCount(), 0);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(1, QStringLiteral("thumb")).center());
  EXPECT_EQ(f.delegate.picks, 1);  // the chooser opened and was cancelled
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QApplication::clipboard()->setImage(image);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(f.delegate.pasted.size(), 1);
  EXPECT_EQ(f.delegate.pasted.first(), f.shots[1]->remoteID());
}

TEST(TableTyping, AHalfScrolledEditorLeavesTheFrozenColumnsUncovered) {
  TableFixture f(3, QSize(560, 500));
  f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::dialogue, ShotColumn::note, ShotColumn::takeNote,
               ShotColumn::tags};
  f.apply();
  f.settle();
  ShotTableView &view = *f.view;
  ASSERT_TRUE(view.overflow());
  ASSERT_GE(view.horizontalScrollBar()->maximum(), 200);
  ASSERT_TRUE(view.columnStrip().isFrozen(QStringLiteral("num")));
  view.activateCell(0, QStringLiteral("content"));
  f.settle();
  ASSERT_TRUE(view.editorWidget());
  view.horizontalScrollBar()->setValue(200);
  f.settle();
  QRect frozen;
  for (const auto &c : view.columnStrip().columns())
    if (view.columnStrip().isFrozen(c.id)) frozen = frozen.united(view.cellRect(0, c.id));
  QWidget *editor = view.editorWidget();
  ASSERT_LT(editor->geometry().left(), frozen.right());  // the editor slid under the frozen columns
  // What shows of the editor starts right of the frozen columns.
  const QRegion shown = editor->mask().isEmpty() ? QRegion(editor->rect()) : editor->mask();
  const QRegion inView = shown.translated(editor->pos());
  EXPECT_FALSE(inView.intersects(frozen)) << "the editor covers the frozen columns";
  EXPECT_FALSE(inView.isEmpty());
  // Scrolled back, the whole editor shows again.
  view.horizontalScrollBar()->setValue(0);
  f.settle();
  EXPECT_TRUE(editor->mask().isEmpty());
}

TEST(TableTyping, AssistiveTechnologyReadsRowsAndCellsUnderTheirHeadings) {
  TableFixture f(3);
  f.shots[1]->setContent(QString());
  f.apply();
  f.settle();
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.view);
  ASSERT_TRUE(iface);
  QAccessibleTableInterface *table = iface->tableInterface();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rowCount(), 3);
  ASSERT_GE(table->columnCount(), 4);
  // The cells of a column share its heading; a cell is named by its text.
  int contentColumn = -1;
  for (int c = 0; c < table->columnCount(); ++c)
    if (table->columnDescription(c) == QStringLiteral("画面内容")) contentColumn = c;
  ASSERT_GE(contentColumn, 0);
  QAccessibleInterface *cell = table->cellAt(0, contentColumn);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("镜头 1"));
  QAccessibleTableCellInterface *place = cell->tableCellInterface();
  ASSERT_TRUE(place);
  EXPECT_EQ(place->rowIndex(), 0);
  EXPECT_EQ(place->columnIndex(), contentColumn);
  ASSERT_EQ(place->columnHeaderCells().size(), 1);
  EXPECT_EQ(place->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("画面内容"));
  EXPECT_EQ(place->columnHeaderCells().first()->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(table->cellAt(1, contentColumn)->text(QAccessible::Name), QStringLiteral("空"));
  // Pressing a cell opens it, as a click would.
  table->cellAt(2, contentColumn)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(f.view->editingCell());
  EXPECT_EQ(*f.view->editingCell(), std::make_pair(f.shots[2]->remoteID(), QStringLiteral("content")));
  f.view->endInlineEdit();
  EXPECT_EQ(AccessibilityAudit::findings(f.window.get()), QStringList());
}

// Pictures of the edits above in the English and the Chinese interface.
class TypingPictures : public testing::TestWithParam<AppLanguage> {};

TEST_P(TypingPictures, TagsEditorAndAHalfScrolledEditor) {
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(GetParam());
  language.applyTranslations();
  const QString name = GetParam() == AppLanguage::english ? QStringLiteral("en") : QStringLiteral("zh");
  {
    TableFixture f(4, QSize(900, 420));
    f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::tags, ShotColumn::dialogue, ShotColumn::takeNote};
    f.shots[0]->setSize(QStringLiteral("全景"));
    f.shots[0]->setDialogue(QStringLiteral("A long line of dialogue that goes on and on across the whole table, and on again."));
    f.apply();
    f.settle();
    f.view->activateCell(0, QStringLiteral("col.tags"));
    f.settle();
    typeIntoFocus(QStringLiteral("interior"));
    pressIntoFocus(Qt::Key_Return);
    typeIntoFocus(QStringLiteral("vfx"));
    pressIntoFocus(Qt::Key_Return);
    f.settle();
    const ::Pictures::Picture tags = ::Pictures::take(*f.window, QStringLiteral("table-typing-tags-") + name);
    EXPECT_TRUE(tags.saved);
    EXPECT_GT(tags.colours, 20);
    f.view->endInlineEdit();
    f.view->activateCell(1, QStringLiteral("content"));
    f.settle();
    f.view->horizontalScrollBar()->setValue(140);
    f.settle();
    const ::Pictures::Picture scrolled = ::Pictures::take(*f.window, QStringLiteral("table-typing-scrolled-editor-") + name);
    EXPECT_TRUE(scrolled.saved);
  }
  // Back to the interface every other test reads (its keys, no translator).
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
}

INSTANTIATE_TEST_SUITE_P(Languages, TypingPictures, testing::Values(AppLanguage::english, AppLanguage::simplified),
                         [](const auto &info) { return info.param == AppLanguage::english ? std::string("en") : std::string("zh"); });

}  // namespace
