#include "shots/ShotArea.h"

#include "editing/ShotEdits.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/Motion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// --- Batch toast ----------------------------------------------------------------------------------

void ShotArea::showBatchToast(const QList<Shot *> &shots, const QString &undoName) {
  BatchToast toast;
  toast.id = QUuid::createUuid();
  for (Shot *s : shots) toast.shots.append(s);
  toast.message = qvtr("已生成 %lld 个镜头", qint64(shots.size()));
  toast.undoName = undoName;
  m_batchToast = toast;
  const QUuid id = toast.id;
  QPointer<ShotArea> self(this);
  QTimer::singleShot(ShotAreaStyle::toastMs, this, [self, id] {
    if (self && self->m_batchToast && self->m_batchToast->id == id) {
      self->m_batchToast.reset();
      self->syncOverlays();
    }
  });
  syncOverlays();
}

std::optional<QString> ShotArea::batchToastMessage() const {
  return m_batchToast ? std::optional<QString>(m_batchToast->message) : std::nullopt;
}

void ShotArea::undoBatchToast() {
  if (!m_batchToast) return;
  const BatchToast toast = *m_batchToast;
  m_batchToast.reset();
  syncOverlays();
  if (!canEdit()) return;
  UndoHistory *history = UndoRegistrar::shared().history();
  if (history && history->canUndo() && history->undoActionName() == toast.undoName) {
    history->undo();
    return;
  }
  QList<Shot *> alive;
  for (const auto &s : toast.shots)
    if (s && s->isLive()) alive.append(s);
  if (!alive.isEmpty())
    ShotEdits::deleteShotsInBatches(alive, *m_inputs.context, ShotEdits::deleteProgressToast(), toast.undoName);
}

void ShotArea::syncBatchToast() {
  // A newer toast is a new view: the old one leaves as the new one comes.
  if (m_toast && (!m_batchToast || m_toast->property("toastID").toUuid() != m_batchToast->id)) {
    Motion::shrinkAway(m_toast, 1, QPointF(0.5, 0.5), ShotAreaStyle::batchToastOut, QPoint(0, ShotAreaStyle::batchToastDrop));
    m_toast->hide();
    m_toast->deleteLater();
    m_toast = nullptr;
  }
  if (m_batchToast && !m_toast) {
    m_toast = new QWidget(this);
    m_toast->setObjectName(QStringLiteral("batchToast"));
    m_toast->setProperty("toastID", m_batchToast->id);
    m_toast->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_toast);
    row->setContentsMargins(14, 8, 10, 8);
    auto *label = new QLabel(m_batchToast->message, m_toast);
    label->setFont(qvFont(13, QFont::Medium));
    row->addWidget(label);
    if (canEdit()) {
      ButtonLabel undoLabel;
      undoLabel.text = qvtr("撤销");
      undoLabel.symbol = QStringLiteral("arrow.uturn.backward");
      undoLabel.font = qvFont(13, QFont::Medium);
      auto *undo = new GhostButton(undoLabel, false, false, m_toast);
      undo->setObjectName(QStringLiteral("undoBatch"));
      connect(undo, &QAbstractButton::clicked, this, [this] { undoBatchToast(); });
      row->addWidget(undo);
    }
    ButtonLabel closeLabel;
    closeLabel.symbol = QStringLiteral("xmark");
    closeLabel.fixedWidth = 24;
    closeLabel.paddingH = 0;
    auto *close = new GhostButton(closeLabel, false, false, m_toast);
    close->setAccessibleName(qvtr("关闭"));
    close->setToolTip(qvtr("关闭"));
    connect(close, &QAbstractButton::clicked, this, [this] {
      m_batchToast.reset();
      syncOverlays();
    });
    row->addWidget(close);
    // It rises into place as it grows from the centre and fades in; it drops as it fades out.
    layoutOverlays();
    Motion::growIn(m_toast, ShotAreaStyle::batchToastScale, QPointF(0.5, 0.5), ShotAreaStyle::batchToastIn,
                   QPoint(0, ShotAreaStyle::batchToastRise));
  }
}
