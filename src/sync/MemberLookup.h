#pragma once

#include "sync/SyncErrorText.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();

// One row of "profiles" as the member lookup reads it ("id,email,display_name,avatar_path").
struct ProfileLookupRow {
  QUuid id;
  std::optional<QString> email;
  std::optional<QString> display_name;
  std::optional<QString> avatar_path;

  // Strict read: a missing or unreadable "id" fails.
  static ProfileLookupRow fromJson(const QJsonObject &object);
};

// Failures of the member lookup and of adding a member.
class MembershipSyncError final : public SyncUserError {
public:
  enum class Case { profileNotFound, ambiguousDisplayName };
  explicit MembershipSyncError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  QString errorDescription() const override;

private:
  Case m_case;
};

namespace MembershipSync {

// The profiles whose `column` ("email" or "display_name") equals `value` exactly; at most two.
QCoro::Task<QList<ProfileLookupRow>> queryProfiles(QString column, QString value,
                                                   BackendClient &client = backendClient());

// Resolves a typed e-mail address or nickname (already trimmed) to one account, or none. A
// nickname shared by several accounts fails with ambiguousDisplayName; failed requests are thrown.
QCoro::Task<std::optional<ProfileLookupRow>> findProfile(QString text, BackendClient &client = backendClient());

}  // namespace MembershipSync
