// The shot catch-up reads what changed since the last one (and the ids, to find what went), and
// concurrent reads of one project make one request.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ProjectPull.h"
#include "sync/ProjectSync.h"
#include "sync/ReadLedger.h"
#include "sync/ShotSync.h"
#include "sync/SyncSequence.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using ProjectsTestSupport::CallRecorder;

namespace {

Project *pushedProject(Machine &m) {
  Project *project = addProject(m.context());
  run(ProjectSync::saveAndPush(project, *m.client));
  EXPECT_FALSE(project->needsSync());
  return project;
}

// `count` shots in the project, shot g last changed g hours ago (so a catch-up's overlap holds at
// most the newest). Answers the id prefix: shot g is "<prefix>-0000-4000-8000-<g padded>".
QString insertShots(const Project *project, int count) {
  const QString prefix = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, content, updated_at) "
                     "SELECT ('%1-0000-4000-8000-' || lpad(g::text, 12, '0'))::uuid, '%2', g, g::text, "
                     "'镜头' || g, now() - g * interval '1 hour' FROM generate_series(1, %3) AS g")
          .arg(prefix, lower(project->remoteID()))
          .arg(count));
  return prefix;
}

QUuid shotID(const QString &prefix, int g) {
  return QUuid::fromString(QStringLiteral("%1-0000-4000-8000-%2").arg(prefix).arg(g, 12, 10, QLatin1Char('0')));
}

// Rows of "shots" answered with every column, and requests of each path; reads of shot ids alone
// and the bytes of every answer about shots (rows, ids, marks, the state since a mark, listings).
struct ReadCounter {
  explicit ReadCounter(Machine &m) : calls(m) {
    calls.afterAnswer = [this](const BackendRequest &request, const BackendResponse &response) {
      const QUrlQuery query(request.url);
      const QString path = request.url.path();
      if (path.endsWith(QLatin1String("/rpc/shot_read_mark")) || path.endsWith(QLatin1String("/rpc/shot_catch_up_state")) ||
          path.endsWith(QLatin1String("/rpc/project_shots")) || path.endsWith(QLatin1String("/rest/v1/shots")))
        shotBytes += response.body.size();
      if (!path.endsWith(QLatin1String("/rest/v1/shots"))) return;
      if (query.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded) != QLatin1String("*")) {
        ++keyReads;
        return;
      }
      if (query.hasQueryItem(QStringLiteral("write_xid"))) ++changedReads;
      fullRows += int(QJsonDocument::fromJson(response.body).array().size());
    };
  }
  int requests(const QString &path) const {
    int n = 0;
    for (const auto &call : calls.calls)
      if (call.procedure == path) ++n;
    return n;
  }
  CallRecorder calls;
  int fullRows = 0;
  int changedReads = 0;
  int keyReads = 0;
  qint64 shotBytes = 0;
};

TEST(ShotCatchUp, FindsWhatChangedOrWentWhileAwayReadingOnlyThat) {
  auto a = newUser("catchup");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 40);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const auto catchUp = [&] { run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client)); };

  catchUp();  // the first one reads everything
  ASSERT_EQ(mine->liveShots().size(), 40);

  // Meanwhile on the backend: one shot edited, one deleted (as "delete_shot" does), one added.
  sql(QStringLiteral("UPDATE public.shots SET content = '改过', updated_at = now() WHERE id = '%1'")
          .arg(lower(shotID(prefix, 20))));
  sql(QStringLiteral("UPDATE public.shots SET deleted_at = now(), updated_at = now() WHERE id = '%1'")
          .arg(lower(shotID(prefix, 30))));
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, content) "
                     "VALUES ('%1', '%2', 99, '99', '新的')")
          .arg(lower(QUuid::createUuid()), lower(project->remoteID())));

  ReadCounter reads(*b);
  catchUp();
  EXPECT_EQ(mine->liveShots().size(), 40);
  ASSERT_NE(shotByID(mine, shotID(prefix, 20)), nullptr);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 20))->content(), QStringLiteral("改过"));
  EXPECT_EQ(shotByID(mine, shotID(prefix, 30)), nullptr);
  bool added = false;
  for (const Shot *shot : mine->liveShots()) added = added || shot->content() == QStringLiteral("新的");
  EXPECT_TRUE(added);
  // The changed rows and the newest one already seen; not the 40.
  EXPECT_EQ(reads.changedReads, 1);
  EXPECT_LE(reads.fullRows, 3);
  // The deletion is named by the backend's state since the mark: no ids are listed.
  EXPECT_EQ(reads.keyReads, 0);

  // Nothing changed since: a few hundred bytes are read, and nothing changes here.
  ReadCounter again(*b);
  catchUp();
  EXPECT_EQ(mine->liveShots().size(), 40);
  EXPECT_LE(again.fullRows, 3);
  EXPECT_EQ(again.keyReads, 0);
  EXPECT_LT(again.shotBytes, 512);
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A write whose transaction is still running when a catch-up reads arrives with the next one,
// whatever time it carries; a mark kept by an older version (a time) is read from once, by time,
// and then replaced by a transaction mark.
TEST(ShotCatchUp, AWriteCommittedAfterARaceArrivesWithTheNextRead) {
  auto a = newUser("race");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const auto catchUp = [&] { run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client)); };
  catchUp();
  ASSERT_EQ(mine->liveShots().size(), 12);

  // Another writer holds a transaction that edits a shot, stamped long ago (a clock far behind).
  QProcess writer;
  writer.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                        QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                        TestEnv::backendSetting("QV_DATABASE_URL")});
  ASSERT_TRUE(writer.waitForStarted());
  const auto send = [&writer](const QString &statements, const QByteArray &answer) {
    writer.write((statements + QStringLiteral("\nSELECT '%1';\n").arg(QString::fromLatin1(answer))).toUtf8());
    QByteArray out;
    while (!out.contains(answer) && writer.waitForReadyRead(30000)) out += writer.readAllStandardOutput();
    return out.contains(answer);
  };
  ASSERT_TRUE(send(QStringLiteral("BEGIN; UPDATE public.shots SET content = '事务里改的', "
                                  "updated_at = '2000-01-01T00:00:00Z' WHERE id = '%1';")
                       .arg(lower(shotID(prefix, 4))),
                   "held"));
  catchUp();
  ASSERT_NE(shotByID(mine, shotID(prefix, 4)), nullptr);
  EXPECT_NE(shotByID(mine, shotID(prefix, 4))->content(), QStringLiteral("事务里改的"));
  ASSERT_TRUE(send(QStringLiteral("COMMIT;"), "committed"));
  writer.closeWriteChannel();
  writer.waitForFinished(30000);
  ReadCounter reads(*b);
  catchUp();
  EXPECT_EQ(shotByID(mine, shotID(prefix, 4))->content(), QStringLiteral("事务里改的"));
  EXPECT_LE(reads.fullRows, 1);

  // A time mark from an older version: one read by time, then by transaction.
  const QString key = QStringLiteral("shotCatchUp:") + lower(b->userID()) + QLatin1Char(':') + lower(project->remoteID());
  b->context().setMetaValue(key, QString::number(QDateTime::currentMSecsSinceEpoch()));
  QStringList filters;
  reads.calls.beforeSend = [&filters](const BackendRequest &request) {
    const QUrlQuery query(request.url);
    if (query.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded) != QLatin1String("*")) return;
    if (query.hasQueryItem(QStringLiteral("updated_at"))) filters.append(QStringLiteral("updated_at"));
    if (query.hasQueryItem(QStringLiteral("write_xid"))) filters.append(QStringLiteral("write_xid"));
  };
  catchUp();
  catchUp();
  EXPECT_EQ(filters, (QStringList{QStringLiteral("updated_at"), QStringLiteral("write_xid")}));
  EXPECT_TRUE(b->context().metaValue(key).startsWith(QStringLiteral("x:")));
}

TEST(ShotCatchUp, ConcurrentReadsOfOneProjectMakeOneRequest) {
  auto a = newUser("coalesce");
  Project *project = pushedProject(*a);
  insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);

  {
    // Two pulls at once (a project opened while the refresh pulls it).
    ReadCounter reads(*b);
    QCoro::Task<> first = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
    QCoro::Task<> second = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
    run(std::move(first));
    run(std::move(second));
    EXPECT_EQ(reads.requests(QStringLiteral("rpc/project_shots")), 1);
    EXPECT_EQ(mine->liveShots().size(), 12);
  }
  {
    // A pull asked for while a catch-up of the project starts is answered by the catch-up.
    ReadCounter reads(*b);
    sql(QStringLiteral("UPDATE public.shots SET content = '追赶中改的', updated_at = now() WHERE project_id = '%1' "
                       "AND \"order\" = 1")
            .arg(lower(project->remoteID())));
    QCoro::Task<> catchUp = ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
    QCoro::Task<> pull = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
    run(std::move(catchUp));
    run(std::move(pull));
    EXPECT_EQ(reads.requests(QStringLiteral("rpc/project_shots")), 0);
    bool seen = false;
    for (const Shot *shot : mine->liveShots()) seen = seen || shot->content() == QStringLiteral("追赶中改的");
    EXPECT_TRUE(seen);
  }
}

// A new device's pull of its projects asks the read mark along with their listing, and the pull of
// each project's shots takes it instead of asking its own (one exchange less before the first
// page); when that ask fails, the pull asks its own. Either way a shot changed after the pull is
// what the next catch-up reads.
TEST(ShotCatchUp, APullTakesTheMarkAskedWithTheListing) {
  auto a = newUser("ahead");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 8);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the mark asked with the listing refused" : "the mark asked with the listing");
    auto b = secondDevice(*a);
    ReadCounter reads(*b);
    bool refusedOnce = false;
    reads.calls.intercept = [&](const BackendRequest &request) -> std::optional<BackendResponse> {
      if (!refused || refusedOnce || !request.url.path().endsWith(QLatin1String("/rpc/shot_read_mark"))) return std::nullopt;
      refusedOnce = true;
      return ProjectsTestSupport::errorResponse(500, QStringLiteral("XX000"), QStringLiteral("down"));
    };
    run(ProjectSync::pull(b->context(), false, true, true, *b->client));
    Project *mine = projectByID(b->context(), project->remoteID());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->liveShots().size(), 8);
    EXPECT_EQ(reads.requests(QStringLiteral("rpc/shot_read_mark")), refused ? 2 : 1);
    // Asked before the listing was answered: before the members of its projects were asked for.
    qsizetype mark = -1, members = -1;
    for (qsizetype i = 0; i < reads.calls.calls.size(); ++i) {
      const QString &procedure = reads.calls.calls.at(i).procedure;
      if (mark < 0 && procedure == QLatin1String("rpc/shot_read_mark")) mark = i;
      if (members < 0 && procedure == QLatin1String("memberships")) members = i;
    }
    EXPECT_GE(members, 0);
    EXPECT_LT(mark, members);

    sql(QStringLiteral("UPDATE public.shots SET content = '拉取后改的', updated_at = now() WHERE id = '%1'")
            .arg(lower(shotID(prefix, 3))));
    reads.calls.intercept = nullptr;
    run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
    const Shot *changed = shotByID(mine, shotID(prefix, 3));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->content(), QStringLiteral("拉取后改的"));
    EXPECT_EQ(reads.requests(QStringLiteral("rpc/project_shots")), 1);
  }
}

// A pull or catch-up that joins a read still without an answer takes that read's result only when
// it succeeds: when its first page fails, the one that joined reads the project itself.
TEST(ShotCatchUp, ACallJoiningAReadThatFailsReadsItself) {
  auto a = newUser("joinfail");
  Project *project = pushedProject(*a);
  insertShots(project, 12);
  for (const bool joinWithPull : {true, false}) {
    SCOPED_TRACE(joinWithPull ? "pull joins" : "catch-up joins");
    auto b = secondDevice(*a);
    Project *mine = mirror(*b, project);
    ReadCounter reads(*b);
    int refused = 0;
    reads.calls.intercept = [&refused](const BackendRequest &request) -> std::optional<BackendResponse> {
      if (refused > 0 || !request.url.path().endsWith(QLatin1String("/rest/v1/rpc/project_shots"))) return std::nullopt;
      ++refused;
      return ProjectsTestSupport::errorResponse(500, QStringLiteral("XX000"), QStringLiteral("down"));
    };
    QCoro::Task<> failing = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
    QCoro::Task<> joined = joinWithPull ? ShotSync::pullShots(mine, b->context(), false, true, *b->client)
                                        : ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
    run(std::move(failing));
    run(std::move(joined));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(reads.requests(QStringLiteral("rpc/project_shots")), 2);
    EXPECT_EQ(mine->liveShots().size(), 12);
  }
}

// Catch-ups asked for while a read of the project that already had its answer runs (coming back to
// the app while the start's catch-up merges, and the open's) wait for it and then share one new
// read, which still finds what changed meanwhile.
TEST(ShotCatchUp, CatchUpsWaitingOnAnAnsweredReadShareTheNextOne) {
  auto a = newUser("waiting");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  ASSERT_EQ(mine->liveShots().size(), 12);

  ReadCounter reads(*b);
  ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, [](const BackendRequest &request) {
    return request.url.path().endsWith(QLatin1String("/rest/v1/shots")) && QUrlQuery(request.url).hasQueryItem(QStringLiteral("write_xid"));
  });
  QCoro::Task<> running = ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  sql(QStringLiteral("UPDATE public.shots SET content = '读着时改的', updated_at = now() WHERE id = '%1'")
          .arg(lower(shotID(prefix, 5))));
  QCoro::Task<> second = ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
  QCoro::Task<> third = ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
  QCoreApplication::processEvents();
  gate.release();
  run(std::move(running));
  run(std::move(second));
  run(std::move(third));
  EXPECT_EQ(reads.changedReads, 2);
  ASSERT_NE(shotByID(mine, shotID(prefix, 5)), nullptr);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 5))->content(), QStringLiteral("读着时改的"));
}

// A catch-up that takes any read begun since a stamp (the feed announces what changed after it)
// sends nothing when such a read succeeded, waits for one running, answered or not, and reads
// itself when that read failed. From a transaction mark it lists no ids.
TEST(ShotCatchUp, AReadBegunSinceTheStampStandsForTheCatchUpUnlessItFailed) {
  auto a = newUser("since");
  Project *project = pushedProject(*a);
  insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const quint64 beforeFirst = ReadLedger::now();
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  ASSERT_EQ(mine->liveShots().size(), 12);

  ReadCounter reads(*b);
  const auto shotReads = [&reads] {
    return reads.requests(QStringLiteral("shots")) + reads.requests(QStringLiteral("rpc/project_shots"));
  };
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client, beforeFirst));
  EXPECT_EQ(shotReads(), 0);

  // One running, its rows answered and held: waited for, not repeated.
  QStringList keyReads;  // "<select> <limit>" of each read of ids
  reads.calls.beforeSend = [&keyReads](const BackendRequest &request) {
    const QUrlQuery query(request.url);
    const QString select = query.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded);
    if (request.url.path().endsWith(QLatin1String("/rest/v1/shots")) && select != QLatin1String("*"))
      keyReads.append(select + QLatin1Char(' ') + query.queryItemValue(QStringLiteral("limit")));
  };
  const quint64 beforeRunning = ReadLedger::now();
  {
    ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, [](const BackendRequest &request) {
      return request.url.path().endsWith(QLatin1String("/rest/v1/shots")) &&
             QUrlQuery(request.url).hasQueryItem(QStringLiteral("write_xid"));
    });
    QCoro::Task<> running = ShotSync::catchUp({mine}, b->context(), false, true, *b->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    bool joinedDone = false;
    QCoro::Task<> joined = [](QPointer<Project> p, Machine &m, quint64 since, bool &done) -> QCoro::Task<> {
      QList<QPointer<Project>> one;
      one.append(p);
      co_await ShotSync::catchUp(one, m.context(), false, true, *m.client, since);
      done = true;
    }(mine, *b, beforeRunning, joinedDone);
    QCoreApplication::processEvents();
    EXPECT_FALSE(joinedDone);
    gate.release();
    run(std::move(running));
    run(std::move(joined));
    EXPECT_TRUE(joinedDone);
  }
  EXPECT_EQ(keyReads, QStringList{});

  // A read begun since that failed stands for nothing: the catch-up reads, and finds the change.
  const quint64 beforeFailure = ReadLedger::now();
  reads.calls.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    if (!request.url.path().endsWith(QLatin1String("/rest/v1/shots"))) return std::nullopt;
    return ProjectsTestSupport::errorResponse(500, QStringLiteral("XX000"), QStringLiteral("down"));
  };
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  reads.calls.intercept = nullptr;
  const QUuid changed = mine->liveShots().first()->remoteID();
  sql(QStringLiteral("UPDATE public.shots SET content = '失败后改的', updated_at = now() WHERE id = '%1'")
          .arg(lower(changed)));
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client, beforeFailure));
  ASSERT_NE(shotByID(mine, changed), nullptr);
  EXPECT_EQ(shotByID(mine, changed)->content(), QStringLiteral("失败后改的"));
}

// A first open on a new device, with the pull and a catch-up asked for side by side (either one
// first): the listing is read once, by pages, the rest asked for while the first page is merged.
// The catch-up after it still finds a shot changed meanwhile, reading only that.
TEST(ShotCatchUp, AColdOpenReadsTheListingOnceMergingPageByPage) {
  auto a = newUser("cold");
  Project *project = pushedProject(*a);
  constexpr int kCount = 1100;  // pages of 500, 500 and 100
  const QString prefix = insertShots(project, kCount);
  for (const bool pullFirst : {true, false}) {
    SCOPED_TRACE(pullFirst ? "pull first" : "catch-up first");
    auto b = secondDevice(*a);
    Project *mine = mirror(*b, project);
    ReadCounter reads(*b);
    int listedRows = 0;
    QList<qsizetype> heldWhenAsked;
    const auto counted = reads.calls.afterAnswer;
    reads.calls.afterAnswer = [&](const BackendRequest &request, const BackendResponse &response) {
      counted(request, response);
      if (request.url.path().endsWith(QLatin1String("rpc/project_shots")))
        listedRows += int(QJsonDocument::fromJson(response.body).array().size());
    };
    reads.calls.beforeSend = [&](const BackendRequest &request) {
      if (request.url.path().endsWith(QLatin1String("rpc/project_shots"))) heldWhenAsked.append(mine->liveShots().size());
    };
    const auto pull = [&] { return ShotSync::pullShots(mine, b->context(), false, true, *b->client); };
    const auto catchUp = [&] { return ShotSync::catchUp({mine}, b->context(), false, true, *b->client); };
    QCoro::Task<> first = pullFirst ? pull() : catchUp();
    QCoro::Task<> second = pullFirst ? catchUp() : pull();
    run(std::move(first));
    run(std::move(second));

    EXPECT_EQ(mine->liveShots().size(), kCount);
    EXPECT_EQ(listedRows, kCount);
    EXPECT_EQ(reads.fullRows, 0);
    // A first page, then the rest asked for at once, before that page was merged.
    ASSERT_GE(heldWhenAsked.size(), 2);
    EXPECT_EQ(heldWhenAsked.at(1), 0);
    EXPECT_TRUE(b->context().checkConsistency().isEmpty());

    sql(QStringLiteral("UPDATE public.shots SET content = '离开时改的', updated_at = now() WHERE id = '%1'")
            .arg(lower(shotID(prefix, pullFirst ? 7 : 8))));
    ReadCounter later(*b);
    run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
    ASSERT_NE(shotByID(mine, shotID(prefix, pullFirst ? 7 : 8)), nullptr);
    EXPECT_EQ(shotByID(mine, shotID(prefix, pullFirst ? 7 : 8))->content(), QStringLiteral("离开时改的"));
    EXPECT_EQ(later.requests(QStringLiteral("rpc/project_shots")), 0);
    EXPECT_LE(later.fullRows, 3);
  }
}

// `count` shots with random ids, spread over the key space as the app's ids are.
void insertRandomShots(const Project *project, int count) {
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, content) "
                     "SELECT gen_random_uuid(), '%1', g, g::text, '镜头' || g FROM generate_series(1, %2) AS g")
          .arg(lower(project->remoteID()))
          .arg(count));
}

bool isListing(const BackendRequest &request) {
  return request.url.path().endsWith(QLatin1String("/rpc/project_shots"));
}

// A key range of the listing (past its first page).
bool isListingRange(const BackendRequest &request) {
  return isListing(request) && QUrlQuery(request.url).hasQueryItem(QStringLiteral("id"));
}

// A machine's listing reads: the rows answered, the ranges asked for and the most out at once;
// `asked` and `answered` (when set) see each listing request and each answer's rows.
struct ListingReads {
  explicit ListingReads(Machine &machine) : calls(machine) {
    calls.beforeSend = [this](const BackendRequest &request) {
      if (!isListing(request)) return;
      mostInFlight = std::max(mostInFlight, ++inFlight);
      if (isListingRange(request)) ++ranges;
      if (asked) asked();
    };
    calls.afterAnswer = [this](const BackendRequest &request, const BackendResponse &response) {
      if (!isListing(request)) return;
      --inFlight;
      const QJsonArray rows = QJsonDocument::fromJson(response.body).array();
      listedRows += int(rows.size());
      if (answered) answered(rows);
    };
  }
  CallRecorder calls;
  int listedRows = 0, ranges = 0, inFlight = 0, mostInFlight = 0;
  std::function<void()> asked;
  std::function<void(const QJsonArray &)> answered;
};

// An owner's project of `count` shots with random ids on the backend, and the owner's second
// device holding the project without its shots, its listing reads counted.
struct ColdRead {
  ColdRead(const char *tag, int count) : owner(newUser(tag)), project(pushedProject(*owner)) {
    insertRandomShots(project, count);
    device = secondDevice(*owner);
    mine = mirror(*device, project);
    reads.emplace(*device);
  }
  std::unique_ptr<Machine> owner;
  Project *project;
  std::unique_ptr<Machine> device;
  Project *mine = nullptr;
  std::optional<ListingReads> reads;
};

// A cold open reads the listing's first page, then the rest in key ranges side by side, every row
// once. Writes committed after one range was read (an edit, a deletion and a new shot within it)
// are not in that pull; the next catch-up brings them, as the mark was taken before every range.
TEST(ShotCatchUp, WritesCommittedBetweenTheRangesOfAColdReadArriveWithTheNextCatchUp) {
  constexpr int kCount = 1600;
  ColdRead cold("ranges", kCount);
  Project *project = cold.project;
  auto &b = cold.device;
  Project *mine = cold.mine;
  ListingReads &reads = *cold.reads;
  int answered = 0;
  QUuid edited, deleted, added;
  reads.answered = [&](const QJsonArray &rows) {
    if (++answered != 2 || rows.size() < 3) return;
    // The first range answered: write within what it read.
    edited = QUuid::fromString(rows[0][QStringLiteral("id")].toString());
    deleted = QUuid::fromString(rows[1][QStringLiteral("id")].toString());
    const QString next = rows[2][QStringLiteral("id")].toString();
    const quint64 tail = next.right(12).toULongLong(nullptr, 16);
    added = QUuid::fromString(next.left(24) + QStringLiteral("%1").arg(tail ^ 1, 12, 16, QLatin1Char('0')));
    sql(QStringLiteral("UPDATE public.shots SET content = '读过之后改的', updated_at = now() WHERE id = '%1'")
            .arg(lower(edited)));
    sql(QStringLiteral("UPDATE public.shots SET deleted_at = now(), updated_at = now() WHERE id = '%1'")
            .arg(lower(deleted)));
    sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, content) "
                       "VALUES ('%1', '%2', 0, '0', '读过之后加的')")
            .arg(lower(added), lower(project->remoteID())));
  };
  run(ShotSync::pullShots(mine, b->context(), false, true, *b->client));
  ASSERT_FALSE(edited.isNull());
  EXPECT_EQ(reads.listedRows, kCount);
  EXPECT_GE(reads.mostInFlight, 2);
  EXPECT_EQ(mine->liveShots().size(), kCount);
  ASSERT_NE(shotByID(mine, edited), nullptr);
  EXPECT_NE(shotByID(mine, edited)->content(), QStringLiteral("读过之后改的"));
  EXPECT_EQ(shotByID(mine, added), nullptr);

  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  ASSERT_NE(shotByID(mine, edited), nullptr);
  EXPECT_EQ(shotByID(mine, edited)->content(), QStringLiteral("读过之后改的"));
  EXPECT_EQ(shotByID(mine, deleted), nullptr);
  ASSERT_NE(shotByID(mine, added), nullptr);
  EXPECT_EQ(shotByID(mine, added)->content(), QStringLiteral("读过之后加的"));
  EXPECT_EQ(mine->liveShots().size(), kCount);
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A large cold read: more key ranges than are ever out together, a range asked for while the ones
// before it are merged, every row read once and the mark kept.
TEST(ShotCatchUp, ALargeColdReadAsksForItsRangesAsItMergesAndReadsEveryRowOnce) {
  constexpr int kCount = 9000;
  ColdRead cold("large", kCount);
  Project *project = cold.project;
  auto &b = cold.device;
  Project *mine = cold.mine;
  ListingReads &reads = *cold.reads;
  qsizetype mostHeldWhenAsked = 0;
  reads.asked = [&] { mostHeldWhenAsked = std::max(mostHeldWhenAsked, mine->liveShots().size()); };
  run(ShotSync::pullShots(mine, b->context(), false, true, *b->client));
  EXPECT_EQ(reads.listedRows, kCount);
  EXPECT_EQ(mine->liveShots().size(), kCount);
  EXPECT_GE(reads.mostInFlight, 2);
  EXPECT_LE(reads.mostInFlight, 4);
  EXPECT_GT(reads.ranges, reads.mostInFlight);
  // Asked for after the first page and a range were merged.
  EXPECT_GT(mostHeldWhenAsked, 500);
  const QString key = QStringLiteral("shotCatchUp:") + lower(b->userID()) + QLatin1Char(':') + lower(project->remoteID());
  EXPECT_FALSE(b->context().metaValue(key).isEmpty());
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A large cold read goes on asking for its ranges while an earlier one waits: with the first
// range's answer held back, ranges past the first four are asked for, never more than four
// unanswered; once it comes, every row is merged once.
TEST(ShotCatchUp, ALargeColdReadAsksForLaterRangesWhileAnEarlierOneIsHeld) {
  constexpr int kCount = 9000;
  ColdRead cold("ahead", kCount);
  auto &b = cold.device;
  Project *mine = cold.mine;
  ListingReads &reads = *cold.reads;
  ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, isListingRange);
  QCoro::Task<> pull = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  EXPECT_TRUE(waitUntil([&] { return reads.ranges > 4 || !gate.isHolding(); })) << reads.ranges;
  EXPECT_TRUE(gate.isHolding());
  gate.release();
  run(std::move(pull));
  EXPECT_EQ(reads.listedRows, kCount);
  EXPECT_EQ(mine->liveShots().size(), kCount);
  EXPECT_LE(reads.mostInFlight, 4);
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A cold read stopped while its ranges are out (the project deleted here, or a range's answer
// lost) stores nothing more and keeps no mark; a read after a lost range brings every shot.
TEST(ShotCatchUp, AColdReadStoppedWhileItsRangesAreOutStoresNothingMoreAndKeepsNoMark) {
  auto a = newUser("stopped");
  Project *project = pushedProject(*a);
  constexpr int kCount = 1600;
  insertRandomShots(project, kCount);
  for (const bool deleteProject : {true, false}) {
    SCOPED_TRACE(deleteProject ? "project deleted" : "range lost");
    auto b = secondDevice(*a);
    QPointer<Project> mine = mirror(*b, project);
    const QString key = QStringLiteral("shotCatchUp:") + lower(b->userID()) + QLatin1Char(':') + lower(project->remoteID());
    const auto stored = [&b] { return b->context().fetch<Shot>().size(); };
    qsizetype storedWhenStopped = -1;
    if (deleteProject) {
      ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, isListingRange);
      QCoro::Task<> pull = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
      ASSERT_TRUE(gate.waitUntilHolding());
      b->context().deleteObject(mine);
      b->context().save();
      storedWhenStopped = stored();
      gate.release();
      run(std::move(pull));
      EXPECT_EQ(stored(), storedWhenStopped);
    } else {
      LostAnswers lost(*b, isListingRange);
      run(ShotSync::pullShots(mine, b->context(), false, true, *b->client));
      EXPECT_EQ(lost.lost(), 1);
      EXPECT_LT(mine->liveShots().size(), kCount);
    }
    EXPECT_TRUE(b->context().metaValue(key).isEmpty());
    EXPECT_TRUE(b->context().checkConsistency().isEmpty());
    if (!deleteProject) {
      run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
      EXPECT_EQ(mine->liveShots().size(), kCount);
      EXPECT_FALSE(b->context().metaValue(key).isEmpty());
    }
  }
}

TEST(ShotCatchUp, ALargeMergeGivesTheEventLoopBackBetweenBatches) {
  auto a = newUser("batches");
  Project *project = addProject(a->context());
  a->context().save();
  QList<ShotRow> rows;
  for (int g = 1; g <= 450; ++g) {
    ShotRow row;
    row.id = QUuid::createUuid();
    row.project_id = project->remoteID();
    row.order = g;
    row.shot_number = QString::number(g);
    row.status = QStringLiteral("pending");
    rows.append(row);
  }
  QCoro::Task<> merge =
      ShotSync::mergeShots(rows, project, a->context(), SyncSequence::now(), true, *a->client);
  // Started at once; back here after the first batch, with the rest still to come.
  const qsizetype first = project->liveShots().size();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 450);
  run(std::move(merge));
  EXPECT_EQ(project->liveShots().size(), 450);
  EXPECT_TRUE(a->context().checkConsistency().isEmpty());
}

// A cold read's rows reach views in few reports, every shot in one of them; an edit made here while
// the read waits for a range is reported on the next turn, with the rows merged so far, not held
// for the read's end.
TEST(ShotCatchUp, AColdReadReportsItsRangesTogetherAndAnEditMeanwhileAtOnce) {
  auto a = newUser("grouped");
  Project *project = pushedProject(*a);
  constexpr int kCount = 1600, kFirstPage = 500;
  insertRandomShots(project, kCount);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  QList<ModelChanges> reports;
  QObject::connect(&b->context(), &ModelContext::objectsChanged, &b->context(),
                   [&reports](const ModelChanges &changes) { reports.append(changes); });
  const auto reportedShots = [&reports] {
    QSet<ModelObject *> shots;
    for (const ModelChanges &report : std::as_const(reports))
      for (ModelObject *object : report.inserted)
        if (object->entityKind() == EntityKind::shot) shots.insert(object);
    return shots.size();
  };
  ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, isListingRange);
  QCoro::Task<> pull = ShotSync::pullShots(mine, b->context(), false, true, *b->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  ASSERT_TRUE(waitUntil([&] { return mine->liveShots().size() == kFirstPage; }));
  const qsizetype before = reports.size();
  QPointer<Shot> edited = mine->liveShots().last();
  edited->setContent(QStringLiteral("读取时改的"));
  ASSERT_TRUE(waitUntil([&] { return reports.size() > before; }, 2000)) << "the edit waited for the read";
  EXPECT_TRUE(reports.last().updated.contains(edited) || reports.last().inserted.contains(edited));
  EXPECT_EQ(reportedShots(), kFirstPage);

  gate.release();
  run(std::move(pull));
  EXPECT_EQ(mine->liveShots().size(), kCount);
  EXPECT_EQ(reportedShots(), kCount);
  EXPECT_LE(reports.size() - before, 2) << "the edit's report, then the ranges' rows together";
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->content(), QStringLiteral("读取时改的"));
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A cold read in ranges leaves every row it merged in the file, and its mark after them: the store
// opened again (nothing of the first one saved on the way out) holds the whole project, and its
// catch-up lists nothing.
TEST(ShotCatchUp, AColdReadInRangesLeavesEveryRowInTheFileWithItsMark) {
  auto a = newUser("filed");
  Project *project = pushedProject(*a);
  constexpr int kCount = 1600;
  insertRandomShots(project, kCount);
  auto b = secondDevice(*a);
  const QString path = TestEnv::tempDir() + QStringLiteral("/cold-ranges.sqlite");
  b->store = ModelStore::open(path);
  QPointer<Project> mine = mirror(*b, project);
  const QUuid projectID = project->remoteID();
  const QString key = QStringLiteral("shotCatchUp:") + lower(b->userID()) + QLatin1Char(':') + lower(projectID);
  {
    ListingReads reads(*b);
    run(ShotSync::pullShots(mine, b->context(), false, true, *b->client));
    ASSERT_GT(reads.ranges, 1);
  }
  ASSERT_EQ(mine->liveShots().size(), kCount);

  b->store.reset();
  b->store = ModelStore::open(path);
  mine = b->context().fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
  ASSERT_FALSE(mine.isNull());
  EXPECT_EQ(mine->liveShots().size(), kCount);
  EXPECT_FALSE(b->context().metaValue(key).isEmpty());
  ListingReads again(*b);
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  EXPECT_EQ(again.listedRows, 0);
  EXPECT_EQ(mine->liveShots().size(), kCount);
}

}  // namespace

// Rows merged but not saved (the store refused them) are not covered by a stored mark: the store
// opened again, as the next start opens it, catches up to all of them, after a cold read and after
// a catch-up from a mark.
TEST(ShotCatchUp, NoMarkIsStoredAheadOfMergedRowsTheStoreRefused) {
  auto a = newUser("unsaved");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 30);
  auto b = secondDevice(*a);
  const QString path = TestEnv::tempDir() + QStringLiteral("/unsaved-rows.sqlite");
  b->store = ModelStore::open(path);
  QPointer<Project> mine = mirror(*b, project);
  const QUuid projectID = project->remoteID();
  const QString key = QStringLiteral("shotCatchUp:") + lower(b->userID()) + QLatin1Char(':') + lower(projectID);
  const auto catchUp = [&] { run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client)); };
  const auto restart = [&] {
    b->store.reset();
    b->store = ModelStore::open(path);
    mine = b->context().fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
    ASSERT_FALSE(mine.isNull());
  };

  execOnStoreFile(path, "CREATE TRIGGER refuse BEFORE INSERT ON shot BEGIN SELECT RAISE(ABORT, 'refused'); END");
  catchUp();
  EXPECT_EQ(mine->liveShots().size(), 30);  // in memory only
  EXPECT_TRUE(b->context().metaValue(key).isEmpty());
  execOnStoreFile(path, "DROP TRIGGER refuse");
  restart();
  catchUp();
  EXPECT_EQ(mine->liveShots().size(), 30);
  const QString mark = b->context().metaValue(key);
  ASSERT_FALSE(mark.isEmpty());

  sql(QStringLiteral("UPDATE public.shots SET content = '改过', updated_at = now() WHERE id = '%1'")
          .arg(lower(shotID(prefix, 20))));
  execOnStoreFile(path, "CREATE TRIGGER refuse BEFORE UPDATE ON shot BEGIN SELECT RAISE(ABORT, 'refused'); END");
  catchUp();
  ASSERT_NE(shotByID(mine, shotID(prefix, 20)), nullptr);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 20))->content(), QStringLiteral("改过"));
  EXPECT_EQ(b->context().metaValue(key), mark);
  execOnStoreFile(path, "DROP TRIGGER refuse");
  restart();
  catchUp();
  ASSERT_NE(shotByID(mine, shotID(prefix, 20)), nullptr);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 20))->content(), QStringLiteral("改过"));
  EXPECT_EQ(mine->liveShots().size(), 30);
}

// Another member's value of the field whose cell is open here waits for the editor; once it
// closes with nothing typed, the next catch-up brings that value although the read that saw it
// is behind the mark.
TEST(ShotCatchUp, AValueThatWaitedForAnOpenCellArrivesWithTheCatchUpAfterIt) {
  auto a = newUser("waited");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 5);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const auto catchUp = [&] { run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client)); };
  catchUp();
  const QUuid id = shotID(prefix, 3);
  ASSERT_NE(shotByID(mine, id), nullptr);

  ShotSync::isShotBeingEdited() = [id](const QUuid &shot) { return shot == id; };
  ShotSync::columnBeingEdited() = QStringLiteral("content");
  sql(QStringLiteral("UPDATE public.shots SET content = '别人改的', note = '别人的备注', updated_at = now() WHERE id = '%1'")
          .arg(lower(id)));
  catchUp();
  EXPECT_EQ(shotByID(mine, id)->note(), QStringLiteral("别人的备注"));
  EXPECT_NE(shotByID(mine, id)->content(), QStringLiteral("别人改的"));

  // Escape: nothing typed, the editor closes.
  ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
  ShotSync::columnBeingEdited().clear();
  ShotSync::needsRefreshAfterEdit() = false;
  catchUp();
  EXPECT_EQ(shotByID(mine, id)->content(), QStringLiteral("别人改的"));
}

namespace {

// Reads of shot ids alone, as "<select> <limit>", sent by `m` while it lives.
struct KeyReads {
  explicit KeyReads(ReadCounter &reads) {
    reads.calls.beforeSend = [this](const BackendRequest &request) {
      const QUrlQuery query(request.url);
      const QString select = query.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded);
      if (request.url.path().endsWith(QLatin1String("/rest/v1/shots")) && select != QLatin1String("*"))
        sent.append(select + QLatin1Char(' ') + query.queryItemValue(QStringLiteral("limit")));
    };
  }
  QStringList sent;
};

void softDelete(const QUuid &id) {
  sql(QStringLiteral("UPDATE public.shots SET deleted_at = now(), updated_at = now() WHERE id = '%1'").arg(lower(id)));
}

void restore(const QUuid &id) {
  sql(QStringLiteral("UPDATE public.shots SET deleted_at = NULL, updated_at = now() WHERE id = '%1'").arg(lower(id)));
}

bool isChangedRowsRead(const BackendRequest &request) {
  return request.url.path().endsWith(QLatin1String("/rest/v1/shots")) &&
         QUrlQuery(request.url).hasQueryItem(QStringLiteral("write_xid"));
}

}  // namespace

// A shot the store lost (gone here with no deletion, written before the mark) does not match the
// backend's summary of the live ids: the ids are listed (alone, one row past the page) and the
// shot read by id. The catch-up after it lists nothing again.
TEST(ShotCatchUp, AShotTheStoreLostComesBackThroughTheListing) {
  auto a = newUser("lost");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const auto catchUp = [&] { run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client)); };
  catchUp();
  catchUp();
  ASSERT_EQ(mine->liveShots().size(), 12);
  b->context().deleteObject(shotByID(mine, shotID(prefix, 6)));
  b->context().save();

  ReadCounter reads(*b);
  KeyReads keys(reads);
  catchUp();
  ASSERT_NE(shotByID(mine, shotID(prefix, 6)), nullptr);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 6))->content(), QStringLiteral("镜头6"));
  EXPECT_EQ(mine->liveShots().size(), 12);
  EXPECT_EQ(keys.sent, QStringList{QStringLiteral("id 5001")});
  EXPECT_EQ(reads.fullRows, 1);

  ReadCounter again(*b);
  catchUp();
  EXPECT_EQ(again.keyReads, 0);
  EXPECT_EQ(again.fullRows, 0);
  EXPECT_EQ(mine->liveShots().size(), 12);
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// Deletions and restores committed while a catch-up from a mark reads: a shot deleted after its
// row was read is not brought back, one deleted meanwhile goes (both named by the backend's state,
// no listing); a shot restored meanwhile comes back (the summary differs: the ids are listed); a
// restore after the state arrives with the next catch-up. A shot edited here and deleted there
// keeps its edit: its push decides.
TEST(ShotCatchUp, DeletionsAndRestoresRacingACatchUpEndRight) {
  auto a = newUser("racing");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  const auto catchUp = [&] { return ShotSync::catchUp({mine}, b->context(), false, true, *b->client); };
  const auto held = [&](int g) { return shotByID(mine, shotID(prefix, g)); };
  ReadCounter reads(*b);  // the client keeps its transport: one for the whole test
  run(catchUp());
  softDelete(shotID(prefix, 3));
  run(catchUp());
  ASSERT_EQ(held(3), nullptr);
  ASSERT_EQ(mine->liveShots().size(), 11);

  {
    SCOPED_TRACE("deleted while the rows are read");
    held(9)->setContent(QStringLiteral("这里改的"));
    sql(QStringLiteral("UPDATE public.shots SET content = '读前改的', updated_at = now() WHERE id IN ('%1', '%2')")
            .arg(lower(shotID(prefix, 4)), lower(shotID(prefix, 5))));
    reads.keyReads = 0;
    ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, isChangedRowsRead);
    QCoro::Task<> running = catchUp();
    ASSERT_TRUE(gate.waitUntilHolding());
    softDelete(shotID(prefix, 5));  // its row is in the answer held
    softDelete(shotID(prefix, 7));
    softDelete(shotID(prefix, 9));
    gate.release();
    run(std::move(running));
    EXPECT_EQ(reads.keyReads, 0);
    ASSERT_NE(held(4), nullptr);
    EXPECT_EQ(held(4)->content(), QStringLiteral("读前改的"));
    EXPECT_EQ(held(5), nullptr);
    EXPECT_EQ(held(7), nullptr);
    ASSERT_NE(held(9), nullptr);
    EXPECT_EQ(held(9)->content(), QStringLiteral("这里改的"));
    EXPECT_TRUE(held(9)->needsSync());
    EXPECT_EQ(mine->liveShots().size(), 9);
  }
  {
    SCOPED_TRACE("restored while the rows are read");
    reads.keyReads = 0;
    ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, isChangedRowsRead);
    QCoro::Task<> running = catchUp();
    ASSERT_TRUE(gate.waitUntilHolding());
    restore(shotID(prefix, 3));
    gate.release();
    run(std::move(running));
    EXPECT_EQ(reads.keyReads, 1);
    EXPECT_NE(held(3), nullptr);
    EXPECT_EQ(held(5), nullptr);
    EXPECT_EQ(mine->liveShots().size(), 10);
  }
  {
    SCOPED_TRACE("restored once the state was read");
    ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/shot_catch_up_state")));
    QCoro::Task<> running = catchUp();
    ASSERT_TRUE(gate.waitUntilHolding());
    restore(shotID(prefix, 5));
    gate.release();
    run(std::move(running));
    EXPECT_EQ(held(5), nullptr);
    reads.keyReads = 0;
    run(catchUp());
    EXPECT_EQ(reads.keyReads, 0);
    EXPECT_NE(held(5), nullptr);
    EXPECT_EQ(mine->liveShots().size(), 11);
  }
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

// A backend without the state since a mark (an older one) is caught up by listing the ids.
TEST(ShotCatchUp, ABackendWithoutTheStateIsCaughtUpByTheListing) {
  auto a = newUser("nostate");
  Project *project = pushedProject(*a);
  const QString prefix = insertShots(project, 12);
  auto b = secondDevice(*a);
  Project *mine = mirror(*b, project);
  ReadCounter reads(*b);
  reads.calls.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    if (!request.url.path().endsWith(QLatin1String("/rpc/shot_catch_up_state"))) return std::nullopt;
    return ProjectsTestSupport::errorResponse(404, QStringLiteral("PGRST202"),
                                              QStringLiteral("Could not find the function"));
  };
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  ASSERT_EQ(mine->liveShots().size(), 12);
  softDelete(shotID(prefix, 2));
  reads.keyReads = 0;
  run(ShotSync::catchUp({mine}, b->context(), false, true, *b->client));
  EXPECT_EQ(reads.keyReads, 1);
  EXPECT_EQ(shotByID(mine, shotID(prefix, 2)), nullptr);
  EXPECT_EQ(mine->liveShots().size(), 11);
}

// Reads that are answered after the user signed out (the store closed) or after another account
// took the machine (a new store) end the catch-up: nothing is written, into neither store.
TEST(ShotCatchUp, ReadsAnsweredAfterSignOutOrAnAccountSwitchTouchNoStore) {
  struct Case {
    const char *name;
    const char *path;  // the read held until the store is closed
    bool marked;       // caught up before (from a mark) or pulled whole
    bool switchAccount;
  };
  const Case cases[] = {
      {"changed rows, signed out", "/rest/v1/shots", true, false},
      {"catch-up state, account switched", "/rpc/shot_catch_up_state", true, true},
      {"read mark, signed out", "/rpc/shot_read_mark", true, false},
      {"first pull, account switched", "/rpc/project_shots", false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto a = newUser("closed");
    Project *project = pushedProject(*a);
    const QString prefix = insertShots(project, 6);
    auto b = secondDevice(*a);
    Project *mine = mirror(*b, project);
    if (c.marked) {
      run(ShotSync::catchUp({mine}, b->context(), true, true, *b->client));
      ASSERT_EQ(mine->liveShots().size(), 6);
      sql(QStringLiteral("UPDATE public.shots SET content = '关店后改的', updated_at = now() WHERE id = '%1'")
              .arg(lower(shotID(prefix, 2))));
    }
    const QString path = QLatin1String(c.path);
    ExchangeGate gate(*b, ExchangeGate::Point::afterAnswer,
                      [path](const BackendRequest &request) { return request.url.path().endsWith(path); });
    QCoro::Task<> running = ShotSync::catchUp({mine}, b->context(), true, true, *b->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    run(b->client->signOut());
    b->store.reset();
    if (c.switchAccount) {
      b->store = ModelStore::openInMemory();
      auto other = newUser("other");
      run(b->client->signInWithPassword(other->email, other->password));
    }
    gate.release();
    run(std::move(running));
    if (b->store) {
      EXPECT_TRUE(b->store->mainContext().fetch<Project>().isEmpty());
      EXPECT_TRUE(b->store->mainContext().fetch<Shot>().isEmpty());
    }
  }
}
