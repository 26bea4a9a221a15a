// The comment service against the stand-in with two members, and the strict reading of its rows.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "backend/BackendError.h"
#include "collab/ShotCommentSync.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// Text that does not parse gives an empty object, so a slip in a literal shows up as missing
// fields and not as a parse error.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

}  // namespace

TEST(ShotCommentRows, AreReadStrictly) {
  // An unknown key is ignored, a null author is read as no author, and the time is kept as the
  // text it came in, even when it is not a time.
  const auto full = ShotCommentSync::CommentRow::fromJson(
      object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002",)"
             R"("author_id":null,"body":"好","created_at":"not a time","extra":1})"));
  EXPECT_FALSE(full.author_id.has_value());
  EXPECT_EQ(full.created_at, QStringLiteral("not a time"));
  // Left with just its two ids, the row is refused and not filled up with defaults.
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002"})")),
               BackendError);
  // An id that is not a UUID throws and does not turn into a null id.
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"x","shot_id":"6f1c3a4e-0000-4000-8000-000000000002","body":"b"})")),
               BackendError);
  // The author may be null but not of another type: a number is an error, not a missing author.
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002","body":"b","author_id":7})")),
               BackendError);
  // In a profile everything but the id may be null.
  const auto bare = ShotCommentSync::ProfileRow::fromJson(
      object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000003","display_name":null,"avatar_path":null,"email":null})"));
  EXPECT_FALSE(bare.display_name.has_value());
}

// Member a owns the project and b may only view it. The steps build on each other: the two
// comments written first are counted, hidden by a block, counted as before and finally deleted.
TEST(ShotCommentSync, ThreadCountsBlocksAndProfilesBetweenTwoMembers) {
  auto a = newUser("comments");
  auto b = ProjectsTestSupport::newMember("commenter");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("评论镜头"));
  // Stays without comments, to see how the counts treat such a shot.
  Shot *quiet = addShot(a->context(), project, 2, QStringLiteral("无评论"));
  run(ShotSync::saveAndPush(shot, nullptr, *a->client));
  run(ShotSync::saveAndPush(quiet, nullptr, *a->client));
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));

  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("第一条"), {}, *a->client));
  // The same member is mentioned twice, and the comment must still be accepted. It also shows that
  // view-only rights are enough to comment.
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("@你好"), {a->userIDText(), a->userIDText()}, *b->client));
  const auto thread = await(ShotCommentSync::fetchComments(shot->remoteID(), *b->client));
  // Guards the indexing below, which relies on the older comment coming first.
  ASSERT_EQ(thread.size(), 2);
  EXPECT_EQ(thread[0].body, QStringLiteral("第一条"));
  EXPECT_EQ(thread[1].author_id, b->userID());

  auto counts = await(ShotCommentSync::fetchCommentCounts(project->remoteID(), *a->client));
  EXPECT_EQ(counts.value(shot->remoteID()), 2);
  // A shot without comments is absent from the map. value() would give 0 either way, so contains()
  // is needed to see it.
  EXPECT_FALSE(counts.contains(quiet->remoteID()));

  run(ShotCommentSync::blockUser(b->userID(), *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchBlockedUsers(*a->client)).contains(b->userID()));
  counts = await(ShotCommentSync::fetchCommentCounts(project->remoteID(), *a->client));
  // Counts depend on who asks: with b blocked, a's count falls from 2 to 1 although both comments
  // still exist.
  EXPECT_EQ(counts.value(shot->remoteID()), 1);
  run(ShotCommentSync::unblockUser(b->userID(), *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchBlockedUsers(*a->client)).isEmpty());
  // Members cannot block themselves.
  EXPECT_THROW(run(ShotCommentSync::blockUser(a->userID(), *a->client)), BackendError);

  // Three ids with one repeated give two profiles, and an empty list gives none.
  const auto profiles = await(ShotCommentSync::fetchProfiles({a->userID(), b->userID(), b->userID()}, *b->client));
  EXPECT_EQ(profiles.size(), 2);
  EXPECT_TRUE(await(ShotCommentSync::fetchProfiles({}, *b->client)).isEmpty());

  // A viewer deletes only their own comment; the owner deletes any.
  EXPECT_THROW(run(ShotCommentSync::deleteComment(thread[0].id, *b->client)), BackendError);
  // The refused deletion has left this comment in place, so b can still report it. The report has
  // to come before the owner deletes it.
  run(ShotCommentSync::reportComment(thread[0].id, QStringLiteral("垃圾信息"), *b->client));
  run(ShotCommentSync::deleteComment(thread[1].id, *b->client));
  run(ShotCommentSync::deleteComment(thread[0].id, *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchComments(shot->remoteID(), *a->client)).isEmpty());
}

// The one thread load of the comments sheet and the lightbox: a part whose read fails keeps what
// was shown, and the profiles asked for are the authors' and the blocked users'.
TEST(ShotCommentThread, AFailedReadKeepsWhatWasShown) {
  using namespace ShotCommentSync;
  const QUuid shot = QUuid::createUuid(), author = QUuid::createUuid(), blockedUser = QUuid::createUuid(),
              newcomer = QUuid::createUuid();
  // Each call gives the comment a new id, so two comments by the same member remain distinct.
  const auto comment = [&](const QUuid &by) {
    CommentRow row;
    row.id = QUuid::createUuid();
    row.shot_id = shot;
    row.author_id = by;
    row.body = QStringLiteral("x");
    return row;
  };
  // The state before each read: one comment by a normal author, one by a blocked user, and the
  // author's old name.
  Thread shown;
  shown.comments = {comment(author), comment(blockedUser)};
  shown.blocked = {blockedUser};
  shown.profiles.insert(author, ProfileRow{author, QStringLiteral("旧名"), std::nullopt, std::nullopt});

  struct Case {
    const char *name;
    bool blockedFails, commentsFail, profilesFail;
    qsizetype comments, visible;
    bool profileRenamed;
  };
  // The visible count leaves out the blocked user's comment: 3 read gives 2, and the 2 kept ones
  // give 1. With a failed block list it is still 2, because the earlier list goes on hiding that
  // comment.
  const std::vector<Case> cases = {
      {"everything read", false, false, false, 3, 2, true},
      {"block list fails", true, false, false, 3, 2, true},
      {"thread fails", false, true, false, 2, 1, true},
      {"profiles fail", false, false, true, 3, 2, false},
      {"everything fails", true, true, true, 2, 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QList<QUuid> asked;
    // The three functions stand in for the server, so each read can be made to fail by itself. As
    // coroutine lambdas they keep their captures in the function object, so the reader must live
    // until the tasks are done.
    ThreadReader reader;
    reader.fetchBlockedUsers = [&c, blockedUser]() -> QCoro::Task<QSet<QUuid>> {
      // Thrown inside a coroutine, the error is stored in the task and surfaces when the task is
      // awaited, as a failed request would.
      if (c.blockedFails) throw std::runtime_error("down");
      co_return QSet<QUuid>{blockedUser};
    };
    reader.fetchComments = [&c, &shown, comment, newcomer](QUuid) -> QCoro::Task<QList<CommentRow>> {
      if (c.commentsFail) throw std::runtime_error("down");
      // The two known comments plus one by a member not seen before, whose profile must then be
      // asked for as well.
      co_return QList<CommentRow>{shown.comments.first(), shown.comments.last(), comment(newcomer)};
    };
    reader.fetchProfiles = [&c, &asked, author](QList<QUuid> ids) -> QCoro::Task<QList<ProfileRow>> {
      // Recorded before the possible throw, so the ids can be checked for a failing lookup too.
      asked = ids;
      if (c.profilesFail) throw std::runtime_error("down");
      co_return QList<ProfileRow>{ProfileRow{author, QStringLiteral("新名"), std::nullopt, std::nullopt}};
    };
    // Every case starts from a fresh copy; applyTo() changes the copy and leaves the shown state
    // alone for the next case.
    Thread thread = shown;
    run(readThread(shot, shown, reader)).applyTo(thread);
    EXPECT_EQ(thread.comments.size(), c.comments);
    EXPECT_EQ(thread.visibleComments().size(), c.visible);
    EXPECT_EQ(thread.blocked, QSet<QUuid>{blockedUser});
    EXPECT_EQ(thread.profiles.value(author).display_name,
              c.profileRenamed ? QStringLiteral("新名") : QStringLiteral("旧名"));
    // One lookup of every author and every blocked user.
    const QSet<QUuid> expected =
        c.commentsFail ? QSet<QUuid>{author, blockedUser} : QSet<QUuid>{author, blockedUser, newcomer};
    // Compared as sets, so order does not matter. If the comments could not be read, the newcomer
    // is unknown and must not be among the ids.
    EXPECT_EQ(QSet<QUuid>(asked.begin(), asked.end()), expected);
  }
}
