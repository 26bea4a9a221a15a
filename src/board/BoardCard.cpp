/*
 * Paints one shot as a card and turns mouse and key input into the callbacks its owner sets.
 * setInputs() brings in the data; the rect functions derive each area from it, and painting and
 * hit tests share them, so a click lands on what is seen. paintEvent() stacks three layers:
 * shadow, surface and text rows, then the cover, then badges and borders. Shapes are kept in the
 * pixmap cache and text rows in the BoardCardText, so a repaint mostly copies pictures. Cards are
 * reused for other shots and parked out of sight, so hover and cover state must be reset on the
 * way.
 */
#include "board/BoardCard.h"

#include "board/BoardCardText.h"
#include "board/BoardCover.h"
#include "images/ReferenceImageCache.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollArea>
#include <QToolTip>

using ThemeColors::Role;

namespace {

// The hover ring and the status button's hover ease out over 0.12 s.
const MotionCurve kRingCurve = MotionCurve::easeOut(120);
// The paddings come from BoardCardText, so the height in heightFor() and the text origin in
// paintSurface() follow the same values as the measured rows.
constexpr int infoPadH = BoardCardText::padH;
constexpr int infoPadTop = BoardCardText::padTop;
constexpr int infoPadBottom = BoardCardText::padBottom;
constexpr int badgeInset = 8;
// Rows copied per call, as the cover's.
constexpr int kBandRows = BoardCover::kBandRows;
constexpr int textInset = 3;  // the surface is plain this far inside the card's rounded bottom edge

// The image count badge: the pictures beyond the cover.
QString imageCountText(qsizetype images) { return qvtr("＋%lld", qint64(images - 1)); }

const BoardCardFonts &fonts() { return BoardCardFonts::get(); }

QColor white(qreal a) { return QColor::fromRgbF(1, 1, 1, float(a)); }
QColor black(qreal a) { return QColor::fromRgbF(0, 0, 0, float(a)); }

// A pixmap drawn once per key in the shared pixmap cache: the card's antialiased shapes repeat
// from card to card and from paint to paint.
template <typename Paint>
QPixmap cachedShape(const QString &key, QSize size, qreal dpr, Paint paint) {
  // The key must name whatever changes the picture. Size and pixel ratio are added here, as in
  // "qv.boardCard|shade|200x120@2"; colours and line widths are the caller's part. A new theme
  // then finds new keys and the old pictures need no clearing.
  const QString fullKey = QStringLiteral("qv.boardCard|%1|%2x%3@%4").arg(key).arg(size.width()).arg(size.height()).arg(dpr);
  QPixmap pixmap;
  if (QPixmapCache::find(fullKey, &pixmap)) return pixmap;
  pixmap = QPixmap(size * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  // The painter ends before the pixmap goes into the cache, since copying a pixmap that is still
  // being painted makes a deep copy.
  p.end();
  QPixmapCache::insert(fullKey, pixmap);
  return pixmap;
}

// Alpha is part of the key, so two strengths of one colour stay apart: opaque black gives
// "ff000000", fully clear black "0".
QString colourKey(const QColor &c) { return QString::number(c.rgba(), 16); }

// Draws only `parts` (rectangles in the pixmap's own coordinates) of a pixmap placed at `pos`:
// the rest is transparent or covered by what is drawn next.
void drawParts(QPainter &p, QPoint pos, const QPixmap &pixmap, std::initializer_list<QRect> parts) {
  const qreal dpr = pixmap.devicePixelRatio();
  // Works in bands of kBandRows: a part two rows taller than a band goes as one full band and one
  // of 2 rows. bottom() is the last row inside a QRect, hence the + 1.
  for (const QRect &whole : parts)
    for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
      const QRect part(whole.left(), top, whole.width(), qMin(kBandRows, whole.bottom() + 1 - top));
      // A part without height never enters the loop; one without width, as an intersection with
      // the ink can leave, is dropped here.
      if (!part.isEmpty())
        p.drawPixmap(QRectF(part.translated(pos)), pixmap,
                     QRectF(part.x() * dpr, part.y() * dpr, part.width() * dpr, part.height() * dpr));
    }
}

void capsule(QPainter &p, const QRect &r, const QColor &fill, const std::optional<QColor> &border) {
  const QString key = QStringLiteral("capsule|%1|%2").arg(colourKey(fill), border ? colourKey(*border) : QString());
  p.drawPixmap(r.topLeft(), cachedShape(key, r.size(), p.device()->devicePixelRatioF(), [&](QPainter &q) {
    const QRectF local(QPointF(0, 0), QSizeF(r.size()));
    q.setPen(border ? QPen(*border, 0.5) : QPen(Qt::NoPen));
    q.setBrush(fill);
    // Half of the 0.5 px pen lies outside its path, so the path moves in by 0.25 to keep the
    // border within the pixmap.
    q.drawRoundedRect(local.adjusted(0.25, 0.25, -0.25, -0.25), local.height() / 2, local.height() / 2);
  }));
}

}  // namespace

namespace {

// Where cardBase() has any ink: the card and its widest ring, moved down by the shadow's offset
// (a pixel more each way for the antialiased edge). Outside it the base is clear.
QRect cardBaseInk(QSize size, qreal blur, qreal dy) {
  const QRect card = QRect(QPoint(0, 0), size).adjusted(BoardCard::margin, BoardCard::margin, -BoardCard::margin, -BoardCard::margin);
  // The resting shadow, blur 2.5 and dy 1 (if the margin caps neither), gives spread = 2 + 1 = 3
  // and down = 1: ink from 2 px above the card to 4 px below it. The caps must match those in
  // cardBase(), or the copy would cut off shadow.
  const int spread = int(std::ceil(qMin<qreal>(blur, BoardCard::margin) / 2)) + 1;
  const int down = int(std::ceil(qMin<qreal>(dy, BoardCard::margin / 2.0)));
  return card.united(card.adjusted(-spread, -spread + down, spread, spread + down)) & QRect(QPoint(0, 0), size);
}

// The card's shadow rings and surface.
QPixmap cardBase(QSize size, qreal opacity, qreal blur, qreal dy, qreal dpr) {
  const QColor surface = ThemeColors::surface();
  const QString key = QStringLiteral("base|%1|%2|%3|%4").arg(opacity).arg(blur).arg(dy).arg(colourKey(surface));
  return cachedShape(key, size, dpr, [&](QPainter &p) {
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(BoardCard::margin, BoardCard::margin,
                                                                      -BoardCard::margin, -BoardCard::margin);
    const qreal reach = qMin<qreal>(blur, BoardCard::margin);
    p.setPen(Qt::NoPen);
    // Three rings at half the opacity each, widest first. A reach of 9 gives spreads of 4.5, 3 and
    // 1.5; at opacity 0.10 each ring is 5% black, about 14% where all three overlap. The reach
    // stops at the margin because the pixmap ends there.
    for (int i = 3; i >= 1; --i) {
      const qreal spread = reach * i / 3 / 2;
      p.setBrush(black(opacity / 2));
      p.drawRoundedRect(card.translated(0, qMin<qreal>(dy, BoardCard::margin / 2.0)).adjusted(-spread, -spread, spread, spread),
                        BoardCard::radius + spread, BoardCard::radius + spread);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, BoardCard::radius, BoardCard::radius);
    p.fillPath(shape, surface);
  });
}

// `rect` with its top corners rounded by `radius` (the image part of a rounded card).
QPainterPath roundedTop(const QRectF &rect, qreal radius) {
  QPainterPath path;
  const qreal d = 2 * radius;
  // Runs clockwise from the bottom left; the negative sweep is clockwise in Qt's angles. The
  // bottom corners stay square, as the text part of the card goes on below them.
  path.moveTo(rect.bottomLeft());
  path.lineTo(rect.left(), rect.top() + radius);
  path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
  path.lineTo(rect.right() - radius, rect.top());
  path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
  path.lineTo(rect.bottomRight());
  path.closeSubpath();
  return path;
}

}  // namespace

BoardCard::BoardCard(QWidget *parent) : QWidget(parent) {
  // Without tracking, moves would arrive only while a button is held, and the hover of number and
  // status and the cursor would not follow the pointer.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  // The keys reach every card: Tab stops at it, arrows go to its neighbours, Return opens it.
  setFocusPolicy(Qt::TabFocus);
  // One static description serves all cards, so the press function gets its card as an argument
  // and reads the callback at that moment; the owner can set it after construction.
  static const KitAccessibility::Control traits{.role = QAccessible::ListItem, .press = [](QWidget *w) {
    auto *card = static_cast<BoardCard *>(w);
    if (card->onOpenFromKeys) card->onOpenFromKeys();
  }};
  KitAccessibility::describe(this, traits);
  m_cover = new BoardCover(this);
  // The second function returns a key made of the colours the first one paints with. Change them
  // together.
  m_cover->setEmpty([](QPainter &p, const QRect &r) {
    p.fillRect(r, ThemeColors::fillSelected());
    Symbols::draw(p, r, QStringLiteral("photo"), 22, ThemeColors::textTertiary());
  }, [] { return colourKey(ThemeColors::fillSelected()) + u'|' + colourKey(ThemeColors::textTertiary()); });
}

BoardCard::~BoardCard() = default;

bool BoardCard::coverShown() const { return m_cover->frameReady(); }

void BoardCard::prefetchCover(const Shot &shot, double width, double aspectRatio, qreal dpr) {
  const std::optional<QString> path = shot.primaryRefImagePath();
  // A shot without a cover path has nothing to prepare, and GIFs are left out, whatever the case
  // of their ending.
  if (!path || path->isEmpty() || path->toLower().endsWith(QLatin1String(".gif"))) return;
  const QImage image =
      ReferenceImageCache::cached(ReferenceImageCache::key(shot.remoteID(), *path, ReferenceImageCache::thumbnailPixels()));
  BoardCover::prefetch(image, QSize(int(width), BoardLayout::imageHeight(width, aspectRatio)), dpr);
}

void BoardCard::dropSharedCovers() { BoardCover::dropShared(); }

qint64 BoardCard::sharedCoverBytes() { return BoardCover::sharedBytes(); }

void BoardCard::setInputs(const BoardCardInputs &inputs) {
  if (inputs == m_in) {
    // The shot itself may have changed: its image and its drawing follow.
    m_ownText.reset();
    if (m_in.shot) {
      m_cover->setSource(m_in.shot->remoteID(), m_in.shot->primaryRefImagePath());
      m_cover->setDrawOpacity(m_in.shot->status() == ShotStatus::cancelled ? 0.5 : 1.0);
    }
    setAccessibleName(accessibleLabel());
    if (!m_parked) update();
    return;
  }
  // The comparisons with the old inputs, the focus fade among them, have to come before m_in is
  // overwritten.
  const bool shotChanged = inputs.shot != m_in.shot;
  const bool frameChanged = inputs.width != m_in.width || inputs.aspectRatio != m_in.aspectRatio;
  if (inputs.focused != m_in.focused) {
    // The reveal highlight comes on at once and fades out, eased out over 0.18 s.
    MotionValue *focus = Motion::value(this, "focusFade", 0, [this](qreal) { update(); });
    if (inputs.focused) focus->setValue(1);
    else focus->animateTo(0, MotionCurve::easeOut(180));
  }
  m_in = inputs;
  // text() checks our own copy only for width and appearance, so other fields or another shot
  // would go unnoticed if it were not dropped here.
  m_ownText.reset();
  if (shotChanged) {
    m_hover = false;
    if (m_ring) m_ring->setValue(0);  // a card reused for another shot shows no old hover
  }
  // syncImage() also sets the source, so a change of frame needs no second call.
  if (frameChanged) syncImage();
  else if (m_in.shot) m_cover->setSource(m_in.shot->remoteID(), m_in.shot->primaryRefImagePath());
  m_cover->setDrawOpacity(m_in.shot && m_in.shot->status() == ShotStatus::cancelled ? 0.5 : 1.0);
  setAccessibleName(accessibleLabel());
  // A card out of sight paints when it is placed again: an update asked now would paint it a
  // second time after a scroll that places it in view, beside the area the scroll uncovered.
  if (!m_parked) update();
}

// What a screen reader says of the card: its number, its content and its status.
QString BoardCard::accessibleLabel() const {
  if (!m_in.shot) return {};
  QStringList parts{qvtr("镜号 %@", m_in.shot->shotNumber())};
  // Line breaks and runs of spaces become single spaces. Content that is blank after this is left
  // out, so no empty item stands between number and status.
  const QString content = m_in.shot->content().simplified();
  if (!content.isEmpty()) parts << content;
  parts << displayName(m_in.shot->status());
  return parts.join(qvtr("，"));
}

// A card put away while it has the keys lets them go rather than pass them on (passing them
// would scroll the board to whichever card is next).
bool BoardCard::focusNextPrevChild(bool next) {
  if (isVisible()) return QWidget::focusNextPrevChild(next);
  clearFocus();
  // Returning true tells Qt the focus move is dealt with, so it looks for no other widget.
  return true;
}

// Arrows move the focus to the card beside, above or below (by where the cards are drawn), Home and
// End to the first and last card; Return and Enter open the card; Alt with an arrow, Home or End
// moves the shot.
void BoardCard::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  // The modifiers are compared exactly: Alt with Shift is no move and goes on to the next test,
  // which hands it to the base class. Without a move callback Alt with an arrow goes there too.
  if (event->modifiers() == Qt::AltModifier && onMoveFromKeys &&
      (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home ||
       key == Qt::Key_End)) {
    onMoveFromKeys(key);
    return;
  }
  // Shift is not in this list, so Shift with an arrow moves the focus like the arrow alone.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(event);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (onOpenFromKeys) onOpenFromKeys();
    return;
  }
  if (key == Qt::Key_Home || key == Qt::Key_End) {
    if (onEdgeFromKeys) onEdgeFromKeys(key == Qt::Key_End);
    return;
  }
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return QWidget::keyPressEvent(event);
  QList<BoardCard *> cards;
  for (QObject *sibling : parent()->children())
    if (auto *card = qobject_cast<BoardCard *>(sibling); card && card->isVisible() && card->shot()) cards << card;
  // Children come in stacking order, not by place, so they are sorted into reading order. Cards of
  // one row must share the same y for this and for the row search below.
  std::sort(cards.begin(), cards.end(), [](const BoardCard *a, const BoardCard *b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  const qsizetype at = cards.indexOf(this);
  BoardCard *target = nullptr;
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    // Right on the last card of a row goes on to the first of the next row, since the list runs
    // through all rows. At either end of the list target stays null and the focus stays put.
    const qsizetype next = at + (key == Qt::Key_Right ? 1 : -1);
    if (at >= 0 && next >= 0 && next < cards.size()) target = cards[next];
  } else {
    // The nearest card in the next row up or down, by horizontal distance.
    const bool down = key == Qt::Key_Down;
    // -1 means no row found yet. The half height keeps the card's own row out: a card at y 200 and
    // 180 high accepts rows below y 290 for Down, and of rows at 400 and 600 it takes 400. With no
    // row beyond, no target is found.
    int rowY = -1;
    for (BoardCard *c : std::as_const(cards)) {
      const bool beyond = down ? c->y() > y() + height() / 2 : c->y() + c->height() / 2 < y();
      if (!beyond) continue;
      if (rowY < 0 || (down ? c->y() < rowY : c->y() > rowY)) rowY = c->y();
    }
    for (BoardCard *c : std::as_const(cards)) {
      if (c->y() != rowY) continue;
      // Only a strictly smaller distance replaces the target, so of two cards equally far away the
      // left one wins, as the list is sorted by x within a row.
      if (!target || std::abs(c->geometry().center().x() - geometry().center().x()) <
                         std::abs(target->geometry().center().x() - geometry().center().x()))
        target = c;
    }
  }
  if (target) {
    target->setFocus(Qt::TabFocusReason);
    // The board scrolls to the card that has the keys.
    for (QWidget *up = target->parentWidget(); up; up = up->parentWidget())
      if (auto *area = qobject_cast<QScrollArea *>(up)) {
        area->ensureWidgetVisible(target, 0, margin);
        // Only the nearest scroll area around the card scrolls.
        break;
      }
  }
}

// The image height follows from the input width and ratio, not from the widget's height, so both a
// resize and new inputs have to come through here.
void BoardCard::syncImage() {
  m_cover->setRect(imageRect());
  if (m_in.shot) m_cover->setSource(m_in.shot->remoteID(), m_in.shot->primaryRefImagePath());
}

std::shared_ptr<const BoardCardText> BoardCard::layoutText(const Shot &shot, double width, const CardFieldSet &fields,
                                                          const CardFieldSet &rowFields, bool forCard) {
  auto text = std::make_shared<BoardCardText>(shot, width, fields, rowFields, forCard);
  // Lays out the badge texts ahead, so that cards can copy them through laidOut(). The strings
  // must be the ones the card asks for later; a copy whose text differs is passed over and laid
  // out anew. With forCard false none of this is done, which is enough for measuring a height.
  if (forCard) {
    laidOut(text->number, shot.shotNumber(), fonts().number, fonts().numberMetrics);
    laidOut(text->status, displayName(shot.status()), fonts().status, fonts().statusMetrics);
    if (fields.contains(CardField::duration))
      if (const auto seconds = BoardLayout::durationChipText(shot.durationSec()))
        laidOut(text->duration, *seconds, fonts().chip, fonts().chipMetrics);
    if (const qsizetype images = shot.referenceImageCount(); images >= 2)
      laidOut(text->images, imageCountText(images), fonts().chip, fonts().chipMetrics);
  }
  return text;
}

// The sum covers image, paddings and rows; the margin kept round the card for its shadow is not in
// it.
int BoardCard::heightFor(const BoardCardText &text, double width, double aspectRatio) {
  return BoardLayout::imageHeight(width, aspectRatio) + infoPadTop + text.height + infoPadBottom;
}

int BoardCard::heightFor(const Shot &shot, double width, double aspectRatio, const CardFieldSet &fields,
                         const CardFieldSet &rowFields) {
  return heightFor(BoardCardText(shot, width, fields, rowFields, false), width, aspectRatio);
}

// Needs a shot, since our own rows are built from it. The reference does not outlast the next
// setInputs(), which may replace either text.
const BoardCardText &BoardCard::text() {
  // The board's measured text when it still fits this card and the appearance; else our own.
  const bool dark = Theme::instance().isDark();
  const int width = BoardCardText::widthFor(m_in.width);
  if (m_in.text && m_in.text->width == width && m_in.text->dark == dark) return *m_in.text;
  if (!m_ownText || m_ownText->width != width || m_ownText->dark != dark)
    m_ownText = std::make_shared<BoardCardText>(*m_in.shot, m_in.width, m_in.fields, m_in.rowFields, true);
  return *m_ownText;
}

QRect BoardCard::cardRect() const { return rect().adjusted(margin, margin, -margin, -margin); }

QRect BoardCard::imageRect() const {
  const QRect card = cardRect();
  return QRect(card.left(), card.top(), card.width(), BoardLayout::imageHeight(m_in.width, m_in.aspectRatio));
}

const BoardCard::BadgeText &BoardCard::laidOut(BadgeText &badge, const QString &text, const QFont &font, const QFontMetrics &metrics,
                                               const BadgeText *ready) {
  // Three ways out: an unchanged text keeps its layout, a ready one with the same text is copied,
  // and otherwise the text is laid out here. Only the text is compared, so a badge must keep to
  // one font.
  if (text != badge.text && ready && ready->text == text) badge = *ready;
  if (text != badge.text) {
    badge.text = text;
    badge.advance = metrics.horizontalAdvance(text);
    badge.laid = QStaticText(text);
    // Keeps a shot number with markup characters, such as "<b>", from being read as rich text.
    badge.laid.setTextFormat(Qt::PlainText);
    badge.laid.prepare(QTransform(), font);
  }
  return badge;
}


const BoardCard::BadgeText &BoardCard::numberText() const {
  return laidOut(m_number, m_in.shot ? m_in.shot->shotNumber() : QString(), fonts().number, fonts().numberMetrics,
                 m_in.text ? &m_in.text->number : nullptr);
}

const BoardCard::BadgeText &BoardCard::statusText() const {
  return laidOut(m_status, m_in.shot ? displayName(m_in.shot->status()) : QString(), fonts().status, fonts().statusMetrics,
                 m_in.text ? &m_in.text->status : nullptr);
}

const BoardCard::BadgeText &BoardCard::commentText() const {
  const QString text = m_in.commentCount >= 1 ? QString::number(m_in.commentCount) : m_hover ? qvtr("评论") : QString();
  return laidOut(m_comment, text, fonts().badge, fonts().badgeMetrics);
}

QRect BoardCard::numberRect() const {
  if (!m_in.shot) return {};
  const QFontMetrics &fm = fonts().numberMetrics;
  const QRect image = imageRect();
  return QRect(image.left() + badgeInset, image.top() + badgeInset, numberText().advance + 18, fm.height() + 6);
}

QRect BoardCard::commentRect() const {
  const QRect number = numberRect();
  const QFontMetrics &fm = fonts().badgeMetrics;
  // With a count or under the pointer: padding 8, bubble 9, gap 4, text, padding 8, so a 7 px wide
  // digit gives 36. At rest without comments only the bubble shows, 23 px wide. The click area
  // grows with the badge, as both use this rectangle.
  const int w = m_in.commentCount >= 1 || m_hover ? 8 + 9 + 4 + commentText().advance + 8 : 7 + 9 + 7;
  return QRect(number.left(), number.bottom() + 1 + 4, w, fm.height() + 6);
}

QRect BoardCard::statusRect() const {
  // An empty rectangle stands for "no status button": paintOverlay() skips it, and it contains no
  // point, so clicks and tips pass by too.
  if (!m_in.shot || !m_in.fields.contains(CardField::status)) return {};
  const QFontMetrics &fm = fonts().statusMetrics;
  const int w = 8 + 6 + 5 + statusText().advance + 8;
  const QRect image = imageRect();
  // right() is the last column inside, hence the + 1. With the image ending at column 199 and a
  // text 24 px wide, w is 51 and the button starts at 200 - 8 - 51 = 141.
  return QRect(image.right() + 1 - badgeInset - w, image.top() + badgeInset, w, fm.height() + 7);
}

QRect BoardCard::infoRect() const {
  const QRect card = cardRect();
  const QRect image = imageRect();
  // Both bottoms are inclusive, so their difference is the height without a + 1.
  return QRect(card.left(), image.bottom() + 1, card.width(), card.bottom() - image.bottom());
}

QString BoardCard::commentTip() const {
  return m_in.commentCount < 1 ? qvtr("添加评论") : qvtr("查看 %lld 条评论", qint64(m_in.commentCount));
}

QStringList BoardCard::rowTexts() const {
  if (!m_in.shot) return {};
  return BoardCardText::rowTexts(*m_in.shot, m_in.fields, m_in.rowFields);
}

QRect BoardCard::screenRect(const QRect &local) const { return QRect(mapToGlobal(local.topLeft()), local.size()); }

void BoardCard::paintEvent(QPaintEvent *event) {
  if (!m_in.shot) return;
  QPainter p(this);
  // Each part starts from the painter's own state, as if drawn by a painter of its own.
  p.save();
  paintSurface(p, event->region());
  p.restore();
  // A change that does not touch the cover leaves it out. The overlay is drawn each time, and
  // last, because its shade, badges and border lie on the cover.
  if (event->region().intersects(m_cover->rect())) {
    p.save();
    m_cover->paint(p);
    p.restore();
  }
  paintOverlay(p);
}

void BoardCard::drawOffScreen(QPainter &p) {
  if (!m_in.shot) return;
  // The card's own first paint still draws its text straight (a picture of it is made when painted again).
  const BoardCardText &rows = text();
  const bool paintedOnce = rows.paintedOnce;
  p.save();
  // The whole card is passed as the region so that the text rows are drawn, which paintSurface()
  // skips when the region misses them.
  paintSurface(p, QRegion(rect()));
  p.restore();
  rows.paintedOnce = paintedOnce;
  p.save();
  m_cover->paintPlaceholder(p);
  p.restore();
  paintOverlay(p);
}

// Draws the lowest layer in one of three ways: a cancelled card or a see-through surface gets the
// whole base with the rows over it; rows not painted before are drawn straight on the surface;
// after that they are copied from an opaque picture. Callers have made sure there is a shot.
void BoardCard::paintSurface(QPainter &p, const QRegion &region) {
  const Shot &shot = *m_in.shot;
  p.setRenderHint(QPainter::Antialiasing);
  const bool cancelled = shot.status() == ShotStatus::cancelled;
  p.setOpacity(cancelled ? 0.5 : 1.0);

  // Shadow (three soft rings) and surface.
  qreal opacity = 0.07, blur = 2.5, dy = 1;
  if (m_in.focused) opacity = 0.14, blur = 16, dy = 6;
  else if (m_in.selected) opacity = 0.10, blur = 9, dy = 3;
  const QPixmap base = cardBase(size(), opacity, blur, dy, devicePixelRatioF());
  const QRect ink = cardBaseInk(size(), blur, dy);
  const QRect info = infoRect();
  // The clip ends half a radius above the card's bottom, so no row runs into the rounded corners.
  const QRect textClip = info.adjusted(0, 0, 0, -int(radius) / 2);
  const QPointF textOrigin(info.left() + infoPadH, info.top() + infoPadTop);
  const QColor surface = ThemeColors::surface();
  // The opaque text picture used further down would hide what should shine through, so faded cards
  // and surfaces with alpha are dealt with here.
  if (cancelled || surface.alpha() != 255) {
    p.drawPixmap(0, 0, base);
    // At reduced opacity shapes that overlap would show through each other if drawn one by one; a
    // clear picture of the rows is faded as a whole.
    if (p.opacity() < 1) {
      const BoardCardText &rows = text();
      const qreal dpr = devicePixelRatioF();
      // Size and pixel ratio are all that is tested, since text() returns another object when the
      // appearance changes.
      if (rows.clearPicture.size() != textClip.size() * dpr || rows.clearPicture.devicePixelRatio() != dpr) {
        rows.clearPicture = QImage(textClip.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        rows.clearPicture.setDevicePixelRatio(dpr);
        rows.clearPicture.fill(Qt::transparent);
        QPainter q(&rows.clearPicture);
        q.setRenderHint(QPainter::Antialiasing);
        // Moves the origin and the lower limit into the picture's coordinates: with the clip at
        // (10, 130) and the text at (22, 138), the rows start at (12, 8).
        rows.draw(q, textOrigin - QPointF(textClip.topLeft()), info.bottom() - textClip.top());
      }
      for (int top = 0; top < textClip.height(); top += kBandRows) {
        const int band = qMin(kBandRows, textClip.height() - top);
        p.drawImage(QRectF(textClip.left(), textClip.top() + top, textClip.width(), band), rows.clearPicture,
                    QRectF(0, top * dpr, rows.clearPicture.width(), band * dpr));
      }
      return;
    }
    p.save();
    p.setClipRect(textClip);
    text().draw(p, textOrigin, info.bottom());
    p.restore();
    return;
  }
  // The text rows, drawn once on the plain surface inside the card's rounded edges and copied
  // after; the base is drawn only around them.
  const QRect textArea = textClip.adjusted(textInset, 0, -textInset, 0);
  const QRect image = imageRect();
  const int cornerBottom = image.top() + int(std::ceil(radius));
  // Six parts round the text area and the image below its corners. No two overlap, as the
  // half-clear shadow would turn darker where it is drawn twice.
  const auto drawBaseAround = [&] {
    // The opaque image covers the base below its rounded top corners.
    drawParts(p, QPoint(0, 0), base,
              {QRect(0, 0, width(), cornerBottom) & ink, QRect(0, cornerBottom, image.left(), image.bottom() + 1 - cornerBottom) & ink,
               QRect(image.right() + 1, cornerBottom, width() - image.right() - 1, image.bottom() + 1 - cornerBottom) & ink,
               QRect(0, textArea.top(), textArea.left(), textArea.height()) & ink,
               QRect(textArea.right() + 1, textArea.top(), width() - textArea.right() - 1, textArea.height()) & ink,
               QRect(0, textArea.bottom() + 1, width(), height() - textArea.bottom() - 1) & ink});
  };
  if (!region.intersects(textArea)) {
    drawBaseAround();  // a cover handed over or a badge changed: the text rows stay as they are
    return;
  }
  const BoardCardText &rows = text();
  const qreal dpr = devicePixelRatioF();
  // The surface colour counts here, unlike for the clear picture, because it is filled into this
  // one.
  const bool pictureFits = rows.picture.size() == textArea.size() * dpr && rows.picture.devicePixelRatio() == dpr &&
                           rows.pictureSurface == surface.rgba();
  // The order of the two tests matters: paintedOnce is set only when no fitting picture exists.
  // The first such paint finds false and draws straight, the next finds true and makes the
  // picture. The flag lives in the text object, so new rows start over.
  if (!pictureFits && !std::exchange(rows.paintedOnce, true)) {
    // The first paint of these rows draws them straight on the surface (a board's first paint
    // would otherwise make and fill a picture per card); they are kept as a picture if painted again.
    drawParts(p, QPoint(0, 0), base, {ink});
    p.save();
    p.setClipRect(textClip);
    rows.draw(p, textOrigin, info.bottom());
    p.restore();
    return;
  }
  if (!pictureFits) {
    rows.picture = QImage(textArea.size() * dpr, QImage::Format_RGB32);
    rows.picture.setDevicePixelRatio(dpr);
    rows.picture.fill(surface);
    rows.pictureSurface = surface.rgba();
    QPainter q(&rows.picture);
    q.setRenderHint(QPainter::Antialiasing);
    rows.draw(q, textOrigin - QPointF(textArea.topLeft()), info.bottom() - textArea.top());
  }
  drawBaseAround();
  for (int top = 0; top < textArea.height(); top += kBandRows) {
    const int band = qMin(kBandRows, textArea.height() - top);
    p.drawImage(QRectF(textArea.left(), textArea.top() + top, textArea.width(), band), rows.picture,
                QRectF(0, top * dpr, rows.picture.width(), band * dpr));
  }
}

void BoardCard::paintOverlay(QPainter &p) {
  if (!m_in.shot) return;
  const Shot &shot = *m_in.shot;
  p.setRenderHint(QPainter::Antialiasing);
  const bool highlighted = m_in.selected || m_in.focused || (m_in.manageMode && m_in.isSelected);
  const QRectF card = QRectF(cardRect());
  p.setOpacity(shot.status() == ShotStatus::cancelled ? 0.5 : 1.0);
  p.save();
  const QRect image = imageRect();
  const qreal dpr = devicePixelRatioF();
  // The stops are fixed, so the key holds no colour; the image size is added by cachedShape().
  const QPixmap shade = cachedShape(QStringLiteral("shade"), image.size(), dpr, [&](QPainter &q) {
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, black(0.28));
    gradient.setColorAt(0.4, black(0));
    gradient.setColorAt(0.6, black(0));
    gradient.setColorAt(1, black(0.18));
    q.fillPath(roundedTop(QRectF(QPointF(0, 0), QSizeF(image.size())), radius), gradient);
  });
  // The shade is clear between 40% and 60% of the height.
  const int clearTop = int(image.height() * 0.4) + 1, clearBottom = int(image.height() * 0.6);
  drawParts(p, image.topLeft(), shade,
            {QRect(0, 0, image.width(), clearTop), QRect(0, clearBottom, image.width(), image.height() - clearBottom)});

  // Number capsule.
  const QRect number = numberRect();
  capsule(p, number, black(0.56), white(0.16));
  p.setFont(fonts().number);
  p.setPen(white(0.94));
  drawBadgeText(p, number, numberText().laid, Qt::AlignCenter);

  // Comment badge.
  const QRect comment = commentRect();
  p.setFont(fonts().badge);
  // The three cases must follow the tests in commentText() and commentRect(): a count, the word
  // shown under the pointer, or a faint bubble at rest.
  if (m_in.commentCount >= 1) {
    capsule(p, comment, black(m_hover ? 0.62 : 0.52), white(m_hover ? 0.26 : 0.16));
    const QColor fg = white(m_hover ? 0.98 : 0.88);
    Symbols::draw(p, QRectF(comment.left() + 8, comment.top(), 9, comment.height()), QStringLiteral("bubble.left"), 9, fg);
    p.setPen(fg);
    drawBadgeText(p, comment.adjusted(8 + 9 + 4, 0, 0, 0), commentText().laid, Qt::AlignVCenter | Qt::AlignLeft);
  } else if (m_hover) {
    capsule(p, comment, black(0.6), white(0.22));
    Symbols::draw(p, QRectF(comment.left() + 8, comment.top(), 9, comment.height()), QStringLiteral("bubble.left"), 9, white(0.92));
    p.setPen(white(0.92));
    drawBadgeText(p, comment.adjusted(8 + 9 + 4, 0, 0, 0), commentText().laid, Qt::AlignVCenter | Qt::AlignLeft);
  } else {
    p.save();
    // Multiplied, not set, so that a cancelled card stays fainter still: 0.5 * 0.4 = 0.2.
    p.setOpacity(p.opacity() * 0.4);
    capsule(p, comment, black(0.28), std::nullopt);
    Symbols::draw(p, QRectF(comment), QStringLiteral("bubble.left"), 9, white(0.8));
    p.restore();
  }

  // Status button.
  if (const QRect status = statusRect(); !status.isEmpty()) {
    capsule(p, status, black(0.5), white(0.16));
    const MotionValue *hover = Motion::find(this, "statusHover");
    // Before any hover animation exists the plain flag decides. The highlight is a second capsule
    // over the first: halfway, at 0.5, its fill is 4% and its border 15% white.
    if (const qreal h = hover ? hover->value() : (m_statusHover ? 1 : 0); h > 0) {
      capsule(p, status, white(0.08 * h), white(0.3 * h));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(shotStatusColor(shot.status()));
    // center() is a whole pixel, so 2.5 rather than 3 is taken off: in a button 21 px high the
    // centre row is 10 and the dot runs from 7.5 to 13.5, with 7.5 px left on either side.
    p.drawEllipse(QRectF(status.left() + 8, status.center().y() - 2.5, 6, 6));
    p.setFont(fonts().status);
    p.setPen(white(0.92));
    drawBadgeText(p, status.adjusted(8 + 6 + 5, 0, 0, 0), statusText().laid, Qt::AlignVCenter | Qt::AlignLeft);
  }

  // Duration chip and image count.
  int right = image.right() + 1 - badgeInset;
  const int chipsBottom = image.bottom() + 1 - badgeInset;
  const qsizetype images = shot.referenceImageCount();
  p.setFont(fonts().chip);
  const QFontMetrics &fm = fonts().chipMetrics;
  if (images >= 2) {
    const BadgeText &text = laidOut(m_images, imageCountText(images), fonts().chip, fm, m_in.text ? &m_in.text->images : nullptr);
    const QRect badge(right - (text.advance + 14), chipsBottom - (fm.height() + 4), text.advance + 14, fm.height() + 4);
    capsule(p, badge, black(0.72), white(0.14));
    p.setPen(Qt::white);
    drawBadgeText(p, badge, text.laid, Qt::AlignCenter);
    right = badge.left() - 5;
  }
  if (m_in.fields.contains(CardField::duration)) {
    if (const auto seconds = BoardLayout::durationChipText(shot.durationSec())) {
      const BadgeText &text = laidOut(m_duration, *seconds, fonts().chip, fm, m_in.text ? &m_in.text->duration : nullptr);
      const QRect chip(right - (text.advance + 14), chipsBottom - (fm.height() + 4), text.advance + 14, fm.height() + 4);
      capsule(p, chip, black(0.46), white(0.12));
      p.setPen(white(0.82));
      drawBadgeText(p, chip, text.laid, Qt::AlignCenter);
    }
  }

  // Manage-mode veil and check mark.
  if (m_in.manageMode && m_in.isSelected) {
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    p.fillPath(shape, black(0.04));
    const QRectF mark(card.right() - 10 - 20, card.bottom() - 10 - 20, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x47, 0x91, 0xFF));
    p.drawEllipse(mark);
    Symbols::draw(p, mark, QStringLiteral("checkmark"), 12, Qt::white);
  }
  // The opacity was set before save(), so it survives this restore and the border of a cancelled
  // card is faded as well. The hover ring is not, as the opacity goes back to 1 ahead of it.
  p.restore();

  // Border, then the hover ring at full strength.
  const qreal line = highlighted ? 2 : 1;
  const QColor edge = highlighted ? ThemeColors::accent() : ThemeColors::border();
  const QPixmap border =
      cachedShape(QStringLiteral("border|%1|%2").arg(line).arg(colourKey(edge)), cardRect().size(), dpr, [&](QPainter &q) {
        const QRectF local(QPointF(0, 0), card.size());
        q.setPen(QPen(edge, line));
        q.setBrush(Qt::NoBrush);
        q.drawRoundedRect(local.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius - line / 2, radius - line / 2);
      });
  // Only the corners of the border picture and its edges' few outer pixels hold any ink.
  const int band = int(std::ceil(radius + line));
  const int rim = qMin(band, int(std::ceil(line)) + 1);
  const int w = cardRect().width(), h = cardRect().height();
  drawParts(p, cardRect().topLeft(), border,
            {QRect(0, 0, band, band), QRect(w - band, 0, band, band), QRect(0, h - band, band, band), QRect(w - band, h - band, band, band),
             QRect(band, 0, w - 2 * band, rim), QRect(band, h - rim, w - 2 * band, rim), QRect(0, band, rim, h - 2 * band),
             QRect(w - rim, band, rim, h - 2 * band)});
  // The reveal highlight fading out, over the resting border.
  const MotionValue *focusFade = Motion::find(this, "focusFade");
  if (!highlighted && focusFade && focusFade->value() > 0) {
    p.save();
    p.setOpacity(p.opacity() * std::min<qreal>(focusFade->value(), 1));
    p.setPen(QPen(ThemeColors::accent(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.restore();
  }
  p.setOpacity(1.0);
  const qreal ring = m_ring ? m_ring->value() : 0;
  // A highlighted card already has its accent border, so the ring is left out there.
  if (ring > 0 && !highlighted) {
    p.setPen(QPen(ThemeColors::color(Role::textTertiary, 0.55 * ring), 1));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
  }
}

void BoardCard::resizeEvent(QResizeEvent *) { syncImage(); }

void BoardCard::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_cover->setShown(!m_parked);
}

void BoardCard::setParked(bool parked) {
  if (m_parked == parked) return;
  m_parked = parked;
  if (parked) {
    // A parked card may get no leave event of its own, so hover is ended by hand and the owner
    // hears that the number is no longer under the pointer. leaveEvent() does not use its
    // argument, so null is fine.
    leaveEvent(nullptr);
    move(-width() - 1000, 0);  // outside the board: never painted
  }
  // Unparking neither moves nor repaints the card; placing it is up to the caller. If it is still
  // hidden, showEvent() tells the cover later.
  m_cover->setShown(!parked && isVisible());
}

void BoardCard::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  m_cover->setShown(false);
}

void BoardCard::enterEvent(QEnterEvent *) {
  if (m_hover) return;
  m_hover = true;
  if (!m_ring) m_ring = Motion::value(this, "ring", 0, [this](qreal) { update(); });
  m_ring->animateTo(1, kRingCurve);
  // The comment badge changes at once with m_hover, so the repaint does not wait for the ring's
  // first step.
  update();
}

void BoardCard::leaveEvent(QEvent *) {
  // The callback is sent before the flag is cleared, and only if the number was hovered, so each
  // start of a hover gets one end.
  if (m_numberHover && onNumberHover) onNumberHover(std::nullopt);
  m_numberHover = m_statusHover = false;
  if (MotionValue *status = Motion::find(this, "statusHover")) status->animateTo(0, kRingCurve);
  if (!m_hover) return;
  m_hover = false;
  if (m_ring) m_ring->animateTo(0, kRingCurve);
  update();
}

void BoardCard::mouseMoveEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  const bool onNumber = numberRect().contains(pos);
  // Reports only the change, not every move: the number's screen rectangle when the pointer comes
  // onto it, nullopt when it goes.
  if (onNumber != m_numberHover) {
    m_numberHover = onNumber;
    if (onNumberHover) onNumberHover(onNumber ? std::optional<QRect>(screenRect(numberRect())) : std::nullopt);
  }
  const bool onStatus = statusRect().contains(pos);
  if (onStatus != m_statusHover) {
    m_statusHover = onStatus;
    Motion::value(this, "statusHover", onStatus ? 0 : 1, [this](qreal) { update(); })
        ->animateTo(onStatus ? 1 : 0, kRingCurve);
    update();
  }
  setCursor(imageRect().contains(pos) || infoRect().contains(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BoardCard::mousePressEvent(QMouseEvent *event) {
  m_pressPos = event->position().toPoint();
  // Accepting the press makes this card receive the release, where the click is decided.
  event->accept();
}

void BoardCard::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  // A pointer that moved more than 6 px, counted across plus down, was dragging: 4 right and 3
  // down is 7 and no click.
  if (!cardRect().contains(pos) || (pos - m_pressPos).manhattanLength() > 6) return;
  // In manage mode the whole card is one switch, so this comes before the separate areas.
  if (m_in.manageMode) {
    if (onToggle) onToggle();
    return;
  }
  // Comment and status badges lie on the image and must be tested before it, or clicks on them
  // would open the images.
  if (commentRect().contains(pos)) {
    if (onComments) onComments();
  } else if (statusRect().contains(pos)) {
    if (onStatus) onStatus(screenRect(statusRect()));
  } else if (imageRect().contains(pos)) {
    if (onOpenImages) onOpenImages();
  } else if (infoRect().contains(pos)) {
    if (onOpenCard) onOpenCard();
  }
}

bool BoardCard::event(QEvent *event) {
  // The tip depends on the place within the card, so it is chosen here; elsewhere on the card a
  // tip still showing is hidden.
  if (event->type() == QEvent::ToolTip) {
    const QPoint pos = static_cast<QHelpEvent *>(event)->pos();
    QString tip;
    if (commentRect().contains(pos)) tip = commentTip();
    else if (statusRect().contains(pos)) tip = qvtr("改状态");
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}
