#include "ui/StatusChipButton.h"

#include "ui/FloatingMenuHandle.h"
#include "ui/KitAccessibility.h"
#include "ui/StatusPicker.h"

#include <QMouseEvent>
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
    auto menu = std::move(m_menu);
    menu->close(false);
  }
}

void StatusChipButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void StatusChipButton::hideEvent(QHideEvent *event) {
  closeMenu();
  StatusChip::hideEvent(event);
}
