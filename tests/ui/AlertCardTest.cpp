/*
 * Checks an alert card at three levels: the static rules that order the actions and pick the
 * default one, the handling of keys, and the placement of the buttons. Actions and the dismiss
 * callback come from a recorder that appends to one log, so the key tests check the order of the
 * calls as well as which ones ran. Those key tests are a table run through a single parameterized
 * body.
 */
#include "ui/AlertCard.h"

#include <QLayout>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Role = AlertAction::Role;

// The callbacks keep a pointer to the recorder, so it must stay in place and outlive the card that
// holds them; the tests declare it before the card, so it is destroyed after it.
struct Recorder {
  QStringList log;
  AlertAction action(const QString &title, Role role) {
    return {title, role, [this, title] { log << title; }};
  }
  std::function<void()> dismiss() {
    return [this] { log << QStringLiteral("dismiss"); };
  }
};

QStringList titles(const QList<AlertAction> &actions) {
  QStringList t;
  for (const auto &a : actions) t << a.title;
  return t;
}

TEST(AlertCardRules, OrderAndDefault) {
  Recorder r;
  const QList<AlertAction> normalThenCancel{r.action("ok", Role::normal), r.action("cancel", Role::cancel)};
  EXPECT_EQ(titles(AlertCard::orderedActions(normalThenCancel)), (QStringList{"cancel", "ok"}));
  // The index counts in the ordered list: ok is at 0 as passed, but at 1 once cancel has moved to
  // the front.
  EXPECT_EQ(AlertCard::defaultActionIndex(normalThenCancel), 1);
  EXPECT_FALSE(AlertCard::hasSeveralPrimaryActions(normalThenCancel));

  const QList<AlertAction> several{r.action("a", Role::normal), r.action("cancel", Role::cancel),
                                      r.action("b", Role::destructive)};
  EXPECT_TRUE(AlertCard::hasSeveralPrimaryActions(several));
  EXPECT_EQ(AlertCard::defaultActionIndex(several), 2);

  const QList<AlertAction> onlyCancel{r.action("x", Role::cancel), r.action("y", Role::cancel)};
  // A cancel action does not become the default even when there is nothing else, so callers must
  // handle a missing index for non-empty lists too.
  EXPECT_FALSE(AlertCard::defaultActionIndex(onlyCancel).has_value());
  EXPECT_FALSE(AlertCard::defaultActionIndex({}).has_value());
}

// One row of the key table. The name becomes the test's suffix, so GoogleTest needs it unique and
// without spaces or punctuation; log is the exact expected sequence, empty when nothing may run.
struct KeyCase {
  const char *name;
  QList<std::pair<const char *, Role>> actions;
  int key;
  bool consumed;
  QStringList log;
};

class AlertCardKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AlertCardKeys, RunsDismissThenAction) {
  const KeyCase &c = GetParam();
  Recorder r;
  QList<AlertAction> actions;
  for (const auto &[title, role] : c.actions) actions << r.action(QString::fromUtf8(title), role);
  AlertCard card(QStringLiteral("标题"), QString(), actions, r.dismiss());
  EXPECT_EQ(card.handleKey(c.key), c.consumed);
  EXPECT_EQ(r.log, c.log);
}

// Consuming a key and acting on it are separate results: with two non-cancel actions Return gives
// true and an empty log, as there is no single action to choose. With only a cancel action Return
// logs dismiss without c, whereas Escape does run the first cancel action.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertCardKeys,
    ::testing::Values(
        KeyCase{"ReturnRunsDestructive", {{"取消", Role::cancel}, {"删除", Role::destructive}}, Qt::Key_Return, true,
                {"dismiss", "删除"}},
        KeyCase{"EnterRunsDefault", {{"取消", Role::cancel}, {"好", Role::normal}}, Qt::Key_Enter, true,
                {"dismiss", "好"}},
        KeyCase{"EscapeRunsFirstCancel", {{"删除", Role::destructive}, {"c1", Role::cancel}, {"c2", Role::cancel}},
                Qt::Key_Escape, true, {"dismiss", "c1"}},
        KeyCase{"ReturnSwallowedWithSeveral", {{"a", Role::normal}, {"b", Role::normal}, {"c", Role::cancel}},
                Qt::Key_Return, true, {}},
        KeyCase{"EscapeWithSeveral", {{"a", Role::normal}, {"b", Role::normal}, {"c", Role::cancel}}, Qt::Key_Escape,
                true, {"dismiss", "c"}},
        KeyCase{"ReturnWithOnlyCancelDismisses", {{"c", Role::cancel}}, Qt::Key_Return, true, {"dismiss"}},
        KeyCase{"EscapeWithoutCancelDismisses", {{"好", Role::normal}}, Qt::Key_Escape, true, {"dismiss"}},
        KeyCase{"NoActionsStillClose", {}, Qt::Key_Return, true, {"dismiss"}},
        KeyCase{"OtherKeysPass", {{"好", Role::normal}}, Qt::Key_A, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AlertCardButtons, LayoutFollowsActions) {
  Recorder r;
  AlertCard row(QStringLiteral("t"), QStringLiteral("m"), {r.action("ok", Role::normal), r.action("no", Role::cancel)},
                   r.dismiss());
  ASSERT_EQ(row.buttons().size(), 2);
  EXPECT_EQ(row.buttons()[0]->property("text").toString(), QStringLiteral("no"));  // cancel first
  row.show();
  row.adjustSize();
  // Positions and widths are compared only after the layout has run; until then the buttons need
  // not have their final geometry.
  row.layout()->activate();
  EXPECT_EQ(row.width(), 400);
  EXPECT_LT(row.buttons()[0]->x(), row.buttons()[1]->x());

  AlertCard column(QStringLiteral("t"), QString(),
                      {r.action("c", Role::cancel), r.action("a", Role::normal), r.action("b", Role::normal)}, r.dismiss());
  column.show();
  column.adjustSize();
  column.layout()->activate();
  ASSERT_EQ(column.buttons().size(), 3);
  // With two actions besides cancel the buttons are stacked and cancel changes ends: c is passed
  // first but comes out at index 2, at the bottom.
  EXPECT_EQ(column.buttons()[2]->property("text").toString(), QStringLiteral("c"));  // cancel last
  EXPECT_EQ(column.buttons()[0]->width(), 352);
  EXPECT_GT(column.buttons()[2]->y(), column.buttons()[0]->y());
}

}  // namespace
