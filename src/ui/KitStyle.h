#pragma once

#include <QProxyStyle>

// The application's style: Fusion, with small overlay scroll bars that hide when not scrolling,
// whatever the desktop says. Scroll areas only scroll: Tab passes them to the controls inside,
// which they keep in view (one with the property "qvScrollKeys" set keeps its Tab stop).
// The tool and menu bars' overflow icons load when first drawn: reading their files probes every
// image format plugin, which a start thread is loading at the time the first menu bar is made.
class KitStyle final : public QProxyStyle {
  Q_OBJECT
public:
  explicit KitStyle(QStyle *base = nullptr);

  int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                QStyleHintReturn *returnData = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
  void polish(QWidget *widget) override;
  using QProxyStyle::polish;
};
