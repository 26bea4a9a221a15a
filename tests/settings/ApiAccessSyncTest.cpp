// The API access model and feedback against the stand-in: tokens created, listed and revoked;
// another user's token cannot be revoked.
#include "SyncTestSupport.h"

#include "backend/BackendError.h"
#include "settings/ApiAccessModel.h"
#include "settings/FeedbackComposer.h"
#include "ui/SettingsButton.h"
#include "ui/TextField.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

TEST(ApiAccessSync, CreateListRevokeAndForeignRevokeRefused) {
  auto alice = newUser("api");
  auto bob = newUser("api2");
  ApiAccessModel model(alice->client.get());
  run(model.load(false));
  EXPECT_EQ(model.state(), ApiAccessModel::State::ready);
  ASSERT_TRUE(model.list().has_value());
  EXPECT_TRUE(model.list()->tokens.isEmpty());
  ASSERT_TRUE(model.grants().has_value());
  EXPECT_FALSE(model.grantsFailed());

  const QString token = run(model.create(QStringLiteral("CI"), {ApiAccessModel::Scope::shots, ApiAccessModel::Scope::read}, 90));
  EXPECT_TRUE(token.startsWith(QStringLiteral("qvp_")));
  run(model.load(false));
  ASSERT_EQ(model.list()->tokens.size(), 1);
  const ApiAccessModel::Token listed = model.list()->tokens.first();
  EXPECT_EQ(listed.name, QStringLiteral("CI"));
  EXPECT_EQ(listed.prefix, token.left(12));
  EXPECT_EQ(listed.scopes, (QStringList{QStringLiteral("projects:read"), QStringLiteral("shots:write")}));
  EXPECT_TRUE(listed.expiresAt.has_value());

  // Bob cannot revoke Alice's token.
  ApiAccessModel other(bob->client.get());
  try {
    run(other.revokeToken(listed.id));
    ADD_FAILURE() << "a foreign revoke succeeded";
  } catch (const BackendError &e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("permission denied"))) << e.description().toStdString();
  }
  run(model.load(false));
  EXPECT_EQ(model.list()->tokens.size(), 1);

  run(model.revokeToken(listed.id));
  run(model.load(false));
  EXPECT_TRUE(model.list()->tokens.isEmpty());
}

TEST(ApiAccessSync, FeedbackIsSentAndTheRateLimitExplained) {
  auto user = newUser("feedback");
  FeedbackComposer composer(user->client.get(), QStringLiteral("1.0 (1)"));
  for (int i = 0; i < 6; ++i) {
    composer.titleField()->setText(QStringLiteral("标题 %1").arg(i));
    composer.setDetails(QStringLiteral("内容"));
    ASSERT_TRUE(composer.submitButton()->isEnabled());
    composer.submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return composer.isDone() || !composer.errorText().isEmpty(); }));
    if (i < 5) {
      EXPECT_TRUE(composer.isDone()) << composer.errorText().toStdString();
      composer.startOver();
    }
  }
  EXPECT_FALSE(composer.isDone());
  EXPECT_EQ(composer.errorText(), QStringLiteral("提交较频繁，请一小时后再试。"));
  EXPECT_EQ(composer.titleField()->text(), QStringLiteral("标题 5"));  // texts kept
}

TEST(ApiAccessSync, AFailedLoadKeepsTheHeldList) {
  auto user = newUser("apifail");
  ApiAccessModel model(user->client.get());
  run(model.load(false));
  ASSERT_EQ(model.state(), ApiAccessModel::State::ready);
  run(user->client->signOut());
  run(model.load(false));
  EXPECT_EQ(model.state(), ApiAccessModel::State::failed);
  EXPECT_TRUE(model.list().has_value());
}

}  // namespace
