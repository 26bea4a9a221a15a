// A new store file and the disk: what its making syncs, and what reaches the file without a sync.
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

std::atomic<int> g_syncs{0};

QByteArray journalMode(const QString &path) {
  sqlite3 *db = nullptr;
  QByteArray mode;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      mode = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return mode;
}

}  // namespace

// SQLite's syncs go through here (the executable's definition comes before the C library's).
extern "C" __attribute__((visibility("default"))) int fdatasync(int fd) {
  ++g_syncs;
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
  return real(fd);
}

// Making a store and opening it again cost no disk sync on the caller's thread; closing after a
// save syncs (the save is kept on disk, not only in the journal's cache).
TEST(StoreCreation, MakingAndOpeningSyncNothingAndAClosedSaveIsOnDisk) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/store/user.sqlite");
  g_syncs = 0;
  auto store = ModelStore::open(path);
  EXPECT_EQ(g_syncs.load(), 0) << "making the store";
  store->mainContext().insert(ModelTestSupport::makeProject(QStringLiteral("第一个")));
  store->mainContext().save();
  store.reset();
  EXPECT_GT(g_syncs.load(), 0) << "closing after a save";
  g_syncs = 0;
  store = ModelStore::open(path);
  EXPECT_EQ(g_syncs.load(), 0) << "opening again";
  ASSERT_EQ(store->mainContext().fetch<Project>().size(), 1);
  EXPECT_EQ(store->mainContext().fetch<Project>().first()->name(), QStringLiteral("第一个"));
  store.reset();
  EXPECT_EQ(journalMode(path), "wal");
}

// What the new store's making wrote reaches the database file itself by the checkpoint that
// follows, with no save in between.
TEST(StoreCreation, TheNewSchemaReachesTheFileByTheFirstCheckpoint) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/store/user.sqlite");
  auto store = ModelStore::open(path);
  ASSERT_TRUE(QTest::qWaitFor([&] { return store->journalCheckpoints() > 0; }, 30000));
  EXPECT_GT(ModelTestSupport::countInFileAlone(path, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 5);
}

// The process killed after the first save of a new store (the store never closed): the next open
// finds the store and the save.
struct KilledCase {
  const char *name;
  bool afterCheckpoint;
};

class StoreKilled : public ::testing::TestWithParam<KilledCase> {};

TEST_P(StoreKilled, ANewStoreAndItsFirstSaveSurviveTheKill) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const QString path = TestEnv::tempDir() + QStringLiteral("/store/user.sqlite");
  EXPECT_EXIT(
      {
        auto store = ModelStore::open(path);
        store->mainContext().insert(ModelTestSupport::makeProject(QStringLiteral("未关的店")));
        store->mainContext().save();
        if (GetParam().afterCheckpoint) QTest::qWaitFor([&] { return store->journalCheckpoints() > 0; }, 30000);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(journalMode(path), "wal");
  auto store = ModelStore::openRecovering(path);
  EXPECT_FALSE(store->recovery().has_value());
  ASSERT_EQ(store->mainContext().fetch<Project>().size(), 1);
  EXPECT_EQ(store->mainContext().fetch<Project>().first()->name(), QStringLiteral("未关的店"));
}

INSTANTIATE_TEST_SUITE_P(Creation, StoreKilled,
                         ::testing::Values(KilledCase{"afterTheSave", false}, KilledCase{"afterTheCheckpoint", true}),
                         [](const auto &info) { return std::string(info.param.name); });
