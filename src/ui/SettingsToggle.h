#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// The small switch of the settings window, bound to a flag through toggled().
class SettingsToggle final : public QAbstractButton {
  Q_OBJECT
public:
  explicit SettingsToggle(bool on = false, QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QVariantAnimation m_slide;
  qreal m_position;
};
