#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace FixtureRoutes {

namespace {

// A calm map-like tile: land colour by position, a street grid, a river band.
QByteArray tilePng(int z, int x, int y) {
  QImage image(256, 256, QImage::Format_RGB32);
  const int shade = (x * 7 + y * 13 + z * 3) % 12;
  image.fill(QColor(232 - shade, 229 - shade / 2, 218));
  QPainter p(&image);
  p.setPen(QPen(QColor(255, 255, 255), 3));
  for (int i = 32; i < 256; i += 64) {
    p.drawLine(i, 0, i, 256);
    p.drawLine(0, i, 256, i);
  }
  p.setPen(QPen(QColor(210, 206, 196), 1));
  for (int i = 0; i < 256; i += 16) {
    p.drawLine(i, 0, i, 256);
    p.drawLine(0, i, 256, i);
  }
  if ((x + y) % 3 == 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 205, 230));
    p.drawRect(0, 150, 256, 36);
  }
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

FixtureResponse tile(const FixtureRequest &request) {
  static const QRegularExpression re(QStringLiteral(R"(^/tiles/(\d{1,2})/(\d{1,7})/(\d{1,7})\.png$)"));
  const auto m = re.match(request.path);
  if (!m.hasMatch()) return FixtureResponse::notFound();
  const int z = m.captured(1).toInt(), x = m.captured(2).toInt(), y = m.captured(3).toInt();
  if (z > 19 || x >= (1 << z) || y >= (1 << z)) return FixtureResponse::notFound();
  return {200, "image/png", tilePng(z, x, y)};
}

}  // namespace

void addTileRoutes(FixtureServer &server) {
  server.addRoute("GET", QStringLiteral("/tiles/\\d+/\\d+/\\d+\\.png"), tile);
}

}  // namespace FixtureRoutes
