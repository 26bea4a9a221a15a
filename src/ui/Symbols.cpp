/*
 * Turns symbol names into tinted pixmaps through several layers of caching. draw() asks pixmap(),
 * which on a miss tints a mask from symbolMask(), which in turn renders the SVG that renderer()
 * has parsed. Sizes are logical until pixmap() multiplies them by the device pixel ratio; masks
 * are keyed by physical pixels, so different tints share one.
 */
#include "ui/Symbols.h"

#include <QCache>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

QCache<QString, QPixmap> &tintedSymbolCache() {
  // Entries cost 1 each by default, so this holds up to 512 pixmaps. The cache owns them and may
  // delete one on a later insert, which is why callers take copies rather than keep pointers.
  static QCache<QString, QPixmap> cache(512);
  return cache;
}

// A symbol's drawing in its shape alone (opaque where drawn), by name and pixel side: each tint
// of it is a fill through this mask, not another parse and drawing of its file.
QCache<QString, QImage> &symbolMaskCache() {
  static QCache<QString, QImage> cache(256);
  return cache;
}

// Each symbol file parsed once; null for a name the table lacks or a file that does not load.
QSvgRenderer *renderer(const QString &name) {
  static QHash<QString, std::shared_ptr<QSvgRenderer>> parsed;
  const auto known = parsed.constFind(name);
  if (known != parsed.cend()) return known->get();
  std::shared_ptr<QSvgRenderer> made;
  const auto it = Symbols::table().constFind(name);
  if (it != Symbols::table().constEnd()) {
    made = std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/bi/%1.svg").arg(*it));
    if (!made->isValid()) made.reset();
  }
  // Failures are stored as null too, so a bad name is not looked up or loaded again. Entries are
  // never removed, which keeps the returned raw pointers valid.
  parsed.insert(name, made);
  return made.get();
}

QImage symbolMask(const QString &name, int px) {
  const QString key = QStringLiteral("%1|%2").arg(name).arg(px);
  if (const QImage *cached = symbolMaskCache().object(key)) return *cached;
  QImage mask(px, px, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is copied into the cache.
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    if (QSvgRenderer *svg = renderer(name)) {
      svg->render(&p, QRectF(0, 0, px, px));
    } else {
      // The fallback circle is cached like a real mask, so the message is not repeated on each
      // paint.
      std::fprintf(stderr, "Symbols.load error: unknown symbol %s\n", qPrintable(name));
      p.setPen(QPen(Qt::black, qMax(1.0, px / 12.0)));
      p.drawEllipse(QRectF(px * 0.15, px * 0.15, px * 0.7, px * 0.7));
    }
  }
  symbolMaskCache().insert(key, new QImage(mask));
  return mask;
}

}  // namespace

namespace Symbols {

const QHash<QString, QString> &table() {
  // Read once per process: if the file cannot be opened, the map stays empty and every name counts
  // as unknown.
  static const QHash<QString, QString> map = [] {
    QHash<QString, QString> m;
    QFile file(QStringLiteral(":/icons/symbols.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      std::fprintf(stderr, "Symbols.load error: symbols.tsv missing\n");
      return m;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const auto parts = line.split(QLatin1Char('\t'));
      // Lines without exactly two tab-separated fields are skipped; a repeated name takes its last
      // entry.
      if (parts.size() == 2) m.insert(parts[0], parts[1]);
    }
    return m;
  }();
  return map;
}

bool contains(const QString &name) { return table().contains(name); }

QPixmap pixmap(const QString &name, qreal pt, const QColor &tint, qreal dpr) {
  const int side = qMax(1, qRound(pt));
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(side).arg(tint.rgba()).arg(dpr);
  if (QPixmap *cached = tintedSymbolCache().object(key)) return *cached;

  const int px = qMax(1, qRound(side * dpr));
  // Shares the cached mask's data until the painter below writes to it, when it detaches and
  // leaves the mask untouched.
  QImage tinted = symbolMask(name, px);
  {
    QPainter p(&tinted);
    // SourceIn keeps the mask's coverage and replaces its colour, so antialiased edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), tint);
  }
  QPixmap pm = QPixmap::fromImage(std::move(tinted));
  pm.setDevicePixelRatio(dpr);
  tintedSymbolCache().insert(key, new QPixmap(pm));
  return pm;
}

void draw(QPainter &painter, const QRectF &rect, const QString &name, qreal pt, const QColor &tint,
          qreal degrees) {
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap pm = pixmap(name, pt, tint, dpr);
  // Back to logical units: 12 pt at ratio 1.5 is 18 pixels, drawn 12 wide. The symbol is centred,
  // not scaled to the rectangle.
  const QSizeF size = QSizeF(pm.size()) / dpr;
  const QPointF topLeft(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2);
  painter.save();
  if (degrees != 0) {
    painter.translate(rect.center());
    painter.rotate(degrees);
    painter.translate(-rect.center());
  }
  painter.drawPixmap(topLeft, pm);
  painter.restore();
}

}  // namespace Symbols
