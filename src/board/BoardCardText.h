#pragma once

#include "board/BoardCard.h"
#include "richtext/AttributedText.h"
#include "ui/Fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;
class Shot;

// The card's fonts, made once: resolving a font and its metrics on every paint and hit test
// showed in the profile.
struct BoardCardFonts {
  QFont number = qvFont(11, QFont::Medium, 0.2);
  QFont badge = qvFont(11, QFont::Medium);
  QFont status = qvFont(11, QFont::Medium, -0.1);
  QFont chip = qvFont(11, QFont::Medium, 0.3);
  QFont content = qvFont(13, QFont::Medium, -0.2);
  QFont meta = qvFont(12, QFont::Medium);
  QFontMetrics numberMetrics{number};
  QFontMetrics badgeMetrics{badge};
  QFontMetrics statusMetrics{status};
  QFontMetrics chipMetrics{chip};
  static const BoardCardFonts &get();
};

// Draws a laid-out badge text in `r` as drawText with `align` (centred, or left and vertically centred).
void drawBadgeText(QPainter &p, const QRect &r, const QStaticText &text, Qt::Alignment align);

// The text rows of one card laid out at a width, in the colours of one appearance.
class BoardCardText {
public:
  // The rows' place in the card's lower part.
  static constexpr int padH = 12;
  static constexpr int padTop = 10;
  static constexpr int padBottom = 12;
  static constexpr int rowSpacing = 5;
  static constexpr int tagsHeight = 20;

  // One block of text of a card: styled runs, a base font and a line limit.
  struct TextRow {
    AttributedText text;
    QFont font;
    int maxLines = 1;
    int fixedHeight = 0;  // the tag row
    QStringList chips;
  };

  // A tag chip's text laid out once, with its width.
  struct LaidChip {
    int advance = 0;
    QStaticText text;
  };

  // One row laid out at a width: its lines (at most the row's limit) and its height.
  struct LaidRow {
    TextRow row;
    std::unique_ptr<QTextLayout> layout;
    int lines = 0;
    bool cut = false;  // more text than lines: the last line ends with an ellipsis
    int lastStart = 0;
    QString elided;  // the last line's text with its ellipsis, when cut
    std::vector<LaidChip> chips;  // the tag row's chips, for a row laid out to be drawn
    int height = 0;
  };

  // `drawn`: laid out for a card to draw, not only to measure.
  BoardCardText(const Shot &shot, double width, const CardFieldSet &fields, const CardFieldSet &rowFields, bool drawn);
  // Draws the rows from `origin` down, stopping after the row that passes `bottom`.
  void draw(QPainter &p, QPointF origin, int bottom) const;
  // The rows' width in a card of `width`.
  static int widthFor(double width);
  // Each row's text for a shot (the tag row's chips joined by spaces).
  static QStringList rowTexts(const Shot &shot, const CardFieldSet &fields, const CardFieldSet &rowFields);

  int width;
  bool dark;
  std::vector<LaidRow> rows;
  int height = 0;
  // The rows drawn once on the card's opaque surface, copied on later paints.
  mutable QImage picture;
  mutable QRgb pictureSurface = 0;
  mutable bool paintedOnce = false;
  // The rows of a faded card drawn once at full strength on a clear picture, laid over the card at
  // its opacity: text drawn straight at a lowered opacity takes the raster engine's slow path.
  mutable QImage clearPicture;
  // The badges' texts, laid out with the rows for a card about to show them (a card whose shot
  // changed since lays out its own).
  BoardCard::BadgeText number, status, duration, images;
};
