/*
 * Exercises the decoding of backend answers into row structs, and the writing back, as GoogleTest
 * cases. Shot rows get the closest look: a table of small edits to one valid JSON object is pushed
 * through both ShotRow::fromJson and ShotRowListReader, which have to accept, reject and produce
 * the same things. Further tests cover lists, the other row types and the avatar helpers. A
 * required field that is missing or of the wrong kind is expected to end in BackendError, while an
 * absent optional field reads as an empty optional.
 */
#include "Await.h"

#include "backend/CloudProjectScript.h"
#include "backend/MembershipRow.h"
#include "backend/ProjectInviteRecordRow.h"
#include "backend/ProjectRow.h"
#include "backend/ShotRow.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"
#include "backend/TeamRow.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object instead of an error, so a typo in a fixture shows
// up later as missing required fields.
QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Base object that the shot tests copy and then edit. Its upper-case id and its unknown
// extra_column are relied on: the first by the UUID case tests, the second by
// minimalWithExtraKeys, which expects unknown keys to be ignored.
QJsonObject validShot() {
  return json(R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","project_id":"0b1d5c1e-3f0a-4b8e-9c55-2a7d1f0e9b01",
                  "order":3,"shot_number":"1A","status":"pending","extra_column":{"x":1}})");
}

// One table entry: edit changes a fresh valid shot, decodes says whether the result must be
// accepted, and check inspects the decoded row. check is consulted only when decodes is true and
// may be an empty function.
struct ShotCase {
  const char *name;
  std::function<void(QJsonObject &)> edit;
  bool decodes;
  std::function<void(const ShotRow &)> check;
};

class ShotRowDecoding : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotRowDecoding, FollowsTheStrictRules) {
  QJsonObject o = validShot();
  // The edit has to come before the answer is serialised, or the streaming reader would be given
  // the unedited shot.
  GetParam().edit(o);
  // The document reader and the streaming reader of list answers agree on every case.
  const QByteArray answer = QJsonDocument(QJsonArray{o}).toJson();
  if (!GetParam().decodes) {
    EXPECT_THROW(ShotRow::fromJson(o), BackendError);
    EXPECT_THROW(ShotRowListReader::read(answer), BackendError);
    return;
  }
  const ShotRow row = ShotRow::fromJson(o);
  // An empty std::function tests false, and calling it would throw std::bad_function_call, hence
  // the guard.
  if (GetParam().check) GetParam().check(row);
  const QList<ShotRow> streamed = ShotRowListReader::read(answer);
  // Stops the test here if the count is wrong, because the next line indexes element 0.
  ASSERT_EQ(streamed.size(), 1);
  // Rows are compared through their JSON form, so a difference shows only in what toJson writes.
  EXPECT_EQ(streamed[0].toJson(), row.toJson());
}

TEST(ShotRowListReader, ReadsOnAWorkerThread) {
  const QByteArray document = QJsonDocument(QJsonArray{validShot(), validShot()}).toJson();
  EXPECT_EQ(await(ShotRowListReader::readInBackground(document)).size(), 2);
  // The object has no required fields. The failure arises in the background read and must still
  // reach the awaiting caller as a BackendError.
  EXPECT_THROW(await(ShotRowListReader::readInBackground("[{}]")), BackendError);
}

TEST(ShotRowListReader, ReadsEscapesAndRejectsMalformedJson) {
  const QByteArray text = R"( [ {"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","project_id":"6f9619ff-8b86-d011-b42d-00c04fc964fe",
      "order":-2,"shot_number":"1\"A\\\u4e2d\ud83c\udfac\n","status":"shot","extra":[{"a":[1,2,{"b":null}]},true,false,1.5e3]},
      {"id":"6f9619ff-8b86-d011-b42d-00c04fc964fd","project_id":"6f9619ff-8b86-d011-b42d-00c04fc964fe","order":3.0,
       "shot_number":"","status":"pending","duration_sec":-0.5e1} ] )";
  const QList<ShotRow> rows = ShotRowListReader::read(text);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].order, -2);
  EXPECT_EQ(rows[0].shot_number, QStringLiteral("1\"A\\中🎬\n"));
  // The text says 3.0: a number with a zero fraction counts as an integer, whereas 3.5 is refused
  // in the orderFractionFails case.
  EXPECT_EQ(rows[1].order, 3);
  // -0.5e1 is -5. The fallback 0 differs from that, so an absent value would fail too.
  EXPECT_DOUBLE_EQ(rows[1].duration_sec.value_or(0), -5.0);
  EXPECT_TRUE(ShotRowListReader::read("[]").isEmpty());
  // The inputs are, in turn: empty text, a top level that is no array, an unclosed array, an
  // element without required fields, an element that is no object, a key without a value, text
  // after the end, a raw line break inside a string, and a cut-off literal.
  for (const char *bad : {"", "{}", "[", "[{}]", "[1]", "[{\"id\":}]", "[] x", "[{\"id\":\"a\nb\"}]", "[{\"x\":tru}]"}) {
    EXPECT_THROW(ShotRowListReader::read(QByteArray(bad)), BackendError) << bad;
  }
  const QByteArray document = QJsonDocument(QJsonArray{validShot(), validShot()}).toJson();
  EXPECT_EQ(ShotRowListReader::read(document).size(), decodeRows<ShotRow>(QJsonDocument::fromJson(document).array()).size());
}

// Stands in for check in the table entries that must be rejected, where no row exists to inspect.
const auto noCheck = std::function<void(const ShotRow &)>();

// The last argument turns each entry's name into the test name, so names must be unique and made
// of letters, digits or underscores. Some limits worth knowing: an order of 1e20 is beyond the
// signed 64-bit maximum of about 9.2e18 and is refused rather than clamped, the text "3" is not
// converted to a number, and a duration of 90 reads as 90.0. A malformed time stays as plain text,
// but a malformed optional UUID rejects the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotRowDecoding,
    ::testing::Values(
        ShotCase{"minimalWithExtraKeys", [](QJsonObject &) {}, true,
                 [](const ShotRow &r) {
                   EXPECT_EQ(r.order, 3);
                   EXPECT_EQ(r.shot_number, QStringLiteral("1A"));
                   EXPECT_FALSE(r.tags.has_value());
                   EXPECT_FALSE(r.duration_sec.has_value());
                 }},
        ShotCase{"tagsNullIsAbsent", [](QJsonObject &o) { o.insert(QStringLiteral("tags"), QJsonValue::Null); }, true,
                 [](const ShotRow &r) { EXPECT_FALSE(r.tags.has_value()); }},
        ShotCase{"tagsEmptyIsValue", [](QJsonObject &o) { o.insert(QStringLiteral("tags"), QJsonArray()); }, true,
                 [](const ShotRow &r) {
                   // An empty array is a value and differs from null, which reads as absent. The
                   // assertion guards the dereference on the next line.
                   ASSERT_TRUE(r.tags.has_value());
                   EXPECT_TRUE(r.tags->isEmpty());
                 }},
        ShotCase{"tagsWithNullElementFails",
                 [](QJsonObject &o) { o.insert(QStringLiteral("tags"), QJsonArray{QStringLiteral("a"), QJsonValue::Null}); },
                 false, noCheck},
        ShotCase{"orderAsTextFails", [](QJsonObject &o) { o.insert(QStringLiteral("order"), QStringLiteral("3")); },
                 false, noCheck},
        ShotCase{"orderFractionFails", [](QJsonObject &o) { o.insert(QStringLiteral("order"), 3.5); }, false, noCheck},
        ShotCase{"orderMissingFails", [](QJsonObject &o) { o.remove(QStringLiteral("order")); }, false, noCheck},
        ShotCase{"orderBeyond64BitsFails", [](QJsonObject &o) { o.insert(QStringLiteral("order"), 1e20); }, false,
                 noCheck},
        ShotCase{"durationIntegerReadsAsDouble", [](QJsonObject &o) { o.insert(QStringLiteral("duration_sec"), 90); },
                 true, [](const ShotRow &r) { EXPECT_DOUBLE_EQ(r.duration_sec.value_or(-1), 90.0); }},
        ShotCase{"durationTextFails",
                 [](QJsonObject &o) { o.insert(QStringLiteral("duration_sec"), QStringLiteral("90")); }, false, noCheck},
        ShotCase{"customFieldNumberFails",
                 [](QJsonObject &o) { o.insert(QStringLiteral("custom_fields"), QJsonObject{{QStringLiteral("c1"), 4}}); },
                 false, noCheck},
        ShotCase{"customFieldsTexts",
                 [](QJsonObject &o) {
                   o.insert(QStringLiteral("custom_fields"), QJsonObject{{QStringLiteral("c1"), QStringLiteral("v")}});
                 },
                 true, [](const ShotRow &r) { EXPECT_EQ(r.custom_fields->value(QStringLiteral("c1")), QStringLiteral("v")); }},
        ShotCase{"idNotUuidFails", [](QJsonObject &o) { o.insert(QStringLiteral("id"), QStringLiteral("1234")); }, false,
                 noCheck},
        ShotCase{"idWithBracesFails",
                 [](QJsonObject &o) {
                   // QUuid::fromString accepts this braced form, so refusing it takes a stricter
                   // check in the decoder.
                   o.insert(QStringLiteral("id"), QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"));
                 },
                 false, noCheck},
        ShotCase{"statusNullFails", [](QJsonObject &o) { o.insert(QStringLiteral("status"), QJsonValue::Null); }, false,
                 noCheck},
        ShotCase{"optionalTextOfWrongKindFails", [](QJsonObject &o) { o.insert(QStringLiteral("note"), 5); }, false,
                 noCheck},
        ShotCase{"malformedTimeStillReads",
                 [](QJsonObject &o) { o.insert(QStringLiteral("updated_at"), QStringLiteral("yesterday")); }, true,
                 [](const ShotRow &r) { EXPECT_EQ(r.updated_at.value_or(QString()), QStringLiteral("yesterday")); }},
        ShotCase{"optionalUuidMalformedFails",
                 [](QJsonObject &o) { o.insert(QStringLiteral("status_updated_by"), QStringLiteral("nope")); }, false,
                 noCheck}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BackendRows, UuidCaseDoesNotMatter) {
  // Left unedited because validShot already carries the upper-case spelling of the id set below.
  QJsonObject upper = validShot();
  QJsonObject lower = validShot();
  lower.insert(QStringLiteral("id"), QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
  EXPECT_EQ(ShotRow::fromJson(upper).id, ShotRow::fromJson(lower).id);
}

// A list is decoded entirely or not at all: the valid first row is not returned when the second
// one fails.
TEST(BackendRows, OneBadRowFailsTheWholeAnswer) {
  QJsonObject bad = validShot();
  bad.insert(QStringLiteral("order"), QStringLiteral("3"));
  const QJsonArray answer{validShot(), bad};
  EXPECT_THROW(decodeRows<ShotRow>(answer), BackendError);
  EXPECT_EQ(decodeRows<ShotRow>(QJsonArray{validShot(), validShot()}).size(), 2);
  // A single object in place of the array is an error too; it is not treated as a list of one.
  EXPECT_THROW(decodeRows<ShotRow>(QJsonValue(validShot())), BackendError);
}

TEST(BackendRows, RequiredAndOptionalFieldsOfOtherRows) {
  const char *membership = R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","project_id":"6f9619ff-8b86-d011-b42d-00c04fc964fe",
                                "user_id":"6f9619ff-8b86-d011-b42d-00c04fc964fd","permission":"editor"})";
  const MembershipRow m = MembershipRow::fromJson(json(membership));
  EXPECT_FALSE(m.display_name.has_value());
  QJsonObject noPermission = json(membership);
  noPermission.remove(QStringLiteral("permission"));
  EXPECT_THROW(MembershipRow::fromJson(noPermission), BackendError);
  // For a required field, null is refused just as a missing key is.
  noPermission.insert(QStringLiteral("permission"), QJsonValue::Null);
  EXPECT_THROW(MembershipRow::fromJson(noPermission), BackendError);

  // Every value except created_at is filled in; its null is what sets this text apart from a
  // complete script.
  const char *script = R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","project_id":"6f9619ff-8b86-d011-b42d-00c04fc964fe",
                            "title":"t","content":"c","sort_order":0,"created_at":null,"updated_at":"2024-05-01T12:34:56.000Z"})";
  EXPECT_THROW(CloudProjectScript::fromJson(json(script)), BackendError);

  const char *project = R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","name":"n","type":"ad","orientation":"landscape",
                             "updated_at":null})";
  const ProjectRow p = ProjectRow::fromJson(json(project));
  // The two optional fields are absent in different ways: updated_at is null in the text and
  // owner_id has no key at all.
  EXPECT_FALSE(p.updated_at.has_value());
  EXPECT_FALSE(p.owner_id.has_value());

  const char *invite = R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","project_id":"6f9619ff-8b86-d011-b42d-00c04fc964fe",
                            "token":"abc","permission":"viewer","revoked_at":"not a time"})";
  EXPECT_THROW(ProjectInviteRecordRow::fromJson(json(invite)), BackendError);  // created_by missing
  QJsonObject withCreator = json(invite);
  withCreator.insert(QStringLiteral("created_by"), QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964fd"));
  // The same unreadable revoked_at passes once created_by is present, which shows that the missing
  // creator caused the rejection above.
  EXPECT_EQ(ProjectInviteRecordRow::fromJson(withCreator).revoked_at.value_or(QString()), QStringLiteral("not a time"));
}

TEST(BackendRows, WritingMirrorsReading) {
  QJsonObject o = validShot();
  o.remove(QStringLiteral("extra_column"));
  o.insert(QStringLiteral("tags"), QJsonArray{QStringLiteral("a")});
  // 2.5 has an exact binary form, so the plain equality check after the round trip holds.
  o.insert(QStringLiteral("duration_sec"), 2.5);
  const ShotRow row = ShotRow::fromJson(o);
  const QJsonObject written = row.toJson();
  EXPECT_FALSE(written.contains(QStringLiteral("note")));  // absent optional left out
  // The id went in as upper case and is written in lower case without braces.
  EXPECT_EQ(written.value(QStringLiteral("id")).toString(), QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
  const ShotRow again = ShotRow::fromJson(written);
  EXPECT_EQ(again.id, row.id);
  EXPECT_EQ(again.tags, row.tags);
  EXPECT_EQ(again.duration_sec, row.duration_sec);

  const TeamRow team = TeamRow::fromJson(json(
      R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","name":"T","default_permission":"viewer","avatar_path":null})"));
  // A null that was read is not written back as null; the key disappears.
  EXPECT_FALSE(team.toJson().contains(QStringLiteral("avatar_path")));
}

}  // namespace

#include "backend/AvatarSync.h"

TEST(AvatarSyncRecords, DisplayNameFromEmailAndOmittedKeys) {
  EXPECT_EQ(AvatarSync::displayNameFromEmail(QStringLiteral("lin@example.cn")), QStringLiteral("lin"));
  EXPECT_EQ(AvatarSync::displayNameFromEmail(QStringLiteral("@@lin@example.cn")), QStringLiteral("lin"));
  EXPECT_FALSE(AvatarSync::displayNameFromEmail(QStringLiteral("@@")).has_value());
  EXPECT_FALSE(AvatarSync::displayNameFromEmail(std::nullopt).has_value());

  AvatarSync::ProfileDisplayNameUpdate update;
  update.email = QStringLiteral("a@b.cn");
  update.updated_at = QStringLiteral("2025-03-01T08:15:30.250Z");
  // QJsonObject::keys() returns sorted keys, so the exact list can be compared; an unset field
  // written as null would add a key and fail.
  EXPECT_EQ(update.toJson().keys(), (QStringList{QStringLiteral("email"), QStringLiteral("updated_at")}));
  const QUuid user = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
  EXPECT_EQ(AvatarSync::fixedAvatarPath(user), QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff/avatar.jpg"));
  // Two calls for the same user must give different paths, unlike fixedAvatarPath, which depends
  // on the user alone.
  EXPECT_NE(AvatarSync::newAvatarPath(user), AvatarSync::newAvatarPath(user));
  EXPECT_THROW(AvatarSync::ProfileRow::fromJson(QJsonObject{{QStringLiteral("display_name"), 3}}), BackendError);
}
