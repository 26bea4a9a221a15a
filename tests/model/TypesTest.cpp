/*
 * Checks how stored or received text turns into model values and how those values turn back into
 * text for display. Parsing is strict, and the fallbacks for unknown text are pinned beside it.
 * Display checks mostly pass in a lookup function, so they don't depend on the application
 * language; one test instead switches the real language through preferences. The last test covers
 * the JSON text that records when fields were marked unsynced, including what unreadable text
 * decodes to.
 */
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "model/GearCategory.h"
#include "model/Membership.h"
#include "model/PermissionLevel.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "model/RoleTag.h"
#include "model/ShotStatus.h"
#include "model/TeamMember.h"
#include "model/TeamRole.h"
#include "model/UnsyncedFields.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

using namespace ModelTestSupport;

TEST(Enumerations, RawValuesParseExactly) {
  // Comparing the parsed optional with a plain value also proves it is set, because an empty
  // optional equals no value.
  for (ShotStatus s : kAllShotStatuses) EXPECT_EQ(shotStatusFromRaw(rawValue(s)), s);
  // Parsing neither trims nor ignores case, so a near miss such as Pending or a leading space
  // gives an empty optional.
  for (const char *bad : {"Pending", " shot", "", "done"})
    EXPECT_FALSE(shotStatusFromRaw(QString::fromUtf8(bad))) << bad;

  EXPECT_EQ(projectTypeFromRaw(QStringLiteral("shortVideo")), ProjectType::shortVideo);
  EXPECT_FALSE(projectTypeFromRaw(QStringLiteral("shortvideo")));
  EXPECT_FALSE(projectTypeFromRaw(QStringLiteral("MV")));
  EXPECT_EQ(kAllProjectTypes.front(), ProjectType::ad);

  EXPECT_FALSE(teamRoleFromRaw(QStringLiteral("Owner")));
  // An unknown role becomes member, which can't manage. A wrongly cased Owner therefore loses
  // management rights instead of gaining them.
  EXPECT_EQ(teamRoleOrMember(QStringLiteral("Owner")), TeamRole::member);
  EXPECT_FALSE(canManage(teamRoleOrMember(QStringLiteral("Owner"))));
  EXPECT_TRUE(canManage(TeamRole::admin));
  EXPECT_TRUE(canManage(TeamRole::owner));

  EXPECT_FALSE(gearCategoryFromRaw(QStringLiteral("Camera")));
  EXPECT_EQ(gearCategoryFromRaw(QStringLiteral("camera")), GearCategory::camera);
}

TEST(Enumerations, OrientationsLabelsAndRatios) {
  EXPECT_EQ(kAllProjectOrientations.size(), 8u);
  EXPECT_EQ(kAllProjectOrientations[2], ProjectOrientation::square);
  struct Case {
    const char *raw;
    const char *label;
    double ratio;
  };
  // Unknown or wrongly cased text falls back to landscape: portrait gives 9/16 = 0.5625, while
  // Portrait gives 16:9.
  for (const Case &c : {Case{"portrait", "9:16", 0.5625}, Case{"Portrait", "16:9", 16.0 / 9.0},
                        Case{"", "16:9", 16.0 / 9.0}, Case{"cinema", "2.39:1", 2.39}}) {
    const ProjectOrientation o = projectOrientationOrLandscape(QString::fromUtf8(c.raw));
    EXPECT_EQ(ratioLabel(o), QString::fromUtf8(c.label)) << c.raw;
    EXPECT_DOUBLE_EQ(aspectRatio(o), c.ratio) << c.raw;
  }
}

TEST(Enumerations, PermissionLevels) {
  // Levels are compared with relational operators, so the order of the enumerators carries meaning
  // and reordering them would change who passes a check.
  EXPECT_GE(PermissionLevel::canEdit, PermissionLevel::canChangeStatus);
  EXPECT_LT(PermissionLevel::canEdit, PermissionLevel::projectAdmin);
  EXPECT_FALSE(permissionLevelFromRaw(4));
  EXPECT_FALSE(permissionLevelFromRaw(-1));
  // What is sent to the server must read back as the same level. Text that isn't recognised, even
  // owner, drops to viewOnly.
  for (PermissionLevel level : permissionLevelChoices())
    EXPECT_EQ(permissionLevelFromServerValue(serverValue(level)), level);
  for (const char *bad : {"Editor", " editor", "", "owner"})
    EXPECT_EQ(permissionLevelFromServerValue(QString::fromUtf8(bad)), PermissionLevel::viewOnly) << bad;
}

TEST(Enumerations, DisplayNamesFallBackToTheChineseKey) {
  const TextLookup none = identity();
  EXPECT_EQ(displayName(ShotStatus::reshoot, none), QStringLiteral("需重拍"));
  EXPECT_EQ(displayName(ProjectType::documentary, none), QStringLiteral("纪录片"));
  const TextLookup everything = [](const QString &) { return QStringLiteral("X"); };
  EXPECT_EQ(displayName(ProjectType::mv, everything), QStringLiteral("MV")) << "MV is never looked up";
  EXPECT_EQ(label(PermissionLevel::projectAdmin, none), QStringLiteral("项目管理员"));
  EXPECT_EQ(displayName(TeamRole::owner, none), QStringLiteral("所有者"));
  // This key carries a prefix, so the prefix shows as well when no translation is found.
  EXPECT_EQ(displayName(GearCategory::audio, none), QStringLiteral("器材分类·收音"));
}

TEST(RoleTags, PickerOrderAndLookups) {
  const QStringList labels = RoleTags::pickerLabels(identity());
  // This has to be an ASSERT: a shorter list would make the indexing below run out of range, so
  // the test must stop here.
  ASSERT_EQ(labels.size(), 25);
  EXPECT_EQ(labels.mid(0, 3), (QStringList{QStringLiteral("导演"), QStringLiteral("制片"), QStringLiteral("监制")}));
  EXPECT_EQ(labels[10], QStringLiteral("摄影"));
  EXPECT_EQ(labels[12], QStringLiteral("场记"));

  const TextLookup english = table({{QStringLiteral("摄影"), QStringLiteral("Cinematographer")},
                                    {QStringLiteral("导演"), QStringLiteral("Director")},
                                    {QStringLiteral("调色"), QStringLiteral("Colorist")}});
  struct LabelCase {
    std::optional<QString> text;
    RoleTag role;
  };
  // The text is trimmed, then accepted as the Chinese key, the translated label or the raw value.
  // With this table, 摄影 and Cinematographer both give cinematographer, while DOP matches nothing
  // and gives other.
  for (const LabelCase &c : {LabelCase{QStringLiteral(" 导演 "), RoleTag::director},
                             LabelCase{QStringLiteral("director"), RoleTag::director},
                             LabelCase{QStringLiteral("other"), RoleTag::other},
                             LabelCase{QStringLiteral("DOP"), RoleTag::other}, LabelCase{QString(), RoleTag::other},
                             LabelCase{std::nullopt, RoleTag::other},
                             LabelCase{QStringLiteral("Cinematographer"), RoleTag::cinematographer},
                             LabelCase{QStringLiteral("摄影"), RoleTag::cinematographer}})
    EXPECT_EQ(RoleTags::fromLabelOrRaw(c.text, english), c.role) << c.text.value_or(QStringLiteral("<none>")).toStdString();

  struct KeyCase {
    std::optional<QString> text;
    const char *key;
  };
  // Different spellings of a known role share one raw key, so they can be grouped across
  // languages. Unknown text is kept, trimmed, as its own key, while missing or blank text becomes
  // other.
  for (const KeyCase &c : {KeyCase{std::nullopt, "other"}, KeyCase{QStringLiteral("  "), "other"},
                           KeyCase{QStringLiteral("摄影"), "cinematographer"},
                           KeyCase{QStringLiteral("Cinematographer"), "cinematographer"},
                           KeyCase{QStringLiteral("cinematographer"), "cinematographer"},
                           KeyCase{QStringLiteral(" 跟焦员 "), "跟焦员"}})
    EXPECT_EQ(RoleTags::canonicalRoleKey(c.text, english), QString::fromUtf8(c.key));

  struct DisplayCase {
    std::optional<QString> label;
    RoleTag fallback;
    std::optional<QString> shown;
  };
  // A label that is present wins over the fallback role: other with a director fallback shows
  // nothing. The fallback counts when the label is missing, and a fallback of other shows nothing
  // either. A custom label is shown trimmed.
  for (const DisplayCase &c :
       {DisplayCase{std::nullopt, RoleTag::director, QStringLiteral("Director")},
        DisplayCase{std::nullopt, RoleTag::other, std::nullopt},
        DisplayCase{QStringLiteral("other"), RoleTag::director, std::nullopt},
        DisplayCase{QStringLiteral("调色"), RoleTag::other, QStringLiteral("Colorist")},
        DisplayCase{QStringLiteral(" 跟焦员 "), RoleTag::other, QStringLiteral("跟焦员")}})
    EXPECT_EQ(RoleTags::displayLabel(c.label, c.fallback, english), c.shown);
}

TEST(People, MembershipRoleKeyAndDisplay) {
  auto member = [](RoleTag role, const std::optional<QString> &label) {
    return std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("U"), QStringLiteral("名"), std::nullopt,
                                        role, label, PermissionLevel::viewOnly, QDateTime::currentDateTimeUtc());
  };
  const TextLookup none = identity();
  EXPECT_EQ(member(RoleTag::director, std::nullopt)->roleKey(none), QStringLiteral("director"));
  // An empty label differs from a missing one. A missing label lets the role speak, giving
  // director, but an empty one still overrides it and gives other.
  EXPECT_EQ(member(RoleTag::director, QString())->roleKey(none), QStringLiteral("other"));
  EXPECT_EQ(member(RoleTag::other, QStringLiteral("导演"))->roleKey(none), QStringLiteral("director"));
  EXPECT_FALSE(member(RoleTag::other, std::nullopt)->roleDisplayName(none));
  EXPECT_EQ(member(RoleTag::gaffer, std::nullopt)->roleDisplayName(none), QStringLiteral("灯光"));
}

TEST(People, TeamMemberContactAndRole) {
  auto member = [](const std::optional<QString> &email, const std::optional<QString> &phone,
                   const std::optional<QString> &role) {
    return std::make_unique<TeamMember>(QUuid::createUuid(), QStringLiteral("U"), QStringLiteral("名"), email, phone,
                                        std::nullopt, role, QStringLiteral("member"), QDateTime::currentDateTimeUtc());
  };
  // Email comes first, but a blank one counts as missing and the phone is used. The chosen text is
  // trimmed, and with neither present the result is an empty optional.
  EXPECT_EQ(member(QStringLiteral("  "), QStringLiteral(" 138****0000 "), {})->contactText(),
            QStringLiteral("138****0000"));
  EXPECT_EQ(member(QStringLiteral(" a@b.c "), QStringLiteral("138"), {})->contactText(), QStringLiteral("a@b.c"));
  EXPECT_FALSE(member(std::nullopt, QStringLiteral(""), {})->contactText());
  EXPECT_FALSE(member({}, {}, std::nullopt)->roleDisplayName(identity()));
  EXPECT_EQ(member({}, {}, QStringLiteral("colorist"))->roleDisplayName(identity()), QStringLiteral("调色"));
}

// The real translation tables: a text with an entry is translated, one without falls back to the
// Simplified Chinese key, and switching the language re-labels at once.
TEST(Translations, ModelTextsFollowTheApplicationLanguage) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
  // The preferences are declared first so that they are destroyed after the object that was given
  // a reference to them.
  LanguagePreferences language(prefs);
  language.setSelection(AppLanguage::english);
  // Called once, after the first selection. The later selections are expected to change the texts
  // without another call.
  language.applyTranslations();
  EXPECT_EQ(displayName(ShotStatus::shot), QStringLiteral("Shot"));
  EXPECT_EQ(displayName(GearCategory::lens), QStringLiteral("Lens"));
  EXPECT_EQ(appLanguageText(QStringLiteral("没有这条译文")), QStringLiteral("没有这条译文"));
  language.setSelection(AppLanguage::traditional);
  EXPECT_EQ(displayName(GearCategory::camera), QStringLiteral("攝影"));
  language.setSelection(AppLanguage::japanese);
  EXPECT_EQ(label(PermissionLevel::viewOnly), QStringLiteral("閲覧のみ"));
  language.setSelection(AppLanguage::simplified);
  EXPECT_EQ(displayName(ShotStatus::shot), QStringLiteral("已拍"));
}

// The stored text of unsynced fields: what is written reads back the same, and the forms of
// earlier builds and hand edits read as JSON.
TEST(UnsyncedFieldsText, ReadsBackWhatItWritesAndEveryJsonForm) {
  UnsyncedFields fields;
  // The marks cover awkward input: a time of zero, a time before 1970, and a name with a quote and
  // a backslash that must be escaped to survive the round trip.
  fields.mark(QStringLiteral("content"), QDateTime::fromMSecsSinceEpoch(1735430000123, Qt::UTC));
  fields.mark(QLatin1String(UnsyncedFields::kWholeRecord), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
  fields.mark(QStringLiteral("引号\"与\\"), QDateTime::fromMSecsSinceEpoch(-5, Qt::UTC));
  EXPECT_EQ(UnsyncedFields::decode(fields.encode()), fields);
  fields.remove(QStringLiteral("引号\"与\\"));
  // Keys come out sorted rather than in the order marked: * precedes content although content was
  // marked first. The text has no spaces.
  EXPECT_EQ(fields.encode(), QStringLiteral("{\"*\":0,\"content\":1735430000123}"));
  EXPECT_EQ(UnsyncedFields::decode(fields.encode()), fields);

  // Text that can't be parsed decodes to the whole-record mark at time zero, so damage reads as
  // everything unsynced rather than nothing.
  const QMap<QString, qint64> whole{{QStringLiteral("*"), 0}};
  // An entry whose value isn't a number is dropped and the rest kept, so a stays at 3 beside the
  // string in b. A trailing comma or missing brace spoils the whole text instead. An empty object
  // is valid and means no marks. The exponent form must give 1735430000123 to the millisecond.
  const struct {
    const char *json;
    QMap<QString, qint64> times;
  } cases[] = {
      {"{\"status\":1.735430000123e+12}", {{QStringLiteral("status"), 1735430000123}}},
      {"{ \"a\" : 7 , \"b\":8 }", {{QStringLiteral("a"), 7}, {QStringLiteral("b"), 8}}},
      {"{\"a\\u0041\":3}", {{QStringLiteral("aA"), 3}}},
      {"{\"a\":3,\"b\":\"x\"}", {{QStringLiteral("a"), 3}}},
      {"{\"a\":3,}", whole},
      {"{\"a\":}", whole},
      {"{\"a\":3", whole},
      {"not json", whole},
      {"{}", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(UnsyncedFields::decode(QString::fromUtf8(c.json)).times(), c.times) << c.json;
}
