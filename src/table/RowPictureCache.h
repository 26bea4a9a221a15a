#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <list>
#include <memory>

// The table's drawn rows by key, least recently used out first, bounded by pixel bytes. A picture
// pushed out that nobody else holds is kept as a spare, so the next row of its size is drawn
// into memory already mapped instead of fresh pages. While the cache still has room, a worker
// keeps a few cleared pictures of each size lately asked for, so that new memory is mapped off the
// calling thread; they count against the bound.
class RowPictureCache {
public:
  explicit RowPictureCache(qint64 maxKiB);
  ~RowPictureCache();
  RowPictureCache(const RowPictureCache &) = delete;
  RowPictureCache &operator=(const RowPictureCache &) = delete;

  // The bound for rows `rowWidth` wide on a screen `screenHeight` high: the screen shown, the ones
  // drawn ahead above and below and as many again for the way back; within 8 and 48 MiB.
  static qint64 boundFor(double rowWidth, double screenHeight, qreal dpr);

  const QPixmap *object(const QString &key);
  bool contains(const QString &key) const { return m_entries.contains(key); }
  void insert(const QString &key, const QPixmap &picture);
  // A new bound; pictures past it leave at once, least recently used first.
  void setMaxKiB(qint64 maxKiB);
  qint64 maxKiB() const { return m_maxKiB; }
  qint64 kib() const { return m_kib; }
  void clear();
  // A picture of `pixelSize` no one else holds (contents undefined), or a new one; asks the
  // worker to make more of that size while there is room. `cleared` tells whether it is all
  // transparent already (made by the worker).
  QPixmap blank(QSize pixelSize, bool *cleared = nullptr);
  // Asks the worker for pictures of these sizes (one a row about to be drawn), so that `blank`
  // finds them made; what is made already and the bound count.
  void prepare(const QList<QSize> &pixelSizes);
  // KiB of pictures made ahead and not yet handed out, and those still being made.
  qint64 stockKiB() const;
  // Waits until the worker has made what it was asked for.
  void waitForStock() const;

private:
  static constexpr int kSpares = 4;
  static constexpr int kStockPerSize = 6;
  struct Stock;
  // Makes pictures of `pixelSize` until `count` are made or being made (or the bound is met).
  void restock(QSize pixelSize, int count = kStockPerSize);
  // Pushes out the least recently used pictures until `room` KiB more fit.
  void makeRoom(qint64 room);
  struct Entry {
    QPixmap picture;
    qint64 kib = 0;
    std::list<QString>::iterator position;
  };
  qint64 m_maxKiB;
  qint64 m_kib = 0;
  QHash<QString, Entry> m_entries;
  std::list<QString> m_order;  // most recent first
  QList<QPixmap> m_spares;
  std::shared_ptr<Stock> m_stock;  // shared with the worker's jobs, which may outlive the cache
};
