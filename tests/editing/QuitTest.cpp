// Quitting within the commit delay loses nothing: a real process ended by SIGTERM, then started
// again on the same store.
#include "SyncTestSupport.h"

#include <QProcess>
#include <QHash>
#include <QSet>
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

// Typing in a script document is in the store when the process is killed 0.1 s or 0.3 s after the
// last key (both within the document's save delay), and comes back when the script opens again.
TEST(Quit, AKillAfterTypingInTheScriptKeepsTheTyping) {
  for (const int ms : {100, 300}) {
    SCOPED_TRACE(std::to_string(ms) + " ms");
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store.sqlite"));
    const SyncTestSupport::ProbeEnd end =
        SyncTestSupport::runProbe(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("script"), store, QString::number(ms)});
    ASSERT_TRUE(end.output.contains("typed")) << end.output.toStdString();
    ASSERT_TRUE(end.killed) << "exit code " << end.exitCode;

    QProcess check;
    check.start(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("scriptcheck"), store});
    ASSERT_TRUE(check.waitForFinished(10000));
    const QString text = QString::fromUtf8(check.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("script=原稿，雨停了"))) << text.toStdString();
  }
}

// A batched delete killed between its slices leaves every shot either in the store as it was or
// deleted with its deletion pending for the backend; the shots kept are all there, in distinct
// places.
TEST(Quit, ABatchDeleteKilledMidWayLosesNoShot) {
  bool sawMidWay = false;
  for (const int saves : {1, 3, 6}) {
    SCOPED_TRACE("killed at save " + std::to_string(saves));
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store.sqlite"));
    const SyncTestSupport::ProbeEnd end = SyncTestSupport::runProbe(
        QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("batchdelete"), store, QString::number(saves)});
    ASSERT_TRUE(end.killed) << "exit code " << end.exitCode;
    QHash<QString, QString> made;  // id -> content
    for (const QByteArray &line : end.output.split('\n')) {
      const QList<QByteArray> parts = line.split(' ');
      if (parts.size() >= 3 && parts[0] == "shot")
        made.insert(QString::fromLatin1(parts[1]), QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2)));
    }
    ASSERT_EQ(made.size(), 3000);

    QProcess check;
    check.start(QStringLiteral(QV_QUIT_PROBE), {QStringLiteral("batchcheck"), store});
    ASSERT_TRUE(check.waitForFinished(20000));
    QHash<QString, QString> live;
    QSet<QString> pending;
    QSet<qint64> orders;
    for (const QByteArray &line : check.readAllStandardOutput().split('\n')) {
      const QList<QByteArray> parts = line.split(' ');
      if (parts.size() >= 4 && parts[0] == "live") {
        live.insert(QString::fromLatin1(parts[1]),
                    QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3)));
        EXPECT_FALSE(orders.contains(parts[2].toLongLong())) << "two shots at " << parts[2].toStdString();
        orders.insert(parts[2].toLongLong());
      } else if (parts.size() == 2 && parts[0] == "pending") {
        pending.insert(QString::fromLatin1(parts[1]));
      }
    }
    int deleted = 0;
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
      const bool picked = it.value().section(QLatin1Char(' '), 1).toInt() % 2 == 0;
      const bool isLive = live.contains(it.key()), isPending = pending.contains(it.key());
      EXPECT_NE(isLive, isPending) << it.value().toStdString() << " is " << (isLive ? "live and pending" : "gone");
      if (isLive) EXPECT_EQ(live.value(it.key()), it.value());
      if (!picked) EXPECT_TRUE(isLive) << it.value().toStdString() << " was not to be deleted";
      if (isPending) ++deleted;
    }
    EXPECT_EQ(live.size() + pending.size(), 3000);
    if (deleted > 0 && deleted < 1500) sawMidWay = true;
  }
  EXPECT_TRUE(sawMidWay) << "no kill landed inside the delete";
}
