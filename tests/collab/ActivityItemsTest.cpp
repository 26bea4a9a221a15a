// Feed items built from activity events: the sentence of every kind, field changes, images,
// revert data, relative times, and restoring values onto a shot.
#include "collab/ActivityActions.h"
#include "collab/ActivityFeed.h"
#include "collab/ActivitySync.h"
#include "collab/ActivityView.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ReferenceImageHistory.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "SyncTestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ActivitySync;

namespace {

EventRow activityEvent(const char *kind, const char *metadata = nullptr) {
  EventRow row;
  row.id = QUuid::createUuid();
  row.actor_id = QUuid::createUuid();
  row.kind = QString::fromUtf8(kind);
  row.entity_type = QStringLiteral("shot");
  row.entity_id = QUuid::createUuid();
  row.summary = QStringLiteral("归档了项目");
  if (metadata) {
    row.metadata = Metadata();
    const QJsonObject o = QJsonDocument::fromJson(metadata).object();
    for (auto it = o.begin(); it != o.end(); ++it) row.metadata->insert(it.key(), it.value());
  }
  return row;
}

// The sentence after the actor's name, segments joined; chips in [], values in 「」, perms in <>,
// statuses as {raw}.
QString words(const ActItem &item) {
  QString out;
  for (qsizetype i = 1; i < item.segs.size(); ++i) {
    const ActSeg &s = item.segs[i];
    switch (s.kind) {
      case ActSeg::Kind::chip: out += QLatin1Char('[') + s.text + QLatin1Char(']'); break;
      case ActSeg::Kind::val: out += QStringLiteral("「") + s.text + QStringLiteral("」"); break;
      case ActSeg::Kind::perm: out += QLatin1Char('<') + s.text + QLatin1Char('>'); break;
      case ActSeg::Kind::status: out += QLatin1Char('{') + rawValue(s.status) + QLatin1Char('}'); break;
      default: out += s.text;
    }
  }
  return out;
}

TEST(ActivityItems, EveryKindReadsAsItsSentence) {
  struct Case {
    const char *kind;
    const char *metadata;
    ActType type;
    const char *sentence;
  };
  const Case cases[] = {
      {"project.created", nullptr, ActType::create, " 创建了项目 [夜行]"},
      {"project.updated", nullptr, ActType::edit, " 更新了项目信息"},
      {"shot.created", R"({"shot_number":"03"})", ActType::add, " 添加了 [镜号 03]"},
      {"shot.deleted", R"({"shot_number":" 4 "})", ActType::remove, " 删除了 [镜号 4]"},
      {"shot.deleted", R"({"shot_number":"4","newer_edits":[{"user_id":"u","fields":["content","tags"]},{"fields":[]}]})",
       ActType::remove, " 删除了 [镜号 4]（成员 在删除之后的修改随之删除：画面内容、标签）"},
      {"shot.status_updated", R"({"shot_number":"5","status":"reshoot"})", ActType::status, " 把 [镜号 5] 的状态改为 {reshoot}"},
      {"shot.status_updated", R"({"status":"archived"})", ActType::status, " 把 [镜号 --] 的状态改为 「archived」"},
      {"shot.status_updated", nullptr, ActType::status, " 把 [镜号 --] 的状态改为 「—」"},
      {"shot.commented", R"({"shot_number":"1","comment":"再亮一点"})", ActType::comment, " 评论了 [镜号 1]"},
      {"shot.updated", R"({"shot_number":"03","changes":[{"field":"size","from":"中景","to":"特写"}]})", ActType::edit,
       " 把 [镜号 03] 的景别由 「中景」 改为 「特写」"},
      {"shot.updated", R"({"shot_number":"1"})", ActType::edit, " 编辑了 [镜号 1]"},
      {"shot.updated", R"({"shot_number":"1","changes":[{"field":"duration_sec","from":8,"to":12.5}]})", ActType::edit,
       " 把 [镜号 1] 的时长由 「8 秒」 改为 「12.5 秒」"},
      {"shot.updated", R"({"shot_number":"1","changes":[{"field":"note","to":"机位A"}]})", ActType::edit,
       " 把 [镜号 1] 的备注/机位填为 「机位A」"},
      {"shot.updated", R"({"shot_number":"1","changes":[{"field":"dialogue","from":"你好"}]})", ActType::edit,
       " 把 [镜号 1] 的清空了 台词"},
      {"shot.updated", R"({"shot_number":"1","changes":[{"field":"status","to":"shot"}]})", ActType::edit,
       " 把 [镜号 1] 的状态改为 {shot}"},
      {"shot.updated", R"({"shot_number":"1","changes":[{"field":"tags","from":["a"],"to":["a"]}]})", ActType::edit,
       " 把 [镜号 1] 的标签：「a」"},
      {"shot.updated",
       R"({"shot_number":"1","changes":[{"field":"size"},{"field":"movement"},{"field":"content"}]})", ActType::edit,
       " 修改了 [镜号 1] 的 景别、运镜、画面内容"},
      {"shot.updated",
       R"({"shot_number":"1","changes":[{"field":"size"},{"field":"movement"},{"field":"content"},{"field":"x_custom"}]})",
       ActType::edit, " 修改了 [镜号 1] 的 景别、运镜、画面内容 等4项"},
      {"shot.updated", R"({"shot_number":"1","ref_images":{"from":["a"],"to":["a","b"]},"changes":[{"field":"ref_image_path"}]})",
       ActType::edit, " 在 [镜号 1] 添加了 1 张参考图"},
      {"shot.updated", R"({"shot_number":"1","ref_images":{"from":["a","b"],"to":["b","a"]},"changes":[{"field":"size","from":"远景","to":"全景"}]})",
       ActType::edit, " 修改了 [镜号 1] 的 景别、参考图"},
      {"member.added", R"({"permission":"editor","role_label":"director"})", ActType::member, " 加入了项目，权限：<可编辑> · 角色：<导演>"},
      {"member.added", R"({"permission":"bogus","role_label":"other"})", ActType::member, " 加入了项目，权限：<仅查看>"},
      {"member.removed", R"({"permission":"admin"})", ActType::member, " 移除了成员"},
      {"member.left", nullptr, ActType::member, " 退出了项目"},
      {"member.updated", R"({"permission":"admin"})", ActType::member, " 更新了成员权限，权限：<项目管理员>"},
      {"project.archived", nullptr, ActType::edit, " 归档了项目"},
  };
  for (const Case &c : cases) {
    const ActItem item = makeItem(activityEvent(c.kind, c.metadata), QStringLiteral("夜行"), {});
    EXPECT_EQ(item.type, c.type) << c.kind << " " << (c.metadata ? c.metadata : "");
    EXPECT_EQ(words(item), QString::fromUtf8(c.sentence)) << c.kind << " " << (c.metadata ? c.metadata : "");
    EXPECT_EQ(item.segs.first(), ActSeg::bold(QStringLiteral("成员")));
    EXPECT_EQ(item.actorInitial, QStringLiteral("成"));
  }
}

TEST(ActivityItems, ValuesImagesAndRevertData) {
  EXPECT_EQ(valueText(QStringLiteral("content"), QString(30, QChar(u'镜'))), QString(24, QChar(u'镜')) + QStringLiteral("…"));
  EXPECT_EQ(valueText(QStringLiteral("status"), QStringLiteral("cancelled")), QStringLiteral("已取消"));
  EXPECT_EQ(valueText(QStringLiteral("duration_sec"), QStringLiteral("8s")), QStringLiteral("8s"));
  EXPECT_FALSE(valueText(QStringLiteral("note"), QStringLiteral("  ")).has_value());

  EXPECT_EQ(imageChangeText({{"a", "b"}, {"a"}}), QStringLiteral("删除了 1 张参考图"));
  EXPECT_EQ(imageChangeText({{"a"}, {"b"}}), QStringLiteral("更换了参考图"));
  EXPECT_EQ(imageChangeText({{"a", "b"}, {"b", "a"}}), QStringLiteral("更换了封面"));
  EXPECT_EQ(imageChangeText({{"a", "b", "c"}, {"a", "c", "b"}}), QStringLiteral("调整了参考图顺序"));
  // A path held twice and removed counts twice; added paths are counted the same way.
  EXPECT_EQ(imageChangeText({{"a", "a", "b"}, {"b"}}), QStringLiteral("删除了 2 张参考图"));
  EXPECT_EQ(imageChangeText({{}, {"c", "c"}}), QStringLiteral("添加了 2 张参考图"));

  const EventRow edit = activityEvent("shot.updated",
                              R"({"changes":[{"field":"size","from":"中景","to":"特写"},{"field":"order","from":1},)"
                              R"({"field":"tags","to":["x"]},{"field":"status","from":"pending"},{}],)"
                              R"("ref_images":{"from":["p1"],"to":["p1","p2"]}})");
  const ActItem item = makeItem(edit, QString(), {});
  EXPECT_EQ(item.revertEntityID, edit.entity_id);
  ASSERT_EQ(item.revertChanges.size(), 3);
  EXPECT_EQ(item.revertChanges[0], (ActRevert{QStringLiteral("size"), QStringLiteral("中景"), std::nullopt}));
  EXPECT_EQ(item.revertChanges[1], (ActRevert{QStringLiteral("tags"), std::nullopt, QStringList()}));
  EXPECT_EQ(item.revertChanges[2], (ActRevert{QStringLiteral("status"), QStringLiteral("pending"), std::nullopt}));
  ASSERT_TRUE(item.revertImages.has_value());
  EXPECT_TRUE(item.canRevert());
  EXPECT_FALSE(item.canRestore());

  const ActItem deleted = makeItem(activityEvent("shot.deleted"), QString(), {});
  EXPECT_EQ(deleted.restoreEventID, deleted.id);
}

TEST(ActivityItems, NamesTimesAndSections) {
  EventRow row = activityEvent("shot.created");
  row.created_at = QStringLiteral("2026-03-02T10:00:00Z");
  const QHash<QString, QString> names{{row.actor_id->toString(QUuid::WithoutBraces).toLower(), QStringLiteral("林导")}};
  const ActItem item = makeItem(row, QString(), names);
  EXPECT_EQ(item.segs.first().text, QStringLiteral("林导"));
  EXPECT_EQ(item.actorInitial, QStringLiteral("林"));

  const QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(12, 0));  // a Wednesday, local time
  EXPECT_EQ(relativeTime(now.addSecs(-59), now), QStringLiteral("刚刚"));
  EXPECT_EQ(relativeTime(now.addSecs(60), now), QStringLiteral("刚刚"));
  EXPECT_EQ(relativeTime(now.addSecs(-60), now), QStringLiteral("1 分钟前"));
  EXPECT_EQ(relativeTime(now.addSecs(-3599), now), QStringLiteral("59 分钟前"));
  EXPECT_EQ(relativeTime(now.addSecs(-3600), now), QStringLiteral("1 小时前"));
  EXPECT_EQ(relativeTime(QDateTime(QDate(2026, 3, 3), QTime(19, 32)), now), QStringLiteral("昨天 19:32"));
  EXPECT_EQ(relativeTime(QDateTime(QDate(2025, 3, 5), QTime(12, 0)), now), QStringLiteral("3/5"));
}

TEST(ActivityActions, RevertWritesEarlierValuesAndImages) {
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Shot *shot = context.insert(std::make_unique<Shot>(1, QStringLiteral("1"), QString(), QString(), std::nullopt, std::nullopt,
                                                     std::nullopt, QString(), std::nullopt, std::nullopt, std::nullopt,
                                                     std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                                     QDateTime::currentDateTimeUtc(), false));
  shot->setSize(QStringLiteral("特写"));
  shot->setFocalLength(QStringLiteral("35mm"));
  shot->setDurationSec(5.0);
  shot->setStatus(ShotStatus::shot);
  shot->setTags({QStringLiteral("夜")});
  using ActivityActions::applyRevert;
  applyRevert({QStringLiteral("size"), std::nullopt, std::nullopt}, *shot);
  applyRevert({QStringLiteral("focal_length"), std::nullopt, std::nullopt}, *shot);
  applyRevert({QStringLiteral("status"), QStringLiteral("bogus"), std::nullopt}, *shot);
  applyRevert({QStringLiteral("tags"), std::nullopt, std::nullopt}, *shot);
  applyRevert({QStringLiteral("unknown"), QStringLiteral("x"), std::nullopt}, *shot);
  EXPECT_EQ(shot->size(), QString());
  EXPECT_FALSE(shot->focalLength().has_value());
  EXPECT_EQ(shot->status(), ShotStatus::shot);
  EXPECT_TRUE(shot->tags().isEmpty());
  applyRevert({QStringLiteral("status"), QStringLiteral("reshoot"), std::nullopt}, *shot);
  EXPECT_EQ(shot->status(), ShotStatus::reshoot);
  applyRevert({QStringLiteral("duration_sec"), QStringLiteral("12"), std::nullopt}, *shot);
  EXPECT_EQ(shot->durationSec(), 12.0);
  applyRevert({QStringLiteral("duration_sec"), QStringLiteral("12 s"), std::nullopt}, *shot);
  EXPECT_FALSE(shot->durationSec().has_value());
  // Only a plain number restores a duration: blanks, group separators or nothing clear it.
  for (const char *text : {"12.5", " 12", "12 ", "1,000", ""}) {
    shot->setDurationSec(5.0);
    applyRevert({QStringLiteral("duration_sec"), QString::fromUtf8(text), std::nullopt}, *shot);
    EXPECT_EQ(shot->durationSec(), QByteArray(text) == "12.5" ? std::optional<double>(12.5) : std::nullopt) << text;
  }

  // Twelve current paths after an image change that added "n": the earlier list comes first,
  // then the others, nine in all.
  QStringList current;
  for (int i = 0; i < 11; ++i) current << QStringLiteral("c%1").arg(i);
  current << QStringLiteral("n");
  const auto back = ReferenceImageHistory::revertedPaths({{"old", "c0", ""}, {"c0", "n"}}, current, 9);
  EXPECT_EQ(back.paths.size(), 9);
  EXPECT_EQ(back.paths.first(), QStringLiteral("old"));
  EXPECT_FALSE(back.paths.contains(QStringLiteral("n")));
  EXPECT_EQ(back.overflow, 3);  // old, c0..c10: twelve paths, nine kept
}

TEST(ActivityItems, DemoFeedHasSevenFreshItems) {
  const auto a = demoItems();
  const auto b = demoItems();
  ASSERT_EQ(a.size(), 7);
  EXPECT_NE(a.first().id, b.first().id);
  EXPECT_EQ(a[3].type, ActType::remove);
  EXPECT_TRUE(a[3].canRestore());
}

TEST(ActivityView, ReloadsInANewlyResolvedLanguage) {
  LanguagePreferences &language = LanguagePreferences::shared();
  const AppLanguage was = language.selection();
  const QStringList systemWas = LanguagePreferences::systemLanguages();
  language.setSelection(AppLanguage::simplified);
  auto store = ModelStore::openInMemory();
  auto machine = SyncTestSupport::signedOutMachine();
  Project *project = SyncTestSupport::addProject(store->mainContext(), QStringLiteral("演示"));
  ActivityView view(project, true, false, std::nullopt, store->mainContext(), *machine->client);
  view.show();
  // Every demo load makes items with new ids, so a changed first id tells a reload.
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return view.feed().items().size() == 7; }));
  const auto firstID = [&] { return view.feed().items().first().id; };
  QUuid loaded = firstID();
  // Whether a load ran since the last call (the view answers a language change on the next turn;
  // a demo load ends at once).
  const auto reloaded = [&] {
    QApplication::processEvents();
    const QUuid before = std::exchange(loaded, firstID());
    return loaded != before;
  };

  language.setSelection(AppLanguage::english);
  EXPECT_TRUE(reloaded());
  // Another selection resolving to the same code is no new language.
  LanguagePreferences::setSystemLanguagesProvider([] { return QStringList{QStringLiteral("en-GB")}; });
  language.setSelection(AppLanguage::system);
  EXPECT_FALSE(reloaded());
  // While hidden the view waits for its next show.
  view.hide();
  language.setSelection(AppLanguage::simplified);
  EXPECT_FALSE(reloaded());
  view.show();
  EXPECT_TRUE(reloaded());

  LanguagePreferences::setSystemLanguagesProvider([systemWas] { return systemWas; });
  language.setSelection(was);
}

TEST(ActivityEvents, AreDecodedStrictly) {
  const auto decode = [](const char *json) { return EventRow::fromJson(QJsonDocument::fromJson(json).object()); };
  EXPECT_NO_THROW(decode(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","kind":"k","entity_type":"shot","summary":"s","metadata":null})"));
  EXPECT_ANY_THROW(decode(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","kind":"k","entity_type":"shot"})"));
  EXPECT_ANY_THROW(decode(R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","kind":"k","entity_type":"shot","summary":"s","metadata":[1]})"));
}

}  // namespace
