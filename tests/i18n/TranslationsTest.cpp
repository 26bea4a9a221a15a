// Every text a folder looks up has a translation in each of the four languages, with the same
// placeholders. One row per folder of src/ that has translations.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct FolderTexts {
  const char *folder;                  // the row's name and the first source folder
  std::vector<const char *> sources;   // further folders or files under src/ read with it
  std::vector<const char *> tsFolders; // .ts files read together (the row's own first)
  int minimumKeys;                     // guards against a lookup the pattern no longer sees
  bool headerFiles = false;            // texts also live in headers
  bool hanOnly = true;                 // keys without a Han character are not looked up
  std::vector<const char *> extraPatterns = {};  // more ways the folder names its texts (one capture)
  std::vector<const char *> requiredKeys = {};   // texts that must be among the keys found
};

void PrintTo(const FolderTexts &row, std::ostream *os) { *os << row.folder; }

// The lookups of qvtr() and QV_TR_NOOP(), with or without a named meaning.
const char *const kLookup = R"re((?:qvtr|QV_TR_NOOP)\((?:QvMeaning\{"[a-z]+"\}, )?"((?:[^"\\]|\\.)*)")re";

const std::vector<FolderTexts> &rows() {
  static const std::vector<FolderTexts> table = {
      {"app", {}, {"app", "auth"}, 16, false, true, {R"re(\{[A-Za-z_]+, "((?:[^"\\]|\\.)*)"\})re", R"re(add\([A-Za-z_]+, "((?:[^"\\]|\\.)*)")re"}},
      {"auth", {}, {"auth"}, 16, false, true, {R"re(\{[A-Za-z_]+, "((?:[^"\\]|\\.)*)"\})re", R"re(add\([A-Za-z_]+, "((?:[^"\\]|\\.)*)")re"}},
      {"backend", {}, {"backend"}, 1},
      {"board", {}, {"board"}, 5, false, false},
      {"collab", {}, {"collab"}, 121, false, false, {R"re(\{QStringLiteral\("[a-z_]+"\), "((?:[^"\\]|\\.)*)"\})re"}, {"备注/机位"}},
      {"editing", {}, {"editing"}, 26},
      {"export", {}, {"export"}, 61},
      {"home", {}, {"home"}, 21},
      {"images", {}, {"images"}, 5},
      {"import", {}, {"import"}, 50},
      {"library", {}, {"library"}, 21},
      {"model", {}, {"model", "schedule"}, 1},
      {"palette", {}, {"palette"}, 11},
      {"platform", {}, {"platform"}, 1},
      {"richtext", {}, {"richtext"}, 1},
      {"schedule", {"model/ShootingScheduleGroup.cpp", "model/ScheduleGrouping.cpp"}, {"schedule", "model"}, 41},
      {"script", {}, {"script"}, 61},
      {"settings", {}, {"settings"}, 11},
      {"shootday", {}, {"shootday"}, 101, true},
      {"shots", {}, {"shots"}, 61, false, false},
      {"sync", {}, {"sync"}, 1},
      {"table", {}, {"table"}, 31},
      {"team", {}, {"team"}, 101},
      {"ui", {}, {"ui"}, 1},
      {"web", {}, {"web"}, 2},
      {"workspace", {}, {"workspace"}, 51, false, false},
  };
  return table;
}

QStringList sourceFiles(const FolderTexts &row) {
  const QString src = TestEnv::sourceDir() + QStringLiteral("/src/");
  QStringList patterns{QStringLiteral("*.cpp")};
  if (row.headerFiles) patterns << QStringLiteral("*.h");
  QStringList files;
  QStringList places{QString::fromLatin1(row.folder)};
  for (const char *s : row.sources) places << QString::fromLatin1(s);
  for (const QString &place : places) {
    if (place.endsWith(QLatin1String(".cpp")) || place.endsWith(QLatin1String(".h"))) {
      files << src + place;
      continue;
    }
    QDirIterator it(src + place, patterns, QDir::Files);
    while (it.hasNext()) files << it.next();
  }
  return files;
}

QSet<QString> keysOf(const FolderTexts &row) {
  std::vector<QRegularExpression> patterns{QRegularExpression(QString::fromLatin1(kLookup))};
  for (const char *p : row.extraPatterns) patterns.emplace_back(QString::fromLatin1(p));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QSet<QString> keys;
  for (const QString &path : sourceFiles(row)) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const QRegularExpression &re : patterns) {
      auto m = re.globalMatch(text);
      while (m.hasNext()) {
        QString key = m.next().captured(1);
        key.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (!row.hanOnly || key.contains(han)) keys.insert(key);
      }
    }
  }
  return keys;
}

// Placeholders of one kind, positional forms ("%1$@") counted with the plain ones.
int placeholders(const QString &text, const char *kind) {
  return int(text.count(QRegularExpression(QStringLiteral("%(\\d\\$)?") + QRegularExpression::escape(QString::fromLatin1(kind)))));
}

class FolderTranslations : public ::testing::TestWithParam<FolderTexts> {};

TEST_P(FolderTranslations, EveryTextHasAllFourLanguages) {
  const FolderTexts &row = GetParam();
  const QSet<QString> keys = keysOf(row);
  ASSERT_GE(keys.size(), row.minimumKeys);
  for (const char *required : row.requiredKeys) EXPECT_TRUE(keys.contains(QString::fromUtf8(required))) << required;
  QStringList gaps;
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    QHash<QString, QString> entries;
    for (const char *ts : row.tsFolders)
      entries.insert(TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/%1_%2.ts")
                                                                   .arg(QString::fromLatin1(ts), QString::fromLatin1(lang))));
    for (const QString &key : keys) {
      const QString text = entries.value(key);
      bool kept = true;
      for (const char *kind : {"@", "lld"}) kept = kept && placeholders(key, kind) == placeholders(text, kind);
      if (text.isEmpty() || !kept) gaps << QString::fromLatin1(lang) + QStringLiteral(": ") + key;
    }
  }
  gaps.sort();
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderTranslations, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<FolderTexts> &info) { return std::string(info.param.folder); });

// Every folder with .ts files has a row, so a new folder's texts are checked from the start.
TEST(FolderTranslations, EveryTranslatedFolderHasARow) {
  QSet<QString> covered;
  for (const FolderTexts &row : rows())
    for (const char *ts : row.tsFolders) covered.insert(QString::fromLatin1(ts));
  static const QRegularExpression name(QStringLiteral("^(.+)_en\\.ts$"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/i18n"), {QStringLiteral("*_en.ts")}, QDir::Files);
  QStringList missing;
  while (it.hasNext()) {
    const QString folder = name.match(QFileInfo(it.next()).fileName()).captured(1);
    if (!covered.contains(folder)) missing << folder;
  }
  missing.sort();
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

struct TsMessage {
  QString folder;
  QString language;
  QString context;
  QString source;
  QString translation;  // plural forms joined by " | "
};

std::vector<TsMessage> allTsMessages() {
  std::vector<TsMessage> out;
  static const QRegularExpression name(QStringLiteral("^([a-z]+)_([A-Za-z_]+)\\.ts$"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/i18n"), {QStringLiteral("*.ts")}, QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    const auto m = name.match(QFileInfo(path).fileName());
    EXPECT_TRUE(m.hasMatch()) << path.toStdString();
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    TsMessage message{m.captured(1), m.captured(2), {}, {}, {}};
    QStringList forms;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        if (xml.name() == QLatin1String("name")) message.context = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("numerusform")) forms << xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) forms.clear();
      } else if (xml.isCharacters() && !xml.isWhitespace() && forms.isEmpty()) {
        message.translation = xml.text().toString();
      } else if (xml.isEndElement() && xml.name() == QLatin1String("translation")) {
        if (!forms.isEmpty()) message.translation = forms.join(QStringLiteral(" | "));
        out.push_back(message);
        message.translation.clear();
      }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  }
  return out;
}

// All folders' translations of a language are loaded together and looked up in one context, so
// the file loaded last answers for a source text every folder shares. A text must therefore read
// the same in every folder; a text with two meanings names each one (QvMeaning) instead.
TEST(FolderTranslations, ASharedSourceTextReadsTheSameInEveryFolder) {
  QMap<QString, QMap<QString, QStringList>> readings;  // language/context/source -> text -> folders
  const std::vector<TsMessage> messages = allTsMessages();
  ASSERT_GT(messages.size(), 1000u);
  for (const TsMessage &m : messages)
    readings[m.language + u'/' + m.context + u'/' + m.source][m.translation] << m.folder;
  QStringList clashes;
  for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
    if (it->size() < 2) continue;
    QStringList texts;
    for (auto r = it->cbegin(); r != it->cend(); ++r) texts << QStringLiteral("\"%1\" (%2)").arg(r.key(), r->join(u','));
    clashes << it.key() + QStringLiteral(": ") + texts.join(QStringLiteral(" vs "));
  }
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// A lookup that names its meaning finds it in its folder's context "qv/<meaning>" in every
// language; the plain entry of another folder must not answer for it.
TEST(FolderTranslations, EveryNamedMeaningHasItsOwnEntries) {
  QSet<QString> entries;  // folder/language/context/source
  for (const TsMessage &m : allTsMessages()) entries.insert(QStringList{m.folder, m.language, m.context, m.source}.join(u'/'));
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\(QvMeaning\{"([a-z]+)"\}, "((?:[^"\\]|\\.)*)")re"));
  QStringList missing;
  int calls = 0;
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString folder = QFileInfo(path).dir().dirName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const auto hit = m.next();
      ++calls;
      for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
        const QString key = QStringList{folder, QString::fromLatin1(lang), QStringLiteral("qv/") + hit.captured(1), hit.captured(2)}.join(u'/');
        if (!entries.contains(key)) missing << key;
      }
    }
  }
  EXPECT_GE(calls, 2);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// Korean and English text reads as one language: no corner brackets, and a status counted on a
// document or a legend is called by the status's own word.
TEST(FolderTranslations, KoreanAndEnglishReadAsOneLanguage) {
  const std::vector<TsMessage> messages = allTsMessages();
  QHash<QString, QString> statusWords;  // language/status → the status's word
  for (const TsMessage &m : messages)
    if (m.folder == QLatin1String("model") && m.context == QLatin1String("qv")) statusWords.insert(m.language + u'/' + m.source, m.translation);
  QStringList wrong;
  for (const TsMessage &m : messages) {
    if (m.language != QLatin1String("ko") && m.language != QLatin1String("en")) continue;
    if (m.translation.contains(u'「') || m.translation.contains(u'」'))
      wrong << QStringLiteral("brackets %1/%2: %3").arg(m.folder, m.language, m.translation);
  }
  for (const TsMessage &m : messages) {
    if (m.language == QLatin1String("zh_Hant")) continue;
    for (const char *status : {"待拍", "已拍", "需重拍", "已取消"}) {
      const QString word = QString::fromUtf8(status);
      if (m.source != word + QStringLiteral(" %lld") && m.source != word + QStringLiteral(" %lld/%lld")) continue;
      const QString own = statusWords.value(m.language + u'/' + word);
      if (own.isEmpty() || !m.translation.startsWith(own + u' '))
        wrong << QStringLiteral("status %1/%2: %3 (%4)").arg(m.folder, m.language, m.translation, own);
    }
  }
  // Texts whose Korean once kept English or Chinese words.
  const QHash<QString, QString> korean = [] {
    QHash<QString, QString> all;
    for (const char *folder : {"export", "script", "schedule"})
      all.insert(TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/%1_ko.ts").arg(QString::fromLatin1(folder))));
    return all;
  }();
  static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7AF}]"));
  for (const char *key : {"STORYBOARD", "SHOT LIST", "SHOOTING SCHEDULE", "CALL SHEET", "Velmora分镜 · Quorvane", "%@s",
                          "%lldm %@s"})
    if (!korean.value(QString::fromUtf8(key)).contains(hangul)) wrong << QStringLiteral("not Korean: ") + QString::fromUtf8(key);
  const QString hint = korean.value(QStringLiteral("按语速估算每镜时长（中文约每秒 4 字），写入「时长」列"));
  if (hint.contains(QStringLiteral("중국어"))) wrong << QStringLiteral("the speed hint speaks of Chinese: ") + hint;
  // The count of a script's length counts CJK characters and words, not Hangul syllables.
  if (korean.value(QStringLiteral("%@ 字")).endsWith(u'자')) wrong << QStringLiteral("the length label counts characters");
  // The scene column's short label names what its header names.
  QHash<QString, QString> header, shortLabel;
  for (const TsMessage &m : messages) {
    if (m.source == QStringLiteral("拍摄场景") && m.context == QLatin1String("qv")) header.insert(m.language, m.translation);
    if (m.source == QStringLiteral("场景") && m.context == QLatin1String("qv/location")) shortLabel.insert(m.language, m.translation);
  }
  for (const char *lang : {"en", "ja", "ko"}) {
    const QString l = QString::fromLatin1(lang);
    if (shortLabel.value(l).isEmpty() || !header.value(l).contains(shortLabel.value(l)))
      wrong << QStringLiteral("scene label %1: %2 / %3").arg(l, header.value(l), shortLabel.value(l));
  }
  // Quotation marks are the language's: no source puts corner brackets around a text itself.
  static const QRegularExpression bracketed(QStringLiteral(R"re(QStringLiteral\("「"\)\s*\+)re"));
  QDirIterator sources(TestEnv::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
  while (sources.hasNext()) {
    QFile f(sources.next());
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(bracketed))
      wrong << QStringLiteral("brackets built in ") + f.fileName();
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
