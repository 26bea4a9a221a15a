#include "home/HomeMentionSync.h"

#include "backend/BackendClient.h"
#include "backend/StrictJson.h"
#include "platform/Tr.h"

#include <QJsonArray>

namespace HomeMentionSync {

MentionRow MentionRow::fromJson(const QJsonObject &object) {
  const StrictJson j(object);
  MentionRow row;
  row.comment_id = j.uuid(QLatin1String("comment_id"));
  row.project_id = j.uuid(QLatin1String("project_id"));
  row.project_name = j.text(QLatin1String("project_name"));
  row.shot_id = j.uuid(QLatin1String("shot_id"));
  row.shot_number = j.optionalText(QLatin1String("shot_number"));
  row.author_id = j.optionalUuid(QLatin1String("author_id"));
  row.body = j.text(QLatin1String("body"));
  row.created_at = j.optionalText(QLatin1String("created_at"));
  return row;
}

QCoro::Task<QList<MentionRow>> fetchMentions(int limit, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_limit"), limit);
  QCoro::Task<QJsonValue> call = client.rpc(QStringLiteral("mentions_for_me"), params);
  const QJsonValue answer = co_await call;
  QList<MentionRow> rows = decodeRows<MentionRow>(answer);
  co_return rows;
}

QString idText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QSet<QString> handledIDs(const QString &raw) {
  QSet<QString> out;
  for (const QString &entry : raw.split(QLatin1Char(',')))
    if (!entry.isEmpty()) out.insert(entry);
  return out;
}

QString joinHandled(const QSet<QString> &ids) {
  QStringList list(ids.begin(), ids.end());
  list.sort();
  return list.join(QLatin1Char(','));
}

QList<MentionRow> openMentions(const QList<MentionRow> &rows, const QSet<QString> &handled) {
  QList<MentionRow> out;
  for (const MentionRow &row : rows)
    if (!handled.contains(idText(row.comment_id))) out.append(row);
  return out;
}

QSet<QString> pruned(const QSet<QString> &handled, const QList<MentionRow> &rows) {
  QSet<QString> loaded;
  for (const MentionRow &row : rows) loaded.insert(idText(row.comment_id));
  return handled & loaded;
}

QString authorName(const AuthorProfile &profile) {
  if (profile.display_name) {
    QString name = *profile.display_name;
    while (!name.isEmpty() && (name.front() == QLatin1Char(' ') || name.front() == QLatin1Char('\t'))) name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('\t'))) name.chop(1);
    if (!name.isEmpty()) return name;
  }
  if (profile.email) {
    for (const QString &run : profile.email->split(QLatin1Char('@')))
      if (!run.isEmpty()) return run;
  }
  return qvtr("某成员");
}

}  // namespace HomeMentionSync
