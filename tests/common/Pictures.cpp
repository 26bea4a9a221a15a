#include "Pictures.h"

#include "BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QWidget>

namespace Pictures {

QString folder() {
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  return dir;
}

int colourCount(const QImage &image, int grid) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += grid)
    for (int x = 0; x < image.width(); x += grid) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

Picture save(const QImage &image, const QString &name, int grid) {
  Picture p;
  p.image = image;
  p.saved = p.image.save(QStringLiteral("%1/%2.png").arg(folder(), name));
  p.colours = colourCount(p.image, grid);
  return p;
}

Picture take(QWidget &view, const QString &name, int settleMs) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (clock.elapsed() < settleMs);
  // What the event loop would have deleted by now (closed panels and their shadows).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return save(view.grab().toImage(), name);
}

}  // namespace Pictures
