/*
 * Drives the form fields as a user would, with synthetic keys, clicks and input-method events, and
 * reads back their text, dates and popup state; beside these run direct tests of the text
 * normalisation, list sizing, calendar arithmetic and time-zone rules beneath them. Most widget
 * tests make a window that owns the field, then call settle() between a focus change or key and
 * the check that depends on it. The application language, the calendar's clock and the TZ variable
 * are shared by the whole process, so a test that changes one has to reset it or later tests would
 * see it.
 */
#include "Pictures.h"
#include "UiTestSupport.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "ui/CalendarGrid.h"
#include "ui/CalendarPanel.h"
#include "ui/ComboField.h"
#include "ui/DateField.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Fonts.h"
#include "ui/HoverRowList.h"
#include "ui/TextField.h"
#include "ui/SettingsSegmented.h"
#include "ui/TimeField.h"
#include "ui/TimePickerPanel.h"
#include "model/ShotFieldOptions.h"
#include "ui/TimeOfDay.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ShotFieldOptions::Category;

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits or underscores. The other two are UTF-8 bytes, decoded with fromUtf8 because some contain
// Chinese or full-width characters.
struct FocalCase {
  const char *name;
  const char *typed;
  const char *expected;
};

class FocalLength : public ::testing::TestWithParam<FocalCase> {};

TEST_P(FocalLength, Normalises) {
  EXPECT_EQ(ShotFieldOptions::normalizedFocalLength(QString::fromUtf8(GetParam().typed)),
            QString::fromUtf8(GetParam().expected));
}

// One number, or two joined by a dash or tilde, comes out without inner spaces and with a single
// "mm": "24 ～ 70mm" gives "24-70mm". Text of another shape, such as an aperture, three numbers or
// a point lacking a digit on one side, is only trimmed. Digits stay as typed, so "035" keeps its
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocalLength,
    ::testing::Values(FocalCase{"Bare", "35", "35mm"}, FocalCase{"UpperUnit", "35 MM", "35mm"},
                      FocalCase{"ChineseUnit", "35毫米", "35mm"}, FocalCase{"FullWidthTilde", "24 ～ 70mm", "24-70mm"},
                      FocalCase{"RangeWithoutUnit", "24-70", "24-70mm"}, FocalCase{"EnDash", "24–70 毫米", "24-70mm"},
                      FocalCase{"DecimalWithSpaces", "  35.5 ", "35.5mm"}, FocalCase{"LeadingZero", "035", "035mm"},
                      FocalCase{"Aperture", "f/2.8", "f/2.8"}, FocalCase{"LensAndAperture", "35mm f1.4", "35mm f1.4"},
                      FocalCase{"ThreeNumbers", "24-70-200", "24-70-200"}, FocalCase{"NoLeadingDigit", ".5", ".5"},
                      FocalCase{"TrailingDot", "35.", "35."}, FocalCase{"Blank", " \n ", ""},
                      FocalCase{"TrimmedOnly", " 50mm ", "50mm"}),
    [](const auto &info) { return std::string(info.param.name); });

// Switches the application language for one scope. The selection is set before the translations
// are applied, both on entry and on exit.
struct LanguageGuard {
  explicit LanguageGuard(AppLanguage language) {
    LanguagePreferences::shared().setSelection(language);
    LanguagePreferences::shared().applyTranslations();
  }
  // Goes back to simplified Chinese, not to the language found on entry, so an inner guard would
  // not restore the language of an outer one.
  ~LanguageGuard() {
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
  }
};

TEST(ComboMapping, CategoryValuesShowLocalisedAndStoreChinese) {
  LanguageGuard english(AppLanguage::english);
  // The stored value stays Chinese whatever the language; only the shown text is translated, and
  // storedText turns it back.
  const QString shown = ComboField::shownText(QStringLiteral("特写"), Category::size);
  EXPECT_EQ(shown, QStringLiteral("Close-up"));
  EXPECT_EQ(ComboField::storedText(shown, Category::size), QStringLiteral("特写"));
  // The way back needs the exact shown text: "close-up" differs in case from "Close-up", so it
  // counts as free text and is stored as typed.
  EXPECT_EQ(ComboField::storedText(QStringLiteral("close-up"), Category::size), QStringLiteral("close-up"));
  // Without a category nothing is looked up, and the spaces around the text survive.
  EXPECT_EQ(ComboField::storedText(QStringLiteral(" 特写 "), std::nullopt), QStringLiteral(" 特写 "));
  // A value outside the category's options has no translation and is shown as it is.
  EXPECT_EQ(ComboField::shownText(QStringLiteral("航拍"), Category::size), QStringLiteral("航拍"));
}

TEST(ComboMapping, TypedValueAndListSize) {
  const QStringList six = ShotFieldOptions::options(Category::size);
  // Only text that is neither a preset nor blank yields a typed value, which gets a row of its own
  // in the list. It is trimmed first, so " 航拍 " becomes "航拍".
  EXPECT_FALSE(ComboField::typedValue(QStringLiteral("中景"), six).has_value());
  EXPECT_FALSE(ComboField::typedValue(QStringLiteral("  "), six).has_value());
  EXPECT_EQ(ComboField::typedValue(QStringLiteral(" 航拍 "), six), QStringLiteral("航拍"));
  EXPECT_EQ(ComboField::listSize(six, std::nullopt, 100).height(), 200);
  // Four presets plus one typed value: the extra row counts towards the height.
  EXPECT_EQ(ComboField::listSize(six.mid(0, 4), QStringLiteral("航拍"), 100).height(), 175);
  // The width follows the third argument but is held between 120 and 220: 100 becomes 120, 180
  // stays, 400 becomes 220.
  EXPECT_EQ(ComboField::listSize(six, std::nullopt, 100).width(), 120);
  EXPECT_EQ(ComboField::listSize(six, std::nullopt, 180).width(), 180);
  EXPECT_EQ(ComboField::listSize(six, std::nullopt, 400).width(), 220);
  // An empty list still gets the minimum width and a height of 10 rather than an empty size.
  EXPECT_EQ(ComboField::listSize({}, std::nullopt, 0), QSize(120, 10));
  QStringList many;
  for (int i = 0; i < 20; ++i) many << QString::number(i);
  // Six rows take 200, so twenty would need far more than 292: the height is capped and the rest
  // has to scroll.
  EXPECT_EQ(ComboField::listSize(many, std::nullopt, 0).height(), 292);
}

struct ComboFixture : ::testing::Test {
  // Every value the field reports through onTextChanged, in order, so tests can check both the
  // last write and the number of writes.
  QStringList stored;
  std::unique_ptr<QWidget> window = makeWindow(600, 400);
  // Owned by the window once make() has run. A test that calls make() repeatedly deletes the
  // previous field itself.
  ComboField *field = nullptr;
  // The callback is attached last, so stored holds only changes that come after the set-up.
  void make(std::optional<Category> category, QStringList presets) {
    ComboField::Config config;
    config.presets = std::move(presets);
    config.category = category;
    field = new ComboField(config, window.get());
    field->setGeometry(20, 20, 160, 26);
    field->show();
    field->onTextChanged = [this](const QString &t) { stored << t; };
  }
};

// The rows of an open combo list: the scroll area's widget (they have no meta-object of their own,
// so a search by type would take any widget).
HoverRowList *rowsOf(ComboField *field) {
  // Gives null when there is no menu handle or no scroll area in it, so callers assert on the
  // result first. The cast is unchecked and relies on the scroll area holding a HoverRowList.
  auto *scroll = field->menuHandle() ? field->menuHandle()->content()->findChild<QScrollArea *>() : nullptr;
  return scroll ? static_cast<HoverRowList *>(scroll->widget()) : nullptr;
}

TEST_F(ComboFixture, FocusOpensListPickWritesStoredValue) {
  make(Category::size, ShotFieldOptions::options(Category::size));
  field->input()->setFocus();
  settle();
  ASSERT_TRUE(field->isMenuOpen());
  // The field is 26 high and the list hangs 6 below it, so the frame's top lies 32 under the
  // field's top, compared in screen coordinates.
  EXPECT_EQ(field->menuHandle()->visibleFrame().top(), field->mapToGlobal(QPoint(0, 26 + 6)).y());
  // The field is empty, so no typed-value row leads the list and row 4 is the preset at index 4.
  field->pickRow(4);
  EXPECT_EQ(stored.constLast(), QStringLiteral("特写"));
  EXPECT_FALSE(field->isMenuOpen());
  // Picking closes the list but leaves the keys in the input, so the user can go on typing.
  EXPECT_TRUE(field->input()->hasFocus());
}

// The list is as wide as its rows read in the application language, the chosen (bolder) row too.
TEST_F(ComboFixture, ListRowsReadWholeInLongerLanguages) {
  for (const AppLanguage language : {AppLanguage::english, AppLanguage::japanese}) {
    // Lives for one pass of the outer loop, so one language is reset before the next is set.
    LanguageGuard guard(language);
    for (const Category category : {Category::size, Category::movement, Category::shootingTime}) {
      const QStringList presets = ShotFieldOptions::options(category);
      make(category, presets);
      // Makes the last preset the chosen row, so its bolder, wider text is measured too.
      field->setText(presets.constLast());
      field->input()->setFocus();
      settle();
      ASSERT_TRUE(field->isMenuOpen());
      QWidget *list = field->menuHandle()->content();
      list->grab();  // paints the rows
      const QStringList cut = Pictures::cutTexts(list);
      EXPECT_TRUE(cut.isEmpty()) << ShotFieldOptions::rawValue(category).toStdString() << ": " << cut.join(u'|').toStdString();
      // Dropping the focus and settling lets the list close before its field is deleted.
      field->input()->clearFocus();
      settle();
      // make() only overwrites the pointer; without this the old fields would pile up in the
      // window until the test ends.
      delete field;
    }
  }
}

TEST_F(ComboFixture, FocalLengthNormalisedOnReturnAndBlur) {
  make(Category::focalLength, ShotFieldOptions::options(Category::focalLength));
  field->input()->setFocus();
  settle();
  QTest::keyClicks(field->input(), QStringLiteral("35"));
  QTest::keyClick(field->input(), Qt::Key_Return);
  // Return normalises the field's value and the visible input alike; either one alone could be
  // stale.
  EXPECT_EQ(field->text(), QStringLiteral("35mm"));
  EXPECT_EQ(field->input()->text(), QStringLiteral("35mm"));
  // With everything selected, the commit below replaces "35mm" instead of being added to it.
  field->input()->selectAll();
  QInputMethodEvent typing;  // CJK text arrives as an input-method commit
  typing.setCommitString(QStringLiteral("24～70 毫米"));
  QApplication::sendEvent(field->input(), &typing);
  // Counted after the commit has made its own writes, so the "+ 1" below stands for the single
  // write made by normalising on blur.
  const int writes = int(stored.size());
  field->input()->clearFocus();
  settle();
  EXPECT_EQ(field->text(), QStringLiteral("24-70mm"));
  EXPECT_FALSE(field->isMenuOpen());
  field->commitNormalisation();  // already normal: no second write
  EXPECT_EQ(int(stored.size()), writes + 1);
}

// Return picks only the row the keys highlighted; once the user types, or with the pointer over a
// row, Return keeps the typed text.
TEST_F(ComboFixture, ReturnKeepsTypedTextOverAHighlight) {
  const QStringList presets{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
  make(std::nullopt, presets);
  field->input()->setFocus();
  settle();
  ASSERT_TRUE(field->isMenuOpen());
  // Two Downs put a highlight on a row; the typing that follows has to cancel it, or Return would
  // replace "wide" with that row's value.
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClicks(field->input(), QStringLiteral("wide"));
  QTest::keyClick(field->input(), Qt::Key_Return);
  EXPECT_EQ(field->text(), QStringLiteral("wide"));

  auto *list = rowsOf(field);
  ASSERT_NE(list, nullptr);
  // Sent straight to the row widget, so the position is in its own coordinates, inside its first
  // rows.
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 15), QPointF(20, 15), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  // Proves that the pointer did highlight a row; otherwise the Return below would show nothing
  // about hover.
  ASSERT_GE(list->highlightedRow(), 0);
  QTest::keyClick(field->input(), Qt::Key_Return);
  EXPECT_EQ(field->text(), QStringLiteral("wide"));

  // The keys' own highlight still picks.
  field->closeMenu();
  field->openMenu();
  // The earlier pointer belongs to the menu just closed, so the rows are looked up again.
  list = rowsOf(field);
  ASSERT_NE(list, nullptr);
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Return);
  EXPECT_EQ(field->text(), presets[0]);  // the typed-value row first, then the first preset
}

TEST_F(ComboFixture, EscapeClosesListAndDropsFocus) {
  make(std::nullopt, {QStringLiteral("甲"), QStringLiteral("乙")});
  bool blurred = false;
  field->onBlur = [&blurred] { blurred = true; };
  field->input()->setFocus();
  settle();
  ASSERT_TRUE(field->isMenuOpen());
  QTest::keyClick(field->input(), Qt::Key_Escape);
  settle();
  // One Escape does both: it closes the list and takes the focus from the input, which in turn
  // runs onBlur.
  EXPECT_FALSE(field->isMenuOpen());
  EXPECT_FALSE(field->input()->hasFocus());
  EXPECT_TRUE(blurred);
}

TEST_F(ComboFixture, EmptyPresetsNeverOpen) {
  make(std::nullopt, {});
  field->input()->setFocus();
  settle();
  EXPECT_FALSE(field->isMenuOpen());
  // Without presets the field is a plain text input, and typed spaces are kept.
  QTest::keyClicks(field->input(), QStringLiteral(" a "));
  EXPECT_EQ(field->text(), QStringLiteral(" a "));
}

// The grid starts on the Sunday on or before the 1st and runs for 42 days whatever the month's
// length. 1 November 2025 is a Saturday, so six October days lead (from the 26th), then 30 of
// November and 6 of December.
TEST(CalendarGrid, AlwaysSixWeeksFromSunday) {
  struct Case {
    QDate month;
    QDate first;
    QDate last;
  };
  for (const Case &c : {Case{QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 3, 14)},     // starts on Sunday
                        Case{QDate(2025, 11, 30), QDate(2025, 10, 26), QDate(2025, 12, 6)},  // starts on Saturday
                        Case{QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2025, 1, 11)},
                        Case{QDate(2024, 2, 29), QDate(2024, 1, 28), QDate(2024, 3, 9)}}) {
    const auto days = CalendarGrid::gridDays(c.month);
    ASSERT_EQ(days.size(), 42);
    EXPECT_EQ(days.constFirst(), c.first) << qPrintable(c.month.toString());
    EXPECT_EQ(days.constLast(), c.last) << qPrintable(c.month.toString());
    // Qt numbers the days from Monday as 1, so 7 is Sunday.
    EXPECT_EQ(days.constFirst().dayOfWeek(), 7);
  }
}

TEST(CalendarGrid, StepsAndSymbols) {
  // The second argument is the number of steps, and the last chooses years (true) or months
  // (false).
  EXPECT_EQ(CalendarGrid::step(QDate(2026, 1, 15), -1, false), QDate(2025, 12, 15));
  // February has no 31st, so the day is cut back to the month's last one instead of running over
  // into March.
  EXPECT_EQ(CalendarGrid::step(QDate(2026, 1, 31), 1, false), QDate(2026, 2, 28));
  EXPECT_EQ(CalendarGrid::step(QDate(2026, 1, 15), 1, true), QDate(2027, 1, 15));
  EXPECT_EQ(CalendarGrid::firstOfMonth(QDate(2026, 5, 20), 8), QDate(2026, 8, 1));
  const QLocale zh(QStringLiteral("zh-Hans"));
  // The symbols begin with Sunday to match the grid's first column.
  EXPECT_EQ(CalendarGrid::weekdaySymbols(zh).constFirst(), QStringLiteral("日"));
  EXPECT_EQ(CalendarGrid::weekdaySymbols(QLocale(QStringLiteral("en"))).size(), 7);
  EXPECT_EQ(CalendarGrid::monthSymbols(zh).size(), 12);
  EXPECT_EQ(CalendarGrid::format(QDate(2025, 3, 7), QStringLiteral("yyyy 年 M 月 d 日"), zh),
            QStringLiteral("2025 年 3 月 7 日"));
}

// Gives each test a shown DateField bound to 15 August 2026, 09:30. The window must stay declared
// above the field: members are initialised in that order, and the field's initialiser uses the
// window.
struct DateFixture : ::testing::Test {
  std::unique_ptr<QWidget> window = makeWindow();
  DateField *field = new DateField({}, window.get());
  void SetUp() override {
    // Pins the calendar's idea of now, so that Today has a known result.
    CalendarGrid::setNowProvider([] { return QDateTime(QDate(2026, 3, 18), QTime(15, 42)); });
    field->setDate(QDateTime(QDate(2026, 8, 15), QTime(9, 30)));
    field->setGeometry(40, 40, 220, 34);
    field->show();
  }
  // The provider outlives the fixture, so it is cleared here to keep the pinned clock out of later
  // tests.
  void TearDown() override { CalendarGrid::setNowProvider({}); }
};

TEST_F(DateFixture, PickDayWritesMidnightAndCloses) {
  EXPECT_EQ(field->displayText(), QStringLiteral("2026 年 8 月 15 日"));
  QDateTime written;
  field->onDateChanged = [&written](const QDateTime &d) { written = d; };
  field->toggleCalendar();
  ASSERT_TRUE(field->isPickerOpen());
  CalendarPanel *panel = field->calendar();
  ASSERT_NE(panel, nullptr);
  // month() holds the bound date itself, not the first of its month.
  EXPECT_EQ(panel->month(), QDate(2026, 8, 15));
  // Goes back to July, whose grid begins with 28 June because 1 July 2026 is a Wednesday.
  panel->step(-1);
  panel->pickDay(QDate(2026, 6, 28));  // a grey day of the previous month
  // A picked day is written at midnight; the 09:30 of the old value is not carried over.
  EXPECT_EQ(written, QDateTime(QDate(2026, 6, 28), QTime(0, 0)));
  EXPECT_FALSE(field->isPickerOpen());
  field->toggleCalendar();
  EXPECT_EQ(field->calendar()->month(), QDate(2026, 6, 28));  // the bound date's month again
}

TEST_F(DateFixture, MonthPickerAndToday) {
  field->toggleCalendar();
  CalendarPanel *panel = field->calendar();
  // While a month is being picked the header shows the year alone, and step() moves by years
  // instead of months.
  panel->togglePickingMonth();
  EXPECT_EQ(panel->headerTitle(), QStringLiteral("2026 年"));
  panel->step(1);
  EXPECT_EQ(panel->month().year(), 2027);
  // Months count from 1, so 2 is February. Picking one returns to the day grid at the first of
  // that month.
  panel->pickMonth(2);
  EXPECT_FALSE(panel->pickingMonth());
  EXPECT_EQ(panel->month(), QDate(2027, 2, 1));
  EXPECT_EQ(panel->headerTitle(), QStringLiteral("2027 年 2 月"));
  EXPECT_EQ(field->date().date(), QDate(2026, 8, 15));  // browsing writes nothing
  panel->pickToday();
  // Today writes the current moment with its time, 15:42, unlike a picked day, which gets
  // midnight.
  EXPECT_EQ(field->date(), QDateTime(QDate(2026, 3, 18), QTime(15, 42)));
  EXPECT_FALSE(field->isPickerOpen());
}

TEST_F(DateFixture, OutsideClickClosesThroughTheFlag) {
  field->toggleCalendar();
  ASSERT_TRUE(field->isPickerOpen());
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(800, 550));
  settle();
  EXPECT_FALSE(field->isPickerOpen());
}

// Plain date and time fields start their text where the layout puts them; their fill reaches
// 6 px past that edge. Bordered fields sit where they are put.
TEST(PlainFields, TextStartsAtTheLayoutEdge) {
  struct Case {
    const char *name;
    // A factory, so that each case builds a fresh widget without a parent, which the layout then
    // hands to that case's window.
    std::function<QWidget *()> make;
    int outdent;
  };
  const QFont font = qvFont(16, QFont::DemiBold);
  const std::vector<Case> cases{
      {"plain date", [font] { return new DateField({false, font, false, true}); }, 6},
      {"plain time", [font] { return new TimeField({font, false, true}); }, 6},
      {"bordered date", [font] { return new DateField({true, font, false, false}); }, 0},
      {"dense time", [font] { return new TimeField({font, true, false}); }, 0},
  };
  for (const Case &c : cases) {
    auto window = makeWindow(400, 120);
    auto *row = new QHBoxLayout(window.get());
    row->setContentsMargins(30, 20, 0, 0);
    QWidget *field = c.make();
    row->addWidget(field, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addStretch(1);
    window->show();
    row->activate();
    settle();
    EXPECT_EQ(field->x(), 30 - c.outdent) << c.name;
    // The left edge moves out by the outdent and the width grows by as much, so the right edge
    // stays put: 24 + hint + 6 equals 30 + hint.
    EXPECT_EQ(field->width(), field->sizeHint().width() + c.outdent) << c.name;
    // A layout pass that moves it again is followed as well.
    row->setContentsMargins(50, 20, 0, 0);
    row->activate();
    settle();
    EXPECT_EQ(field->x(), 50 - c.outdent) << c.name;
  }
}

// Names the zone explicitly, so the daylight-saving cases come out the same whatever zone the
// machine is set to.
class BerlinTime : public ::testing::Test {
protected:
  QTimeZone berlin{QByteArrayLiteral("Europe/Berlin")};
  QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), berlin);
  }
};

TEST_F(BerlinTime, SetsHourAndMinuteOnTheSameDay) {
  const QDateTime start = at(2026, 5, 4, 14, 35, 20);
  EXPECT_EQ(TimeOfDay::parts(start, berlin), std::make_pair(14, 35));
  const auto hour = TimeOfDay::withTime(start, 7, 35, berlin);
  ASSERT_TRUE(hour);
  // The seconds go to zero: 14:35:20 with hour 7 becomes 07:35:00, not 07:35:20.
  EXPECT_EQ(*hour, at(2026, 5, 4, 7, 35, 0));
  const auto minute = TimeOfDay::withTime(*hour, 7, 5, berlin);
  ASSERT_TRUE(minute);
  EXPECT_EQ(*minute, at(2026, 5, 4, 7, 5, 0));
  // An hour outside 0 to 23 gives no value rather than rolling into the next day.
  EXPECT_FALSE(TimeOfDay::withTime(start, 24, 0, berlin));
}

TEST_F(BerlinTime, SkippedTimeTakesTheNextExistingTime) {
  // 29 March 2026: clocks jump from 02:00 to 03:00.
  const auto result = TimeOfDay::withTime(at(2026, 3, 29, 10, 0), 2, 30, berlin);
  // 02:30 falls in the gap, and the result is 03:00, where the gap ends, not 03:30, which adding
  // the missing hour would give.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toTimeZone(berlin).time(), QTime(3, 0));
  EXPECT_EQ(result->toTimeZone(berlin).date(), QDate(2026, 3, 29));
}

TEST_F(BerlinTime, RepeatedTimeTakesTheFirstOccurrence) {
  // 25 October 2026: 02:00-03:00 happens twice (CEST, then CET).
  const auto result = TimeOfDay::withTime(at(2026, 10, 25, 12, 0), 2, 30, berlin);
  ASSERT_TRUE(result);
  // Compared in UTC because both occurrences read 02:30 locally. The first is in CEST (UTC+2), so
  // 00:30 UTC; the second would be 01:30 UTC.
  EXPECT_EQ(result->toUTC(), QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC));
}

TEST_F(BerlinTime, FieldPicksKeepThePopoverOpen) {
  auto window = makeWindow();
  // On the stack below the window, so it is destroyed first and leaves the window's children
  // before the window deletes them.
  TimeField field({}, window.get());
  field.setTimeZone(berlin);
  field.setDate(at(2026, 3, 29, 14, 35, 20));
  field.setGeometry(20, 20, 80, 30);
  field.show();
  EXPECT_EQ(field.displayText(), QStringLiteral("14:35"));
  field.togglePicker();
  ASSERT_NE(field.picker(), nullptr);
  settle();
  QScrollBar *hours = field.picker()->hourList()->verticalScrollBar();
  EXPECT_GT(hours->value(), 0);  // the current hour is centred
  // Column 0 holds the hours and column 1 the minutes.
  field.picker()->clickRow(0, 2);  // 02:35 is skipped by the clock change: the next existing time
  EXPECT_EQ(field.displayText(), QStringLiteral("03:00"));
  field.picker()->clickRow(1, 5);
  // The next pick builds on the adjusted 03:00, not on the skipped 02:35, so minute 5 gives 03:05.
  EXPECT_EQ(field.date(), at(2026, 3, 29, 3, 5, 0));
  EXPECT_TRUE(field.isPickerOpen());
}

TEST(TimeZoneFromEnvironment, LocalTimeFollowsTZ) {
  const QByteArray saved = qgetenv("TZ");
  qputenv("TZ", "Europe/Berlin");
  // Makes the C library read TZ again; setting the variable alone need not change a zone already
  // loaded.
  tzset();
  const QDateTime local(QDate(2026, 3, 29), QTime(10, 0));
  const auto result = TimeOfDay::withTime(local, 2, 30, QTimeZone::systemTimeZone());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toLocalTime().time(), QTime(3, 0));
  // qgetenv gives an empty array for an unset variable too, so empty is put back as unset.
  if (saved.isEmpty())
    qunsetenv("TZ");
  else
    qputenv("TZ", saved);
  tzset();
}

}  // namespace

namespace {

TEST_F(ComboFixture, ArrowsMoveThroughTheListAndReturnPicks) {
  make(std::nullopt, {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
  field->input()->setFocus();
  settle();
  ASSERT_TRUE(field->isMenuOpen());
  // The field is empty, so the list holds only presets and nothing is highlighted yet: the first
  // Down reaches 甲, the second 乙.
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Return);
  EXPECT_EQ(field->text(), QStringLiteral("乙"));
  EXPECT_FALSE(field->isMenuOpen());
  EXPECT_TRUE(field->input()->hasFocus());
  // Down opens the closed list again; a typed value leads it and Return keeps it.
  field->input()->clear();
  QTest::keyClicks(field->input(), QStringLiteral("x"));
  // This Down only opens the list. The next one highlights the first row, which is the typed "x".
  QTest::keyClick(field->input(), Qt::Key_Down);
  ASSERT_TRUE(field->isMenuOpen());
  QTest::keyClick(field->input(), Qt::Key_Down);
  QTest::keyClick(field->input(), Qt::Key_Return);
  EXPECT_EQ(field->text(), QStringLiteral("x"));
  EXPECT_FALSE(field->isMenuOpen());
}

}  // namespace

namespace {

// The date, time and segmented pickers work from the keyboard alone; a picker opened by Return
// gives the keys back to its field when Escape closes it.
TEST_F(BerlinTime, PickersAnswerTheirKeys) {
  auto window = makeWindow();
  // A widget reports hasFocus() only in the active window, so the focus checks below depend on
  // this.
  QApplication::setActiveWindow(window.get());
  auto *time = new TimeField({}, window.get());
  time->setTimeZone(berlin);
  time->setDate(at(2026, 6, 1, 23, 59, 0));
  auto *date = new DateField({}, window.get());
  date->setDate(QDateTime(QDate(2026, 8, 31), QTime(0, 0)));
  auto *segments = new SettingsSegmented({{1, QStringLiteral("甲")}, {2, QStringLiteral("乙")}, {3, QStringLiteral("丙")}}, 1, window.get());
  time->setGeometry(20, 20, 80, 30);
  date->setGeometry(20, 60, 220, 34);
  segments->setGeometry(20, 110, 200, 30);
  for (QWidget *w : {static_cast<QWidget *>(time), static_cast<QWidget *>(date), static_cast<QWidget *>(segments)}) w->show();

  time->setFocus(Qt::TabFocusReason);
  // Up raises the minute, here 59 to 00, without carrying into the hour.
  QTest::keyClick(time, Qt::Key_Up);  // the minute wraps within its hour
  EXPECT_EQ(time->displayText(), QStringLiteral("23:00"));
  QTest::keyClick(time, Qt::Key_Left);
  // The hour wraps as well, 23 to 00, and the date stays on 1 June.
  QTest::keyClick(time, Qt::Key_Up);
  EXPECT_EQ(time->displayText(), QStringLiteral("00:00"));
  EXPECT_EQ(time->date().date(), QDate(2026, 6, 1));
  QTest::keyClick(time, Qt::Key_Return);
  settle();
  ASSERT_TRUE(time->isPickerOpen());
  // The open picker holds the keys, so Escape goes to whichever widget has the focus, not to the
  // field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(time->isPickerOpen());
  EXPECT_TRUE(time->hasFocus());

  // Tab order follows the order of creation, which is why the date field comes after the time
  // field.
  QTest::keyClick(time, Qt::Key_Tab);
  ASSERT_TRUE(date->hasFocus());
  // On the closed field Up adds a day and crosses the month: 31 August becomes 1 September.
  QTest::keyClick(date, Qt::Key_Up);
  EXPECT_EQ(date->date(), QDateTime(QDate(2026, 9, 1), QTime(0, 0)));
  QTest::keyClick(date, Qt::Key_Space);
  EXPECT_TRUE(date->isPickerOpen());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(date->isPickerOpen());

  segments->setFocus(Qt::TabFocusReason);
  QList<QVariant> picked;
  segments->onSelectionChanged = [&picked](const QVariant &v) { picked << v; };
  // From 1 the keys lead to 2, then 3, then nowhere, then back to 2; the Right that cannot move
  // must not report a selection.
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) QTest::keyClick(segments, key);
  EXPECT_EQ(picked, (QList<QVariant>{2, 3, 2}));  // no step past the last segment
}

}  // namespace

namespace {

// An opened picker keeps the keys: Tab goes round its own lists, never to the window behind; the
// calendar's arrows walk the days across months and Return picks; the time lists' arrows pick;
// the keys come back to the field when it closes.
TEST_F(BerlinTime, OpenedPickersKeepTheKeysAndTheirArrowsChoose) {
  auto window = makeWindow();
  QApplication::setActiveWindow(window.get());
  // A second place for the focus to go, so that a Tab escaping from a picker would be noticed.
  auto *behind = new TextField({QStringLiteral("后面")}, window.get());
  auto *date = new DateField({}, window.get());
  date->setDate(QDateTime(QDate(2026, 8, 31), QTime(0, 0)));
  auto *time = new TimeField({}, window.get());
  time->setTimeZone(berlin);
  time->setDate(at(2026, 6, 1, 23, 59, 0));
  behind->setGeometry(20, 300, 200, 30);
  date->setGeometry(20, 20, 220, 34);
  time->setGeometry(300, 20, 80, 30);
  for (QWidget *w : {static_cast<QWidget *>(behind), static_cast<QWidget *>(date), static_cast<QWidget *>(time)}) w->show();
  // Looks up the focused widget for each key, so the keys follow the focus into and out of the
  // pickers as real ones do.
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    settle();
  };

  date->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  CalendarPanel *calendar = date->calendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->hasFocus());
  EXPECT_EQ(calendar->cursor(), QDate(2026, 8, 31));
  key(Qt::Key_Tab);
  key(Qt::Key_Backtab);
  EXPECT_TRUE(calendar->hasFocus());
  struct Step {
    Qt::Key key;
    QDate cursor;
  };
  // Left and Right move by a day, Up and Down by a week, Page Up by a month. Each step starts from
  // the one before: 31 August, Right to 1 September, Up to 25 August, and so on to 7 August.
  for (const Step &s : {Step{Qt::Key_Right, QDate(2026, 9, 1)}, Step{Qt::Key_Up, QDate(2026, 8, 25)},
                        Step{Qt::Key_Down, QDate(2026, 9, 1)}, Step{Qt::Key_Down, QDate(2026, 9, 8)},
                        Step{Qt::Key_Left, QDate(2026, 9, 7)}, Step{Qt::Key_PageUp, QDate(2026, 8, 7)}}) {
    key(s.key);
    EXPECT_EQ(calendar->cursor(), s.cursor) << int(s.key);
    EXPECT_EQ(calendar->month().month(), s.cursor.month()) << "the shown month follows the cursor";
  }
  EXPECT_EQ(date->date().date(), QDate(2026, 8, 31));  // moving writes nothing
  key(Qt::Key_Return);
  EXPECT_EQ(date->date(), QDateTime(QDate(2026, 8, 7), QTime(0, 0)));
  EXPECT_FALSE(date->isPickerOpen());
  EXPECT_TRUE(date->hasFocus());
  key(Qt::Key_Space);
  ASSERT_TRUE(date->isPickerOpen());
  key(Qt::Key_Escape);
  EXPECT_FALSE(date->isPickerOpen());
  EXPECT_TRUE(date->hasFocus());

  time->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Right);  // the minute
  key(Qt::Key_Return);
  ASSERT_TRUE(time->isPickerOpen());
  QWidget *minutes = time->picker()->minuteList()->widget();
  QWidget *hours = time->picker()->hourList()->widget();
  // Opened with the minute chosen in the field, the picker gives the keys to its minute list.
  EXPECT_TRUE(minutes->hasFocus());
  key(Qt::Key_Down);  // 59 -> 00, round
  EXPECT_EQ(time->displayText(), QStringLiteral("23:00"));
  // In the lists Up goes to the row above, so the value falls, 00 to 59; on the closed field Up
  // raises it.
  key(Qt::Key_Up);
  EXPECT_EQ(time->displayText(), QStringLiteral("23:59"));
  key(Qt::Key_Tab);
  EXPECT_TRUE(hours->hasFocus());
  key(Qt::Key_Tab);
  EXPECT_TRUE(minutes->hasFocus()) << "Tab goes round the two lists";
  // From the minutes back to the hours, where Up takes 23 to 22.
  key(Qt::Key_Backtab);
  key(Qt::Key_Up);
  EXPECT_EQ(time->displayText(), QStringLiteral("22:59"));
  EXPECT_TRUE(time->isPickerOpen());
  key(Qt::Key_Escape);
  EXPECT_FALSE(time->isPickerOpen());
  EXPECT_TRUE(time->hasFocus());
  EXPECT_FALSE(behind->hasFocus());
}

}  // namespace
