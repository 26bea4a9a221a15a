#include "export/BoardLayout.h"

#include <algorithm>
#include <cmath>

QString rawValue(BoardGridDensity density) {
  switch (density) {
    case BoardGridDensity::twoByTwo: return QStringLiteral("twoByTwo");
    case BoardGridDensity::threeByTwo: return QStringLiteral("threeByTwo");
    case BoardGridDensity::threeByThree: return QStringLiteral("threeByThree");
  }
  return {};
}

std::optional<BoardGridDensity> boardGridDensityFromRaw(const QString &raw) {
  for (auto d : {BoardGridDensity::twoByTwo, BoardGridDensity::threeByTwo, BoardGridDensity::threeByThree})
    if (rawValue(d) == raw) return d;
  return std::nullopt;
}

int columnsOf(BoardGridDensity d) { return d == BoardGridDensity::twoByTwo ? 2 : 3; }
int rowsOf(BoardGridDensity d) { return d == BoardGridDensity::threeByThree ? 3 : 2; }

double textScaleOf(BoardGridDensity d) {
  switch (d) {
    case BoardGridDensity::twoByTwo: return 1.12;
    case BoardGridDensity::threeByTwo: return 1.0;
    case BoardGridDensity::threeByThree: return 0.92;
  }
  return 1.0;
}

QString rawValue(BoardPageOrientation o) {
  return o == BoardPageOrientation::landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

std::optional<BoardPageOrientation> boardPageOrientationFromRaw(const QString &raw) {
  if (raw == QLatin1String("landscape")) return BoardPageOrientation::landscape;
  if (raw == QLatin1String("portrait")) return BoardPageOrientation::portrait;
  return std::nullopt;
}

QSizeF boardPageSize(BoardPageOrientation o) {
  return o == BoardPageOrientation::landscape ? QSizeF(841.8, 595.2) : QSizeF(595.2, 841.8);
}

double StoryboardBoardLayout::cardWidth() const {
  return (pageWidth() - 60 - (columns() - 1) * 10.0) / columns();
}

double StoryboardBoardLayout::regularCardHeight() const {
  return (pageHeight() - 108 - (rows() - 1) * 10.0) / rows();
}

bool StoryboardBoardLayout::usesSideBySideCards() const {
  const double innerWidth = cardWidth() - 18;
  const double innerHeight = regularCardHeight() - 41;
  return innerHeight > 0 && innerWidth / innerHeight >= 1.5;
}

int StoryboardBoardLayout::firstPageRows() const {
  const double available = firstAvailable();
  const double fit = std::round((available + 10) / (regularCardHeight() + 10));
  const int n = fit >= 1 ? std::min(rows(), int(fit)) : 1;
  if (!(aspectRatio >= 1)) return n;
  if (usesSideBySideCards()) return n;
  const double innerWidth = cardWidth() - 18;
  const double innerHeight = regularCardHeight() - 41;
  const double imageHeight = std::max(0.58 * innerHeight, innerHeight - 63);
  if (n <= 1) return 1;
  const double needed = std::min(imageHeight, innerWidth / aspectRatio) + 48 + 56 - 0.01;
  if (needed <= (available - 10.0 * (n - 1)) / n) return n;
  if (n == 2) return 1;
  if (needed <= (available - 10.0 * (n - 2)) / (n - 1)) return n - 1;
  return 1;
}

int StoryboardBoardLayout::pageCount() const {
  const int first = columns() * firstPageRows();
  if (first >= shotCount) return 1;
  return 1 + int(std::ceil(double(shotCount - first) / double(columns() * rows())));
}

BoardPagePlacement StoryboardBoardLayout::placement(int index) const {
  BoardPagePlacement page;
  page.index = index;
  if (index < 0 || index >= pageCount()) return page;
  const int firstRows = firstPageRows();
  const int firstCapacity = columns() * firstRows;
  const int capacity = index == 0 ? firstCapacity : columns() * rows();
  const double top = index == 0 ? firstTop() : 58;
  const double cardHeight = index == 0 ? (firstAvailable() - (firstRows - 1) * 10.0) / firstRows : regularCardHeight();
  int slot = index == 0 ? 0 : firstCapacity + (index - 1) * capacity;
  for (int j = 0; j < capacity && slot < shotCount; ++j) {
    const int column = j % columns();
    const int row = j / columns();
    page.cells.push_back({slot++, row, column,
                          QRectF(30 + column * (cardWidth() + 10), top + row * (cardHeight + 10), cardWidth(), cardHeight)});
  }
  return page;
}

std::vector<BoardPagePlacement> StoryboardBoardLayout::placements() const {
  std::vector<BoardPagePlacement> pages;
  const int count = pageCount();
  for (int p = 0; p < count; ++p) pages.push_back(placement(p));
  return pages;
}

std::vector<BoardCardEntry> StoryboardBoardLayout::cardSlots(const std::vector<int> &referenceCounts,
                                                             bool allReferences) {
  std::vector<BoardCardEntry> out;
  for (int i = 0; i < int(referenceCounts.size()); ++i) {
    const int c = referenceCounts[size_t(i)];
    if (allReferences && c > 1) {
      for (int k = 0; k < c; ++k) out.push_back({i, k});
    } else {
      out.push_back({i, 0});
    }
  }
  return out;
}

BoardCardGeometry StoryboardBoardLayout::cardGeometry(bool sideBySide, const QRectF &frame, double aspectArg) {
  BoardCardGeometry g;
  g.frame = frame;
  const QRectF inner = frame.adjusted(9, 9, -9, -9);
  g.title = QRectF(inner.left(), inner.top(), inner.width(), 17);
  const double contentTop = g.title.bottom() + 6;
  const double contentHeight = std::max(inner.bottom() - contentTop, 0.0);
  const double ratio = std::isfinite(aspectArg) && aspectArg > 0 ? aspectArg : kDefaultAspect;
  if (sideBySide) {
    double width = 0.58 * inner.width();
    double height = width / ratio;
    if (contentHeight < height) {
      height = contentHeight;
      width = ratio * contentHeight;
    }
    if (contentHeight <= 0 || 0.58 * inner.width() <= 0) width = height = 0;
    g.image = QRectF(inner.left(), contentTop, width, height);
    const double textX = g.image.right() + 10;
    g.text = QRectF(textX, contentTop, std::max(inner.right() - textX, 0.0), contentHeight);
  } else {
    double maxHeight = 0.58 * contentHeight;
    if (aspectArg >= 1 && contentHeight - 63 > maxHeight) maxHeight = contentHeight - 63;
    double width = inner.width();
    double height = width / ratio;
    if (maxHeight < height) {
      height = maxHeight;
      width = ratio * maxHeight;
    }
    if (maxHeight <= 0 || inner.width() <= 0) width = height = 0;
    g.image = QRectF(inner.left() + (inner.width() - width) / 2, contentTop, width, height);
    const double textTop = g.image.bottom() + 7;
    g.text = QRectF(inner.left(), textTop, inner.width(), std::max(inner.bottom() - textTop, 0.0));
  }
  return g;
}

QRectF aspectFitRect(const QSizeF &size, const QRectF &rect) {
  if (size.width() <= 0 || size.height() <= 0 || rect.width() <= 0 || rect.height() <= 0) return rect;
  const double scale = std::min(rect.height() / size.height(), rect.width() / size.width());
  QRectF r(0, 0, size.width() * scale, size.height() * scale);
  r.moveCenter(rect.center());
  return r;
}
