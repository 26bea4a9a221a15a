#pragma once

#include "settings/ApiAccessModel.h"

#include <QLocale>
#include <QString>
#include <QTimeZone>

// The texts the API access section shows for tokens and grants.
namespace ApiAccessText {

// A server timestamp as a numeric date in `zone` and `locale`; the first ten characters when it
// does not read as an ISO 8601 date-time with a zone.
QString displayDate(const QString &timestamp, const QLocale &locale, const QTimeZone &zone);
QString displayDate(const QString &timestamp);  // system zone, application language
// "只读" when every scope is "projects:read" (also none), else "可写入".
QString accessText(const QStringList &scopes);
QString useText(const std::optional<QString> &lastUsedAt);
QString grantDetail(const ApiAccessModel::Grant &grant);
// Second detail line of a token row.
QString tokenDetail(const ApiAccessModel::Token &token);
// Unexpired tokens of the list.
int liveCount(const ApiAccessModel::TokenList &list);
// "已使用 N / L 个。"
QString countLine(const ApiAccessModel::TokenList &list);
bool canCreate(const ApiAccessModel::TokenList &list);

}  // namespace ApiAccessText
