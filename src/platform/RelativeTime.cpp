/*
 * Picks the largest unit the distance between two times fills, cuts the amount to a whole number
 * and lets ICU word it in the application language. The ICU formatter is kept per thread and
 * rebuilt when the language changes.
 */
#include "platform/RelativeTime.h"

#include "platform/LanguagePreferences.h"

#include <QLocale>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>
#include <cmath>
#include <memory>

QString relativeTimeText(const QDateTime &when, const QDateTime &now, RelativeTimeStyle style) {
  // Negative for the past and positive for the future; ICU takes the direction from this sign.
  const double seconds = double(now.msecsTo(when)) / 1000.0;
  const double magnitude = std::fabs(seconds);
  URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
  double value = seconds;
  // Tested from the largest unit down, so the first match wins: -90000 s is past 86400, giving
  // days and about -1.04.
  if (magnitude >= 365 * 86400.0) unit = UDAT_REL_UNIT_YEAR, value = seconds / (365 * 86400.0);
  else if (magnitude >= 30 * 86400.0) unit = UDAT_REL_UNIT_MONTH, value = seconds / (30 * 86400.0);
  else if (magnitude >= 7 * 86400.0) unit = UDAT_REL_UNIT_WEEK, value = seconds / (7 * 86400.0);
  else if (magnitude >= 86400.0) unit = UDAT_REL_UNIT_DAY, value = seconds / 86400.0;
  else if (magnitude >= 3600.0) unit = UDAT_REL_UNIT_HOUR, value = seconds / 3600.0;
  else if (magnitude >= 60.0) unit = UDAT_REL_UNIT_MINUTE, value = seconds / 60.0;
  // Cuts toward zero, so 119 s is 1 minute and not 2. Only seconds can come to 0.
  value = std::trunc(value);

  // One formatter per language, made on first use (making one costs far more than formatting).
  thread_local QString formatterLocale;
  thread_local std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
  UErrorCode status = U_ZERO_ERROR;
  const QString localeName = appLocale().name();
  if (!formatter || formatterLocale != localeName) {
    const icu::Locale locale(localeName.toUtf8().constData());
    formatter = std::make_unique<icu::RelativeDateTimeFormatter>(locale, nullptr, UDAT_STYLE_LONG,
                                                                 UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) {
      // Without the reset, a formatter that failed to build would be kept and tried by the next
      // call.
      formatter.reset();
      return {};
    }
    formatterLocale = localeName;
  }
  icu::UnicodeString out;
  if (style == RelativeTimeStyle::named) formatter->format(value, unit, out, status);
  else formatter->formatNumeric(value, unit, out, status);
  if (U_FAILURE(status)) return {};
  // Copies the UTF-16 text, because the buffer belongs to `out` and ends with it.
  return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}
