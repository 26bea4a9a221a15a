#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class Preferences;
class QTranslator;

// The user's choice of interface language.
enum class AppLanguage { system, simplified, traditional, english, japanese, korean };

inline constexpr std::array<AppLanguage, 6> kAllAppLanguages{
    AppLanguage::system,  AppLanguage::simplified, AppLanguage::traditional,
    AppLanguage::english, AppLanguage::japanese,   AppLanguage::korean};

QString rawValue(AppLanguage language);
// Exactly one of the six raw values (case-sensitive, untrimmed); anything else gives nothing.
std::optional<AppLanguage> appLanguageFromRaw(const QString &raw);

// Holds the language choice (preference "app.language"), resolves it to a locale identifier and
// keeps the matching translations installed, so QEvent::LanguageChange re-localises open views.
class LanguagePreferences final : public QObject {
  Q_OBJECT
public:
  // The process-wide instance over Preferences::standard(), created on first use.
  static LanguagePreferences &shared();

  explicit LanguagePreferences(Preferences &defaults, QObject *parent = nullptr);
  ~LanguagePreferences() override;

  AppLanguage selection() const { return m_selection; }
  // Writes "app.language" every time; notifies and re-installs translations only on a change.
  void setSelection(AppLanguage language);

  // "zh-Hans", "zh-Hant", "en", "ja" or "ko".
  QString resolvedLanguageCode() const;

  // Installs the translations of the resolved code (if not already installed).
  void applyTranslations();
  // The code whose translations are installed, empty before any are; safe on any thread (documents
  // rendered off the main thread set their text in its faces).
  static QString installedLanguageCode();

  // The system's preferred languages, most preferred first (injectable for tests).
  static void setSystemLanguagesProvider(std::function<QStringList()> provider);
  static QStringList systemLanguages();
  // Best of the five supported identifiers for a preferred-language list; "en" when none fits.
  static QString matchSupported(const QStringList &preferred);

signals:
  void selectionChanged(AppLanguage language);

private:
  Preferences &m_defaults;
  AppLanguage m_selection = AppLanguage::system;
  struct CodeCache {
    AppLanguage selection;
    QStringList languages;
    QString code;
  };
  mutable std::optional<CodeCache> m_codeCache;
  QString m_installedCode;
  std::vector<QTranslator *> m_translators;
};

// Locale built from the resolved language code.
class QLocale;
QLocale appLocale();

class QDateTime;

// Date and time styles of formattedInAppLanguage, as the platform's date format styles name them.
enum class DateStyle { omitted, numeric, abbreviated, longForm, complete };
enum class TimeStyle { omitted, shortened, standard, complete };

// Formats `date` in the application language (the locale of the resolved code) with the user's
// time zone: numeric "12/16/2026", abbreviated "Dec 16, 2026", long "December 16, 2026",
// complete "Wednesday, December 16, 2026"; times "3:04 PM", "3:04:05 PM", "3:04:05 PM GMT+8".
// Locale-appropriate patterns come from ICU. Both styles omitted give empty text.
QString formattedInAppLanguage(const QDateTime &date, DateStyle dateStyle, TimeStyle timeStyle);
// The same in the language of a given code ("zh-Hans", "en", ...).
QString formattedInLanguage(const QDateTime &date, DateStyle dateStyle, TimeStyle timeStyle,
                            const QString &languageCode);
