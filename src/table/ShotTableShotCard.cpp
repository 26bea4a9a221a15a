// The shot card beside a row: hover on the number cell, stepping with the arrow keys.
#include "table/ShotTableView.h"

#include "board/ShotCardPresenter.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableIds.h"

#include <QPointer>

using namespace ShotTableIds;

// The hover timer calls this with hover true; stepCard passes false, which pins the card. A row
// without a shot or with an empty number cell leaves an open card as it is.
void ShotTableView::showCard(int row, bool hover) {
  Shot *shot = shotAtRow(row);
  if (!shot || !window()) return;
  const QRect number = cellRect(row, kNum);
  if (number.isEmpty()) return;
  // cellRect already places frozen columns where they are drawn.
  const QPoint anchor = viewport()->mapToGlobal(QPoint(number.right() + 1 + 6, number.top() + 4));
  m_mouseInCard = false;
  // The callbacks below can run after the view or the shot has been deleted, so they hold
  // QPointers and test them first.
  QPointer<ShotTableView> self(this);
  QPointer<Shot> guard(shot);
  m_cardPresenter->present(
      shot, m_in.project, hover ? ShotCardPresenter::Mode::hover : ShotCardPresenter::Mode::pinned,
      [self, guard](int index) {
        if (self && guard) self->m_delegate->openLightbox(guard, index);
      },
      [self](bool inside) {
        if (!self) return;
        self->m_mouseInCard = inside;
        // Leaving a hover card starts a 200 ms grace: delayedCardHide looks again at the pointer
        // then, so going back into the card keeps it open. A pinned card ignores the pointer
        // leaving.
        if (!inside && self->m_cardPresenter->mode() == ShotCardPresenter::Mode::hover)
          DelayTimer::singleShot(200, self, [self] {
            if (self) self->delayedCardHide();
          });
      },
      anchor,
      [self](int delta) {
        if (self) self->stepCard(delta);
      });
}

// True means the step was handled, even at either end where the card stays put: with 10 rows,
// delta 1 on row 9 gives 10 and moves nothing. False means no open card, or its shot has left the
// rows.
bool ShotTableView::stepCard(int delta) {
  if (!m_cardPresenter->isOpen() || !m_cardPresenter->shotID()) return false;
  const int row = rowOf(*m_cardPresenter->shotID());
  if (row < 0) return false;
  const int next = row + delta;
  if (next >= 0 && next < m_in.shots.size()) {
    if (Shot *shot = shotAtRow(next)) {
      m_delegate->selectShot(shot);
      scrollRowIntoView(next);
      showCard(next, false);
    }
  }
  return true;
}

void ShotTableView::hoverNumberRowChanged(int row) {
  if (row >= 0) {
    m_hoverNumberRow = row;
    Shot *shot = shotAtRow(row);
    if (m_cardPresenter->isOpen() && shot && m_cardPresenter->shotID() == shot->remoteID()) {
      m_hoverCardTimer.stop();
      m_hoverCardWorkRow = -1;
      return;
    }
    // A wait already running for this row goes on undisturbed; another row starts its own.
    if (m_hoverCardTimer.isActive()) {
      if (m_hoverCardWorkRow == row) return;
      m_hoverCardTimer.stop();
    }
    m_hoverCardWorkRow = row;
    const bool hoverOpen = m_cardPresenter->isOpen() && m_cardPresenter->mode() == ShotCardPresenter::Mode::hover;
    m_hoverCardTimer.start(hoverOpen ? 150 : 600);
    return;
  }
  m_hoverNumberRow = -1;
  m_hoverCardTimer.stop();
  m_hoverCardWorkRow = -1;
  if (m_cardPresenter->isOpen() && m_cardPresenter->mode() == ShotCardPresenter::Mode::hover) {
    QPointer<ShotTableView> self(this);
    DelayTimer::singleShot(250, this, [self] {
      if (self) self->delayedCardHide();
    });
  }
}

void ShotTableView::hoverCardTimerFired() {
  const int row = m_hoverCardWorkRow;
  m_hoverCardWorkRow = -1;
  // The pointer may have moved on or an edit begun during the wait.
  if (row < 0 || m_hoveredRow != row || m_hoverNumberRow != row || m_editing) return;
  if (m_cardPresenter->isOpen() && m_cardPresenter->mode() == ShotCardPresenter::Mode::pinned) return;
  showCard(row, true);
}

void ShotTableView::delayedCardHide() {
  if (m_mouseInCard || m_hoverNumberRow >= 0) return;
  if (m_cardPresenter->isOpen() && m_cardPresenter->mode() == ShotCardPresenter::Mode::hover) m_cardPresenter->dismiss();
}
