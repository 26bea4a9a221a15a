/*
 * Supplies the painted building blocks of the call sheet: cards, rules, icons, badges, buttons,
 * title bars, a scroll wrapper and a floating card pinned to another widget's corner. Most of them
 * read theme colours while painting, so a theme change needs no more than a repaint. The factory
 * functions return widgets without a parent, and the layout they are added to takes them over.
 * Overlays such as ReadOnlyGuard, SpinningSymbol and CornerCard sit outside any layout and keep
 * their place by filtering the events of the widgets they follow. CornerCard has a life cycle of
 * its own: it is constructed hidden, shown by follow, refilled by setContent and ended by dismiss,
 * which deletes it.
 */
#include "shootday/CallSheetWidgets.h"

#include "ui/ModalFocusScope.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/SurfaceShadow.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <utility>

namespace CallSheetUi {

// The column has no margins or spacing, so rules and title bars reach the card's edges. Sections
// bring their own padding.
Card::Card(QWidget *parent) : QWidget(parent), m_column(new QVBoxLayout(this)) {
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void Card::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The fill is drawn half a pixel inside the widget, so its smoothed edge lies under the
  // one-pixel border and does not show outside it.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  KitPaint::fillRounded(p, r, CallSheetStyle::cardRadius, ThemeColors::surface());
  KitPaint::strokeInside(p, QRectF(rect()), CallSheetStyle::cardRadius, 1,
                         ThemeColors::color(ThemeColors::Role::border, CallSheetStyle::cardBorderOpacity));
}

// The fixed size covers only the thickness; the length is left to the layout.
Rule::Rule(ThemeColors::Role role, qreal opacity, int inset, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_role(role), m_opacity(opacity), m_inset(inset), m_orientation(orientation) {
  if (orientation == Qt::Horizontal)
    setFixedHeight(1);
  else
    setFixedWidth(1);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rule::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QColor c = ThemeColors::color(m_role, m_opacity);
  // The inset is taken off both ends: at a width of 300 and an inset of 18 the line starts at 18
  // and is 264 long.
  if (m_orientation == Qt::Horizontal)
    p.fillRect(QRect(m_inset, 0, width() - 2 * m_inset, 1), c);
  else
    p.fillRect(QRect(0, m_inset, 1, height() - 2 * m_inset), c);
}

SymbolIcon::SymbolIcon(const QString &symbol, qreal pt, ThemeColors::Role role, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_pt(pt), m_role(role) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // sizeHint reads m_pt, which the initialiser list has already set at this point.
  setFixedSize(sizeHint());
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The point size stays the same, so the fixed size still fits and a repaint is enough.
void SymbolIcon::setSymbol(const QString &symbol, ThemeColors::Role role) {
  m_symbol = symbol;
  m_role = role;
  update();
}

// Leaves a quarter more room than the point size and rounds up to whole pixels: 14 points give
// 17.5 and so a side of 18.
QSize SymbolIcon::sizeHint() const {
  const int side = int(std::ceil(m_pt * 1.25));
  return {side, side};
}

void SymbolIcon::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  const QPixmap pm = Symbols::pixmap(m_symbol, m_pt, ThemeColors::color(m_role), dpr);
  // A pixmap's size is in device pixels. Dividing by its pixel ratio gives the size in widget
  // coordinates, which centring needs: 40 pixels at ratio 2 take up 20.
  const QSizeF size = QSizeF(pm.size()) / pm.devicePixelRatio();
  p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), pm);
}

// Lies over a widget as its child and takes the mouse presses meant for it. It must be raised
// above its siblings, and shown explicitly because a child added to a visible parent starts out
// hidden.
ReadOnlyGuard::ReadOnlyGuard(QWidget *covered, std::function<void()> onClick)
    : QWidget(covered), m_onClick(std::move(onClick)) {
  setAccessibleName(qvtr("没有编辑权限"));
  setGeometry(covered->rect());
  covered->installEventFilter(this);
  raise();
  show();
}

// The guard is in no layout, so it copies the covered widget's size itself. It is raised again
// because widgets added later would lie above it. Returning false lets the covered widget handle
// the event as usual.
bool ReadOnlyGuard::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  return false;
}

void ReadOnlyGuard::mousePressEvent(QMouseEvent *event) {
  // Accepting the press ends it here; an ignored one would be passed on to the covered widget.
  event->accept();
  if (m_onClick) m_onClick();
}

KitLabel *label(const QString &text, qreal size, QFont::Weight weight, ThemeColors::Role role) {
  return new KitLabel(text, qvFont(size, weight), role);
}

KitLabel *menuCaption(const QString &text, int above, int below) {
  auto *caption = new KitLabel(text, qvFont(11, QFont::Medium, 0.6), ThemeColors::Role::textTertiary);
  caption->setContentsMargins(9, above, 9, below);
  return caption;
}

namespace {
// The member picker comes and goes with the crew row, eased out.
const MotionCurve kFadeCurve = MotionCurve::easeOut(140);
// Entrance and exit of the corner card share this scale and anchor, so it leaves the way it came.
constexpr qreal kGrowScale = 0.985;
constexpr QPointF kGrowAnchor(1, 0);
// One full turn of a spinning symbol.
const MotionCurve kSpinCurve = MotionCurve::linear(800);

// A small framed text whose width follows its label, while the height is set by the caller.
class Badge final : public QWidget {
public:
  Badge(const QString &text, qreal size, int height) {
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(7, 0, 7, 0);
    h->addWidget(label(text, size, QFont::Medium, ThemeColors::Role::textSecondary));
    setFixedHeight(height);
    QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, QRectF(rect()), 5, ThemeColors::fillSubtle());
    KitPaint::strokeInside(p, QRectF(rect()), 5, 1, ThemeColors::color(ThemeColors::Role::border, 0.8));
  }
};

}  // namespace

QWidget *badge(const QString &text, qreal size, int height) { return new Badge(text, size, height); }

QWidget *sectionHeader(const QString &symbol, const QString &title) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new SymbolIcon(symbol, 12, ThemeColors::Role::textTertiary));
  layout->addWidget(label(title, 13, QFont::Medium, ThemeColors::Role::textTertiary));
  return row;
}

QWidget *titleBar(QWidget *heading, const QList<QWidget *> &beforeStretch, const QList<QWidget *> &trailing) {
  auto *bar = new QWidget;
  bar->setFixedHeight(CallSheetStyle::titleBarHeight);
  auto *layout = new QHBoxLayout(bar);
  layout->setContentsMargins(CallSheetStyle::sectionSide, 0, CallSheetStyle::sectionSide, 0);
  layout->setSpacing(10);
  layout->addWidget(heading);
  for (QWidget *w : beforeStretch) layout->addWidget(w);
  layout->addStretch(1);
  for (QWidget *w : trailing) layout->addWidget(w);
  auto *rule = new Rule(ThemeColors::Role::border, 0.6, 0, Qt::Horizontal, bar);
  // The line is placed by hand in the bar's last pixel row, outside the layout. It is made far
  // wider than the bar is expected to be and is clipped by it, so it need not follow resizes.
  rule->setGeometry(0, CallSheetStyle::titleBarHeight - 1, 4000, 1);
  return bar;
}

GhostButton *ghost(const QString &symbol, const QString &text, const QString &tip, bool capsule,
                   ThemeColors::Role role) {
  ButtonLabel l;
  l.text = text;
  l.symbol = symbol;
  l.symbolPt = 11;
  l.font = qvFont(12, QFont::Medium);
  l.color = role;
  l.paddingH = 11;
  l.height = 26;
  auto *button = new GhostButton(l, false, capsule);
  // An empty tip attaches nothing, so callers pass an empty string for a button without one.
  if (!tip.isEmpty()) HoverTip::attach(button, tip);
  return button;
}

// Draws a symbol over its parent that can turn. The parent must not be null: the filter and
// geometry below use it directly.
SpinningSymbol::SpinningSymbol(const QString &symbol, qreal pt, ThemeColors::Role role, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_pt(pt), m_role(role),
      m_turn(Motion::value(this, "turn", 0, [this](qreal) { update(); })) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The next turn starts only after a complete one and only while spinning is still wanted. A turn
  // that ends short of 360 starts no other.
  connect(m_turn, &MotionValue::finished, this, [this] {
    if (m_spinning && m_turn->value() >= 360) turn();
  });
  parent->installEventFilter(this);
  setGeometry(parent->rect());
}

void SpinningSymbol::setSpinning(bool spinning) {
  // Repeating the current state must not restart the turn, which would make the icon jump back to
  // upright.
  if (spinning == m_spinning) return;
  m_spinning = spinning;
  if (spinning) turn();
  else m_turn->setValue(0);
}

qreal SpinningSymbol::angle() const { return m_turn->value(); }

void SpinningSymbol::turn() {
  // Each turn has to begin at 0 again; from 360 there would be no distance left to animate.
  m_turn->setValue(0);
  if (Motion::reduced()) return;  // no turning under reduced motion
  // Each turn starts the next one, so the icon keeps turning without reversing.
  m_turn->animateTo(360, kSpinCurve);
}

bool SpinningSymbol::eventFilter(QObject *, QEvent *event) {
  if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // Painting dims the symbol to 0.45 while the parent is disabled, so a change of that state needs
  // a repaint.
  if (event->type() == QEvent::EnabledChange) update();
  return false;
}

void SpinningSymbol::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!parentWidget()->isEnabled()) p.setOpacity(0.45);
  const QRectF box(QPointF(width() / 2.0 - m_pt / 2, height() / 2.0 - m_pt / 2), QSizeF(m_pt, m_pt));
  Symbols::draw(p, box, m_symbol, m_pt, ThemeColors::color(m_role), m_turn->value());
}

GhostButton *iconButton(const QString &symbol, qreal pt, ThemeColors::Role role, const QString &tip, int side) {
  ButtonLabel l;
  l.symbol = symbol;
  l.symbolPt = pt;
  l.color = role;
  l.paddingH = 0;
  l.height = side;
  l.fixedWidth = side;
  auto *button = new GhostButton(l);
  if (!tip.isEmpty()) HoverTip::attach(button, tip);
  return button;
}

GhostButton *addButton(const QString &tip) {
  // iconButton makes a square of 26, and the next line lowers it to 24, so the button ends up 26
  // wide and 24 high.
  GhostButton *button = iconButton(QStringLiteral("plus"), 13, ThemeColors::Role::textSecondary, tip, 26);
  button->setFixedHeight(24);
  button->setAccessibleName(tip);
  return button;
}

QWidget *fitScroll(QWidget *content, int maxHeight) {
  auto *area = new QScrollArea;
  area->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to what it holds
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(true);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  // The content is laid out before it is measured, because its size decides the size of the scroll
  // area.
  content->adjustSize();
  const QSize hint = content->sizeHint().expandedTo(content->minimumSize());
  // Content taller than the limit gets 8 pixels more width for the scroll bar. With a limit of
  // 420, content of 288 by 500 gives an area of 296 by 420, and content of 288 by 200 one of
  // exactly that size.
  area->setFixedWidth(hint.width() + (hint.height() > maxHeight ? 8 : 0));
  area->setFixedHeight(std::clamp(hint.height(), 1, maxHeight));
  return area;
}

QWidget *emptyText(const QString &text) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 22, 0, 22);
  auto *l = label(text, 13, QFont::Normal, ThemeColors::Role::textTertiary);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  layout->addWidget(l);
  return box;
}

CornerCard::CornerCard(QWidget *content, QPoint inset) : m_inset(inset) {
  setAttribute(Qt::WA_NoSystemBackground);
  static const KitAccessibility::Control accessible{.role = QAccessible::Pane};
  KitAccessibility::describe(this, accessible);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The card always takes the size its layout asks for, so it grows and shrinks with its content.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  m_shadow = new SurfaceShadow({{QColor(0, 0, 0, 31), 14, {0, 6}}}, Tokens::Radius::card, this);
  m_shadow->hide();
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  setContent(content);
}

// Pins the card to the top right corner of one widget inside host, which must be an ancestor of
// it. It can be called again to move to another corner; null for either argument only stops the
// following. Old filters go first, so widgets no longer watched cannot move the card.
void CornerCard::follow(QWidget *corner, QWidget *host) {
  for (const QPointer<QWidget> &w : m_watched)
    if (w) w->removeEventFilter(this);
  m_watched.clear();
  m_corner = corner;
  if (corner == nullptr || host == nullptr) return;
  // A move of the corner or of any widget between it and the host moves the card.
  for (QWidget *w = corner; w != nullptr && w != host; w = w->parentWidget()) {
    w->installEventFilter(this);
    m_watched << w;
  }
  // This must be read before setParent below. Only a card without a parent is appearing; a later
  // call moves it without the entrance motion.
  const bool appearing = parentWidget() == nullptr;
  if (m_shadow) {
    // The shadow lives in the host beside the card, since a child would be clipped to the card's
    // edges. It is raised first and the card after it, which keeps the shadow underneath.
    if (m_shadow->parentWidget() != host) m_shadow->setParent(host);
    m_shadow->show();
    m_shadow->raise();
  }
  if (parentWidget() != host) setParent(host);
  show();
  raise();
  place();
  if (appearing) {
    // It grows from 98.5 % about its top trailing corner as it fades in, its shadow with it.
    Motion::growIn(this, kGrowScale, kGrowAnchor, kFadeCurve);
    if (m_shadow) {
      m_shadow->hide();
      Motion::fade(m_shadow, true, kFadeCurve);
    }
    revealInScroller();
  }
}

void CornerCard::setContent(QWidget *content) {
  // The keys stay on the same entry of the new content.
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(m_content);
  // Deletion is deferred, because the swap may have been started by a click inside the old
  // content. Hiding it at once takes it out of the layout's size.
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = content;
  if (content != nullptr) {
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
    ModalFocusScope::restoreSpot(content, spot);
  }
  // The size has to be settled first, since place works from the card's width and height.
  adjustSize();
  place();
}

void CornerCard::dismiss(bool animated) {
  ModalFocusScope::release(this);  // the keys go back at once, not after the motion
  // Clearing the corner turns place into a no-op, so nothing moves the card while it goes.
  follow(nullptr, nullptr);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Its picture shrinks towards the top trailing corner as it fades; the card itself goes at once.
  if (animated && isVisible()) Motion::shrinkAway(this, kGrowScale, kGrowAnchor, kFadeCurve);
  if (m_shadow) {
    // The shadow is the host's child after follow and would not go with the card, so it is deleted
    // here: after its fade, or at once when there is no motion.
    QPointer<SurfaceShadow> shadow = m_shadow;
    if (animated && shadow->isVisible() && !Motion::reduced()) {
      MotionValue *gone = Motion::fade(shadow, false, kFadeCurve);
      connect(gone, &MotionValue::finished, shadow.data(), &QObject::deleteLater);
    } else {
      shadow->hide();
      shadow->deleteLater();
    }
  }
  hide();
  deleteLater();
}

bool CornerCard::eventFilter(QObject *, QEvent *event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place();
  return false;
}

void CornerCard::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::fillRounded(p, QRectF(rect()), Tokens::Radius::card, ThemeColors::surface());
  KitPaint::strokeInside(p, QRectF(rect()), Tokens::Radius::card, 1, ThemeColors::border());
}

// Keeps presses on the card's empty areas from being passed on to the host beneath it.
void CornerCard::mousePressEvent(QMouseEvent *event) { event->accept(); }

void CornerCard::keyPressEvent(QKeyEvent *event) {
  // Only a plain Escape closes the card. With a modifier it goes to the default handling, like
  // other keys.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    dismiss(true);
    return;
  }
  QWidget::keyPressEvent(event);
}

void CornerCard::place() {
  QWidget *host = parentWidget();
  if (!m_corner || host == nullptr) return;
  const QPoint corner = m_corner->mapTo(host, QPoint(m_corner->width(), 0));
  // Suppose the corner is at 500, the inset is 30, the card 200 high and the host 600. The card
  // would end at 730, so y becomes 500 - 200 + 30 = 330. The lower bound of 0 keeps a tall card's
  // top in view.
  int y = corner.y() + m_inset.y();
  // Past the page's end it opens upwards, its bottom on the corner's top, as far as the page allows.
  if (y + height() > host->height()) y = std::max(0, std::min(y, corner.y() - height() + m_inset.y()));
  move(corner.x() - m_inset.x() - width(), y);
  // The shadow is a separate widget, so it has to be moved along after each placement.
  if (m_shadow) m_shadow->follow(geometry());
}

// Walks up to the nearest scroll area whose content holds the card, and scrolls only that one.
// Without such an area nothing happens.
void CornerCard::revealInScroller() {
  for (QWidget *w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    auto *area = qobject_cast<QScrollArea *>(w);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(this)) continue;
    const QRect r(mapTo(area->widget(), QPoint(0, 0)), size());
    // ensureVisible takes a point and margins around it. The centre with half the size plus 8
    // covers the whole card: 300 by 200 gives margins of 158 and 108.
    area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
    return;
  }
}

}  // namespace CallSheetUi
