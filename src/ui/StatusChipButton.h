#pragma once

#include "ui/StatusChip.h"

#include <functional>
#include <memory>

class FloatingMenuHandle;

// A status chip that opens the status list beside itself (below, or above with `opensAbove`).
// A pick calls onPick first and then closes the list, also for the current status; a click outside
// closes it without a pick; a tap on the chip while open closes it (the chip is a pass-through
// area of the list, so the tap is not also an outside click). The chip never changes its own
// status: the caller's onPick does, through setStatus(). For assistive technology a combo box whose
// value is the status; its name comes from a label or its owner. Where its owner lets it take the
// keys (a focus policy), Space, Return or Down open the list on the current status, Up and Down
// move in it, Space or Return pick, Escape closes it.
class StatusChipButton final : public StatusChip {
  Q_OBJECT
public:
  StatusChipButton(std::optional<ShotStatus> status, Size size, bool opensAbove,
                   std::function<void(ShotStatus)> onPick, QWidget *parent = nullptr);
  ~StatusChipButton() override;

  bool isMenuOpen() const { return m_show; }
  FloatingMenuHandle *menuHandle() const { return m_menu.get(); }

  void toggleMenu();
  void openMenu();
  void closeMenu();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void pick(ShotStatus status);
  bool m_opensAbove;
  std::function<void(ShotStatus)> m_onPick;
  bool m_show = false;
  std::unique_ptr<FloatingMenuHandle> m_menu;
};
