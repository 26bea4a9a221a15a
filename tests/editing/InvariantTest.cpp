// A seeded random run of 2,000 operations: after every step the storyboard has unique ids and
// contiguous orders, and undoing everything restores the initial content.
#include "EditingTestSupport.h"
#include "SyncTestSupport.h"

#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace editingtest;
using namespace ShotEdits;

namespace {

QString uniqueIDs(ModelContext &context, const Project *project) {
  const QStringList problems = context.checkConsistency();
  if (!problems.isEmpty()) return problems.join(QLatin1Char('\n'));
  QSet<QUuid> ids;
  for (const Shot *s : project->liveShots()) {
    if (ids.contains(s->remoteID())) return QStringLiteral("duplicate id");
    ids.insert(s->remoteID());
  }
  return {};
}

QString checkStoryboard(ModelContext &context, const Project *project) {
  const QStringList problems = context.checkConsistency();
  if (!problems.isEmpty()) return problems.join(QLatin1Char('\n'));
  QSet<QUuid> ids;
  qint64 expected = 1;
  for (const Shot *s : project->orderedShots()) {
    if (ids.contains(s->remoteID())) return QStringLiteral("duplicate id");
    ids.insert(s->remoteID());
    if (s->order() != expected) return QStringLiteral("order %1 at position %2").arg(s->order()).arg(expected);
    ++expected;
  }
  return {};
}

}  // namespace

TEST(Invariants, TwoThousandSeededOperations) {
  EditingFixture f;
  QList<Shot *> initial = f.addShots(f.project, 8);
  initial[2]->setTags({QStringLiteral("夜景"), QStringLiteral("A-Roll")});
  initial[5]->setStatus(ShotStatus::shot);
  initial[6]->setAllRefImagePaths({QStringLiteral("p/s/x.jpg")});
  f.context().save();
  const QString start = EditingFixture::content(f.project);

  std::mt19937 rng(20261217);
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const QStringList tagPool{QStringLiteral("夜景"), QStringLiteral("外景"), QStringLiteral("night"),
                            QStringLiteral("NIGHT"), QStringLiteral("A-Roll")};
  QStringList trail;
  for (int step = 0; step < 2000; ++step) {
    const QList<Shot *> shots = f.project->orderedShots();
    const int n = int(shots.size());
    Shot *any = n ? shots[pick(n)] : nullptr;
    const int op = pick(11);
    QString name;
    switch (op) {
      case 0: name = QStringLiteral("add"); if (n < 40) addShot(f.project, f.context()); break;
      case 1: name = QStringLiteral("insert"); if (any && n < 40) insertShot(any, pick(2) == 0, f.project, f.context()); break;
      case 2: name = QStringLiteral("duplicate"); if (any && n < 40) duplicateShot(any, f.context()); break;
      case 3: {
        name = QStringLiteral("delete");
        QList<Shot *> chosen;
        for (Shot *s : shots)
          if (pick(4) == 0 && chosen.size() < 3) chosen.append(s);
        deleteShots(chosen, f.context());
        break;
      }
      case 4: {
        name = QStringLiteral("move");
        if (n >= 2) {
          QList<Shot *> chosen{shots[pick(n)], shots[pick(n)]};
          const int kind = pick(3);
          moveShots(chosen, f.project,
                    kind == 0 ? ShotMoveTarget::front()
                              : kind == 1 ? ShotMoveTarget::end() : ShotMoveTarget::before(shots[pick(n)]),
                    f.context());
        }
        break;
      }
      case 5: {
        name = QStringLiteral("renumber");
        QList<Shot *> sequence = shots;
        std::shuffle(sequence.begin(), sequence.end(), rng);
        renumberShots(sequence, f.context(), true);
        break;
      }
      case 6: name = QStringLiteral("status"); if (any) changeShotStatus(any, kAllShotStatuses[pick(4)], f.context()); break;
      case 7: {
        name = QStringLiteral("tags");
        QList<Shot *> chosen;
        for (Shot *s : shots)
          if (pick(3) == 0) chosen.append(s);
        changeShotTags(chosen, {tagPool[pick(5)]}, {tagPool[pick(5)]}, f.context());
        break;
      }
      case 8: name = QStringLiteral("undo"); f.history().undo(); break;
      case 9: name = QStringLiteral("redo"); f.history().redo(); break;
      default: name = QStringLiteral("batchStatus");
        setStatusForShots(shotsToMarkShot(f.project), ShotStatus::shot, f.project, QStringLiteral("完成项目"), f.context());
        break;
    }
    f.settle();
    trail.append(name);
    const QString problem = checkStoryboard(f.context(), f.project);
    ASSERT_TRUE(problem.isEmpty()) << "step " << step << " (" << name.toStdString() << "): " << problem.toStdString()
                                   << "\nlast steps: " << trail.mid(std::max<qsizetype>(0, trail.size() - 12)).join(QLatin1Char(' ')).toStdString();
  }
  int undone = 0;
  while (f.history().canUndo()) {
    f.history().undo();
    f.settle();
    ASSERT_TRUE(checkStoryboard(f.context(), f.project).isEmpty()) << "undo " << undone;
    ++undone;
  }
  EXPECT_GT(undone, 100);
  EXPECT_EQ(EditingFixture::content(f.project), start);
}

// The same random operations made by two members on one project against the stand-in, each with
// the real sync, pulls in between as realtime refreshes would run them. After every step each
// store is consistent; at the end both stores hold what the server holds, and the last text
// written into a field of a shot nobody deleted is the one that stands everywhere.
TEST(Invariants, TwoMembersOnTheSameShots) {
  using namespace SyncTestSupport;
  QWidget window;
  UndoHistory *history = UndoHistory::forWindow(&window);
  UndoRegistrar::shared().setHistory(history);
  auto a = newUser("invA");
  auto b = newUser("invB");
  Project *pa = addProject(a->context(), QStringLiteral("两人随机操作"));
  run(ProjectSync::saveAndPush(pa, *a->client));
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(pa->remoteID()), lower(b->userID())));
  for (int i = 1; i <= 8; ++i) SyncTestSupport::addShot(a->context(), pa, i, QStringLiteral("镜头 %1").arg(i));
  run(ShotSync::pushAllPending(a->context(), pa, *a->client));
  Project *pb = mirror(*b, pa);
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  ASSERT_EQ(pb->liveShots().size(), 8);

  // Routes the editing layer's pushes to the member whose store the shot lives in.
  Machine *acting = a.get();
  const auto clientOf = [&a, &b](const QPointer<ModelContext> &context) -> BackendClient & {
    return context == &b->context() ? *b->client : *a->client;
  };
  ShotPushes &seam = shotPushes();
  seam.saveAndPush = [clientOf](QPointer<Shot> shot, QPointer<ModelContext> context) {
    return ShotSync::saveAndPush(shot, context.data(), clientOf(context));
  };
  seam.saveStatusChange = [clientOf](QPointer<Shot> shot, QPointer<ModelContext> context) {
    return ShotSync::saveStatusChange(shot, context.data(), clientOf(context));
  };
  seam.deleteShot = [clientOf](QUuid id, QPointer<ModelContext> context) {
    return ShotSync::deleteShot(id, context, clientOf(context));
  };
  const auto settle = [history] {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    history->endGrouping();
  };

  std::mt19937 rng(33033);
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  QHash<QString, QString> lastWritten;  // "<shot id>/<field>" -> text
  QSet<QUuid> everDeleted;
  QStringList trail;
  for (int step = 0; step < 300; ++step) {
    const bool first = pick(2) == 0;
    acting = first ? a.get() : b.get();
    Project *project = first ? pa : pb;
    ModelContext &context = acting->context();
    const QList<Shot *> shots = project->orderedShots();
    const int n = int(shots.size());
    Shot *any = n ? shots[pick(n)] : nullptr;
    QString name;
    switch (pick(10)) {
      case 0: name = QStringLiteral("add"); if (n < 20) ShotEdits::addShot(project, context); break;
      case 1: {
        name = QStringLiteral("delete");
        if (any && n > 4) {
          everDeleted.insert(any->remoteID());
          ShotEdits::deleteShots({any}, context);
        }
        break;
      }
      case 2: {
        name = QStringLiteral("move");
        if (n >= 2) ShotEdits::moveShots({shots[pick(n)]}, project, ShotMoveTarget::before(shots[pick(n)]), context);
        break;
      }
      case 3: name = QStringLiteral("status"); if (any) ShotEdits::changeShotStatus(any, kAllShotStatuses[pick(4)], context); break;
      case 4: name = QStringLiteral("undo"); history->undo(); break;
      case 5: name = QStringLiteral("pull");
        run(ShotSync::pullShots(project, context, false, true, *acting->client));
        break;
      default: {
        // A cell edit of one text field, committed as the table commits it.
        name = QStringLiteral("edit");
        if (!any) break;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        while (QDateTime::currentMSecsSinceEpoch() == before) {
        }
        const QString text = QStringLiteral("s%1%2").arg(step).arg(first ? QStringLiteral("A") : QStringLiteral("B"));
        const int field = pick(3);
        if (field == 0) any->setContent(text);
        else if (field == 1) any->setNote(text);
        else any->setDialogue(text);
        lastWritten.insert(any->remoteID().toString() + QLatin1Char('/') + QString::number(field), text);
        ShotFieldCommit::markShotEdited(any, context);
        break;
      }
    }
    settle();
    trail.append(name + (first ? QStringLiteral("A") : QStringLiteral("B")));
    for (const auto &[m, p] : {std::pair{a.get(), pa}, std::pair{b.get(), pb}}) {
      const QString problem = uniqueIDs(m->context(), p);
      ASSERT_TRUE(problem.isEmpty()) << "step " << step << ": " << problem.toStdString() << "\nlast steps: "
                                     << trail.mid(std::max<qsizetype>(0, trail.size() - 12)).join(QLatin1Char(' ')).toStdString();
    }
  }
  ShotFieldCommit::flushPendingCommits();
  settle();
  for (int round = 0; round < 2; ++round) {
    run(ShotSync::pushAllPending(a->context(), pa, *a->client));
    run(ShotSync::pushAllPending(b->context(), pb, *b->client));
    run(ShotSync::pullShots(pa, a->context(), false, true, *a->client));
    run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  }

  const auto fieldOf = [](const Shot *s, int field) {
    return field == 0 ? s->content() : field == 1 ? s->note().value_or(QString()) : s->dialogue().value_or(QString());
  };
  int lost = 0;
  int checked = 0;
  for (const auto &[m, p] : {std::pair{a.get(), pa}, std::pair{b.get(), pb}}) {
    QSet<QUuid> server;
    for (const QString &id : sql(QStringLiteral("SELECT id FROM public.shots WHERE project_id = '%1' AND deleted_at IS NULL")
                                     .arg(lower(pa->remoteID())))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      server.insert(QUuid::fromString(id));
    QSet<QUuid> local;
    for (const Shot *s : p->liveShots()) {
      local.insert(s->remoteID());
      EXPECT_FALSE(s->needsSync());
      for (int field = 0; field < 3; ++field) {
        const QString key = s->remoteID().toString() + QLatin1Char('/') + QString::number(field);
        if (everDeleted.contains(s->remoteID()) || !lastWritten.contains(key)) continue;
        ++checked;
        if (fieldOf(s, field) != lastWritten.value(key)) ++lost;
      }
    }
    EXPECT_EQ(local, server);
  }
  EXPECT_GT(checked, 20);
  EXPECT_EQ(lost, 0) << "trail: " << trail.join(QLatin1Char(' ')).toStdString();
  ShotFieldCommit::discardPendingCommits();
  UndoRegistrar::shared().setHistory(nullptr);
  resetShotPushes();
}
