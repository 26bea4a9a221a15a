// The backend's state of a catch-up from a mark ("shot_catch_up_state"), as the client asks for it:
// only projects the caller may read, the shots deleted since the mark, and a count and digest of
// the live ids that the client's own summary of the same ids matches.
#include "SyncTestSupport.h"

#include "model/Project.h"
#include "sync/ProjectSync.h"
#include "sync/ShotCatchUpState.h"

#include <QJsonValue>
#include <algorithm>
#include <gtest/gtest.h>

namespace catchupstate {
namespace {

using namespace SyncTestSupport;
using namespace ShotSync::pulling;

Project *pushedProject(Machine &m) {
  Project *project = addProject(m.context());
  run(ProjectSync::saveAndPush(project, *m.client));
  EXPECT_FALSE(project->needsSync());
  return project;
}

void insertShots(const Project *project, const QList<QUuid> &ids) {
  if (ids.isEmpty()) return;
  QStringList rows;
  for (const QUuid &id : ids) rows.append(QStringLiteral("('%1', '%2', 1, '1')").arg(lower(id), lower(project->remoteID())));
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number) VALUES ") + rows.join(QLatin1Char(',')));
}

void insertShot(const Project *project, const QUuid &id) { insertShots(project, {id}); }

void softDelete(const QUuid &id) {
  sql(QStringLiteral("UPDATE public.shots SET deleted_at = now() WHERE id = '%1'").arg(lower(id)));
}

quint64 readMark(Machine &m) {
  return run(m.client->rpc(QStringLiteral("shot_read_mark"))).toString().toULongLong();
}

QHash<QUuid, ProjectCatchUpState> stateOf(Machine &m, const QList<QUuid> &projects, quint64 from,
                                          const QList<QUuid> &except = {}) {
  QStringList ids, left;
  for (const QUuid &id : projects) ids.append(lower(id));
  for (const QUuid &id : except) left.append(lower(id));
  const auto state = run(readCatchUpState(*m.client, ids, from, left));
  EXPECT_TRUE(state.has_value());
  return state.value_or(QHash<QUuid, ProjectCatchUpState>());
}

TEST(ShotCatchUpState, AnswersReadableProjectsWithTheDeletionsSinceTheMark) {
  auto a = newUser("state");
  auto other = newUser("state-other");
  Project *mine = pushedProject(*a);
  Project *theirs = pushedProject(*other);
  QList<QUuid> shots;
  for (int i = 0; i < 5; ++i) {
    shots.append(QUuid::createUuid());
    insertShot(mine, shots.last());
  }
  const QUuid foreign = QUuid::createUuid();
  insertShot(theirs, foreign);
  softDelete(shots[0]);
  const quint64 mark = readMark(*a);
  softDelete(shots[1]);
  softDelete(foreign);

  const QUuid unknown = QUuid::createUuid();
  const auto state = stateOf(*a, {mine->remoteID(), theirs->remoteID(), unknown}, mark);
  EXPECT_EQ(state.keys(), QList<QUuid>{mine->remoteID()});
  const ProjectCatchUpState ours = state.value(mine->remoteID());
  EXPECT_EQ(ours.removed, QList<QUuid>{shots[1]});
  EXPECT_EQ(ours.live, summarizeIDs({shots[4], shots[2], shots[3]}));
  EXPECT_EQ(ours.live.count, 3);
  // Shots left out are not counted; from an older mark both deletions are named.
  const auto older = stateOf(*a, {mine->remoteID()}, 0, {shots[3], QUuid::createUuid()});
  EXPECT_EQ(older.value(mine->remoteID()).live, summarizeIDs({shots[2], shots[4]}));
  QList<QUuid> removed = older.value(mine->remoteID()).removed;
  std::sort(removed.begin(), removed.end(), [](const QUuid &x, const QUuid &y) { return lower(x) < lower(y); });
  QList<QUuid> expected{shots[0], shots[1]};
  std::sort(expected.begin(), expected.end(), [](const QUuid &x, const QUuid &y) { return lower(x) < lower(y); });
  EXPECT_EQ(removed, expected);
  // The owner of the other project reads it.
  EXPECT_EQ(stateOf(*other, {theirs->remoteID()}, mark).value(theirs->remoteID()).removed, QList<QUuid>{foreign});
}

struct SummaryCase {
  const char *name;
  QStringList ids;
};

// The client's summary of a project's ids equals the backend's, whatever the ids' order: the
// backend sorts uuids byte by byte, which QUuid's own ordering (variant first) does not.
TEST(ShotCatchUpState, TheClientSummarizesIDsAsTheBackendDoes) {
  QStringList many;
  for (int i = 0; i < 300; ++i) many.append(lower(QUuid::createUuid()));
  // Ids that differ where the orders differ (first bit, variant), each run's own in their last part.
  const QString tail = lower(QUuid::createUuid()).right(12);
  QStringList edges;
  for (const char *head : {"ffffffff-0000-4000-8000-", "00000000-0000-0000-c000-", "7fffffff-ffff-1fff-0fff-",
                           "80000000-0000-4000-e000-", "80000000-0000-4000-8000-", "0000000a-0000-4000-8000-"})
    edges.append(QLatin1String(head) + tail);
  const QList<SummaryCase> cases{
      {"no shots", {}},
      {"one shot", {lower(QUuid::createUuid())}},
      {"byte order, not variant order", edges},
      {"many shots", many},
  };
  auto a = newUser("summary");
  for (const SummaryCase &c : cases) {
    SCOPED_TRACE(c.name);
    Project *project = pushedProject(*a);
    QList<QUuid> ids;
    for (const QString &text : c.ids) ids.append(QUuid::fromString(text));
    insertShots(project, ids);
    const LiveIDs backend = stateOf(*a, {project->remoteID()}, 0).value(project->remoteID()).live;
    EXPECT_EQ(backend.count, ids.size());
    EXPECT_EQ(backend.digest, summarizeIDs(ids).digest);
    std::reverse(ids.begin(), ids.end());
    EXPECT_EQ(backend, summarizeIDs(ids));
  }
}

}  // namespace
}  // namespace catchupstate
