#pragma once

#include "export/BoardContent.h"
#include "export/BoardLayout.h"
#include "export/PDFCallSheetHeader.h"

#include <vector>

class QPainter;

// Draws one page of the board PDF: page, footer, header block or running header, and the cards
// the layout puts on it. Works only on the prepared values.
struct StoryboardBoardRenderer {
  StoryboardBoardLayout layout;
  BoardSheetSummary summary;
  QList<BoardShotSnapshot> shots;
  BoardImages images;
  ReferencePictures references;  // read as each card is drawn, for shots `images` lacks
  std::vector<BoardCardEntry> cards;
  bool showsReferenceCountBadge = true;
  PDFCallSheetHeader header;

  // The painter's unit is one point, origin at the page's top left.
  void drawPage(int index, QPainter &p) const;

  void drawFooter(QPainter &p, int number, int total) const;
  void drawContinuationHeader(QPainter &p) const;
  void drawShotCard(QPainter &p, const BoardShotSnapshot &shot, const QRectF &frame) const;
  void drawReferenceCard(QPainter &p, const BoardShotSnapshot &shot, int refIndex, const QRectF &frame,
                         const std::optional<QImage> &picture) const;
  void drawImageBox(QPainter &p, const QRectF &rect, const QImage *picture) const;
};

// Colours of a shot status badge: fill and text.
std::pair<QColor, QColor> boardStatusColors(ShotStatus status);
