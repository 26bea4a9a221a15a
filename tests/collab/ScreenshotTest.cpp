// Pictures of the comments sheet, the client review sheet with its feedback, the activity feed and
// the notifications panel in the light and the dark appearance, rendered offscreen into
// <build>/screenshots/; each must show real content and name every control.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"

#include "backend/BackendClient.h"
#include "collab/ActivityFeed.h"
#include "collab/ActivityView.h"
#include "collab/ClientReviewModel.h"
#include "collab/ClientReviewSheet.h"
#include "collab/ClientReviewSync.h"
#include "collab/CommentsModel.h"
#include "collab/CommentsSheet.h"
#include "collab/NotificationsPanel.h"
#include "collab/ShotCommentSync.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"
#include "ui/ContextMenuController.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using namespace ProjectsTestSupport;

namespace {

// Each test runs once per appearance, whose name is the test parameter and ends up in the
// picture's file name. Tests build a view, hand it to check() and probe single pixels of the
// returned image for colours that tell the two appearances apart.
class CollabScreenshots : public AppearanceTest {
protected:
  // Saves the picture; at least `colours` distinct colours and the probe colour at `probe`.
  QImage check(QWidget *view, const char *screen, const std::function<bool()> &ready = {}) {
    // The view is deleted when this method returns. Callers must pass one created with new, and
    // must not touch it or its children afterwards; whatever they need from it has to be copied
    // out earlier.
    std::unique_ptr<QWidget> owned(view);
    view->show();
    // A view that does not settle fails the test but is still drawn and saved, so the picture can
    // show what went wrong.
    EXPECT_TRUE(Pictures::settle(ready)) << screen;
    const QImage image = view->grab().toImage();
    const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // For the screen "comments" in the light appearance this gives collab-comments-light.png.
    const QString name = QStringLiteral("collab-%1-%2").arg(QString::fromLatin1(screen), QString::fromLatin1(GetParam()));
    image.save(QStringLiteral("%1/%2.png").arg(dir, name));
    // Every third pixel in both directions is sampled, which is enough to tell a drawn view from
    // an empty one. The view must show at least 31 different colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 30) << name.toStdString();
    // Texts are looked up in the live view and compared with the image, so this has to happen
    // while the view still exists.
    const QStringList blank = Pictures::blankTexts(*view, image);
    EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
    const QStringList nameless = AccessibilityAudit::findings(view);
    EXPECT_TRUE(nameless.isEmpty()) << name.toStdString() << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
    return image;
  }

  // The surface colour of the sheets in this appearance.
  QString surface() const { return ThemeColors::color(ThemeColors::Role::surface, dark).name(); }
};

// One server project passes through all the pictures: first its comments, then the blocked state,
// then a published version and its feedback. Each step prepares its data on the server before the
// view that shows it is created.
TEST_P(CollabScreenshots, CommentsSheetAndReview) {
  auto owner = newMember("picowner");
  auto viewer = newMember("picviewer");
  setNickname(*owner, QStringLiteral("林导") + QUuid::createUuid().toString(QUuid::Id128).left(4));
  // The random ending keeps the names of the light and the dark run apart; the viewer is added to
  // the project by this name.
  const QString viewerName = QStringLiteral("阿May") + QUuid::createUuid().toString(QUuid::Id128).left(4);
  setNickname(*viewer, viewerName);
  Project *project = serverProject(*owner, QStringLiteral("品牌 TVC · 咖啡"));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("清晨街角，咖啡店开门"));
  shot->setShotNumber(QStringLiteral("03"));
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  await(MembershipSync::addMember(project, viewerName, std::nullopt, PermissionLevel::viewOnly, owner->context(), *owner->client));
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("开场光位再压一档，卡一下高光。"), {}, *owner->client));
  // The mention is given twice, as text in the body and as the id of the member meant.
  run(ShotCommentSync::addComment(shot->remoteID(), QStringLiteral("@") + viewerName + QStringLiteral(" 收到，明早换滤镜再拍一条"),
                                  {viewer->userIDText()}, *viewer->client));

  auto *sheet = new CommentsSheet(shot, project, owner->userID(), *owner->client);
  sheet->model().setDraft(QStringLiteral("好的 @"));
  // The seat hands in the shot's picture; it takes the placeholder's place in the header.
  auto *picture = new QWidget;
  // A flat colour that can be recognised again in the finished picture.
  picture->setStyleSheet(QStringLiteral("background: #3A7BD5;"));
  picture->setAttribute(Qt::WA_StyledBackground);
  sheet->setThumbnail(picture);
  QPoint pictureCentre;
  const QImage comments = check(sheet, "comments", [sheet, picture, &pictureCentre] {
    // The centre is noted while waiting, because the picture is gone with its sheet once check()
    // returns. geometry() counts from the parent widget, so the point fits the image only as long
    // as the parent's origin is that of the sheet.
    pictureCentre = picture->geometry().center();
    return sheet->model().comments().size() == 2;
  });
  // A point close to the right edge, where the bare surface of the sheet is expected.
  EXPECT_EQ(QColor(comments.pixel(comments.width() - 3, 70)).name(), surface());
  EXPECT_EQ(QColor(comments.pixel(pictureCentre)).name(), QStringLiteral("#3a7bd5"));

  // Blocked, the viewer's comment goes and the manager's kit menu offers to unblock them.
  run(ShotCommentSync::blockUser(viewer->userID(), *owner->client));
  auto *blocking = new CommentsSheet(shot, project, owner->userID(), *owner->client);
  check(blocking, "comments-blocked", [blocking] {
    auto *manager = blocking->findChild<QAbstractButton *>(QStringLiteral("blockedManager"));
    // This condition may be asked repeatedly, so it clicks only while the menu is closed. It
    // reports ready with the menu open, which is the state to be drawn.
    if (manager && manager->isVisible() && !blocking->menus()->isOpen()) manager->click();
    return blocking->menus()->isOpen();
  });
  // Lifts the block again so that it does not last beyond the picture that needs it.
  run(ShotCommentSync::unblockUser(viewer->userID(), *owner->client));

  // A published version with feedback from the page.
  const QUuid request = QUuid::createUuid();
  // The id chosen here also identifies the review: the feedback rows below and the later fetch of
  // the details both use it.
  const auto published = await(ClientReviewSync::publish(project->remoteID(), request, QStringLiteral("调整开场"), *owner->client));
  // Feedback is written straight into the database. The SELECT adds one comment for every shot of
  // the review and finds the shots only after publishing. Both places marked %1 receive the same
  // id.
  sql(QStringLiteral("INSERT INTO review_feedback (review_id, shot_id, author_name, kind, body) SELECT '%1', id, '王客户', "
                     "'comment', '开场再亮一点' FROM review_shots WHERE review_id = '%1'")
          .arg(lower(request)));
  // No shot is named, so this approval belongs to the version as a whole.
  sql(QStringLiteral("INSERT INTO review_feedback (review_id, author_name, kind) VALUES ('%1', '王客户', 'approved')").arg(lower(request)));
  auto *review = new ClientReviewSheet(project, owner->context(), *owner->client);
  const QImage reviewImage = check(review, "client-review", [review] { return !review->model().versions().isEmpty(); });
  EXPECT_EQ(QColor(reviewImage.pixel(reviewImage.width() - 3, reviewImage.height() - 3)).name(), surface());
  (void)published;

  const auto detail = await(ClientReviewSync::fetchDetail(request, *owner->client));
  // The details are fetched beforehand and handed to the model, so this picture needs no condition
  // to wait for.
  auto *feedback = new ClientReviewFeedbackSheet(new ReviewFeedbackModel(detail, *owner->client));
  check(feedback, "review-feedback");
}

// Runs on an in-memory store and a signed-out client, with notification rows made by hand, so it
// needs no members or server project.
TEST_P(CollabScreenshots, ActivityFeedAndNotifications) {
  auto store = ModelStore::openInMemory();
  auto machine = signedOutMachine();
  Project *project = addProject(store->mainContext(), QStringLiteral("演示"));
  auto *feed = new ActivityView(project, true, false, std::nullopt, store->mainContext(), *machine->client);
  feed->resize(700, 760);
  // The condition asks for exactly seven items; more would keep it from settling just as fewer
  // would.
  const QImage activity = check(feed, "activity", [feed] { return feed->feed().items().size() == 7; });
  // The feed is drawn on the window background, unlike the sheets, which use the surface colour.
  EXPECT_EQ(QColor(activity.pixel(activity.width() - 3, activity.height() - 3)).name(),
            ThemeColors::color(ThemeColors::Role::windowBackground, dark).name());

  const QDateTime now = QDateTime::currentDateTimeUtc();
  const auto row = [&](const char *kind, qint64 ago, bool mention, const char *body, const char *number) {
    NotificationSync::NotificationRow r;
    r.id = QUuid::createUuid();
    r.kind = QString::fromUtf8(kind);
    r.project_id = QUuid::createUuid();
    r.project_name = QStringLiteral("品牌 TVC · 咖啡");
    r.is_mention = mention;
    // A null pointer leaves the field unset, which is not the same as an empty text.
    if (body) r.body = QString::fromUtf8(body);
    if (number) r.shot_number = QString::fromUtf8(number);
    r.actor_id = QUuid::createUuid();
    r.created_at = now.addSecs(-ago).toString(Qt::ISODateWithMs);
    return r;
  };
  // The two rows of today stay on today's date also just after midnight.
  const qint64 sinceMidnight = QDateTime::currentDateTime().time().msecsSinceStartOfDay() / 1000;
  // At noon the first two rows are 30 and 1800 seconds old. One minute after midnight they are 20
  // and 40 seconds old, so they still belong to today and keep their order.
  QList<NotificationSync::NotificationRow> rows{row("comment", std::min<qint64>(30, sinceMidnight / 3), true, "这条光位再压一档", "05"),
                                                row("comment", std::min<qint64>(1800, sinceMidnight * 2 / 3), false, "收到", "07"),
                                                row("invite", 3 * 86400, false, nullptr, nullptr),
                                                row("callsheet", 4 * 86400, false, "6月3日 早7点集合", nullptr)};
  NotificationTexts::Profiles profiles;
  // Only the first and third actors get a profile, so the picture also contains rows whose actor
  // is unknown.
  profiles.insert(*rows[0].actor_id, {*rows[0].actor_id, QStringLiteral("阿May"), std::nullopt, std::nullopt});
  profiles.insert(*rows[2].actor_id, {*rows[2].actor_id, QStringLiteral("林导"), std::nullopt, std::nullopt});
  auto *panel = new NotificationsPanel;
  // The time passed is one hour ago, which the two rows of today are later than and the two older
  // ones are not.
  panel->setData(rows, profiles, double(now.addSecs(-3600).toSecsSinceEpoch()));
  // The frame, two section headings, one mention with its body and three plain rows add up to 374.
  // This is read before check(), which deletes the panel.
  EXPECT_EQ(panel->height(), 50 + 28 * 2 + 78 + 60 * 3 + 10);
  check(panel, "notifications");
  auto *empty = new NotificationsPanel;
  // A panel that was never given data already has the height of the empty list.
  EXPECT_EQ(empty->height(), 260);
  check(empty, "notifications-empty");
}

// The parameter also becomes the end of the test's name, where only letters, digits and
// underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Appearances, CollabScreenshots, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
