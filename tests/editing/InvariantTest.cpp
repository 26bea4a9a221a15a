// A seeded random run of 2,000 operations: after every step the storyboard has unique ids and
// contiguous orders, and undoing everything restores the initial content.
#include "EditingTestSupport.h"

#include "editing/ShotEdits.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace editingtest;
using namespace ShotEdits;

namespace {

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
