// The tag views: flow layout, chips, the tag field with its suggestion menu, the batch tags panel
// and the tag library section.
#include "Pictures.h"
#include "SyncTestSupport.h"

#include "editing/BatchTagsPanel.h"
#include "editing/FlowLayout.h"
#include "editing/ShotTagLibrary.h"
#include "editing/TagChip.h"
#include "editing/TagField.h"
#include "editing/TagLibrarySection.h"
#include "editing/TagMenu.h"
#include "editing/TagViewStyle.h"
#include "model/Shot.h"
#include "ui/DialogPrimaryButton.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// The layout sees only this fixed size hint, so the breaks and heights expected below follow from
// plain sums.
class FixedItem final : public QWidget {
public:
  FixedItem(int w, int h) : m_size(w, h) {}
  QSize sizeHint() const override { return m_size; }

private:
  QSize m_size;
};

// A library whose backend answers every call with an empty list and remembers what it was sent.
struct QuietLibrary {
  // The backend lambda reaches these containers through this. They are declared before library, so
  // they are constructed before it and destroyed after it. The struct must stay at one address,
  // since a copy would hold a lambda that still points at the original.
  QList<std::pair<QString, QJsonObject>> calls;
  QHash<QString, QJsonValue> answers;
  QStringList hiddenOnServer;
  // Name and parameters are taken by value, so the coroutine owns them. The body has no co_await,
  // so once started it runs straight through to its co_return, and calls keeps the order in which
  // the requests were started.
  ShotTagLibrary library{[this](QString name, QJsonObject params) -> QCoro::Task<QJsonValue> {
    calls.append({name, params});
    if (name == QLatin1String("hide_shot_tag")) hiddenOnServer.append(params.value(QStringLiteral("p_tag")).toString());
    // Tags hidden through hide_shot_tag come back from the next fetch, as if they had been stored.
    // A reply set in answers takes the place of this list.
    if (name == QLatin1String("get_hidden_shot_tags") && !answers.contains(name)) {
      QJsonArray rows;
      for (const QString &t : hiddenOnServer) rows.append(QJsonObject{{"tag", t}});
      co_return rows;
    }
    co_return answers.value(name, QJsonArray());
  }};
  // Flattens the tag lists of the record_shot_tags calls in call order, so a test checks both
  // which tags were recorded and in what order; a tag recorded twice appears twice.
  QStringList recorded() const {
    QStringList out;
    for (const auto &c : calls)
      if (c.first == QLatin1String("record_shot_tags"))
        for (const QJsonValue &v : c.second.value(QStringLiteral("p_tags")).toArray()) out.append(v.toString());
    return out;
  }
};

// A shown window hosting a field.
struct FieldHost {
  QWidget window;
  TagField *field;
  // Qt gives keyboard focus only within the active window, so the window is shown and activated
  // before the input is focused. The wait at the end lets the focus change take effect before the
  // test types.
  FieldHost(const QStringList &tags, TagField::Options options) {
    window.resize(360, 220);
    auto *column = new QVBoxLayout(&window);
    field = new TagField(tags, std::move(options), &window);
    column->addWidget(field);
    column->addStretch();
    window.show();
    QApplication::setActiveWindow(&window);
    field->input()->setFocus();
    EXPECT_TRUE(Pictures::settle());
  }
};

// Marks new-tag rows with a plus, so one string list checks the order, text and kind of the rows:
// an existing abc above a new ab reads as abc, +ab.
QStringList rowTags(const QList<TagMenuModel::Item> &items) {
  QStringList out;
  for (const auto &i : items) out.append(i.isNew ? QStringLiteral("+") + i.tag : i.tag);
  return out;
}

}  // namespace

// The items are 30 wide with gaps of 4, so three need 30 + 4 + 30 + 4 + 30 = 98. One pixel less
// moves the third to a second line, and the height becomes 20 + 4 + 20 = 44.
TEST(FlowLayout, BreaksOnlyWhenAChildWouldCrossTheEdge) {
  QWidget host;
  auto *flow = new FlowLayout(4, 4, &host);
  for (int i = 0; i < 3; ++i) flow->addWidget(new FixedItem(30, 20));
  EXPECT_EQ(flow->measure(98), QSize(98, 20));
  EXPECT_EQ(flow->measure(97), QSize(97, 44));
  EXPECT_EQ(flow->measure(-1), QSize(98, 20)) << "open width: one line";
  // Three lines of 20 and two gaps of 4 make 68. An item wider than the line is still placed,
  // alone on its line.
  EXPECT_EQ(flow->measure(0).height(), 68) << "zero width: each child on its own line";
  flow->addWidget(new FixedItem(200, 10));
  // The 200 does not fit behind the third item's 30 on the second line, so it opens a third line
  // and adds a gap of 4 and its own height of 10.
  EXPECT_EQ(flow->measure(97).height(), 44 + 4 + 10) << "a wide child starts a line and is squeezed";
  QWidget empty;
  EXPECT_EQ((new FlowLayout(4, 4, &empty))->measure(-1), QSize(0, 0));
}

TEST(TagChips, ShowAtMostMaxAndAMutedOverflowChip) {
  TagChips chips;
  const QStringList six{"a", "b", "c", "d", "e", "f"};
  chips.setTags(six, 4);
  // The overflow chip comes on top of the maximum: six tags with a maximum of 4 give four chips
  // and +2. Exactly four tags give no overflow chip, and a maximum of 0 leaves only the overflow
  // chip with the full count.
  EXPECT_EQ(chips.shownTitles(), (QStringList{"a", "b", "c", "d", "+2"}));
  chips.setTags(six.mid(0, 4), 4);
  EXPECT_EQ(chips.shownTitles(), (QStringList{"a", "b", "c", "d"}));
  chips.setTags(six.mid(0, 3), 0);
  EXPECT_EQ(chips.shownTitles(), QStringList{"+3"});
  chips.setTags(six);
  EXPECT_EQ(chips.shownTitles().size(), 6);
  chips.setTags({});
  EXPECT_EQ(chips.heightForWidth(200), 0);
  int removed = 0;
  TagChip removable(QStringLiteral("夜景"), false, [&removed] { ++removed; });
  ASSERT_TRUE(removable.removeButton());
  EXPECT_EQ(removable.removeButton()->accessibleName(), QStringLiteral("移除标签 夜景"));
  removable.removeButton()->click();
  EXPECT_EQ(removed, 1);
  TagChip plain(QStringLiteral("夜景"), false);
  EXPECT_FALSE(plain.removeButton());
  EXPECT_LT(removable.sizeHint().width() - plain.sizeHint().width(), 20);
}

TEST(TagField, TypingSeparatorsAndReturnAddTagsByTheRules) {
  QuietLibrary lib;
  TagField::Options options;
  options.projectTags = {QStringLiteral("abc")};
  options.placeholder = QStringLiteral("添加标签");
  options.library = &lib.library;
  FieldHost host({}, options);
  TagField &f = *host.field;
  EXPECT_EQ(f.input()->width(), 120);
  EXPECT_EQ(f.input()->placeholderText(), QStringLiteral("添加标签"));

  QTest::keyClicks(f.input(), QStringLiteral("x,"));
  EXPECT_EQ(f.tags(), QStringList{"x"});
  EXPECT_TRUE(f.input()->text().isEmpty());
  EXPECT_EQ(f.input()->width(), 72);
  // The newline splits inserted text as the comma does typed text. The piece after the last
  // separator is added too, so q does not stay behind in the input.
  f.input()->insert(QStringLiteral("p\nq"));
  EXPECT_EQ(f.tags(), (QStringList{"x", "p", "q"}));

  // The first row is highlighted after every change of the text: Return adds the project tag.
  QTest::keyClicks(f.input(), QStringLiteral("ab"));
  ASSERT_TRUE(f.isMenuOpen());
  EXPECT_EQ(rowTags(f.menuModel().items()), (QStringList{"abc", "+ab"}));
  QTest::keyClick(f.input(), Qt::Key_Return);
  EXPECT_EQ(f.tags().last(), QStringLiteral("abc"));
  EXPECT_TRUE(Pictures::settle());
  // Down to the new-tag row adds exactly what was typed; up on the first row stays.
  QTest::keyClicks(f.input(), QStringLiteral("A  B"));
  EXPECT_EQ(rowTags(f.menuModel().items()), QStringList{"+A B"}) << "the new-tag row shows the normal form";
  QTest::keyClick(f.input(), Qt::Key_Up);
  EXPECT_EQ(f.menuModel().active(), 0);
  QTest::keyClick(f.input(), Qt::Key_Return);
  EXPECT_EQ(f.tags().last(), QStringLiteral("A B"));
  EXPECT_TRUE(Pictures::settle());
  // A tag in any letter case is neither offered nor added again.
  QTest::keyClicks(f.input(), QStringLiteral("ABC"));
  // The field already holds abc, so ABC matches it without regard to case and yields neither a
  // suggestion nor a new-tag row.
  EXPECT_TRUE(f.menuModel().items().isEmpty());
  QTest::keyClick(f.input(), Qt::Key_Backspace);
  QTest::keyClick(f.input(), Qt::Key_Backspace);
  QTest::keyClick(f.input(), Qt::Key_Backspace);
  QTest::keyClick(f.input(), Qt::Key_Backspace);
  EXPECT_EQ(f.tags().size(), 4) << "backspace in the empty input removes the last chip";
  EXPECT_TRUE(Pictures::settle());
  // Recording happens on adding, for project tags and new ones alike. Removing A B does not take
  // its record back, and ABC, which was not added, has none.
  EXPECT_EQ(lib.recorded(), (QStringList{"x", "p", "q", "abc", "A B"}));
}

TEST(TagField, TheListHoldsTenAndAPasteAddsOnlyWhatFits) {
  QuietLibrary lib;
  TagField::Options options;
  options.library = &lib.library;
  QStringList nine;
  for (int i = 0; i < 9; ++i) nine.append(QStringLiteral("t%1").arg(i));
  FieldHost host(nine, options);
  TagField &f = *host.field;
  // Nine tags leave room for one, so a goes in as the tenth and b is dropped. Only a is recorded:
  // neither the dropped tag nor the nine the field started with count.
  f.input()->insert(QStringLiteral("a,b"));
  EXPECT_EQ(f.tags().size(), 10);
  EXPECT_EQ(f.tags().last(), QStringLiteral("a"));
  EXPECT_FALSE(f.input()->isVisible()) << "with ten tags the input is gone";
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(lib.recorded(), QStringList{"a"});
  f.removeTag(QStringLiteral("t0"));
  EXPECT_TRUE(f.input()->isVisible());
}

TEST(TagField, EscapeDropsTheTextAndLeavingTheFieldAddsIt) {
  QuietLibrary lib;
  TagField::Options options;
  options.library = &lib.library;
  int blurs = 0;
  options.onBlur = [&blurs] { ++blurs; };
  FieldHost host({}, options);
  TagField &f = *host.field;
  f.input()->insert(QStringLiteral("雨戏"));
  // Escape also ends the editing, so onBlur runs once. The text must not be committed on the way
  // out, as it is when clearFocus ends the editing further down.
  QTest::keyClick(f.input(), Qt::Key_Escape);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_TRUE(f.tags().isEmpty());
  EXPECT_FALSE(f.isMenuOpen());
  EXPECT_EQ(blurs, 1);
  f.input()->setFocus();
  EXPECT_TRUE(Pictures::settle());
  f.input()->insert(QStringLiteral("外景"));
  f.input()->clearFocus();
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(f.tags(), QStringList{"外景"});
  EXPECT_EQ(blurs, 2);
}

TEST(TagField, TakingTheFieldOffTheScreenOnlyClosesItsMenu) {
  QuietLibrary lib;
  TagField::Options options;
  options.library = &lib.library;
  FieldHost host({}, options);
  auto *other = new QLineEdit(&host.window);  // where the focus goes when the field is hidden
  host.window.layout()->addWidget(other);
  other->show();
  TagField &f = *host.field;
  f.input()->setFocus();
  EXPECT_TRUE(Pictures::settle());
  f.input()->insert(QStringLiteral("夜景"));
  ASSERT_TRUE(f.isMenuOpen());
  // Hiding a focused widget makes Qt move the focus on, which resembles leaving the field. Leaving
  // commits the text, as the Escape test shows, but hiding must not, so 夜景 may reach neither the
  // tags nor the recorded calls.
  f.hide();
  EXPECT_TRUE(Pictures::settle());
  EXPECT_FALSE(f.isMenuOpen());
  EXPECT_TRUE(f.tags().isEmpty()) << "the removal itself commits nothing";
  EXPECT_FALSE(lib.recorded().contains(QStringLiteral("夜景")));
}

TEST(TagField, AHiddenSuggestionLeavesTheMenuAndTheFinishingModeEndsAfterAPick) {
  QuietLibrary lib;
  TagField::Options options;
  options.library = &lib.library;
  options.suggestOnFocus = true;
  options.finishAfterAdd = true;
  options.compact = true;
  int blurs = 0;
  options.onBlur = [&blurs] { ++blurs; };
  FieldHost host({}, options);
  TagField &f = *host.field;
  EXPECT_TRUE(Pictures::settle());
  ASSERT_TRUE(f.isMenuOpen()) << "the menu shows on focus";
  // The options carry no project tags and the backend answers with empty lists, so these two
  // suggestions are present without either source.
  EXPECT_EQ(rowTags(f.menuModel().items()), (QStringList{"A-Roll", "B-Roll"}));
  f.hideSuggestion(QStringLiteral("A-Roll"));
  EXPECT_EQ(rowTags(f.menuModel().items()), QStringList{"B-Roll"});
  EXPECT_TRUE(Pictures::settle());
  // The false marks this as an existing tag, not a new one. With finishAfterAdd a single added tag
  // ends the editing: the input disappears although the list of ten is far from full.
  f.pick({QStringLiteral("B-Roll"), false});
  EXPECT_EQ(f.tags(), QStringList{"B-Roll"});
  EXPECT_TRUE(f.isFinished());
  EXPECT_FALSE(f.input()->isVisible());
  EXPECT_TRUE(Pictures::settle());
  EXPECT_GE(blurs, 1);
}

TEST(TagMenu, RowsHighlightAndTheHideControlHidesWithoutPicking) {
  TagMenuModel model;
  QList<TagMenuModel::Item> items;
  for (int i = 0; i < 7; ++i) items.append({QStringLiteral("t%1").arg(i), false});
  items.append({QStringLiteral("新"), true});
  model.setItems(items);
  QString picked, hidden;
  TagMenu menu(model, [&](const TagMenuModel::Item &i) { picked = i.tag; }, [&](const QString &t) { hidden = t; });
  menu.setGeometry(3000, 3000, 200, 248);  // away from the pointer, which would move the highlight
  menu.show();
  EXPECT_EQ(TagViewStyle::menuHeight(8), 248);
  EXPECT_EQ(TagViewStyle::menuHeight(9), 260) << "from nine rows the list scrolls";
  // Searches the menu's children afresh on each call, because the control belongs to whichever row
  // is highlighted. It is recognised by the start of its accessible name, which ends in the row's
  // tag.
  auto hideButtons = [&] {
    int n = 0;
    for (QAbstractButton *b : menu.findChildren<QAbstractButton *>())
      n += b->accessibleName().startsWith(QStringLiteral("不再推荐"));
    return n;
  };
  EXPECT_EQ(hideButtons(), 1) << "only the highlighted row has the hide control";
  model.setActive(7);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(hideButtons(), 0) << "the new-tag row never has one; active " << model.active();
  model.setActive(2);
  EXPECT_TRUE(Pictures::settle());
  QAbstractButton *hide = nullptr;
  for (QAbstractButton *b : menu.findChildren<QAbstractButton *>())
    if (b->accessibleName().startsWith(QStringLiteral("不再推荐"))) hide = b;
  ASSERT_TRUE(hide);
  EXPECT_EQ(hide->accessibleName(), QStringLiteral("不再推荐 t2"));
  // The control belongs to a row that is itself clickable, so its click must reach only the hide
  // callback; picked stays empty until a row is clicked.
  hide->click();
  EXPECT_EQ(hidden, QStringLiteral("t2"));
  EXPECT_TRUE(picked.isEmpty());
  static_cast<QAbstractButton *>(menu.rows()[7])->click();
  EXPECT_EQ(picked, QStringLiteral("新"));
  EXPECT_EQ(menu.rows()[7]->accessibleName(), QStringLiteral("添加“新”"));
}

TEST(BatchTagsPanel, ModesKeepTheirOwnListsAndApplyHandsThemOver) {
  // The store is declared first and so outlives the panel, which is given plain pointers to shots
  // inserted in its context.
  auto store = ModelStore::openInMemory();
  QList<Shot *> shots;
  for (const QStringList &tags : {QStringList{"外景", "Night"}, QStringList{"night", "雨戏"}}) {
    auto *s = new Shot(1, "01", {}, {}, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, tags, ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), false);
    store->mainContext().insert(s);
    shots.append(s);
  }
  QuietLibrary lib;
  QStringList gotAdd, gotRemove;
  int applied = 0;
  BatchTagsPanel panel(shots, {}, [&](const QStringList &a, const QStringList &r) {
    gotAdd = a;
    gotRemove = r;
    ++applied;
  }, &lib.library);
  panel.show();
  EXPECT_TRUE(Pictures::settle());
  EXPECT_FALSE(panel.actionButton()->isEnabled());
  // Night and night differ only in case, so they are merged into one choice, shown in the first
  // shot's spelling.
  EXPECT_EQ(panel.removalChoices(), (QStringList{"Night", "外景", "雨戏"}));
  panel.setMode(BatchTagsPanel::Mode::remove);
  panel.toggleRemoval(QStringLiteral("Night"));
  EXPECT_TRUE(panel.actionButton()->isEnabled());
  panel.toggleRemoval(QStringLiteral("雨戏"));
  panel.toggleRemoval(QStringLiteral("雨戏"));
  EXPECT_EQ(panel.removing(), QStringList{"Night"});
  panel.setMode(BatchTagsPanel::Mode::add);
  panel.tagField()->commit({QStringLiteral("夜景")});
  panel.apply();
  EXPECT_EQ(gotAdd, QStringList{"夜景"});
  EXPECT_TRUE(gotRemove.isEmpty()) << "the chosen removals are not applied in add mode";
  panel.setMode(BatchTagsPanel::Mode::remove);
  panel.setMode(BatchTagsPanel::Mode::add);
  EXPECT_EQ(panel.adding(), QStringList{"夜景"}) << "switching modes clears neither list";
  panel.setMode(BatchTagsPanel::Mode::remove);
  panel.apply();
  EXPECT_EQ(gotRemove, QStringList{"Night"});
  EXPECT_EQ(applied, 2);
}

TEST(TagLibrarySection, LoadingEmptyDemoAndRestoreOutcomes) {
  QuietLibrary lib;
  QStringList toasts;
  TagLibrarySection demo(true, [&](const QString &t) { toasts.append(t); }, &lib.library);
  demo.show();
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(demo.listedTags(), QStringList{"空境"});
  demo.restore(QStringLiteral("空境"));
  EXPECT_EQ(toasts, QStringList{"演示模式不会修改标签库"});
  EXPECT_TRUE(lib.calls.isEmpty()) << "demo mode never calls the backend";

  // The reply has to be in place before the live section fetches its list. The null hidden_at
  // checks that a row without a time is still listed.
  lib.answers.insert(QStringLiteral("get_hidden_shot_tags"),
                     QJsonArray{QJsonObject{{"tag", "Night"}, {"hidden_at", QJsonValue()}}});
  TagLibrarySection live(false, [&](const QString &t) { toasts.append(t); }, &lib.library);
  live.show();
  ASSERT_TRUE(waitUntil([&] { return live.listedTags() == QStringList{"Night"}; }));
  live.restore(QStringLiteral("Night"));
  ASSERT_TRUE(waitUntil([&] { return !live.restoring(); }));
  EXPECT_EQ(toasts.last(), QStringLiteral("已恢复推荐「Night」"));
  // The canned reply still names Night, so a fresh fetch would list it again: the row is gone
  // because the restore itself takes it out.
  EXPECT_TRUE(live.listedTags().isEmpty());
}

TEST(BatchTagsPanel, TheFieldTakesTheFocusAndReturnAddsTheFirstRow) {
  auto store = ModelStore::openInMemory();
  QList<Shot *> shots;
  auto *s = new Shot(1, "01", {}, {}, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                     std::nullopt, std::nullopt, QStringList{"Night"}, ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), false);
  store->mainContext().insert(s);
  shots.append(s);
  QuietLibrary lib;
  BatchTagsPanel panel(shots, {QStringLiteral("外景")}, [](const QStringList &, const QStringList &) {}, &lib.library);
  panel.show();
  QApplication::setActiveWindow(&panel);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_TRUE(panel.tagField()->input()->hasFocus()) << "focus on open";
  EXPECT_FALSE(panel.tagField()->isMenuOpen());
  // Nothing typed: Return adds the first row the menu holds, though the menu is not shown.
  QTest::keyClick(panel.tagField()->input(), Qt::Key_Return);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(panel.adding(), QStringList{"外景"});
  // Text typed but not entered goes with the field when the mode switches.
  panel.tagField()->input()->insert(QStringLiteral("雨"));
  // Losing the focus commits typed text in the field tests, but a mode switch discards it, so 雨
  // does not join 外景.
  panel.setMode(BatchTagsPanel::Mode::remove);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(panel.adding(), QStringList{"外景"});
  panel.setMode(BatchTagsPanel::Mode::add);
  EXPECT_TRUE(Pictures::settle());
  EXPECT_TRUE(panel.tagField()->input()->hasFocus()) << "focus on switching back";
}
