/*
 * Checks what a shot turns into on its way to the backend. Parameters built by hand are written in
 * the current and in the older JSON form, and their keys are compared. Sample errors show which
 * failures count as a missing upsert function. Finally a project and a shot are stored on a
 * signed-out machine, and makeUpsertParams derives the parameters from them, once for each state
 * the shot is brought into.
 */
#include "SyncTestSupport.h"
#include "backend/BackendError.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ShotSync.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// Sets five values and leaves the rest at their defaults, so everything else found in the JSON
// shows how an absent value is written.
ShotSync::UpsertShotParams bareParams() {
  ShotSync::UpsertShotParams p;
  p.p_id = QStringLiteral("8F1C2A4E-0000-4000-8000-000000000001");
  p.p_project_id = QStringLiteral("8F1C2A4E-0000-4000-8000-0000000000AA");
  p.p_order = 3;
  p.p_shot_number = QStringLiteral("3");
  p.p_status = QStringLiteral("pending");
  return p;
}

TEST(UpsertShotParams, AbsentValuesAreNullInTheCurrentFormAndLeftOutOfTheOlderOne) {
  const QJsonObject current = bareParams().toJson();
  // Five values from bareParams, the eight nulls below, the image list, the tags, and size,
  // movement and content make 18.
  EXPECT_EQ(current.size(), 18);  // p_custom_fields left out
  // value() gives Undefined for a key that is not there, and isNull() is false for that, so this
  // also proves that each key is present.
  for (const char *key : {"p_focal_length", "p_shooting_time", "p_shooting_scene", "p_dialogue", "p_duration_sec",
                          "p_note", "p_take_note", "p_ref_image_path"})
    EXPECT_TRUE(current.value(QLatin1String(key)).isNull()) << key;
  EXPECT_TRUE(current.value(QLatin1String("p_ref_image_paths")).toArray().isEmpty());
  EXPECT_FALSE(current.contains(QLatin1String("p_custom_fields")));

  // Size, movement and content stay in the older form even when unset; the optional values vanish
  // instead of going out as null.
  const QJsonObject legacy = ShotSync::LegacyUpsertShotParams(bareParams()).toJson();
  const QStringList legacyKeys = legacy.keys();
  EXPECT_EQ(QSet<QString>(legacyKeys.begin(), legacyKeys.end()),
            (QSet<QString>{QStringLiteral("p_id"), QStringLiteral("p_project_id"), QStringLiteral("p_order"),
                           QStringLiteral("p_shot_number"), QStringLiteral("p_size"), QStringLiteral("p_movement"),
                           QStringLiteral("p_content"), QStringLiteral("p_status")}));

  // Each optional value that is set adds one key to the older form: 8 + 3 = 11. The custom fields
  // set here add none.
  ShotSync::UpsertShotParams full = bareParams();
  full.p_focal_length = QStringLiteral("35mm");
  full.p_duration_sec = 2.5;
  full.p_ref_image_path = QStringLiteral("p/s/a.png");
  // An empty map is not the same as no map: it is written as an empty object, while an unset one
  // leaves the key out.
  full.p_custom_fields = QMap<QString, QString>{};
  EXPECT_TRUE(full.toJson().value(QLatin1String("p_custom_fields")).isObject());
  const QJsonObject legacyFull = ShotSync::LegacyUpsertShotParams(full).toJson();
  EXPECT_EQ(legacyFull.value(QLatin1String("p_focal_length")).toString(), QStringLiteral("35mm"));
  EXPECT_EQ(legacyFull.value(QLatin1String("p_duration_sec")).toDouble(), 2.5);
  EXPECT_EQ(legacyFull.size(), 11);
}

struct MissingCase {
  const char *name;
  BackendError error;
  bool missing;
};

class MissingUpsertFunction : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingUpsertFunction, IsRecognisedByItsText) {
  EXPECT_EQ(ShotSync::isMissingUpsertShotFunction(GetParam().error), GetParam().missing);
}

// The code decides by itself in any letter case, even with the message "x". Without a code the
// message has to name upsert_shot: the same phrase about set_shot_status does not count. The case
// names become test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingUpsertFunction,
    ::testing::Values(
        MissingCase{"codeAnyCase", BackendError(BackendError::Kind::http, QStringLiteral("x"), QStringLiteral("PgRsT202"), 404), true},
        MissingCase{"phraseWithName",
                    BackendError(BackendError::Kind::http,
                                 QStringLiteral("Could not find the function public.upsert_shot(p_id) in the schema cache")),
                    true},
        MissingCase{"otherProcedure",
                    BackendError(BackendError::Kind::http,
                                 QStringLiteral("Could not find the function public.set_shot_status(shot_id)")),
                    false},
        MissingCase{"plainFailure", BackendError(BackendError::Kind::http, QStringLiteral("permission denied"), QStringLiteral("42501"), 403), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShotWriteRequests, ParametersFollowTheShotsState) {
  auto m = signedOutMachine();
  Project *project = addProject(m->context());
  Shot *shot = addShot(m->context(), project, 1, QStringLiteral("内容"));
  // Text of nothing but white space ends up as no value, while the scene below is sent trimmed.
  shot->setShootingTime(QStringLiteral(" \n "));
  shot->setShootingScene(QStringLiteral("  客厅 夜  "));
  QStringList tags;
  // Eleven tags plus TAG and tag make 13. The second spelling of the same word goes, which leaves
  // 12, and the first ten are sent in their order, with TAG still at index 1.
  for (int i = 0; i < 11; ++i) tags << QStringLiteral("标签%1").arg(i);
  tags.insert(1, QStringLiteral("TAG"));
  tags.insert(2, QStringLiteral("tag"));
  shot->setTags(tags);
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();
  const QString key = projectID.toLower() + QStringLiteral("/s1/x.jpg");
  // The empty path is dropped from the list, and the one that remains also fills the single-path
  // parameter.
  shot->setAllRefImagePaths({key, QString()});

  auto params = run(ShotSync::makeUpsertParams(shot, projectID, *m->client));
  EXPECT_EQ(params.p_id, shot->remoteID().toString(QUuid::WithoutBraces).toUpper());
  EXPECT_FALSE(params.p_shooting_time.has_value());
  EXPECT_EQ(params.p_shooting_scene, QStringLiteral("客厅 夜"));
  EXPECT_EQ(params.p_tags.size(), 10);
  EXPECT_EQ(params.p_tags.at(1), QStringLiteral("TAG"));
  EXPECT_FALSE(params.p_tags.contains(QStringLiteral("tag")));
  EXPECT_EQ(params.p_ref_image_paths, QStringList{key});
  EXPECT_EQ(params.p_ref_image_path, key);
  EXPECT_FALSE(params.p_custom_fields.has_value());

  // With custom columns on the project the values go along, also when there are none.
  project->setCustomColumnsJSON(QStringLiteral(R"([{"id":"c1","name":"机位","type":"text"}])"));
  params = run(ShotSync::makeUpsertParams(shot, projectID, *m->client));
  ASSERT_TRUE(params.p_custom_fields.has_value());
  EXPECT_TRUE(params.p_custom_fields->isEmpty());

  // A shot that left the store is not sent.
  m->context().deleteObject(shot);
  // The refusal arrives as a BackendError when the task runs, so no parameters come back for a
  // deleted shot.
  EXPECT_THROW(run(ShotSync::makeUpsertParams(shot, projectID, *m->client)), BackendError);
}

}  // namespace
