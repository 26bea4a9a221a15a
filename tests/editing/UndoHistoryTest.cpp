// The undo history (groups per event-loop turn, redo from the handlers) and the undo keys.
#include "EditingTestSupport.h"

#include "editing/UndoRegistrar.h"
#include "ui/Announcement.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace editingtest;

namespace {

// A counter with an undoable increment whose undo registers the redo and vice versa.
struct Counter {
  UndoHistory &history;
  int value = 0;
  // Undo runs the handler, which calls add with the opposite sign and so registers a step while
  // the undo is under way; that step becomes the redo. The name is passed on unchanged, so both
  // directions carry it. The handlers hold this, so the counter must stay in place while they can
  // run.
  void add(int by, const QString &name) {
    value += by;
    history.registerStep(name, [this, by, name] { add(-by, name); });
  }
};

// Running the event loop closes the open group. Without it the next step would join the steps
// registered before it.
void turn() { QCoreApplication::processEvents(); }

}  // namespace

TEST(UndoHistory, StepsOfOneTurnFormOneGroupNamedByTheLast) {
  UndoHistory h;
  Counter c{h};
  c.add(1, QStringLiteral("a"));
  c.add(10, QStringLiteral("b"));
  turn();
  c.add(100, QStringLiteral("c"));
  turn();
  EXPECT_EQ(h.undoCount(), 2);
  EXPECT_EQ(h.undoActionName(), QStringLiteral("c"));
  // The values tell the groups apart: a and b add 1 + 10 = 11 in one turn, and c makes it 111.
  // Undoing c leaves 11, and undoing the first group takes back both of its steps at once.
  h.undo();
  EXPECT_EQ(c.value, 11);
  EXPECT_EQ(h.undoActionName(), QStringLiteral("b"));
  h.undo();
  EXPECT_EQ(c.value, 0);
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(h.redoCount(), 2);
  h.redo();
  EXPECT_EQ(c.value, 11);
  h.redo();
  EXPECT_EQ(c.value, 111);
  EXPECT_FALSE(h.canRedo());
  h.undo();
  EXPECT_EQ(c.value, 11);
}

// What was undone or redone moves no focus, so it is told by name.
TEST(UndoHistory, UndoAndRedoAreAnnouncedWithTheGroupsName) {
  UndoHistory h;
  Counter c{h};
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  c.add(1, QStringLiteral("加镜头"));
  turn();
  h.undo();
  h.redo();
  h.undo();
  h.undo();  // nothing left: nothing said
  ASSERT_EQ(heard.count(), 3);
  EXPECT_EQ(heard[0][0].toString(), QStringLiteral("已撤销：加镜头"));
  EXPECT_EQ(heard[1][0].toString(), QStringLiteral("已重做：加镜头"));
  EXPECT_EQ(heard[2][0].toString(), QStringLiteral("已撤销：加镜头"));
}

TEST(UndoHistory, ANewStepClearsRedoAndAHandlerWithoutOppositeLeavesNoRedo) {
  UndoHistory h;
  Counter c{h};
  c.add(1, QStringLiteral("a"));
  turn();
  h.undo();
  EXPECT_TRUE(h.canRedo());
  c.add(5, QStringLiteral("b"));
  // Redo is gone as soon as the step is registered, before its turn ends.
  EXPECT_FALSE(h.canRedo());
  turn();
  int once = 0;
  // This handler registers nothing when it runs, so its undo leaves nothing to redo, and the b
  // group becomes the next to undo.
  h.registerStep(QStringLiteral("once"), [&once] { ++once; });
  turn();
  h.undo();
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undoActionName(), QStringLiteral("b"));
}

TEST(UndoRegistrar, KeysUndoAndRedoUnlessTheFocusedEditorCanUndoItsOwnTyping) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *edit = new QLineEdit(&window);
  auto *other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(edit);
  layout->addWidget(other);
  window.show();
  QApplication::setActiveWindow(&window);
  UndoHistory *h = UndoHistory::forWindow(&window);
  UndoRegistrar &r = UndoRegistrar::shared();
  r.setHistory(h);
  int value = 0;
  // A std::function and not an auto lambda, because the body refers to add itself. The amount is
  // captured by value, so each step keeps its own.
  std::function<void(int)> add = [&](int by) {
    value += by;
    r.registerStep(QStringLiteral("加"), [&, by] { add(-by); });
  };
  add(3);
  turn();

  other->setFocus();
  QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(value, 3) << "Ctrl+Alt+Z is not the undo key";
  QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value, 0);
  QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value, 3);

  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("ab"));
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value, 3) << "the line edit undoes its own typing first";
  EXPECT_TRUE(edit->text().isEmpty());
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value, 0) << "with nothing left to undo in the edit, the shot step is undone";
  // The registrar is shared and outlives this window, so it is detached from the window's history
  // before the test ends.
  r.setHistory(nullptr);
}

TEST(UndoRegistrar, AStepWithoutAnyWindowHistoryIsDropped) {
  UndoRegistrar &r = UndoRegistrar::shared();
  r.setHistory(nullptr);
  bool ran = false;
  // The step is neither run nor a reason to create a history.
  r.registerStep(QStringLiteral("x"), [&ran] { ran = true; });
  EXPECT_EQ(r.history(), nullptr);
  EXPECT_FALSE(ran);
}
