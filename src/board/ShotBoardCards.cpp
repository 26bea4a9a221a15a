// The board's card actions: the manage-mode selection and its batch operations, the floating
// card (opened, pinned, hovered, stepped by keys) and the status and card menus.
#include "board/ShotBoard.h"

#include "board/BoardBars.h"
#include "board/BoardCard.h"
#include "board/ShotCardPresenter.h"
#include "backend/BackendClient.h"
#include "collab/ShotCommentSync.h"
#include "editing/ShotEdits.h"
#include "images/ReferenceImageCache.h"
#include "images/ReviewSpaceKey.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ViewTrace.h"
#include "ui/MenuEntry.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/StatusChipButton.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include "platform/DelayTimer.h"

#include <QTimer>
#include <limits>
#include <utility>
#include <QVBoxLayout>

using ThemeColors::Role;

// QSet::remove() reports whether the id was there, so one call takes a picked shot out and an
// unpicked one goes on to insert().
void ShotBoard::toggleSelection(const QUuid &id) {
  if (!m_selection.remove(id)) m_selection.insert(id);
  updateCards();
  updateBars();
}

// Walks m_shots rather than the set, so the result is in board order, and picked ids whose shots
// the board does not list are left out. The batch operations act on this list.
QList<Shot *> ShotBoard::selectedShots() const {
  QList<Shot *> out;
  for (Shot *shot : m_shots)
    if (m_selection.contains(shot->remoteID())) out.append(shot);
  return out;
}

// Gives a status only when all picked shots share it. Two finished shots and one of another status
// give nullopt, and so does an empty pick.
std::optional<ShotStatus> ShotBoard::selectionStatus() const {
  const QList<Shot *> shots = selectedShots();
  if (shots.isEmpty()) return std::nullopt;
  const ShotStatus first = shots.first()->status();
  for (const Shot *shot : shots)
    if (shot->status() != first) return std::nullopt;
  return first;
}

// The permission is checked before anything is read. The pick is not cleared here, unlike in
// deleteSelection(), so this method leaves it ready for another batch operation.
void ShotBoard::setStatusForSelection(ShotStatus status) {
  if (!m_in.canStatus) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  // Thousands of picked cards change over several turns, one undo step for all.
  ShotEdits::changeStatusesInBatches(selectedShots(), status, *m_in.context);
  refresh();
}

void ShotBoard::deleteSelection() {
  if (!m_in.canEdit) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  // Taken before m_selection is cleared below, because selectedShots() reads that set.
  const QList<Shot *> shots = selectedShots();
  if (shots.isEmpty()) return;
  Shot *selected = m_in.selectedShot ? m_in.selectedShot() : nullptr;
  // The outside selection lets go of a shot before the delete starts, so it does not go on
  // pointing at one that is being removed. A selected shot outside the pick stays selected.
  if (selected && m_selection.contains(selected->remoteID()) && m_in.setSelectedShot) m_in.setSelectedShot(nullptr);
  m_selection.clear();
  // Deleted a slice per turn, one undo step for all; a slow delete shows its progress as a toast.
  ShotEdits::deleteShotsInBatches(shots, *m_in.context, ShotEdits::deleteProgressToast());
  refresh();
}

void ShotBoard::openImages(Shot *shot, int imageIndex) {
  // Selected before the message goes out, so whoever handles it already finds this shot selected.
  if (m_in.setSelectedShot) m_in.setSelectedShot(shot);
  AppBus::instance().post(QStringLiteral("qv.shot.openReview"), shot->remoteID(),
                          QVariantMap{{QStringLiteral("imageIndex"), imageIndex}});
}

// The first click on a card selects its shot and closes a floating card left from another one. A
// click on the shot already selected opens its card, pinned at the mouse.
void ShotBoard::openCard(Shot *shot) {
  if (m_in.selectedShot && m_in.selectedShot() == shot) {
    presentCard(shot, false, QCursor::pos());
    return;
  }
  m_cardPresenter->dismiss();
  if (m_in.setSelectedShot) m_in.setSelectedShot(shot);
  updateCards();
}

void ShotBoard::openPinnedCard(Shot *shot) {
  QPointer<ShotBoard> self(this);
  // The presenter holds these callbacks as long as it likes while the shot may be deleted, so they
  // go through guarded pointers and do nothing once either object is gone.
  QPointer<Shot> guard(shot);
  m_cardPresenter->present(
      shot, m_in.project, ShotCardPresenter::Mode::pinned,
      [self, guard](int index) {
        if (self && guard) self->openImages(guard, index);
      },
      [](bool) {}, QCursor::pos());
}

void ShotBoard::presentCard(Shot *shot, bool hover, QPoint anchor, bool takeKeys) {
  // The flag still speaks of the card shown before. The new card reports its own enter through the
  // callback below; a leftover true would keep leaveHoverSoon() from closing it.
  m_inCard = false;
  QPointer<ShotBoard> self(this);
  QPointer<Shot> guard(shot);
  m_cardPresenter->present(
      shot, m_in.project, hover ? ShotCardPresenter::Mode::hover : ShotCardPresenter::Mode::pinned,
      [self, guard](int index) {
        if (self && guard) self->openImages(guard, index);
      },
      [self](bool inside) {
        if (self) self->cardHoverChanged(inside);
      },
      anchor,
      [self, guard, anchor, takeKeys](int offset) {
        // Anchor and key mode travel along with each step, so the next card opens at the same
        // place and the keys stay where they were.
        if (self && guard) self->stepCard(guard, offset, anchor, takeKeys);
      },
      takeKeys);
}

void ShotBoard::moveFromKeys(Shot *shot, int key) {
  if (!m_in.canEdit) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  // The cards show the storyboard's own order only without a filter or another sort.
  const QList<Shot *> order = m_in.project ? m_in.project->orderedShots() : QList<Shot *>{};
  // Nothing moves in manage mode.
  if (!m_in.context || (m_in.manageMode && m_in.manageMode())) return;
  // Compares the whole lists, so one hidden shot or one swapped pair is enough to refuse. The
  // neighbours taken from `order` below are therefore the ones seen on the board.
  if (order != m_shots) {
    Announcement::announce(this, qvtr("筛选或排序时不能移动镜头"));
    return;
  }
  const qsizetype at = order.indexOf(shot);
  if (at < 0) return;
  const bool earlier = key == Qt::Key_Left || key == Qt::Key_Up;
  const bool later = key == Qt::Key_Right || key == Qt::Key_Down;
  // A shot already at the end it would move towards returns here, before any edit is made.
  if ((earlier || key == Qt::Key_Home) && at == 0) return;
  if ((later || key == Qt::Key_End) && at == order.size() - 1) return;
  using ShotEdits::ShotMoveTarget;
  // The target names the shot to land in front of, so one place later means before the shot two
  // further on. In A B C D, moving B (at 1) goes before D and gives A C B D; moving C (at 2) finds
  // no index 4 and keeps end(), as the End key does.
  ShotMoveTarget target = ShotMoveTarget::end();
  if (key == Qt::Key_Home) target = ShotMoveTarget::front();
  else if (earlier) target = ShotMoveTarget::before(order[at - 1]);
  else if (later && at + 2 < order.size()) target = ShotMoveTarget::before(order[at + 2]);
  ShotEdits::moveShots({shot}, m_in.project, target, *m_in.context);
  // Must come before the lines below: m_shots takes the new order here, and the announced place is
  // read from it.
  refresh();
  const qsizetype now = m_shots.indexOf(shot);
  if (BoardCard *card = cardFor(shot)) card->setFocus(Qt::OtherFocusReason);
  Announcement::announce(this, qvtr("已移到第 %lld / %lld 位", qint64(now + 1), qint64(m_shots.size())));
}

// Steps along the board's current order without wrapping: from the last of 3 shots, +1 gives index
// 3 and the open card stays as it is. The selection moves with the card, and the next one is shown
// pinned even when the step began in a hover card.
void ShotBoard::stepCard(Shot *from, int offset, QPoint anchor, bool takeKeys) {
  const qsizetype i = m_shots.indexOf(from);
  if (i < 0) return;
  const qsizetype j = i + offset;
  if (j < 0 || j >= m_shots.size()) return;
  Shot *next = m_shots.at(j);
  if (m_in.setSelectedShot) m_in.setSelectedShot(next);
  updateCards();
  // The keys come back to the card of the shot shown last.
  if (BoardCard *card = takeKeys ? cardFor(next) : nullptr) card->setFocus(Qt::OtherFocusReason);
  presentCard(next, false, anchor, takeKeys);
}

void ShotBoard::numberHoverChanged(Shot *shot, std::optional<QRect> screenRect) {
  const bool hoverOpen = m_cardPresenter->isOpen() && m_cardPresenter->mode() == ShotCardPresenter::Mode::hover;
  if (screenRect) {
    const QUuid id = shot->remoteID();
    m_hovered = id;
    QPointer<ShotBoard> self(this);
    QPointer<Shot> guard(shot);
    // QRect::bottomLeft() lies on the last pixel row inside the rectangle, so one more row is just
    // below it: top 100 and height 20 give 119, then 120.
    const QPoint anchor = screenRect->bottomLeft() + QPoint(0, 1);
    m_pendingShow = [self, guard, id, anchor] {
      // The pointer may have moved to another number or left before the delay ran out; only the
      // number still under it may show its card.
      if (!self || !guard || self->m_hovered != id) return;
      ShotCardPresenter *presenter = self->m_cardPresenter;
      if (presenter->isOpen()) {
        if (presenter->mode() == ShotCardPresenter::Mode::pinned) return;  // a hover never replaces a pinned card
        if (presenter->shotID() == id) return;
      }
      self->presentCard(guard, true, anchor);
    };
    // With a hover card already open the next one follows after 150 ms; the first takes 600 ms, so
    // passing over numbers opens nothing.
    m_hoverShow->start(hoverOpen ? 150 : 600);
    return;
  }
  // Leaving the number says nothing about the card: its enter may already have come.
  leaveHoverSoon();
}

void ShotBoard::cardHoverChanged(bool inside) {
  // Set before leaveHoverSoon(), whose delayed check reads it.
  m_inCard = inside;
  if (!inside) leaveHoverSoon();
}

// A card still waiting to be shown is dropped at once, while an open one gets 250 ms, time for the
// pointer to cross from the number into the card.
void ShotBoard::leaveHoverSoon() {
  m_hovered.reset();
  m_hoverShow->stop();
  m_pendingShow = {};
  if (!m_cardPresenter->isOpen() || m_cardPresenter->mode() == ShotCardPresenter::Mode::pinned) return;
  QPointer<ShotBoard> self(this);
  DelayTimer::singleShot(250, this, [self] {
    if (!self || self->m_inCard || self->m_hovered) return;
    // The mode is asked again because a step may have turned the hover card into a pinned one
    // during the wait.
    if (self->m_cardPresenter->mode() == ShotCardPresenter::Mode::hover) self->m_cardPresenter->dismiss();
  });
}

QList<MenuEntry> ShotBoard::statusMenuEntries(Shot *shot) {
  QList<MenuEntry> entries;
  QPointer<Shot> guard(shot);
  ModelContext *context = m_in.context;
  for (ShotStatus status : kAllShotStatuses) {
    MenuEntry entry = MenuEntry::makeAction(displayName(status), [guard, status, context] {
      if (guard && context) ShotEdits::changeShotStatus(guard, status, *context);
    });
    entry.dot = shotStatusColor(status);
    entry.checked = shot->status() == status;
    entries.append(entry);
  }
  return entries;
}

void ShotBoard::showStatusMenu(Shot *shot, const QRect &anchor) {
  // Refused before the panel opens, since the entries from statusMenuEntries() do not check the
  // permission themselves.
  if (!m_in.canStatus) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  const QList<MenuEntry> entries = statusMenuEntries(shot);
  const int w = MenuEntry::panelSize(entries).width();
  // Lines the panel's right edge up with the anchor's; right() is the last pixel inside, hence the
  // + 1. An anchor from x 200, 80 wide, with a panel of 160 gives x 120, and both end at 280.
  m_statusMenu->present(entries, QRect(anchor.right() + 1 - w, anchor.top(), w, anchor.height()), false, 6, window());
}

QList<MenuEntry> ShotBoard::cardMenuEntries(Shot *shot) {
  if (m_manage) return {};
  QPointer<Shot> guard(shot);
  QPointer<ShotBoard> self(this);
  // Permissions, the denial callback and the context are copied as they are when the menu is
  // built, so the editing actions do not need the board to be alive.
  const bool canEdit = m_in.canEdit, canStatus = m_in.canStatus;
  auto denied = m_in.onDenied;
  ModelContext *context = m_in.context;
  QList<MenuEntry> entries;
  entries.append(MenuEntry::makeAction(qvtr("查看镜头卡片"), [self, guard] {
    if (self && guard) self->openPinnedCard(guard);
  }));
  entries.append(MenuEntry::makeAction(qvtr("添加评论"), [self, guard] {
    if (self && guard && self->m_in.onOpenComments) self->m_in.onOpenComments(guard);
  }));
  entries.append(MenuEntry::makeAction(qvtr("下载镜头卡片"), [self, guard] {
    if (self && guard && self->m_in.downloadCard) self->m_in.downloadCard(guard);
  }));
  entries.append(MenuEntry::makeDivider());
  QList<MenuEntry> statuses;
  for (ShotStatus status : kAllShotStatuses) {
    // The entry is offered without the permission too; choosing it then calls the denial callback
    // instead of changing the shot.
    MenuEntry entry = MenuEntry::makeAction(displayName(status), [guard, status, context, canStatus, denied] {
      if (!canStatus) {
        if (denied) denied();
      } else if (guard && context) {
        ShotEdits::changeShotStatus(guard, status, *context);
      }
    });
    entry.dot = shotStatusColor(status);
    statuses.append(entry);
  }
  entries.append(MenuEntry::makeSubmenu(qvtr("改状态"), statuses));
  entries.append(MenuEntry::makeAction(qvtr("复制镜头"), [guard, context, canEdit, denied] {
    if (!canEdit) {
      if (denied) denied();
    } else if (guard && context) {
      ShotEdits::duplicateShot(guard, *context);
    }
  }));
  entries.append(MenuEntry::makeDivider());
  MenuEntry remove = MenuEntry::makeAction(qvtr("删除镜头"), [self, guard, context, canEdit, denied] {
    if (!canEdit) {
      if (denied) denied();
      return;
    }
    if (!guard || !context) return;
    // Only the shot being deleted is deselected, and before it goes. With the board gone this step
    // is skipped and the delete still runs.
    if (self && self->m_in.selectedShot && self->m_in.selectedShot() == guard && self->m_in.setSelectedShot)
      self->m_in.setSelectedShot(nullptr);
    ShotEdits::deleteShots({guard.data()}, *context);
  });
  remove.destructive = true;
  entries.append(remove);
  return entries;
}
