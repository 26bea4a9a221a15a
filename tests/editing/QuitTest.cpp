// Quitting within the commit delay loses nothing: a real process ended by SIGTERM, then started
// again on the same store.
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
