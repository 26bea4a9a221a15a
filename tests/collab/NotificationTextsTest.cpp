// The notifications panel's wording, times, sections and height.
#include "collab/ActivitySync.h"
#include "collab/NotificationTexts.h"
#include "collab/NotificationsPanel.h"
#include "team/AvatarImage.h"

#include <gtest/gtest.h>

using namespace NotificationTexts;

namespace {

// Makes a row with fresh ids and no actor, so sentences built from it fall back to the general
// member name unless a test sets one.
Row notification(const char *kind, std::optional<QDateTime> at, bool mention = false, std::optional<QString> body = std::nullopt) {
  Row r;
  r.id = QUuid::createUuid();
  r.kind = QString::fromUtf8(kind);
  r.project_id = QUuid::createUuid();
  r.project_name = QStringLiteral("夜行\u00A0短片");
  r.is_mention = mention;
  r.body = body;
  // Without a time created_at stays unset, which the tests below use for rows that have no date.
  // Otherwise the time is written as UTC text with milliseconds.
  if (at) r.created_at = at->toUTC().toString(Qt::ISODateWithMs);
  return r;
}

QString joined(const QList<Segment> &segs) {
  QString out;
  // Only the text of the segments is joined, so how they are told apart for display is not
  // compared.
  for (const Segment &s : segs) out += s.text;
  return out;
}

TEST(NotificationTexts, SentencesNamesAndBodies) {
  const QDateTime now = QDateTime::currentDateTime();
  Row invite = notification("invite", now);
  EXPECT_EQ(joined(sentence(invite, {})), QStringLiteral("某成员 邀请你加入 夜行短片"));
  Row callsheet = notification("callsheet", now);
  EXPECT_EQ(joined(sentence(callsheet, {})), QStringLiteral("某成员 把你排入 夜行短片 拍摄通告"));
  // A body that is set but empty differs from an unset one: the unset body above gives the default
  // wording, while this one leaves the sentence ending after the project name and a space.
  callsheet.body = QString();
  EXPECT_EQ(joined(sentence(callsheet, {})), QStringLiteral("某成员 把你排入 夜行短片 "));
  Row mention = notification("comment", now, true, QStringLiteral("看这里"));
  // With a shot number the mention names the shot; the plain comment below has none and names the
  // project.
  mention.shot_number = QStringLiteral("12A");
  EXPECT_EQ(joined(sentence(mention, {})), QStringLiteral("某成员 在 镜号 12A @了你"));
  // Both rows carry the same body, but only the mention shows it.
  EXPECT_TRUE(showsBody(mention));
  Row comment = notification("comment", now, false, QStringLiteral("看这里"));
  EXPECT_EQ(joined(sentence(comment, {})), QStringLiteral("某成员 评论了 夜行短片"));
  EXPECT_FALSE(showsBody(comment));
  // A kind without wording of its own still gives a full sentence.
  EXPECT_EQ(joined(sentence(notification("other", now), {})), QStringLiteral("某成员 有新动态"));
  // An edit that went with a delete, or that another member overwrote: the shot and the fields.
  Row deleted = notification("edit_deleted", now, false, QStringLiteral("content,ref_image_paths"));
  deleted.shot_number = QStringLiteral("07");
  // The body of these rows is a comma-separated list of field names. Each becomes its label, and
  // the plural ref_image_paths shares the label of ref_image_path.
  const QString labels = ActivitySync::fieldLabel(QStringLiteral("content")) + QStringLiteral("、") +
                         ActivitySync::fieldLabel(QStringLiteral("ref_image_path"));
  EXPECT_EQ(joined(sentence(deleted, {})),
            QStringLiteral("某成员 删除了 镜号 07，你在删除之后的修改（%1）随之删除，可在动态中恢复").arg(labels));
  Row overwritten = notification("edit_overwritten", now, false, QStringLiteral("content"));
  overwritten.shot_number = QStringLiteral("07");
  EXPECT_EQ(joined(sentence(overwritten, {})),
            QStringLiteral("某成员 几乎同时修改了 镜号 07，你的修改（%1）已被覆盖，可在动态中恢复")
                .arg(ActivitySync::fieldLabel(QStringLiteral("content"))));
  // The field list is already worked into the sentence, so it must not appear again as a body.
  EXPECT_FALSE(showsBody(deleted));

  const QUuid actor = QUuid::createUuid();
  comment.actor_id = actor;
  // A display name of blanks counts as missing, so the part of the mail address before the @ is
  // used: "lin".
  Profiles profiles{{actor, {actor, QStringLiteral("  "), std::nullopt, QStringLiteral("lin@example.com")}}};
  EXPECT_EQ(actorName(comment, profiles), QStringLiteral("lin"));
  profiles[actor].email.reset();
  EXPECT_EQ(actorName(comment, profiles), QStringLiteral("某成员"));
  // Surrounding blanks and tabs are trimmed from a name that is otherwise usable.
  profiles[actor].display_name = QStringLiteral(" 林导\t");
  EXPECT_EQ(actorName(comment, profiles), QStringLiteral("林导"));
}

TEST(NotificationTexts, TimesNewRowsAndHeight) {
  // A fixed noon keeps the day boundaries in the same place whenever the test runs.
  const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
  EXPECT_EQ(relativeTime(notification("x", now.addSecs(-59)), now), QStringLiteral("刚刚"));
  EXPECT_EQ(relativeTime(notification("x", now.addSecs(-60)), now), QStringLiteral("1 分钟前"));
  EXPECT_EQ(relativeTime(notification("x", now.addSecs(-3600)), now), QStringLiteral("1 小时前"));
  // This is under 13 hours ago, yet it reads as yesterday with a clock time: the calendar day
  // decides, not the number of hours.
  EXPECT_EQ(relativeTime(notification("x", QDateTime(QDate(2026, 3, 3), QTime(23, 5))), now), QStringLiteral("昨天 23:05"));
  // Days are rounded down, so 29 days and 23 hours is still 29. From 30 days on the date is shown,
  // here 2 February as month/day.
  EXPECT_EQ(relativeTime(notification("x", now.addSecs(-(29 * 86400 + 23 * 3600))), now), QStringLiteral("29 天前"));
  EXPECT_EQ(relativeTime(notification("x", now.addDays(-30)), now), QStringLiteral("2/2"));
  EXPECT_EQ(relativeTime(notification("x", std::nullopt), now), QString());

  EXPECT_EQ(panelHeight({}, now), 260);
  // One section with one row: 50 + 28 for the heading + 60 for the row + 10 = 148. The older row
  // in the next line adds a second heading and row, 88 more, which gives 236.
  EXPECT_EQ(panelHeight({notification("x", now.addSecs(-30))}, now), 148);
  EXPECT_EQ(panelHeight({notification("x", now.addSecs(-30)), notification("x", now.addDays(-3))}, now), 236);
  QList<Row> mentions;
  for (int i = 0; i < 10; ++i) mentions << notification("comment", now.addSecs(-i), true, QStringLiteral("b"));
  // Ten mentions with bodies at 78 each would need 50 + 28 + 780 + 10 = 868, so the height stops
  // at its limit of 480.
  EXPECT_EQ(panelHeight(mentions, now), 480);

  const Row seen = notification("x", now);
  // A row is new only if it is strictly later than the given time; an equal time counts as seen.
  EXPECT_FALSE(isNew(seen, seen.createdAtSeconds()));
  EXPECT_TRUE(isNew(seen, seen.createdAtSeconds() - 1));
  EXPECT_FALSE(isNew(notification("x", std::nullopt), 0));
  EXPECT_FALSE(isToday(notification("x", std::nullopt), now));
}

// The clapper character lies outside the basic plane and takes two QChar units, so taking just the
// first unit would leave half a surrogate pair.
TEST(NotificationsPanel, InitialIsTheWholeFirstCharacter) {
  Row row = notification("invite", QDateTime::currentDateTime());
  const QUuid actor = QUuid::createUuid();
  row.actor_id = actor;
  const Profiles profiles{{actor, {actor, QStringLiteral("\U0001F3AC导演"), std::nullopt, std::nullopt}}};
  NotificationsPanel panel;
  panel.setData({row}, profiles, 0);
  const auto avatars = panel.findChildren<AvatarImage *>();
  ASSERT_EQ(avatars.size(), 1);
  EXPECT_EQ(avatars.first()->initial(), QStringLiteral("\U0001F3AC"));
  // Inside the row's 10 pt padding, 1 pt lower than the sentence.
  QWidget *rowView = avatars.first()->parentWidget();
  // The panel is never shown, so the row has to be sized and its layout run by hand before
  // positions mean anything.
  rowView->resize(rowView->sizeHint());
  rowView->layout()->activate();
  EXPECT_EQ(avatars.first()->y(), 11);
}

}  // namespace
