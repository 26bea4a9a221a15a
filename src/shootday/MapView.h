#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QNetworkAccessManager;

// Our own small map: Web Mercator tiles from a configured "{z}/{x}/{y}" URL template, or the
// call sheet's grid pattern where there are none. Drag pans and the wheel zooms (when
// interactive); cameraSettled reports the centre once a move ends.
class MapView final : public QWidget {
  Q_OBJECT
public:
  explicit MapView(const QString &tileTemplate, QWidget *parent = nullptr);

  double centerLatitude() const { return m_lat; }
  double centerLongitude() const { return m_lon; }
  int zoom() const { return m_zoom; }
  void setCenter(double latitude, double longitude);
  void setZoom(int zoom);
  // Centres on the point with a zoom that shows about `spanDegrees` of longitude across.
  void setRegion(double latitude, double longitude, double spanDegrees);
  void setInteractive(bool interactive) { m_interactive = interactive; }
  // The coordinate under the centre, written small in the bottom-left corner.
  void setShowsReadout(bool shows) { m_readout = shows; }
  // Tiles drawn (not counting the grid fallback); for tests.
  int loadedTileCount() const { return int(m_tiles.size()); }
  bool isLoadingTiles() const { return !m_pending.isEmpty(); }

  // Accepted template addresses: https anywhere, plain http to this machine only.
  static bool isAcceptableTemplate(const QString &tileTemplate);
  static QPointF project(double latitude, double longitude, int zoom);  // world pixels
  static std::pair<double, double> unproject(const QPointF &world, int zoom);

signals:
  void cameraSettled(double latitude, double longitude);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void requestTile(int z, int x, int y);
  QString tileKey(int z, int x, int y) const;

  QString m_template;
  bool m_tilesEnabled = false;
  double m_lat = 0;
  double m_lon = 0;
  int m_zoom = 14;
  bool m_interactive = true;
  bool m_readout = false;
  bool m_dragging = false;
  QPoint m_dragFrom;
  QPointF m_dragCenter;
  double m_pendingSpan = 0;
  QHash<QString, QPixmap> m_tiles;
  QSet<QString> m_pending;
  QSet<QString> m_failed;
  QNetworkAccessManager *m_network = nullptr;
};
