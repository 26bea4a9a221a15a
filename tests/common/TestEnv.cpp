#include "TestEnv.h"

#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

namespace TestEnv {

QString tempDir() {
  static QTemporaryDir root;
  const QString path = root.path() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
  QDir().mkpath(path);
  return path;
}

QString sourceDir() { return BuildPaths::sourceDir(); }

QHash<QString, QString> tsEntries(const QString &path) {
  QHash<QString, QString> entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  QXmlStreamReader xml(&f);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("source")) source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) entries.insert(source, xml.readElementText());
  }
  return entries;
}

QString backendSetting(const char *name) {
  if (qEnvironmentVariableIsSet(name)) return qEnvironmentVariable(name);
  QFile file(sourceDir() + QStringLiteral("/.local/backend.env"));
  if (!file.open(QIODevice::ReadOnly)) return {};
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

}  // namespace TestEnv
