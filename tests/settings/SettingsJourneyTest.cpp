// A person's way through the real window: the palette finds "打开设置", the settings card opens,
// the appearance changes at once, a token is created in its sheet and revoked again.
#include "WorkspaceTestSupport.h"

#include "Pictures.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "palette/CommandPalette.h"
#include "settings/ApiAccessModel.h"
#include "settings/ApiAccessSection.h"
#include "settings/CreateApiTokenSheet.h"
#include "settings/ProfileSection.h"
#include "settings/SettingsWindow.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "ui/AvatarCropView.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/SettingsPicker.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "workspace/AuthoringMode.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/StandardSeats.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;

namespace {

TEST(SettingsJourney, PaletteOpensSettingsWhereAppearanceAndTokensChange) {
  auto session = signedIn("journey");
  // A shot of a project that is not open is found by its text and its tag.
  Project *other = localProject(session->context(), QStringLiteral("夜景短片"), session->userText());
  Shot *shot = session->context().insert(std::make_unique<Shot>(
      1, QStringLiteral("3A"), QString(), QString(), std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt,
      std::nullopt, std::nullopt, std::nullopt, QStringList{QStringLiteral("屋顶")}, ShotStatus::pending, std::nullopt,
      QDateTime::currentDateTimeUtc(), false));
  shot->setContent(QStringLiteral("  追逐\n第二行"));
  shot->setProject(other);
  session->context().save();
  auto root = showRootView(*session, standardWorkspaceSeats());

  QTest::keyClick(root.get(), Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->findChild<CommandPalette *>() != nullptr; }, 3000));
  CommandPalette *palette = root->findChild<CommandPalette *>();
  // No project open: only the three global commands, then the recent projects.
  palette->setQuery(QString());
  const QStringList rows = palette->listedRows();
  ASSERT_GE(rows.size(), 4);
  EXPECT_EQ(rows.mid(0, 4), (QStringList{QStringLiteral("# 全局动作"), QStringLiteral("新建项目"),
                                         QStringLiteral("切换浅色 / 深色外观"), QStringLiteral("打开设置")}));
  EXPECT_EQ(palette->searchField()->placeholderText(), QStringLiteral("搜索项目、镜头…"));
  palette->setQuery(QStringLiteral("屋顶"));
  EXPECT_EQ(palette->listedRows(), QStringList{QStringLiteral("追逐    夜景短片 · 镜 3A")});
  palette->setQuery(QStringLiteral(">shezhi"));
  EXPECT_EQ(palette->listedRows(), QStringList{QStringLiteral("打开设置")});
  QTest::keyClick(palette->searchField(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->findChild<SettingsWindow *>() != nullptr; }, 3000));
  SettingsWindow *settings = root->findChild<SettingsWindow *>();
  EXPECT_FALSE(root->state().flag(RootState::Flag::showSearch));

  // A picked picture goes through the crop sheet and becomes the window's account avatar.
  settings->showSection(SettingsWindow::Section::profile);
  QTemporaryDir dir;
  QImage red(600, 400, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString file = dir.filePath(QStringLiteral("me.png"));
  ASSERT_TRUE(red.save(file));
  ASSERT_TRUE(settings->findChild<ProfileSection *>()->useAvatarFile(file));
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->findChild<AvatarCropView *>() != nullptr; }, 3000));
  root->findChild<AvatarCropView *>()->confirm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !root->state().accountAvatar().isNull(); }, 10000));
  EXPECT_GT(root->state().accountAvatar().pixelColor(10, 10).red(), 200);

  settings->showSection(SettingsWindow::Section::general);
  const bool wasDark = Theme::instance().isDark();
  settings->appearance()->pickSegment(wasDark ? 1 : 2);
  EXPECT_EQ(Theme::instance().isDark(), !wasDark);
  settings->appearance()->pickSegment(0);

  settings->showSection(SettingsWindow::Section::api);
  ApiAccessModel *model = settings->apiModel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->list().has_value(); }, 10000));
  settings->findChild<ApiAccessSection *>()->openCreateSheet();
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->findChild<CreateApiTokenSheet *>() != nullptr; }, 3000));
  CreateApiTokenSheet *sheet = root->findChild<CreateApiTokenSheet *>();
  sheet->nameField()->setText(QStringLiteral("journey"));
  sheet->createButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->shownToken().isEmpty(); }, 10000)) << sheet->errorText().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->tokens.size() == 1; }, 10000));

  const auto token = model->list()->tokens.first();
  settings->findChild<ApiAccessSection *>()->performRevoke({token.id, token.name, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->tokens.isEmpty(); }, 10000));
}

// The language picker opens and picks with the mouse inside the settings card; neither click
// counts as one on the backdrop around the card.
TEST(SettingsJourney, ClicksOnTheLanguagePickerKeepTheSettingsOpen) {
  auto session = signedIn("picker");
  auto root = showRootView(*session, standardWorkspaceSeats());
  const AppLanguage before = LanguagePreferences::shared().selection();
  root->state().setFlag(RootState::Flag::showSettings, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->findChild<SettingsWindow *>() != nullptr; }, 3000));
  SettingsWindow *settings = root->findChild<SettingsWindow *>();
  settings->showSection(SettingsWindow::Section::general);
  SettingsPicker *picker = settings->languagePicker();
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker->isVisible(); }, 3000));

  QTest::mouseClick(picker, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(root->state().flag(RootState::Flag::showSettings));
  ASSERT_TRUE(picker->isOpen());
  QWidget *menu = picker->handle()->content();
  ASSERT_NE(menu, nullptr);
  // English, the fourth of six rows.
  QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(menu->width() / 2, int(menu->height() / 6.0 * 3.5)));
  QCoreApplication::processEvents();
  EXPECT_EQ(LanguagePreferences::shared().selection(), AppLanguage::english);
  EXPECT_TRUE(root->state().flag(RootState::Flag::showSettings));
  EXPECT_FALSE(picker->isOpen());
  // A click on the card's empty area keeps it open too; one beside the card closes it.
  QTest::mouseClick(settings, Qt::LeftButton, {}, QPoint(settings->width() - 4, settings->height() - 4));
  QCoreApplication::processEvents();
  EXPECT_TRUE(root->state().flag(RootState::Flag::showSettings));
  QWidget *backdrop = settings->parentWidget()->parentWidget();  // the layer around the card
  QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(4, backdrop->height() - 4));
  QCoreApplication::processEvents();
  EXPECT_FALSE(root->state().flag(RootState::Flag::showSettings));
  LanguagePreferences::shared().setSelection(before);
}

// The account menu closes on Escape, and gives way to the settings opened by the application
// menu's command (Ctrl+,).
TEST(SettingsJourney, TheAccountMenuClosesOnEscapeAndForTheSettings) {
  auto session = signedIn("menu");
  auto root = showRootView(*session, standardWorkspaceSeats());
  RootState &state = root->state();
  state.setFlag(RootState::Flag::showAccountMenu, true);
  QCoreApplication::processEvents();
  QTest::keyClick(root->window(), Qt::Key_Escape);
  EXPECT_FALSE(state.flag(RootState::Flag::showAccountMenu));
  state.setFlag(RootState::Flag::showAccountMenu, true);
  QCoreApplication::processEvents();
  AppBus::instance().post(QStringLiteral("qvOpenSettings"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(state.flag(RootState::Flag::showSettings));
  EXPECT_FALSE(state.flag(RootState::Flag::showAccountMenu));
}

// Texts of the visible widgets under `root` that are still written in Chinese characters, with the
// class of the widget that shows them.
QStringList chineseTexts(QWidget *root) {
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QStringList found;
  for (QWidget *w : root->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(root)) continue;
    QStringList texts{w->accessibleName(), w->toolTip()};
    if (auto *label = qobject_cast<QLabel *>(w)) texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) texts << button->text();
    for (const QString &t : texts)
      if (t.contains(han)) found << QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()), t);
  }
  found.removeDuplicates();
  return found;
}

// A change of language reaches the pages already built: the library and an open project's
// schedule show no Chinese text after switching to English.
TEST(SettingsJourney, ALanguageChangeRetranslatesTheBuiltPages) {
  auto session = signedIn("language");
  Project *project = localProject(session->context(), QStringLiteral("Night shoot"), session->userText());
  auto root = showRootView(*session, standardWorkspaceSeats());
  const AppLanguage before = LanguagePreferences::shared().selection();
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();  // as the app does at start: later choices apply at once
  root->actions().showLanding(Landing::library);
  QCoreApplication::processEvents();
  ASSERT_FALSE(chineseTexts(root.get()).isEmpty());  // the walk sees the Chinese interface

  LanguagePreferences::shared().setSelection(AppLanguage::english);
  (void)QTest::qWaitFor([&] { return chineseTexts(root.get()).isEmpty(); }, 10000);  // the list below tells what is left
  EXPECT_EQ(chineseTexts(root.get()), QStringList()) << "library";
  Pictures::take(*root, QStringLiteral("language-library-english"));

  // The project's page built in Japanese, then English chosen.
  LanguagePreferences::shared().setSelection(AppLanguage::japanese);
  ASSERT_TRUE(Pictures::settle());
  root->actions().openProject(project);
  root->state().setMode(AuthoringMode::schedule);
  ASSERT_TRUE(Pictures::settle());
  LanguagePreferences::shared().setSelection(AppLanguage::english);
  (void)QTest::qWaitFor([&] { return chineseTexts(root.get()).isEmpty(); }, 10000);
  EXPECT_EQ(chineseTexts(root.get()), QStringList()) << "schedule";
  Pictures::take(*root, QStringLiteral("language-schedule-english"));
  LanguagePreferences::shared().setSelection(before);
}

}  // namespace
