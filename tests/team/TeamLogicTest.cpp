// Invite tokens in pasted text, invite texts, the avatar crop geometry, the role menu placement,
// the avatar cache's file names and the rendering rules of the invite pages.
#include "LanguageGuard.h"
#include "TeamTestSupport.h"

#include "WebPages.h"
#include "model/ModelStore.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "team/AvatarCache.h"
#include "imagecodec/ImageEncode.h"
#include "ui/AvatarCrop.h"
#include "ui/ThemeColors.h"
#include "platform/Tr.h"
#include "team/InviteTexts.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamRoleMenu.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace TeamTestSupport;

namespace {

struct TokenCase {
  const char *name;
  QString text;
  std::optional<QString> token;
  bool team;
};

class Tokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, AreFoundInPastedText) {
  const TokenCase &c = GetParam();
  EXPECT_EQ(InviteToken::extract(c.text), c.token);
  EXPECT_EQ(InviteToken::isTeamInvite(c.text), c.team);
}

const QString kTok = QStringLiteral("Ab3dEf6hIj9kLm2n");

INSTANTIATE_TEST_SUITE_P(
    Links, Tokens,
    ::testing::Values(
        TokenCase{"projectLink", QStringLiteral("https://velmora.app/invite/") + kTok, kTok, false},
        TokenCase{"withQueryAndFragment", QStringLiteral("https://velmora.app/invite/") + kTok + QStringLiteral("?x=1#top"), kTok, false},
        TokenCase{"teamLinkInCapitals", QStringLiteral("HTTPS://velmora.app/TEAM-INVITE/") + kTok, kTok, true},
        TokenCase{"insideAChineseSentence",
                  QStringLiteral("点这个链接 http://127.0.0.1:54321/invite/") + kTok + QStringLiteral("。谢谢，"), kTok, false},
        TokenCase{"surroundingBlanks", QStringLiteral("  \n") + kTok + QStringLiteral(" \t"), kTok, false},
        TokenCase{"capitalInviteIsNotTheMarker", QStringLiteral("https://h/INVITE/x/") + kTok, kTok, false},
        TokenCase{"shortLastComponentFallsBackToTheWholeLink", QStringLiteral("https://h/invite/abc"),
                  QStringLiteral("https://h/invite/abc"), false},
        TokenCase{"shortWord", QStringLiteral("abc12"), std::nullopt, false},
        // Twelve UTF-16 units, six characters: too short.
        TokenCase{"sixEmojiAreSixCharacters", QStringLiteral("\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC"),
                  std::nullopt, false},
        TokenCase{"blank", QStringLiteral("   "), std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InviteTexts, ExpiryStatusAndCreator) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  EXPECT_FALSE(InviteTexts::expiresAt(ProjectInviteExpiry::never, now).has_value());
  EXPECT_EQ(InviteTexts::expiresAt(ProjectInviteExpiry::sevenDays, now), now.addDays(7));
  EXPECT_EQ(InviteTexts::expiryFromRaw(QStringLiteral("oneDay")), ProjectInviteExpiry::oneDay);
  EXPECT_FALSE(InviteTexts::expiryFromRaw(QStringLiteral("OneDay")).has_value());

  InviteSync::ManagedInvite invite;
  invite.createdBy = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001"));
  EXPECT_EQ(InviteTexts::statusText(invite, now), QStringLiteral("有效"));
  EXPECT_EQ(InviteTexts::expiryText(invite), QStringLiteral("永久有效"));
  invite.expiresAt = now;
  EXPECT_EQ(InviteTexts::statusText(invite, now), QStringLiteral("已过期"));
  invite.revokedAt = now;
  EXPECT_EQ(InviteTexts::statusText(invite, now), QStringLiteral("已撤销"));
  EXPECT_TRUE(InviteTexts::expiryText(invite).startsWith(QStringLiteral("有效至 ")));

  EXPECT_EQ(InviteTexts::creatorText(invite, QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001"), {}), QStringLiteral("你"));
  EffectiveProjectMember member;
  member.userID = QStringLiteral(" AAAAAAAA-0000-0000-0000-000000000001 ");
  member.displayName = QStringLiteral("小林");
  EXPECT_EQ(InviteTexts::creatorText(invite, std::nullopt, {member}), QStringLiteral("小林"));
  EXPECT_EQ(InviteTexts::creatorText(invite, QStringLiteral("other"), {}), QStringLiteral("项目成员"));
  {
    // Japanese sets no space between the creator and its particle.
    LanguageGuard japanese(AppLanguage::japanese);
    const QString you = InviteTexts::creatorText(invite, QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001"), {});
    EXPECT_EQ(qvtr("%@ 创建 · %@", you, QStringLiteral("1 日")), QStringLiteral("あなたが作成 · 1 日"));
  }
}

TEST(AvatarCrop, CutsTheSquareUnderTheCircle) {
  // 4000 × 3000 lays out at 400 × 300; at zoom 1 the cut is (500, 0, 3000, 3000).
  EXPECT_EQ(AvatarCrop::fittedSize(QSize(4000, 3000)), QSizeF(400, 300));
  EXPECT_EQ(AvatarCrop::cropRect(QSize(4000, 3000), QPointF(0, 0), 1), QRect(500, 0, 3000, 3000));
  EXPECT_EQ(AvatarCrop::cropRect(QSize(4000, 3000), QPointF(-30, 20), 2), QRect(1400, 650, 1500, 1500));
  // A square picture cannot move; a landscape one only sideways, within its limit.
  EXPECT_EQ(AvatarCrop::clampedOffset(QPointF(40, 40), 1, QSizeF(300, 300)), QPointF(0, 0));
  EXPECT_EQ(AvatarCrop::clampedOffset(QPointF(80, 40), 1, QSizeF(400, 300)), QPointF(50, 0));
  EXPECT_EQ(AvatarCrop::clampedScale(8), 6);
  EXPECT_EQ(AvatarCrop::clampedScale(0.1), 1);
  // A 1 × 1 picture gives nothing to cut: the picture itself comes back.
  QImage dot(1, 1, QImage::Format_RGB32);
  dot.fill(Qt::red);
  EXPECT_FALSE(AvatarCrop::cropRect(dot.size(), QPointF(), 1).has_value());
  EXPECT_EQ(AvatarCrop::crop(dot, QPointF(), 1).size(), QSize(1, 1));
  // The upload is a 512 px JPEG.
  QImage wide(900, 400, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  const QImage encoded = QImage::fromData(ImageEncode::jpegData(wide, 512).value_or(QByteArray()));
  EXPECT_EQ(encoded.size(), QSize(512, 512));
  EXPECT_TRUE(ImageEncode::jpegData(QImage(), 512).value_or(QByteArray()).isEmpty());
}

TEST(TeamRoleMenu, StaysInsideTheSheetAndOpensAboveNearTheBottom) {
  EXPECT_EQ(TeamRoleMenuPlacement::centre(QRectF(530, 100, 20, 26)).x(), 484);
  EXPECT_EQ(TeamRoleMenuPlacement::centre(QRectF(10, 100, 20, 26)).x(), 76);
  const QRectF low(300, 614, 40, 26);  // maxY 640: above
  EXPECT_EQ(TeamRoleMenuPlacement::centre(low).y(), 614 - 5 - 79 / 2.0);
  const QRectF ok(300, 596, 40, 26);  // maxY 622: below
  EXPECT_EQ(TeamRoleMenuPlacement::centre(ok).y(), 622 + 5 + 79 / 2.0);
}

TEST(AvatarCache, FileNamesStayInsideTheFolder) {
  EXPECT_TRUE(AvatarCache::diskFile(QStringLiteral("teams/ab/cd.jpg"))->endsWith(QStringLiteral("/teams_ab_cd.jpg")));
  EXPECT_EQ(AvatarCache::diskFile(QStringLiteral("a/b")), AvatarCache::diskFile(QStringLiteral("a_b")));
  for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("a\\b")})
    EXPECT_FALSE(AvatarCache::diskFile(bad).has_value()) << bad.toStdString();
  AvatarCache::storeDisk(QStringLiteral("x/y.png"), QByteArray("not an image"));
  EXPECT_TRUE(AvatarCache::diskImage(QStringLiteral("x/y.png")).isNull());
}

// Avatar bytes (downloaded, cached on disk or just uploaded) are decoded at the largest size an
// avatar is drawn, never at the picture's own.
TEST(AvatarCache, BytesAreDecodedAtAnAvatarsSize) {
  QImage picture(3000, 1500, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 30));
  const QByteArray jpeg = ImageEncode::jpegData(picture, 1200).value_or(QByteArray());  // 1200 x 1200
  ASSERT_FALSE(jpeg.isEmpty());
  EXPECT_EQ(AvatarCache::decode(jpeg).size(), QSize(240, 240));
  AvatarCache::storeUploaded(QStringLiteral("wide/a.jpg"), jpeg);
  EXPECT_EQ(AvatarCache::memoryImage(QStringLiteral("wide/a.jpg")).size(), QSize(240, 240));
  EXPECT_EQ(AvatarCache::diskImage(QStringLiteral("wide/a.jpg")).size(), QSize(240, 240));
  EXPECT_TRUE(AvatarCache::decode(QByteArray("not an image")).isNull());
  AvatarCache::clearMemory();
}

TEST(TeamMembersOrder, OwnerFirstThenByJoining) {
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Team *t = team(context, QStringLiteral("组"), PermissionLevel::viewOnly, QStringLiteral("Owner"));
  teamMember(context, t, QStringLiteral("u2"), QStringLiteral("乙"), QStringLiteral("member"), 2);
  teamMember(context, t, QStringLiteral("u1"), QStringLiteral("甲"), QStringLiteral("admin"), 1);
  teamMember(context, t, QStringLiteral("u9"), QStringLiteral("主"), QStringLiteral("owner"), 9);
  QStringList names;
  for (TeamMember *m : TeamMembersSheet::sortedMembers(t)) names << m->displayName();
  EXPECT_EQ(names, (QStringList{QStringLiteral("主"), QStringLiteral("甲"), QStringLiteral("乙")}));
  // Only the exact raw value makes the owner.
  EXPECT_FALSE(TeamMembersSheet::isOwner(t));
  EXPECT_FALSE(TeamMembersSheet::canManage(t));
}

TEST(WebPages, TokensAndEscaping) {
  EXPECT_TRUE(WebPages::isToken(QStringLiteral("Ab3dEf6hIj9k")));
  for (const char *bad : {"short", "../../etc/passwd", "abc/defghijklmn", "abcdefghijkl%2F", "abcdefghij kl"})
    EXPECT_FALSE(WebPages::isToken(QString::fromLatin1(bad))) << bad;
  const HttpResponse page =
      WebPages::render("<style>b{}</style><h1>{{name}}</h1>", {{"name", QStringLiteral("<script>x</script>")}});
  EXPECT_TRUE(page.body.contains("&lt;script&gt;"));
  EXPECT_FALSE(page.body.contains("<script>"));
}

}  // namespace

#include "team/TeamMonogram.h"
#include "team/TeamWidgets.h"
#include "ui/ThemeColors.h"

#include <QAccessible>

namespace {

TEST(TeamMonogram, InitialsAndLetterSizes) {
  EXPECT_EQ(TeamMonogram(QStringLiteral("  "), 40, std::nullopt, false).initial(), QStringLiteral("?"));
  EXPECT_EQ(TeamMonogram(QStringLiteral(" alpha"), 40, std::nullopt, false).initial(), QStringLiteral("A"));
  // A whole character, also when it is more than one code point.
  const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
  EXPECT_EQ(TeamMonogram(flag + QStringLiteral("组"), 40, std::nullopt, false).initial(), flag);
  EXPECT_EQ(TeamMonogram(QStringLiteral("x"), 40, std::nullopt, true).letterSize(), 18);
  std::unique_ptr<TeamMonogram> member(TeamMonogram::memberAvatar(QStringLiteral("x"), 40, QString()));
  EXPECT_NEAR(member->letterSize(), 16.8, 1e-9);
  EXPECT_FALSE(member->showsImage());  // an empty path is no path
  EXPECT_TRUE(TeamMonogram(QStringLiteral("x"), 40, QStringLiteral("teams/a/b.jpg"), false).showsImage());
}

// A member's picture carries its ring in the window background colour, over the letter disc and
// over a picture alike; a team's picture has none.
TEST(TeamMonogram, MemberPicturesAreRinged) {
  const QColor ring = ThemeColors::windowBackground();
  const auto edge = [](QWidget &w) {
    const QImage image = w.grab().toImage();
    return image.pixelColor(1, image.height() / 2);  // 1 px inside the left edge, on the ring
  };
  std::unique_ptr<TeamMonogram> letter(TeamMonogram::memberAvatar(QStringLiteral("x"), 40, std::nullopt));
  std::unique_ptr<TeamMonogram> picture(TeamMonogram::memberAvatar(QStringLiteral("x"), 40, QStringLiteral("avatars/none.jpg")));
  for (TeamMonogram *m : {letter.get(), picture.get()}) {
    SCOPED_TRACE(m->showsImage() ? "over a picture" : "over the letter disc");
    const QColor c = edge(*m);
    EXPECT_LE(qAbs(c.red() - ring.red()) + qAbs(c.green() - ring.green()) + qAbs(c.blue() - ring.blue()), 30)
        << c.name().toStdString() << " vs " << ring.name().toStdString();
  }
  TeamMonogram team(QStringLiteral("x"), 40, std::nullopt, true);
  const QColor c = edge(team);
  EXPECT_GT(qAbs(c.red() - ring.red()) + qAbs(c.green() - ring.green()) + qAbs(c.blue() - ring.blue()), 30);
}

// Rows that pick a value say which one is picked; an action entry is a plain button.
TEST(ChoiceRow, AssistiveTechnologyHearsTheSelection) {
  struct Case {
    const char *name;
    ChoiceRow::Kind kind;
    bool checkable;
  };
  const std::vector<Case> cases = {{"role menu row", ChoiceRow::Kind::menu, true},
                                   {"permission row", ChoiceRow::Kind::permission, true},
                                   {"visibility row", ChoiceRow::Kind::option, true},
                                   {"action entry", ChoiceRow::Kind::action, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ChoiceRow::Config config;
    config.kind = c.kind;
    config.title = QStringLiteral("Row");
    ChoiceRow row(config);
    row.show();
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(bool(heard->state().checkable), c.checkable);
    EXPECT_FALSE(heard->state().checked);
    row.setSelected(true);
    EXPECT_EQ(bool(heard->state().checked), c.checkable);
  }
}

}  // namespace
