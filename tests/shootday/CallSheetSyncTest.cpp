// Against the stand-in: gear kits across two clients of one account, and the call sheet's edits
// (flow, gear, crew with members and outside people, place) reaching a second member.
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "platform/Preferences.h"
#include "shootday/CallSheetController.h"
#include "shootday/DayFlowEdits.h"
#include "shootday/GearKitPopover.h"
#include "shootday/GearKitSync.h"
#include "shootday/GearListEdits.h"
#include "sync/MembershipSync.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

std::unique_ptr<Preferences> preferences() {
  return std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/prefs-") +
                                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
}

GearKit kit(const QString &name) {
  return {QUuid::createUuid(), name, {{QStringLiteral("FX3 机身"), 2, QStringLiteral("camera"), std::nullopt}}};
}

TEST(GearKitSyncTwoClients, SaveRenameDeleteReachTheOtherClient) {
  auto a = newUser("kit");
  auto b = secondDevice(*a);
  auto pa = preferences();
  auto pb = preferences();
  const GearKit outdoor = kit(QStringLiteral("外景"));
  EXPECT_EQ(await(GearKitSync::save(outdoor, pa.get(), a->client.get())), std::nullopt);
  // The cache had it before the answer; the other client learns it from a pull.
  EXPECT_EQ(GearKitSync::cachedKits(*pa, *a->client), QList<GearKit>{outdoor});
  EXPECT_TRUE(GearKitSync::cachedKits(*pb, *b->client).isEmpty());
  auto pulled = await(GearKitSync::pull(pb.get(), b->client.get()));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(*pulled, QList<GearKit>{outdoor});
  EXPECT_EQ(GearKitSync::cachedKits(*pb, *b->client), *pulled);

  GearKit renamed = outdoor;
  renamed.name = QStringLiteral("外景套装");
  EXPECT_EQ(await(GearKitSync::save(renamed, pb.get(), b->client.get())), std::nullopt);
  pulled = await(GearKitSync::pull(pa.get(), a->client.get()));
  ASSERT_TRUE(pulled);
  ASSERT_EQ(pulled->size(), 1);
  EXPECT_EQ(pulled->first().name, QStringLiteral("外景套装"));

  await(GearKitSync::remove(outdoor.id, pa.get(), a->client.get()));
  EXPECT_TRUE(GearKitSync::cachedKits(*pa, *a->client).isEmpty());
  pulled = await(GearKitSync::pull(pb.get(), b->client.get()));
  ASSERT_TRUE(pulled);
  EXPECT_TRUE(pulled->isEmpty());  // an empty answer empties the cache too
  EXPECT_TRUE(GearKitSync::cachedKits(*pb, *b->client).isEmpty());

  // Another account never sees them, and may not take over an id.
  auto c = newUser("kit");
  auto pc = preferences();
  const GearKit mine = kit(QStringLiteral("A 的"));
  ASSERT_EQ(await(GearKitSync::save(mine, pa.get(), a->client.get())), std::nullopt);
  EXPECT_TRUE(await(GearKitSync::pull(pc.get(), c->client.get()))->isEmpty());
  const auto refused = await(GearKitSync::save(mine, pc.get(), c->client.get()));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->contains(QStringLiteral("permission denied"))) << refused->toStdString();
  EXPECT_EQ(GearKitSync::unsentKitCount(*pc), 0);  // refused for good: it does not wait to be sent
}

QCoro::Task<BackendResponse> refusingKitDeletes(BackendTransport live, std::shared_ptr<bool> refusing,
                                                BackendRequest request) {
  if (*refusing && request.url.path().endsWith(QLatin1String("/rpc/delete_gear_kit")))
    throw BackendError::fromNetwork(QNetworkReply::TimeoutError, QStringLiteral("offline"));
  QCoro::Task<BackendResponse> exchange = live(std::move(request));
  BackendResponse response = co_await std::move(exchange);
  co_return response;
}

QString serverKits(const GearKit &k) {
  return sql(QStringLiteral("SELECT count(*) FROM public.gear_kits WHERE id = '%1'").arg(lower(k.id)));
}

// One account on two computers, A and B, each with its own preferences; `share` saves a kit on A
// and lets B read it.
struct TwoComputers {
  std::unique_ptr<Machine> a = newUser("kit");
  std::unique_ptr<Machine> b = secondDevice(*a);
  std::unique_ptr<Preferences> pa = preferences();
  std::unique_ptr<Preferences> pb = preferences();
  bool share(const GearKit &kit) {
    return await(GearKitSync::save(kit, pa.get(), a->client.get())) == std::nullopt &&
           await(GearKitSync::pull(pb.get(), b->client.get())).has_value();
  }
};

// Both computers read one kit; A adds a lens and drops the monitor, then B (from its earlier read)
// renames the kit and changes the body's quantity, then A changes the body's note. The backend and
// both caches end with every change, one body line, the monitor gone and the lens kept.
TEST(GearKitSyncTwoClients, ItemsChangedOnTwoComputersAreMergedByItem) {
  TwoComputers two;
  auto &[a, b, pa, pb] = two;
  const GearKitItem body{QStringLiteral("FX3 机身"), 2, QStringLiteral("camera"), std::nullopt};
  const GearKitItem monitor{QStringLiteral("监视器"), 1, QStringLiteral("camera"), std::nullopt};
  const GearKitItem lens{QStringLiteral("50mm"), 1, QStringLiteral("lens"), std::nullopt};
  GearKit shared{QUuid::createUuid(), QStringLiteral("外景"), {body, monitor}};
  ASSERT_TRUE(two.share(shared));

  GearKit onA = shared;
  onA.items = {body, lens};
  ASSERT_EQ(await(GearKitSync::save(onA, pa.get(), a->client.get())), std::nullopt);
  GearKit onB = shared;
  onB.name = QStringLiteral("外景套装");
  onB.items[0].quantity = 3;
  ASSERT_EQ(await(GearKitSync::save(onB, pb.get(), b->client.get())), std::nullopt);
  onA = GearKitSync::cachedKits(*pa, *a->client).first();
  onA.items[0].note = QStringLiteral("带电池");
  ASSERT_EQ(await(GearKitSync::save(onA, pa.get(), a->client.get())), std::nullopt);

  const GearKitItem merged{QStringLiteral("FX3 机身"), 3, QStringLiteral("camera"), QStringLiteral("带电池")};
  for (const auto &[prefs, client] : {std::pair{pa.get(), a->client.get()}, std::pair{pb.get(), b->client.get()}}) {
    const auto pulled = await(GearKitSync::pull(prefs, client));
    ASSERT_TRUE(pulled);
    ASSERT_EQ(pulled->size(), 1);
    EXPECT_EQ(pulled->first().name, QStringLiteral("外景套装"));
    QList<GearKitItem> items = pulled->first().items;
    std::sort(items.begin(), items.end(), [](const GearKitItem &x, const GearKitItem &y) { return x.name < y.name; });
    EXPECT_EQ(items, (QList<GearKitItem>{lens, merged}));
  }
}

// A's popover read the kit; B adds a lens to it; A saves the day's list over the kit, then renames
// it, in that popover. The backend's answer to the save kept B's lens: the popover shows it, and
// neither the rename nor a second change made while a save is out drops it.
TEST(GearKitSyncTwoClients, APopoverKeepsWhatTheBackendMergedIntoItsKit) {
  TwoComputers two;
  auto &[a, b, pa, pb] = two;
  const GearKitItem body{QStringLiteral("FX3 机身"), 1, QStringLiteral("camera"), std::nullopt};
  const GearKitItem lens{QStringLiteral("50mm"), 1, QStringLiteral("lens"), std::nullopt};
  const GearKit shared{QUuid::createUuid(), QStringLiteral("外景"), {body}};
  ASSERT_TRUE(two.share(shared));
  // A's cache starts empty, so the popover shows the kit only once its own pull is in: B's lens
  // must come after that read, not race it.
  GearKitSync::writeCache({}, *GearKitSync::cacheUserID(*a->client), *pa);

  ShootDay day(QDateTime::currentDateTime(), 1);
  day.setGear({GearItem(QStringLiteral("FX3 机身"), GearCategory::camera),
               GearItem(QStringLiteral("LED 平板灯"), GearCategory::lighting)});
  GearKitPopover popover(&day, false, {}, pa.get(), a->client.get());
  ASSERT_TRUE(waitUntil([&] { return popover.kits() == QList<GearKit>{shared}; }));  // its pull is in
  GearKit onB = shared;
  onB.items << lens;
  ASSERT_EQ(await(GearKitSync::save(onB, pb.get(), b->client.get())), std::nullopt);

  const auto hasLens = [&](const GearKit &k) { return k.items.contains(lens); };
  popover.beginSave();
  popover.setNewName(QStringLiteral("外景"));
  popover.saveKit();
  ASSERT_TRUE(waitUntil([&] { return GearKitSync::unsentKitCount(*pa) == 0; }));  // the answer is in
  ASSERT_EQ(popover.kits().size(), 1);
  EXPECT_TRUE(hasLens(popover.kits().first()));
  EXPECT_EQ(popover.kits().first().items.size(), 3);

  popover.beginRename(shared.id);
  popover.setRenameText(QStringLiteral("外景套装"));
  popover.commitRename();
  EXPECT_TRUE(hasLens(popover.kits().first()));
  ASSERT_TRUE(waitUntil([&] { return GearKitSync::unsentKitCount(*pa) == 0; }));

  // B adds a tripod. A, not knowing it, drops the light and saves; while that save is out A
  // changes the kit again (as a save records it first, in the cache) and saves that after the answer.
  const GearKitItem tripod{QStringLiteral("三脚架"), 1, QStringLiteral("other"), std::nullopt};
  onB = await(GearKitSync::pull(pb.get(), b->client.get()))->first();
  onB.items << tripod;
  ASSERT_EQ(await(GearKitSync::save(onB, pb.get(), b->client.get())), std::nullopt);
  GearKit first = GearKitSync::cachedKits(*pa, *a->client).first();
  first.items.removeIf([](const GearKitItem &i) { return i.category == QStringLiteral("lighting"); });
  GearKit second = first;
  second.name = QStringLiteral("外景 B 组");
  QCoro::Task<std::optional<QString>> one = GearKitSync::save(first, pa.get(), a->client.get());
  GearKitSync::writeCache({second}, *GearKitSync::cacheUserID(*a->client), *pa);
  EXPECT_EQ(await(std::move(one)), std::nullopt);
  EXPECT_EQ(GearKitSync::cachedKits(*pa, *a->client), QList<GearKit>{second});  // the newer change stays
  EXPECT_EQ(await(GearKitSync::save(second, pa.get(), a->client.get())), std::nullopt);

  const auto pulled = await(GearKitSync::pull(pb.get(), b->client.get()));
  ASSERT_TRUE(pulled);
  ASSERT_EQ(pulled->size(), 1);
  EXPECT_EQ(pulled->first().name, QStringLiteral("外景 B 组"));
  EXPECT_TRUE(hasLens(pulled->first()));
  EXPECT_TRUE(pulled->first().items.contains(tripod));
  EXPECT_EQ(pulled->first().items.size(), 3);  // the body and B's lens and tripod; the light taken out by A
}

TEST(GearKitSyncTwoClients, AFailedDeleteStaysOutOfPullsUntilTheSweepSendsIt) {
  auto a = newUser("kit");
  auto b = secondDevice(*a);
  auto pa = preferences();
  auto pb = preferences();
  const GearKit doomed = kit(QStringLiteral("删掉的"));
  const GearKit kept = kit(QStringLiteral("留下的"));
  ASSERT_EQ(await(GearKitSync::save(doomed, pa.get(), a->client.get())), std::nullopt);
  ASSERT_EQ(await(GearKitSync::save(kept, pa.get(), a->client.get())), std::nullopt);

  auto refusing = std::make_shared<bool>(true);
  const BackendTransport live = a->client->transport();
  a->client->setTransport(
      [live, refusing](BackendRequest request) { return refusingKitDeletes(live, refusing, std::move(request)); });
  await(GearKitSync::remove(doomed.id, pa.get(), a->client.get(), &a->context()));
  EXPECT_EQ(serverKits(doomed), QStringLiteral("1"));
  EXPECT_TRUE(PendingDeletes::contains(a->context(), PendingDeletes::kGearKit, doomed.id));
  EXPECT_FALSE(a->context().hasChanges());
  // The backend still has it; the pull leaves it out, and the cache with it.
  auto pulled = await(GearKitSync::pull(pa.get(), a->client.get(), &a->context()));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(*pulled, QList<GearKit>{kept});
  EXPECT_EQ(GearKitSync::cachedKits(*pa, *a->client), QList<GearKit>{kept});

  *refusing = false;
  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  EXPECT_EQ(serverKits(doomed), QStringLiteral("0"));
  EXPECT_FALSE(PendingDeletes::contains(a->context(), PendingDeletes::kGearKit, doomed.id));
  pulled = await(GearKitSync::pull(pb.get(), b->client.get()));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(*pulled, QList<GearKit>{kept});
}

QCoro::Task<BackendResponse> unreachableKitSaves(BackendTransport live, std::shared_ptr<bool> unreachable,
                                                 BackendRequest request) {
  if (*unreachable && request.url.path().endsWith(QLatin1String("/rpc/upsert_gear_kit")))
    throw BackendError::fromNetwork(QNetworkReply::ConnectionRefusedError, QStringLiteral("offline"));
  QCoro::Task<BackendResponse> exchange = live(std::move(request));
  BackendResponse response = co_await std::move(exchange);
  co_return response;
}

TEST(GearKitSyncTwoClients, ASaveThatCannotBeSentIsKeptThroughPullsUntilTheSweepSendsIt) {
  auto a = newUser("kit");
  auto pa = preferences();
  GearKit outdoor = kit(QStringLiteral("外景"));
  ASSERT_EQ(await(GearKitSync::save(outdoor, pa.get(), a->client.get())), std::nullopt);
  const QString user = *GearKitSync::cacheUserID(*a->client);
  EXPECT_TRUE(GearKitSync::unsentKitIDs(user, *pa).isEmpty());

  auto unreachable = std::make_shared<bool>(true);
  const BackendTransport live = a->client->transport();
  a->client->setTransport([live, unreachable](BackendRequest request) {
    return unreachableKitSaves(live, unreachable, std::move(request));
  });
  GearKit renamed = outdoor;
  renamed.name = QStringLiteral("外景（离线）");
  // Kept here: not a failure for the user.
  EXPECT_EQ(await(GearKitSync::save(renamed, pa.get(), a->client.get())), std::nullopt);
  EXPECT_EQ(GearKitSync::unsentKitIDs(user, *pa), QList<QUuid>{outdoor.id});
  EXPECT_EQ(GearKitSync::unsentKitCount(*pa), 1);
  // A pull answers the backend's older kit; the one saved here stays.
  const auto pulled = await(GearKitSync::pull(pa.get(), a->client.get()));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(*pulled, QList<GearKit>{renamed});
  EXPECT_EQ(GearKitSync::cachedKits(*pa, *a->client), QList<GearKit>{renamed});
  run(GearKitSync::pushUnsent(pa.get(), a->client.get()));
  EXPECT_EQ(GearKitSync::unsentKitIDs(user, *pa), QList<QUuid>{outdoor.id});  // still unreachable

  *unreachable = false;
  run(GearKitSync::pushUnsent(pa.get(), a->client.get()));
  EXPECT_TRUE(GearKitSync::unsentKitIDs(user, *pa).isEmpty());
  EXPECT_EQ(sql(QStringLiteral("SELECT name FROM public.gear_kits WHERE id = '%1'").arg(lower(outdoor.id))),
            renamed.name);
}

TEST(GearKitSyncSignedOut, SaveReportsTheFailureAndWritesNoCache) {
  auto out = signedOutMachine();
  auto prefs = preferences();
  const auto failure = await(GearKitSync::save(kit(QStringLiteral("K")), prefs.get(), out->client.get()));
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->isEmpty());
  EXPECT_FALSE(await(GearKitSync::pull(prefs.get(), out->client.get())));
  EXPECT_TRUE(GearKitSync::cachedKits(*prefs, *out->client).isEmpty());
}

CallSheetServices servicesOf(Machine &m, Preferences *prefs) {
  CallSheetServices s;
  s.client = m.client.get();
  s.preferences = prefs;
  s.languageCode = [] { return QStringLiteral("zh-Hans"); };
  return s;
}

TEST(CallSheetTwoMembers, EditsReachTheSecondMemberAndViewersMayNotEdit) {
  auto a = newUser("sheet");
  auto b = newUser("sheet");
  auto pa = preferences();
  auto pb = preferences();
  Project *project = addProject(a->context(), QStringLiteral("通告单同步"));
  run(ProjectSync::saveAndPush(project, *a->client));
  run(MembershipSync::addMember(project, b->email, QStringLiteral("摄影"), PermissionLevel::viewOnly, a->context(),
                                *a->client));
  run(MembershipSync::pullMembers(project, a->context(), false, true, *a->client));
  ASSERT_EQ(project->members().size(), 2);

  CallSheetController sheet(project, &a->context(), false, servicesOf(*a, pa.get()));
  run(sheet.appear());
  EXPECT_TRUE(sheet.canEdit());
  ShootDay *day = sheet.addShootDay();
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->dayOrder(), 1);
  EXPECT_EQ(DaySchedule::clockText(*day->callTime()), QStringLiteral("06:30"));

  // A run of edits pushes once, two seconds after the last.
  ASSERT_TRUE(waitUntil([&] { return !day->needsSync(); }));
  QList<TimelineItem> flow = DayFlowEdits::append({}, DayFlowEdits::presetRow(DayFlowEdits::presets()[1]), day->onSetTime());
  day->setTimeline(flow);
  sheet.markShootDayChanged(day);
  QString gearID;
  day->setGear(GearListEdits::add(day->gear(), GearCategory::lighting, &gearID));
  day->setGear(GearListEdits::setName(day->gear(), gearID, QStringLiteral("Aputure 600d")));
  sheet.markShootDayChanged(day);
  day->setLocationName(QStringLiteral("Velmora影棚"));
  sheet.markShootDayChanged(day);
  EXPECT_TRUE(sheet.autoPushPending());

  // Crew: the picker opens because the project has members; a member and someone from outside.
  EXPECT_TRUE(sheet.addCrewMember(day));
  const QList<CallSheetPickPerson> people = sheet.candidates();
  ASSERT_EQ(people.size(), 2);
  const CallSheetPickPerson viewer = *std::find_if(people.begin(), people.end(),
                                                   [&](const auto &p) { return p.userID == b->userIDText() || p.userID.compare(b->userIDText(), Qt::CaseInsensitive) == 0; });
  ASSERT_NE(sheet.addPickedCrewMember(viewer, day), nullptr);
  EXPECT_EQ(sheet.addPickedCrewMember(viewer, day), nullptr);  // already on the day
  ShootDayMember *outsider = sheet.addBlankCrewMember(day);
  outsider->setName(QStringLiteral("场务老李"));
  outsider->setPhone(QStringLiteral("13800000000"));
  sheet.markShootDayChanged(day);
  EXPECT_EQ(outsider->sortOrder(), 2);
  EXPECT_EQ(outsider->callTime(), day->onSetTime());

  ASSERT_TRUE(waitUntil([&] { return !day->needsSync() && !sheet.autoPushPending(); }, 15000));

  // The second member sees the same call sheet, and may only look.
  Project *mirrored = mirror(*b, project);
  CallSheetController other(mirrored, &b->context(), false, servicesOf(*b, pb.get()));
  run(other.appear());
  ShootDay *seen = other.activeDay();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->id(), day->id());
  EXPECT_EQ(seen->locationName(), QStringLiteral("Velmora影棚"));
  ASSERT_EQ(seen->timeline().size(), 1);
  EXPECT_EQ(seen->timeline().first().title, QStringLiteral("转场"));
  ASSERT_EQ(seen->gear().size(), 1);
  EXPECT_EQ(seen->gear().first().name, QStringLiteral("Aputure 600d"));
  const QList<ShootDayMember *> crew = seen->orderedMembers();
  ASSERT_EQ(crew.size(), 2);
  EXPECT_EQ(crew[0]->role(), QStringLiteral("摄影"));
  EXPECT_EQ(crew[0]->userID().value_or(QString()).toLower(), b->userIDText().toLower());
  EXPECT_EQ(crew[1]->name(), QStringLiteral("场务老李"));
  EXPECT_EQ(crew[1]->phone(), QStringLiteral("13800000000"));
  run(MembershipSync::pullMembers(mirrored, b->context(), false, true, *b->client));
  mirrored->setOwnerID(a->userIDText());  // as the project pull leaves it
  EXPECT_FALSE(other.canEdit());
  int refused = 0;
  QObject::connect(&other, &CallSheetController::noPermission, [&] { ++refused; });
  EXPECT_EQ(other.addShootDay(), nullptr);
  other.deleteDay(seen);
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(other.sortedDays().size(), 1);
}

TEST(CallSheetDays, DeletingRenumbersAndMovesTheShownDay) {
  auto a = newUser("days");
  auto pa = preferences();
  Project *project = addProject(a->context(), QStringLiteral("三天"));
  run(ProjectSync::saveAndPush(project, *a->client));
  CallSheetController sheet(project, &a->context(), false, servicesOf(*a, pa.get()));
  ShootDay *first = sheet.addShootDay();
  ShootDay *second = sheet.addShootDay();
  ShootDay *third = sheet.addShootDay();
  EXPECT_EQ(third->date().toLocalTime().date(), first->date().toLocalTime().date().addDays(2));
  ASSERT_TRUE(waitUntil([&] { return !first->needsSync() && !second->needsSync() && !third->needsSync(); }));
  sheet.selectDay(second->id());
  const QUuid secondID = second->id();
  sheet.deleteDay(second);
  EXPECT_EQ(sheet.activeDay(), first);
  EXPECT_EQ(third->dayOrder(), 2);
  EXPECT_TRUE(third->needsSync());
  EXPECT_FALSE(first->needsSync());
  EXPECT_EQ(sheet.dayNumber(third), 2);
  ASSERT_TRUE(waitUntil([&] {
    return !third->needsSync() &&
           sql(QStringLiteral("SELECT deleted FROM public.shoot_days WHERE id = '%1'").arg(lower(secondID))) == "t";
  }));
  EXPECT_EQ(sql(QStringLiteral("SELECT day_order FROM public.shoot_days WHERE id = '%1'").arg(lower(third->id()))), "2");
  sheet.deleteDay(first);
  sheet.deleteDay(third);
  EXPECT_EQ(sheet.activeDay(), nullptr);
}

}  // namespace
