/*
 * Checks the look that the whole application shares: colours for light and dark, the choice
 * between the two, scroll bars, symbol pictures, and how pop-ups draw on a server without
 * compositing. Theme, Preferences, PortalSettings and Compositing are shared instances, so the
 * appearance tests change them in place and a fixture puts the appearance back. A changed
 * preference or a portal announcement must have reached Theme by the next line, without a turn of
 * the event loop. FakeAppearance answers for the desktop, while the last two tests need a real
 * display.
 */
#include "TestDisplay.h"
#include "ui/Compositing.h"
#include "ui/OverlayScrollers.h"
#include "platform/Preferences.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/PortalSettings.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDBusVariant>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ThemeColors::Role;

// Gives a fixed answer in place of the desktop's; nullopt stands for a desktop that has none.
// Theme takes the object over through a unique_ptr, so the number of questions is counted in an
// int that the test can still read.
class FakeAppearance final : public SystemAppearance {
public:
  explicit FakeAppearance(std::optional<bool> dark, int *asked = nullptr) : m_dark(dark), m_asked(asked) {}
  std::optional<bool> prefersDark() override {
    // The counter is optional; without one the question is answered but not counted.
    if (m_asked) ++*m_asked;
    return m_dark;
  }

private:
  std::optional<bool> m_dark;
  int *m_asked;
};

struct RoleCase {
  Role role;
  QRgb light;
  QRgb dark;
};

TEST(ThemeColors, RolesResolvePerAppearance) {
  // The appearance is passed as an argument, so the result does not depend on what Theme is set
  // to. The values carry their alpha byte, so opacity is compared too. success has one value for
  // both appearances; the other roles differ.
  for (const RoleCase &c : {RoleCase{Role::textPrimary, 0xFF171717, 0xFFEEEEE5},
                            RoleCase{Role::textTertiary, 0xFF77716B, 0xFF97948C},
                            RoleCase{Role::surface, 0xFFFFFFFF, 0xFF222221},
                            RoleCase{Role::accent, 0xFF050505, 0xFFF7F7F4},
                            RoleCase{Role::onAccent, 0xFFFFFFFF, 0xFF111110},
                            RoleCase{Role::danger, 0xFFC4473F, 0xFFF07A70},
                            RoleCase{Role::success, 0xFF34C759, 0xFF34C759},
                            RoleCase{Role::teamAvatarText, 0xFF7A5630, 0xFFC8A87A}}) {
    EXPECT_EQ(ThemeColors::color(c.role, false).rgba(), c.light) << int(c.role);
    EXPECT_EQ(ThemeColors::color(c.role, true).rgba(), c.dark) << int(c.role);
  }
}

TEST(ThemeColors, DerivedRoles) {
  const QColor soft = ThemeColors::color(Role::borderSoft, true);
  // rgb() leaves the opacity out, so colour and alpha are checked apart.
  EXPECT_EQ(soft.rgb(), QColor(0x3B, 0x3A, 0x37).rgb());
  // The margin allows for alpha kept in whole steps: 0.7 stored in 8 bits is 179/255, about 0.702.
  EXPECT_NEAR(soft.alphaF(), 0.7, 0.005);
  for (bool dark : {false, true})
    EXPECT_EQ(ThemeColors::color(Role::fieldBorder, dark), ThemeColors::color(Role::border, dark));
  // The first avatar colour must stay the same as the team avatar's fill in light.
  EXPECT_EQ(avatarPalette()[0].fill.light, ThemeColors::pair(Role::teamAvatarFill).light);
  EXPECT_NEAR(ThemeExtras::loginMethodWarnFill.resolve(true).alphaF(), 0.13, 0.005);
}

// Theme and Preferences outlive each test, so without this the next one would start with the last
// stored choice and the last fake. The key is removed, a desktop without an answer is set, and
// refresh() makes Theme take up both.
struct AppearanceFixture : ::testing::Test {
  void TearDown() override {
    Preferences::standard().remove(QStringLiteral("mac.appearance"));
    Theme::instance().setSystemAppearance(std::make_unique<FakeAppearance>(std::nullopt));
    Theme::instance().refresh();
  }
};

TEST_F(AppearanceFixture, PreferenceAndSystemDecideTheAppearance) {
  Theme &theme = Theme::instance();
  theme.install();
  // The desktop says dark all through the first part, so "light" below can only win by the
  // preference overruling it.
  theme.setSystemAppearance(std::make_unique<FakeAppearance>(true));
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
  EXPECT_TRUE(theme.isDark());
  // No refresh() follows: storing the value has to be enough for Theme to change.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("light"));
  EXPECT_FALSE(theme.isDark());
  EXPECT_EQ(ThemeColors::surface(), QColor(0xFF, 0xFF, 0xFF));
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("dark"));
  EXPECT_TRUE(theme.isDark());
  // The application's palette must turn with the theme and not just the isDark() flag.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), ThemeColors::color(Role::windowBackground, true));
  // Unknown values follow the system; no desktop answer gives light.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("sepia"));
  theme.setSystemAppearance(std::make_unique<FakeAppearance>(std::nullopt));
  EXPECT_FALSE(theme.isDark());
}

// Asking the desktop blocks: its answer is kept until it announces a change of colour scheme.
TEST_F(AppearanceFixture, TheDesktopIsAskedAgainOnlyAfterItAnnouncesAChange) {
  Theme &theme = Theme::instance();
  theme.install();
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
  int asked = 0;
  // Setting the source and the three calls after it lead to one question in all.
  theme.setSystemAppearance(std::make_unique<FakeAppearance>(true, &asked));
  theme.refresh();
  theme.install();
  theme.refresh();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(theme.isDark());
  const auto announce = [](const char *group, const char *key) {
    // The receiver is called by name through the meta-object, so no D-Bus signal is needed. In the
    // same thread the call runs at once, and asked can be read right after it.
    QMetaObject::invokeMethod(&PortalSettings::shared(), "portalSettingChanged", Q_ARG(QString, QString::fromLatin1(group)),
                              Q_ARG(QString, QString::fromLatin1(key)), Q_ARG(QDBusVariant, QDBusVariant(1u)));
  };
  // Same group but another key: the kept answer stays and the count remains at 1. The color-scheme
  // key then drops it, and the count goes to 2.
  announce("org.freedesktop.appearance", "accent-color");
  EXPECT_EQ(asked, 1);
  announce("org.freedesktop.appearance", "color-scheme");
  EXPECT_EQ(asked, 2);
  // A preference of its own asks nothing.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("light"));
  EXPECT_FALSE(theme.isDark());
  EXPECT_EQ(asked, 2);
}

TEST_F(AppearanceFixture, OverlayScrollBarsWhateverTheDesktopSays) {
  Theme::instance().install();
  // Asked without naming a widget, so the answer is the style's general one and not that of a
  // single scroll area.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ScrollBar_Transient), 1);
  EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), 7);
}

// A scroll area set to always show its bars is put back on bars that show while scrolling, both
// ways, thin; a null area is no fault.
TEST(OverlayScrollers, BothBarsOfAnAreaFollowTheKit) {
  QScrollArea area;
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  OverlayScrollers::apply(&area);
  EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // Width for the upright bar and height for the flat one: both are the bar's thickness.
  EXPECT_EQ(area.verticalScrollBar()->width(), 7);
  EXPECT_EQ(area.horizontalScrollBar()->height(), 7);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // a chosen "never" stays
  OverlayScrollers::apply(&area);
  EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  OverlayScrollers::apply(nullptr);
}

// The bars' overflow icons are made when first drawn, as the style's own.
TEST_F(AppearanceFixture, OverflowIconsDrawAsTheBaseStyles) {
  Theme::instance().install();
  auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
  ASSERT_NE(style, nullptr);
  for (const auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QImage ours = QApplication::style()->standardIcon(icon).pixmap(16).toImage();
    // baseStyle() is the style that the installed one wraps, asked for the same icon at the same
    // size; the images are then compared by their pixels.
    const QImage base = style->baseStyle()->standardIcon(icon).pixmap(16).toImage();
    // Two null images would be equal, and the comparison below would pass without an icon on
    // either side.
    ASSERT_FALSE(base.isNull());
    EXPECT_EQ(ours, base) << int(icon);
  }
}

// Works in both directions: each listed name must have a picture with something painted in it, and
// each row of the table must be in the list. A symbol added on one side alone is caught here.
TEST(SymbolsTable, EveryNameResolvesAndEveryRowIsUsed) {
  QSet<QString> used;
  for (const char *name : SymbolNames::all) {
    const QString n = QString::fromLatin1(name);
    EXPECT_TRUE(Symbols::contains(n)) << name;
    used.insert(n);
    const QImage img = Symbols::pixmap(n, 16, Qt::red).toImage();
    bool painted = false;
    // Both loop conditions look at painted, so the search ends at the first pixel that is not
    // fully transparent.
    for (int y = 0; y < img.height() && !painted; ++y)
      for (int x = 0; x < img.width() && !painted; ++x) painted = qAlpha(img.pixel(x, y)) > 0;
    EXPECT_TRUE(painted) << name;
  }
  for (auto it = Symbols::table().cbegin(); it != Symbols::table().cend(); ++it)
    EXPECT_TRUE(used.contains(it.key())) << qPrintable(it.key());
}

TEST(SymbolsTable, TintAndSize) {
  const QImage img = Symbols::pixmap(QStringLiteral("checkmark"), 11.4, QColor(0, 0, 255), 2.0).toImage();
  // 11.4 times 2.0 is 22.8, yet the size is 22, twice 11, and not the 23 that rounding the product
  // would give.
  EXPECT_EQ(img.size(), QSize(22, 22));
  bool blue = false;
  // Pixels that are not fully opaque, such as smoothed edges, are left out of the colour check.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) == 255) blue = qBlue(img.pixel(x, y)) == 255 && qRed(img.pixel(x, y)) == 0;
  EXPECT_TRUE(blue);
}

}  // namespace

namespace {

// A bare X server has no compositing manager; one taking the "_NET_WM_CM_S0" selection and
// leaving again (its connection closing) is followed both ways, once each.
TEST(CompositingOnDisplay, FollowsTheCompositingManagerComingAndGoing) {
  Compositing &compositing = Compositing::instance();
  if (TestDisplay::kind() == QLatin1String("wayland")) {
    EXPECT_TRUE(compositing.isActive());  // a Wayland compositor always composites
    return;
  }
  ASSERT_EQ(TestDisplay::kind(), QStringLiteral("x11"));
  EXPECT_FALSE(compositing.isActive());
  QSignalSpy changes(&compositing, &Compositing::changed);
  {
    // Lives for this block alone; its destruction at the closing brace is the manager leaving.
    TestDisplay::CompositorStandIn compositor;
    ASSERT_TRUE(compositor.owns());
    // The news comes from the X server as an event, so the event loop has to run while waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return compositing.isActive(); }));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !compositing.isActive(); }));
  // Exactly two: reporting the same state twice would make more. The size is asserted first
  // because the lines below index into the list.
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[0][0].toBool(), true);
  EXPECT_EQ(changes[1][0].toBool(), false);
}

// Without a compositor the application's own pop-up windows, a menu and a tooltip, draw opaque:
// their corners on the X server are the menu's surface, never black.
TEST(CompositingOnDisplay, MenusAndTipsAreOpaqueWithoutOne) {
  if (TestDisplay::kind() == QLatin1String("wayland")) return;  // composited: the X11 case only
  ASSERT_EQ(TestDisplay::kind(), QStringLiteral("x11"));
  ASSERT_FALSE(Compositing::instance().isActive());
  QWidget window;
  window.setGeometry(50, 50, 600, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QMenu menu(&window);
  menu.addAction(QStringLiteral("新建项目"));
  menu.addAction(QStringLiteral("打印分镜板…"));
  menu.popup(window.mapToGlobal(QPoint(40, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QToolTip::showText(window.mapToGlobal(QPoint(300, 200)), QStringLiteral("拖动调整大小"), &window);
  // The tooltip is made by Qt and there is no pointer to it, so it is looked for among the
  // top-level widgets by its window type.
  ASSERT_TRUE(QTest::qWaitFor([] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::ToolTip && w->isVisible()) return true;
    return false;
  }));
  // One turn of the event loop handles what is pending before the screen is read.
  QTest::qWait(0);
  for (QWidget *w : QApplication::topLevelWidgets()) {
    // Leaves just the menu and the visible tooltip; the window itself and hidden top-level widgets
    // are passed over.
    if (!w->isVisible() || (w->windowType() != Qt::ToolTip && w != &menu)) continue;
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_FALSE(w->testAttribute(Qt::WA_TranslucentBackground));
    const QRect frame = w->geometry();
    // Window 0 stands for the whole screen, so this reads what the server shows at that place and
    // not what the widget would paint by itself. The far corner uses width minus 3: the last pixel
    // is width minus 1, and two further in matches the (2, 2) at the near corner.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    ASSERT_FALSE(shown.isNull());
    // Just inside the frame line a tooltip draws.
    for (const QPoint corner : {QPoint(2, 2), QPoint(shown.width() - 3, shown.height() - 3)})
      EXPECT_GT(qGray(shown.pixel(corner)), 40) << corner.x() << "," << corner.y();
  }
}

}  // namespace
