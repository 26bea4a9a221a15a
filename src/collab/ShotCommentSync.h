#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;

// Comment threads on shots: the thread of one shot, the public profiles beside comments, comment
// counts of a project, and adding, deleting and reporting comments and blocking users. Stateless:
// every outcome (an error included) goes back to the caller; nothing is cached, retried or
// reported to the sync status. Main thread.
namespace ShotCommentSync {

struct CommentRow {
  QUuid id;
  QUuid shot_id;
  std::optional<QUuid> author_id;
  QString body;
  std::optional<QString> created_at;  // as sent; parsed by the consumer

  static CommentRow fromJson(const QJsonObject &object);
  bool operator==(const CommentRow &) const = default;
};

struct ProfileRow {
  QUuid id;
  std::optional<QString> display_name;
  std::optional<QString> avatar_path;
  std::optional<QString> email;

  static ProfileRow fromJson(const QJsonObject &object);
  bool operator==(const ProfileRow &) const = default;
};

// The shot's comments, oldest first (comments without a time last).
QCoro::Task<QList<CommentRow>> fetchComments(QUuid shotID, BackendClient &client);
// Profiles of the users in one request; none for an empty list (repetitions are sent as given).
QCoro::Task<QList<ProfileRow>> fetchProfiles(QList<QUuid> userIDs, BackendClient &client);
// Comment count per shot; the first row for a shot wins; shots without comments are missing.
QCoro::Task<QHash<QUuid, qint64>> fetchCommentCounts(QUuid projectID, BackendClient &client);
QCoro::Task<QSet<QUuid>> fetchBlockedUsers(BackendClient &client);
// The text and mentions go as given (the composer trims and checks them).
QCoro::Task<> addComment(QUuid shotID, QString body, QStringList mentions, BackendClient &client);
QCoro::Task<> reportComment(QUuid commentID, QString reason, BackendClient &client);
QCoro::Task<> deleteComment(QUuid commentID, BackendClient &client);
QCoro::Task<> blockUser(QUuid userID, BackendClient &client);
QCoro::Task<> unblockUser(QUuid userID, BackendClient &client);

}  // namespace ShotCommentSync
