#include "OrcaSpeech.h"

#include "BuildPaths.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

OrcaSpeech::~OrcaSpeech() { stop(); }

void OrcaSpeech::stop() {
  if (m_orca.state() == QProcess::NotRunning) return;
  m_orca.terminate();
  if (!m_orca.waitForFinished(3000)) m_orca.kill();  // its own shutdown may wait on a speech server
  m_orca.waitForFinished(10000);
}

bool OrcaSpeech::start(QString *why) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/orca")) || !QFileInfo::exists(python)) {
    *why = QStringLiteral("Orca is missing (scripts/setup installs the orca package)");
    return false;
  }
  const QString heard = BuildPaths::sourceDir() + QStringLiteral("/tests/orca/orca-heard.py");
  // A second try when the first start does not come up (Orca's own start waits on a speech server
  // that it may try to spawn); the reason of the last one is told.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const QString prefs = TestEnv::tempDir() + QStringLiteral("/orca-prefs");
    QDir().mkpath(prefs);
    QStringList arguments{heard, QStringLiteral("--disable"), QStringLiteral("braille"), QStringLiteral("--user-prefs"), prefs};
    // Orca's own record of what it did, for a failure to be looked into.
    if (const QString log = qEnvironmentVariable("QV_ORCA_DEBUG_FILE"); !log.isEmpty())
      arguments << QStringLiteral("--debug-file") << log;
    m_orca.setProcessChannelMode(QProcess::SeparateChannels);
    m_orca.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });  // it ends with the suite
    m_orca.start(python, arguments);
    if (!m_orca.waitForStarted(20000)) {
      *why = QStringLiteral("Orca did not start");
      continue;
    }
    if (!untilContains(QStringLiteral("Screen reader on"), 90000).isEmpty()) return true;
    const QString running = m_orca.state() == QProcess::NotRunning
                                ? QStringLiteral("it ended with %1").arg(m_orca.exitCode())
                                : QStringLiteral("it said nothing in 90 s");
    *why = QStringLiteral("Orca did not come up (%1): %2").arg(running, QString::fromUtf8((m_errors + m_orca.readAllStandardError()).right(600)));
    stop();
    m_heard.clear();
    m_partial.clear();
    m_errors.clear();
  }
  return false;
}

void OrcaSpeech::readLines() {
  m_errors = (m_errors + m_orca.readAllStandardError()).right(4096);  // drained, the last of it kept
  m_partial += m_orca.readAllStandardOutput();
  for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
    const QByteArray line = m_partial.left(end);
    m_partial.remove(0, end + 1);
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    if (!o.contains(QStringLiteral("spoken"))) {
      m_errors = (m_errors + line + '\n').right(4096);  // Orca's own messages (it found no desktop, ...)
      continue;
    }
    m_heard << o.value(QStringLiteral("spoken")).toString();
    if (qEnvironmentVariableIsSet("QV_ORCA_SAID")) std::fprintf(stderr, "orca %s: %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("ss.zzz"))), qPrintable(m_heard.last()));
  }
}

QStringList OrcaSpeech::until(const std::function<bool(const QString &)> &match, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  qsizetype checked = 0;
  for (;;) {
    readLines();
    for (; checked < m_heard.size(); ++checked)
      if (match(m_heard[checked])) {
        const QStringList out = m_heard.mid(0, checked + 1);
        m_heard.remove(0, checked + 1);
        return out;
      }
    if (deadline.hasExpired() || m_orca.state() == QProcess::NotRunning) return {};
    // The event loop runs until Orca says more or the wait ends: the application answers Orca's
    // questions meanwhile, at once.
    QEventLoop loop;
    const QMetaObject::Connection said = QObject::connect(&m_orca, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    const QMetaObject::Connection gone = QObject::connect(&m_orca, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 200)), &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(said);
    QObject::disconnect(gone);
  }
}

QStringList OrcaSpeech::untilContains(const QString &text, int timeoutMs) {
  return until([&](const QString &spoken) { return spoken.contains(text); }, timeoutMs);
}

QStringList OrcaSpeech::take() {
  readLines();
  return std::exchange(m_heard, {});
}
