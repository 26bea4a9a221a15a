// The storyboard import and batch split sheets the area presents, and what their results do.
#include "shots/ShotArea.h"

#include "editing/ShotEdits.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/Tr.h"
#include "ui/SheetRequest.h"

#include <QTimer>

// --- Import and split ------------------------------------------------------------------------------

bool ShotArea::batchSplitOpen() const { return m_splitSheet->item().has_value(); }
bool ShotArea::importOpen() const { return m_importSheet->item().has_value(); }

void ShotArea::openBatchSplit(SplitOrigin origin) {
  if (!canEdit()) return denied();
  if (!m_pages.batchSplitSheet || batchSplitOpen()) return;
  QPointer<ShotArea> self(this);
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  m_splitSheet->setItem(id, [self, origin]() -> QWidget * {
    if (!self) return nullptr;
    return self->m_pages.batchSplitSheet(self->project(), self->m_inputs.context, self->m_inputs.demoMode, int(origin),
                                         [self](const QList<Shot *> &created) {
                                           if (self) self->handleBatchSplitGenerated(created);
                                         });
  });
}

void ShotArea::openImport() {
  if (!canEdit()) return denied();
  if (!m_pages.importSheet || importOpen()) return;
  QPointer<ShotArea> self(this);
  m_importSheet->setItem(QUuid::createUuid().toString(QUuid::WithoutBraces), [self]() -> QWidget * {
    if (!self) return nullptr;
    return self->m_pages.importSheet(self->project(), [self](const QList<ShotInput> &rows) {
      if (self) self->handleStoryboardImport(rows);
    });
  });
}

void ShotArea::handleStoryboardImport(const QList<ShotInput> &rows) {
  if (!canEdit()) return denied();
  QList<Shot *> shots;
  try {
    shots = ShotEdits::importStoryboardRows(rows, m_inputs.project, *m_inputs.context);
  } catch (const std::exception &e) {
    alert(qvtr("没有导入"), qvtr("本机保存失败，镜头没有导入：%@", StoreError::userTextOf(e)), {});
    return;
  }
  if (shots.isEmpty()) return;
  QPointer<ShotArea> self(this);
  QPointer<Shot> first(shots.first());
  QTimer::singleShot(0, this, [self, first] {
    if (self && first && first->isLive()) self->revealShot(first, false);
  });
  showBatchToast(shots, qvtr("导入分镜表"));
}

void ShotArea::handleBatchSplitGenerated(const QList<Shot *> &shots) {
  if (shots.isEmpty()) return;
  if (mode() != ShotAreaMode::table) switchMode(ShotAreaMode::table);
  QPointer<ShotArea> self(this);
  QPointer<Shot> first(shots.first());
  // The sheet that had the keys closes and what opened it is gone with the script view: the table
  // takes them, on the first new shot.
  QTimer::singleShot(0, this, [self, first] {
    if (self && first && first->isLive()) self->revealShot(first, true);
  });
  showBatchToast(shots, ShotEdits::scriptSplitUndoName());
}
