#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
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

// What a view shows of one shot's comments: the whole thread, the users the signed-in user has
// blocked, and the profiles of the authors and the blocked users.
struct Thread {
  QList<CommentRow> comments;
  QSet<QUuid> blocked;
  QHash<QUuid, ProfileRow> profiles;

  // The comments without those of blocked authors (a comment without author stays).
  QList<CommentRow> visibleComments() const;
};

// The reads of a thread load (the backend's by default; tests replace them).
struct ThreadReader {
  std::function<QCoro::Task<QList<CommentRow>>(QUuid)> fetchComments;
  std::function<QCoro::Task<QSet<QUuid>>()> fetchBlockedUsers;
  std::function<QCoro::Task<QList<ProfileRow>>(QList<QUuid>)> fetchProfiles;

  // On `client`, which must outlive the reader; without one, on the process's client, looked up
  // at each read.
  static ThreadReader standard(BackendClient *client = nullptr);
};

// The outcome of one load: each part that was read; a part whose read failed is none.
struct ThreadRead {
  std::optional<QSet<QUuid>> blocked;
  std::optional<QList<CommentRow>> comments;
  std::optional<QHash<QUuid, ProfileRow>> profiles;

  // Writes the parts that were read; a failed part keeps what `thread` held, so a failure never
  // empties the thread nor shows blocked people's comments again.
  void applyTo(Thread &thread) const;
};

// The one load of a thread that the comments sheet and the lightbox share: the block list, then
// the shot's comments, then one profile lookup of the authors and the blocked users (those of
// `shown` where a read failed). Never throws.
QCoro::Task<ThreadRead> readThread(QUuid shotID, Thread shown, ThreadReader reader);

}  // namespace ShotCommentSync
