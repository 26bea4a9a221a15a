#pragma once

#include "collab/ShotCommentSync.h"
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
BackendClient &backendClient();

// The comments in which other members mentioned the signed-in user ("mentions_for_me"), their
// authors' names, and the ids the user handled on this machine ("home.handledMentions", never
// sent to the backend).
namespace HomeMentionSync {

inline constexpr int kLoadLimit = 8;
inline constexpr int kShownLimit = 3;
inline const QString kHandledKey = QStringLiteral("home.handledMentions");

struct MentionRow {
  QUuid comment_id;
  QUuid project_id;
  QString project_name;
  QUuid shot_id;
  std::optional<QString> shot_number;
  std::optional<QUuid> author_id;
  QString body;
  std::optional<QString> created_at;
  static MentionRow fromJson(const QJsonObject &object);
  bool operator==(const MentionRow &) const = default;
};

using AuthorProfile = ShotCommentSync::ProfileRow;

// Throws the backend's error unchanged (also when a row cannot be read).
QCoro::Task<QList<MentionRow>> fetchMentions(int limit, BackendClient &client = backendClient());
inline QCoro::Task<QList<AuthorProfile>> fetchProfiles(QList<QUuid> ids, BackendClient &client = backendClient()) {
  return ShotCommentSync::fetchProfiles(std::move(ids), client);
}

// The upper-case id text a row is handled under.
QString idText(const QUuid &id);
// The stored text split at ",", empty entries dropped, entries unchanged.
QSet<QString> handledIDs(const QString &raw);
QString joinHandled(const QSet<QString> &ids);
// Rows not handled, in order.
QList<MentionRow> openMentions(const QList<MentionRow> &rows, const QSet<QString> &handled);
// The handled ids that are still among `rows`.
QSet<QString> pruned(const QSet<QString> &handled, const QList<MentionRow> &rows);
// The trimmed display name, else the e-mail's first non-empty run around "@", else "某成员".
QString authorName(const AuthorProfile &profile);

}  // namespace HomeMentionSync
