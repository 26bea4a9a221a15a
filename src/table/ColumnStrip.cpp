#include "table/ColumnStrip.h"

void ColumnStrip::setColumns(const QList<std::pair<QString, double>> &idsAndWidths) {
  m_columns.clear();
  double x = 0;
  for (const auto &[id, width] : idsAndWidths) {
    m_columns.append({id, x, width});
    x += width;
  }
}

double ColumnStrip::totalWidth() const {
  return m_columns.isEmpty() ? 0 : m_columns.last().x + m_columns.last().width;
}

double ColumnStrip::frozenWidth() const {
  double sum = 0;
  for (const Column &c : m_columns)
    if (m_frozen.contains(c.id)) sum += c.width;
  return sum;
}

int ColumnStrip::indexOf(const QString &id) const {
  for (int i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].id == id) return i;
  return -1;
}

std::optional<ColumnStrip::Column> ColumnStrip::column(const QString &id) const {
  const int i = indexOf(id);
  if (i < 0) return std::nullopt;
  return m_columns[i];
}

double ColumnStrip::cellX(double x) const {
  if (m_offset > 0 && x - m_offset < frozenWidth()) return x - m_offset;
  return x;
}

std::optional<QString> ColumnStrip::columnAt(double x) const {
  const double cx = cellX(x);
  for (const Column &c : m_columns)
    if (cx >= c.x && cx < c.x + c.width) return c.id;
  return std::nullopt;
}

double ColumnStrip::visibleX(const QString &id) const {
  const int i = indexOf(id);
  if (i < 0) return 0;
  return m_columns[i].x + (m_frozen.contains(id) ? m_offset : 0);
}
