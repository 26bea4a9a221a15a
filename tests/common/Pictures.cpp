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

Picture save(const QImage &image, const QString &name) {
  Picture p;
  p.image = image;
  p.image.save(QStringLiteral("%1/%2.png").arg(folder(), name));
  QSet<QRgb> colours;
  for (int y = 0; y < p.image.height(); y += 2)
    for (int x = 0; x < p.image.width(); x += 2) colours.insert(p.image.pixel(x, y));
  p.colours = int(colours.size());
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
