// Pictures of the settings sections, the API access section with the create-token sheet, the
// command palette with results and the shortcuts sheet, light and dark, under screenshots/ (the
// palette's behaviour is tested with the palette).
#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "PaletteSamples.h"
#include "Pictures.h"

#include "palette/CommandPalette.h"
#include "palette/ShortcutsSheet.h"
#include "palette/UpdaterModel.h"
#include "palette/UpdatesGroup.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "settings/ApiAccessModel.h"
#include "settings/CreateApiTokenSheet.h"
#include "settings/EmailIdentitySheet.h"
#include "settings/LoginMethodsOverview.h"
#include "settings/PhoneIdentitySheet.h"
#include "settings/FeedbackComposer.h"
#include "settings/ProfileSection.h"
#include "settings/SettingsWindow.h"
#include "ui/AvatarCropView.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Pictures::Picture;

// The picture, with every shown label's text drawn in it.
Picture take(QWidget &view, const QString &name) {
  // A blank label is reported with EXPECT, so the test goes on and the caller still gets the
  // picture for its own checks. The failure message lists the missing texts, joined by "|", after
  // the picture's name.
  Picture picture = Pictures::take(view, name);
  const QStringList blank = Pictures::blankTexts(view, picture.image);
  EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
  return picture;
}

// Runs every TEST_P below once for each appearance listed at the end of the file. The parameter is
// the appearance's name; `dark` comes from the base fixture and tells which way a surface's
// lightness must fall.
class SettingsPictures : public AppearanceTest {
protected:
  // Puts the appearance into the picture's name, so that the light and dark runs don't share one:
  // "api" in the dark run gives "settings-api-dark".
  QString name(const char *what) const { return QStringLiteral("settings-%1-%2").arg(QLatin1String(what), QLatin1String(GetParam())); }
  // The surface colour fills the probe point and there is drawn content beyond it.
  void expectSurface(const Picture &p, QPoint probe) const {
    // A view that drew nothing but its background has very few colours and fails here, even when
    // the probe point has the right lightness.
    EXPECT_GT(p.colours, 12);
    // The probe counts in pixels of the image, so it must lie inside the picture and on bare
    // surface, away from text and controls.
    const QColor c = p.image.pixelColor(probe);
    // Lightness runs from 0 to 255. The comparison checks both ways: a dark run needs less than
    // 128, a light run 128 or more.
    EXPECT_EQ(c.lightness() < 128, dark) << c.name().toStdString();
  }
};

TEST_P(SettingsPictures, SettingsSections) {
  SettingsWindow::Inputs in;
  in.demoMode = true;
  in.webBase = QStringLiteral("https://app.quorvane.example");
  QTemporaryDir dir;
  // The preferences live in a temporary directory, apart from a person's own. They are declared
  // after `dir` and therefore destroyed before the directory is removed.
  Preferences defaults(dir.filePath(QStringLiteral("prefs.json")));
  UpdaterModel updater(defaults, ReleaseChannel{QStringLiteral("beta"), QStringLiteral("3")},
                       QUrl(QStringLiteral("https://updates.quorvane.example/appcast.xml")), QStringLiteral("1.4.0"));
  in.versionLabel = updater.versionLabel();
  // Stays null until the window calls the factory below, which keeps the pointer for the checks in
  // the about section. The factory captures by reference, so `updates` and `updater` have to be
  // declared before the window to outlive it.
  UpdatesGroup *updates = nullptr;
  in.updatesGroup = [&] { return updates = new UpdatesGroup(updater); };
  SettingsWindow window(in);
  window.resize(860, 640);
  window.show();
  expectSurface(take(window, name("general")), QPoint(700, 600));
  // The findings are joined into one string and compared with the empty one, so a failure prints
  // each of them on its own line instead of just a count.
  EXPECT_EQ(AccessibilityAudit::findings(&window).join(u'\n').toStdString(), "");

  window.showSection(SettingsWindow::Section::api);
  const Picture api = take(window, name("api"));
  expectSurface(api, QPoint(840, 620));
  // Nothing waits here: with these inputs the token list has to be there as soon as the section
  // has been shown and its picture taken.
  ASSERT_TRUE(window.apiModel()->list().has_value());
  // The Skill steps, and the REST block under its turned chevron.
  QAbstractButton *developer = nullptr;
  // The button is found by its Chinese accessible name, so this part needs the interface to be in
  // simplified Chinese when the test starts.
  for (auto *button : window.findChildren<QAbstractButton *>())
    if (button->accessibleName() == QStringLiteral("开发者：REST 接口")) developer = button;
  ASSERT_NE(developer, nullptr);
  developer->click();
  for (auto *mode : window.findChildren<SettingsSegmented *>())
    if (mode->accessibleName() == QStringLiteral("接入你的 AI 助手")) mode->pickSegment(1);
  expectSurface(take(window, name("api-skill-developer")), QPoint(840, 620));
  EXPECT_EQ(AccessibilityAudit::findings(&window).join(u'\n').toStdString(), "");

  window.showSection(SettingsWindow::Section::about);
  expectSurface(take(window, name("about")), QPoint(700, 600));
  // Must come after the about section has been shown and before the language changes, because a
  // change of language rebuilds the sections and could leave this pointer behind.
  ASSERT_NE(updates, nullptr);
  EXPECT_TRUE(updates->betaToggle()->isChecked());  // a beta build receives betas by default
  EXPECT_EQ(AccessibilityAudit::findings(&window).join(u'\n').toStdString(), "");

  // A new language rebuilds the sections in it, on the same section.
  window.showSection(SettingsWindow::Section::api);
  // Needed before the choice of language: once translations have been applied, later selections
  // take effect at once.
  LanguagePreferences::shared().applyTranslations();
  LanguagePreferences::shared().setSelection(AppLanguage::english);
  // The first entry of the section list serves as the sign that the rebuild is done. The wait lets
  // events run for up to three seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.sectionList()->item(0)->text() == QStringLiteral("General"); }, 3000));
  EXPECT_EQ(window.section(), SettingsWindow::Section::api);
  expectSurface(take(window, name("api-english")), QPoint(840, 620));
  // The preferences are shared by the whole process, so Chinese is put back for the tests that
  // follow, which look for Chinese texts and names.
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.sectionList()->item(0)->text() == QStringLiteral("通用"); }, 3000));

  // Switching the appearance in the general section applies at once.
  window.showSection(SettingsWindow::Section::general);
  // Segment 1 is light and 2 is dark, so the pick is the opposite of the current run: in the dark
  // run `dark` is true, segment 1 is picked and the theme must report light.
  window.appearance()->pickSegment(dark ? 1 : 2);
  EXPECT_EQ(Theme::instance().isDark(), !dark);
}

TEST_P(SettingsPictures, ProfileSection) {
  ProfileSection::Inputs in;
  in.initialName = QStringLiteral("lin");
  ProfileSection section(in);
  section.resize(640, 240);
  section.setAutoFillBackground(true);
  // Shown on its own, the section has no settings card behind it. Filling it with the surface
  // colour gives the probe the background it expects.
  QPalette pal = section.palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  section.setPalette(pal);
  section.show();
  // Checked after show(), since isVisible() is false for any child of a window not yet shown and
  // would prove nothing before.
  EXPECT_FALSE(section.removeAvatarButton()->isVisible());  // no picture yet
  // Spaces and tabs alone count as no name. The initial name typed back in does allow saving, so
  // the button asks for a name that isn't blank, not for a changed one.
  section.nameField()->setText(QStringLiteral(" \t "));
  EXPECT_FALSE(section.saveButton()->isEnabled());
  section.nameField()->setText(QStringLiteral("lin"));
  EXPECT_TRUE(section.saveButton()->isEnabled());
  expectSurface(take(section, name("profile")), QPoint(630, 230));
  EXPECT_EQ(AccessibilityAudit::findings(&section).join(u'\n').toStdString(), "");
}

TEST_P(SettingsPictures, FeedbackComposer) {
  FeedbackComposer composer(nullptr, QStringLiteral("1.0 (1)"));
  composer.resize(640, 560);
  composer.setAutoFillBackground(true);
  QPalette pal = composer.palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  composer.setPalette(pal);
  composer.show();
  EXPECT_FALSE(composer.submitButton()->isEnabled());
  composer.titleField()->setText(QStringLiteral("导出 PDF 时缺少参考图"));
  composer.setDetails(QStringLiteral("在分享页导出 PDF，第二页的参考图是空白。"));
  EXPECT_TRUE(composer.submitButton()->isEnabled());
  expectSurface(take(composer, name("feedback")), QPoint(630, 550));
  EXPECT_EQ(AccessibilityAudit::findings(&composer).join(u'\n').toStdString(), "");
}

TEST_P(SettingsPictures, CreateTokenSheet) {
  ApiAccessModel model(nullptr);
  CreateApiTokenSheet sheet(&model, false);
  sheet.resize(sheet.sizeHint());
  sheet.show();
  EXPECT_FALSE(sheet.createButton()->isEnabled());  // no name yet
  QTest::keyClicks(sheet.nameField(), QStringLiteral("Claude Desktop"));
  EXPECT_TRUE(sheet.createButton()->isEnabled());
  // The name typed above stays in place, so the button going off again can only come from the
  // missing scopes.
  for (const auto scope : ApiAccessModel::allScopes()) sheet.scopeCheckBox(scope)->setChecked(false);
  EXPECT_FALSE(sheet.createButton()->isEnabled());  // no scope
  sheet.scopeCheckBox(ApiAccessModel::Scope::shots)->setChecked(true);
  QPalette pal = sheet.palette();
  sheet.setAutoFillBackground(true);
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  sheet.setPalette(pal);
  expectSurface(take(sheet, name("create-token")), QPoint(4, 4));
  EXPECT_EQ(AccessibilityAudit::findings(&sheet).join(u'\n').toStdString(), "");
}

TEST_P(SettingsPictures, PaletteAndShortcuts) {
  QStringList asked;
  CommandPalette::Inputs in = palettetest::sampleInputs(asked);
  in.hasProject = [] { return false; };
  CommandPalette palette(in);
  palette.resize(palette.sizeHint());
  palette.show();
  palette.setQuery(QStringLiteral("新建"));
  QListWidget *list = palette.results();
  // The fourth row of the sample results for this query has to be the shot with the thumbnail; a
  // change to the samples or their order moves it. The rectangle is in the viewport's coordinates
  // and is mapped to the palette below.
  const QRect shotRow = list->visualItemRect(list->item(3));
  // The thumbnail (red once loaded) fills the icon column; the other shot shows the grey placeholder.
  const QPoint thumb = list->viewport()->mapTo(&palette, QPoint(shotRow.left() + 8 + 10 + 8, shotRow.center().y() - 3));
  const Picture searched = take(palette, name("palette"));
  expectSurface(searched, QPoint(20, palette.height() - 6));
  // Widget coordinates become image pixels here: at 2x the point (30, 100) is read at pixel (60,
  // 200).
  const QColor thumbColour = searched.image.pixelColor(thumb * searched.image.devicePixelRatio());
  // High red together with low green rules out the grey placeholder, whose channels are about
  // equal and can't meet both limits.
  EXPECT_GT(thumbColour.red(), 200) << thumbColour.name().toStdString();
  EXPECT_LT(thumbColour.green(), 80) << thumbColour.name().toStdString();
  EXPECT_EQ(AccessibilityAudit::findings(&palette).join(u'\n').toStdString(), "");

  bool closed = false;
  ShortcutsSheet sheet([&closed] { closed = true; });
  sheet.setAutoFillBackground(true);
  QPalette pal = sheet.palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  sheet.setPalette(pal);
  sheet.show();
  expectSurface(take(sheet, name("shortcuts")), QPoint(4, 4));
  EXPECT_EQ(AccessibilityAudit::findings(&sheet).join(u'\n').toStdString(), "");
}

TEST_P(SettingsPictures, IdentitySheetsAndOverview) {
  PhoneIdentitySheet phone(nullptr, QStringLiteral("8613800138000"), {}, [] {});
  phone.show();
  expectSurface(take(phone, name("phone-manage")), QPoint(phone.width() - 4, 4));
  // Moves the same sheet on to its unlink step, so the second picture and the audit show that
  // step.
  phone.startUnlink();
  expectSurface(take(phone, name("phone-unlink")), QPoint(phone.width() - 4, 4));
  EXPECT_EQ(AccessibilityAudit::findings(&phone).join(u'\n').toStdString(), "");

  // A current address too long for the box is shortened in its middle.
  const QString longAddress = QStringLiteral("lin.xiaoyu.production-office.coordinator@studio-example.com.cn");
  EmailIdentitySheet email(nullptr, longAddress, {}, [] {});
  email.show();
  const auto *current = email.findChild<KitLabel *>(QStringLiteral("currentEmail"));
  ASSERT_TRUE(current);
  EXPECT_TRUE(current->text().contains(QStringLiteral("…"))) << current->text().toStdString();
  EXPECT_TRUE(current->text().startsWith(QStringLiteral("lin.")));
  EXPECT_TRUE(current->text().endsWith(QStringLiteral(".com.cn")));
  EXPECT_EQ(current->toolTip(), longAddress);
  // Every typed field of the sheets sits in the common field chrome.
  EXPECT_TRUE(dynamic_cast<TextFieldChrome *>(email.emailField()->parentWidget()));
  // The chrome may be the field's parent or its grandparent. A missing grandparent is harmless to
  // the check: dynamic_cast of null gives null, and the expectation fails.
  for (const TextField *f : phone.findChildren<TextField *>())
    EXPECT_TRUE(dynamic_cast<TextFieldChrome *>(f->parentWidget()) ||  // the number in its row
                dynamic_cast<TextFieldChrome *>(f->parentWidget()->parentWidget()))
        << f->placeholderText().toStdString();
  email.emailField()->setText(QStringLiteral("lin.new@example.com"));
  expectSurface(take(email, name("email")), QPoint(email.width() - 4, 4));
  EXPECT_TRUE(email.primaryButton()->isEnabled());
  EXPECT_EQ(AccessibilityAudit::findings(&email).join(u'\n').toStdString(), "");

  LoginMethodsOverview overview(nullptr, [] {});
  overview.resize(560, overview.sizeHint().height());
  overview.setAutoFillBackground(true);
  QPalette pal = overview.palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  overview.setPalette(pal);
  overview.show();
  EXPECT_FALSE(overview.emailValue().has_value());  // no session: both "未绑定"
  expectSurface(take(overview, name("login-methods")), QPoint(overview.width() - 4, overview.height() - 2));
  // A change of appearance redraws its symbols in the new appearance's colours.
  const auto tile = [&overview] {
    // Labels replaced through deleteLater() remain children until their deletion is delivered.
    // Without this the search could return an old symbol after the appearance has changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QLabel *l : overview.findChildren<QLabel *>())
      if (!l->pixmap().isNull()) return l->pixmap().toImage();
    return QImage();
  };
  const QImage before = tile();
  ASSERT_FALSE(before.isNull());
  // Switches to the opposite appearance. The next check follows with no wait, so the symbols have
  // to be redrawn within this call. The run's own appearance is stored again at the end.
  SettingsWindow::setStoredAppearance(Theme::instance().isDark() ? QStringLiteral("light") : QStringLiteral("dark"));
  EXPECT_NE(tile(), before);
  SettingsWindow::setStoredAppearance(QString::fromLatin1(GetParam()));
}

TEST_P(SettingsPictures, AvatarCropSheet) {
  QImage picture(800, 500, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  {
    // The inner block ends the painter before the picture is handed to the crop view.
    QPainter p(&picture);
    // The square is centred: 300 + 100 is half of 800, and 150 + 100 half of 500. It therefore
    // stays under the middle of the circle when the view zooms about its centre.
    p.fillRect(300, 150, 200, 200, QColor(240, 200, 40));
  }
  AvatarCropView crop(picture, [] {}, [](const QImage &) {});
  crop.show();
  crop.setScale(1.5);
  const Picture shot = take(crop, name("avatar-crop"));
  EXPECT_GT(shot.colours, 12);
  // The circle's centre shows the picture's yellow square; the veil darkens the corners.
  const QColor centre = shot.image.pixelColor(shot.image.width() / 2, shot.image.height() / 2);
  // The limits tell the yellow (240, 200, 40) from the blue around it (40, 120, 200), which fails
  // both.
  EXPECT_GT(centre.red(), 200);
  EXPECT_GT(centre.green(), 150);
  // A hairline in the border colour closes the title bar, just above the canvas.
  QWidget *canvas = nullptr;
  // The canvas is recognised by its size alone, so a change of that size in the crop view has to
  // be made here too.
  for (QWidget *child : crop.findChildren<QWidget *>())
    if (child->size() == QSize(420, 360)) canvas = child;
  ASSERT_NE(canvas, nullptr);
  const qreal dpr = shot.image.devicePixelRatio();
  // Half a point above the canvas is the last pixel row before it at either scale. With the canvas
  // at y = 50, 49.5 gives row 49 at 1x and 99 at 2x. Three points above lies within the title
  // bar's fill.
  const QColor line = shot.image.pixelColor(int(10 * dpr), int((canvas->y() - 0.5) * dpr));
  const QColor above = shot.image.pixelColor(int(10 * dpr), int((canvas->y() - 3) * dpr));
  EXPECT_EQ(above, ThemeColors::fillSubtle());
  EXPECT_NE(line, above);
  EXPECT_EQ(AccessibilityAudit::findings(&crop).join(u'\n').toStdString(), "");
}

// The strings serve as more than labels: they end up in the picture names and are passed to
// setStoredAppearance(), so they must be values it knows.
INSTANTIATE_TEST_SUITE_P(Appearances, SettingsPictures, ::testing::Values("light", "dark"));

}  // namespace
