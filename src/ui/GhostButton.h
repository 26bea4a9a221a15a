#pragma once

#include "ui/KitButton.h"

// The quiet button of toolbars, icons and secondary dialog buttons: a selected fill when active or
// pressed, a hover fill when hovered and enabled (eased over 0.12 s), 45 % opacity when disabled.
class GhostButton final : public KitButton {
  Q_OBJECT
public:
  GhostButton(ButtonLabel label, bool active = false, bool capsule = false, QWidget *parent = nullptr);
  void setActive(bool active);
  bool isActive() const { return m_active; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_active;
  bool m_capsule;
};

// The quiet secondary button of sheet footers.
GhostButton *makeDialogSecondaryButton(const QString &title, QWidget *parent = nullptr);
