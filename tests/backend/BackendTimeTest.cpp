/*
 * Checks two timestamp parsers against one table, where each text comes with the instant that
 * either parser should give or with nothing. The parsers report bad input as an empty optional,
 * not by throwing. A separate test sends the formatter's output back through both parsers and
 * checks that it is written in UTC.
 */
#include "backend/BackendTime.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Builds the expected instants; the month is 1 to 12, as QDate counts it.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// Two expectations are kept because the parsers differ on one entry, the offset without a colon.
struct TimeCase {
  const char *name;
  std::optional<QString> text;
  std::optional<QDateTime> backend;  // parseBackendTimestamp
  std::optional<QDateTime> iso;      // parseISO8601Date
};

class TimeParsers : public ::testing::TestWithParam<TimeCase> {};

// QDateTime equality compares instants, so a result held in another zone would still match.
TEST_P(TimeParsers, GiveTheInstantOrNothing) {
  const TimeCase &c = GetParam();
  EXPECT_EQ(parseBackendTimestamp(c.text), c.backend);
  EXPECT_EQ(parseISO8601Date(c.text), c.iso);
}

// Offsets are subtracted: 20:34:56+08:00 is 12:34:56 UTC, and 00:30 on 1 May at +08:00 falls on 30
// April. Digits past the millisecond are cut: .123987 gives 123 where rounding would give 124, and
// .999999999 stays at 999 instead of moving into the next second.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeParsers,
    ::testing::Values(
        TimeCase{"absent", std::nullopt, std::nullopt, std::nullopt},
        TimeCase{"empty", QString(), std::nullopt, std::nullopt},
        TimeCase{"word", QStringLiteral("yesterday"), std::nullopt, std::nullopt},
        TimeCase{"bareDate", QStringLiteral("2024-05-01"), std::nullopt, std::nullopt},
        TimeCase{"noZone", QStringLiteral("2024-05-01T12:34:56"), std::nullopt, std::nullopt},
        TimeCase{"wholeSecondsZ", QStringLiteral("2024-05-01T12:34:56Z"), utc(2024, 5, 1, 12, 34, 56),
                 utc(2024, 5, 1, 12, 34, 56)},
        TimeCase{"millisZ", QStringLiteral("2024-05-01T12:34:56.789Z"), utc(2024, 5, 1, 12, 34, 56, 789),
                 utc(2024, 5, 1, 12, 34, 56, 789)},
        TimeCase{"oneDigit", QStringLiteral("2024-05-01T12:34:56.2Z"), utc(2024, 5, 1, 12, 34, 56, 200),
                 utc(2024, 5, 1, 12, 34, 56, 200)},
        TimeCase{"sixDigitsCutNotRounded", QStringLiteral("2024-05-01T12:34:56.123987+00:00"),
                 utc(2024, 5, 1, 12, 34, 56, 123), utc(2024, 5, 1, 12, 34, 56, 123)},
        TimeCase{"nineDigits", QStringLiteral("2024-05-01T12:34:56.999999999Z"), utc(2024, 5, 1, 12, 34, 56, 999),
                 utc(2024, 5, 1, 12, 34, 56, 999)},
        TimeCase{"offsetWithColon", QStringLiteral("2024-05-01T20:34:56+08:00"), utc(2024, 5, 1, 12, 34, 56),
                 utc(2024, 5, 1, 12, 34, 56)},
        TimeCase{"negativeOffset", QStringLiteral("2024-05-01T07:34:56.5-05:00"), utc(2024, 5, 1, 12, 34, 56, 500),
                 utc(2024, 5, 1, 12, 34, 56, 500)},
        TimeCase{"compactOffsetOnlyForIso", QStringLiteral("2024-05-01T20:34:56+0800"), std::nullopt,
                 utc(2024, 5, 1, 12, 34, 56)},
        TimeCase{"dotWithoutDigits", QStringLiteral("2024-05-01T12:34:56.Z"), std::nullopt, std::nullopt},
        TimeCase{"impossibleDate", QStringLiteral("2024-02-30T12:00:00Z"), std::nullopt, std::nullopt},
        TimeCase{"dayRollsOverWithOffset", QStringLiteral("2024-05-01T00:30:00+08:00"), utc(2024, 4, 30, 16, 30, 0),
                 utc(2024, 4, 30, 16, 30, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimeParsers, WireFormatRoundTrips) {
  // The wire format carries three fraction digits, so a value in whole milliseconds survives the
  // round trip unchanged.
  const QDateTime t = utc(2025, 3, 1, 8, 15, 30, 250);
  EXPECT_EQ(formatBackendTimestamp(t), QStringLiteral("2025-03-01T08:15:30.250Z"));
  EXPECT_EQ(parseBackendTimestamp(formatBackendTimestamp(t)), t);
  EXPECT_EQ(parseISO8601Date(formatBackendTimestamp(t)), t);
  // An instant given in another zone is written in UTC.
  EXPECT_EQ(formatBackendTimestamp(QDateTime(QDate(2025, 3, 1), QTime(0, 0), QTimeZone(8 * 3600))),
            QStringLiteral("2025-02-28T16:00:00.000Z"));
}

}  // namespace
