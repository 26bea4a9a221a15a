#pragma once

#include <QString>
#include <optional>

// Readings of a typed phone number and the digit rules shared by the account screens.
namespace PhoneNumberForms {

// True when the first code point of `ch` has a Unicode numeric type (decimal, digit or numeric):
// ASCII and full-width digits, digits of other scripts, fractions, circled numbers, CJK numerals.
bool isNumericCodePoint(char32_t ch);

// The numeric characters of `text` (by first code point of each user-perceived character), in order.
QString numericCharacters(const QString &text);

// Decimal digits of any script (Unicode Nd) mapped to ASCII; everything else unchanged. Applied to
// codes and numbers when they are sent, so a full-width IME does not reach the service.
QString asciiDigits(const QString &text);

}  // namespace PhoneNumberForms

// International form "+" and digits, or nothing.
std::optional<QString> normalizedPhoneNumber(const QString &input);
// The eleven mainland mobile digits, or nothing.
std::optional<QString> mainlandMobileDigits(const QString &input);
// "+86 138 0013 8000", or nothing.
std::optional<QString> formattedMainlandPhone(const QString &input);
