#pragma once

#include "sync/InviteSync.h"
#include "team/MemberAccess.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// How long a new project invite link stays valid.
enum class ProjectInviteExpiry { oneDay, sevenDays, never };
inline constexpr std::array<ProjectInviteExpiry, 3> kAllInviteExpiries{
    ProjectInviteExpiry::oneDay, ProjectInviteExpiry::sevenDays, ProjectInviteExpiry::never};

namespace InviteTexts {

QString rawValue(ProjectInviteExpiry expiry);
// Exactly one of the three raw values; anything else gives nothing.
std::optional<ProjectInviteExpiry> expiryFromRaw(const QString &raw);
// "1 天", "7 天", "永久" in the application language.
QString label(ProjectInviteExpiry expiry);
// The calendar date 1 or 7 days after `now`; none for `never`.
std::optional<QDateTime> expiresAt(ProjectInviteExpiry expiry, const QDateTime &now = QDateTime::currentDateTime());

// "已撤销", "已过期" (expiry at or before now) or "有效".
QString statusText(const InviteSync::ManagedInvite &invite, const QDateTime &now = QDateTime::currentDateTimeUtc());
// "你" for the signed-in user, else the member's name, else "项目成员".
QString creatorText(const InviteSync::ManagedInvite &invite, const std::optional<QString> &signedInUserID,
                    const QList<EffectiveProjectMember> &members);
// "有效至 <date>" or "永久有效".
QString expiryText(const InviteSync::ManagedInvite &invite);

}  // namespace InviteTexts

// Finding an invite token in pasted text: a project link (".../invite/<token>"), a team link
// (".../team-invite/<token>"), a link inside a sentence, or the bare token (12 user-perceived characters or more).
namespace InviteToken {

inline constexpr int kMinimumLength = 12;
// Trims the separator characters (white space, "/", ".", ",", "，", "。", "?", "&", "=", "#") at both
// ends.
QString trimSeparators(const QString &text);
// The component after "invite", else the last component, trimmed; none when shorter than 12.
std::optional<QString> fromURL(const QUrl &url);
// The token of pasted text, or none.
std::optional<QString> extract(const QString &text);
// Whether the text names a team invite ("team-invite" in any case).
bool isTeamInvite(const QString &text);

}  // namespace InviteToken
