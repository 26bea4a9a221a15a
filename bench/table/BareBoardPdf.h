// The bare board PDF of the benches: QPdfWriter straight to the file, cards of a shot number, a
// picture read at the size it is drawn and the content text, `columns` x `rows` on each page.
#pragma once

#include <QFile>
#include <QImageReader>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>

namespace tablebench {

inline QImage pictureAt(const QString &file, const QSizeF &points) {
  if (file.isEmpty()) return {};
  QImageReader reader(file);
  const QSize raw = reader.size();
  if (raw.isValid()) {
    const double s = std::max(points.width() * 3 / raw.width(), points.height() * 3 / raw.height());
    if (s < 1) reader.setScaledSize(QSize(int(raw.width() * s), int(raw.height() * s)));
  }
  return reader.read();
}

// `cells`: each shot's number and content first; `files`: each shot's picture (empty: none).
inline bool bareBoardPdf(const QList<QStringList> &cells, const QStringList &files, const QString &path, int columns, int rows,
                         const QSizeF &page) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QPdfWriter writer(&file);
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF()));
  QPainter p(&writer);
  const int perPage = columns * rows;
  const double w = (page.width() - 60) / columns, h = (page.height() - 100) / rows;
  for (int i = 0; i < cells.size(); ++i) {
    if (i > 0 && i % perPage == 0) writer.newPage();
    const int k = i % perPage;
    const QRectF card(30 + (k % columns) * w, 60 + (k / columns) * h, w - 8, h - 8);
    p.drawRect(card);
    p.drawText(card.topLeft() + QPointF(6, 14), QStringLiteral("镜头 %1").arg(cells[i].value(0)));
    const QRectF box(card.left() + 6, card.top() + 20, card.width() - 12, (card.width() - 12) * 9 / 16);
    if (const QImage image = pictureAt(files.value(i), box.size()); !image.isNull()) p.drawImage(box, image);
    p.drawText(QRectF(card.left() + 6, box.bottom() + 4, card.width() - 12, card.bottom() - box.bottom() - 8), Qt::TextWordWrap,
               cells[i].value(1));
  }
  return true;
}

}  // namespace tablebench
