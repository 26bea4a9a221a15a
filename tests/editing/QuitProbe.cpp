// A small program for the quit and kill tests: "edit <store>" makes a shot, types into its content
// cell and waits (the commit delay is a minute); SIGTERM ends it through the application's
// termination path. "commit <store> <ms>" commits a cell edit as the table does (the commit delay as
// the app has it) and ends itself by SIGKILL <ms> milliseconds later; "callsheet <store> <ms>" does
// the same with an edit of a shoot day's note on the call sheet. "check <store>" prints the shot
// (and the day) as the store holds them. "batchdelete <store> <saves>" makes 3,000 shots, prints
// their ids, deletes every other one in batches and ends itself by SIGKILL at the given save after
// the delete began; "batchcheck <store>" prints the live shots and the pending deletions.
// "script <store> <ms>" types into a script document (its save delay as the app has it) and ends
// itself by SIGKILL <ms> milliseconds after the last key; "scriptcheck <store>" opens the project's
// script again and prints the document as it comes back.
#include "app/TerminationSignal.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "KillPoint.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "script/ScriptDraftSession.h"
#include "shootday/CallSheetController.h"
#include "sync/PendingDeletes.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  std::unique_ptr<ModelStore> store = ModelStore::open(args.at(2));
  ModelContext &context = store->mainContext();
  if (args.at(1) == QLatin1String("batchcheck")) {
    for (const Shot *shot : context.fetch<Shot>())
      if (shot->isLive())
        std::printf("live %s %lld %s\n", qPrintable(shot->remoteID().toString(QUuid::WithoutBraces)),
                    static_cast<long long>(shot->order()), qPrintable(shot->content()));
    for (const QUuid &id : PendingDeletes::ids(context, PendingDeletes::kShot))
      std::printf("pending %s\n", qPrintable(id.toString(QUuid::WithoutBraces)));
    return 0;
  }
  if (args.at(1) == QLatin1String("scriptcheck")) {
    const QList<Project *> projects = context.fetch<Project>();
    if (projects.size() != 1) return 3;
    ScriptDraftSession *session = ScriptDraftSession::session(projects.first(), true);
    std::printf("script=%s\n", qPrintable(session->editorText()));
    return 0;
  }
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

  if (args.at(1) == QLatin1String("batchdelete")) {
    if (args.size() < 4) return 2;
    QList<Shot *> picked;
    for (int i = 2; i <= 3000; ++i) {
      auto *more = context.insert(std::make_unique<Shot>(i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                                         QString(), QString(), std::nullopt, std::nullopt,
                                                         std::nullopt, QStringLiteral("镜头 %1").arg(i), std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt, QStringList(),
                                                         ShotStatus::pending, std::nullopt,
                                                         QDateTime::currentDateTimeUtc(), false));
      more->setProject(project);
      if (i % 2 == 0) picked.append(more);
    }
    shot->setContent(QStringLiteral("镜头 1"));
    context.save();
    for (const Shot *s : project->orderedShots())
      std::printf("shot %s %s\n", qPrintable(s->remoteID().toString(QUuid::WithoutBraces)), qPrintable(s->content()));
    auto saves = std::make_shared<int>(args.at(3).toInt());
    QObject::connect(&context, &ModelContext::didSave, &context, [saves] {
      if (--*saves <= 0) KillPoint::now();
    }, Qt::DirectConnection);
    // Offline: the deletions stay pending in the store.
    shotPushes().deleteShot = [](QUuid, QPointer<ModelContext>) -> QCoro::Task<> { co_return; };
    shotPushes().saveAndPush = [](QPointer<Shot>, QPointer<ModelContext>) -> QCoro::Task<> { co_return; };
    ShotEdits::deleteShotsInBatches(picked, context);
    return app.exec();
  }

  if (args.at(1) == QLatin1String("commit")) {
    if (args.size() < 4) return 2;
    const int ms = args.at(3).toInt();
    ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, context, QStringLiteral("提交后的修改"));
    std::printf("committed\n");
    KillPoint::after(ms);
    return app.exec();
  }

  if (args.at(1) == QLatin1String("script")) {
    if (args.size() < 4) return 2;
    const int ms = args.at(3).toInt();
    auto *doc = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("第一场"),
                                                               QStringLiteral("原稿"), 0, QDateTime::currentDateTimeUtc()));
    doc->setProject(project);
    context.save();
    ScriptDraftSession *session = ScriptDraftSession::session(project, true);
    session->select(doc->id());
    QString text = QStringLiteral("原稿");
    for (const QChar c : QStringLiteral("，雨停了")) {
      text += c;
      session->editText(text);  // one keystroke each
    }
    std::printf("typed\n");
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
