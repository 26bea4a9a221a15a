// A document deleted offline while the stored access token has expired: the refresh fails, and
// the deletion must still be kept in the store as the user's pending edit.
#include "../backend/FakeTransport.h"
#include "Await.h"
#include "SyncTestSupport.h"

#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "script/ScriptDocumentSync.h"

#include <gtest/gtest.h>

TEST(ScriptDeleteOffline, TheDeletionIsStoredPendingBeforeTheSessionIsAskedFor) {
  // Every request fails as a network error, not as a server's answer, so no token refresh can
  // succeed.
  FakeBackend backend([](const BackendRequest &) -> BackendResponse {
    throw BackendError::fromNetwork(QNetworkReply::HostNotFoundError, QStringLiteral("offline"));
  });
  const QUuid user = QUuid::fromString(QStringLiteral("0f4a3c2e-5b6d-4e7f-8a9b-0c1d2e3f4a5b"));
  // The session expires 10 seconds before the fake clock's now, and it must be in the secrets
  // before the client is initialized below. Its user ID is the one expected as the pending owner
  // at the end.
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("r"),
                                                    backend.clock.now().toSecsSinceEpoch() - 10,
                                                    user.toString(QUuid::WithoutBraces)));
  await(backend.client->initialize());
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *project = SyncTestSupport::addProject(context);
  auto *doc = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("台词"),
                                                             QStringLiteral("正文"), 0, QDateTime::currentDateTimeUtc()));
  doc->setProject(project);
  // Saved here so that the later check for unsaved changes concerns the deletion alone.
  context.save();

  // The caller still gets the error; the checks below look at what the removal left behind despite
  // it.
  EXPECT_ANY_THROW(await(ScriptDocumentSync::remove(doc, *backend.client)));
  EXPECT_TRUE(doc->deletedAt().has_value());
  EXPECT_TRUE(doc->pendingRevision().has_value());
  EXPECT_EQ(doc->pendingOwnerID(), user);
  // The pending marks were saved, not merely set on the object in memory.
  EXPECT_FALSE(context.hasChanges());
  EXPECT_TRUE(project->orderedScripts().isEmpty());
}
