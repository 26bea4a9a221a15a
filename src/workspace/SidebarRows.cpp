/*
 * Draws the sidebar's rows by hand: each holds a few plain values, takes its measures from a style
 * table and paints itself from them and the current theme colours. Setters store a value and ask
 * for a repaint, and paintEvent works out the geometry afresh each time, so no layout is cached.
 * The search and entry rows are buttons that share one height and the same Return handling, while
 * the project row is a plain widget that tracks hovering itself. Button titles are stored
 * translated, so retranslate() must run after a language change.
 */
#include "workspace/SidebarRows.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QKeyEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {

struct RowStyle {
  qreal paddingH = 10;
  qreal paddingV = 7.5;
  qreal spacing = 10;
  qreal iconFrame = 20;
  qreal iconPt = 15;
  qreal titlePx = 14;
  qreal radius = 8;
  qreal hoverOpacity = 0.45;
  qreal searchRadius = 9;
  qreal searchIconPt = 14;
  qreal searchSpacing = 8;
  qreal trailingPx = 12;
  qreal countPadH = 7;
  qreal countPadV = 1.5;
  qreal badgePadH = 5;
  qreal badgeMin = 18;
  int badgeCap = 99;
};
const RowStyle kRow;

// Text height plus padding above and below, rounded up so the text is not cut: a 17.5 px line
// gives 17.5 + 15 = 32.5, hence 33.
int rowHeight() {
  return qCeil(QFontMetricsF(qvFont(kRow.titlePx)).height() + 2 * kRow.paddingV);
}

QColor sidebarIcon() { return ThemeExtras::sidebarIcon.current(); }

}  // namespace

// --- Search row ----------------------------------------------------------------------------------

namespace {

// Return and Enter press a sidebar row that has the keys, as Space does.
bool pressedByReturn(QAbstractButton *row, QKeyEvent *event) {
  // Key_Enter is the keypad's key. For other keys the false result makes the caller hand the event
  // to QAbstractButton, which handles Space.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  row->click();
  return true;
}

}  // namespace

SidebarSearchRow::SidebarSearchRow(QWidget *parent) : QAbstractButton(parent) {
  // Makes Qt repaint the row when the pointer enters or leaves; the hover look in paintEvent reads
  // underMouse() and relies on that.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  // The row is reached with Tab, and a mouse click does not move the focus to it.
  setFocusPolicy(Qt::TabFocus);
  retranslate();
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SidebarSearchRow::retranslate() {
  setText(qvtr("搜索"));
  setAccessibleName(text());
  update();
}

// The width is only a hint, as the sidebar's layout stretches the row; the height is what counts.
QSize SidebarSearchRow::sizeHint() const { return {200, rowHeight()}; }

void SidebarSearchRow::keyPressEvent(QKeyEvent *event) {
  if (!pressedByReturn(this, event)) QAbstractButton::keyPressEvent(event);
}

void SidebarSearchRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The fill sits half a pixel inside the border, so its smoothed edge does not show outside the
  // line.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  KitPaint::fillRounded(p, r, kRow.searchRadius, ThemeColors::surface());
  const QColor border = underMouse() ? ThemeColors::color(ThemeColors::Role::textTertiary, 0.45) : ThemeColors::border();
  KitPaint::strokeInside(p, QRectF(rect()), kRow.searchRadius, Tokens::Line::regular, border);
  const QColor ink = ThemeColors::textTertiary();
  QRectF icon(kRow.paddingH, 0, kRow.searchIconPt, height());
  Symbols::draw(p, icon, QStringLiteral("magnifyingglass"), kRow.searchIconPt, ink);
  p.setFont(qvFont(kRow.searchIconPt));
  p.setPen(ink);
  // The icon ends at 10 + 14 = 24, so the text starts at 32. The rectangle reaches past the row's
  // right edge, which does no harm to left-aligned text.
  p.drawText(QRectF(icon.right() + kRow.searchSpacing, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- Entry rows ----------------------------------------------------------------------------------

SidebarEntryRow::SidebarEntryRow(const QString &symbol, const char *titleKey, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol), m_titleKey(titleKey) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  // m_titleKey is kept as a bare pointer and read again on each call, so the key must outlive the
  // row, as a string literal does.
  retranslate();
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SidebarEntryRow::retranslate() {
  setText(qvtr(m_titleKey));
  setAccessibleName(text());
  update();
}

void SidebarEntryRow::keyPressEvent(QKeyEvent *event) {
  if (!pressedByReturn(this, event)) QAbstractButton::keyPressEvent(event);
}

void SidebarEntryRow::setSelected(bool selected) {
  // Sidebar::sync() pushes every value on each state change, so an unchanged one returns here
  // without a repaint.
  if (m_selected == selected) return;
  m_selected = selected;
  update();
}

void SidebarEntryRow::setTrailing(Trailing kind, qint64 value) {
  // The kind is compared too, since the same number looks different as a count and as a badge.
  if (m_trailing == kind && m_value == value) return;
  m_trailing = kind;
  m_value = value;
  // Assistive tools get the same text as is drawn, so it has to be set after both members are
  // stored.
  setAccessibleDescription(trailingText());
  update();
}

QString SidebarEntryRow::trailingText() const {
  switch (m_trailing) {
    case Trailing::none: return {};
    case Trailing::count: return qvtr("%lld", m_value);
    // A badge of 0 gives an empty string, which makes paintEvent skip the capsule; 5 gives 5 and
    // 150 gives 99. A count has neither limit, so 0 is drawn.
    case Trailing::badge: return m_value >= 1 ? qvtr("%lld", qMin<qint64>(m_value, kRow.badgeCap)) : QString();
  }
  return {};
}

QSize SidebarEntryRow::sizeHint() const { return {200, rowHeight()}; }

void SidebarEntryRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  // Selection wins over hovering, so a selected row looks the same under the pointer.
  if (m_selected)
    KitPaint::fillRounded(p, r, kRow.radius, ThemeColors::fillSelected());
  else if (underMouse())
    KitPaint::fillRounded(p, r, kRow.radius, ThemeColors::color(ThemeColors::Role::fillSelected, kRow.hoverOpacity));
  const QColor ink = m_selected ? ThemeColors::textPrimary() : sidebarIcon();
  const QRectF icon(kRow.paddingH, 0, kRow.iconFrame, height());
  Symbols::draw(p, icon, m_symbol, kRow.iconPt, ink);

  // The right limit for the title, moved left below when a capsule is drawn. In a row 244 wide it
  // starts at 234; an 18 px badge then spans 216 to 234 and leaves the title ending at 206.
  qreal right = width() - kRow.paddingH;
  const QString trailing = trailingText();
  if (!trailing.isEmpty()) {
    const QFont font = qvFont(kRow.trailingPx, QFont::Medium);
    const QFontMetricsF fm(font);
    const bool badge = m_trailing == Trailing::badge;
    const qreal padH = badge ? kRow.badgePadH : kRow.countPadH;
    const qreal h = badge ? kRow.badgeMin : fm.height() + 2 * kRow.countPadV;
    // The minimum applies to badges only. A digit 7 px wide needs 7 + 10 = 17 and is widened to
    // 18, equal to the height, so the badge is a circle; 15 px of text gives a 25 px capsule.
    const qreal w = qMax(badge ? kRow.badgeMin : 0.0, fm.horizontalAdvance(trailing) + 2 * padH);
    const QRectF capsule(right - w, (height() - h) / 2, w, h);
    KitPaint::fillRounded(p, capsule, h / 2, badge ? ThemeColors::accent() : ThemeColors::surface());
    p.setFont(font);
    p.setPen(badge ? ThemeColors::onAccent() : ThemeColors::textTertiary());
    p.drawText(capsule, Qt::AlignCenter, trailing);
    right = capsule.left() - kRow.spacing;
  }
  p.setFont(qvFont(kRow.titlePx, QFont::Normal, -0.2));
  p.setPen(ink);
  // Starts at 10 + 20 + 10 = 40 and runs to the limit found above, so a long title is shortened
  // before it reaches the capsule.
  const QRectF title(icon.right() + kRow.spacing, 0, right - icon.right() - kRow.spacing, height());
  p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(p.font()).elidedText(text(), Qt::ElideRight, title.width()));
}

// --- The open project ----------------------------------------------------------------------------

namespace {
struct ProjectRowStyle {
  qreal tile = 28;
  qreal tileRadius = 6;
  qreal tileSymbolPt = 13;
  qreal spacing = 9;
  qreal lineSpacing = 2;
  qreal paddingH = 10;
  qreal paddingV = 8;
  qreal namePx = 14;
  qreal countPx = 13;
};
const ProjectRowStyle kProjectRow;
}  // namespace

SidebarProjectRow::SidebarProjectRow(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The count must be stored before shotCountText() is called, as that reads m_shots. The call
// repaints even when nothing changed.
void SidebarProjectRow::setProject(const QString &name, qint64 shotCount) {
  m_name = name;
  m_shots = shotCount;
  setAccessibleName(name);
  setAccessibleDescription(shotCountText());
  update();
}

QString SidebarProjectRow::shotCountText() const { return qvtr("%lld 个镜头", m_shots); }

QSize SidebarProjectRow::sizeHint() const {
  // The taller of the tile and the two text lines sets the height. Lines of 17 and 16 px make 17 +
  // 2 + 16 = 35, more than the 28 px tile, so the row is 35 + 16 = 51 high.
  const qreal lines = QFontMetricsF(qvFont(kProjectRow.namePx)).height() + kProjectRow.lineSpacing +
                      QFontMetricsF(qvFont(kProjectRow.countPx)).height();
  return {200, qCeil(qMax(kProjectRow.tile, lines) + 2 * kProjectRow.paddingV)};
}

bool SidebarProjectRow::event(QEvent *event) {
  // These events arrive because the constructor sets WA_Hover. They still go on to
  // QWidget::event(), so the base class handling is kept.
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
    m_hover = event->type() == QEvent::HoverEnter;
    update();
  }
  return QWidget::event(event);
}

void SidebarProjectRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_hover) KitPaint::fillRounded(p, rect(), 8, ThemeColors::color(ThemeColors::Role::fillSelected, 0.45));
  const QRectF tile(kProjectRow.paddingH, (height() - kProjectRow.tile) / 2, kProjectRow.tile, kProjectRow.tile);
  KitPaint::fillRounded(p, tile, kProjectRow.tileRadius, ThemeColors::fillSelected());
  Symbols::draw(p, tile, QStringLiteral("film"), kProjectRow.tileSymbolPt, ThemeColors::textTertiary());
  const QFont nameFont = qvFont(kProjectRow.namePx, QFont::Medium);
  const QFont countFont = qvFont(kProjectRow.countPx);
  const qreal nameH = QFontMetricsF(nameFont).height();
  const qreal countH = QFontMetricsF(countFont).height();
  // Centres the two lines as one block, independently of the tile: at a height of 51 with lines of
  // 17 and 16 px, the name starts at 8 and the count at 8 + 17 + 2 = 27.
  const qreal top = (height() - nameH - kProjectRow.lineSpacing - countH) / 2;
  const qreal x = tile.right() + kProjectRow.spacing;
  // Text starts at 10 + 28 + 9 = 47, so a row 244 wide leaves 244 - 47 - 10 = 187 px. The name is
  // shortened to fit that; the count is drawn as it is.
  const qreal w = width() - x - kProjectRow.paddingH;
  p.setFont(nameFont);
  p.setPen(ThemeColors::textPrimary());
  p.drawText(QRectF(x, top, w, nameH), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, w));
  p.setFont(countFont);
  p.setPen(ThemeColors::textTertiary());
  p.drawText(QRectF(x, top + nameH + kProjectRow.lineSpacing, w, countH), Qt::AlignLeft | Qt::AlignVCenter,
             shotCountText());
}
