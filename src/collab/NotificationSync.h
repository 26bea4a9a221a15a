#pragma once

#include "collab/ShotCommentSync.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;

// The signed-in user's notifications (invitations, call sheets, comments and mentions) and the
// public profiles of their actors. Stateless: nothing is cached or written locally, and nothing is
// marked read on the backend (the device keeps its own last-seen time).
namespace NotificationSync {

struct NotificationRow {
  QUuid id;
  QString kind;  // "invite", "callsheet", "comment"; others are kept as they come
  QUuid project_id;
  QString project_name;
  std::optional<QUuid> shot_id;
  std::optional<QString> shot_number;
  std::optional<QUuid> actor_id;
  std::optional<QString> actor_name;
  std::optional<QString> body;
  bool is_mention = false;
  std::optional<QString> read_at;
  std::optional<QString> created_at;

  // Strict: a missing or null id, kind, project_id, project_name or is_mention fails the row.
  static NotificationRow fromJson(const QJsonObject &object);
  // Seconds since 1970 of created_at; 0 when missing or unreadable.
  double createdAtSeconds() const;
  bool operator==(const NotificationRow &) const = default;
};

using ProfileRow = ShotCommentSync::ProfileRow;

// The newest `limit` notifications from "my_notifications_v2"; any failure of that call leads to
// exactly one call of "my_notifications", whose failure is thrown.
QCoro::Task<QList<NotificationRow>> fetchNotifications(int limit, BackendClient &client);

// The public profiles of `userIDs` from "profiles" (nothing asked for an empty list). Throws.
inline QCoro::Task<QList<ProfileRow>> fetchProfiles(QList<QUuid> userIDs, BackendClient &client) {
  return ShotCommentSync::fetchProfiles(std::move(userIDs), client);
}

}  // namespace NotificationSync
