// The quick review as a screen reader reads it over the accessibility bus: a named dialog that says
// which shot it shows, Tab going round its own controls, each change heard, and Escape giving the
// keys back where they were.
#include "ScreenReader.h"
#include "SyncTestSupport.h"

#include "images/ShotLightboxView.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "ui/Announcement.h"

#include <QHash>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
namespace sr = ScreenReader;

namespace {

// Each comment call is a coroutine that finishes at once with an empty result, so the view under
// test gets its comments without a backend. sessionUserID makes a fresh UUID on every call, so two
// calls never agree on who is signed in.
LightboxComments::Service offline() {
  LightboxComments::Service s;
  s.fetchComments = [](QUuid) -> QCoro::Task<QList<ShotCommentSync::CommentRow>> { co_return {}; };
  s.fetchBlockedUsers = []() -> QCoro::Task<QSet<QUuid>> { co_return {}; };
  s.fetchProfiles = [](QList<QUuid>) -> QCoro::Task<QList<ShotCommentSync::ProfileRow>> { co_return {}; };
  s.addComment = [](QUuid, QString, QStringList) -> QCoro::Task<> { co_return; };
  s.sessionUserID = [] { return std::optional<QUuid>(QUuid::createUuid()); };
  return s;
}

TEST(LightboxScreenReader, ANamedDialogWhoseTabStaysInsideWhoseChangesAreHeardAndWhoseEscapeGivesTheKeysBack) {
  ASSERT_TRUE(sr::attach());
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = addProject(store->mainContext());
  QList<Shot *> shots;
  for (int i = 0; i < 3; ++i) {
    Shot *shot = addShot(store->mainContext(), project, i + 1, QStringLiteral("第 %1 个镜头").arg(i + 1), false);
    shot->setShotNumber(QString::number(i + 1));
    shots << shot;
  }
  shots[0]->setSize(QStringLiteral("中景"));
  // Two paths are what make the counts heard later: the picture is described as 1 of 2, and a
  // control is named for picture 2 of 2.
  shots[0]->setAllRefImagePaths({QStringLiteral("/none/a.jpg"), QStringLiteral("/none/b.jpg")});

  QWidget window;
  window.resize(1100, 760);
  auto *before = new QPushButton(QStringLiteral("之前"), &window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // This button has to hold the focus before the box is shown, because it is where Escape is
  // expected to return it at the end.
  before->setFocus(Qt::TabFocusReason);

  // Declared ahead of the inputs because onClose captures it by reference; it stays null until the
  // view has been constructed.
  QPointer<ShotLightboxView> box;
  ShotLightboxView::Inputs in;
  in.shots = shots;
  in.shotID = shots[0]->remoteID();
  in.project = project;
  in.canStatus = true;
  in.comments = offline();
  in.onStatus = [](Shot *shot, ShotStatus status) { shot->setStatus(status); };
  // Closing only hides the view, so its visibility can still be checked after Escape.
  in.onClose = [&box](std::optional<QUuid>) {
    if (box) box->hide();
  };
  // The spy is connected before the view exists, so an announcement made while it is built or
  // shown is counted too.
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  box = new ShotLightboxView(in, &window);
  box->setGeometry(window.rect());
  sr::read();
  box->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.count() > 0; }));

  sr::Heard h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("dialog")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("快速预览"));
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("第 1 / 3 镜，镜号 1，第 1 个镜头，待拍")}) << h.describe().toStdString();

  // Tab meets every control once, each named, and comes round without leaving the dialog; the
  // picture and the shot's details are stops too, read with what they show.
  QStringList names;
  QHash<QString, QString> described;
  // The walk ends at the first name met twice, so two controls sharing a name would cut it short
  // and later ones would be missing below. The cap of 30 ends it if no name ever repeats.
  for (int i = 0; i < 30; ++i) {
    h = sr::press(Qt::Key_Tab);
    ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget())) << h.describe().toStdString();
    if (names.contains(h.focus.name)) break;
    EXPECT_FALSE(h.focus.name.isEmpty()) << h.describe().toStdString();
    names << h.focus.name;
    described.insert(h.focus.name, h.focus.description);
  }
  for (const char *control : {"参考图", "下一镜", "第 2 / 2 张", "放大", "已拍", "关闭（Esc）", "景别", "画面内容"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(control))) << control << " not in " << names.join(u'|').toStdString();
  EXPECT_EQ(described.value(QStringLiteral("参考图")), QStringLiteral("第 1 / 2 张"));
  EXPECT_EQ(described.value(QStringLiteral("景别")), QStringLiteral("中景"));
  EXPECT_EQ(described.value(QStringLiteral("画面内容")), QStringLiteral("第 1 个镜头"));
  EXPECT_FALSE(names.contains(QStringLiteral("上一镜")));  // disabled on the first shot

  // Return presses the focused control; what it changes is heard.
  for (int i = 0; i < 30 && h.focus.name != QStringLiteral("放大"); ++i) h = sr::press(Qt::Key_Tab);
  h = sr::press(Qt::Key_Return);
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("140%")}) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("放大"));

  // The order matters: the status key must come while the first shot is still shown, as its status
  // is checked after the loop. Right then moves to shot 2, which is still read as 待拍 because only
  // shot 1 was changed.
  const std::pair<Qt::Key, const char *> changes[] = {
      {Qt::Key_BracketRight, "第 2 / 2 张"},
      {Qt::Key_2, "已拍"},
      {Qt::Key_Right, "第 2 / 3 镜，镜号 2，第 2 个镜头，待拍"},
  };
  for (const auto &[key, text] : changes) {
    h = sr::press(key);
    // Comparing the whole list means that a key announced twice, or with something extra, fails as
    // surely as a silent one.
    EXPECT_EQ(h.announcements(), QStringList{QString::fromUtf8(text)}) << h.describe().toStdString();
  }
  EXPECT_EQ(shots[0]->status(), ShotStatus::shot);

  h = sr::press(Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  // Checked from both sides: Qt's own focus widget here, then the name the screen reader was
  // given.
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(h.focus.name, QStringLiteral("之前")) << h.describe().toStdString();
}

}  // namespace
