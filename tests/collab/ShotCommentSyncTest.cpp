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

QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

}  // namespace

TEST(ShotCommentRows, AreReadStrictly) {
  const auto full = ShotCommentSync::CommentRow::fromJson(
      object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002",)"
             R"("author_id":null,"body":"好","created_at":"not a time","extra":1})"));
  EXPECT_FALSE(full.author_id.has_value());
  EXPECT_EQ(full.created_at, QStringLiteral("not a time"));
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002"})")),
               BackendError);
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"x","shot_id":"6f1c3a4e-0000-4000-8000-000000000002","body":"b"})")),
               BackendError);
  EXPECT_THROW(ShotCommentSync::CommentRow::fromJson(
                   object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","shot_id":"6f1c3a4e-0000-4000-8000-000000000002","body":"b","author_id":7})")),
               BackendError);
  const auto bare = ShotCommentSync::ProfileRow::fromJson(
      object(R"({"id":"6f1c3a4e-0000-4000-8000-000000000003","display_name":null,"avatar_path":null,"email":null})"));
  EXPECT_FALSE(bare.display_name.has_value());
}

TEST(ShotCommentSync, ThreadCountsBlocksAndProfilesBetweenTwoMembers) {
  auto a = newUser("comments");
  auto b = ProjectsTestSupport::newMember("commenter");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("评论镜头"));
  Shot *quiet = addShot(a->context(), project, 2, QStringLiteral("无评论"));
  run(ShotSync::saveAndPush(shot, nullptr, *a->client));
  run(ShotSync::saveAndPush(quiet, nullptr, *a->client));
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));

  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("第一条"), {}, *a->client));
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("@你好"), {a->userIDText(), a->userIDText()}, *b->client));
  const auto thread = await(ShotCommentSync::fetchComments(shot->remoteID(), *b->client));
  ASSERT_EQ(thread.size(), 2);
  EXPECT_EQ(thread[0].body, QStringLiteral("第一条"));
  EXPECT_EQ(thread[1].author_id, b->userID());

  auto counts = await(ShotCommentSync::fetchCommentCounts(project->remoteID(), *a->client));
  EXPECT_EQ(counts.value(shot->remoteID()), 2);
  EXPECT_FALSE(counts.contains(quiet->remoteID()));

  run(ShotCommentSync::blockUser(b->userID(), *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchBlockedUsers(*a->client)).contains(b->userID()));
  counts = await(ShotCommentSync::fetchCommentCounts(project->remoteID(), *a->client));
  EXPECT_EQ(counts.value(shot->remoteID()), 1);
  run(ShotCommentSync::unblockUser(b->userID(), *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchBlockedUsers(*a->client)).isEmpty());
  EXPECT_THROW(run(ShotCommentSync::blockUser(a->userID(), *a->client)), BackendError);

  const auto profiles = await(ShotCommentSync::fetchProfiles({a->userID(), b->userID(), b->userID()}, *b->client));
  EXPECT_EQ(profiles.size(), 2);
  EXPECT_TRUE(await(ShotCommentSync::fetchProfiles({}, *b->client)).isEmpty());

  // A viewer deletes only their own comment; the owner deletes any.
  EXPECT_THROW(run(ShotCommentSync::deleteComment(thread[0].id, *b->client)), BackendError);
  run(ShotCommentSync::reportComment(thread[0].id, QStringLiteral("垃圾信息"), *b->client));
  run(ShotCommentSync::deleteComment(thread[1].id, *b->client));
  run(ShotCommentSync::deleteComment(thread[0].id, *a->client));
  EXPECT_TRUE(await(ShotCommentSync::fetchComments(shot->remoteID(), *a->client)).isEmpty());
}
