/*
 * Adds a popup status list to the chip, worked by mouse and keyboard. openMenu() puts a new picker
 * into a floating handle, closeMenu() takes it down, and m_show tells whether the list counts as
 * open. The picker reports a choice to pick(), which hands it to the owner's callback. Closing can
 * also start in the handle, whose callback then resets the same state; the callbacks hold a
 * guarded pointer because they may run after the chip is gone.
 */
#include "ui/StatusChipButton.h"

#include "ui/FloatingMenuHandle.h"
#include "ui/KitAccessibility.h"
#include "ui/StatusPicker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QPointer>

namespace {
constexpr int kGapAbove = 8;
constexpr int kGapBelow = 6;
}  // namespace

StatusChipButton::StatusChipButton(std::optional<ShotStatus> status, Size size, bool opensAbove,
                                   std::function<void(ShotStatus)> onPick, QWidget *parent)
    : StatusChip(status, size, parent), m_opensAbove(opensAbove), m_onPick(std::move(onPick)) {
  setCursor(Qt::ArrowCursor);
  KitAccessibility::describe(this, KitAccessibility::picker<StatusChipButton, &StatusChipButton::text, &StatusChipButton::toggleMenu, &StatusChipButton::isMenuOpen>());
}

StatusChipButton::~StatusChipButton() { closeMenu(); }

void StatusChipButton::toggleMenu() {
  if (m_show)
    closeMenu();
  else
    openMenu();
}

void StatusChipButton::openMenu() {
  m_show = false;
  if (m_menu) m_menu->close(false);
  m_menu.reset();
  // Set only after the old handle is gone, as its close callback would clear the flag again.
  m_show = true;
  QPointer<StatusChipButton> self(this);
  auto *picker = new StatusPicker(status(), [self](ShotStatus s) {
    if (self) self->pick(s);
  });
  FloatingMenuHandle::Options options;
  options.anchor = QRect(mapToGlobal(QPoint(0, 0)), size());
  options.size = StatusPicker::kSize;
  options.above = m_opensAbove;
  options.gap = m_opensAbove ? kGapAbove : kGapBelow;
  options.margin = 0;
  options.makeKey = false;
  options.host = window();
  m_menu = std::make_unique<FloatingMenuHandle>(picker, options, [self] {
    if (!self) return;
    self->m_show = false;
    if (self->m_menu) self->m_menu.release()->deleteLater();  // closing from inside its own callback
  });
  // Computed on each call, so the area follows the chip if it has moved since the list opened.
  m_menu->passthroughFrames = [self] {
    return self ? QList<QRect>{QRect(self->mapToGlobal(QPoint(0, 0)), self->size())} : QList<QRect>();
  };
}

void StatusChipButton::pick(ShotStatus status) {
  if (m_onPick) m_onPick(status);
  closeMenu();
}

void StatusChipButton::closeMenu() {
  m_show = false;
  if (m_menu) {
    // m_menu is emptied first, so a close callback that runs during close() finds nothing to
    // release; the local then destroys the handle at the end of the block.
    auto menu = std::move(m_menu);
    menu->close(false);
  }
}

void StatusChipButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void StatusChipButton::keyPressEvent(QKeyEvent *event) {
  // Combinations with these modifiers are left to the base class; Shift and keypad keys still work
  // the list.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return StatusChip::keyPressEvent(event);
  auto *picker = m_show && m_menu ? qobject_cast<StatusPicker *>(m_menu->content()) : nullptr;
  const int count = static_cast<int>(kAllShotStatuses.size());
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (!picker) {
        openMenu();
        // The list starts on the current status (else the first).
        if (auto *opened = m_menu ? qobject_cast<StatusPicker *>(m_menu->content()) : nullptr) {
          const auto current = status();
          const auto it = current ? std::find(kAllShotStatuses.begin(), kAllShotStatuses.end(), *current) : kAllShotStatuses.end();
          opened->hoverRow(it == kAllShotStatuses.end() ? 0 : static_cast<int>(it - kAllShotStatuses.begin()));
        }
      } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // With no row hovered, Down starts from -1 and lands on row 0, while Up starts from count
        // and lands on the last row. Clamping stops at the ends without wrapping: Up on row 0
        // gives -1, which becomes 0 again.
        const int from = picker->hoveredRow() < 0 ? (step > 0 ? -1 : count) : picker->hoveredRow();
        picker->hoverRow(std::clamp(from + step, 0, count - 1));
      } else if (picker->hoveredRow() >= 0) {
        picker->clickRow(picker->hoveredRow());
      } else {
        closeMenu();
      }
      event->accept();
      return;
    case Qt::Key_Escape:
      // With no list open, Escape goes on to the base class instead of being consumed here.
      if (!picker) break;
      closeMenu();
      event->accept();
      return;
    default:
      break;
  }
  StatusChip::keyPressEvent(event);
}

void StatusChipButton::hideEvent(QHideEvent *event) {
  closeMenu();
  StatusChip::hideEvent(event);
}
