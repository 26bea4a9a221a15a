#pragma once
// What benches against the local stand-in share: its settings and a psql statement.
#include "BuildPaths.h"
#include "platform/DeploymentConfig.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace BenchBackend {

// A setting from the environment, else from the stand-in's .local/backend.env.
inline QString setting(const char *name) {
  if (qEnvironmentVariableIsSet(name)) return qEnvironmentVariable(name);
  QFile file(BuildPaths::sourceDir() + QStringLiteral("/.local/backend.env"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray prefix = QByteArray(name) + '=';
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.startsWith(prefix)) return QString::fromUtf8(line.mid(prefix.size()));
  }
  return {};
}

// A client's settings for the stand-in.
inline DeploymentConfig clientConfig() {
  DeploymentConfig config;
  config.backendURL = QUrl(setting("QV_BACKEND_URL"));
  config.backendAnonKey = setting("QV_BACKEND_ANON_KEY");
  config.webOrigin = config.backendURL;
  return config;
}

// Runs one statement against the stand-in's database; false when it fails.
inline bool psql(const QString &statement) {
  QProcess process;
  process.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                         QStringLiteral("ON_ERROR_STOP=1"), setting("QV_DATABASE_URL"),
                                         QStringLiteral("-c"), statement});
  return process.waitForFinished(120000) && process.exitCode() == 0;
}

}  // namespace BenchBackend
