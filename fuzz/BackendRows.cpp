// Bytes as a backend answer: the first byte picks the row kind, the rest is the JSON read as a
// list of such rows and as one row.
#include "FuzzTarget.h"

#include "backend/AvatarSync.h"
#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/BackendSession.h"
#include "backend/BackendUser.h"
#include "backend/CloudProjectScript.h"
#include "backend/MembershipRow.h"
#include "backend/ProjectInviteLinkRow.h"
#include "backend/ProjectInviteRecordRow.h"
#include "backend/ProjectRow.h"
#include "backend/ShotRow.h"
#include "backend/StrictJson.h"
#include "backend/TeamInviteLinkRow.h"
#include "backend/TeamMemberDirectoryRow.h"
#include "backend/TeamRow.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {

// The two reads are tried separately, so an answer refused as a list is still read as one row.
// Only BackendError counts as a refusal; another exception type escapes and ends the run.
template <typename Row>
void readAs(const QJsonValue &answer) {
  try {
    decodeRows<Row>(answer);
  } catch (const BackendError &) {
  }
  try {
    decodeRow<Row>(answer);
  } catch (const BackendError &) {
  }
}

}  // namespace

QV_FUZZ_TARGET(input) {
  if (input.isEmpty()) return;
  const QByteArray body = input.mid(1);
  QJsonValue answer;
  try {
    // Parsed once, before the kind is chosen, so each row kind starts from the same value and
    // bytes refused here reach no decoder.
    answer = BackendClient::parseJsonAnswer(body);
  } catch (const BackendError &) {
    return;
  }
  // The cast keeps the remainder within 0 to 11 where char is signed: byte 0xFF is 255, and 255 %
  // 12 = 3 picks MembershipRow, while -1 would match no case.
  switch (quint8(input.at(0)) % 12) {
    case 0: readAs<ShotRow>(answer); break;
    case 1: readAs<ProjectRow>(answer); break;
    case 2: readAs<TeamRow>(answer); break;
    case 3: readAs<MembershipRow>(answer); break;
    case 4: readAs<ProjectInviteLinkRow>(answer); break;
    case 5: readAs<ProjectInviteRecordRow>(answer); break;
    case 6: readAs<TeamInviteLinkRow>(answer); break;
    case 7: readAs<TeamMemberDirectoryRow>(answer); break;
    case 8: readAs<CloudProjectScript>(answer); break;
    case 9: readAs<AvatarSync::ProfileRow>(answer); break;
    case 10: readAs<BackendUser>(answer); break;
    case 11:
      try {
        // The time is a constant, not the clock, so an input gives the same result when replayed.
        // An answer that is not an object arrives as an empty one.
        BackendSession::fromJson(answer.toObject(), QDateTime::fromSecsSinceEpoch(1'800'000'000));
      } catch (const BackendError &) {
      }
      break;
  }
}
