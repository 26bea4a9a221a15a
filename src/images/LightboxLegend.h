#pragma once

#include "images/ShotLightboxView.h"

#include <QList>
#include <QWidget>

// Key caps and labels of a legend, drawn in the lightbox stage's or the side bar's colours.
class LightboxLegend final : public QWidget {
public:
  explicit LightboxLegend(bool stageStyle, QWidget *parent) : QWidget(parent), m_stage(stageStyle) {}

  void setItems(const QList<ShotLightboxView::LegendItem> &items);
  static int naturalWidth(const QList<ShotLightboxView::LegendItem> &items);
  QSize sizeHint() const override { return {naturalWidth(m_items), 20}; }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  static int itemWidth(const ShotLightboxView::LegendItem &item);

  bool m_stage;
  QList<ShotLightboxView::LegendItem> m_items;
};
