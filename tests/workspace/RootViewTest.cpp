// The main window's furniture driven as a person would: sidebar, notifications, account menu and
// appearance, toast, palette, settings and the keys of the window.
#include "AnimationClock.h"
#include "Pictures.h"
#include "TestEnv.h"
#include "WorkspaceTestSupport.h"

#include "auth/AuthService.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/ManualTimers.h"
#include "platform/Preferences.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/SurfaceShadow.h"
#include "ui/PopoverController.h"
#include "ui/SheetPresenter.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/AccountMenu.h"
#include "workspace/AccountWidgets.h"
#include "workspace/OverlayLayers.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Sidebar.h"
#include "workspace/SidebarRows.h"
#include "workspace/SidebarToggle.h"
#include "workspace/Toast.h"
#include "workspace/ToastBanner.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

using Flag = RootState::Flag;
using namespace WorkspaceTestSupport;
using NotificationRow = NotificationSync::NotificationRow;

namespace {

NotificationRow notification(const QUuid &project, const char *createdAt, const char *kind = "invite",
                             std::optional<QUuid> shot = std::nullopt) {
  NotificationRow row;
  row.id = QUuid::createUuid();
  row.kind = QString::fromLatin1(kind);
  row.project_id = project;
  row.project_name = QStringLiteral("P");
  row.shot_id = shot;
  if (createdAt) row.created_at = QString::fromLatin1(createdAt);
  return row;
}

class RootViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { session = signedIn("window").release(); }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }
  static Session *session;
};
Session *RootViewTest::session = nullptr;

TEST_F(RootViewTest, TheSidebarFollowsTheState) {
  auto root = showRootView(*session);
  RootState &state = root->state();
  Sidebar *sidebar = root->sidebar();
  EXPECT_EQ(root->minimumSize(), QSize(RootView::kMinimumWidth, RootView::kMinimumHeight));
  EXPECT_TRUE(sidebar->homeRow()->isSelected());
  EXPECT_TRUE(sidebar->searchRow()->isHidden());  // no palette yet: no search
  EXPECT_EQ(sidebar->libraryRow()->trailingText(), QStringLiteral("0"));

  Project *project = localProject(session->context(), QStringLiteral("侧栏项目"), session->userText());
  SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("一"), false);
  session->context().processPendingChanges();
  EXPECT_EQ(sidebar->libraryRow()->trailingText(), QString::number(root->projects().workspaceProjects().size()));

  sidebar->libraryRow()->click();
  EXPECT_EQ(state.landing(), Landing::library);
  EXPECT_TRUE(sidebar->libraryRow()->isSelected());
  state.setSelectedProject(project);
  for (SidebarEntryRow *row : {sidebar->homeRow(), sidebar->libraryRow(), sidebar->inboxRow()}) EXPECT_FALSE(row->isSelected());
  ASSERT_TRUE(sidebar->currentProjectSection()->isVisibleTo(sidebar));
  EXPECT_EQ(sidebar->projectRow()->accessibleName(), QStringLiteral("侧栏项目"));
  EXPECT_EQ(sidebar->projectRow()->shotCountText(), QStringLiteral("1 个镜头"));
  EXPECT_EQ(root->window()->windowTitle(), QStringLiteral("侧栏项目"));

  // The open project's section goes with the project.
  session->context().deleteObject(project);
  session->context().processPendingChanges();
  EXPECT_FALSE(sidebar->currentProjectSection()->isVisibleTo(sidebar));
  EXPECT_TRUE(sidebar->libraryRow()->isSelected());
  EXPECT_EQ(root->window()->windowTitle(), QStringLiteral("Velmora分镜"));
  sidebar->inboxRow()->click();
  EXPECT_EQ(state.landing(), Landing::inbox);
}

TEST_F(RootViewTest, TheNotificationBadgeCountsWhatCameAfterTheReadMark) {
  WorkspaceSeats seats;
  seats.notificationsPanel = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("通知列表")); };
  session->prefs->remove(RootState::kNotificationsLastSeenKey);
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  SidebarEntryRow *row = root->sidebar()->notificationsRow();
  EXPECT_EQ(row->trailingText(), QString());
  QList<NotificationRow> rows;
  for (int i = 0; i < 150; ++i) rows.append(notification(QUuid::createUuid(), "2030-01-01T00:00:00.000Z"));
  rows.append(notification(QUuid::createUuid(), "not a time"));
  rows.append(notification(QUuid::createUuid(), nullptr));
  state.setNotifications(rows);
  EXPECT_EQ(state.unreadNotificationCount(), 150);
  EXPECT_EQ(row->trailingText(), QStringLiteral("99"));

  // Opening the popover marks as new what was unread and empties the badge.
  session->prefs->setValue(RootState::kNotificationsLastSeenKey, 1000.0);
  row->click();
  EXPECT_TRUE(state.flag(Flag::showNotifications));
  EXPECT_EQ(state.panelLastSeen(), 1000.0);
  EXPECT_GT(state.notificationsLastSeen(), 1.7e9);
  state.setNotifications({notification(QUuid::createUuid(), "2000-01-01T00:00:00Z")});
  EXPECT_EQ(row->trailingText(), QString());
  root->actions().markAllNotificationsRead();
  EXPECT_EQ(state.panelLastSeen(), state.notificationsLastSeen());
  EXPECT_TRUE(state.flag(Flag::showNotifications));  // stays open

  // A notification opens its project, a comment also its shot; an unknown project changes nothing.
  Project *project = localProject(session->context(), QStringLiteral("通知项目"), session->userText());
  Shot *shot = SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("被评论"), false);
  root->actions().openNotification(notification(QUuid::createUuid(), nullptr, "comment", shot->remoteID()));
  EXPECT_EQ(state.selectedProject(), nullptr);
  EXPECT_FALSE(state.flag(Flag::showNotifications));
  root->actions().openNotification(notification(project->remoteID(), nullptr, "comment", shot->remoteID()));
  EXPECT_EQ(state.selectedProject(), project);
  EXPECT_EQ(state.commentShot(), nullptr);  // no comments sheet built: nothing pretends to open
  root->actions().openNotification(notification(project->remoteID(), nullptr, "invite", shot->remoteID()));
  EXPECT_EQ(state.selectedProject(), project);

  // Without a panel, the row shows the badge and offers nothing to open.
  auto bare = showRootView(*session);
  EXPECT_FALSE(bare->sidebar()->notificationsRow()->isEnabled());
}

TEST_F(RootViewTest, TheAccountMenuOffersWhatExists) {
  session->prefs->setValue(RootState::kAppearanceKey, QStringLiteral("system"));
  auto root = showRootView(*session);
  RootState &state = root->state();
  RootActions &actions = root->actions();
  // No profile name yet: the metadata name, else the e-mail's local part.
  const QString email = *actions.accountEmail();
  state.setAccountDisplayName(std::nullopt);
  const QString expected = session->auth->metadataDisplayName().value_or(email.section(QLatin1Char('@'), 0, 0));
  EXPECT_EQ(actions.displayedAccountName(), expected);
  EXPECT_EQ(avatarInitial(QStringLiteral("abc")), QStringLiteral("A"));
  EXPECT_EQ(avatarInitial(QString()), QStringLiteral("?"));
  EXPECT_EQ(avatarInitial(QStringLiteral("未登录")), QStringLiteral("未"));
  state.setAccountDisplayName(QStringLiteral("新名字"));
  EXPECT_EQ(root->sidebar()->accountButton()->accessibleName(), QStringLiteral("新名字"));

  root->sidebar()->accountButton()->click();
  ASSERT_TRUE(state.flag(Flag::showAccountMenu));
  AccountMenu *menu = root->accountMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->emailLabel()->fullText(), email);
  EXPECT_EQ(menu->card()->width(), 248);
  EXPECT_EQ(AccountMenu::cardWidth(200), 200);
  EXPECT_FALSE(menu->settingsRow()->isEnabled());  // the settings are not built yet
  EXPECT_FALSE(menu->feedbackRow()->isEnabled());
  EXPECT_FALSE(menu->updatesRow()->isEnabled());
  EXPECT_TRUE(menu->signOutRow()->isEnabled());
  menu->settingsRow()->click();
  EXPECT_FALSE(state.flag(Flag::showSettings));

  // The appearance switch writes the stored value, keeps the menu open, and the theme follows.
  EXPECT_EQ(menu->appearanceSwitch()->selectedIndex(), 2);
  menu->appearanceSwitch()->segment(1)->click();
  EXPECT_EQ(session->prefs->stringValue(RootState::kAppearanceKey), QStringLiteral("dark"));
  EXPECT_TRUE(state.flag(Flag::showAccountMenu));
  EXPECT_EQ(menu->appearanceSwitch()->selectedIndex(), 1);
  session->prefs->setValue(RootState::kAppearanceKey, QStringLiteral("Dark"));
  EXPECT_EQ(menu->appearanceSwitch()->selectedIndex(), -1);
  EXPECT_EQ(menu->appearanceSwitch()->segment(0)->accessibleName(), QStringLiteral("浅色"));
  session->prefs->setValue(RootState::kAppearanceKey, QStringLiteral("system"));

  // A click outside the card closes the menu.
  QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(700, 100));
  EXPECT_FALSE(state.flag(Flag::showAccountMenu));
  EXPECT_EQ(root->accountMenu(), nullptr);
}

TEST(AccountMenuHeader, ALongAddressIsShortenedInTheMiddle) {
  auto longSession = signedIn("a-very-long-mailbox-name-that-cannot-fit-in-the-account-menu");
  auto root = showRootView(*longSession);
  root->state().setFlag(Flag::showAccountMenu, true);
  AccountMenu *menu = root->accountMenu();
  ASSERT_NE(menu, nullptr);
  const QString email = *root->actions().accountEmail();
  KitLabel *header = menu->emailLabel();
  EXPECT_EQ(header->fullText(), email);
  const QString shown = header->text();
  EXPECT_LE(header->width(), menu->card()->width());
  ASSERT_NE(shown, email);
  ASSERT_TRUE(shown.contains(QChar(0x2026)));
  // Both ends of the address stay: the start of the mailbox and the domain.
  EXPECT_TRUE(email.startsWith(shown.section(QChar(0x2026), 0, 0)));
  EXPECT_TRUE(email.endsWith(shown.section(QChar(0x2026), 1)));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("example.test")));
}

TEST_F(RootViewTest, EveryControlHasAnAccessibleName) {
  WorkspaceSeats seats;
  seats.commandPalette = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("命令面板")); };
  seats.notificationsPanel = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("通知列表")); };
  auto root = showRootView(*session, seats);
  Project *project = localProject(session->context(), QStringLiteral("可读"), session->userText(),
                                  QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), true);
  root->state().setSelectedProject(project);
  root->state().setFlag(Flag::showAccountMenu, true);
  QStringList unnamed;
  int controls = 0;
  for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
    if (!button->isVisibleTo(root.get())) continue;
    ++controls;
    if (button->accessibleName().isEmpty())
      unnamed.append(QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ') + button->text());
  }
  EXPECT_GE(controls, 19);  // sidebar, toggle, title row, account menu and its switch
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

TEST(AppearanceToggle, FollowsWhatIsInEffect) {
  EXPECT_EQ(RootActions::toggledAppearance(QStringLiteral("light"), true), QStringLiteral("dark"));
  EXPECT_EQ(RootActions::toggledAppearance(QStringLiteral("dark"), false), QStringLiteral("light"));
  EXPECT_EQ(RootActions::toggledAppearance(QStringLiteral("system"), true), QStringLiteral("light"));
  EXPECT_EQ(RootActions::toggledAppearance(QStringLiteral("system"), false), QStringLiteral("dark"));
  EXPECT_EQ(RootActions::toggledAppearance(QStringLiteral("sepia"), true), QStringLiteral("dark"));
}

TEST_F(RootViewTest, TheAppearanceAppliesToTheWholeApplicationLive) {
  Theme::instance().install();
  Preferences &standard = Preferences::standard();
  standard.setValue(RootState::kAppearanceKey, QStringLiteral("light"));
  QWidget other;  // another window of the application
  other.show();
  auto s = sessionFor(SyncTestSupport::secondDevice(*session->machine));
  // The application's own preferences, as in a real run.
  WorkspaceServices services{*s->auth, s->context(), standard, *s->realtime, *s->connectivity, SyncStatus::shared()};
  RootView root(services, {});
  root.setSyncOnShow(false);
  root.show();
  EXPECT_FALSE(Theme::instance().isDark());
  root.state().setAppearanceRaw(QStringLiteral("dark"));
  EXPECT_TRUE(Theme::instance().isDark());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), ThemeColors::windowBackground());
  EXPECT_EQ(ThemeColors::windowBackground(), QColor(0x11, 0x11, 0x10));
  root.actions().paletteGlobalAction(PaletteGlobalAction::toggleAppearance, false);
  EXPECT_EQ(root.state().appearanceRaw(), QStringLiteral("light"));
  EXPECT_FALSE(Theme::instance().isDark());
  standard.setValue(RootState::kAppearanceKey, QStringLiteral("system"));
}

TEST_F(RootViewTest, ToastsReplaceEachOtherAndHideAfterTheirTime) {
  ManualTimers timers;
  auto root = showRootView(*session);
  Toast &toast = root->toast();
  ToastBanner *banner = root->toastBanner();
  EXPECT_TRUE(banner->testAttribute(Qt::WA_TransparentForMouseEvents));  // clicks reach what is below
  toast.show(QStringLiteral("第一个"), true);
  timers.advance(1000);
  toast.show(QStringLiteral("第二个"), false);
  EXPECT_EQ(banner->shownMessage(), QStringLiteral("第二个"));
  EXPECT_FALSE(banner->showsError());
  timers.advance(1500);  // 2.5 s after the first: the second stays its full time
  EXPECT_EQ(toast.message(), QStringLiteral("第二个"));
  toast.show(QStringLiteral("第二个"), false);  // the same text restarts the timer in place
  timers.advance(Toast::kVisibleMs - 1);
  EXPECT_EQ(toast.message(), QStringLiteral("第二个"));
  timers.advance(1);
  EXPECT_FALSE(toast.message());
  EXPECT_TRUE(SyncTestSupport::waitUntil([&] { return banner->shownMessage().isEmpty(); }, 3000));
}

TEST_F(RootViewTest, PaletteSettingsAndTheWindowKeys) {
  WorkspaceSeats seats;
  seats.commandPalette = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("命令面板")); };
  seats.settings = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("设置内容")); };
  seats.shortcuts = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("快捷键")); };
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  root->activateWindow();
  EXPECT_TRUE(root->sidebar()->searchRow()->isVisibleTo(root.get()));

  QTest::keyClick(root.get(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(state.flag(Flag::showSearch));
  QTest::keyClick(root.get(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(state.flag(Flag::showSearch));
  // With a sheet shown, neither the row nor the key opens the palette.
  AppBus::instance().post(QStringLiteral("qvShortcuts"));
  ASSERT_FALSE(root->sheetPresenter()->isEmpty());
  root->sidebar()->searchRow()->click();
  root->actions().toggleSearch();
  EXPECT_FALSE(state.flag(Flag::showSearch));
  state.setFlag(Flag::showShortcuts, false);
  root->sidebar()->searchRow()->click();
  EXPECT_TRUE(state.flag(Flag::showSearch));
  root->actions().paletteGlobalAction(PaletteGlobalAction::settings, false);
  EXPECT_FALSE(state.flag(Flag::showSearch));
  EXPECT_TRUE(state.flag(Flag::showSettings));

  // Escape: the settings card first, then the selected shot, then nothing.
  Project *project = localProject(session->context(), QStringLiteral("键"), session->userText());
  Shot *shot = SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("一"), false);
  state.setSelectedProject(project);
  state.setSelectedShot(shot);
  state.setFlag(Flag::showSettings, true);
  QTest::keyClick(root.get(), Qt::Key_Escape);
  EXPECT_FALSE(state.flag(Flag::showSettings));
  EXPECT_EQ(state.selectedShot(), shot);
  QTest::keyClick(root.get(), Qt::Key_Escape);
  EXPECT_EQ(state.selectedShot(), nullptr);
  EXPECT_EQ(state.selectedProject(), project);

  // The settings card keeps its margins in a small window.
  EXPECT_EQ(SettingsLayer::cardRect(QSize(1200, 900)), QRect(80, 96, 1040, 720));
  EXPECT_EQ(SettingsLayer::cardRect(QSize(1000, 700)), QRect(28, 40, 944, 632));

  // The sidebar toggle and its key.
  SidebarToggle *toggle = root->sidebarToggle();
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("隐藏侧边栏"));
  state.setFlag(Flag::showAccountMenu, true);
  toggle->click();
  EXPECT_FALSE(state.sidebarVisible());
  EXPECT_FALSE(state.flag(Flag::showAccountMenu));
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("显示侧边栏"));
  EXPECT_EQ(toggle->shortcut(), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S));
}

// The settings card: a 1-pt outline drawn over the content it frames; on close the card goes at
// once while the backdrop fades out, then the layer goes.
TEST_F(RootViewTest, SettingsCardOutlineAndClose) {
  WorkspaceSeats seats;
  seats.settings = [](RootView &) -> QWidget * {
    auto *content = new QLabel(QStringLiteral("设置内容"));
    content->setAutoFillBackground(true);  // covers the card edge to edge, as the settings do
    return content;
  };
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  state.setFlag(Flag::showSettings, true);
  ASSERT_TRUE(Pictures::settle());  // the card has faded in
  QPointer<SettingsLayer> layer = root->findChild<SettingsLayer *>();
  ASSERT_TRUE(layer);
  const QImage card = layer->card()->grab().toImage();
  const QColor edge = card.pixelColor(card.width() / 2, 0);
  const QColor inside = card.pixelColor(card.width() / 2, 4);
  EXPECT_GT(std::abs(edge.lightness() - inside.lightness()), 8) << "the outline is hidden under the content";

  QPointer<QWidget> content = layer->content();
  state.setFlag(Flag::showSettings, false);
  QCoreApplication::processEvents();
  ASSERT_TRUE(layer);
  EXPECT_FALSE(layer->card()->isVisible());
  EXPECT_TRUE(layer->isVisible());  // the backdrop, fading out
  EXPECT_TRUE(!content || !root->isAncestorOf(content));
  EXPECT_TRUE(QTest::qWaitFor([&] { return layer.isNull(); }, 3000));
}

TEST_F(RootViewTest, PaletteAndLandingActions) {
  auto root = showRootView(*session);
  RootState &state = root->state();
  RootActions &actions = root->actions();
  Project *project = localProject(session->context(), QStringLiteral("面板"), session->userText());
  Shot *shot = SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("一"), false);
  QStringList posted;
  QObject receiver;
  QObject::connect(&AppBus::instance(), &AppBus::posted, &receiver,
                   [&posted](const QString &name, const QVariant &object, const QVariantMap &) {
                     posted.append(object.isValid() ? name + QLatin1Char(':') + object.toString() : name);
                   });

  // Revealing a shot: a fresh token each time; only the matching report clears it.
  state.setMode(AuthoringMode::callsheet);
  actions.paletteOpenShot(shot, project);
  EXPECT_EQ(state.selectedProject(), project);
  EXPECT_EQ(state.mode(), AuthoringMode::table);
  ASSERT_TRUE(state.paletteReveal().pending);
  EXPECT_EQ(state.paletteReveal().pending->token, 1);
  actions.paletteOpenShot(shot, project);
  EXPECT_EQ(state.paletteReveal().pending->token, 2);
  actions.paletteRevealHandled(1);
  EXPECT_TRUE(state.paletteReveal().pending.has_value());
  actions.paletteRevealHandled(2);
  EXPECT_FALSE(state.paletteReveal().pending.has_value());
  EXPECT_EQ(state.paletteReveal().seq, 2);

  // Palette project actions go through the view menu's notification.
  actions.paletteProjectAction({PaletteProjectAction::Kind::section, AuthoringMode::board});
  EXPECT_EQ(state.mode(), AuthoringMode::board);
  actions.paletteProjectAction({PaletteProjectAction::Kind::toggleScriptDock, AuthoringMode::table});
  EXPECT_EQ(posted.mid(posted.size() - 2), QStringList({QStringLiteral("qvSelectView:1"), QStringLiteral("qv.shot.toggleScriptDock")}));
  posted.clear();
  actions.paletteProjectAction({PaletteProjectAction::Kind::toggleScriptDock, AuthoringMode::table});
  EXPECT_EQ(posted, QStringList({QStringLiteral("qv.shot.toggleScriptDock")}));
  state.setMode(AuthoringMode::board);
  actions.paletteProjectAction({PaletteProjectAction::Kind::newShot, AuthoringMode::table});
  EXPECT_EQ(state.mode(), AuthoringMode::board);
  QCoreApplication::processEvents();
  EXPECT_TRUE(posted.contains(QStringLiteral("qvAddShot")));

  // Landing callbacks.
  actions.switchWorkspace(QStringLiteral("ABC"));
  EXPECT_EQ(state.activeTeamID(), QStringLiteral("ABC"));
  EXPECT_EQ(state.landing(), Landing::library);
  EXPECT_EQ(state.selectedProject(), nullptr);
  actions.manageTeamMembers();
  EXPECT_FALSE(state.flag(Flag::showTeamMembers));  // no such team
  actions.openMention(project->remoteID(), QUuid::createUuid());
  EXPECT_EQ(state.selectedProject(), nullptr);
  actions.openMention(project->remoteID(), shot->remoteID());
  EXPECT_EQ(state.selectedProject(), project);
  session->prefs->remove(RootState::kActiveTeamKey);
}

}  // namespace

namespace {

// The account menu from the keyboard: its first row has the keys, Up and Down move between the
// rows, Return presses one, Escape closes it and the keys return to the account button.
// One transient at a time: the account menu and the notifications give way to each other, a kit
// popover open in the window closes when one of them or the palette comes, and a sheet closes them.
TEST_F(RootViewTest, OneTransientAtATime) {
  WorkspaceSeats seats;
  seats.commandPalette = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("命令面板")); };
  seats.notificationsPanel = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("通知列表")); };
  seats.shortcuts = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("快捷键")); };
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  state.setFlag(Flag::showAccountMenu, true);
  state.setFlag(Flag::showNotifications, true);
  EXPECT_FALSE(state.flag(Flag::showAccountMenu));
  EXPECT_TRUE(state.flag(Flag::showNotifications));
  state.setFlag(Flag::showSearch, true);
  EXPECT_FALSE(state.flag(Flag::showNotifications));
  state.setFlag(Flag::showSearch, false);

  QWidget *anchor = root->sidebar()->accountButton();
  const auto openPopover = [&](PopoverController &popover) {
    auto *content = new QLabel(QStringLiteral("同步"));
    content->setFixedSize(160, 80);
    popover.present(root->window(), PopoverController::Edge::bottom, PopoverController::Alignment::leading, content, {},
                    QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
    ASSERT_TRUE(popover.isOpen());
  };
  for (const Flag overlay : {Flag::showAccountMenu, Flag::showNotifications, Flag::showSearch}) {
    PopoverController popover;
    openPopover(popover);
    state.setFlag(overlay, true);
    EXPECT_FALSE(popover.isOpen()) << int(overlay);
    state.setFlag(overlay, false);
  }

  // A kit popover opening (by the keys or a screen reader's press) closes them in turn.
  for (const Flag overlay : {Flag::showAccountMenu, Flag::showNotifications}) {
    state.setFlag(overlay, true);
    PopoverController popover;
    openPopover(popover);
    EXPECT_FALSE(state.flag(overlay)) << int(overlay);
  }

  state.setFlag(Flag::showAccountMenu, true);
  state.setFlag(Flag::showShortcuts, true);  // a sheet
  ASSERT_FALSE(root->sheetPresenter()->isEmpty());
  EXPECT_FALSE(state.flag(Flag::showAccountMenu));
  EXPECT_EQ(root->accountMenu(), nullptr);
  state.setFlag(Flag::showShortcuts, false);
}

TEST_F(RootViewTest, TheAccountMenuAnswersTheKeys) {
  auto root = showRootView(*session);
  RootState &state = root->state();
  QApplication::setActiveWindow(root->window());
  QWidget *button = root->sidebar()->accountButton();
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Space);
  ASSERT_TRUE(state.flag(Flag::showAccountMenu));
  AccountMenu *menu = root->accountMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isAncestorOf(QApplication::focusWidget()); }));
  QWidget *first = QApplication::focusWidget();
  QTest::keyClick(first, Qt::Key_Down);
  QWidget *second = QApplication::focusWidget();
  EXPECT_NE(second, first);
  EXPECT_TRUE(menu->isAncestorOf(second));
  QTest::keyClick(second, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), first);
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(menu->isAncestorOf(QApplication::focusWidget())) << i;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(state.flag(Flag::showAccountMenu));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }));
}

}  // namespace

// Motion, driven by the animation clock: the settings card and its backdrop fade in 0.18 s
// ease-out while Escape closes them at once; the toast drops in on its spring and leaves on a
// 0.2 s ease-in; the sidebar slides in 0.25 s ease-in-out.
// The palette grows from 90 % about its centre as it fades in, on the backdrop's 0.32 s spring, 36 px
// above the centre; typing goes into it at once and shows in its growing picture; closing hides it
// at once while its picture shrinks back; under reduced motion it is there at once. Its shadow lies
// under the card once it has grown, and goes with it.
TEST_F(RootViewTest, PaletteGrowsFromNinetyPercentAndTakesTypingAtOnce) {
  WorkspaceSeats seats;
  seats.commandPalette = [](RootView &) -> QWidget * {
    return new QLineEdit;
  };
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  AnimationClock clock;
  state.setFlag(Flag::showSearch, true);
  QCoreApplication::processEvents();
  auto *layer = root->findChild<CommandPaletteLayer *>();
  ASSERT_TRUE(layer);
  auto *palette = qobject_cast<QLineEdit *>(layer->palette());
  ASSERT_TRUE(palette && palette->isVisible());
  const QSize natural = palette->sizeHint();
  EXPECT_EQ(palette->geometry(), QRect(QPoint((layer->width() - natural.width()) / 2,
                                              (layer->height() - natural.height()) / 2 - 36),
                                       natural));
  MotionValue *grow = Motion::find(palette, "motion-grow");
  ASSERT_TRUE(grow && grow->isRunning());
  EXPECT_EQ(grow->curve(), MotionCurve::spring(0.32, 0.72));
  const auto pictures = [&] {
    return layer->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
  };
  auto *shadow = layer->findChild<SurfaceShadow *>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(shadow);
  EXPECT_FALSE(shadow->isVisible());  // the growing picture has none
  clock.advance(48);
  ASSERT_EQ(pictures().size(), 1);
  EXPECT_EQ(pictures()[0]->property("motionScale").toReal(), 0.9);
  EXPECT_EQ(pictures()[0]->property("motionAnchor").toPointF(), QPointF(0.5, 0.5));
  const QImage before = pictures()[0]->grab().toImage();
  palette->setFocus();
  QTest::keyClicks(palette, QStringLiteral("WWWW"));
  EXPECT_EQ(palette->text(), QStringLiteral("WWWW"));  // at once
  clock.advance(16);
  EXPECT_NE(pictures()[0]->grab().toImage(), before);  // and shows in the picture
  clock.advance(grow->durationMs());
  EXPECT_EQ(grow->value(), 1);
  EXPECT_TRUE(pictures().isEmpty());
  EXPECT_FALSE(palette->graphicsEffect());
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_TRUE(shadow->geometry().contains(palette->geometry().adjusted(-20, -20, 20, 30)));

  state.setFlag(Flag::showSearch, false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(palette->isVisible());  // at once
  EXPECT_FALSE(shadow->isVisible());
  ASSERT_EQ(pictures().size(), 1);
  clock.advance(1000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pictures().isEmpty());
  EXPECT_FALSE(layer->isVisible());

  Motion::setReduced(true);
  state.setFlag(Flag::showSearch, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(pictures().isEmpty());
  EXPECT_FALSE(palette->graphicsEffect());
  EXPECT_TRUE(shadow->isVisible());
  state.setFlag(Flag::showSearch, false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(pictures().isEmpty());
  Motion::setReduced(std::nullopt);
}

TEST_F(RootViewTest, SettingsToastAndSidebarMoveOnTheirCurves) {
  WorkspaceSeats seats;
  seats.settings = [](RootView &) -> QWidget * {
    auto *content = new QLabel(QStringLiteral("设置内容"));
    content->setAutoFillBackground(true);
    return content;
  };
  auto root = showRootView(*session, seats);
  RootState &state = root->state();
  AnimationClock clock;
  state.setFlag(Flag::showSettings, true);
  QCoreApplication::processEvents();
  QPointer<SettingsLayer> layer = root->findChild<SettingsLayer *>();
  ASSERT_TRUE(layer);
  MotionValue *backdrop = Motion::find(layer, "backdrop");
  MotionValue *card = Motion::find(layer->card(), "motion-fade");
  ASSERT_TRUE(backdrop && card);
  EXPECT_EQ(backdrop->curve(), MotionCurve::easeOut(180));
  EXPECT_EQ(card->curve(), MotionCurve::easeOut(180));
  clock.advance(96);
  EXPECT_GT(card->value(), 0.5);
  EXPECT_LT(card->value(), 1);
  ASSERT_TRUE(Pictures::save(root->window()->grab().toImage(), QStringLiteral("motion-settings-card-mid")).saved);
  QTest::keyClick(root.get(), Qt::Key_Escape);
  EXPECT_FALSE(state.flag(Flag::showSettings));  // at once
  clock.advance(200);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(layer.isNull());

  root->toast().show(QStringLiteral("已复制客户链接"), false);
  MotionValue *toast = Motion::find(root->toastBanner(), "toast");
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->curve(), MotionCurve::spring(0.35, 0.82));
  clock.advance(toast->durationMs() + 16);
  EXPECT_EQ(toast->value(), 1);

  MotionValue *sidebar = Motion::find(root.get(), "sidebar");
  ASSERT_TRUE(sidebar);
  if (!state.sidebarVisible()) {  // an earlier test left it hidden, and it is remembered
    root->sidebarToggle()->click();
    clock.advance(270);
  }
  ASSERT_EQ(sidebar->value(), 1);
  root->sidebarToggle()->click();
  EXPECT_FALSE(state.sidebarVisible());  // at once
  EXPECT_EQ(sidebar->curve(), MotionCurve::easeInOut(250));
  clock.advance(128);
  EXPECT_GT(sidebar->value(), 0.3);
  EXPECT_LT(sidebar->value(), 0.7);
  clock.advance(140);
  EXPECT_EQ(sidebar->value(), 0);
  EXPECT_FALSE(root->sidebar()->isVisible());
  root->sidebarToggle()->click();
  clock.advance(270);
  EXPECT_EQ(sidebar->value(), 1);
}

// The top edge of the banner's capsule down column `x` (between its symbol and its text): the first
// row as opaque as most of the capsule (the shadow above it is far fainter).
int capsuleTop(const QImage &picture, int x) {
  int most = 0;
  for (int y = 0; y < picture.height(); ++y) most = std::max(most, qAlpha(picture.pixel(x, y)));
  for (int y = 0; y < picture.height(); ++y)
    if (most > 0 && qAlpha(picture.pixel(x, y)) >= most * 6 / 10) return y;
  return -1;
}

// A toast drops in from 8 px above, growing from 97 %, on a 0.35 s spring; a new message replaces
// it at once while the old banner leaves upwards on the same spring; under reduced motion both
// are instant.
TEST(ToastMotion, DropsInFromAboveAndTheBannerItReplacesLeavesUpwards) {
  ManualTimers timers;
  AnimationClock clock;
  QWidget window;
  window.resize(600, 120);
  Toast toast;
  auto *banner = new ToastBanner(toast, &window);
  banner->place(window.rect());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto picture = [&] { return banner->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
  toast.show(QStringLiteral("已复制客户链接"), false);
  // Between the symbol (12 + 14 px from the leading end) and the text (7 px after it).
  const auto top = [&] { return capsuleTop(picture(), qRound(banner->bannerRect().left() + 12 + 14 + 3.5)); };
  MotionValue *enter = Motion::find(banner, "toast");
  ASSERT_TRUE(enter && enter->isRunning());
  EXPECT_EQ(enter->curve(), MotionCurve::spring(0.35, 0.82));
  clock.advance(32);
  ASSERT_LT(enter->value(), 0.6);
  const int midTop = top();
  clock.advance(enter->durationMs());
  EXPECT_EQ(enter->value(), 1);
  const int restTop = top();
  EXPECT_EQ(restTop, qFloor(banner->bannerRect().top()));
  EXPECT_LT(midTop, restTop - 2);  // still on its way down

  toast.show(QStringLiteral("链接生成失败"), true);
  EXPECT_EQ(banner->shownMessage(), QStringLiteral("链接生成失败"));  // at once
  EXPECT_TRUE(banner->showsError());
  EXPECT_EQ(banner->leavingMessage(), QStringLiteral("已复制客户链接"));
  MotionValue *replaced = Motion::find(banner, "toast-replaced");
  ASSERT_TRUE(replaced && replaced->isRunning());
  EXPECT_EQ(replaced->curve(), MotionCurve::spring(0.35, 0.82));
  EXPECT_EQ(replaced->target(), 0);
  clock.advance(replaced->durationMs() + 16);
  EXPECT_TRUE(banner->leavingMessage().isEmpty());
  EXPECT_EQ(enter->value(), 1);

  Motion::setReduced(true);
  toast.show(QStringLiteral("可见性修改失败"), true);
  EXPECT_TRUE(banner->leavingMessage().isEmpty());
  EXPECT_EQ(enter->value(), 1);
  EXPECT_EQ(top(), qFloor(banner->bannerRect().top()));
  Motion::setReduced(std::nullopt);
}

// The appearance switch: the knob slides on its 0.28 s spring and a segment's hover lights its
// symbol on a 0.12 s ease-out; the choice is written at once.
TEST(AppearanceMotion, KnobSpringsAndHoverEases) {
  AnimationClock clock;
  QString stored = QStringLiteral("light");
  AppearanceSwitch toggle([&] { return stored; }, [&](const QString &v) { stored = v; });
  toggle.show();
  MotionValue *knob = Motion::find(&toggle, "knob");
  ASSERT_TRUE(knob);
  const qreal start = knob->value();
  toggle.segment(1)->click();
  EXPECT_EQ(stored, QStringLiteral("dark"));
  EXPECT_EQ(knob->curve(), MotionCurve::spring(0.28, 0.86));
  clock.advance(64);
  EXPECT_GT(knob->value(), start);
  EXPECT_LT(knob->value(), knob->target());
  clock.advance(knob->durationMs());
  EXPECT_EQ(knob->value(), knob->target());
  QWidget *segment = toggle.segment(2);
  MotionValue *hover = Motion::find(segment, "hover");
  ASSERT_TRUE(hover);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(segment, &enter);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(130);
  EXPECT_EQ(hover->value(), 1);
}
