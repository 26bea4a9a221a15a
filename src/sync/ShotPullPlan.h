#pragma once

// How a whole read of a project's shots is asked for: a first page in id order, then the ids after
// it in consecutive key ranges read side by side. Shared by the pull and the benches that set bare
// HTTP beside it (so both ask for the same pages).
#include <QList>
#include <QString>
#include <QUuid>

namespace ShotPullPlan {

// Rows of the first page, and the ranges unanswered at once.
constexpr int kFirstPage = 500;
constexpr int kLanes = 4;

// One key range: the ids after `after` up to `end` (to the last when empty), asked for `limit`
// rows at a time.
struct Range {
  QString after;
  QString end;
  int limit = kFirstPage;
};

// The ids past a first page that ended at `last`, cut into consecutive key ranges: how far the page
// reached into the key space tells how many rows follow (ids are spread evenly), so each range is
// sized to come in one answer: at least one range a lane (up to kLanes), more of about 1,500 rows
// each for a large listing. The ranges cover every id after `last` once, whatever the guess.
QList<Range> rangesAfter(const QUuid &last);

}  // namespace ShotPullPlan
