// The API access model and feedback against the stand-in: tokens created, listed and revoked;
// another user's token cannot be revoked.
#include "SyncTestSupport.h"

#include "backend/BackendError.h"
#include "settings/ApiAccessModel.h"
#include "settings/FeedbackComposer.h"
#include "settings/CreateApiTokenSheet.h"
#include "BuildPaths.h"
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include "settings/ProfileSection.h"
#include "backend/AvatarSync.h"
#include <QImage>
#include <QTemporaryDir>
#include "ui/Announcement.h"
#include "ui/SettingsButton.h"
#include "ui/TextField.h"
#include "ui/AvatarCropView.h"
#include "ui/SheetPresenter.h"

#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>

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

  // The scopes go in with the writing one first and come back from the backend reading first, so
  // the listed order is fixed and doesn't follow the caller. The 90 days only have to produce some
  // expiry date; its exact value isn't compared.
  const QString token = run(model.create(QStringLiteral("CI"), {ApiAccessModel::Scope::shots, ApiAccessModel::Scope::read}, 90));
  EXPECT_TRUE(token.startsWith(QStringLiteral("qvp_")));
  // create() hands back the full token, but the list is read again so that the checks below see
  // what the backend stored, not what the client just sent.
  run(model.load(false));
  ASSERT_EQ(model.list()->tokens.size(), 1);
  const ApiAccessModel::Token listed = model.list()->tokens.first();
  EXPECT_EQ(listed.name, QStringLiteral("CI"));
  // The list carries only the first 12 characters: the 4 of "qvp_" and 8 more. That is enough for
  // a user to recognise a token, while the whole text comes only from create().
  EXPECT_EQ(listed.prefix, token.left(12));
  EXPECT_EQ(listed.scopes, (QStringList{QStringLiteral("projects:read"), QStringLiteral("shots:write")}));
  EXPECT_TRUE(listed.expiresAt.has_value());

  // Bob cannot revoke Alice's token.
  ApiAccessModel other(bob->client.get());
  // Both outcomes are covered: a revoke that returns normally reaches ADD_FAILURE, and one that
  // throws must name the permission. A revoke that quietly did nothing would therefore fail here
  // as well.
  try {
    run(other.revokeToken(listed.id));
    ADD_FAILURE() << "a foreign revoke succeeded";
  } catch (const BackendError &e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("permission denied"))) << e.description().toStdString();
  }
  // Alice's own model reloads before counting, since her held list would show one token even if
  // Bob's call had removed it.
  run(model.load(false));
  EXPECT_EQ(model.list()->tokens.size(), 1);

  run(model.revokeToken(listed.id));
  run(model.load(false));
  EXPECT_TRUE(model.list()->tokens.isEmpty());
}

// Stands in for the sheet's card: counts the Escapes that reach it.
class EscapeCard final : public QWidget {
public:
  int escapes = 0;

protected:
  // Qt passes a key event on to the parent widget when the focused child leaves it unaccepted. An
  // Escape is therefore counted here only if the sheet let it through. Accepting every key ends
  // the event's travel at the card.
  void keyPressEvent(QKeyEvent *event) override {
    if (event->key() == Qt::Key_Escape) ++escapes;
    event->accept();
  }
};

TEST(ApiAccessSync, TheSheetShowsTheTokenOnceWithConnectionSettings) {
  auto user = newUser("sheet");
  ApiAccessModel model(user->client.get());
  // The sheet's card closes on an Escape that reaches it.
  EscapeCard card;
  // The card is the sheet's parent and deletes it. As the card is declared after the model, it is
  // destroyed first, so the sheet never outlives the model it points to.
  auto *sheet = new CreateApiTokenSheet(&model, false, QStringLiteral("https://app.quorvane.example/mcp"), &card);
  int closed = 0;
  sheet->onClose = [&closed] { ++closed; };
  card.resize(sheet->sizeHint());
  sheet->resize(sheet->sizeHint());
  sheet->setAutoFillBackground(true);
  card.show();
  // Keyboard focus belongs to the active window; without this, focusWidget() further down could be
  // null on a platform that activates no window by itself.
  QApplication::setActiveWindow(&card);
  sheet->nameField()->setFocus();
  QTest::keyClicks(sheet->nameField(), QStringLiteral("  Claude Desktop "));
  QTest::keyClick(sheet->nameField(), Qt::Key_Return);  // creates
  // The wait ends on a token or on an error, so a refused creation fails at once with its message
  // and doesn't run into the timeout.
  ASSERT_TRUE(waitUntil([&] { return !sheet->shownToken().isEmpty() || !sheet->errorText().isEmpty(); }));
  EXPECT_TRUE(sheet->shownToken().startsWith(QStringLiteral("qvp_"))) << sheet->errorText().toStdString();
  // The test never calls load() on this model, so a list with one token shows that the sheet
  // reloaded it after creating. list() holds no value before the first load, hence the check in
  // front of the size.
  ASSERT_TRUE(waitUntil([&] { return model.list() && model.list()->tokens.size() == 1; }));  // reloaded
  EXPECT_EQ(model.list()->tokens.first().name, QStringLiteral("Claude Desktop"));
  // Escape while the token is shown keeps the sheet (and the token) up.
  QWidget *focus = QApplication::focusWidget();
  // The name field had the focus when Return was pressed. After the switch to the token some
  // widget inside the sheet must still hold it, or Escape would bypass the sheet's own handling.
  ASSERT_TRUE(focus && sheet->isAncestorOf(focus));
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_EQ(card.escapes, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(sheet->shownToken().isEmpty());
  // The sheet was sized for the form; showing the token changes its content, so it is fitted again
  // before the picture is taken.
  sheet->adjustSize();
  QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
  const QImage picture = sheet->grab().toImage();
  picture.save(BuildPaths::binaryDir() + QStringLiteral("/screenshots/settings-token-created-light.png"));
  EXPECT_GT(picture.height(), 200);
}

TEST(ApiAccessSync, FeedbackIsSentAndTheRateLimitExplained) {
  auto user = newUser("feedback");
  FeedbackComposer composer(user->client.get(), QStringLiteral("1.0 (1)"));
  // Six rounds against a limit of five: rounds 0 to 4 are accepted and each is followed by
  // startOver(), which readies the form for the next. Round 5 is refused and left as it stands, so
  // the checks after the loop see its error and texts.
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

// One counter runs through the whole test: the nickname makes it 1, the avatar upload 2 and the
// removal 3. Each wait also ends on a toast, which here means a failure, so steps can't be
// reordered without changing the expected counts.
TEST(ApiAccessSync, ProfileNicknameAndAvatar) {
  auto user = newUser("profile");
  int changes = 0;
  ProfileSection::Inputs in;
  in.client = user->client.get();
  in.initialName = QStringLiteral("old");
  in.onProfileChanged = [&changes] { ++changes; };
  QString toast;
  in.onToast = [&toast](const QString &t) { toast = t; };
  // The crop sheet is presented by the window's sheet stack above the section.
  QWidget window;
  SheetPresenter presenter;
  presenter.attachTo(&window);
  // Declared after its parent window, the section is destroyed first and leaves the window's list
  // of children. The other way round, the window would delete an object that lives on the stack.
  ProfileSection section(in);
  section.setParent(&window);
  window.show();
  section.nameField()->setText(QStringLiteral("  导演 小林 \t"));
  ASSERT_TRUE(section.saveButton()->isEnabled());
  // The spy has to listen before the save begins, because it records only signals sent after it
  // was connected.
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  section.saveNickname();
  ASSERT_TRUE(waitUntil([&] { return changes == 1 || !toast.isEmpty(); }));
  EXPECT_TRUE(toast.isEmpty()) << toast.toStdString();
  ASSERT_EQ(heard.size(), 1);  // the saved tick is told once
  EXPECT_EQ(heard.first().at(0).toString(), QStringLiteral("已保存"));
  EXPECT_EQ(section.nameField()->text(), QStringLiteral("  导演 小林 \t"));  // the field keeps what was typed
  // Read from the backend, the name has lost its outer blanks but kept the one inside, although
  // the field still shows the typed text.
  AvatarSync::Profile profile = run(AvatarSync::fetchMyProfile(*user->client));
  EXPECT_EQ(profile.displayName, QStringLiteral("导演 小林"));

  // Red, green and blue thirds: the centred square would be green; the crop moved fully to the
  // left must upload red.
  QTemporaryDir dir;
  QImage wide(900, 300, QImage::Format_RGB32);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is saved.
    QPainter p(&wide);
    p.fillRect(0, 0, 300, 300, Qt::red);
    p.fillRect(300, 0, 300, 300, Qt::green);
    p.fillRect(600, 0, 300, 300, Qt::blue);
  }
  const QString file = dir.filePath(QStringLiteral("me.png"));
  ASSERT_TRUE(wide.save(file));
  EXPECT_FALSE(section.useAvatarFile(dir.filePath(QStringLiteral("missing.png"))));
  EXPECT_FALSE(section.acceptAvatarDrop({}));
  EXPECT_FALSE(section.acceptAvatarDrop({QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))),
                                         QUrl::fromLocalFile(file)}));  // only the first is tried
  EXPECT_TRUE(presenter.isEmpty());
  ASSERT_TRUE(section.useAvatarFile(file));
  ASSERT_TRUE(section.cropping().has_value());
  ASSERT_EQ(presenter.stack().size(), 1);
  // findChild() searches only below a widget, not the widget itself, so the cast covers the case
  // where the sheet's content is the crop view.
  auto *crop = presenter.stack().first().content->findChild<AvatarCropView *>();
  if (!crop) crop = qobject_cast<AvatarCropView *>(presenter.stack().first().content.data());
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(changes, 1);  // nothing uploaded before the crop
  // The centred square of the 900 by 300 picture covers x from 300 to 600. Dragging the picture
  // right by 1000 is further than it can go, so the move must stop at its left edge, with 0 to 300
  // in the crop.
  crop->dragBy(QPointF(1000, 0));
  crop->endDrag();
  crop->confirm();
  // Checked before the event loop runs again: confirming closes the crop and marks the upload as
  // running at once, while the result arrives later.
  EXPECT_FALSE(section.cropping().has_value());
  EXPECT_TRUE(section.isUploading());
  ASSERT_TRUE(waitUntil([&] { return changes == 2 || !toast.isEmpty(); }));
  EXPECT_TRUE(toast.isEmpty()) << toast.toStdString();
  EXPECT_TRUE(presenter.isEmpty());
  ASSERT_TRUE(section.avatar().has_value());
  // The uploaded square, decoded for the 44-point circle it is drawn in (3 pixels a point).
  EXPECT_EQ(section.avatar()->size(), QSize(132, 132));
  // The centre pixel is compared by thresholds, so small colour shifts from scaling or encoding
  // don't matter, while green or blue would still fail.
  const QColor shown = section.avatar()->pixelColor(66, 66);
  EXPECT_GT(shown.red(), 200);
  EXPECT_LT(shown.green(), 60);
  profile = run(AvatarSync::fetchMyProfile(*user->client));
  ASSERT_TRUE(profile.avatarPath.has_value());

  // Another member's client reads the new avatar path and the red picture behind it.
  auto viewer = newUser("profile-viewer");
  const QJsonValue rows = run(viewer->client->from(QStringLiteral("profiles"))
                                  .select(QStringLiteral("avatar_path"))
                                  .eq(QStringLiteral("id"), user->userID())
                                  .execute());
  ASSERT_EQ(rows.toArray().size(), 1);
  EXPECT_EQ(rows.toArray().first().toObject().value(QStringLiteral("avatar_path")).toString(), *profile.avatarPath);
  const QImage seen =
      QImage::fromData(run(viewer->client->storageDownload(QStringLiteral("avatars"), *profile.avatarPath)));
  // The stored picture is 512 pixels square; the 132 checked above is only the section's own
  // decoded copy.
  ASSERT_EQ(seen.size(), QSize(512, 512));
  EXPECT_GT(seen.pixelColor(256, 256).red(), 200);

  section.removeAvatar();
  ASSERT_TRUE(waitUntil([&] { return changes == 3 || !toast.isEmpty(); }));
  EXPECT_FALSE(section.avatar().has_value());
  EXPECT_EQ(ProfileSection::initial(QString()), QStringLiteral("?"));
  EXPECT_EQ(ProfileSection::initial(QStringLiteral("lin")), QStringLiteral("L"));
}

// Signing out makes the second load fail without throwing: the failure shows only in the state. A
// new user's list is empty, so the check is that the list still has a value, not that it holds
// tokens.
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
