// The API access model and feedback against the stand-in: tokens created, listed and revoked;
// another user's token cannot be revoked.
#include "SyncTestSupport.h"

#include "backend/BackendError.h"
#include "settings/ApiAccessModel.h"
#include "settings/FeedbackComposer.h"
#include "settings/CreateApiTokenSheet.h"
#include "BuildPaths.h"
#include <QDir>
#include "settings/ProfileSection.h"
#include "backend/AvatarSync.h"
#include <QImage>
#include <QTemporaryDir>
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

TEST(ApiAccessSync, TheSheetShowsTheTokenOnceWithConnectionSettings) {
  auto user = newUser("sheet");
  ApiAccessModel model(user->client.get());
  CreateApiTokenSheet sheet(&model, false, QStringLiteral("https://app.quorvane.example/mcp"));
  sheet.resize(sheet.sizeHint());
  sheet.setAutoFillBackground(true);
  sheet.show();
  sheet.nameField()->setText(QStringLiteral("Claude Desktop"));
  ASSERT_TRUE(sheet.createButton()->isEnabled());
  sheet.createButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !sheet.shownToken().isEmpty() || !sheet.errorText().isEmpty(); }));
  EXPECT_TRUE(sheet.shownToken().startsWith(QStringLiteral("qvp_"))) << sheet.errorText().toStdString();
  ASSERT_TRUE(waitUntil([&] { return model.list() && model.list()->tokens.size() == 1; }));  // reloaded
  sheet.adjustSize();
  QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
  const QImage picture = sheet.grab().toImage();
  picture.save(BuildPaths::binaryDir() + QStringLiteral("/screenshots/settings-token-created-light.png"));
  EXPECT_GT(picture.height(), 200);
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

TEST(ApiAccessSync, ProfileNicknameAndAvatar) {
  auto user = newUser("profile");
  int changes = 0;
  ProfileSection::Inputs in;
  in.client = user->client.get();
  in.initialName = QStringLiteral("old");
  in.onProfileChanged = [&changes] { ++changes; };
  QString toast;
  in.onToast = [&toast](const QString &t) { toast = t; };
  ProfileSection section(in);
  section.nameField()->setText(QStringLiteral("  导演 小林 \t"));
  ASSERT_TRUE(section.saveButton()->isEnabled());
  section.saveNickname();
  ASSERT_TRUE(waitUntil([&] { return changes == 1 || !toast.isEmpty(); }));
  EXPECT_TRUE(toast.isEmpty()) << toast.toStdString();
  EXPECT_EQ(section.nameField()->text(), QStringLiteral("  导演 小林 \t"));  // the field keeps what was typed
  AvatarSync::Profile profile = run(AvatarSync::fetchMyProfile(*user->client));
  EXPECT_EQ(profile.displayName, QStringLiteral("导演 小林"));

  QTemporaryDir dir;
  QImage wide(900, 300, QImage::Format_RGB32);
  wide.fill(Qt::darkCyan);
  const QString file = dir.filePath(QStringLiteral("me.png"));
  ASSERT_TRUE(wide.save(file));
  EXPECT_FALSE(section.useAvatarFile(dir.filePath(QStringLiteral("missing.png"))));
  ASSERT_TRUE(section.useAvatarFile(file));
  ASSERT_TRUE(waitUntil([&] { return changes == 2 || !toast.isEmpty(); }));
  EXPECT_TRUE(toast.isEmpty()) << toast.toStdString();
  ASSERT_TRUE(section.avatar().has_value());
  EXPECT_EQ(section.avatar()->size(), QSize(512, 512));
  profile = run(AvatarSync::fetchMyProfile(*user->client));
  ASSERT_TRUE(profile.avatarPath.has_value());

  section.removeAvatar();
  ASSERT_TRUE(waitUntil([&] { return changes == 3 || !toast.isEmpty(); }));
  EXPECT_FALSE(section.avatar().has_value());
  EXPECT_EQ(ProfileSection::initial(QString()), QStringLiteral("?"));
  EXPECT_EQ(ProfileSection::initial(QStringLiteral("lin")), QStringLiteral("L"));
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
