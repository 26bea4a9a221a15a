#pragma once

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

// The table's columns laid side by side: their x positions in content coordinates, the frozen
// part drawn at the visible left edge while scrolled sideways (hOffset), and hit testing.
class ColumnStrip {
public:
  struct Column {
    QString id;
    double x = 0;
    double width = 0;
  };

  void setColumns(const QList<std::pair<QString, double>> &idsAndWidths);
  void setFrozen(const QSet<QString> &frozen) { m_frozen = frozen; }
  void setOffset(double hOffset) { m_offset = hOffset; }

  const QList<Column> &columns() const { return m_columns; }
  const QSet<QString> &frozen() const { return m_frozen; }
  double offset() const { return m_offset; }
  double totalWidth() const;
  double frozenWidth() const;
  int indexOf(const QString &id) const;
  std::optional<Column> column(const QString &id) const;
  bool isFrozen(const QString &id) const { return m_frozen.contains(id); }

  // The column under a content x: a point over the frozen part (x − hOffset below the frozen
  // width, hOffset > 0) is looked up at x − hOffset.
  std::optional<QString> columnAt(double x) const;
  // Content x adjusted for the frozen part (the x a row's own cells use).
  double cellX(double x) const;
  // Where a column's cell is drawn on screen, in content coordinates (frozen columns shifted).
  double visibleX(const QString &id) const;

private:
  QList<Column> m_columns;
  QSet<QString> m_frozen{QStringLiteral("lead"), QStringLiteral("num")};
  double m_offset = 0;
};
