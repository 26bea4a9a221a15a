#include "collab/ShotCommentSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "backend/TableQuery.h"

#include <QJsonArray>

namespace ShotCommentSync {

namespace {

QString idText(const QUuid &id) { return StrictJson::uuidText(id); }

QCoro::Task<> call(QString procedure, QJsonObject params, BackendClient &client) {
  co_await client.rpc(procedure, params);
}

}  // namespace

CommentRow CommentRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  CommentRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.shot_id = json.uuid(QLatin1String("shot_id"));
  row.author_id = json.optionalUuid(QLatin1String("author_id"));
  row.body = json.text(QLatin1String("body"));
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

ProfileRow ProfileRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProfileRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.display_name = json.optionalText(QLatin1String("display_name"));
  row.avatar_path = json.optionalText(QLatin1String("avatar_path"));
  row.email = json.optionalText(QLatin1String("email"));
  return row;
}

QCoro::Task<QList<CommentRow>> fetchComments(QUuid shotID, BackendClient &client) {
  TableQuery query = client.from(QStringLiteral("shot_comments"));
  query.select(QStringLiteral("id,shot_id,author_id,body,created_at"))
      .eq(QStringLiteral("shot_id"), shotID)
      .order(QStringLiteral("created_at"), true, false);
  const QJsonValue answer = co_await query.execute();
  co_return decodeRows<CommentRow>(answer);
}

QCoro::Task<QList<ProfileRow>> fetchProfiles(QList<QUuid> userIDs, BackendClient &client) {
  QList<ProfileRow> rows;
  if (userIDs.isEmpty()) co_return rows;
  QStringList ids;
  for (const QUuid &id : std::as_const(userIDs)) ids.append(idText(id));
  TableQuery query = client.from(QStringLiteral("profiles"));
  query.select(QStringLiteral("id,display_name,avatar_path,email")).in(QStringLiteral("id"), ids);
  const QJsonValue answer = co_await query.execute();
  rows = decodeRows<ProfileRow>(answer);
  co_return rows;
}

QCoro::Task<QHash<QUuid, qint64>> fetchCommentCounts(QUuid projectID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), idText(projectID));
  const QString procedure = QStringLiteral("shot_comment_counts");
  const QJsonValue answer = co_await client.rpc(procedure, params);
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("shot_comment_counts: expected an array"));
  QHash<QUuid, qint64> counts;
  for (const QJsonValue &value : answer.toArray()) {
    if (!value.isObject()) throw BackendError::decoding(QStringLiteral("shot_comment_counts: expected objects"));
    const StrictJson json(value.toObject());
    const QUuid shot = json.uuid(QLatin1String("shot_id"));
    const QJsonValue n = value.toObject().value(QLatin1String("n"));
    const double number = n.toDouble();
    if (!n.isDouble() || number != std::floor(number))
      throw BackendError::decoding(QStringLiteral("n: expected an integer"));
    if (!counts.contains(shot)) counts.insert(shot, qint64(number));
  }
  co_return counts;
}

QCoro::Task<QSet<QUuid>> fetchBlockedUsers(BackendClient &client) {
  const QString procedure = QStringLiteral("my_blocked_users");
  const QJsonObject none;
  const QJsonValue answer = co_await client.rpc(procedure, none);
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("my_blocked_users: expected an array"));
  QSet<QUuid> users;
  for (const QJsonValue &value : answer.toArray()) {
    const QUuid id = QUuid::fromString(value.toString());
    if (!value.isString() || id.isNull()) throw BackendError::decoding(QStringLiteral("my_blocked_users: expected UUID texts"));
    users.insert(id);
  }
  co_return users;
}

QCoro::Task<> addComment(QUuid shotID, QString body, QStringList mentions, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_shot_id"), idText(shotID));
  params.insert(QStringLiteral("p_body"), body);
  params.insert(QStringLiteral("p_mentions"), QJsonArray::fromStringList(mentions));
  const QString procedure = QStringLiteral("add_shot_comment");
  co_await call(procedure, params, client);
}

QCoro::Task<> reportComment(QUuid commentID, QString reason, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_comment_id"), idText(commentID));
  params.insert(QStringLiteral("p_reason"), reason);
  const QString procedure = QStringLiteral("report_comment");
  co_await call(procedure, params, client);
}

QCoro::Task<> deleteComment(QUuid commentID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_id"), idText(commentID));
  const QString procedure = QStringLiteral("delete_shot_comment");
  co_await call(procedure, params, client);
}

QCoro::Task<> blockUser(QUuid userID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_user_id"), idText(userID));
  const QString procedure = QStringLiteral("block_user");
  co_await call(procedure, params, client);
}

QCoro::Task<> unblockUser(QUuid userID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_user_id"), idText(userID));
  const QString procedure = QStringLiteral("unblock_user");
  co_await call(procedure, params, client);
}

QList<CommentRow> Thread::visibleComments() const {
  QList<CommentRow> shown;
  for (const CommentRow &row : comments)
    if (!row.author_id || !blocked.contains(*row.author_id)) shown.append(row);
  return shown;
}

ThreadReader ThreadReader::standard(BackendClient *client) {
  const auto backend = [client]() -> BackendClient & { return client ? *client : backendClient(); };
  ThreadReader reader;
  reader.fetchComments = [backend](QUuid shot) { return ShotCommentSync::fetchComments(shot, backend()); };
  reader.fetchBlockedUsers = [backend] { return ShotCommentSync::fetchBlockedUsers(backend()); };
  reader.fetchProfiles = [backend](QList<QUuid> ids) { return ShotCommentSync::fetchProfiles(std::move(ids), backend()); };
  return reader;
}

void ThreadRead::applyTo(Thread &thread) const {
  if (blocked) thread.blocked = *blocked;
  if (comments) thread.comments = *comments;
  if (profiles) thread.profiles = *profiles;
}

QCoro::Task<ThreadRead> readThread(QUuid shotID, Thread shown, ThreadReader reader) {
  ThreadRead read;
  try {
    QCoro::Task<QSet<QUuid>> blocked = reader.fetchBlockedUsers();
    read.blocked = co_await std::move(blocked);
  } catch (...) {
    read.blocked.reset();
  }
  try {
    QCoro::Task<QList<CommentRow>> comments = reader.fetchComments(shotID);
    read.comments = co_await std::move(comments);
  } catch (...) {
    read.comments.reset();
  }
  read.applyTo(shown);
  QSet<QUuid> people = shown.blocked;
  for (const CommentRow &row : std::as_const(shown.comments))
    if (row.author_id) people.insert(*row.author_id);
  if (!people.isEmpty()) {
    const QList<QUuid> ids(people.begin(), people.end());
    try {
      QCoro::Task<QList<ProfileRow>> profiles = reader.fetchProfiles(ids);
      const QList<ProfileRow> rows = co_await std::move(profiles);
      QHash<QUuid, ProfileRow> byID;
      for (const ProfileRow &row : rows) byID.insert(row.id, row);
      read.profiles = byID;
    } catch (...) {
      read.profiles.reset();
    }
  }
  co_return read;
}

}  // namespace ShotCommentSync
