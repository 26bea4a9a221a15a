#include "Pictures.h"

#include "BuildPaths.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextDocument>
#include <QVariantMap>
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

QStringList cutTexts(QWidget *root) {
  QStringList out;
  QList<QWidget *> widgets{root};
  widgets += root->findChildren<QWidget *>();
  for (QWidget *w : widgets) {
    if (!w->isVisibleTo(root) && w != root) continue;
    const QString who = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    const QVariantMap cut = w->property("qvElidedTexts").toMap();
    for (auto it = cut.cbegin(); it != cut.cend(); ++it)
      if (it.value().toBool()) out << who + QStringLiteral(": ") + it.key();
    const auto *label = qobject_cast<QLabel *>(w);
    if (!label || label->text().isEmpty()) continue;
    if (label->wordWrap()) {  // a wrapped label is cut when it is given fewer lines than its text takes
      if (label->heightForWidth(label->width()) > label->height() + 1) out << who + QStringLiteral(": ") + label->text();
      continue;
    }
    if (label->text().contains(u'\n')) continue;
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
      continue;
    // The width left visible: the label's text area, clipped across by every parent up to `root`
    // (a label scrolled out of view vertically is not cut).
    int left = label->contentsRect().left();
    int right = label->contentsRect().right();
    for (QWidget *p = label->parentWidget(); p && left <= right; p = p->parentWidget()) {
      left = std::max(left, label->mapFrom(p, QPoint(0, 0)).x());
      right = std::min(right, label->mapFrom(p, QPoint(p->width() - 1, 0)).x());
      if (p == root) break;
    }
    const int visibleWidth = std::max(0, right - left + 1);
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const qreal needed = label->fontMetrics().horizontalAdvance(label->text()) + indent;
    if (needed > visibleWidth + 1) out << who + QStringLiteral(": ") + label->text();
  }
  return out;
}

}  // namespace Pictures
