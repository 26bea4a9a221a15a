#pragma once

#include "model/ShotStatus.h"
#include "ui/ShotStatusColor.h"

#include <QWidget>
#include <optional>

// The compact chip of a shot status: a coloured dot and the status name on a subtle fill; without
// a status it says "多种状态" (a selection of shots whose statuses differ). Two sizes.
class StatusChip : public QWidget {
  Q_OBJECT
public:
  enum class Size { sm, md };

  struct Style {
    int height;
    int paddingH;
    qreal radius;
    int spacing;
    int dot;
    qreal fontSize;
  };
  static const Style &style(Size size);

  StatusChip(std::optional<ShotStatus> status, Size size, QWidget *parent = nullptr);

  void setStatus(std::optional<ShotStatus> status);
  std::optional<ShotStatus> status() const { return m_status; }
  QString text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  // Paints the chip into `rect` (also used by the chip button).
  void paintChip(QPainter &p, const QRectF &rect) const;

private:
  std::optional<ShotStatus> m_status;
  Size m_size;
};
