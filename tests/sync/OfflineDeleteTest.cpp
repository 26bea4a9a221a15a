// Deletes made offline while the stored access token has expired: the refresh fails, and the
// delete must still be kept pending for the stored session's user.
#include "../backend/FakeTransport.h"
#include "Await.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectDelete.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <gtest/gtest.h>

namespace {

struct OfflineCase {
  const char *name;
  const char *kind;
  std::function<QCoro::Task<>(QUuid, BackendClient &)> remove;
};

void PrintTo(const OfflineCase &c, std::ostream *os) { *os << c.name; }

class OfflineDelete : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineDelete, StaysPendingForTheStoredUser) {
  FakeBackend backend([](const BackendRequest &) -> BackendResponse {
    throw BackendError::fromNetwork(QNetworkReply::HostNotFoundError, QStringLiteral("offline"));
  });
  const QString user = QStringLiteral("0f4a3c2e-5b6d-4e7f-8a9b-0c1d2e3f4a5b");
  backend.secrets.setValue(QStringLiteral("backend.session"),
                           FakeBackend::sessionBody(QStringLiteral("old"), QStringLiteral("r"),
                                                    backend.clock.now().toSecsSinceEpoch() - 10, user));
  await(backend.client->initialize());
  const QUuid id = QUuid::createUuid();
  await(GetParam().remove(id, *backend.client));
  EXPECT_TRUE(PendingDeletes::contains(QUuid::fromString(user), QString::fromLatin1(GetParam().kind), id));
  EXPECT_TRUE(backend.client->currentSession().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineDelete,
    ::testing::Values(
        OfflineCase{"shot", "shot", [](QUuid id, BackendClient &c) { return ShotSync::deleteShot(id, c); }},
        OfflineCase{"shootDay", "shootDay", [](QUuid id, BackendClient &c) { return ShootDaySync::deleteShootDay(id, c); }},
        OfflineCase{"project", "project", [](QUuid id, BackendClient &c) { return ProjectSync::deleteProject(id, c); }}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
