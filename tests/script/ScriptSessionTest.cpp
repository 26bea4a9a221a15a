// The editing session on its own (demo mode, in-memory store): debounced saves, the legacy and
// blank documents, selection, deletion, reorder, titles.
#include "SyncTestSupport.h"

#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "platform/ManualTimers.h"
#include "platform/Preferences.h"
#include "script/ScriptDraftSession.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using SyncTestSupport::addProject;

namespace {

class SessionTest : public testing::Test {
protected:
  void SetUp() override {
    store = ModelStore::openInMemory();
    project = addProject(store->mainContext(), QStringLiteral("短片"));
    session = std::make_unique<ScriptDraftSession>(project, true);
    saves = std::make_unique<QSignalSpy>(&store->mainContext(), &ModelContext::didSave);
  }
  ProjectScript *addDocument(const QString &title, const QString &content, qint64 order) {
    auto *doc = store->mainContext().insert(
        std::make_unique<ProjectScript>(QUuid::createUuid(), title, content, order, QDateTime::currentDateTimeUtc()));
    doc->setProject(project);
    store->mainContext().save();
    return doc;
  }
  ManualTimers timers;
  std::unique_ptr<ModelStore> store;
  Project *project = nullptr;
  std::unique_ptr<ScriptDraftSession> session;
  std::unique_ptr<QSignalSpy> saves;
};

// Before a quit asks about what the store could not take, every project's waiting draft is written.
TEST_F(SessionTest, FlushAllWritesTheWaitingDraftOfEveryProject) {
  ProjectScript *doc = addDocument(QStringLiteral("一"), QStringLiteral("a"), 0);
  ScriptDraftSession *shared = ScriptDraftSession::session(project, true);
  shared->editText(QStringLiteral("退出前写下的"));
  EXPECT_EQ(doc->content(), QStringLiteral("a"));
  ScriptDraftSession::flushAll();
  EXPECT_EQ(doc->content(), QStringLiteral("退出前写下的"));
  EXPECT_FALSE(shared->dirty());
}

TEST_F(SessionTest, TypingIsSavedOnceAfterThePauseAndAFlushSavesAtOnce) {
  ProjectScript *doc = addDocument(QStringLiteral("一"), QStringLiteral("a"), 0);
  saves->clear();
  for (const char *text : {"ab", "abc", "abcd", "abcde", "abcdef"}) {
    session->editText(QString::fromLatin1(text));
    timers.advance(80);
  }
  EXPECT_EQ(doc->content(), QStringLiteral("a"));
  EXPECT_TRUE(session->dirty());
  // The pause is counted from the last keystroke.
  timers.advance(ScriptDraftSession::kSaveDelayMs - 80 - 1);
  EXPECT_EQ(doc->content(), QStringLiteral("a"));
  timers.advance(1);
  EXPECT_EQ(doc->content(), QStringLiteral("abcdef"));
  EXPECT_EQ(saves->count(), 1);
  EXPECT_FALSE(session->dirty());
  EXPECT_EQ(session->saveState(), ScriptDraftSession::SaveState::saved);

  saves->clear();
  session->editText(QStringLiteral("flushed"));
  session->flush();
  EXPECT_EQ(doc->content(), QStringLiteral("flushed"));
  EXPECT_FALSE(session->saveScheduled());
  timers.advance(ScriptDraftSession::kSaveDelayMs);
  QCoreApplication::processEvents();
  EXPECT_EQ(saves->count(), 1);

  // A flush with nothing changed writes nothing.
  saves->clear();
  session->editText(QStringLiteral("flushed"));
  session->flush();
  timers.advance(ScriptDraftSession::kSaveDelayMs);
  QCoreApplication::processEvents();
  EXPECT_EQ(saves->count(), 0);
  // Changing only the title writes both.
  session->editTitle(QStringLiteral("新名"));
  session->flush();
  EXPECT_EQ(doc->title(), QStringLiteral("新名"));
  EXPECT_EQ(doc->content(), QStringLiteral("flushed"));
}

// Typing that a crash cut off before its save is kept in the store's journal and becomes the
// draft of the next session, saved as typing is; every character survives, escapes included.
TEST_F(SessionTest, TypingCutOffBeforeItsSaveComesBackInTheNextSession) {
  ProjectScript *doc = addDocument(QStringLiteral("一"), QStringLiteral("a"), 0);
  const QString typed = QStringLiteral("第一场\n\t\"引号\" \\ 反斜杠\r\n") + QChar(0x01) + QStringLiteral(" 😀 </end>");
  session->editText(typed);
  session->editTitle(QStringLiteral("标题 \"一\""));
  timers.advance(ScriptDraftSession::kJournalDelayMs);
  EXPECT_EQ(doc->content(), QStringLiteral("a"));
  session.reset();  // no flush: as after a crash

  session = std::make_unique<ScriptDraftSession>(project, true);
  EXPECT_EQ(session->loadedID(), doc->id());
  EXPECT_EQ(session->draft(), typed);
  EXPECT_EQ(session->title(), QStringLiteral("标题 \"一\""));
  timers.advance(ScriptDraftSession::kSaveDelayMs);
  EXPECT_EQ(doc->content(), typed);
  EXPECT_EQ(doc->title(), QStringLiteral("标题 \"一\""));

  // A save ends the entry: typing journaled and then saved is not taken back again.
  session->editText(QStringLiteral("saved"));
  timers.advance(ScriptDraftSession::kJournalDelayMs);
  timers.advance(ScriptDraftSession::kSaveDelayMs);
  EXPECT_EQ(doc->content(), QStringLiteral("saved"));
  session.reset();
  session = std::make_unique<ScriptDraftSession>(project, true);
  EXPECT_FALSE(session->dirty());
  timers.advance(ScriptDraftSession::kSaveDelayMs);
  EXPECT_EQ(doc->content(), QStringLiteral("saved"));
}

TEST_F(SessionTest, TheLegacyTextAndTheBlankDocumentBecomeRealOnTheirFirstSave) {
  project->setScriptContent(QStringLiteral("  旧的剧本\n"));
  ASSERT_EQ(session->rows().size(), 1);
  EXPECT_EQ(session->rows().first().title, QStringLiteral("完整脚本"));
  EXPECT_EQ(session->rows().first().content, QStringLiteral("  旧的剧本\n"));
  EXPECT_EQ(session->rows().first().id, project->remoteID());
  session->editText(QStringLiteral("改过的剧本"));
  session->flush();
  ASSERT_EQ(project->orderedScripts().size(), 1);
  EXPECT_EQ(project->orderedScripts().first()->id(), project->remoteID());
  EXPECT_EQ(project->orderedScripts().first()->content(), QStringLiteral("改过的剧本"));

  // Blank project: a spaces-only legacy text shows no row; typing creates an untitled document.
  Project *other = addProject(store->mainContext(), QStringLiteral("空"));
  other->setScriptContent(QStringLiteral(" \n "));
  ScriptDraftSession blank(other, true);
  EXPECT_TRUE(blank.rows().isEmpty());
  const QUuid blankID = blank.blankID();
  blank.editText(QStringLiteral("新写的"));
  blank.flush();
  ASSERT_EQ(other->orderedScripts().size(), 1);
  EXPECT_EQ(other->orderedScripts().first()->id(), blankID);
  EXPECT_NE(blank.blankID(), blankID);
  EXPECT_EQ(blank.editorText(), QStringLiteral("新写的"));
}

TEST_F(SessionTest, SelectionSavesTheOldDraftAndDeletionMovesToANeighbour) {
  QList<ProjectScript *> docs;
  for (int i = 0; i < 4; ++i) docs << addDocument(QStringLiteral("文稿%1").arg(i), QStringLiteral("内容%1").arg(i), i);
  session->select(docs[1]->id());
  session->editText(QStringLiteral("改了第二篇"));
  session->select(docs[2]->id());
  EXPECT_EQ(docs[1]->content(), QStringLiteral("改了第二篇"));
  EXPECT_FALSE(session->dirty());
  EXPECT_EQ(Preferences::standard().value(ScriptDraftSession::selectionKey(project->remoteID())).toString(),
            docs[2]->id().toString(QUuid::WithoutBraces).toUpper());

  // Deleting the selected second of four selects the old third; a dirty draft is dropped.
  session->select(docs[1]->id());
  session->editText(QStringLiteral("不会保存"));
  session->deleteDocument(docs[1]->id());
  EXPECT_EQ(session->selectedRow()->id, docs[2]->id());
  EXPECT_TRUE(docs[1]->deletedAt().has_value());
  EXPECT_EQ(docs[1]->content(), QStringLiteral("改了第二篇"));
  // The selected last one: the new last.
  session->select(docs[3]->id());
  session->deleteDocument(docs[3]->id());
  EXPECT_EQ(session->selectedRow()->id, docs[2]->id());

  // Reorder in demo mode: local positions only; a move onto itself does nothing.
  session->move({1}, 0);
  EXPECT_EQ(project->orderedScripts().first()->id(), docs[2]->id());
  session->move({0}, 0);
  EXPECT_EQ(project->orderedScripts().first()->id(), docs[2]->id());

  // Duplicating copies the unsaved text under "… 副本" and selects the copy.
  session->editText(QStringLiteral("未保存的字"));
  const std::optional<QUuid> copy = session->duplicate(*session->selectedRow());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(session->selectedRow()->id, *copy);
  EXPECT_EQ(session->selectedRow()->title, QStringLiteral("文稿2 副本"));
  EXPECT_EQ(session->selectedRow()->content, QStringLiteral("未保存的字"));
  EXPECT_EQ(session->titleFocusRequest(), 1);
}

TEST_F(SessionTest, TitlesAndTheRegistry) {
  EXPECT_EQ(ScriptDraftSession::displayTitle(QStringLiteral(" \n ")), QStringLiteral("未命名文稿"));
  EXPECT_EQ(ScriptDraftSession::displayTitle(QStringLiteral(" 第一集 ")), QStringLiteral("第一集"));
  project->setName(QStringLiteral("  片名 "));
  EXPECT_EQ(session->fallbackExportTitle(), QStringLiteral("片名"));
  project->setName(QString());
  EXPECT_EQ(session->fallbackExportTitle(), QStringLiteral("项目文稿"));

  ScriptDraftSession *shared = ScriptDraftSession::session(project, true);
  EXPECT_EQ(ScriptDraftSession::session(project, false), shared);
  EXPECT_TRUE(shared->demoMode());

  // Voiceover choice: remembered outside demo mode only.
  ScriptDraftSession live(project, false);
  live.setVoiceoverSelected(true);
  EXPECT_TRUE(Preferences::standard().boolValue(ScriptDraftSession::voiceoverKey(project->remoteID())).value_or(false));
  live.setVoiceoverSelected(false);
}

}  // namespace
