#pragma once

#include "ui/KitButton.h"

// The compact button of settings and dialogs: optional symbol (replaced by a spinner while busy),
// 13 px medium text, 28 px high. Prominent: accent fill (wins over destructive); destructive:
// danger text; otherwise surface with a hover fill. Disabled at 45 %. Presses run while busy.
class SettingsButton final : public KitButton {
  Q_OBJECT
public:
  SettingsButton(const QString &label, const QString &icon = {}, bool prominent = false, bool destructive = false,
                    QWidget *parent = nullptr);
  void setBusy(bool busy);
  bool isBusy() const { return m_busy; }
  bool isProminent() const { return m_prominent; }
  void setProminent(bool prominent);
  QColor foreground() const;
  QColor background() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_prominent;
  bool m_destructive;
  bool m_busy = false;
};
