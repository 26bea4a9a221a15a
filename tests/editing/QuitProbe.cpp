// A small program for the quit and kill tests: "edit <store>" makes a shot, types into its content
// cell and waits (the commit delay is a minute); SIGTERM ends it through the application's
// termination path. "commit <store> <ms>" commits a cell edit as the table does (the commit delay as
// the app has it) and ends itself by SIGKILL <ms> milliseconds later; "callsheet <store> <ms>" does
// the same with an edit of a shoot day's note on the call sheet. "check <store>" prints the shot
// (and the day) as the store holds them.
#include "app/TerminationSignal.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "KillPoint.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "shootday/CallSheetController.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  std::unique_ptr<ModelStore> store = ModelStore::open(args.at(2));
  ModelContext &context = store->mainContext();
  if (args.at(1) == QLatin1String("check")) {
    const QList<Shot *> shots = context.fetch<Shot>();
    if (shots.size() != 1) return 3;
    std::printf("content=%s\nneedsSync=%d\n", qPrintable(shots.first()->content()), shots.first()->needsSync() ? 1 : 0);
    for (const ShootDay *day : context.fetch<ShootDay>())
      std::printf("dayNote=%s\ndayNeedsSync=%d\n", qPrintable(day->note().value_or(QString())), day->needsSync() ? 1 : 0);
    return 0;
  }
  auto *project = context.insert(std::make_unique<Project>(QStringLiteral("退出测试"), ProjectType::ad,
                                                            ProjectOrientation::landscape, QString(), std::nullopt,
                                                            QDateTime::currentDateTimeUtc()));
  auto *shot = context.insert(std::make_unique<Shot>(1, QStringLiteral("01"), QString(), QString(), std::nullopt,
                                                     std::nullopt, std::nullopt, QStringLiteral("原来的内容"),
                                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                     QStringList(), ShotStatus::pending, std::nullopt,
                                                     QDateTime::currentDateTimeUtc(), false));
  shot->setProject(project);
  context.save();

  if (args.at(1) == QLatin1String("commit")) {
    if (args.size() < 4) return 2;
    const int ms = args.at(3).toInt();
    ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, context, QStringLiteral("提交后的修改"));
    std::printf("committed\n");
    KillPoint::after(ms);
    return app.exec();
  }

  if (args.at(1) == QLatin1String("callsheet")) {
    if (args.size() < 4) return 2;
    const int ms = args.at(3).toInt();
    std::unique_ptr<ShootDay> made = ShootDay::makeNextDay({});
    made->setProject(project);
    ShootDay *day = context.insert(std::move(made));
    context.save();
    CallSheetController controller(project, &context, true, CallSheetServices{});
    day->setNote(QStringLiteral("通告单上的修改"));
    controller.markShootDayChanged(day);
    std::printf("committed\n");
    KillPoint::after(ms);
    return app.exec();
  }

  TerminationSignal termination;
  QObject::connect(&termination, &TerminationSignal::received, &app, &QCoreApplication::quit);
  ShotFieldCommit::setCommitDelay(std::chrono::minutes(1));
  ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, context, QStringLiteral("退出前的修改"));
  QTimer::singleShot(0, [] {
    std::printf("ready\n");
    std::fflush(stdout);
  });
  return app.exec();
}
