#include "platform/LanguagePreferences.h"

#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QHash>
#include <QLibraryInfo>
#include <QResource>
#include <QTranslator>
#include <mutex>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

const QString kLanguageKey = QStringLiteral("app.language");

// The code of the installed translations, for readers on other threads.
std::mutex installedCodeMutex;
QString installedCodeValue;  // guarded by installedCodeMutex

// Installs or removes a translator: texts looked up before are forgotten before the change
// (widgets look theirs up again while it is announced) and after it (a lookup on another thread
// may have met it half made).
template <class Apply>
void changeTranslators(Apply &&apply) {
  qvtr_detail::translationsChanged();
  apply();
  qvtr_detail::translationsChanged();
}

std::function<QStringList()> &systemProvider() {
  static std::function<QStringList()> provider = [] { return QLocale::system().uiLanguages(); };
  return provider;
}

// The translation files, by name, read once from the resource tree (a directory listing would make
// a file info of every file of every language).
const QStringList &translationFiles() {
  struct Folder : QResource {
    using QResource::children;
    using QResource::QResource;
  };
  static const QStringList names = [] {
    QStringList all = Folder(QStringLiteral(":/i18n")).children();
    all.sort();
    return all;
  }();
  return names;
}

// Translation files carry the code with "_" ("zh_Hant"); Simplified Chinese is the source.
QString fileSuffix(const QString &code) {
  QString s = code;
  s.replace(QLatin1Char('-'), QLatin1Char('_'));
  return QStringLiteral("_") + s + QStringLiteral(".qm");
}

}  // namespace

QString rawValue(AppLanguage language) {
  switch (language) {
    case AppLanguage::system: return QStringLiteral("system");
    case AppLanguage::simplified: return QStringLiteral("zh-Hans");
    case AppLanguage::traditional: return QStringLiteral("zh-Hant");
    case AppLanguage::english: return QStringLiteral("en");
    case AppLanguage::japanese: return QStringLiteral("ja");
    case AppLanguage::korean: return QStringLiteral("ko");
  }
  return QStringLiteral("system");
}

std::optional<AppLanguage> appLanguageFromRaw(const QString &raw) {
  for (AppLanguage language : kAllAppLanguages)
    if (rawValue(language) == raw) return language;
  return std::nullopt;
}

LanguagePreferences &LanguagePreferences::shared() {
  static LanguagePreferences *instance = new LanguagePreferences(Preferences::standard());
  return *instance;
}

LanguagePreferences::LanguagePreferences(Preferences &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults) {
  if (const auto stored = defaults.stringValue(kLanguageKey))
    m_selection = appLanguageFromRaw(*stored).value_or(AppLanguage::system);
}

LanguagePreferences::~LanguagePreferences() {
  for (QTranslator *t : m_translators) changeTranslators([t] { QCoreApplication::removeTranslator(t); });
  qDeleteAll(m_translators);
}

void LanguagePreferences::setSelection(AppLanguage language) {
  if (language == m_selection) {
    m_defaults.setValue(kLanguageKey, rawValue(language));
    return;
  }
  m_selection = language;
  m_defaults.setValue(kLanguageKey, rawValue(language));
  if (!m_installedCode.isNull()) applyTranslations();
  emit selectionChanged(language);
}

void LanguagePreferences::setSystemLanguagesProvider(std::function<QStringList()> provider) {
  systemProvider() = std::move(provider);
}

QStringList LanguagePreferences::systemLanguages() { return systemProvider()(); }

QString LanguagePreferences::matchSupported(const QStringList &preferred) {
  for (const QString &raw : preferred) {
    const QString tag = raw.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString primary = tag.section(QLatin1Char('-'), 0, 0);
    if (primary == QLatin1String("zh")) {
      if (tag.contains(QLatin1String("hant")) || tag.endsWith(QLatin1String("-tw")) ||
          tag.endsWith(QLatin1String("-hk")) || tag.endsWith(QLatin1String("-mo")))
        return QStringLiteral("zh-Hant");
      return QStringLiteral("zh-Hans");
    }
    if (primary == QLatin1String("en")) return QStringLiteral("en");
    if (primary == QLatin1String("ja")) return QStringLiteral("ja");
    if (primary == QLatin1String("ko")) return QStringLiteral("ko");
  }
  return QStringLiteral("en");
}

QString LanguagePreferences::installedLanguageCode() {
  const std::lock_guard lock(installedCodeMutex);
  return installedCodeValue;
}

QString LanguagePreferences::resolvedLanguageCode() const {
  const QStringList languages = systemLanguages();
  if (m_codeCache && m_codeCache->selection == m_selection && m_codeCache->languages == languages)
    return m_codeCache->code;
  QString code;
  switch (m_selection) {
    case AppLanguage::system: code = matchSupported(languages); break;
    default: code = rawValue(m_selection); break;
  }
  m_codeCache = CodeCache{m_selection, languages, code};
  return code;
}

void LanguagePreferences::applyTranslations() {
  const QString code = resolvedLanguageCode();
  if (code == m_installedCode) return;
  for (QTranslator *t : m_translators) changeTranslators([t] { QCoreApplication::removeTranslator(t); });
  qDeleteAll(m_translators);
  m_translators.clear();
  m_installedCode = code;
  {
    const std::lock_guard lock(installedCodeMutex);
    installedCodeValue = code;
  }
  const QString suffix = fileSuffix(code);
  const QString folder = QStringLiteral(":/i18n/");
  for (const QString &name : translationFiles()) {
    if (!name.endsWith(suffix)) continue;
    auto *translator = new QTranslator;
    if (translator->load(folder + name)) {
      changeTranslators([translator] { QCoreApplication::installTranslator(translator); });
      m_translators.push_back(translator);
    } else {
      delete translator;
    }
  }
  // Qt's own texts (file dialogs, standard buttons) in the same language; English needs none.
  static const QHash<QString, QString> qtNames{{QStringLiteral("zh-Hans"), QStringLiteral("qtbase_zh_CN")},
                                               {QStringLiteral("zh-Hant"), QStringLiteral("qtbase_zh_TW")},
                                               {QStringLiteral("ja"), QStringLiteral("qtbase_ja")},
                                               {QStringLiteral("ko"), QStringLiteral("qtbase_ko")}};
  if (const QString qtName = qtNames.value(code); !qtName.isEmpty()) {
    auto *translator = new QTranslator;
    if (translator->load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      changeTranslators([translator] { QCoreApplication::installTranslator(translator); });
      m_translators.push_back(translator);
    } else {
      delete translator;
    }
  }
  // Installing or removing a translator sends QEvent::LanguageChange to every widget.
}

QLocale appLocale() { return QLocale(LanguagePreferences::shared().resolvedLanguageCode()); }

namespace {

// ICU skeletons: the fields wanted, the locale decides their order and punctuation.
const char16_t *dateSkeleton(DateStyle style) {
  switch (style) {
    case DateStyle::omitted: return u"";
    case DateStyle::numeric: return u"yMd";
    case DateStyle::abbreviated: return u"yMMMd";
    case DateStyle::longForm: return u"yMMMMd";
    case DateStyle::complete: return u"yMMMMEEEEd";
  }
  return u"";
}

const char16_t *timeSkeleton(TimeStyle style) {
  switch (style) {
    case TimeStyle::omitted: return u"";
    case TimeStyle::shortened: return u"jmm";
    case TimeStyle::standard: return u"jmmss";
    case TimeStyle::complete: return u"jmmssz";
  }
  return u"";
}

QString fromIcu(const icu::UnicodeString &text) {
  return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

}  // namespace

QString formattedInLanguage(const QDateTime &date, DateStyle dateStyle, TimeStyle timeStyle,
                            const QString &languageCode) {
  if (!date.isValid()) return {};
  const icu::UnicodeString skeleton =
      icu::UnicodeString(dateSkeleton(dateStyle)) + icu::UnicodeString(timeSkeleton(timeStyle));
  if (skeleton.isEmpty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(languageCode.toStdString(), status);
  if (U_FAILURE(status)) return {};
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
  if (U_FAILURE(status)) return {};
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  format.adoptTimeZone(icu::TimeZone::createDefault());
  icu::UnicodeString out;
  format.format(static_cast<UDate>(date.toMSecsSinceEpoch()), out);
  return fromIcu(out);
}

QString formattedInAppLanguage(const QDateTime &date, DateStyle dateStyle, TimeStyle timeStyle) {
  return formattedInLanguage(date, dateStyle, timeStyle, LanguagePreferences::shared().resolvedLanguageCode());
}
