#include "team/InviteTexts.h"

#include "platform/Graphemes.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QRegularExpression>
#include <QUrl>

namespace InviteTexts {

QString rawValue(ProjectInviteExpiry expiry) {
  switch (expiry) {
    case ProjectInviteExpiry::oneDay: return QStringLiteral("oneDay");
    case ProjectInviteExpiry::sevenDays: return QStringLiteral("sevenDays");
    case ProjectInviteExpiry::never: break;
  }
  return QStringLiteral("never");
}

std::optional<ProjectInviteExpiry> expiryFromRaw(const QString &raw) {
  for (ProjectInviteExpiry e : kAllInviteExpiries)
    if (rawValue(e) == raw) return e;
  return std::nullopt;
}

QString label(ProjectInviteExpiry expiry) {
  switch (expiry) {
    case ProjectInviteExpiry::oneDay: return qvtr("1 天");
    case ProjectInviteExpiry::sevenDays: return qvtr("7 天");
    case ProjectInviteExpiry::never: break;
  }
  return qvtr("永久");
}

std::optional<QDateTime> expiresAt(ProjectInviteExpiry expiry, const QDateTime &now) {
  switch (expiry) {
    case ProjectInviteExpiry::oneDay: return now.addDays(1);
    case ProjectInviteExpiry::sevenDays: return now.addDays(7);
    case ProjectInviteExpiry::never: break;
  }
  return std::nullopt;
}

QString statusText(const InviteSync::ManagedInvite &invite, const QDateTime &now) {
  if (invite.revokedAt) return qvtr(QvMeaning{"revoke"}, "已撤销");
  if (invite.expiresAt && *invite.expiresAt <= now) return qvtr("已过期");
  return qvtr("有效");
}

QString creatorText(const InviteSync::ManagedInvite &invite, const std::optional<QString> &signedInUserID,
                    const QList<EffectiveProjectMember> &members) {
  const QString creator = invite.createdBy.toString(QUuid::WithoutBraces).toLower();
  if (signedInUserID && signedInUserID->toLower() == creator) return qvtr("你");
  for (const EffectiveProjectMember &m : members)
    if (MemberAccess::userKey(m.userID) == creator) return m.displayName;
  return qvtr("项目成员");
}

QString expiryText(const InviteSync::ManagedInvite &invite) {
  if (!invite.expiresAt) return qvtr("永久有效");
  return qvtr("有效至 %@", formattedInAppLanguage(invite.expiresAt->toLocalTime(), DateStyle::abbreviated, TimeStyle::omitted));
}

}  // namespace InviteTexts

namespace InviteToken {

namespace {
bool isSeparator(QChar c) {
  static const QString separators = QStringLiteral(" \n\t\r/.,?&=#") + QChar(0xFF0C) + QChar(0x3002);
  return separators.contains(c);
}

std::optional<QString> longEnough(const QString &candidate) {
  const QString token = trimSeparators(candidate);
  if (Graphemes::count(token) < kMinimumLength) return std::nullopt;
  return token;
}
}  // namespace

QString trimSeparators(const QString &text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && isSeparator(text.at(start))) ++start;
  while (end > start && isSeparator(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

std::optional<QString> fromURL(const QUrl &url) {
  QStringList parts = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return std::nullopt;
  const qsizetype marker = parts.indexOf(QStringLiteral("invite"));
  const QString candidate = marker >= 0 && marker + 1 < parts.size() ? parts.at(marker + 1) : parts.last();
  return longEnough(candidate);
}

std::optional<QString> extract(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl whole(trimmed, QUrl::StrictMode);
  if (whole.isValid() && !trimmed.contains(QRegularExpression(QStringLiteral("\\s"))))
    if (auto token = fromURL(whole)) return token;
  // A link inside a sentence ends at white space or full-width punctuation.
  static const QRegularExpression link(QStringLiteral("(?:[A-Za-z][A-Za-z0-9+.-]*://|www\\.)[^\\s\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}]+"));
  const QRegularExpressionMatch match = link.match(trimmed);
  if (match.hasMatch()) {
    QString found = match.captured(0);
    if (found.startsWith(QLatin1String("www."))) found.prepend(QStringLiteral("http://"));
    if (auto token = fromURL(QUrl(found))) return token;
  }
  const QStringList words = trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  return longEnough(words.isEmpty() ? trimmed : words.first());
}

bool isTeamInvite(const QString &text) { return text.toLower().contains(QLatin1String("team-invite")); }

}  // namespace InviteToken
