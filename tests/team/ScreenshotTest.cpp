// Pictures of the members panel, the add-member sheet, the team members sheet and the team
// settings in the light and the dark appearance, rendered offscreen into <build>/screenshots/;
// each must show real content on the sheet surface and name every control.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "Pictures.h"
#include "TeamTestSupport.h"

#include "model/Membership.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Preferences.h"
#include "team/AddMemberSheet.h"
#include "team/MemberRow.h"
#include "team/MembersPanel.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamWidgets.h"
#include "team/TeamSettingsSheet.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace TeamTestSupport;

namespace {

// The sheet card's surface behind a view.
QWidget *onSurface(QWidget *view, int width) {
  // Returned without a parent, so the caller owns it. Adding the view to the layout makes the view
  // a child of the frame, and deleting the frame deletes both.
  auto *frame = new QWidget;
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  // This is the colour that check() expects to find near the lower right corner of the picture.
  pal.setColor(QPalette::Window, ThemeColors::surface());
  frame->setPalette(pal);
  auto *layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  // The height is provisional; check() sets the real size before it shows the frame.
  frame->resize(width, 10);
  return frame;
}

// Runs once per appearance. The models live in a store in memory, and the signed-out machine
// merely lends its client to the views.
class TeamScreenshots : public AppearanceTest {
protected:
  void SetUp() override {
    AppearanceTest::SetUp();
    machine = SyncTestSupport::signedOutMachine();
  }

  // Shows the view, lets it settle, runs the optional preparation, then takes the picture and
  // examines it. The picture is saved before the checks on its content, so it is there to look at
  // when one of them fails.
  void check(QWidget *view, int width, int height, const char *screen, std::function<void()> prepare = {}) {
    // Takes the view over: it is deleted with the frame when check() returns, and a caller must
    // not use its pointer after that.
    std::unique_ptr<QWidget> frame(onSurface(view, width));
    frame->resize(width, height);
    frame->show();
    EXPECT_TRUE(Pictures::settle()) << screen;
    if (prepare) {
      // Runs when the view is already shown and laid out. It may open menus or change the layout,
      // so the frame has to settle again before the picture is taken.
      prepare();
      EXPECT_TRUE(Pictures::settle()) << screen;
    }
    const QImage image = frame->grab().toImage();
    const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // The screen "members-panel" in the light appearance becomes "team-members-panel-light.png";
    // the appearance in the name keeps the two runs from overwriting each other.
    const QString name = QStringLiteral("team-%1-%2").arg(QString::fromLatin1(screen), QString::fromLatin1(GetParam()));
    image.save(QStringLiteral("%1/%2.png").arg(dir, name));
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough: a picture of 640 by 1100 gives 214 by 367
    // samples. An empty surface has very few colours, while smoothed text and icons easily pass
    // 40.
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 40) << name.toStdString();
    const QStringList blank = Pictures::blankTexts(*frame, image);
    EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
    // Three pixels in from the lower right corner the plain surface must show, so no view may put
    // a control there.
    EXPECT_EQ(QColor(image.pixel(image.width() - 3, image.height() - 3)).name(),
              QString::fromLatin1(dark ? "#222221" : "#ffffff"))
        << name.toStdString();
    const QStringList nameless = AccessibilityAudit::findings(frame.get());
    EXPECT_TRUE(nameless.isEmpty()) << name.toStdString() << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
  }

  std::unique_ptr<SyncTestSupport::Machine> machine;
  // The store has to be declared before the context: members are initialised in this order, and
  // the context refers to what the store owns.
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
};

TEST_P(TeamScreenshots, MembersPanelAndSheets) {
  Team *t = team(context, QStringLiteral("片场一组"), PermissionLevel::canChangeStatus, QStringLiteral("owner"));
  teamMember(context, t, QStringLiteral("U1"), QStringLiteral("林导演"), QStringLiteral("owner"), 0, QStringLiteral("lin@example.com"));
  teamMember(context, t, QStringLiteral("U2"), QStringLiteral("周摄影"), QStringLiteral("admin"), 3, QStringLiteral("zhou@example.com"));
  teamMember(context, t, QStringLiteral("U3"), QStringLiteral("陈制片"), QStringLiteral("member"), 5);
  teamMember(context, t, QStringLiteral("U4"), QStringLiteral("Amy"), QStringLiteral("member"), 7, QStringLiteral("amy@example.com"));
  // With this team the panel gets all the mixtures: U2 belongs to both team and project, U3 and U4
  // to the team alone, U5 and U6 to the project alone.
  Project *p = project(context, QStringLiteral("U1"), t);
  member(context, p, QStringLiteral("U2"), QStringLiteral("周摄影"), PermissionLevel::canEdit, 4, QStringLiteral("cinematographer"));
  member(context, p, QStringLiteral("U5"), QStringLiteral("客户王"), PermissionLevel::viewOnly, 6);
  member(context, p, QStringLiteral("U6"), QStringLiteral("剪辑小赵"), PermissionLevel::projectAdmin, 8, QStringLiteral("editor"));
  InviteSync::ManagedInvite active;
  active.id = QUuid::createUuid();
  active.permission = PermissionLevel::canEdit;
  active.createdBy = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000a1}"));
  active.expiresAt = QDateTime::currentDateTimeUtc().addDays(6);
  // Copied from the active invite, so it needs an id of its own; the expiry is taken away, so the
  // two rows differ in state, level and date.
  InviteSync::ManagedInvite revoked = active;
  revoked.id = QUuid::createUuid();
  revoked.permission = PermissionLevel::viewOnly;
  revoked.expiresAt.reset();
  revoked.revokedAt = QDateTime::currentDateTimeUtc();
  // Put into the shared cache before the panels are made, so they have invites to show without a
  // server.
  MembersPanel::managedInviteCache().insert(p->remoteID(), {active, revoked});

  auto *panel = new MembersPanel(p, context, *machine->client);
  // The frame has no margins, so the panel brings the space around its content itself.
  panel->setContentsMargins(20, 20, 20, 20);
  panel->setInvitePermission(PermissionLevel::canEdit);
  panel->rebuildNow();
  check(panel, 640, 1100, "members-panel");

  auto *menuPanel = new MembersPanel(p, context, *machine->client);
  menuPanel->setContentsMargins(20, 20, 20, 20);
  // The rows are looked up inside the preparation, when the panel has been shown and has settled.
  // One open menu is enough for the picture, hence the break.
  check(menuPanel, 640, 760, "members-permission-menu", [menuPanel] {
    for (MemberRow *row : menuPanel->memberRows())
      if (row->hasPermissionButton()) {
        row->togglePermissionMenu();
        break;
      }
  });

  check(new AddMemberSheet(p, permissionLevelChoices(), context, *machine->client), 420, 430, "add-member");

  auto *members = new TeamMembersSheet(t, context, *machine->client);
  members->rebuildNow();
  check(members, 560, 640, "team-members", [members] {
    // The owner badge is an 18 px rounded rectangle of radius 5, not a capsule: 2 px down its
    // leading edge is already inside it.
    ChipLabel *badge = nullptr;
    for (ChipLabel *chip : members->findChildren<ChipLabel *>())
      if (chip->text() == QStringLiteral("所有者")) badge = chip;
    // Inside a lambda this leaves just the lambda; check() still goes on and takes the picture.
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->height(), 18);
    QWidget *frame = members->window();
    // The cut-out starts 3 px to the left of the badge, so its first column shows the surface next
    // to it as the colour to compare with.
    const QImage shot = frame->grab(QRect(badge->mapTo(frame, QPoint(-3, 0)), badge->size() + QSize(3, 0))).toImage();
    const qreal dpr = shot.devicePixelRatio();
    const QColor outside = shot.pixelColor(0, int(9 * dpr));
    // The point is 1.5 px into the badge and 2.5 px down. With radius 5 the edge there begins
    // about 0.7 px in, so the point is covered; a capsule of radius 9 would begin about 2.8 px in
    // and leave it bare. The factor turns these into the picture's own pixels.
    EXPECT_NE(shot.pixelColor(int(4.5 * dpr), int(2.5 * dpr)), outside);
  });

  check(new TeamSettingsSheet(t, context, *machine->client), 440, 640, "team-settings");
}

INSTANTIATE_TEST_SUITE_P(Appearances, TeamScreenshots, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
