#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The two parsers of backend time texts. Both are pure and never fail: an unusable text gives
// nothing.

// RFC 3339 date-time "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)". A fraction of any length is
// cut (not rounded) to milliseconds. A bare date, a missing zone or an empty text gives nothing.
std::optional<QDateTime> parseBackendTimestamp(const std::optional<QString> &text);

// ISO 8601 date-time where a fraction is expected exactly when the text holds a "."; the zone is
// "Z" or an offset written "±HHMM" or "±HH:MM". An empty text gives nothing.
std::optional<QDateTime> parseISO8601Date(const std::optional<QString> &text);

// The wire form of an instant the client sends: UTC, three fraction digits, "Z"
// (2025-03-01T08:15:30.250Z).
QString formatBackendTimestamp(const QDateTime &instant);
