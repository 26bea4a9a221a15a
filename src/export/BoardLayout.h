#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

// Grid density of the board PDF; the raw value is stored under "qv.boardDensity".
enum class BoardGridDensity { twoByTwo, threeByTwo, threeByThree };
QString rawValue(BoardGridDensity density);
std::optional<BoardGridDensity> boardGridDensityFromRaw(const QString &raw);
int columnsOf(BoardGridDensity density);
int rowsOf(BoardGridDensity density);
double textScaleOf(BoardGridDensity density);

enum class BoardPageOrientation { landscape, portrait };
QString rawValue(BoardPageOrientation orientation);
std::optional<BoardPageOrientation> boardPageOrientationFromRaw(const QString &raw);
// A4 in points as the board uses it: 841.8 x 595.2 landscape, 595.2 x 841.8 portrait.
QSizeF boardPageSize(BoardPageOrientation orientation);

struct BoardCardEntry {
  int shotIndex = 0;
  int refIndex = 0;  // 0: the shot's card; k >= 1: its reference image k + 1
  bool operator==(const BoardCardEntry &) const = default;
};

struct BoardCellPlacement {
  int shotIndex = 0;  // index into the card slots
  int row = 0;
  int column = 0;
  QRectF frame;
  bool operator==(const BoardCellPlacement &) const = default;
};

struct BoardPagePlacement {
  int index = 0;
  std::vector<BoardCellPlacement> cells;
  bool operator==(const BoardPagePlacement &) const = default;
};

struct BoardCardGeometry {
  QRectF frame;
  QRectF title;
  QRectF image;
  QRectF text;
};

// Geometry of the board PDF: rows on page 1, pages, card frames and the inside of a card.
// Points, origin top left. The on-screen board's grid is board/BoardLayout.h.
struct StoryboardBoardLayout {
  static constexpr double kDefaultAspect = 16.0 / 9.0;

  BoardGridDensity density = BoardGridDensity::threeByTwo;
  BoardPageOrientation orientation = BoardPageOrientation::landscape;
  bool includeProgress = false;
  int shotCount = 0;
  double headerHeight = 0;
  double aspectRatio = kDefaultAspect;

  bool operator==(const StoryboardBoardLayout &) const = default;

  int columns() const { return columnsOf(density); }
  int rows() const { return rowsOf(density); }
  double pageWidth() const { return boardPageSize(orientation).width(); }
  double pageHeight() const { return boardPageSize(orientation).height(); }
  double cardWidth() const;
  double regularCardHeight() const;
  int firstPageRows() const;
  int pageCount() const;
  std::vector<BoardPagePlacement> placements() const;
  // One page of placements(), worked out alone (empty cells outside the pages).
  BoardPagePlacement placement(int page) const;
  bool usesSideBySideCards() const;

  static std::vector<BoardCardEntry> cardSlots(const std::vector<int> &referenceCounts, bool allReferences);
  static BoardCardGeometry cardGeometry(bool sideBySide, const QRectF &frame, double aspectRatio);

private:
  double firstTop() const { return 30 + headerHeight + 14; }
  double firstAvailable() const { return (pageHeight() - 50) - firstTop(); }
};

// The largest rectangle of the size's proportions centred in the rectangle.
QRectF aspectFitRect(const QSizeF &size, const QRectF &rect);
