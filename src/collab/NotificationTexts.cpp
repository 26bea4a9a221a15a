#include "collab/NotificationTexts.h"

#include "backend/BackendTime.h"
#include "collab/ActivitySync.h"
#include "platform/Tr.h"

#include <QLocale>
#include <algorithm>

namespace NotificationTexts {

namespace {

QString trimBlanks(const QString &text) {
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  qsizetype start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.mid(start, end - start);
}

Segment plain(const QString &t) { return {Segment::Style::plain, t}; }
Segment emphasis(const QString &t) {
  QString text = t;
  text.remove(QChar(0x00A0));
  return {Segment::Style::emphasis, text};
}

std::optional<QDateTime> timeOf(const Row &row) { return parseBackendTimestamp(row.created_at); }

// The field labels of a body that lists backend field names ("content,note").
QString fieldLabels(const Row &row) {
  QStringList labels;
  for (const QString &field : row.body.value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
    labels.append(ActivitySync::fieldLabel(field == QLatin1String("ref_image_paths") ? QStringLiteral("ref_image_path")
                                                                                     : field.trimmed()));
  return labels.join(QStringLiteral("、"));
}

}  // namespace

QString actorName(const Row &row, const Profiles &profiles) {
  if (row.actor_id) {
    const auto it = profiles.constFind(*row.actor_id);
    if (it != profiles.cend()) {
      const QString display = trimBlanks(it->display_name.value_or(QString()));
      if (!display.isEmpty()) return display;
      if (it->email) {
        const QStringList chunks = it->email->split(QLatin1Char('@'), Qt::SkipEmptyParts);
        if (!chunks.isEmpty()) return chunks.first();
      }
    }
  }
  return qvtr("某成员");
}

QList<Segment> sentence(const Row &row, const Profiles &profiles) {
  QList<Segment> segs{{Segment::Style::actor, actorName(row, profiles)}};
  const QString shotLabel = row.shot_number ? qvtr("镜号 %@", *row.shot_number) : row.project_name;
  if (row.kind == QLatin1String("invite")) {
    segs << plain(qvtr(" 邀请你加入 ")) << emphasis(row.project_name);
  } else if (row.kind == QLatin1String("callsheet")) {
    segs << plain(qvtr(" 把你排入 ")) << emphasis(row.project_name)
         << plain(QStringLiteral(" ") + row.body.value_or(qvtr("拍摄通告")));
  } else if (row.kind == QLatin1String("edit_deleted")) {
    segs << plain(qvtr(" 删除了 ")) << emphasis(shotLabel)
         << plain(qvtr("，你在删除之后的修改（%@）随之删除，可在动态中恢复", fieldLabels(row)));
  } else if (row.kind == QLatin1String("edit_overwritten")) {
    segs << plain(qvtr(" 几乎同时修改了 ")) << emphasis(shotLabel)
         << plain(qvtr("，你的修改（%@）已被覆盖，可在动态中恢复", fieldLabels(row)));
  } else if (row.kind == QLatin1String("comment") && row.is_mention) {
    segs << plain(qvtr(" 在 ")) << emphasis(shotLabel) << plain(qvtr(" @了你"));
  } else if (row.kind == QLatin1String("comment")) {
    segs << plain(qvtr(" 评论了 ")) << emphasis(shotLabel);
  } else {
    segs << plain(qvtr(" 有新动态"));
  }
  return segs;
}

bool showsBody(const Row &row) { return row.is_mention && row.body && !row.body->isEmpty(); }

QString relativeTime(const Row &row, const QDateTime &now) {
  const auto at = timeOf(row);
  if (!at) return QString();
  const qint64 e = at->secsTo(now);
  const QDate day = at->toLocalTime().date();
  const QDate today = now.toLocalTime().date();
  if (day == today) {
    if (e < 60) return qvtr("刚刚");
    if (e < 3600) return qvtr("%lld 分钟前", e / 60);
    return qvtr("%lld 小时前", e / 3600);
  }
  if (day == today.addDays(-1)) return qvtr("昨天 %@", QLocale::system().toString(at->toLocalTime().time(), QStringLiteral("HH:mm")));
  if (e < 2592000) return qvtr("%lld 天前", e / 86400);
  return QLocale::system().toString(day, QStringLiteral("M/d"));
}

bool isNew(const Row &row, double lastSeen) { return row.createdAtSeconds() > lastSeen; }

bool isToday(const Row &row, const QDateTime &now) {
  const auto at = timeOf(row);
  return at && at->toLocalTime().date() == now.toLocalTime().date();
}

int newCount(const QList<Row> &rows, double lastSeen) {
  return int(std::count_if(rows.begin(), rows.end(), [lastSeen](const Row &r) { return isNew(r, lastSeen); }));
}

int panelHeight(const QList<Row> &rows, const QDateTime &now) {
  if (rows.isEmpty()) return 260;
  bool today = false, earlier = false;
  int rowsHeight = 0;
  for (const Row &row : rows) {
    (isToday(row, now) ? today : earlier) = true;
    rowsHeight += showsBody(row) ? 78 : 60;
  }
  const int sections = int(today) + int(earlier);
  return std::min(480, 50 + 28 * sections + rowsHeight + 10);
}

}  // namespace NotificationTexts
