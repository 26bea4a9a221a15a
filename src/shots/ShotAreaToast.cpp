#include "shots/ShotArea.h"

#include "editing/ShotEdits.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/BatchSplitToast.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Announcement.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace {

const ShotAreaStyle::BatchToastLook &kLook = ShotAreaStyle::batchToastLook;

// The toast's shadow: a sibling just under it, since the picture that moves in the toast's place
// holds only the capsule. It follows the toast and comes and goes with the toast's motion.
class ToastShadow final : public QWidget {
public:
  explicit ToastShadow(QWidget *toast) : QWidget(toast->parentWidget()), m_toast(toast) {
    setObjectName(QStringLiteral("batchToastShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    toast->installEventFilter(this);
    follow();
  }

  // Strengthens with `grow` (0 → 1), rising with the toast from `distance` px below its place.
  void comeWith(MotionValue *grow, int distance) {
    m_coming = connect(grow, &MotionValue::valueChanged, this, [this, distance](qreal v) { setPhase(v, distance); });
    setPhase(grow->value(), distance);
  }

  // Fades with the toast's leaving picture (1 → 0), dropping `distance` px, then goes; at once
  // without one.
  void leaveWith(MotionValue *leaving, int distance) {
    disconnect(m_coming);
    if (m_toast) m_toast->removeEventFilter(this);
    m_toast = nullptr;
    if (!leaving) {
      hide();
      deleteLater();
      return;
    }
    connect(leaving, &MotionValue::valueChanged, this, [this, distance](qreal v) { setPhase(v, distance); });
    connect(leaving, &MotionValue::finished, this, &QObject::deleteLater);
    connect(leaving, &QObject::destroyed, this, &QObject::deleteLater);
    setPhase(leaving->value(), distance);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == m_toast) {
      switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
          follow();
          break;
        default:
          break;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent *) override {
    if (m_shown <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ShadowSpec shadow = kLook.shadow;
    shadow.color.setAlphaF(shadow.color.alphaF() * m_shown);
    const QRectF shape = QRectF(m_surface.translated(-pos())).translated(0, m_offset);
    KitPaint::paintShadow(p, shape, shape.height() / 2, shadow);
  }

private:
  void setPhase(qreal shown, int distance) {
    m_shown = std::clamp<qreal>(shown, 0, 1);
    m_offset = distance * (1 - m_shown);
    update();
  }

  void follow() {
    if (!m_toast) return;
    m_surface = m_toast->geometry();
    const int reach = qCeil(KitPaint::shadowReach(kLook.shadow)) + 2;
    const int travel = std::max(ShotAreaStyle::batchToastRise, ShotAreaStyle::batchToastDrop);
    setGeometry(m_surface.adjusted(-reach, -reach, reach, reach + travel));
    setVisible(m_toast->isVisible());
    stackUnder(m_toast);
    update();
  }

  QPointer<QWidget> m_toast;
  QRect m_surface;
  qreal m_shown = 1;
  qreal m_offset = 0;
  QMetaObject::Connection m_coming;
};

}  // namespace

// --- Batch toast ----------------------------------------------------------------------------------

void ShotArea::showBatchToast(const QList<Shot *> &shots, const QString &undoName) {
  BatchToast toast;
  toast.id = QUuid::createUuid();
  for (Shot *s : shots) toast.shots.append(s);
  toast.message = qvtr("已生成 %lld 个镜头", qint64(shots.size()));
  toast.undoName = undoName;
  m_batchToast = toast;
  Announcement::announce(this, toast.message);
  const QUuid id = toast.id;
  QPointer<ShotArea> self(this);
  QTimer::singleShot(ShotAreaStyle::toastMs, this, [self, id] {
    if (self) self->dismissBatchToast(id);
  });
  syncOverlays();
}

void ShotArea::dismissBatchToast(const QUuid &id) {
  if (!m_batchToast || m_batchToast->id != id) return;  // a newer toast stays
  m_batchToast.reset();
  syncOverlays();
}

std::optional<QString> ShotArea::batchToastMessage() const {
  return m_batchToast ? std::optional<QString>(m_batchToast->message) : std::nullopt;
}

void ShotArea::undoBatchToast() {
  if (!m_batchToast) return;
  const BatchToast toast = *m_batchToast;
  dismissBatchToast(toast.id);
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
    MotionValue *leaving = Motion::shrinkAway(m_toast, 1, QPointF(0.5, 0.5), ShotAreaStyle::batchToastOut,
                                              QPoint(0, ShotAreaStyle::batchToastDrop));
    if (auto *shadow = static_cast<ToastShadow *>(m_toastShadow.data())) shadow->leaveWith(leaving, ShotAreaStyle::batchToastDrop);
    m_toastShadow = nullptr;
    m_toast->hide();
    m_toast->deleteLater();
    m_toast = nullptr;
  }
  if (m_batchToast && !m_toast) {
    const QUuid id = m_batchToast->id;
    std::function<void()> undo;
    if (canEdit()) undo = [this] { undoBatchToast(); };
    m_toast = new BatchSplitToast(m_batchToast->message, std::move(undo), [this, id] { dismissBatchToast(id); }, this);
    m_toast->setProperty("toastID", id);
    auto *shadow = new ToastShadow(m_toast);
    m_toastShadow = shadow;
    // It rises into place as it grows from the centre and fades in; it drops as it fades out.
    layoutOverlays();
    MotionValue *grow = Motion::growIn(m_toast, ShotAreaStyle::batchToastScale, QPointF(0.5, 0.5),
                                       ShotAreaStyle::batchToastIn, QPoint(0, ShotAreaStyle::batchToastRise));
    shadow->comeWith(grow, ShotAreaStyle::batchToastRise);
  }
}
