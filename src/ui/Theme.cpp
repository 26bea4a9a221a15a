/*
 * Resolves the appearance setting to light or dark and applies it to the whole application. A
 * preference change or a portal announcement leads to refresh(), which calls resolveDark() and,
 * only if the result differs, apply() and then changed(). install() sets the style once; before
 * it, refresh() still tracks the state and emits, but apply() does nothing. The desktop's answer
 * is cached in m_systemAnswer, which must be reset before a refresh that should ask again.
 */
#include "ui/Theme.h"

#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "ui/KitStyle.h"
#include "ui/PortalSettings.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace {

const QString kAppearanceKey = QStringLiteral("mac.appearance");
const QString kSchemeGroup = QStringLiteral("org.freedesktop.appearance");
const QString kSchemeKey = QStringLiteral("color-scheme");

class PortalAppearance final : public SystemAppearance {
public:
  std::optional<bool> prefersDark() override {
    // No value from the portal and a value that is not a number both end as "no preference",
    // leaving the decision to the fallbacks in resolveDark().
    const std::optional<QVariant> value = PortalSettings::shared().read(kSchemeGroup, kSchemeKey);
    if (!value) return std::nullopt;
    bool ok = false;
    const uint scheme = value->toUInt(&ok);
    if (!ok || scheme == 0) return std::nullopt;  // 0: no preference
    return scheme == 1;                           // 1: dark, 2: light
  }
};

}  // namespace

QString rawValue(Appearance appearance) {
  switch (appearance) {
  case Appearance::light: return QStringLiteral("light");
  case Appearance::dark: return QStringLiteral("dark");
  case Appearance::system: break;
  }
  return QStringLiteral("system");
}

// The match is exact and case-sensitive: "Dark" gives system.
Appearance appearanceFromRaw(const QString &raw) {
  if (raw == QLatin1String("light")) return Appearance::light;
  if (raw == QLatin1String("dark")) return Appearance::dark;
  return Appearance::system;
}

std::unique_ptr<SystemAppearance> SystemAppearance::portal() { return std::make_unique<PortalAppearance>(); }

Theme &Theme::instance() {
  // Allocated and never deleted, so no destructor runs at exit while other objects may still refer
  // to the theme.
  static Theme *theme = new Theme;
  return *theme;
}

Theme::Theme() : m_system(SystemAppearance::portal()) {
  connect(&Preferences::standard(), &Preferences::changed, this, [this](const QString &key) {
    if (key == kAppearanceKey) refresh();
  });
  // Must come before resolveDark(), which decides by m_appearance.
  m_appearance = appearanceFromRaw(Preferences::standard().stringValue(kAppearanceKey).value_or(QString()));
  m_dark = resolveDark();
  connect(&PortalSettings::shared(), &PortalSettings::settingChanged, this, &Theme::portalSettingChanged);
}

// Goes straight to the portal settings: calling instance() here would construct the theme, which
// may need the answer at once.
void Theme::readSystemAppearanceAhead() { PortalSettings::shared().readAhead(kSchemeGroup, kSchemeKey); }

void Theme::portalSettingChanged(const QString &group, const QString &key) {
  if (group != kSchemeGroup || key != kSchemeKey) return;
  // Without this reset, resolveDark() would reuse the old answer and refresh() would see no
  // change.
  m_systemAnswer.reset();
  refresh();
}

// Takes ownership of the source. A null one is accepted: resolveDark() then skips to its
// fallbacks.
void Theme::setSystemAppearance(std::unique_ptr<SystemAppearance> source) {
  m_system = std::move(source);
  m_systemAnswer.reset();
  refresh();
}

bool Theme::resolveDark() const {
  switch (m_appearance) {
  case Appearance::light: return false;
  case Appearance::dark: return true;
  case Appearance::system: break;
  }
  if (m_system) {
    // The outer optional says whether the desktop was asked, the inner one what it said. "No
    // preference" is therefore remembered too, and the blocking call is not repeated.
    if (!m_systemAnswer) m_systemAnswer = m_system->prefersDark();
    if (*m_systemAnswer) return **m_systemAnswer;
  }
  // The desktop's own palette as a second guess, before our palette replaced it.
  if (!m_installed && qApp) {
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
  }
  return false;
}

void Theme::refresh() {
  const Appearance appearance =
      appearanceFromRaw(Preferences::standard().stringValue(kAppearanceKey).value_or(QString()));
  m_appearance = appearance;
  const bool dark = resolveDark();
  // Going from "system" on a dark desktop to "dark" updates m_appearance but repaints nothing and
  // emits nothing.
  if (dark == m_dark) return;
  m_dark = dark;
  // m_dark is already set because palette() reads it, and the palette is in place before listeners
  // of changed() run.
  apply();
  emit changed(m_dark);
}

void Theme::install() {
  auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
  if (!app) return;
  if (!m_installed) {
    // Resolved again while m_installed is still false, the last time the desktop's own palette can
    // count.
    m_dark = resolveDark();
    // The application takes ownership of the style.
    app->setStyle(new KitStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    m_installed = true;
    // The kit paints its own texts (status names, calendar titles): repaint in the new language.
    connect(&LanguagePreferences::shared(), &LanguagePreferences::selectionChanged, this, [] {
      const auto widgets = QApplication::allWidgets();
      for (QWidget *w : widgets) {
        // Translated texts can differ in width, so layouts need new size hints as well as a
        // repaint.
        w->updateGeometry();
        w->update();
      }
    });
  }
  apply();
}

QPalette Theme::palette() const {
  using ThemeColors::Role;
  auto c = [this](Role role) { return ThemeColors::color(role, m_dark); };
  QPalette p;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, c(Role::windowBackground));
    p.setColor(group, QPalette::WindowText, c(Role::textPrimary));
    p.setColor(group, QPalette::Base, c(Role::fieldBackground));
    p.setColor(group, QPalette::AlternateBase, c(Role::fillSubtle));
    p.setColor(group, QPalette::Text, c(Role::textPrimary));
    p.setColor(group, QPalette::Button, c(Role::surface));
    p.setColor(group, QPalette::ButtonText, c(Role::textPrimary));
    p.setColor(group, QPalette::BrightText, c(Role::onAccent));
    p.setColor(group, QPalette::ToolTipBase, c(Role::surface));
    p.setColor(group, QPalette::ToolTipText, c(Role::textSecondary));
    p.setColor(group, QPalette::PlaceholderText, c(Role::textTertiary));
    p.setColor(group, QPalette::Light, c(Role::surface));
    p.setColor(group, QPalette::Midlight, c(Role::fillSubtle));
    p.setColor(group, QPalette::Mid, c(Role::border));
    p.setColor(group, QPalette::Dark, c(Role::border));
    p.setColor(group, QPalette::Shadow, c(Role::border));
    p.setColor(group, QPalette::Link, c(Role::accent));
    QColor highlight = c(Role::accent);
    // A translucent accent lets selected text keep the primary text colour.
    highlight.setAlphaF(0.18f);
    p.setColor(group, QPalette::Highlight, highlight);
    p.setColor(group, QPalette::HighlightedText, c(Role::textPrimary));
  }
  // Must follow the loop, which gave the Disabled group the primary text colours as well.
  p.setColor(QPalette::Disabled, QPalette::Text, c(Role::textTertiary));
  p.setColor(QPalette::Disabled, QPalette::WindowText, c(Role::textTertiary));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c(Role::textTertiary));
  return p;
}

void Theme::apply() {
  if (!m_installed) return;
  auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
  if (!app) return;
  QApplication::setPalette(palette());
  const auto widgets = QApplication::allWidgets();
  // Widgets that paint with theme colours directly do not depend on the palette, so each is asked
  // to repaint.
  for (QWidget *w : widgets) w->update();
}
