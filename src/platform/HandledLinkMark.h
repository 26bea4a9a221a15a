#pragma once

#include <QString>

class Preferences;

// The mark of the last invite or client link the application offered to join or copied itself
// ("mac.lastHandledInviteLink"), so the clipboard watcher never offers that link again. Links are
// bearer tokens: only the SHA-256 hex digest of the trimmed link is stored. Main thread only.
namespace HandledLinkMark {

inline const QString kKey = QStringLiteral("mac.lastHandledInviteLink");

// Lower-case hex SHA-256 of the link without white space at either end.
QString digest(const QString &link);
// Stores the digest of `link` as the handled mark.
void remember(Preferences &defaults, const QString &link);
// Whether `link` (trimmed) is the one last marked.
bool isHandled(const Preferences &defaults, const QString &link);

}  // namespace HandledLinkMark

// Called wherever the application itself puts an invite or client link on the clipboard.
void rememberHandledInviteLink(const QString &link);
