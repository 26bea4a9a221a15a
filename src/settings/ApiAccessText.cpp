#include "settings/ApiAccessText.h"

#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ApiAccessText {

QString displayDate(const QString &timestamp, const QLocale &locale, const QTimeZone &zone) {
  static const QRegularExpression fraction(QStringLiteral("\\.\\d+"));
  static const QRegularExpression shape(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:?\\d{2})$"));
  QString text = timestamp;
  text.remove(fraction);
  if (shape.match(text).hasMatch()) {
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (parsed.isValid()) return locale.toString(parsed.toTimeZone(zone).date(), QLocale::ShortFormat);
  }
  return timestamp.left(10);
}

QString displayDate(const QString &timestamp) {
  return displayDate(timestamp, QLocale(LanguagePreferences::shared().resolvedLanguageCode().replace(u'-', u'_')),
                     QTimeZone::systemTimeZone());
}

QString accessText(const QStringList &scopes) {
  for (const QString &s : scopes) {
    if (s != QLatin1String("projects:read")) return qvtr("可写入");
  }
  return qvtr("只读");
}

QString useText(const std::optional<QString> &lastUsedAt) {
  return lastUsedAt ? qvtr("最近使用 %@", displayDate(*lastUsedAt)) : qvtr("尚未使用");
}

QString grantDetail(const ApiAccessModel::Grant &grant) {
  return QStringList{qvtr("授权于 %@", displayDate(grant.createdAt)), useText(grant.lastUsedAt),
                     accessText(grant.scopes)}
      .join(QStringLiteral(" · "));
}

QString tokenDetail(const ApiAccessModel::Token &token) {
  QString expiry;
  if (token.expired) {
    expiry = qvtr("已过期");
  } else if (token.expiresAt) {
    expiry = qvtr("%@ 到期", displayDate(*token.expiresAt));
  } else {
    expiry = qvtr("永不过期");
  }
  return QStringList{qvtr("创建于 %@", displayDate(token.createdAt)), useText(token.lastUsedAt), expiry,
                     accessText(token.scopes)}
      .join(QStringLiteral(" · "));
}

int liveCount(const ApiAccessModel::TokenList &list) {
  int n = 0;
  for (const auto &t : list.tokens) n += t.expired ? 0 : 1;
  return n;
}

QString countLine(const ApiAccessModel::TokenList &list) {
  return qvtr("已使用 %lld / %lld 个。", qint64(liveCount(list)), list.limit);
}

bool canCreate(const ApiAccessModel::TokenList &list) { return liveCount(list) < list.limit; }

}  // namespace ApiAccessText
