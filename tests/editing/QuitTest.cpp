// Quitting within the commit delay loses nothing: a real process ended by SIGTERM, then started
// again on the same store.
#include "SyncTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Quit, SigtermWithinTheCommitDelayKeepsTheTypedValue) {
  QTemporaryDir dir;
  const QString store = dir.filePath(QStringLiteral("store.sqlite"));
  QProcess edit;
  edit.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  edit.start(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("edit"), store});
  ASSERT_TRUE(edit.waitForStarted(10000));
  QByteArray out;
  while (!out.contains("ready") && edit.waitForReadyRead(10000)) out += edit.readAllStandardOutput();
  ASSERT_TRUE(out.contains("ready"));
  edit.terminate();  // SIGTERM
  ASSERT_TRUE(edit.waitForFinished(10000));
  EXPECT_EQ(edit.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(edit.exitCode(), 0);

  QProcess check;
  check.start(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("check"), store});
  ASSERT_TRUE(check.waitForFinished(10000));
  const QString text = QString::fromUtf8(check.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("content=退出前的修改"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("needsSync=1"))) << "marked for the next push";
}

// A committed cell edit is in the store whenever the process is killed after the commit: at once,
// and within the push's delay.
// (The call sheet's edit goes through the same road with its own 2-second push.)
TEST(Quit, AKillAfterACommitKeepsTheCommittedValue) {
  struct Case {
    const char *mode;
    QString stored;
  };
  const Case cases[] = {{"commit", QStringLiteral("content=提交后的修改\nneedsSync=1")},
                        {"callsheet", QStringLiteral("dayNote=通告单上的修改\ndayNeedsSync=1")}};
  for (const Case &c : cases) {
    for (const int ms : {0, 100, 300}) {
      SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(ms) + " ms");
      QTemporaryDir dir;
      const QString store = dir.filePath(QStringLiteral("store.sqlite"));
      const SyncTestSupport::ProbeEnd end = SyncTestSupport::runProbe(
          QStringLiteral(QV_QUIT_PROBE), {QString::fromLatin1(c.mode), store, QString::number(ms)});
      ASSERT_TRUE(end.output.contains("committed")) << end.output.toStdString();
      ASSERT_TRUE(end.killed) << "exit code " << end.exitCode;

      QProcess check;
      check.start(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("check"), store});
      ASSERT_TRUE(check.waitForFinished(10000));
      const QString text = QString::fromUtf8(check.readAllStandardOutput());
      EXPECT_TRUE(text.contains(c.stored)) << text.toStdString();
    }
  }
}
