// Deletes made offline while the stored access token has expired: the refresh fails, and the
// delete must still be kept pending in the store.
#include "../backend/FakeTransport.h"
#include "Await.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectDelete.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <gtest/gtest.h>

namespace {

// One kind of delete and the call that makes it. The kind is held by reference, so it must name a
// string that outlives the test.
struct OfflineCase {
  const char *name;
  const QString &kind;
  std::function<QCoro::Task<>(QUuid, ModelContext *, BackendClient &)> remove;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const OfflineCase &c, std::ostream *os) { *os << c.name; }

class OfflineDelete : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineDelete, StaysPendingInTheStore) {
  // Every request fails at the network level, the token refresh included, so no delete reaches the
  // backend.
  FakeBackend backend([](const BackendRequest &) -> BackendResponse {
    throw BackendError::fromNetwork(QNetworkReply::HostNotFoundError, QStringLiteral("offline"));
  });
  const QString user = QStringLiteral("0f4a3c2e-5b6d-4e7f-8a9b-0c1d2e3f4a5b");
  // The session ended 10 seconds before the fake clock's present, so its access token counts as
  // expired from the start.
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("r"),
                                                    backend.clock.now().toSecsSinceEpoch() - 10, user));
  await(backend.client->initialize());
  auto store = ModelStore::openInMemory();
  const QUuid id = QUuid::createUuid();
  // The id is random and no object with it is in the store, so the pending record has to come from
  // the id alone.
  await(GetParam().remove(id, &store->mainContext(), *backend.client));
  EXPECT_TRUE(PendingDeletes::contains(store->mainContext(), GetParam().kind, id));
  EXPECT_FALSE(store->mainContext().hasChanges()) << "the record is saved, not only held";
  // A network failure says nothing about the refresh token, so the user stays signed in.
  EXPECT_TRUE(backend.client->currentSession().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineDelete,
    ::testing::Values(
        OfflineCase{"shot", PendingDeletes::kShot,
                    [](QUuid id, ModelContext *c, BackendClient &b) { return ShotSync::deleteShot(id, c, b); }},
        OfflineCase{"shootDay", PendingDeletes::kShootDay,
                    [](QUuid id, ModelContext *c, BackendClient &b) { return ShootDaySync::deleteShootDay(id, c, b); }},
        OfflineCase{"project", PendingDeletes::kProject,
                    [](QUuid id, ModelContext *c, BackendClient &b) { return ProjectSync::deleteProject(id, c, b); }}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
