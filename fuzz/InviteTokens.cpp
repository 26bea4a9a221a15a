// Pasted text as an invite: the token found in it is trimmed and long enough.
#include "FuzzTarget.h"

#include "team/InviteTexts.h"

#include <QUrl>

QV_FUZZ_TARGET(input) {
  const QString text = QString::fromUtf8(input);
  if (const auto token = InviteToken::extract(text)) {
    fuzz::require(token->size() >= InviteToken::kMinimumLength, "a token has its least length", *token);
    fuzz::require(InviteToken::trimSeparators(*token) == *token, "a token is trimmed", *token);
  }
  InviteToken::isTeamInvite(text);
  InviteToken::fromURL(QUrl(text));
}
