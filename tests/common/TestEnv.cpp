/*
 * Gives tests their surroundings: scratch folders, the source tree, checks of translations and
 * tools, memory figures and access to a backend. For translations, the keys that sourceTextKeys()
 * collects from the sources go to translationGaps(), which holds them against the .ts files read
 * by tsEntries(). For the backend, backendCommand() takes its ports from the addresses that
 * backendSetting() finds, so the script addresses the same instance as the tests.
 */
#include "TestEnv.h"

#include <optional>

#include "BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace TestEnv {

// The root lives until the process ends and is then removed with everything in it. Each call gets
// a new folder below it, so tests do not see each other's files.
QString tempDir() {
  static QTemporaryDir root;
  const QString path = root.path() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
  QDir().mkpath(path);
  return path;
}

QString sourceDir() { return BuildPaths::sourceDir(); }

// Maps source text to translation; a file that cannot be opened gives an empty map. A source text
// that occurs twice keeps its last translation.
QHash<QString, QString> tsEntries(const QString &path) {
  QHash<QString, QString> entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  QXmlStreamReader xml(&f);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Remembered until the translation that follows it in the same message.
    if (xml.name() == QLatin1String("source")) source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) {
      // A translation with plural forms stands for its last (most general) form.
      QString plain;
      std::optional<QString> form;
      // Each plural form overwrites the one before, so "%1 file" followed by "%1 files" leaves "%1
      // files". The white space between the forms ends up in `plain`, which counts only when there
      // were no forms.
      while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("translation"))) {
        if (xml.isCharacters()) plain += xml.text();
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) form = xml.readElementText();
      }
      entries.insert(source, form.value_or(plain));
    }
  }
  return entries;
}

QSet<QString> sourceTextKeys(const QString &folder, const QStringList &patterns) {
  QSet<QString> keys;
  // Captures a literal up to its closing quote; a backslash takes the next character with it, so
  // an escaped quote does not end the match.
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(sourceDir() + QStringLiteral("/src/") + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      QString key = m.next().captured(1);
      // The source spells a line break as a backslash and an n, while the .ts entry holds the
      // break itself.
      key.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
      // Texts without a Chinese character are not collected.
      if (key.contains(han)) keys.insert(key);
    }
  }
  return keys;
}

// A missing .ts file shows up as a gap for every key that no other folder translates. When folders
// share a key, the later one in the list wins.
QStringList translationGaps(const QSet<QString> &keys, const QStringList &tsFolders) {
  QStringList gaps;
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    QHash<QString, QString> entries;
    for (const QString &folder : tsFolders)
      entries.insert(tsEntries(sourceDir() + QStringLiteral("/src/i18n/%1_%2.ts").arg(folder, QString::fromLatin1(lang))));
    for (const QString &key : keys) {
      const QString text = entries.value(key);
      bool placeholdersKept = true;
      for (const char *p : {"%@", "%lld"})
        placeholdersKept = placeholdersKept && key.count(QString::fromLatin1(p)) == text.count(QString::fromLatin1(p));
      // A key with one "%@" whose Japanese text has none is reported as "ja: " and the key. Only
      // the counts are compared, so a translation may reorder its placeholders.
      if (text.isEmpty() || !placeholdersKept) gaps << QString::fromLatin1(lang) + QStringLiteral(": ") + key;
    }
  }
  // A set has no fixed order; sorting keeps the report the same from run to run.
  gaps.sort();
  return gaps;
}

// On CI a missing tool fails the test; elsewhere the caller just gets false and can skip.
bool requireTool(bool present, const char *tool) {
  if (present) return true;
  const QByteArray ci = qgetenv("CI").toLower();
  if (ci == "true" || ci == "1") ADD_FAILURE() << tool << " is missing; scripts/setup installs it";
  return false;
}

// Writing 5 here makes Linux lower the recorded peak to the present resident size, so
// peakMemoryMiB() then covers what follows.
bool resetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qint64 peakMemoryMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  static const QRegularExpression hwm(QStringLiteral(R"(VmHWM:\s+(\d+) kB)"));
  // The kernel gives kB: 204800 becomes 200. Without a match the result is 0.
  return hwm.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() / 1024;
}

QString backendSetting(const char *name) {
  // A variable that is set wins over the file, even when it is empty.
  if (qEnvironmentVariableIsSet(name)) return qEnvironmentVariable(name);
  QFile file(sourceDir() + QStringLiteral("/.local/backend.env"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The equals sign belongs to the prefix, so a name does not match a longer one that begins with
  // it.
  const QByteArray prefix = QByteArray(name) + '=';
  while (!file.atEnd()) {
    QByteArray line = file.readLine().trimmed();
    if (line.startsWith(prefix)) {
      QByteArray value = line.mid(prefix.size());
      if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"')) value = value.mid(1, value.size() - 2);
      return QString::fromUtf8(value);
    }
  }
  return {};
}

bool backendCommand(const QString &command) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // This build's gateway, on the ports of the running stand-in.
  if (!env.contains(QStringLiteral("QV_BUILD_DIR"))) env.insert(QStringLiteral("QV_BUILD_DIR"), BuildPaths::binaryDir());
  const QUrl base(backendSetting("QV_BACKEND_URL"));
  // port() is -1 for an address without one, and then nothing is passed on. Variables already set
  // by the caller are kept.
  if (!env.contains(QStringLiteral("QV_BACKEND_PORT")) && base.port() > 0)
    env.insert(QStringLiteral("QV_BACKEND_PORT"), QString::number(base.port()));
  const QUrl db(backendSetting("QV_DATABASE_URL"));
  if (!env.contains(QStringLiteral("QV_PG_PORT")) && db.port() > 0)
    env.insert(QStringLiteral("QV_PG_PORT"), QString::number(db.port()));
  script.setProcessEnvironment(env);
  script.start(sourceDir() + QStringLiteral("/scripts/backend"), {command});
  if (!script.waitForFinished(60000)) return false;
  if (script.exitCode() != 0) ADD_FAILURE() << script.readAllStandardError().constData();
  // The exit code means nothing after a crash, so the way it ended is checked too.
  return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

}  // namespace TestEnv
