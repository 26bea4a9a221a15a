#pragma once

#include "ui/KitButton.h"

// The filled button of sheet footers: accent (or danger when destructive), optional spinner
// before the title, 40 % opacity when disabled. Presses run even while busy.
class DialogPrimaryButton final : public KitButton {
  Q_OBJECT
public:
  DialogPrimaryButton(const QString &title, bool destructive = false, QWidget *parent = nullptr);
  void setBusy(bool busy);
  bool isBusy() const { return m_busy; }
  void setDestructive(bool destructive);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_busy = false;
  bool m_destructive;
};

