// The home page: greeting, relative times, order of recent projects, upcoming days of the user's
// own store, and mentions of two users against the stand-in.
#include "../backend/FakeTransport.h"
#include "ProjectsTestSupport.h"
#include "SqlDb.h"
#include "SyncTestSupport.h"

#include "home/HomeLogic.h"
#include "home/HomeMentionSync.h"
#include "home/HomePage.h"
#include "home/PinIcon.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/Graphemes.h"
#include "platform/Preferences.h"
#include "sync/ShotSync.h"
#include "TestEnv.h"
#include "Pictures.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace SyncTestSupport;
namespace hms = HomeMentionSync;

namespace {

// A QDateTime built without a zone is in local time, so the clock hours and dates written in these
// tests read the same on a machine in any zone.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

TEST(HomeTexts, GreetingFollowsTheHour) {
  // The hours sit on both sides of each change of text: 5 to 11 is morning, 12 to 17 afternoon, 18
  // to 22 evening. The late-night text covers 23 and runs over midnight to 4, so a plain range
  // check from low to high cannot produce it.
  const struct {
    int hour;
    const char *text;
  } cases[] = {{4, "夜深了"}, {5, "早上好"}, {11, "早上好"}, {12, "下午好"}, {17, "下午好"},
               {18, "晚上好"}, {22, "晚上好"}, {23, "夜深了"}, {0, "夜深了"}};
  for (const auto &c : cases) EXPECT_EQ(HomeLogic::greetingText(c.hour), QString::fromUtf8(c.text)) << c.hour;
}

TEST(HomeTexts, AvatarLetterIsTheFirstPerceivedCharacter) {
  // A perceived character can span several code points. The third name starts with "e" and a
  // combining acute accent, and both must come back together; taking the first QChar would lose
  // the accent. An empty name gives an empty letter rather than a failure.
  const struct {
    QString name, letter;
  } cases[] = {{QStringLiteral("林"), QStringLiteral("林")},
               {QStringLiteral("👩‍🎤 Ada"), QStringLiteral("👩‍🎤")},  // a joined emoji, not half of its surrogate pair
               {QStringLiteral("e\u0301mile"), QStringLiteral("e\u0301")},
               {QString(), QString()}};
  for (const auto &c : cases) EXPECT_EQ(Graphemes::first(c.name), c.letter) << c.name.toStdString();
}

TEST(HomeTexts, RelativeTimeAtItsBounds) {
  // A fixed "now" is handed in, so the results do not depend on when the test runs. Units are
  // rounded down: 3599000 ms is 59 min 59 s and still reads 59 minutes, 86399000 ms is one second
  // short of a day and reads 23 hours. The negative age puts the time 5 s in the future, as clocks
  // that disagree can do, and it reads as just now.
  const QDateTime now = local(2025, 4, 10, 12, 0);
  const struct {
    qint64 ms;
    const char *text;
  } cases[] = {{59900, "刚刚"},         {60000, "1 分钟前"},       {3599000, "59 分钟前"},
               {3600000, "1 小时前"},   {86399000, "23 小时前"},   {86400000, "1 天前"},
               {2591999000, "29 天前"}, {-5000, "刚刚"}};
  for (const auto &c : cases)
    EXPECT_EQ(HomeLogic::relativeTimeText(now.addMSecs(-c.ms), now), QString::fromUtf8(c.text)) << c.ms;
  // From 30 days on, the text is a date, month/day without leading zeros. addDays moves the
  // calendar date and keeps the clock time, so the two ends are 30 calendar days apart even where
  // a clock change falls between them.
  EXPECT_EQ(HomeLogic::relativeTimeText(local(2025, 3, 8, 12, 0), local(2025, 3, 8, 12, 0).addDays(30)),
            QStringLiteral("3/8"));
}

TEST(HomeMentions, HandledSetAndAuthorNames) {
  // The handled ids are kept as one comma-separated text. Empty pieces, from a doubled or trailing
  // comma, must not become an empty id in the set.
  EXPECT_EQ(hms::handledIDs(QStringLiteral("A,,B,")), (QSet<QString>{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_TRUE(hms::handledIDs(QString()).isEmpty());
  hms::MentionRow a;
  a.comment_id = QUuid::createUuid();
  hms::MentionRow b;
  b.comment_id = QUuid::createUuid();
  // One entry matches a, one matches no row, and one is a's id in lower case. Matching goes by the
  // text idText gives, so pruning leaves that one spelling and drops the rest.
  const QSet<QString> handled{hms::idText(a.comment_id), QStringLiteral("GONE"), hms::idText(a.comment_id).toLower()};
  // Only b is still open. Filtering leaves the handled set alone; dropping ids without a row is
  // the separate job of pruned.
  EXPECT_EQ(hms::openMentions({a, b}, handled), QList<hms::MentionRow>{b});
  EXPECT_EQ(hms::pruned(handled, {a, b}), QSet<QString>{hms::idText(a.comment_id)});

  // Sets just the two fields the name is chosen from, so each check below reads as display name,
  // email, result.
  const auto name = [](std::optional<QString> display, std::optional<QString> email) {
    hms::AuthorProfile p;
    p.display_name = display;
    p.email = email;
    return hms::authorName(p);
  };
  // The display name wins over the email, with spaces and tabs around it removed.
  EXPECT_EQ(name(QStringLiteral(" \t导演 "), QStringLiteral("x@y")), QStringLiteral("导演"));
  // A display name of nothing but spaces counts as missing, and the part of the email before the @
  // is used.
  EXPECT_EQ(name(QStringLiteral("   "), QStringLiteral("mia@studio.cn")), QStringLiteral("mia"));
  // With nothing before the @, the first piece that is not empty is taken, so the disc and the row
  // never get an empty name from such an address.
  EXPECT_EQ(name(std::nullopt, QStringLiteral("@studio.cn")), QStringLiteral("studio.cn"));
  EXPECT_EQ(name(std::nullopt, std::nullopt), QStringLiteral("某成员"));

  // A row missing a required key fails the whole answer.
  QJsonObject row{{QStringLiteral("comment_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                  {QStringLiteral("project_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                  {QStringLiteral("project_name"), QStringLiteral("P")},
                  {QStringLiteral("shot_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                  {QStringLiteral("body"), QStringLiteral("hi")}};
  // These five keys are enough. The author and the shot number, which the server test further down
  // reads from its rows, may be absent.
  EXPECT_NO_THROW(hms::MentionRow::fromJson(row));
  row.remove(QStringLiteral("body"));
  EXPECT_ANY_THROW(hms::MentionRow::fromJson(row));
}

TEST(HomeProjects, RecentOrderByActivityThenIdText) {
  auto store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  // Sets the update time and the remote id by hand, because the order under test depends on both.
  const auto add = [&ctx](const QString &name, const QUuid &id, const QDateTime &updated) {
    auto *p = ctx.insert(std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape, QString(),
                                                   std::nullopt, updated));
    p->setRemoteID(id);
    return p;
  };
  const QDateTime t = local(2025, 1, 1, 9, 0);
  Project *older = add(QStringLiteral("older"), QUuid::createUuid(), t.addSecs(-60));
  // b and a share the time t, so only the text of their ids can part them. The fixed ids make
  // "aaaaaaaa" sort before "bbbbbbbb" on every run, while b is both inserted and passed in first.
  Project *b = add(QStringLiteral("b"), QUuid::fromString(QStringLiteral("{bbbbbbbb-0000-4000-8000-000000000000}")), t);
  Project *a = add(QStringLiteral("a"), QUuid::fromString(QStringLiteral("{aaaaaaaa-0000-4000-8000-000000000000}")), t);
  // With t + 60 s this project would come before a and b if it were counted, so its absence from
  // the names shows that deleted objects are skipped.
  Project *gone = add(QStringLiteral("gone"), QUuid::createUuid(), t.addSecs(60));
  ctx.deleteObject(gone);
  // A shot edited later moves its project to the front.
  auto *shot = ctx.insert(std::make_unique<Shot>(1, QStringLiteral("1"), QString(), QString(), std::nullopt,
                                                 std::nullopt, std::nullopt, QString(), std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt, QStringList(), ShotStatus::pending,
                                                 std::nullopt, t.addSecs(120), false));
  // The project's own time is t - 60 s, the oldest of the three. The shot's t + 120 s becomes its
  // latest activity and lifts it from last place to first.
  shot->setProject(older);
  QStringList names;
  // The deleted project is passed in on purpose: a caller may hold a list fetched before the
  // deletion, and the snapshots must leave it out themselves.
  for (const ProjectCardSnapshot &s : HomeLogic::snapshots({b, gone, a, older})) names << s.name;
  EXPECT_EQ(names, (QStringList{QStringLiteral("older"), QStringLiteral("a"), QStringLiteral("b")}));
  // An exact id match on a deleted project still gives null, so a caller cannot open it from an
  // old list.
  EXPECT_EQ(HomeLogic::projectWithID({gone, a}, gone->remoteID()), nullptr);
}

TEST(HomePin, ShapeAndStrokeFollowTheGrid) {
  // The stroke is a twelfth of the side, but at least 1: 24 / 12 = 2, 16 / 12 = 1.3333, and 9 / 12
  // = 0.75 is raised to 1 so that small pins stay visible.
  EXPECT_EQ(PinIcon::strokeWidth(24), 2);
  EXPECT_EQ(PinIcon::strokeWidth(12), 1);
  EXPECT_EQ(PinIcon::strokeWidth(9), 1);
  EXPECT_NEAR(PinIcon::strokeWidth(16), 1.3333, 1e-4);
  const QPainterPath square = PinIcon::shape(QRectF(0, 0, 24, 24));
  // On a 24 × 24 square the path has the coordinates of its grid unscaled. Element 0 is the point
  // where the path starts, which the last check below uses to test scale and offset together.
  EXPECT_EQ(square.elementAt(0), QPointF(20, 10));
  EXPECT_NEAR(square.boundingRect().top(), 2, 1e-9);
  EXPECT_NEAR(square.boundingRect().bottom(), 22, 1e-9);
  // The scale comes from the shorter side. In a 48 × 24 box the pin keeps to x 4 to 20 as in the
  // square: stretching would reach 40, and centring would move it to 16 to 36 at most. The 1e-9
  // allows for rounding of doubles.
  const QRectF wide = PinIcon::shape(QRectF(0, 0, 48, 24)).boundingRect();
  EXPECT_GE(wide.left(), 4 - 1e-9);
  EXPECT_LE(wide.right(), 20 + 1e-9);
  // Half the grid size plus the box's corner: 20 / 2 + 100 = 110 and 10 / 2 + 50 = 55.
  EXPECT_EQ(PinIcon::shape(QRectF(100, 50, 12, 12)).elementAt(0), QPointF(110, 55));
}

// A day of `project` on `date`, saved.
ShootDay *addDay(ModelContext &ctx, Project *project, const QDateTime &date, const QString &place) {
  auto *day = ctx.insert(std::make_unique<ShootDay>(date, 1));
  day->setLocationName(place);
  // Null leaves the day without a project, which is a case the upcoming list has to show as well.
  if (project) day->setProject(project);
  ctx.save();
  return day;
}

TEST(HomeDays, UpcomingDaysFromTheStartOfTodayInTheUsersOwnStore) {
  // Two users on one machine: each store holds only its user's days (F7).
  auto first = ModelStore::openInMemory();
  auto second = ModelStore::openInMemory();
  ModelContext &a = first->mainContext();
  ModelContext &b = second->mainContext();
  Project *pa = addProject(a, QStringLiteral("A 的项目"));
  Project *pb = addProject(b, QStringLiteral("B 的项目"));
  // Read once and used for every date and both queries, so a test that runs over midnight does not
  // compare two different days.
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime today(now.date(), QTime(0, 0));
  // Inserted before the earlier A0, so the expected order has to come from the dates and not from
  // insertion.
  addDay(a, pa, today.addDays(2), QStringLiteral("A2"));
  // Midnight today is already past, yet the day is listed: the bound is the start of today, not
  // the current moment. The next day lies 60 s before that bound, at 23:59 yesterday, and is left
  // out.
  addDay(a, pa, today, QStringLiteral("A0"));
  addDay(a, pa, today.addSecs(-60), QStringLiteral("yesterday"));
  addDay(a, nullptr, today.addDays(2), QStringLiteral("A2b"));
  ShootDay *deleted = addDay(a, pa, today.addDays(1), QStringLiteral("deleted"));
  // The deletion is not saved before the query, so the list must also skip objects whose removal
  // is still pending.
  a.deleteObject(deleted);
  addDay(b, pb, today.addDays(1), QStringLiteral("B1"));

  const auto places = [&now](ModelContext &ctx) {
    QStringList out;
    for (ShootDay *d : HomeLogic::upcomingShootDays(ctx, now)) out << d->locationName().value_or(QString());
    return out;
  };
  EXPECT_EQ(places(a), (QStringList{QStringLiteral("A0"), QStringLiteral("A2"), QStringLiteral("A2b")}));
  EXPECT_EQ(places(b), QStringList{QStringLiteral("B1")});
}

// An answer that comes after the page left the screen changes nothing; the next showing loads again.
TEST(HomeMentions, ALoadStillUnderWayWhenThePageHidesIsDropped) {
  const QUuid comment = QUuid::createUuid();
  const QJsonObject row{{QStringLiteral("comment_id"), comment.toString(QUuid::WithoutBraces)},
                        {QStringLiteral("project_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {QStringLiteral("project_name"), QStringLiteral("P")},
                        {QStringLiteral("shot_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {QStringLiteral("body"), QStringLiteral("看这里")}};
  const QByteArray rows = QJsonDocument(QJsonArray{row}).toJson(QJsonDocument::Compact);
  // Every answer waits until the gate's timer fires.
  QTimer gate;
  gate.setSingleShot(true);
  // An hour is far longer than the test runs, so the gate stays closed until it is restarted with
  // 0. It has to be running before a request arrives, because waitForTimeout does not wait on a
  // timer that is not active.
  gate.start(3600 * 1000);
  int answered = 0;
  FakeBackend backend;
  // The request is recorded before the wait and counted as answered after it. The test can
  // therefore tell "asked" from "answered" and hide the page between the two.
  backend.client->setTransport([&](BackendRequest request) -> QCoro::Task<BackendResponse> {
    backend.requests.append(request);
    QCoro::Task<void> opened = qCoro(&gate).waitForTimeout();
    co_await opened;
    ++answered;
    co_return FakeBackend::json(200, rows);
  });
  auto store = ModelStore::openInMemory();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-dropped-load.json"));
  // An id no row has. A load that runs to its end prunes it, so its presence shows whether the
  // load's result was applied.
  prefs.setValue(hms::kHandledKey, QStringLiteral("STALE-ID"));
  HomePage page(store->mainContext(), prefs, *backend.client, HomePage::Inputs{});
  page.show();
  ASSERT_TRUE(waitUntil([&] { return backend.requests.size() == 1; }));
  EXPECT_TRUE(backend.requests.first().url.path().endsWith(QStringLiteral("/rpc/mentions_for_me")));
  page.hide();
  // Restarting the running timer with 0 lets it fire on the next pass of the event loop, which
  // releases the waiting answer.
  gate.start(0);
  ASSERT_TRUE(waitUntil([&] { return answered == 1; }));
  // The counter goes up just before the answer is returned. This gives the page's side of the load
  // its turn; without it the checks below could pass merely because nothing had run yet.
  QCoreApplication::processEvents();
  EXPECT_TRUE(page.openMentions().isEmpty());
  EXPECT_EQ(prefs.stringValue(hms::kHandledKey), QStringLiteral("STALE-ID"));  // not pruned either

  // The gate fired and is single-shot, so it is closed again before the page shows and sends its
  // second request.
  gate.start(3600 * 1000);
  page.show();
  ASSERT_TRUE(waitUntil([&] { return backend.requests.size() == 2; }));
  gate.start(0);
  ASSERT_TRUE(waitUntil([&] { return page.openMentions().size() == 1; }));
  EXPECT_EQ(page.openMentions().first().comment_id, comment);
  // This load was allowed to finish, so the stale id is gone and nothing is left in the text.
  EXPECT_EQ(prefs.stringValue(hms::kHandledKey), QString());
}

// Mentions of two members of one project, written as the comment service stores them.
TEST(HomeMentions, EachUserSeesOthersMentionsOfThemAndHandlesThemLocally) {
  auto owner = ProjectsTestSupport::newMember("mention-owner");
  auto member = ProjectsTestSupport::newMember("mention-member");
  ProjectsTestSupport::setNickname(*owner, QStringLiteral("导演"));
  Project *project = ProjectsTestSupport::serverProject(*owner, QStringLiteral("提及"));
  // Membership comes first: the member is added to the project on the server before comments in it
  // mention them.
  QJsonObject add{{QStringLiteral("p_project_id"), lower(project->remoteID())},
                  {QStringLiteral("p_user_id"), lower(member->userID())},
                  {QStringLiteral("p_display_name"), QStringLiteral("M")},
                  {QStringLiteral("p_role_label"), QStringLiteral("摄影")},
                  {QStringLiteral("p_permission"), QStringLiteral("editor")}};
  run(owner->client->rpc(QStringLiteral("add_project_member"), add));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("远景"));
  // The comments inserted below carry the shot's remote id, so the shot has to be on the server
  // before them. The check that it no longer needs a sync stops the test here if the push did not
  // go through.
  run(ShotSync::saveAndPush(shot, &owner->context(), *owner->client));
  ASSERT_FALSE(shot->needsSync());

  sqltest::SqlDb db;
  ASSERT_TRUE(db.connected()) << db.connectError();
  // Writes the row straight into the table, with one mentioned user in the array and a chosen
  // creation time. Set times make the newest-first order certain, which rows written within
  // moments of each other would not.
  const auto comment = [&](Machine &author, Machine &mentioned, const char *body, const char *at) {
    return db.exec("INSERT INTO shot_comments (project_id, shot_id, author_id, body, mentions, created_at) "
                   "VALUES ($1, $2, $3, $4, ARRAY[$5]::uuid[], $6::timestamptz) RETURNING id",
                   {lower(project->remoteID()).toStdString(), lower(shot->remoteID()).toStdString(),
                    lower(author.userID()).toStdString(), body, lower(mentioned.userID()).toStdString(), at})
        .scalar();
  };
  comment(*owner, *member, "看第一镜", "2030-01-01T00:00:00Z");
  comment(*owner, *member, "还有这个", "2030-01-02T00:00:00Z");
  comment(*member, *owner, "收到", "2030-01-03T00:00:00Z");

  // Each user gets only the comments that mention them, newest first: two for the member, with the
  // one of 2 January leading, and one for the owner.
  const QList<hms::MentionRow> forMember = run(hms::fetchMentions(8, *member->client));
  ASSERT_EQ(forMember.size(), 2);
  EXPECT_EQ(forMember.first().body, QStringLiteral("还有这个"));
  EXPECT_EQ(forMember.first().shot_number, QStringLiteral("1"));
  EXPECT_EQ(forMember.first().author_id, owner->userID());
  const QList<hms::MentionRow> forOwner = run(hms::fetchMentions(8, *owner->client));
  ASSERT_EQ(forOwner.size(), 1);
  EXPECT_EQ(forOwner.first().body, QStringLiteral("收到"));

  // The member's home page: rows with the author's name; a click records it as handled.
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-prefs.json"));
  prefs.setValue(hms::kHandledKey, QStringLiteral("STALE-ID"));
  // Collects the project and shot ids handed to the callback, standing in for the navigation a
  // click would cause.
  QList<QPair<QUuid, QUuid>> opened;
  HomePage::Inputs inputs;
  inputs.projects = [&member] { return member->context().fetch<Project>(); };
  inputs.onOpenMention = [&opened](const QUuid &p, const QUuid &s) { opened.append({p, s}); };
  HomePage page(member->context(), prefs, *member->client, inputs);
  // The page is not shown yet, so the load is started by hand.
  page.loadMentions();
  // Waiting for the rows alone is not enough: until the author's profile is known the name is the
  // fallback text, so the wait also asks for a different name.
  ASSERT_TRUE(waitUntil([&] { return page.openMentions().size() == 2 && page.authorName(page.openMentions().first()) != QStringLiteral("某成员"); }));
  EXPECT_EQ(page.authorName(page.openMentions().first()), QStringLiteral("导演"));
  EXPECT_EQ(prefs.stringValue(hms::kHandledKey), QString());  // the stale id is pruned
  // Opening does three things, checked in turn: the callback gets the ids, the row leaves the open
  // list, and its id is written to the preferences.
  page.openMention(page.openMentions().first());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().first, project->remoteID());
  EXPECT_EQ(opened.first().second, shot->remoteID());
  EXPECT_EQ(page.openMentions().size(), 1);
  EXPECT_EQ(prefs.stringValue(hms::kHandledKey), hms::idText(forMember.first().comment_id));
  // A later load keeps the handled id while its mention is still listed (and drops one that is
  // not, which shows when the load is done).
  prefs.setValue(hms::kHandledKey,
                 hms::joinHandled({hms::idText(forMember.first().comment_id), QStringLiteral("STALE-ID")}));
  page.loadMentions();
  // The open list looks the same before and after this load, so the disappearance of the stale id
  // is the sign that it is done.
  EXPECT_TRUE(waitUntil([&] { return prefs.stringValue(hms::kHandledKey) == hms::idText(forMember.first().comment_id); }));

  // Eight mentions: three rows; opening one brings the fourth open one up.
  for (int i = 0; i < 7; ++i) comment(*owner, *member, "更多", QStringLiteral("2031-01-0%1T00:00:00Z").arg(i + 1).toUtf8().constData());
  mirror(*member, project);  // the panels show once the member's store holds the project
  page.rebuild();
  page.loadMentions();
  // The member now has nine mentions: two from 2030 and seven from 2031. The newest eight are
  // loaded, which still include the handled one of 2 January 2030, so 8 - 1 = 7 are open and the
  // oldest falls outside.
  ASSERT_TRUE(waitUntil([&] { return page.openMentions().size() == 7; }));  // 8 loaded, 1 handled
  ASSERT_EQ(page.mentionRows().size(), 3);
  // Drawn lines part the rows; an author's disc takes the shared avatar colour of the appearance.
  page.resize(1100, 860);
  page.show();
  for (const char *appearance : {"light", "dark"}) {
    // The appearance is read from the standard preferences, and the theme takes it up on refresh,
    // so both steps come before each picture.
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(appearance));
    Theme::instance().refresh();
    const Pictures::Picture picture =
        Pictures::take(page, QStringLiteral("home-mentions-%1").arg(QString::fromLatin1(appearance)));
    const QList<QWidget *> dividers = page.findChildren<QWidget *>(QStringLiteral("mentionDivider"));
    // Three rows have two gaps between them, so two dividers.
    ASSERT_EQ(dividers.size(), 2);
    for (QWidget *divider : dividers) {
      // The divider widget is taller than the line drawn in it. Its middle is compared with a
      // point 1 px below its top; equal colours would mean the line cannot be seen.
      const QPoint line = divider->mapTo(&page, QPoint(divider->width() / 2, divider->height() / 2));
      const QPoint gap = divider->mapTo(&page, QPoint(divider->width() / 2, 1));
      EXPECT_NE(picture.image.pixelColor(line), picture.image.pixelColor(gap)) << appearance;
    }
    // The palette index comes from a hash of the id's text, so the spelling matters: upper case,
    // no braces. The remainder by the palette's size keeps the index in range.
    const QString key = owner->userID().toString(QUuid::WithoutBraces).toUpper();
    const QColor expected = avatarPalette()[size_t(qHash(key) % avatarPalette().size())].fill.current();
    QAbstractButton *first = page.mentionRows().first();
    // A point 3 px in from the row's left edge falls on the disc's fill, clear of the letter.
    EXPECT_EQ(picture.image.pixelColor(first->mapTo(&page, QPoint(3, 15))), expected) << appearance;
  }
  // The preference and the theme are shared by the whole process, so they are put back for the
  // tests that run after this one.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
  Theme::instance().refresh();
  page.mentionRows().first()->click();
  QCoreApplication::processEvents();
  // One of seven is handled and six stay open, so there is still a row to fill the third place.
  // The callback has now run twice, once for openMention and once for this click.
  EXPECT_EQ(page.openMentions().size(), 6);
  EXPECT_EQ(page.mentionRows().size(), 3);
  EXPECT_EQ(opened.size(), 2);
}

}  // namespace
