// The lightbox's navigation, zoom, keys and status, and its comment column: a
// failed send keeps the draft; a status and a comment reach the other member.
#include "AnimationClock.h"
#include "SyncTestSupport.h"

#include "collab/ShotCommentSync.h"
#include "editing/ShotEdits.h"
#include "editing/ShotPushes.h"
#include "images/LightboxComments.h"
#include "images/ReviewSpaceKey.h"
#include "images/ShotLightboxView.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotStatus.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "sync/ShotSync.h"
#include "team/AvatarCache.h"
#include "team/AvatarImage.h"
#include "ui/ContextMenuController.h"
#include "ui/Motion.h"
#include "ui/SheetPresenter.h"
#include "ui/TextEditor.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace SyncTestSupport;

namespace {

// Turns UTF-8 literals into a QStringList, so expected texts and image paths can be written as one
// braced list, such as the row of zoom texts.
QStringList L(std::initializer_list<const char *> items) {
  QStringList out;
  for (const char *s : items) out.append(QString::fromUtf8(s));
  return out;
}

// A store held in memory, so a test begins with no data of its own and needs no backend. The
// context belongs to the store. Tests declare this before the widgets that show its shots, so
// those widgets are destroyed first and do not outlive the model objects.
struct LocalStore {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx() { return store->mainContext(); }
};

// Makes one shot per entry of `images`: entry i gives the image paths of shot number i + 1, and an
// empty entry makes a shot without images. The returned order is the order in which the lightbox
// steps through them.
QList<Shot *> someShots(ModelContext &ctx, Project *project, const QList<QStringList> &images) {
  QList<Shot *> out;
  for (int i = 0; i < images.size(); ++i) {
    Shot *shot = addShot(ctx, project, i + 1, QStringLiteral("镜头 %1").arg(i + 1), false);
    shot->setShotNumber(QString::number(i + 1));
    shot->setAllRefImagePaths(images[i]);
    out.append(shot);
  }
  return out;
}

// Delivers the key press synchronously to the given widget, whatever holds the focus, so the
// effect can be checked on the next line. The event carries no text, and `repeat` marks it as the
// auto-repeat of a held key.
void press(QWidget &target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
  QApplication::sendEvent(&target, &event);
}

// A comment service without a backend: the three fetches finish with empty results and the caller
// supplies the send. Tests that need rows or profiles replace the matching function before they
// build the column. An empty `add` is enough for a test that does not post.
LightboxComments::Service offlineService(std::function<QCoro::Task<>(QUuid, QString, QStringList)> add) {
  LightboxComments::Service s;
  s.fetchComments = [](QUuid) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> { co_return {}; };
  s.fetchBlockedUsers = []() -> QCoro::Task<QSet<QUuid>> { co_return {}; };
  s.fetchProfiles = [](QList<QUuid>) -> QCoro::Task<QList<ShotCommentSync::ProfileRow>> { co_return {}; };
  s.addComment = std::move(add);
  // Each call makes up a new user id, so a test must not expect the session user to match an
  // author or to stay the same between two calls.
  s.sessionUserID = [] { return std::optional<QUuid>(QUuid::createUuid()); };
  return s;
}

}  // namespace

// Checks the column's pure text helpers against a fixed `now`, so the results do not depend on
// when the test runs.
TEST(LightboxComments, TimesNamesAndMentions) {
  const QDateTime now = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
  auto ago = [&](qint64 s) { return std::optional<QString>(now.addSecs(-s).toString(Qt::ISODateWithMs)); };
  // The pairs sit on both sides of each unit's limit and show that ages round down: 3599 s is 59
  // minutes and 3600 s is 1 hour; 2591999 s, one second short of 30 days, is still 29 days. The
  // -30 is a time in the future, as a clock running ahead would give, and reads as just now.
  const std::pair<qint64, const char *> times[] = {
      {59, "刚刚"}, {60, "1 分钟前"}, {3599, "59 分钟前"}, {3600, "1 小时前"}, {86399, "23 小时前"},
      {86400, "1 天前"}, {2591999, "29 天前"}, {-30, "刚刚"}};
  for (const auto &[seconds, text] : times)
    EXPECT_EQ(LightboxComments::relativeTime(ago(seconds), now), QString::fromUtf8(text)) << seconds;
  // Past the range of relative days the text becomes month/day without leading zeros. Here `now`
  // is moved to 29 April, which makes the comment 53 days old.
  EXPECT_EQ(LightboxComments::relativeTime(QStringLiteral("2026-03-07T10:00:00Z"), now.addDays(40)), QStringLiteral("3/7"));
  // A missing time and one that cannot be parsed both give an empty string instead of a wrong age.
  EXPECT_EQ(LightboxComments::relativeTime(std::nullopt, now), QString());
  EXPECT_EQ(LightboxComments::relativeTime(QStringLiteral("not a time"), now), QString());

  const QUuid author = QUuid::createUuid();
  ShotCommentSync::CommentRow comment{QUuid::createUuid(), QUuid::createUuid(), author, QStringLiteral("b"), std::nullopt};
  QHash<QUuid, ShotCommentSync::ProfileRow> profiles;
  // The member's id is written in upper case without braces, so the lookup by author has to match
  // that form and not QUuid's own lower-case text.
  const QList<LightboxComments::Member> members{{author.toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("阿明")}};
  // The next checks remove one source of the name at a time and so fix the order: the trimmed
  // display name, then the part of the e-mail before the @, then the member's name, then the
  // general word for a member.
  profiles.insert(author, {author, QStringLiteral("  小林\t"), std::nullopt, QStringLiteral("kb@x.cn")});
  EXPECT_EQ(LightboxComments::authorName(comment, profiles, members), QStringLiteral("小林"));
  // A display name of blanks counts as missing; without that rule the row would show an empty
  // author.
  profiles[author].display_name = QStringLiteral("   ");
  EXPECT_EQ(LightboxComments::authorName(comment, profiles, members), QStringLiteral("kb"));
  profiles[author].email.reset();
  EXPECT_EQ(LightboxComments::authorName(comment, profiles, members), QStringLiteral("阿明"));
  EXPECT_EQ(LightboxComments::authorName(comment, {}, {}), QStringLiteral("成员"));
  // With no author id there is nothing to look up, so the profiles and members still passed in do
  // not help and the general word is used.
  comment.author_id.reset();
  EXPECT_EQ(LightboxComments::authorName(comment, profiles, members), QStringLiteral("成员"));

  const QList<LightboxComments::Member> people{{QStringLiteral("U1"), QStringLiteral("Li")},
                                               {QStringLiteral("U2"), QStringLiteral("Lin")},
                                               {QStringLiteral("U3"), QString()}};
  // A member counts as mentioned when "@" plus the name occurs anywhere in the text. "@Lin" also
  // contains "@Li", so both U1 and U2 are returned, in the order of the member list.
  EXPECT_EQ(LightboxComments::mentions(QStringLiteral("请 @Lin 看"), people), L({"U1", "U2"}));
  // The match is case-sensitive: "@lin" names neither Li nor Lin.
  EXPECT_EQ(LightboxComments::mentions(QStringLiteral("请 @lin 看"), people), QStringList());
  // A member without a name is never mentioned by a bare "@".
  EXPECT_EQ(LightboxComments::mentions(QStringLiteral("邮件 a@b"), people), QStringList());
}

// Runs the same draft through a failed and then a successful post. What matters is that the typed
// text is cleared by success alone.
TEST(LightboxComments, FailedSendKeepsTheDraftAndSaysSo) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral("x"), false);
  int calls = 0;
  bool fail = true;
  QString sentBody;
  // The send refers to `calls`, `fail` and `sentBody` by reference, so these are declared before
  // the column and outlive it. The exception is thrown inside the coroutine and reaches post()
  // where it awaits the send; post() has to turn it into the failed state and not let it escape
  // into run().
  LightboxComments column(shot, project, false, offlineService([&](QUuid, QString body, QStringList) -> QCoro::Task<> {
    ++calls;
    sentBody = body;
    if (fail) throw std::runtime_error("offline");
    co_return;
  }));
  column.show();
  // Loading is asynchronous even with the offline service, so the test waits for it before it
  // touches the draft.
  ASSERT_TRUE(waitUntil([&] { return column.loaded(); }));

  // A draft of blanks and line breaks counts as empty: canSend() is false, and send() called
  // regardless does not reach the service.
  column.setDraft(QStringLiteral("  \n "));
  EXPECT_FALSE(column.canSend());
  column.send();
  EXPECT_EQ(calls, 0);

  column.setDraft(QStringLiteral("  第一条评论\n"));
  // post() is the awaitable form, so run() returns after the send has ended and its outcome can be
  // read directly.
  run(column.post());
  EXPECT_EQ(calls, 1);
  // The body is trimmed for sending, but the draft keeps its own leading spaces and line break.
  // After a failure the user finds exactly what was typed.
  EXPECT_EQ(sentBody, QStringLiteral("第一条评论"));
  EXPECT_TRUE(column.postFailed());
  // The sending state has to end on failure too, or the retry below could not start.
  EXPECT_FALSE(column.sending());
  EXPECT_EQ(column.draft(), QStringLiteral("  第一条评论\n"));

  int refreshes = 0;
  QObject guard;
  // The observer is added after the failed post, so the count covers the retry alone: one
  // successful send asks for one refresh.
  AppBus::instance().observe(QStringLiteral("qvRefresh"), &guard, [&](const QVariant &, const QVariantMap &) { ++refreshes; });
  fail = false;
  // The retry uses the draft kept from the failure, without setting it again. Success clears both
  // the draft and the failure mark.
  run(column.post());
  EXPECT_FALSE(column.postFailed());
  EXPECT_EQ(column.draft(), QString());
  EXPECT_EQ(refreshes, 1);
}

// The third constructor argument turns demo mode on. The column still has to report itself as
// loaded, or anything waiting for it would hang, but it gets there without calling the comment
// fetch.
TEST(LightboxComments, DemoModeFetchesNothingAndHasNoComposer) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral("x"), false);
  int fetches = 0;
  auto service = offlineService({});
  service.fetchComments = [&](QUuid) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> {
    ++fetches;
    co_return {};
  };
  LightboxComments column(shot, project, true, service);
  column.show();
  ASSERT_TRUE(waitUntil([&] { return column.loaded(); }));
  EXPECT_EQ(fetches, 0);
  EXPECT_FALSE(column.composerShown());
}

// The avatar's initial is the first character as a reader sees it: an emoji of several code
// points, or a letter with its combining mark, stays whole.
TEST(LightboxComments, AuthorInitialIsTheFirstCharacterAsSeen) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral("x"), false);
  const QString artist = QStringLiteral("\U0001F469\u200D\U0001F3A8");  // woman artist: three code points
  const QString accented = QStringLiteral("e\u0301");                     // e with a combining acute
  const QUuid first = QUuid::createUuid(), second = QUuid::createUuid();
  auto service = offlineService({});
  // The lambdas here and below copy what they use, so the coroutines do not depend on references
  // to the test's local variables.
  service.fetchComments = [=](QUuid) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> {
    co_return QList<ShotCommentSync::CommentRow>{
        {QUuid::createUuid(), QUuid::createUuid(), first, QStringLiteral("一"), std::nullopt},
        {QUuid::createUuid(), QUuid::createUuid(), second, QStringLiteral("二"), std::nullopt}};
  };
  service.fetchProfiles = [=](QList<QUuid>) -> QCoro::Task<QList<ShotCommentSync::ProfileRow>> {
    // More text follows each first character, so the initial has to be cut at the right place.
    // Cutting by UTF-16 unit would leave half a surrogate pair of the emoji, and cutting by code
    // point would lose the rest of the emoji or the accent.
    co_return QList<ShotCommentSync::ProfileRow>{{first, artist + QStringLiteral("画师"), std::nullopt, std::nullopt},
                                                 {second, accented + QStringLiteral("mile"), std::nullopt, std::nullopt}};
  };
  LightboxComments column(shot, project, false, service);
  column.show();
  const auto initials = [&] {
    QStringList out;
    for (AvatarImage *a : column.findChildren<AvatarImage *>(QStringLiteral("commentAvatar"))) out << a->initial();
    return out;
  };
  // Waits for the initial itself and not for a number of rows, because the initial depends on the
  // profiles, which are fetched separately from the comments.
  ASSERT_TRUE(waitUntil([&] { return initials().contains(artist); })) << initials().join(u' ').toStdString();
  // The initial is put in upper case with its combining mark still attached, so e with an acute
  // becomes E with an acute.
  EXPECT_TRUE(initials().contains(accented.toUpper())) << initials().join(u' ').toStdString();
}

// Two authors, one with a picture and one without, show which avatar uses the cache and which
// falls back to the letter. The test then checks that typing does not rebuild the rows.
TEST(LightboxComments, AuthorsShowTheirProfilePicture) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral("x"), false);
  const QUuid withPicture = QUuid::createUuid(), withoutPicture = QUuid::createUuid();
  const QString path = withPicture.toString(QUuid::WithoutBraces).toLower() + QStringLiteral("/avatar.png");
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  // The picture is put into the memory cache under the same path as the author's profile carries,
  // so the avatar can show it without a download.
  AvatarCache::storeMemory(path, picture);
  auto service = offlineService({});
  service.fetchComments = [=](QUuid) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> {
    co_return QList<ShotCommentSync::CommentRow>{
        {QUuid::createUuid(), QUuid::createUuid(), withPicture, QStringLiteral("一"), std::nullopt},
        {QUuid::createUuid(), QUuid::createUuid(), withoutPicture, QStringLiteral("二"), std::nullopt}};
  };
  service.fetchProfiles = [=](QList<QUuid>) -> QCoro::Task<QList<ShotCommentSync::ProfileRow>> {
    co_return QList<ShotCommentSync::ProfileRow>{{withPicture, QStringLiteral("小林"), path, std::nullopt},
                                                 {withoutPicture, QStringLiteral("阿明"), std::nullopt, std::nullopt}};
  };
  LightboxComments column(shot, project, false, service);
  column.show();
  ASSERT_TRUE(waitUntil([&] { return column.findChildren<AvatarImage *>(QStringLiteral("commentAvatar")).size() == 2; }));
  const auto avatars = column.findChildren<AvatarImage *>(QStringLiteral("commentAvatar"));
  // Finds an avatar by its initial, since the order of findChildren() is not what is being tested.
  // It returns null if there is none, which the assertion below catches before the pointers are
  // used.
  const auto of = [&](const QString &initial) {
    for (AvatarImage *a : avatars)
      if (a->initial() == initial) return a;
    return static_cast<AvatarImage *>(nullptr);
  };
  ASSERT_TRUE(of(QStringLiteral("小")) && of(QStringLiteral("阿")));
  EXPECT_EQ(of(QStringLiteral("小"))->path(), path);
  EXPECT_TRUE(of(QStringLiteral("小"))->hasImage()) << "the picture comes from the memory cache at once";
  EXPECT_FALSE(of(QStringLiteral("阿"))->hasImage()) << "no picture: the initial letter";
  // Typing a comment leaves the rows and their pictures as they are.
  QPointer<AvatarImage> kept = of(QStringLiteral("小"));
  auto *editor = column.findChild<QTextEdit *>();
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, QStringLiteral("ok"));
  // deleteLater() takes effect when its event is handled. Handling those events now makes a
  // rebuild visible; otherwise an avatar already marked for deletion would still look alive.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(kept);
  EXPECT_EQ(column.findChildren<AvatarImage *>(QStringLiteral("commentAvatar")).size(), 2);
  // The memory cache is static and outlives the test, so it is emptied to keep the picture from
  // later tests.
  AvatarCache::clearMemory();
}

// Goes through the conditions for the review key one at a time. Each refusal starts from a state
// in which plain Space is accepted, so a false result can be put down to the one thing that
// changed.
TEST(ReviewSpaceKey, PlainSpaceOnlyWithoutMenusTypingOrModifiers) {
  QWidget window;
  window.resize(600, 400);
  auto *field = new QLineEdit(&window);
  field->setGeometry(10, 10, 200, 24);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }));
  // Focus is put on the window itself and not on the line edit, because a focused text field would
  // make the plain case fail.
  window.setFocus();
  // The defaults describe the accepted case: no modifier, no auto-repeat, not suppressed, and the
  // event meant for `window`. Each call below departs from them in one argument.
  const auto space = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false, bool suppress = false,
                         const QWidget *in = nullptr) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, modifiers, QString(), repeat);
    return isReviewSpaceKey(event, in ? in : &window, suppress);
  };
  EXPECT_TRUE(space());
  EXPECT_FALSE(space(Qt::ShiftModifier));
  EXPECT_FALSE(space(Qt::ControlModifier));
  EXPECT_FALSE(space(Qt::NoModifier, true));
  EXPECT_FALSE(space(Qt::NoModifier, false, true));
  // This window is not shown or active, so a key judged against it is refused while the first
  // window is the active one.
  QWidget other;
  EXPECT_FALSE(space(Qt::NoModifier, false, false, &other));

  // A kit menu (the board's and the table's context and status menus) holds Space back.
  ContextMenuController menu;
  menu.present({MenuEntry::makeAction(QStringLiteral("查看镜头卡片"), [] {})},
               QRect(window.mapToGlobal(QPoint(100, 100)), QSize(60, 20)), false, 4, &window);
  ASSERT_TRUE(menu.isOpen());
  EXPECT_FALSE(space());
  menu.close();
  // Waits for Space to be accepted again, since the menu's closing need not be complete when
  // close() returns.
  ASSERT_TRUE(waitUntil([&] { return space(); }));

  // So does a sheet presented over the window.
  SheetPresenter sheets;
  sheets.attachTo(&window);
  SheetPresenter::Entry sheet;
  sheet.id = QStringLiteral("export");
  sheet.content = new QLabel(QStringLiteral("sheet"), &window);
  sheets.present(sheet);
  EXPECT_FALSE(space());
  sheets.dismiss(QStringLiteral("export"));
  EXPECT_TRUE(space());

  // The same window and the same key, but with the focus in a text field, where Space has to
  // remain a typed character.
  field->setFocus();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
  EXPECT_FALSE(space()) << "typing keeps its spaces";
}

// One long walk through the viewer. The steps build on each other: the image index, zoom, current
// shot and pulse state left by one block are where the next begins, so moving a block changes what
// the later ones should expect.
TEST(ShotLightbox, StepsZoomKeysAndStatus) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  // Three images, none and one: the first shot is for stepping through images, the second for the
  // empty case, and the third marks the end of the list.
  const QList<Shot *> shots = someShots(local.ctx(), project, {L({"p/s/a.jpg", "p/s/b.jpg", "p/s/c.jpg"}), {}, L({"p/t/a.jpg"})});
  // The outer optional tells whether onClose ran at all, the inner one is the shot id it was
  // given. A single optional could not tell "not closed" from "closed without an id".
  std::optional<std::optional<QUuid>> closedWith;
  QList<std::pair<Shot *, ShotStatus>> statuses;
  ShotLightboxView::Inputs in;
  in.shots = shots;
  in.shotID = shots[0]->remoteID();
  in.project = project;
  in.canStatus = true;
  in.demoMode = true;
  in.imageIndex = 7;
  in.onStatus = [&](Shot *s, ShotStatus st) { statuses.append({s, st}); };
  in.onClose = [&](std::optional<QUuid> id) { closedWith = id; };
  ShotLightboxView view(in);
  view.resize(1200, 800);
  view.show();
  QApplication::setActiveWindow(&view);

  // A start beyond the images shows the last one; the stored index waits for a reset.
  EXPECT_EQ(view.shownImageIndex(), 2);
  EXPECT_EQ(view.imageIndex(), 7);
  EXPECT_EQ(view.shotCounterText(), QStringLiteral("第 1 / 3 镜"));

  QStringList zooms;
  for (int i = 0; i < 7; ++i) {
    view.zoomIn();
    zooms.append(view.zoomText());
  }
  // Each step multiplies by 1.4 and stops at 6: 1.4, 1.96, 2.744, 3.84, 5.38, then 7.53 held at 6.
  // Zooming out divides by 1.4 from there: 4.29, 3.06, 2.19, 1.56, 1.12, then 0.80 held at 1.
  EXPECT_EQ(zooms, L({"140%", "196%", "274%", "384%", "538%", "600%", "600%"}));
  view.pan({30, -10});
  EXPECT_EQ(view.offset(), QPointF(30, -10));
  zooms.clear();
  for (int i = 0; i < 6; ++i) {
    view.zoomOut();
    zooms.append(view.zoomText());
  }
  EXPECT_EQ(zooms, L({"429%", "306%", "219%", "156%", "112%", "100%"}));
  // Coming back to 100 % also clears the pan, since the whole picture fits again. For the same
  // reason the pan at 100 % just below has no effect.
  EXPECT_EQ(view.offset(), QPointF());
  view.pan({30, 30});
  EXPECT_EQ(view.offset(), QPointF());

  // Steps back from the image that is shown, not from the stored number: 7 is shown as 2, so the
  // result is 1. Counting from 7 would give 6, and the picture would not change.
  press(view, Qt::Key_BracketLeft);
  EXPECT_EQ(view.imageIndex(), 1);
  press(view, Qt::Key_BracketRight, Qt::NoModifier, true);
  press(view, Qt::Key_BracketRight);
  EXPECT_EQ(view.imageIndex(), 2);
  view.zoomIn();
  press(view, Qt::Key_BracketRight);  // at the last image: stays, but the zoom resets
  EXPECT_EQ(view.imageIndex(), 2);
  EXPECT_EQ(view.zoom(), 1.0);

  press(view, Qt::Key_Left);  // first shot: no wrap
  EXPECT_EQ(view.shotID(), shots[0]->remoteID());
  // Changing the shot sets the image index back to 0, so an index from a shot with more images is
  // not carried over.
  press(view, Qt::Key_Right);
  EXPECT_EQ(view.shotID(), shots[1]->remoteID());
  EXPECT_EQ(view.imageIndex(), 0);
  press(view, Qt::Key_BracketRight);  // no images: nothing
  EXPECT_EQ(view.imageIndex(), 0);
  press(view, Qt::Key_Down);
  press(view, Qt::Key_Down, Qt::NoModifier, true);
  EXPECT_EQ(view.shotID(), shots[2]->remoteID());
  press(view, Qt::Key_Right, Qt::ShiftModifier);  // modifiers: only Escape is handled
  EXPECT_EQ(view.shotCounterText(), QStringLiteral("第 3 / 3 镜"));

  // Status keys: a differing status calls back; the same status only pulses the pill.
  press(view, Qt::Key_3);
  ASSERT_EQ(statuses.size(), 1);
  EXPECT_EQ(statuses[0].first, shots[2]);
  EXPECT_EQ(statuses[0].second, ShotStatus::reshoot);
  EXPECT_TRUE(view.statusPulse());
  // The shot still has the status of key 1, so the callback is not run again. The pulse is a flag
  // that flips with each status action, which is why it is now false: true after key 3, back to
  // false after key 1.
  press(view, Qt::Key_1);
  EXPECT_EQ(statuses.size(), 1);
  EXPECT_FALSE(view.statusPulse());
  // Neither a digit from the keypad nor an auto-repeated one counts as a status key, so the list
  // stays at one entry.
  press(view, Qt::Key_2, Qt::KeypadModifier);
  press(view, Qt::Key_2, Qt::NoModifier, true);
  EXPECT_EQ(statuses.size(), 1);

  press(view, Qt::Key_I);
  EXPECT_TRUE(view.infoHidden());
  // An auto-repeat must not toggle; holding the key down would make the side bar flicker in and
  // out.
  press(view, Qt::Key_I, Qt::NoModifier, true);
  EXPECT_TRUE(view.infoHidden());
  press(view, Qt::Key_I);
  EXPECT_FALSE(view.infoHidden());

  EXPECT_EQ(view.shortcutLegend(true, 3).size(), 5);
  EXPECT_EQ(view.shortcutLegend(false, 3).size(), 3);
  EXPECT_EQ(view.sideBarShortcutLegend(shots[1], false).size(), 3);

  // Escape closes even with a modifier held, and the caller is given the shot shown at that
  // moment, not the one the viewer was opened with.
  press(view, Qt::Key_Escape, Qt::ControlModifier);
  ASSERT_TRUE(closedWith.has_value());
  EXPECT_EQ(*closedWith, shots[2]->remoteID());
}

// The viewer is itself a sheet of the window; a sheet presented over it keeps the keys to itself.
TEST(ShotLightbox, ASheetOverTheViewerKeepsTheKeys) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  // Two shots without images are enough: a key that gets through to the viewer shows as a step to
  // the second shot or as a close.
  const QList<Shot *> shots = someShots(local.ctx(), project, {{}, {}});
  int closes = 0;
  ShotLightboxView::Inputs in;
  in.shots = shots;
  in.shotID = shots[0]->remoteID();
  in.project = project;
  in.demoMode = true;
  in.onClose = [&](std::optional<QUuid>) { ++closes; };
  QWidget window;
  window.resize(1100, 760);
  SheetPresenter sheets;
  sheets.attachTo(&window);
  auto *view = new ShotLightboxView(in, &window);
  view->resize(window.size());
  SheetPresenter::Entry review;
  // The viewer is presented as a sheet by the same presenter as the one that will cover it, so the
  // presenter knows which of the two is on top.
  review.id = QStringLiteral("review");
  review.content = view;
  review.chromeless = true;
  sheets.present(review);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
  SheetPresenter::Entry over;
  over.id = QStringLiteral("shortcuts");
  over.content = new QLabel(QStringLiteral("sheet"), &window);
  sheets.present(over);
  // Keys go where the focus is, as the window would send them.
  const auto keys = [&](Qt::Key key) { press(QApplication::focusWidget() ? *QApplication::focusWidget() : window, key); };
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Escape}) keys(key);
  EXPECT_EQ(view->shotID(), shots[0]->remoteID());
  EXPECT_EQ(closes, 0);
  sheets.dismiss(QStringLiteral("shortcuts"));
  // Dismissing the top sheet has to give the keys back to the viewer without a click: this one is
  // sent to whatever holds the focus now.
  keys(Qt::Key_Right);
  EXPECT_EQ(view->shotID(), shots[1]->remoteID()) << "on top again, the viewer takes its keys";
}

TEST(ShotLightbox, WithoutTheRightStatusKeysPassAndTypingKeepsKeys) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  const QList<Shot *> shots = someShots(local.ctx(), project, {{}, {}});
  int statusCalls = 0, closes = 0;
  ShotLightboxView::Inputs in;
  in.shots = shots;
  in.shotID = shots[0]->remoteID();
  in.project = project;
  // Without the right to change the status, both the key and a direct setStatus() call are
  // refused. There is no callback and no pulse either, so nothing suggests that a change took
  // place.
  in.canStatus = false;
  in.onStatus = [&](Shot *, ShotStatus) { ++statusCalls; };
  in.onClose = [&](std::optional<QUuid>) { ++closes; };
  // Demo mode is off here because it would hide the composer, so the comment column needs a
  // service that works without a backend.
  in.comments = offlineService([](QUuid, QString, QStringList) -> QCoro::Task<> { co_return; });
  ShotLightboxView view(in);
  view.resize(1100, 760);
  view.show();
  QApplication::setActiveWindow(&view);
  press(view, Qt::Key_2);
  view.setStatus(ShotStatus::shot);
  EXPECT_EQ(statusCalls, 0);
  EXPECT_FALSE(view.statusPulse());

  // Typing in the comment field: arrows and Escape reach the field.
  ASSERT_TRUE(waitUntil([&] { return view.comments()->composerShown() && view.comments()->editor()->isVisible(); }));
  view.comments()->editor()->setFocus();
  ASSERT_TRUE(waitUntil([&] { return view.commentFieldFocused(); }, 2000));
  // These keys go to the editor itself. Right has to move the cursor and not the shot, and Escape
  // must not close the viewer while a comment is being written.
  press(*view.comments()->editor(), Qt::Key_Right);
  press(*view.comments()->editor(), Qt::Key_Escape);
  EXPECT_EQ(view.shotID(), shots[0]->remoteID());
  EXPECT_EQ(closes, 0);
  view.toggleInfo();  // hiding the side bar takes the focus from the comment field
  EXPECT_FALSE(view.commentFieldFocused());
  // With the focus out of the editor, the same arrow key steps to the next shot again, and Space
  // closes the viewer.
  press(view, Qt::Key_Right);
  EXPECT_EQ(view.shotID(), shots[1]->remoteID());
  press(view, Qt::Key_Space);
  EXPECT_EQ(closes, 1);
}

// The status chooser's chips as assistive technology reads them: a check box per status, in the
// statuses' order, named by the status alone, the shot's own checked; Tab stops while the status
// may be changed, disabled otherwise.
TEST(ShotLightbox, StatusChipsAreNamedCheckedTabStops) {
  // One combination of right and current status; the loop builds a new store and viewer for each,
  // so no state carries over.
  struct Case {
    bool canStatus;
    ShotStatus status;
  };
  for (const Case c : {Case{true, ShotStatus::pending}, Case{true, ShotStatus::shot}, Case{false, ShotStatus::shot}}) {
    SCOPED_TRACE(testing::Message() << "canStatus " << c.canStatus << ", status " << int(c.status));
    LocalStore local;
    Project *project = addProject(local.ctx());
    const QList<Shot *> shots = someShots(local.ctx(), project, {{}});
    // Set before the viewer is built, so the chips have to take the checked state from the shot
    // and not from a later change.
    shots[0]->setStatus(c.status);
    ShotLightboxView::Inputs in;
    in.shots = shots;
    in.shotID = shots[0]->remoteID();
    in.project = project;
    in.canStatus = c.canStatus;
    in.demoMode = true;
    in.onClose = [](std::optional<QUuid>) {};
    ShotLightboxView view(in);
    view.resize(1200, 800);
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    QList<QAbstractButton *> chips;
    // The chips are recognised by being checkable. The size check that follows fails if another
    // checkable button is added to the viewer, and the search then has to be narrowed.
    for (QAbstractButton *b : view.findChildren<QAbstractButton *>())
      if (b->isCheckable()) chips << b;
    ASSERT_EQ(chips.size(), int(kAllShotStatuses.size()));
    for (int i = 0; i < chips.size(); ++i) {
      const ShotStatus status = kAllShotStatuses[size_t(i)];
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chips[i]);
      ASSERT_TRUE(a);
      // The name has to equal the status name exactly, without its shortcut digit or a word for
      // its state; assistive technology gets the checked state separately.
      EXPECT_EQ(a->text(QAccessible::Name), displayName(status)) << i;
      EXPECT_EQ(a->state().checked, status == c.status) << i;
      EXPECT_TRUE(chips[i]->isVisible()) << i;
      EXPECT_TRUE(chips[i]->focusPolicy() & Qt::TabFocus) << i;
      EXPECT_EQ(chips[i]->isEnabled(), c.canStatus) << i;
    }
  }
}

// Covers which side bar fields appear and how they are written. Values of spaces alone are left
// out, while a line break counts as a value.
TEST(ShotLightbox, SideBarFieldsAndTexts) {
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral(" "), false);
  shot->setSize(QStringLiteral("  近景  "));
  shot->setShootingScene(QStringLiteral("   "));
  shot->setMovement(QStringLiteral("\n"));
  shot->setDurationSec(2.5);
  shot->setNote(QString());
  const auto fields = ShotLightboxView::infoFields(*shot);
  // The three are size, movement and duration. The shooting scene consists of spaces and is
  // dropped, so the movement moves up to index 1; its lone line break is kept as it is.
  ASSERT_EQ(fields.size(), 3);
  EXPECT_EQ(fields[0].second, QStringLiteral("近景"));
  EXPECT_EQ(fields[1].second, QStringLiteral("\n"));
  EXPECT_EQ(fields[2].second, QStringLiteral("2.5 秒"));
  shot->setDurationSec(3.0);
  // Whole seconds lose the decimal: 3.0 is written as 3, while 2.5 above keeps its half.
  EXPECT_EQ(ShotLightboxView::infoFields(*shot).last().second, QStringLiteral("3 秒"));
  // The time follows the same rule: a lone line break is a value.
  shot->setShootingTime(QStringLiteral("\n"));
  EXPECT_TRUE(ShotLightboxView::infoFields(*shot).contains(std::pair<QString, QString>(QStringLiteral("时段"), QStringLiteral("\n"))));
  const auto texts = ShotLightboxView::infoTexts(*shot);
  // The empty note gives no entry, which leaves the picture content as the single text.
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0].first, QStringLiteral("画面内容"));
}

// Runs against the backend with two signed-in users. The owner changes a status and posts a
// comment through the viewer, and the member then reads both with a separate client and store, so
// a purely local change would not pass.
TEST(ShotLightboxRoad, StatusAndCommentReachTheOtherMember) {
  auto owner = newUser("lightbox-owner");
  auto member = newUser("lightbox-member");
  BackendClient *client = owner->client.get();
  // The push functions are shared by the whole process. They are pointed at the owner's client
  // here and put back by resetShotPushes() at the end, since other tests use them as well.
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) { return ShotSync::saveAndPush(s, c.data(), *client); };
  pushes.saveStatusChange = [client](QPointer<Shot> s, QPointer<ModelContext> c) {
    return ShotSync::saveStatusChange(s, c.data(), *client);
  };
  ModelContext &ctx = owner->context();
  Project *project = addProject(ctx, QStringLiteral("预览之路"));
  // The project goes to the server first, because the membership inserted next refers to its id.
  run(ShotSync::pushAllPending(ctx, project, *client));
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(project->remoteID()), lower(member->userID())));
  Shot *first = ShotEdits::addShot(project, ctx, QStringLiteral("第一镜"));
  Shot *second = ShotEdits::addShot(project, ctx, QStringLiteral("第二镜"));
  // Both shots have to be on the server before the viewer is used; the status change and the
  // comment below refer to the second one by id.
  ASSERT_TRUE(waitUntil([&] { return !first->hasUnsyncedChanges() && !second->hasUnsyncedChanges(); }));

  LightboxComments::Service service = LightboxComments::Service::standard();
  // The comment calls are sent through the owner's client, and the session user is fixed to the
  // owner's id, so the column works as that member and not as some process-wide session.
  service.fetchComments = [client](QUuid id) { return ShotCommentSync::fetchComments(id, *client); };
  service.fetchBlockedUsers = [client] { return ShotCommentSync::fetchBlockedUsers(*client); };
  service.fetchProfiles = [client](QList<QUuid> ids) { return ShotCommentSync::fetchProfiles(std::move(ids), *client); };
  service.addComment = [client](QUuid id, QString body, QStringList m) {
    return ShotCommentSync::addComment(id, std::move(body), std::move(m), *client);
  };
  const QUuid ownerID = owner->userID();
  service.sessionUserID = [ownerID] { return std::optional<QUuid>(ownerID); };

  ShotLightboxView::Inputs in;
  in.shots = {first, second};
  in.shotID = first->remoteID();
  in.project = project;
  in.canStatus = true;
  // Uses the real edit function and not a recorder, so the key press takes the full path: viewer,
  // edit, push function, server.
  in.onStatus = [&ctx](Shot *shot, ShotStatus status) { ShotEdits::changeShotStatus(shot, status, ctx); };
  in.onClose = [](std::optional<QUuid>) {};
  in.comments = service;
  ShotLightboxView view(in);
  view.resize(1200, 800);
  view.show();
  QApplication::setActiveWindow(&view);

  press(view, Qt::Key_Right);
  ASSERT_EQ(view.currentShot(), second);
  press(view, Qt::Key_2);
  EXPECT_EQ(second->status(), ShotStatus::shot);
  // The local status changes at once, as checked above; this waits for the push that follows it.
  ASSERT_TRUE(waitUntil([&] { return !second->hasUnsyncedChanges(); }));

  // Stepping to the second shot makes the column load that shot's comments, so the draft is set
  // after the loading has finished.
  ASSERT_TRUE(waitUntil([&] { return view.comments()->loaded(); }));
  view.comments()->setDraft(QStringLiteral("灯位再确认一下"));
  run(view.comments()->post());
  EXPECT_FALSE(view.comments()->postFailed());
  EXPECT_TRUE(view.comments()->draft().isEmpty());

  // The member must not pull while a push is still under way, or the old status could be read and
  // the check below would fail from time to time.
  ASSERT_TRUE(waitUntil([] { return ShotSync::pushesInFlight().size() == 0; }));
  Project *mirrored = mirror(*member, project);
  run(ShotSync::pullShots(mirrored, member->context(), false, true, *member->client));
  Shot *seen = shotByID(mirrored, second->remoteID());
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->status(), ShotStatus::shot);
  const auto comments = run(ShotCommentSync::fetchComments(second->remoteID(), *member->client));
  ASSERT_EQ(comments.size(), 1);
  EXPECT_EQ(comments[0].body, QStringLiteral("灯位再确认一下"));
  resetShotPushes();
}

TEST(ShotLightbox, StoredOptionsShowInTheInterfaceLanguage) {
  LanguagePreferences &language = LanguagePreferences::shared();
  // The language is shared by the whole process. The fields are therefore read into a local list
  // under English, and the language is set back before the first assertion, so a failed ASSERT
  // cannot leave later tests in English.
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  LocalStore local;
  Project *project = addProject(local.ctx());
  Shot *shot = addShot(local.ctx(), project, 1, QStringLiteral("雨中"), false);
  shot->setSize(QStringLiteral("全景"));
  shot->setMovement(QStringLiteral("固定"));
  shot->setFocalLength(QStringLiteral("35mm"));
  const auto fields = ShotLightboxView::infoFields(*shot);
  // Back to the interface every other test reads (its keys, no translator).
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  ASSERT_GE(fields.size(), 3);
  // Known options are stored in Chinese and translated when shown: the stored values in the shot
  // stay unchanged.
  EXPECT_EQ(fields[0].second, QStringLiteral("Wide Shot"));
  EXPECT_EQ(fields[1].second, QStringLiteral("Static"));
  EXPECT_EQ(fields[2].second, QStringLiteral("35mm")) << "free text stays as typed";
}


// A shown lightbox over two shots (the first with the images given), for the motion tests.
struct MotionLightbox {
  LocalStore local;
  Project *project = addProject(local.ctx());
  QList<Shot *> shots;
  std::unique_ptr<ShotLightboxView> view;
  explicit MotionLightbox(const QStringList &images, const std::function<void(ShotLightboxView::Inputs &)> &adjust = {}) {
    shots = someShots(local.ctx(), project, {images, L({"p/t/a.jpg"})});
    ShotLightboxView::Inputs in;
    in.shots = shots;
    in.shotID = shots[0]->remoteID();
    in.project = project;
    in.demoMode = true;
    // Runs after the defaults are filled in and before the view is built, so a test can override
    // any input, such as the status right and its callback.
    if (adjust) adjust(in);
    view = std::make_unique<ShotLightboxView>(in);
    view->resize(1200, 800);
    view->show();
  }
};

// Motion, driven by the animation clock: a reset eases the picture back in 0.16 s while the zoom
// is 100 % at once, a zoom key during it acts at once, and the side bar goes on a spring.
TEST(LightboxMotion, ResetEasesBackAndTheSideBarSprings) {
  AnimationClock clock;
  MotionLightbox box(L({"p/s/a.jpg", "p/s/b.jpg"}));
  ShotLightboxView &view = *box.view;
  view.zoomIn();
  view.zoomIn();
  view.pan({40, 20});
  view.resetStage();
  EXPECT_EQ(view.zoom(), 1.0);  // the state, at once
  EXPECT_EQ(view.offset(), QPointF());
  MotionValue *zoom = Motion::find(&view, "zoom");
  ASSERT_TRUE(zoom);
  EXPECT_EQ(zoom->curve(), MotionCurve::easeOut(160));
  // The two zoom steps gave 1.4 x 1.4 = 1.96. The reset has set the state to 1 already, but no
  // time has passed, so the picture still stands at the old size.
  EXPECT_NEAR(view.shownZoom(), 1.96, 1e-9);
  clock.advance(80);
  // 1.48 is half way between 1.96 and 1. A linear curve would be exactly there after 80 of 160 ms,
  // and an ease-out has to be further along.
  EXPECT_LT(view.shownZoom(), 1.48);  // ease-out: past half way at half time
  EXPECT_GT(view.shownZoom(), 1.0);
  EXPECT_GT(view.shownOffset().x(), 0);
  view.zoomIn();  // acts at once on the state, and the picture shows it
  // The step counts from the state, 1.0 x 1.4, and not from the zoom still shown during the
  // easing. It also ends the easing, so the zoom and the offset shown jump to the state.
  EXPECT_NEAR(view.zoom(), 1.4, 1e-9);
  EXPECT_NEAR(view.shownZoom(), 1.4, 1e-9);
  EXPECT_EQ(view.shownOffset(), QPointF());

  view.toggleInfo();
  EXPECT_TRUE(view.infoHidden());
  MotionValue *info = Motion::find(&view, "info");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->curve(), MotionCurve::spring(0.34, 0.9));
  // The value stands for how far the side bar is in: 1 is fully shown, 0 hidden. After 64 ms it
  // has to be strictly between the two.
  clock.advance(64);
  EXPECT_GT(info->value(), 0);
  EXPECT_LT(info->value(), 1);
  clock.advance(info->durationMs());
  EXPECT_EQ(info->value(), 0);
  view.toggleInfo();
  EXPECT_FALSE(view.infoHidden());
  clock.advance(info->durationMs() + 16);
  EXPECT_EQ(info->value(), 1);
}

// The key legend shows while the side bar is hidden: it fades in and out on the side bar's spring.
TEST(LightboxMotion, LegendFadesWithTheSideBar) {
  AnimationClock clock;
  MotionLightbox box(L({"p/s/a.jpg", "p/s/b.jpg"}));
  ShotLightboxView &view = *box.view;
  QWidget *legend = nullptr;
  view.toggleInfo();
  // The legend is found by what it does: after the side bar is hidden, it is the widget whose fade
  // is heading for 1.
  for (QWidget *w : view.findChildren<QWidget *>())
    if (MotionValue *m = Motion::find(w, "motion-fade"); m && m->target() == 1) legend = w;
  ASSERT_TRUE(legend);
  MotionValue *opacity = Motion::find(legend, "motion-fade");
  EXPECT_EQ(opacity->curve(), MotionCurve::spring(0.34, 0.9));
  EXPECT_TRUE(legend->isVisible());
  clock.advance(opacity->durationMs() + 16);
  EXPECT_EQ(opacity->value(), 1);
  view.toggleInfo();
  clock.advance(opacity->durationMs() + 16);
  // Once faded out the legend has to be really hidden, not just transparent.
  EXPECT_TRUE(legend->isHidden());
}

// The stage's round buttons: hover eases over 0.12 s and pressing over 0.08 s; the click acts at once.
TEST(LightboxMotion, StageButtonsEaseTheirHoverAndPress) {
  AnimationClock clock;
  MotionLightbox box(L({"p/s/a.jpg"}));
  ShotLightboxView &view = *box.view;
  const QList<Shot *> &shots = box.shots;
  QAbstractButton *next = nullptr;
  // The button is found by its accessible name, and it must be visible, enabled and have a press
  // motion, so that another widget with the same name is not taken.
  for (QAbstractButton *b : view.findChildren<QAbstractButton *>())
    if (b->isVisible() && b->isEnabled() && Motion::find(b, "press") && b->accessibleName() == QStringLiteral("下一镜")) next = b;
  ASSERT_TRUE(next);
  // The hover is started by a made-up enter event, so the test does not depend on where the real
  // pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(next, &enter);
  EXPECT_EQ(Motion::find(next, "hover")->curve(), MotionCurve::easeOut(120));
  QTest::mousePress(next, Qt::LeftButton);
  EXPECT_EQ(Motion::find(next, "press")->curve(), MotionCurve::easeOut(80));
  clock.advance(32);
  EXPECT_GT(Motion::find(next, "press")->value(), 0);
  // Let go after 32 of the 80 ms: the release makes the click, and the shot has to change without
  // waiting for the press motion to finish.
  QTest::mouseRelease(next, Qt::LeftButton);
  EXPECT_EQ(view.shotID(), shots[1]->remoteID());  // stepped at once
}

// The strip's thumbnails: hover lifts the veil and the border over 0.12 s; pressed, a thumbnail
// shrinks to 96 % about its centre over 0.08 s, picture and all; the click acts at once.
TEST(LightboxMotion, StripThumbnailsEaseTheirHoverAndShrinkWhilePressed) {
  AnimationClock clock;
  MotionLightbox box(L({"p/s/a.jpg", "p/s/b.jpg"}));
  ShotLightboxView &view = *box.view;
  QAbstractButton *second = nullptr;
  // The thumbnail's accessible name is the counter text of its image. The index counts from 0, so
  // 1 is the second image.
  for (QAbstractButton *b : view.findChildren<QAbstractButton *>())
    if (b->isVisible() && b->accessibleName() == view.imageCounterText(1)) second = b;
  ASSERT_TRUE(second);
  QWidget *picture = second->findChild<QWidget *>();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->geometry(), second->rect());
  // Pictures of the button at rest, half way and fully hovered are compared, which shows that the
  // motion value really reaches the painting and does not merely change.
  const QImage rest = second->grab().toImage();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(second, &enter);
  MotionValue *hover = Motion::find(second, "hover");
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(40);
  // 40 of 120 ms is a third of the time, and an ease-out is at least that far along by then.
  EXPECT_GT(hover->value(), 0.3);
  EXPECT_LT(hover->value(), 1);
  const QImage mid = second->grab().toImage();
  clock.advance(100);
  EXPECT_EQ(hover->value(), 1);
  EXPECT_NE(mid, rest);
  EXPECT_NE(second->grab().toImage(), mid);

  QTest::mousePress(second, Qt::LeftButton, {}, QPoint(36, 22));
  // From here on this name hides the press() helper above within the test.
  MotionValue *press = Motion::find(second, "press");
  ASSERT_TRUE(press);
  EXPECT_EQ(press->curve(), MotionCurve::easeOut(80));
  // The 80 ms of the motion plus one frame of 16 ms, so the value is exactly at its end.
  clock.advance(96);
  EXPECT_EQ(press->value(), 1);
  EXPECT_LT(picture->width(), second->width());
  EXPECT_TRUE(second->rect().contains(picture->geometry()));
  // An equal centre shows that the thumbnail shrinks about its middle and does not slide towards a
  // corner.
  EXPECT_EQ(picture->geometry().center(), second->rect().center());
  // Dragged off and let go: no click, and it comes back to full size.
  QTest::mouseMove(second, QPoint(300, 300));
  // Released outside the button, so it does not count as a click and the shown image stays the
  // first.
  QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_EQ(view.imageIndex(), 0);
  clock.advance(96);
  EXPECT_EQ(picture->geometry(), second->rect());
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(36, 22));
  EXPECT_EQ(view.imageIndex(), 1);  // at once
}

// Each status action springs the side bar's status pill to 1.08 and the next one back (response
// 0.3 s, damping 0.55) while the status is set at once; the comment composer's border eases to its
// focus colour over 0.12 s.
TEST(LightboxMotion, StatusPillPulsesAndTheComposerBorderEasesOnFocus) {
  AnimationClock clock;
  QList<ShotStatus> set;
  MotionLightbox box(L({"p/s/a.jpg"}), [&](ShotLightboxView::Inputs &in) {
    in.canStatus = true;
    // Here the callback does set the status on the shot, so repeating a status below really meets
    // the same value.
    in.onStatus = [&](Shot *shot, ShotStatus status) {
      set << status;
      shot->setStatus(status);
    };
  });
  ShotLightboxView &view = *box.view;
  QWidget *pill = nullptr;
  for (QWidget *w : view.findChildren<QWidget *>())
    if (Motion::find(w, "pulse")) pill = w;
  ASSERT_TRUE(pill);
  MotionValue *pulse = Motion::find(pill, "pulse");
  EXPECT_EQ(pulse->value(), 1);
  view.setStatus(ShotStatus::shot);
  EXPECT_EQ(set, QList<ShotStatus>{ShotStatus::shot});
  ASSERT_TRUE(pulse->isRunning());
  EXPECT_EQ(pulse->curve(), MotionCurve::spring(0.3, 0.55));
  qreal peak = 1;
  // Steps in frames of 16 ms and keeps the largest value seen, since a single look at the end
  // would miss the overshoot.
  for (int t = 0; t < pulse->durationMs() + 32; t += 16) {
    clock.advance(16);
    peak = std::max(peak, pulse->value());
  }
  // The way from 1 to 1.08 is 0.08, and the peak has to pass the target by more than a tenth of
  // that, so above 1.088.
  EXPECT_GT(peak, 1.08 + 0.08 * 0.1);  // underdamped: past its target
  // Exact equality is intended: when the spring ends, the value has to be set to its target and
  // not left close to it.
  EXPECT_EQ(pulse->value(), 1.08);
  view.setStatus(ShotStatus::shot);  // the same status still pulses, back
  EXPECT_EQ(pulse->target(), 1.0);
  view.setStatus(ShotStatus::pending);  // during the motion: acts at once, retargets
  EXPECT_EQ(set.last(), ShotStatus::pending);
  EXPECT_EQ(pulse->target(), 1.08);

  QWidget *composer = nullptr;
  for (QWidget *w : view.findChildren<QWidget *>())
    if (Motion::find(w, "focus")) composer = w;
  ASSERT_TRUE(composer);
  MotionValue *focus = Motion::find(composer, "focus");
  TextEditor *editor = composer->findChild<TextEditor *>();
  ASSERT_TRUE(editor);
  // The focus event is sent straight to the editor, so the border can be tested without the editor
  // really holding the focus.
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(editor, &in);
  ASSERT_TRUE(focus->isRunning());
  EXPECT_EQ(focus->curve(), MotionCurve::easeOut(120));
  clock.advance(48);
  // After 48 of 120 ms the border is on its way; the further 96 ms bring it to 144 ms, past the
  // end of the motion.
  EXPECT_GT(focus->value(), 0.3);
  EXPECT_LT(focus->value(), 1);
  clock.advance(96);
  EXPECT_EQ(focus->value(), 1);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(editor, &out);
  EXPECT_EQ(focus->target(), 0);
}
