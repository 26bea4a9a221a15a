// A small program for the quit test: "edit <store>" makes a shot, types into its content cell and
// waits (the commit delay is a minute, so only a flush can save the edit); SIGTERM ends it through
// the application's termination path. "check <store>" prints the shot as the store holds it.
#include "app/TerminationSignal.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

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
