#pragma once

#include "richtext/ShotTextColor.h"

#include <QWidget>
#include <functional>
#include <optional>

// The panel of colour tiles the format bar's colour button opens: a text colour row, two
// background rows and a reset button. Marks the colours the selection has; a pick goes to
// `pick` and changes nothing itself. Built afresh at each opening.
//
// Tiles are buttons named "font:<key>", "background:<key>", "font:default" and
// "background:default" (checked when marked); the reset button is "reset".
class TextColorPanel final : public QWidget {
  Q_OBJECT
public:
  TextColorPanel(std::optional<QString> font, std::optional<QString> background,
                    std::function<void(const ShotTextColor::Change &)> pick, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::function<void(const ShotTextColor::Change &)> m_pick;
};
