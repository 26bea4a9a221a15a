#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

// Measured row heights of one shot table, with the fingerprint of the cells they were measured
// for: a row is measured again only when a non-empty cell text or its width (in half points) changed.
class ShotRowHeightCache {
public:
  struct Entry {
    size_t fingerprint = 0;
    double contentHeight = 0;
  };
  struct Cell {
    QString column;
    QString text;
    double width = 0;
    bool operator==(const Cell &) const = default;
  };

  QHash<QUuid, Entry> entries;

  static size_t fingerprint(const QList<Cell> &cells);
  // The tallest text + 16 + 1, rounded up, within minimum … max(minimum, maximum); minimum for none.
  static double rowHeight(const QList<double> &heights, double minimum, double maximum);
  // Keeps only the entries of shots still shown.
  void restrictTo(const QSet<QUuid> &shown);
};
