#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Preferences;
class QPalette;

// The appearance setting "mac.appearance": "system", "light" or "dark".
enum class Appearance { system, light, dark };
QString rawValue(Appearance appearance);
Appearance appearanceFromRaw(const QString &raw);  // anything unknown is "system"

// What the desktop prefers. The default reads the xdg-desktop-portal "color-scheme" setting over
// D-Bus; tests inject a fake.
class SystemAppearance {
public:
  virtual ~SystemAppearance() = default;
  // True for dark, false for light, nothing when the desktop has no preference or cannot be asked.
  virtual std::optional<bool> prefersDark() = 0;
  static std::unique_ptr<SystemAppearance> portal();
};

// The application's look: the Fusion style with the kit's proxy style and a palette built from the
// theme roles, in the light or the dark appearance. Follows "mac.appearance" and, for "system",
// the desktop's preference, falling back to the palette's lightness and then to light.
class Theme final : public QObject {
  Q_OBJECT
public:
  static Theme &instance();
  // Asks the desktop for its colour scheme now, so the theme made next finds the answer.
  static void readSystemAppearanceAhead();

  bool isDark() const { return m_dark; }
  Appearance appearance() const { return m_appearance; }

  // Reads the preference again (and the desktop's answer once it announced a change) and
  // re-applies when anything changed.
  void refresh();
  // Installs style and palette on the application (once at start; refresh() keeps them current).
  void install();

  void setSystemAppearance(std::unique_ptr<SystemAppearance> source);

  QPalette palette() const;

signals:
  // The resolved appearance changed: drop cached pixmaps and repaint.
  void changed(bool dark);

private slots:
  // The desktop portal announced a settings change (the colour scheme among others).
  void portalSettingChanged(const QString &group, const QString &key);

private:
  Theme();
  bool resolveDark() const;
  void apply();

  Appearance m_appearance = Appearance::system;
  bool m_dark = false;
  bool m_installed = false;
  std::unique_ptr<SystemAppearance> m_system;
  // The desktop's answer, asked once (a blocking call) until it announces a change or the source
  // is replaced.
  mutable std::optional<std::optional<bool>> m_systemAnswer;
};
