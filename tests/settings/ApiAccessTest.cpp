/*
 * Checks the API access settings without a server: models get a null client, errors are built by
 * hand and JSON is written inline. The first tests cover pure functions that build parameters,
 * decode replies and word dates, counts and failures. The widget tests then drive the token sheet,
 * the code box, the marquee and the whole section through real clicks, keys and pointer events,
 * reading the result back from their accessors. Results are mostly read right after the input,
 * which relies on the widgets updating synchronously; waits appear where a timer or an animation
 * is involved.
 */
#include "backend/BackendError.h"
#include "settings/ApiAccessModel.h"
#include "settings/ApiAccessText.h"
#include "settings/ApiCodeBox.h"
#include "settings/CreateApiTokenSheet.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/TextField.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using Scope = ApiAccessModel::Scope;

// Text that is not a JSON object gives an empty object, not an error, so a typing mistake in a
// test's literal shows up as missing fields.
QJsonValue json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The scopes are passed in reverse and still come out in the fixed order. The name keeps its
// blanks, so trimming is left to the caller. A lifetime of nullopt leaves the key out altogether;
// it is not sent as null.
TEST(ApiAccessModel, CreateParamsKeepScopeOrderAndOmitNoExpiry) {
  const QJsonObject noExpiry = ApiAccessModel::createParams(QStringLiteral(" n "), {Scope::shots, Scope::read}, std::nullopt);
  EXPECT_EQ(QJsonDocument(noExpiry).toJson(QJsonDocument::Compact),
            QByteArray(R"({"p_name":" n ","p_scopes":["projects:read","shots:write"]})"));
  const QJsonObject month = ApiAccessModel::createParams(QStringLiteral("n"), {Scope::create}, 30);
  EXPECT_EQ(month.value(QStringLiteral("p_expires_in_days")).toInt(), 30);
  EXPECT_FALSE(ApiAccessModel::scopeFromRaw(QStringLiteral("admin")).has_value());
  EXPECT_EQ(ApiAccessModel::scopeFromRaw(QStringLiteral("shots:write")), Scope::shots);
}

// Null means there is no list and gives nullopt, whereas a malformed reply throws. A scope this
// client doesn't know is kept as text, so a newer server doesn't make the list unreadable.
TEST(ApiAccessModel, DecodesStrictlyAndKeepsUnknownScopes) {
  EXPECT_FALSE(ApiAccessModel::decodeTokenList(QJsonValue(QJsonValue::Null)).has_value());
  const auto list = ApiAccessModel::decodeTokenList(json(
      R"({"limit":10,"tokens":[{"id":"6f1c2a4e-0000-4000-8000-000000000001","name":"A","prefix":"qvp_abcdefgh",)"
      R"("scopes":["projects:read","future:scope"],"expires_at":null,"created_at":"2026-12-01T00:00:00.000Z","expired":false}]})"));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->tokens.size(), 1);
  EXPECT_EQ(list->tokens[0].scopes.last(), QStringLiteral("future:scope"));
  EXPECT_FALSE(list->tokens[0].expiresAt.has_value());
  // Even with no tokens the limit is required, since the count line and the check for creating
  // both depend on it.
  EXPECT_THROW(ApiAccessModel::decodeTokenList(json(R"({"tokens":[]})")), BackendError);
  // This token has no expires_at key, unlike the null in the reply above, and its id is not in
  // UUID form. The whole list is refused; the entry isn't silently dropped.
  EXPECT_THROW(ApiAccessModel::decodeTokenList(json(
                   R"({"limit":1,"tokens":[{"id":"x","name":"A","prefix":"p","scopes":[],"created_at":"c","expired":false}]})")),
               BackendError);
  // An empty array is a real answer, "no grants", and must stay distinct from having no value.
  const auto grants = ApiAccessModel::decodeGrants(QJsonArray());
  ASSERT_TRUE(grants.has_value());
  EXPECT_TRUE(grants->isEmpty());
}

// The decision rests on the error code, not on the status: a 404 without the code doesn't count.
// An exception of a foreign type answers false and isn't passed on.
TEST(ApiAccessModel, MissingProcedureIsOnlyPGRST202) {
  EXPECT_TRUE(ApiAccessModel::isMissingProcedure(
      std::make_exception_ptr(BackendError(BackendError::Kind::http, QStringLiteral("x"), QStringLiteral("PGRST202"), 404))));
  EXPECT_FALSE(ApiAccessModel::isMissingProcedure(
      std::make_exception_ptr(BackendError(BackendError::Kind::http, QStringLiteral("x"), QString(), 404))));
  EXPECT_FALSE(ApiAccessModel::isMissingProcedure(std::make_exception_ptr(std::runtime_error("x"))));
}

// The state is read straight after the call with no wait, so a demo load must finish synchronously
// and leave the null client untouched.
TEST(ApiAccessModel, DemoLoadNeedsNoBackend) {
  ApiAccessModel model(nullptr);
  model.load(true);
  EXPECT_EQ(model.state(), ApiAccessModel::State::ready);
  ASSERT_TRUE(model.list().has_value());
  EXPECT_EQ(model.list()->limit, 10);
  EXPECT_EQ(model.list()->tokens.size(), 1);
  ASSERT_TRUE(model.grants().has_value());
}

TEST(ApiAccessText, DatesCountsAndDetails) {
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  const QTimeZone shanghai("Asia/Shanghai");
  // Fractions dropped; the instant shown in the given zone.
  EXPECT_EQ(ApiAccessText::displayDate(QStringLiteral("2026-12-01T20:30:00.123456+00:00"), locale, shanghai),
            locale.toString(QDate(2026, 12, 2), QLocale::ShortFormat));
  // Without seconds and an offset no instant can be worked out, so the date part is shown as
  // written, in neither the locale's form nor the zone's day. Text without a date comes back
  // unchanged.
  EXPECT_EQ(ApiAccessText::displayDate(QStringLiteral("2026-12-01 20:30"), locale, shanghai), QStringLiteral("2026-12-01"));
  EXPECT_EQ(ApiAccessText::displayDate(QStringLiteral("bad"), locale, shanghai), QStringLiteral("bad"));

  EXPECT_EQ(ApiAccessText::accessText({}), QStringLiteral("只读"));
  EXPECT_EQ(ApiAccessText::accessText({QStringLiteral("projects:read")}), QStringLiteral("只读"));
  // A scope that isn't known counts as writing, so the text never understates what a token may do.
  EXPECT_EQ(ApiAccessText::accessText({QStringLiteral("projects:read"), QStringLiteral("x:y")}), QStringLiteral("可写入"));

  ApiAccessModel::TokenList list;
  list.limit = 10;
  for (int i = 0; i < 10; ++i) {
    ApiAccessModel::Token t;
    t.expired = i < 2;
    list.tokens.append(t);
  }
  // Of the ten tokens, 0 and 1 are expired and don't use up a place: 10 - 2 = 8. Clearing both
  // flags brings the count to the limit of 10, and creating is no longer possible.
  EXPECT_EQ(ApiAccessText::countLine(list), QStringLiteral("已使用 8 / 10 个。"));
  EXPECT_TRUE(ApiAccessText::canCreate(list));
  list.tokens[0].expired = list.tokens[1].expired = false;
  EXPECT_FALSE(ApiAccessText::canCreate(list));

  ApiAccessModel::Token t;
  t.createdAt = QStringLiteral("2026-12-01");
  // The flag and the date disagree on purpose: the token counts as expired though its date lies in
  // 2099, so the text follows the flag and not the local clock.
  t.expired = true;
  t.expiresAt = QStringLiteral("2099-01-01T00:00:00Z");
  EXPECT_TRUE(ApiAccessText::tokenDetail(t).contains(QStringLiteral("已过期")));
  t.expired = false;
  t.expiresAt.reset();
  EXPECT_TRUE(ApiAccessText::tokenDetail(t).contains(QStringLiteral("永不过期")));
  EXPECT_TRUE(ApiAccessText::tokenDetail(t).contains(QStringLiteral("尚未使用")));
}

// Only the limit refusal tells the user what to do about it; another failure, such as not being
// signed in, gets the general text.
TEST(CreateApiTokenSheet, LimitRefusalHasItsOwnText) {
  EXPECT_EQ(CreateApiTokenSheet::failureText(std::make_exception_ptr(
                BackendError(BackendError::Kind::http, QStringLiteral("token_limit_reached"), QStringLiteral("P0001"), 400))),
            QStringLiteral("令牌数量已达上限，请先吊销不用的令牌。"));
  EXPECT_EQ(CreateApiTokenSheet::failureText(std::make_exception_ptr(BackendError::notSignedIn())),
            QStringLiteral("创建失败，请重试。"));
}

TEST(CreateApiTokenSheet, StartsWithEveryScopeAndNinetyDays) {
  CreateApiTokenSheet sheet(nullptr, false);
  for (const Scope scope : ApiAccessModel::allScopes()) EXPECT_TRUE(sheet.scopeCheckBox(scope)->isChecked());
  EXPECT_EQ(sheet.expiry()->selection().toInt(), 90);
  // The lifetimes in their order: 30, 90, never.
  const int days[] = {30, 90, 0};
  for (int i = 0; i < 3; ++i) {
    sheet.expiry()->pickSegment(i);
    EXPECT_EQ(sheet.expiry()->selection().toInt(), days[i]);
  }
  // A header close button, besides "取消".
  EXPECT_NE(sheet.findChild<QAbstractButton *>(QStringLiteral("sheetClose")), nullptr);
}

TEST(CreateApiTokenSheet, ScopesAreCheckBoxesAndTheFooterHoldsTheActions) {
  // With no client the failure is reported synchronously, so the error text can be checked right
  // after the key press.
  ApiAccessModel model(nullptr);  // every creation fails: not signed in
  CreateApiTokenSheet sheet(&model, false);
  int closed = 0;
  sheet.onClose = [&closed] { ++closed; };
  sheet.resize(sheet.sizeHint());
  sheet.show();
  QApplication::setActiveWindow(&sheet);

  // In order, each a check box named by its scope; a click on its label toggles it.
  const QList<QCheckBox *> boxes = sheet.findChildren<QCheckBox *>();
  // The order in which Qt finds the children is compared with allScopes(), so adding or moving a
  // scope changes this count and the loop's bounds.
  ASSERT_EQ(boxes.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const Scope scope = ApiAccessModel::allScopes()[i];
    QCheckBox *box = sheet.scopeCheckBox(scope);
    EXPECT_EQ(box, boxes[i]);
    EXPECT_EQ(box->text(), ApiAccessModel::label(scope));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), ApiAccessModel::label(scope));
    EXPECT_TRUE(a->state().checked);
    // A click 4 pixels from the right edge falls on the label side of the box, far from its
    // indicator, which shows that the whole widget toggles.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(a->state().checked);
  }
  sheet.nameField()->setText(QStringLiteral("Claude"));
  // The loop has unchecked every scope, so a valid name alone doesn't enable the button. Space on
  // one box brings a scope back.
  EXPECT_FALSE(sheet.createButton()->isEnabled());
  QTest::keyClick(boxes[1], Qt::Key_Space);
  EXPECT_TRUE(sheet.createButton()->isEnabled());

  // "取消" before "新建令牌", both in the footer bar below the form.
  QAbstractButton *cancel = sheet.cancelButton();
  // x() is measured from the parent, so the two positions can be compared only because both
  // buttons share one. The vertical check involves another parent, so both points are first mapped
  // to the sheet.
  EXPECT_EQ(cancel->parentWidget(), sheet.createButton()->parentWidget());
  EXPECT_LT(cancel->x(), sheet.createButton()->x());
  EXPECT_GT(cancel->mapTo(&sheet, QPoint()).y(), sheet.expiry()->mapTo(&sheet, QPoint()).y());

  // Return is the footer's default action, also with the focus on a check box.
  boxes[1]->setFocus();
  // A check box doesn't act on Return itself, so the key must reach the sheet. The error text
  // proves that a creation was tried, and the box's state isn't what triggers it.
  QTest::keyClick(boxes[1], Qt::Key_Return);
  EXPECT_EQ(sheet.errorText(), QStringLiteral("创建失败，请重试。"));
  EXPECT_TRUE(sheet.shownToken().isEmpty());
  cancel->click();
  EXPECT_EQ(closed, 1);
}

// The limit is 60 characters as a reader sees them. Sixty thumbs take 240 UTF-16 units and sixty
// families 480, yet both are allowed; counting units or code points would refuse them. The name
// with blanks has 64 characters, of which 60 remain after trimming, and the blank one trims to
// nothing.
TEST(CreateApiTokenSheet, NameLimitCountsPerceivedCharactersOfTheTrimmedName) {
  const QString thumb = QStringLiteral("👍🏽");          // two code points, four UTF-16 units
  const QString family = QStringLiteral("👨‍👩‍👧");  // joined into one character
  const struct {
    const char *label;
    QString name;
    bool allowed;
  } cases[] = {
      {"60 CJK", QString(60, QChar(0x955C)), true},
      {"61 CJK", QString(61, QChar(0x955C)), false},
      {"60 emoji", thumb.repeated(60), true},
      {"61 emoji", thumb.repeated(61), false},
      {"60 joined emoji", family.repeated(60), true},
      {"60 with blanks around", QStringLiteral("  ") + QString(60, u'a') + QStringLiteral(" \n"), true},
      {"blank", QStringLiteral(" \n\t "), false},
  };
  CreateApiTokenSheet sheet(nullptr, false);
  // One sheet serves all cases, so the result has to follow each change of text in both
  // directions. The button is checked beside canCreate() because its enabled state is updated
  // separately from asking the rule.
  for (const auto &c : cases) {
    sheet.nameField()->setText(c.name);
    EXPECT_EQ(sheet.canCreate(), c.allowed) << c.label;
    EXPECT_EQ(sheet.createButton()->isEnabled(), c.allowed) << c.label;
  }
  // Without a scope, or in the demo, nothing can be created.
  sheet.nameField()->setText(QStringLiteral("Claude"));
  for (const Scope scope : ApiAccessModel::allScopes()) sheet.scopeCheckBox(scope)->setChecked(false);
  EXPECT_FALSE(sheet.canCreate());
  sheet.scopeCheckBox(Scope::shots)->setChecked(true);
  EXPECT_TRUE(sheet.canCreate());
  // The demo sheet has a valid name and its initial scopes, so the demo flag alone is what blocks
  // creation.
  CreateApiTokenSheet demo(nullptr, true);
  demo.nameField()->setText(QStringLiteral("Claude"));
  EXPECT_FALSE(demo.canCreate());
}

TEST(ApiCodeBox, ConfirmsTheCopyThenShowsItsLabelAgain) {
  ApiCodeBox box(QStringLiteral("https://app.example/mcp"), QStringLiteral("复制"));
  EXPECT_EQ(box.copyButton()->label().symbol, QStringLiteral("doc.on.doc"));
  box.copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://app.example/mcp"));
  EXPECT_EQ(box.copyButton()->label().text, QStringLiteral("已复制"));
  EXPECT_EQ(box.copyButton()->label().symbol, QStringLiteral("checkmark"));
  // The wait is an upper bound of ten times the confirmation period, to allow for a slow machine;
  // it returns as soon as the label is back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isCopied(); }, 10 * ApiCodeBox::kConfirmMs));
  EXPECT_EQ(box.copyButton()->label().text, QStringLiteral("复制"));
  EXPECT_EQ(box.copyButton()->label().symbol, QStringLiteral("doc.on.doc"));
}

}  // namespace

#include "settings/AgentSnippets.h"

namespace {

// The shape depends on the tool: a single shell command for one, a JSON block for another. The
// texts are compared whole, because users paste them and a changed quote or indent would matter.
TEST(AgentSnippets, ConfigurationsCarryAddressAndToken) {
  const QString a = QStringLiteral("https://app.example/mcp");
  EXPECT_EQ(AgentSnippets::configuration(QStringLiteral("Claude Code"), a, QStringLiteral("qvp_x")),
            QStringLiteral("claude mcp add --transport http quorvane https://app.example/mcp --header \"Authorization: Bearer qvp_x\""));
  EXPECT_EQ(AgentSnippets::configuration(QStringLiteral("Orca"), a, QStringLiteral("qvp_x")),
            QStringLiteral("{\n  \"mcpServers\": {\n    \"quorvane\": {\n      \"type\": \"http\",\n      \"url\": \"https://app.example/mcp\",\n"
                           "      \"headers\": { \"Authorization\": \"Bearer qvp_x\" }\n    }\n  }\n}"));
  // This configuration leaves out the "type" entry that the one above has. The tool's name stays
  // the lookup key even though its label reads differently.
  EXPECT_FALSE(AgentSnippets::configuration(QStringLiteral("Cursor"), a, QStringLiteral("t")).contains(QStringLiteral("type")));
  EXPECT_EQ(AgentSnippets::toolLabel(QStringLiteral("Cursor")), QStringLiteral("Grok Build（原 Cursor）"));
}

}  // namespace

#include "AnimationClock.h"
#include "settings/AgentMarquee.h"
#include "ui/HoverTipPanel.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace {

TEST(AgentMarquee, ScrollsAtItsSpeedAndWrapsAfterOneRow) {
  AgentMarquee marquee;
  const int row = marquee.rowWidth();
  // The row width is the divisor of the wrap, so a width of zero would make the offsets below
  // meaningless.
  ASSERT_GT(row, 0);
  // The argument is in seconds: after one second the offset is the speed, reduced by whole rows.
  // After row / kSpeed seconds exactly one row has passed and the offset is back at 0.
  EXPECT_DOUBLE_EQ(marquee.scrollOffset(1.0), std::fmod(AgentMarquee::kSpeed, qreal(row)));
  EXPECT_NEAR(marquee.scrollOffset(row / AgentMarquee::kSpeed), 0.0, 1e-6);
  EXPECT_EQ(AgentMarquee::agents().size(), 6);
  EXPECT_EQ(marquee.accessibleName(), QStringLiteral("Claude、Claude Code、Codex、Grok Build、Orca、Antigravity"));
}

TEST(AgentMarquee, ScrollsOnTheAnimationClockAndResumesWhereThePauseLeftIt) {
  // Time moves only through advance(), in milliseconds, so positions can be compared with exact
  // distances without waiting.
  AnimationClock clock;
  AgentMarquee marquee;
  marquee.resize(400, AgentMarquee::kHeight);
  marquee.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&marquee));
  const qreal row = marquee.rowWidth();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&marquee, &leave);  // wherever the pointer started
  ASSERT_FALSE(marquee.isPaused());
  EXPECT_DOUBLE_EQ(marquee.rowOrigin(), 0.0);
  clock.advance(1000);
  // The row moves left, so its origin is the negative of the distance: 1000 ms give one kSpeed.
  EXPECT_NEAR(marquee.rowOrigin(), -AgentMarquee::kSpeed, 0.5);
  // The pointer over the strip holds it; off it, it goes on from there.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), marquee.mapToGlobal(QPointF(10, 10)));
  QCoreApplication::sendEvent(&marquee, &enter);
  ASSERT_TRUE(marquee.isPaused());
  const qreal held = marquee.rowOrigin();
  clock.advance(2000);
  EXPECT_DOUBLE_EQ(marquee.rowOrigin(), held);
  QCoreApplication::sendEvent(&marquee, &leave);
  EXPECT_FALSE(marquee.isPaused());
  // The 2000 ms spent paused must not be caught up, or the row would jump by two kSpeed on
  // leaving.
  EXPECT_NEAR(marquee.rowOrigin(), held, 0.5);
  // Past a whole row it wraps: always within one row width, back to the same place a row later.
  const qreal loopMs = row / AgentMarquee::kSpeed * 1000;
  // Rounding to whole milliseconds can miss the full loop by a fraction of a pixel, hence the
  // wider tolerance.
  clock.advance(qRound(loopMs));
  EXPECT_NEAR(marquee.rowOrigin(), held, 1.0);
  // Eight steps of a seventh of a loop cover more than one row, so the wrap is crossed at whatever
  // point the row started. The origin stays above -row and at most 0, which leaves no empty space
  // on the left.
  for (int i = 0; i < 8; ++i) {
    clock.advance(qRound(loopMs / 7));
    EXPECT_LE(marquee.rowOrigin(), 0.0);
    EXPECT_GT(marquee.rowOrigin(), -row);
  }
}

TEST(AgentMarquee, StandsStillAndCentredWithReducedMotion) {
  // The setting is shared by the whole process. It is on only while the marquee is built and then
  // reset for the tests that follow; the marquee stays still because it took the value at
  // construction.
  HoverTipPanel::setReduceMotion(true);
  AgentMarquee marquee;
  HoverTipPanel::setReduceMotion(false);
  // With 200 pixels more than the row, centring leaves 100 on each side, the origin expected below
  // and the start of the sweep.
  marquee.resize(marquee.rowWidth() + 200, AgentMarquee::kHeight);
  marquee.show();
  ASSERT_TRUE(marquee.isStill());
  EXPECT_DOUBLE_EQ(marquee.rowOrigin(), 100.0);
  // Items still answer the pointer: the first is marked, and the strip left of the row is empty.
  QTest::mouseMove(&marquee, QPoint(105, AgentMarquee::kHeight / 2));
  EXPECT_EQ(marquee.hovered(), 0);
  // Being hovered is immediate, but the mark fades in, so full emphasis has to be waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return marquee.emphasis(0) == 1.0; }, 2000));
  QTest::mouseMove(&marquee, QPoint(50, AgentMarquee::kHeight / 2));
  EXPECT_FALSE(marquee.hovered().has_value());
  // Across the row: each agent in turn, and the 30 between two agents (and after the last) marks none.
  QList<std::pair<int, int>> runs;  // (agent or -1, width)
  for (int x = 100; x < 100 + marquee.rowWidth(); ++x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, AgentMarquee::kHeight / 2), marquee.mapToGlobal(QPointF(x, 0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&marquee, &move);
    // -1 stands for "no agent", which lets gaps and agents share one list of runs.
    const int at = marquee.hovered().value_or(-1);
    // A run opens with width 0 when the answer changes, and the line below then counts the current
    // pixel, so a run's width is its number of pixels.
    if (runs.isEmpty() || runs.last().first != at) runs.append({at, 0});
    ++runs.last().second;
  }
  // Six agents and the gap after each make 12 runs, agents at even places and gaps at odd ones. A
  // gap may measure 29 to 31, since its edges need not fall on whole pixels.
  ASSERT_EQ(runs.size(), 12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(runs.at(2 * i).first, i);
    EXPECT_EQ(runs.at(2 * i + 1).first, -1);
    EXPECT_NEAR(runs.at(2 * i + 1).second, 30, 1);
  }
}

}  // namespace

#include "settings/ApiAccessSection.h"

#include <QLabel>

namespace {

// Each showing of the section starts again with the MCP steps and the developer block closed.
TEST(ApiAccessSection, ShowingAnewStartsWithTheMcpStepsAndTheRestBlockClosed) {
  // The section has no model here; the address is all that the steps and the REST block need for
  // this test.
  ApiAccessSection section(nullptr, false, {}, QStringLiteral("https://app.quorvane.example"));
  section.resize(640, 900);
  section.show();
  auto *mode = section.findChild<SettingsSegmented *>();
  QAbstractButton *developer = nullptr;
  for (auto *b : section.findChildren<QAbstractButton *>())
    if (b->accessibleName() == QStringLiteral("开发者：REST 接口")) developer = b;
  auto *rest = section.findChild<QWidget *>(QStringLiteral("developerRest"));
  ASSERT_TRUE(mode && developer && rest);
  // isVisible() is also false when an ancestor is hidden, so a label on a page that isn't shown
  // counts as not shown. A title that isn't found gives false too, which is why each title is also
  // expected to be visible once.
  const auto stepShown = [&](const QString &title) {
    for (auto *label : section.findChildren<QLabel *>())
      if (label->text() == title) return label->isVisible();
    return false;
  };
  // Both parts are moved away from their starting state first, otherwise the checks after showing
  // again would pass without any reset.
  mode->pickSegment(1);
  developer->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rest->isVisible(); }, 2000));
  EXPECT_TRUE(stepShown(QStringLiteral("把这段话发给你的 Agent")));
  section.hide();
  section.show();
  // No wait follows show(), so the reset must be complete by then, including the closing of the
  // block, which was allowed time when it opened.
  EXPECT_EQ(mode->selection().toInt(), 0);
  EXPECT_TRUE(stepShown(QStringLiteral("复制连接地址")));
  EXPECT_FALSE(stepShown(QStringLiteral("把这段话发给你的 Agent")));
  EXPECT_FALSE(developer->isChecked());
  EXPECT_FALSE(rest->isVisible());
}

}  // namespace
