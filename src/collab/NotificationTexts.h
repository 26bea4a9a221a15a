#pragma once

#include "collab/NotificationSync.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// What the notifications panel shows of its rows: names, sentences, times, sections and height.
namespace NotificationTexts {

struct Segment {
  enum class Style { actor, plain, emphasis };
  Style style = Style::plain;
  QString text;
  bool operator==(const Segment &) const = default;
};

using Row = NotificationSync::NotificationRow;
using Profiles = QHash<QUuid, NotificationSync::ProfileRow>;

QString actorName(const Row &row, const Profiles &profiles);
QList<Segment> sentence(const Row &row, const Profiles &profiles);
bool showsBody(const Row &row);
QString relativeTime(const Row &row, const QDateTime &now = QDateTime::currentDateTime());
bool isNew(const Row &row, double lastSeen);
bool isToday(const Row &row, const QDateTime &now = QDateTime::currentDateTime());
int newCount(const QList<Row> &rows, double lastSeen);
// 260 without rows; else min(480, 50 + 28 per non-empty section + 60 or 78 per row + 10).
int panelHeight(const QList<Row> &rows, const QDateTime &now = QDateTime::currentDateTime());

}  // namespace NotificationTexts
