// What floats over the pages: the empty project's card, the batch bar and the toast, and their places.
#include "shots/ShotArea.h"

#include "backend/BackendClient.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "shots/ShotBatchBar.h"
#include "sync/ShotSync.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often an empty project's table looks again whether the first read of its shots has ended.
constexpr int kEmptyCardRecheckMs = 50;

}  // namespace

void ShotArea::syncOverlays() {
  const bool table = mode() == ShotAreaMode::table;
  // The empty-state card: only when the project has no live shots at all. A project just opened
  // may be about to read its shots for the first time, and while that read runs they are on their
  // way: the card shows after a first look a moment later, and after that read's end.
  bool empty = table && m_inputs.project && m_inputs.project->liveShots().isEmpty();
  if (empty && !m_emptyCard && (!m_emptyCardLooked || firstShotReadRunning())) {
    empty = false;
    if (!m_emptyCardRecheck) {
      m_emptyCardRecheck = true;
      QTimer::singleShot(kEmptyCardRecheckMs, this, [this] {
        m_emptyCardRecheck = false;
        m_emptyCardLooked = true;
        syncOverlays();
      });
    }
  }
  if (empty && !m_emptyCard && m_pages.emptyTable) {
    m_emptyCardFills = true;
    m_emptyCard = m_pages.emptyTable(
        canEdit(), [this] { openBatchSplit(SplitOrigin::emptyTable); }, [this] { addShotFromCommand(); },
        [this] { openImport(); });
    m_emptyCard->setParent(this);
    Motion::fade(m_emptyCard, true, isVisible() ? ShotAreaStyle::emptyCardFade : MotionCurve::instant());
  } else if (empty && !m_emptyCard) {
    m_emptyCardFills = false;
    m_emptyCard = new QWidget(this);
    m_emptyCard->setObjectName(QStringLiteral("emptyCard"));
    auto *column = new QVBoxLayout(m_emptyCard);
    auto *title = new QLabel(qvtr("还没有镜头"), m_emptyCard);
    title->setFont(qvFont(15, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    ButtonLabel addLabel;
    addLabel.text = qvtr("添加第一个镜头");
    addLabel.symbol = QStringLiteral("plus");
    addLabel.font = qvFont(13, QFont::Medium);
    auto *add = new GhostButton(addLabel, true, false, m_emptyCard);
    add->setObjectName(QStringLiteral("addFirst"));
    connect(add, &QAbstractButton::clicked, this, [this] { addShotFromCommand(); });
    column->addWidget(add, 0, Qt::AlignCenter);
    if (m_pages.importSheet) {
      ButtonLabel importLabel;
      importLabel.text = qvtr("导入分镜表");
      importLabel.font = qvFont(13, QFont::Medium);
      auto *import = new GhostButton(importLabel, false, false, m_emptyCard);
      import->setObjectName(QStringLiteral("importCSV"));
      connect(import, &QAbstractButton::clicked, this, [this] { openImport(); });
      column->addWidget(import, 0, Qt::AlignCenter);
    }
    if (m_pages.batchSplitSheet && canEdit()) {
      ButtonLabel splitLabel;
      splitLabel.text = qvtr("从脚本拆镜");
      splitLabel.font = qvFont(13, QFont::Medium);
      auto *split = new GhostButton(splitLabel, false, false, m_emptyCard);
      split->setObjectName(QStringLiteral("batchSplit"));
      connect(split, &QAbstractButton::clicked, this, [this] { openBatchSplit(SplitOrigin::emptyTable); });
      column->addWidget(split, 0, Qt::AlignCenter);
    }
    m_emptyCard->show();
  } else if (!empty && m_emptyCard) {
    Motion::fadeAway(m_emptyCard, ShotAreaStyle::emptyCardFade);
    m_emptyCard->hide();
    m_emptyCard->deleteLater();
    m_emptyCard = nullptr;
  }

  const bool bar = table && m_manage && !m_checked.isEmpty();
  if (bar && !m_batchBar) {
    ShotBatchBar::Inputs in;
    in.project = m_inputs.project;
    in.context = m_inputs.context;
    in.canEdit = canEdit();
    in.canStatus = canStatus();
    if (const auto user = currentUserID(*m_inputs.client)) in.userID = user->toString(QUuid::WithoutBraces);
    ShotBatchBar::Hooks hooks;
    hooks.selection = [this] { return m_checked; };
    hooks.setSelection = [this](const QSet<QUuid> &s) { setChecked(s); };
    hooks.selectedShot = [this] { return m_inputs.selectedShot ? m_inputs.selectedShot() : nullptr; };
    hooks.setSelectedShot = [this](Shot *s) {
      if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(s);
    };
    hooks.done = [this] { setManageMode(false); };
    hooks.returnKeys = [this](const std::optional<QUuid> &row) {
      // Done or Escape keep the row the keys were on; a move or delete name theirs.
      const QList<Shot *> live = m_inputs.project ? m_inputs.project->liveShots() : QList<Shot *>();
      const bool active = m_activeTableShotID && std::any_of(live.begin(), live.end(), [&](const Shot *s) {
                            return s->remoteID() == *m_activeTableShotID;
                          });
      focusPage(!m_manage && active ? m_activeTableShotID : row);
    };
    hooks.denied = [this] { denied(); };
    hooks.failure = [toast = m_inputs.toast](const QString &message) {
      if (toast) toast(message, true);
    };
    m_batchBar = new ShotBatchBar(in, hooks, this);
    m_batchBar->show();
    // Tab goes from the table on to the bar.
    QWidget *previous = QApplication::focusWidget();
    if (previous && currentPage() && currentPage()->isAncestorOf(previous))
      for (QWidget *stop : ModalFocusScope::tabStops(m_batchBar)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
      }
  } else if (!bar && m_batchBar) {
    m_batchBar->hide();
    m_batchBar->deleteLater();
    m_batchBar = nullptr;
  } else if (m_batchBar) {
    m_batchBar->refresh();
  }

  syncBatchToast();
  layoutOverlays();
}

void ShotArea::layoutOverlays() {
  const QRect content = m_stack->geometry();
  if (m_emptyCard && m_emptyCardFills) {
    // Over the table's content, below its header row.
    m_emptyCard->setGeometry(content.adjusted(16, 8 + 40, -16, -16));
    m_emptyCard->raise();
  } else if (m_emptyCard) {
    const QSize size = m_emptyCard->sizeHint().expandedTo(QSize(260, 120));
    m_emptyCard->setGeometry(QRect(content.center() - QPoint(size.width() / 2, size.height() / 2), size));
    m_emptyCard->raise();
  }
  if (m_batchBar) {
    m_batchBar->adjustSize();
    const QSize size = m_batchBar->sizeHint();
    m_batchBar->setGeometry((width() - size.width()) / 2, content.bottom() - ShotAreaStyle::batchBottom - size.height(),
                            size.width(), size.height());
    m_batchBar->raise();
  }
  if (m_toast) {
    m_toast->adjustSize();
    const QSize size = m_toast->sizeHint();
    m_toast->setGeometry((width() - size.width()) / 2, height() - ShotAreaStyle::toastBottom - size.height(),
                         size.width(), size.height());
    m_toast->raise();
  }
}
