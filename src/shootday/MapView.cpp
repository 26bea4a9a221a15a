#include "shootday/MapView.h"

#include "imagecodec/ImageDecode.h"
#include "shootday/PlanningConfig.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QtMath>
#include <cmath>

namespace {

constexpr int kTile = 256;
constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 18;
constexpr int kGrid = 18;          // spacing of the grid pattern
constexpr qsizetype kMaxTiles = 256;

}  // namespace

MapView::MapView(const QString &tileTemplate, QWidget *parent)
    : QWidget(parent), m_template(tileTemplate), m_tilesEnabled(isAcceptableTemplate(tileTemplate)) {
  setMouseTracking(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

bool MapView::isAcceptableTemplate(const QString &tileTemplate) {
  if (!tileTemplate.contains(QLatin1String("{z}")) || !tileTemplate.contains(QLatin1String("{x}")) ||
      !tileTemplate.contains(QLatin1String("{y}")))
    return false;
  QString probe = tileTemplate;
  probe.replace(QLatin1String("{z}"), QLatin1String("0")).replace(QLatin1String("{x}"), QLatin1String("0"));
  probe.replace(QLatin1String("{y}"), QLatin1String("0"));
  return PlanningConfig::isAcceptableServiceURL(QUrl(probe, QUrl::StrictMode));
}

QPointF MapView::project(double latitude, double longitude, int zoom) {
  const double world = kTile * std::pow(2.0, zoom);
  const double lat = std::clamp(latitude, -85.05112878, 85.05112878);
  const double x = (longitude + 180.0) / 360.0 * world;
  const double s = std::sin(qDegreesToRadians(lat));
  const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * world;
  return {x, y};
}

std::pair<double, double> MapView::unproject(const QPointF &world, int zoom) {
  const double size = kTile * std::pow(2.0, zoom);
  double lon = world.x() / size * 360.0 - 180.0;
  lon = std::fmod(std::fmod(lon + 180.0, 360.0) + 360.0, 360.0) - 180.0;
  const double n = M_PI - 2.0 * M_PI * std::clamp(world.y(), 0.0, size) / size;
  const double lat = qRadiansToDegrees(std::atan(std::sinh(n)));
  return {lat, lon};
}

void MapView::setCenter(double latitude, double longitude) {
  m_lat = std::clamp(latitude, -85.0, 85.0);
  m_lon = longitude;
  update();
}

void MapView::setZoom(int zoom) {
  m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  update();
}

void MapView::setRegion(double latitude, double longitude, double spanDegrees) {
  m_pendingSpan = spanDegrees;
  const int w = std::max(width(), 120);
  const double z = std::log2(360.0 * w / (kTile * std::max(spanDegrees, 1e-6)));
  m_zoom = std::clamp(int(std::floor(z)), kMinZoom, kMaxZoom);
  setCenter(latitude, longitude);
}

void MapView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (m_pendingSpan > 0) setRegion(m_lat, m_lon, m_pendingSpan);
}

QString MapView::tileKey(int z, int x, int y) const { return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y); }

void MapView::requestTile(int z, int x, int y) {
  const QString key = tileKey(z, x, y);
  if (m_tiles.contains(key) || m_pending.contains(key) || m_failed.contains(key)) return;
  if (!m_network) m_network = new QNetworkAccessManager(this);
  QString address = m_template;
  address.replace(QLatin1String("{z}"), QString::number(z));
  address.replace(QLatin1String("{x}"), QString::number(x));
  address.replace(QLatin1String("{y}"), QString::number(y));
  QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
  request.setTransferTimeout(15000);
  m_pending.insert(key);
  QNetworkReply *reply = m_network->get(request);
  QPointer<MapView> self(this);
  connect(reply, &QNetworkReply::finished, this, [self, reply, key] {
    reply->deleteLater();
    if (!self) return;
    self->m_pending.remove(key);
    const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->read(4 * 1024 * 1024) : QByteArray();
    // Within the decoder's bound; a picture of any other size than a tile's is refused.
    const QPixmap tile = bytes.isEmpty() ? QPixmap() : QPixmap::fromImage(ImageDecode::decode(bytes));
    if (tile.isNull() || tile.size() != QSize(kTile, kTile)) {
      self->m_failed.insert(key);
      return;
    }
    if (self->m_tiles.size() >= kMaxTiles) self->m_tiles.clear();
    self->m_tiles.insert(key, tile);
    self->update();
  });
}

void MapView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect r = rect();
  p.fillRect(r, ThemeColors::fillSubtle());
  p.setPen(QPen(ThemeColors::border(), 1));
  for (int x = 0; x <= r.width(); x += kGrid) p.drawLine(x, 0, x, r.height());
  for (int y = 0; y <= r.height(); y += kGrid) p.drawLine(0, y, r.width(), y);
  if (m_tilesEnabled) {
    const QPointF center = project(m_lat, m_lon, m_zoom);
    const QPointF origin = center - QPointF(r.width() / 2.0, r.height() / 2.0);
    const int count = 1 << m_zoom;
    const int x0 = int(std::floor(origin.x() / kTile)), y0 = int(std::floor(origin.y() / kTile));
    const int x1 = int(std::floor((origin.x() + r.width()) / kTile));
    const int y1 = int(std::floor((origin.y() + r.height()) / kTile));
    for (int ty = y0; ty <= y1; ++ty) {
      if (ty < 0 || ty >= count) continue;
      for (int tx = x0; tx <= x1; ++tx) {
        const int wrapped = ((tx % count) + count) % count;
        const QString key = tileKey(m_zoom, wrapped, ty);
        const QPointF at(tx * kTile - origin.x(), ty * kTile - origin.y());
        const auto it = m_tiles.constFind(key);
        if (it != m_tiles.constEnd()) {
          p.drawPixmap(at, *it);
        } else {
          requestTile(m_zoom, wrapped, ty);
        }
      }
    }
  }
  if (m_readout) {
    p.setRenderHint(QPainter::Antialiasing);
    const QString text = QString::asprintf("%.5f, %.5f", m_lat, m_lon);
    p.setFont(qvFont(11, QFont::Medium));
    const QRectF box(10, r.height() - 30, p.fontMetrics().horizontalAdvance(text) + 16, 20);
    KitPaint::fillRounded(p, box, 6, KitPaint::withAlpha(ThemeColors::surface(), 0.9));
    p.setPen(ThemeColors::textSecondary());
    p.drawText(box, Qt::AlignCenter, text);
  }
}

void MapView::mousePressEvent(QMouseEvent *event) {
  if (!m_interactive || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_dragging = true;
  m_dragFrom = event->position().toPoint();
  m_dragCenter = project(m_lat, m_lon, m_zoom);
  setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent *event) {
  if (!m_dragging) return;
  const QPointF moved = m_dragCenter - QPointF(event->position().toPoint() - m_dragFrom);
  const auto [lat, lon] = unproject(moved, m_zoom);
  setCenter(lat, lon);
}

void MapView::mouseReleaseEvent(QMouseEvent *event) {
  if (!m_dragging) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  m_dragging = false;
  m_pendingSpan = 0;
  setCursor(Qt::OpenHandCursor);
  emit cameraSettled(m_lat, m_lon);
}

void MapView::wheelEvent(QWheelEvent *event) {
  if (!m_interactive) {
    event->ignore();
    return;
  }
  const int step = event->angleDelta().y() > 0 ? 1 : (event->angleDelta().y() < 0 ? -1 : 0);
  if (step == 0) return;
  m_pendingSpan = 0;
  setZoom(m_zoom + step);
  emit cameraSettled(m_lat, m_lon);
}
