// Script documents between two clients of the stand-in: the revision guard and the merge of a
// refused save, typing offline across a restart, reorder and delete.
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "backend/BackendClient.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "script/ScriptDocumentSync.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptTextView.h"
#include "script/ScriptViewSession.h"
#include "sync/ProjectSync.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace SyncTestSupport;
using State = ScriptDraftSession::SaveState;

namespace {

struct Member {
  std::unique_ptr<Machine> machine;
  Project *project = nullptr;
  std::unique_ptr<ScriptDraftSession> session;

  void open(Project *p) {
    project = p;
    session = std::make_unique<ScriptDraftSession>(p, false);
    session->setBackendClient(machine->client.get());
  }
  bool settle() {
    return waitUntil([&] { return session->saveState() != State::saving && !session->saveScheduled(); });
  }
  // Pulls, and waits until the pull and the pushes it started are done.
  void pullNow() {
    QSignalSpy finished(session.get(), &ScriptDraftSession::taskFinished);
    session->pull(true);
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty() && ScriptDocumentSync::inFlightPushes().isEmpty(); }));
    QCoreApplication::processEvents();
  }
};

QString serverContent(const QUuid &id) {
  return sql(QStringLiteral("SELECT content FROM public.project_scripts WHERE id = '%1'").arg(lower(id)));
}

// A project of A with B as an editor, open on both machines.
void shareProject(Member &a, Member &b) {
  a.machine = newUser("scripta");
  b.machine = newUser("scriptb");
  Project *pa = addProject(a.machine->context(), QStringLiteral("剧本同步"));
  run(ProjectSync::saveAndPush(pa, *a.machine->client));
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(pa->remoteID()), lower(b.machine->userID())));
  a.open(pa);
  b.open(mirror(*b.machine, pa));
}

TEST(ScriptSync, TheLaterSaveIsRefusedMergedAndLandsWithNothingLost) {
  Member a, b;
  shareProject(a, b);
  ProjectScript *doc = a.session->newDocument(QStringLiteral("第一场"), QStringLiteral("甲\n乙"));
  ASSERT_TRUE(doc);
  ASSERT_TRUE(a.settle());
  ASSERT_EQ(a.session->saveState(), State::saved);
  const QUuid id = doc->id();

  b.pullNow();
  ASSERT_EQ(b.session->rows().size(), 1);
  EXPECT_EQ(b.session->editorText(), QStringLiteral("甲\n乙"));

  // A saves first; B, still on the old revision, types at the top and saves.
  a.session->editText(QStringLiteral("甲\n乙\nA 加的一行"));
  a.session->flush();
  ASSERT_TRUE(a.settle());
  ASSERT_EQ(a.session->saveState(), State::saved);
  // B types into a focused editor.
  QWidget window;
  window.resize(800, 600);
  auto *editor = new ScriptDraftEditor(b.session.get(), true, false, {}, &window);
  editor->resize(800, 600);
  window.show();
  QApplication::setActiveWindow(&window);
  ScriptTextView *view = editor->textView();
  view->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(view->toPlainText(), QStringLiteral("甲\n乙"));
  view->moveCursor(QTextCursor::Start);
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("B 的开头"));
  QApplication::sendEvent(view, &typed);
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_EQ(b.session->editorText(), QStringLiteral("B 的开头\n甲\n乙"));
  b.session->flush();
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(b.session->saveState(), State::saved);

  const QString merged = QStringLiteral("B 的开头\n甲\n乙\nA 加的一行");
  EXPECT_EQ(serverContent(id), merged);
  EXPECT_FALSE(b.session->dirty());
  EXPECT_EQ(b.session->editorText(), merged);
  // The focused editor took the merge; the next key press builds on it.
  EXPECT_EQ(view->toPlainText(), merged);
  QTest::keyClick(view, Qt::Key_X);
  b.session->flush();
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(serverContent(id), QStringLiteral("B 的开头\nx甲\n乙\nA 加的一行"));
  const QString afterB = serverContent(id);
  ProjectScript *docB = b.session->rows().first().script;
  ASSERT_TRUE(docB);
  EXPECT_FALSE(docB->pendingRevision().has_value());

  // A's next pull brings the merge; A's next edit lands against it.
  a.pullNow();
  EXPECT_EQ(a.session->editorText(), afterB);
  a.session->editText(afterB + QStringLiteral("\n结尾"));
  a.session->flush();
  ASSERT_TRUE(a.settle());
  EXPECT_EQ(serverContent(id), afterB + QStringLiteral("\n结尾"));
}

TEST(ScriptSync, TypingOfflineSurvivesQuitAndRestartThenPushes) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/script-offline.sqlite");
  QFile::remove(path);
  Member a;
  a.machine = newUser("scriptoff");
  a.machine->store = ModelStore::open(path);
  Project *project = addProject(a.machine->context(), QStringLiteral("离线"));
  run(ProjectSync::saveAndPush(project, *a.machine->client));
  const QUuid projectID = project->remoteID();
  a.open(project);

  ASSERT_TRUE(backendCommand(QStringLiteral("stop-gateway")));
  struct Restart {
    ~Restart() { backendCommand(QStringLiteral("start-gateway")); }
  } restart;
  a.session->editText(QStringLiteral("离线写下的台词"));
  a.session->flush();
  // In the store before any answer.
  ASSERT_EQ(a.session->rows().size(), 1);
  ProjectScript *doc = a.session->rows().first().script;
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->content(), QStringLiteral("离线写下的台词"));
  EXPECT_EQ(doc->pendingOwnerID(), a.machine->userID());
  const QUuid id = doc->id();
  ASSERT_TRUE(a.settle());
  EXPECT_EQ(a.session->saveState(), State::failed);

  // Quit: the session and the store go; the next launch opens the same file.
  a.session.reset();
  a.machine->store.reset();
  a.machine->store = ModelStore::open(path);
  Project *reopened = projectByID(a.machine->context(), projectID);
  ASSERT_TRUE(reopened);
  ASSERT_EQ(reopened->orderedScripts().size(), 1);
  ProjectScript *back = reopened->orderedScripts().first();
  EXPECT_EQ(back->content(), QStringLiteral("离线写下的台词"));
  ASSERT_TRUE(back->pendingRevision().has_value());

  ASSERT_TRUE(backendCommand(QStringLiteral("start-gateway")));
  a.open(reopened);
  a.session->pull(true);
  ASSERT_TRUE(waitUntil([&] { return serverContent(id) == QStringLiteral("离线写下的台词"); }, 20000));
  ASSERT_TRUE(waitUntil([&] { return !back->pendingRevision().has_value(); }));
}

// A document shown on B follows A's saves without B doing anything.
TEST(ScriptSync, AVisibleDocumentFollowsTheOtherMembersEdits) {
  Member a, b;
  shareProject(a, b);
  ProjectScript *doc = a.session->newDocument(QStringLiteral("一"), QStringLiteral("第一版"), false);
  ASSERT_TRUE(doc);
  ASSERT_TRUE(a.settle());
  ScriptDraftSession *shown = ScriptDraftSession::session(b.project, false);
  shown->setBackendClient(b.machine->client.get());
  QWidget view;
  view.show();
  ScriptViewSession viewing(&view, false, [] {}, [] {});
  viewing.setProject(b.project);
  const auto contentOnB = [&] {
    for (const ScriptDraftSession::Row &row : shown->rows())
      if (row.id == doc->id()) return shown->liveContent(row);
    return QString();
  };
  ASSERT_TRUE(waitUntil([&] { return contentOnB() == QStringLiteral("第一版"); }, 20000));

  for (const char *version : {"第二版", "第三版"}) {
    run(ScriptDocumentSync::save(doc, std::nullopt, QString::fromUtf8(version), *a.machine->client));
    EXPECT_TRUE(waitUntil([&] { return contentOnB() == QString::fromUtf8(version); }, 20000)) << contentOnB().toStdString();
  }
  shown->setBackendClient(nullptr);
}

TEST(ScriptSync, ReorderAndDeleteReachTheOtherMember) {
  Member a, b;
  shareProject(a, b);
  QList<QUuid> ids;
  for (const char *title : {"一", "二", "三"}) {
    ProjectScript *doc = a.session->newDocument(QString::fromUtf8(title), QString::fromUtf8(title), false);
    ASSERT_TRUE(doc);
    ids << doc->id();
    ASSERT_TRUE(a.settle());
  }
  b.pullNow();
  ASSERT_EQ(b.session->rows().size(), 3);

  a.session->move({2}, 0);
  ASSERT_TRUE(waitUntil([&] { return serverContent(ids[2]).size() && sql(QStringLiteral(
      "SELECT sort_order FROM public.project_scripts WHERE id = '%1'").arg(lower(ids[2]))) == QStringLiteral("0"); }));
  b.pullNow();
  QStringList titles;
  for (const auto &row : b.session->rows()) titles << row.title;
  EXPECT_EQ(titles, (QStringList{"三", "一", "二"}));

  // B deletes the selected first row; the selection moves to its neighbour; A's pull drops it.
  b.session->select(ids[2]);
  b.session->deleteDocument(ids[2]);
  EXPECT_EQ(b.session->selectedRow()->id, ids[0]);
  ASSERT_TRUE(waitUntil([&] { return !sql(QStringLiteral("SELECT deleted_at FROM public.project_scripts WHERE id = '%1'")
                                               .arg(lower(ids[2]))).isEmpty(); }));
  a.pullNow();
  ASSERT_EQ(a.session->rows().size(), 2);
  EXPECT_EQ(a.session->rows().first().id, ids[0]);

  // A reorder is refused while a document still waits for its confirmation.
  ProjectScript *first = a.session->rows().first().script;
  first->setPendingRevision(QUuid::createUuid());
  first->setPendingOwnerID(a.machine->userID());
  a.session->move({0}, 2);
  ASSERT_TRUE(waitUntil([&] { return a.session->actionError().has_value(); }));
  EXPECT_EQ(*a.session->actionError(), QStringLiteral("还有文稿正在保存，请稍后再调整顺序。"));
  EXPECT_EQ(a.session->rows().first().id, ids[0]);
}

TEST(ScriptSync, ADeletionFromAStaleCopyGivesWayToTheOtherMembersEdit) {
  Member a, b;
  shareProject(a, b);
  ProjectScript *doc = a.session->newDocument(QStringLiteral("台词"), QStringLiteral("原文"));
  ASSERT_TRUE(a.settle());
  b.pullNow();
  ASSERT_EQ(b.session->rows().size(), 1);
  a.session->editText(QStringLiteral("原文\nA 的补充"));
  a.session->flush();
  ASSERT_TRUE(a.settle());

  b.session->deleteDocument(doc->id());
  ProjectScript *local = nullptr;
  for (ProjectScript *s : b.project->scripts())
    if (s->id() == doc->id()) local = s;
  ASSERT_TRUE(local);
  ASSERT_TRUE(waitUntil([&] { return !local->pendingRevision().has_value(); }));
  EXPECT_FALSE(local->deletedAt().has_value());
  EXPECT_EQ(local->content(), QStringLiteral("原文\nA 的补充"));
  EXPECT_EQ(serverContent(doc->id()), QStringLiteral("原文\nA 的补充"));
  EXPECT_TRUE(sql(QStringLiteral("SELECT deleted_at FROM public.project_scripts WHERE id = '%1'").arg(lower(doc->id())))
                  .isEmpty());
  EXPECT_EQ(b.session->rows().size(), 1);
}

TEST(ScriptSync, AFullPullWalksThePagesAndDropsWhatTheServerNoLongerLists) {
  Member a;
  a.machine = newUser("scriptpages");
  Project *project = addProject(a.machine->context(), QStringLiteral("长项目"));
  run(ProjectSync::saveAndPush(project, *a.machine->client));
  sql(QStringLiteral("INSERT INTO public.project_scripts (id, project_id, title, content, sort_order) "
                     "SELECT gen_random_uuid(), '%1', 'T' || n, 'C' || n, n FROM generate_series(1, 450) AS n")
          .arg(lower(project->remoteID())));
  std::optional<QDateTime> checkpoint = run(ScriptDocumentSync::pull(project, std::nullopt, *a.machine->client));
  ASSERT_TRUE(checkpoint.has_value());
  ASSERT_EQ(project->orderedScripts().size(), 450);

  // A never-pushed local document and a pending one survive a full pull that does not list them;
  // a confirmed one the server dropped goes.
  auto *fresh = a.machine->context().insert(std::make_unique<ProjectScript>(
      QUuid::createUuid(), QStringLiteral("本地"), QStringLiteral("未推送"), 999, QDateTime::currentDateTimeUtc()));
  fresh->setProject(project);
  ProjectScript *pending = project->orderedScripts().at(0);
  pending->setPendingRevision(QUuid::createUuid());
  pending->setPendingOwnerID(a.machine->userID());
  ProjectScript *dropped = project->orderedScripts().at(1);
  const QUuid droppedID = dropped->id();
  a.machine->context().save();
  sql(QStringLiteral("DELETE FROM public.project_scripts WHERE id IN ('%1', '%2')")
          .arg(lower(droppedID), lower(pending->id())));
  run(ScriptDocumentSync::pull(project, std::nullopt, *a.machine->client));
  EXPECT_EQ(project->orderedScripts().size(), 450);  // 450 - dropped + fresh
  bool droppedGone = true;
  for (ProjectScript *s : project->orderedScripts())
    if (s->id() == droppedID) droppedGone = false;
  EXPECT_TRUE(droppedGone);
  EXPECT_TRUE(pending->isLive());
  EXPECT_TRUE(fresh->isLive());

  // An incremental pull asks only for what changed since the checkpoint and removes nothing.
  const std::optional<QDateTime> next = run(ScriptDocumentSync::pull(project, checkpoint, *a.machine->client));
  ASSERT_TRUE(next.has_value());
  EXPECT_GE(*next, *checkpoint);
}

}  // namespace
