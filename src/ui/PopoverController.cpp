/*
 * Shows content in a card inside the host window and watches the application while the card is
 * open. present() closes what must go first, wraps the content, enters the controller in a list
 * shared by all windows, places the card and moves the focus into it. place() computes the
 * rectangle both for the first showing and for later refits. close() undoes the monitors and the
 * list entry, gives the focus back, drops the widgets and calls the owner last. Owner callbacks
 * may open or delete popovers, so the loops that run them work on copies of the list.
 */
#include "ui/PopoverController.h"

#include "ui/Motion.h"

#include "platform/AppBus.h"
#include "ui/ModalFocusScope.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/PopupLayer.h"
#include "ui/SurfaceShadow.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct PopoverStyle {
  qreal radius = Tokens::Radius::card;
  qreal border = Tokens::Line::hairline;
  int slide = 4;
  qreal anchorSlop = 2;
  QList<ShadowSpec> shadows{{QColor(0, 0, 0, 26), 12, {0, 8}}, {QColor(0, 0, 0, 13), 1.5, {0, 1}}};
};
const PopoverStyle kPopover;

MotionCurve openCurve() { return MotionCurve::bezier(Tokens::Duration::popoverOpen, {0.23, 1.0}, {0.32, 1.0}); }
MotionCurve closeCurve() { return MotionCurve::standard(Tokens::Duration::popoverClose); }

// The open popovers of every window, so one opening or a sheet can close the rest.
QList<QPointer<PopoverController>> &openPopovers() {
  static QList<QPointer<PopoverController>> open;
  return open;
}

}  // namespace

// The card chrome around a popover's content.
class PopoverCard final : public QWidget {
public:
  PopoverCard() {
    setAttribute(Qt::WA_NoSystemBackground);
    // The card itself can hold the focus, so the popover's keys work even when its content has
    // nothing focusable.
    setFocusPolicy(Qt::StrongFocus);
    // Named by its content, else by the control that opened it.
    static const KitAccessibility::Control accessible{
        .role = QAccessible::Pane, .name = [](const QWidget *w) { return static_cast<const PopoverCard *>(w)->name; }};
    KitAccessibility::describe(this, accessible);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout keeps the card at its size hint, so the card's size follows the content and is
    // not set by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }
  QString name;
  void setContent(QWidget *content) {
    // takeAt() hands over the layout item but not its widget, so both are released. The widget
    // goes by deleteLater() because the replacement may be running inside one of its own handlers.
    while (QLayoutItem *item = layout()->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::fillRounded(p, rect(), kPopover.radius, ThemeColors::surface());
  }
};

// Hairline border painted over the card's content.
class PopoverBorder final : public QWidget {
public:
  explicit PopoverBorder(QWidget *card) : QWidget(card) {
    // The border covers the whole card; without this it would take every click meant for the
    // content.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    card->installEventFilter(this);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::strokeInside(p, rect(), kPopover.radius, kPopover.border, ThemeColors::border());
  }
  bool eventFilter(QObject *, QEvent *e) override {
    // ChildAdded matters when the content is replaced: the new widget would otherwise lie over the
    // border.
    if (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded) {
      setGeometry(parentWidget()->rect());
      raise();
    }
    return false;
  }
};

PopoverController::PopoverController(QObject *parent) : QObject(parent) {}

PopoverController::~PopoverController() { close(false, false); }

QWidget *PopoverController::panel() const { return m_card; }

QRect PopoverController::cardFrame() const {
  if (!m_card || !m_host) return {};
  // Uses the final rectangle, not the widget's geometry, so the answer does not shift while the
  // card slides in.
  return QRect(m_host->mapToGlobal(m_target.topLeft()), m_target.size());
}

void PopoverController::present(QWidget *hostWindow, Edge edge, Alignment alignment, QWidget *content,
                                   std::function<void()> onClose, const QRect &anchorGlobal) {
  // Runs before m_onClose is overwritten; the earlier owner's callback is not called.
  close(false, false);
  if (!hostWindow || !content) {
    // Ownership passed with the call, so refused content is deleted here too.
    delete content;
    return;
  }
  m_host = hostWindow->window();
  m_onClose = std::move(onClose);
  m_edge = edge;
  m_alignment = alignment;
  m_anchor = anchorGlobal;
  // The control at the anchor names the popover when its content has no name.
  QString openerName;
  QWidget *opener = anchorGlobal.isValid() ? m_host->childAt(m_host->mapFromGlobal(anchorGlobal.center())) : nullptr;
  if (QAccessibleInterface *a = opener ? QAccessible::queryAccessibleInterface(opener) : nullptr)
    openerName = a->text(QAccessible::Name);
  // One popover at a time in a window; one opened from inside another keeps it.
  const QList<QPointer<PopoverController>> others = openPopovers();
  // Walks a copy, because close() removes entries from the shared list and its callback may change
  // the list again.
  for (const QPointer<PopoverController> &other : others) {
    if (!other || other == this || !other->m_isOpen || other->m_host != m_host) continue;
    const QWidget *otherCard = other->m_card;
    // The other popover stays when the opener is a widget inside its card, or when the centre of
    // the anchor falls within its frame.
    if (otherCard && (otherCard->isAncestorOf(opener) || other->cardFrame().contains(anchorGlobal.center()))) continue;
    other->close(true, true);
  }
  // The callbacks just run may have destroyed the host window, which leaves m_host null.
  if (!m_host || !content) {
    delete content;
    return;
  }
  PopupLayer *layer = PopupLayer::forWindow(m_host);

  auto *card = new PopoverCard;
  card->name = content->accessibleName().isEmpty() ? openerName : content->accessibleName();
  card->setObjectName(QStringLiteral("Popover"));
  card->setContent(content);
  // Created after setContent(), so it starts above the first content; its event filter was not yet
  // there to see that child arrive.
  new PopoverBorder(card);
  m_card = card;
  m_content = content;
  content->installEventFilter(this);

  m_shadow = new SurfaceShadow(kPopover.shadows, kPopover.radius);
  // The shadow goes in before the card. Both have the same level, and equal levels keep their
  // order of adding, so the shadow stays underneath.
  layer->add(m_shadow, PopupLayer::kPopoverLevel);
  layer->add(card, PopupLayer::kPopoverLevel);
  m_isOpen = true;
  openPopovers().append(this);
  place(true);
  QWidget *before = QApplication::focusWidget();
  // Read before the card takes the focus. A widget already inside the card is not remembered,
  // since it will be gone by the time close() wants to return there.
  m_returnFocus = before && before != card && !card->isAncestorOf(before) ? before : nullptr;
  card->setFocus(Qt::PopupFocusReason);
  installMonitors();
  QPointer<PopoverController> self(this);
  m_refit = AppBus::instance().observe(QStringLiteral("MacPopoverRefit"), this, [self](const QVariant &, const QVariantMap &) {
    if (self) self->refit();
  });
}

void PopoverController::place(bool animate) {
  if (!m_card || !m_host) return;
  m_card->adjustSize();
  QSize size = m_card->sizeHint().expandedTo(m_card->minimumSizeHint());
  if (size.width() < 1 || size.height() < 1) size = m_card->size();
  const QRectF anchorLocal(QPointF(m_host->mapFromGlobal(m_anchor.topLeft())), QSizeF(m_anchor.size()));
  const QRectF area = PopupLayer::forWindow(m_host)->area();
  const QRect card = ScreenGeometry::placePopover(anchorLocal, QSizeF(size), m_edge, m_alignment, area).toRect();
  m_above = ScreenGeometry::popoverIsAbove(QRectF(card), anchorLocal);
  // With size and y unchanged, a refit stops here and leaves a slide that is still running alone.
  if (!animate && m_target.isValid() && qAbs(card.height() - m_target.height()) <= 0 &&
      qAbs(card.width() - m_target.width()) <= 0 && qAbs(card.y() - m_target.y()) <= 0)
    return;
  m_target = card;
  m_card->resize(card.size());
  if (m_shadow) m_shadow->follow(card);
  if (!animate) {
    Motion::move(m_card, card.topLeft(), MotionCurve::instant());
    return;
  }
  // Slide in from 4 px toward the anchor side the caller asked for, and fade in.
  const int dy = m_edge == Edge::bottom ? -kPopover.slide : kPopover.slide;
  // The layer has already shown the card at this point, so it is hidden while it moves to its
  // starting place. With the bottom edge dy is -4: a card meant for y = 100 starts at 96 and moves
  // down.
  m_card->hide();
  m_card->move(card.topLeft() + QPoint(0, dy));
  Motion::move(m_card, card.topLeft(), openCurve());
  Motion::fade(m_card, true, openCurve());
}

void PopoverController::refit() {
  // Queued refits can arrive after the popover has closed; they end here.
  if (!m_isOpen || !m_card) return;
  place(false);
}

void PopoverController::updateContent(QWidget *content) {
  if (!m_isOpen || !m_card || !content) {
    delete content;
    return;
  }
  // The keyboard stays in the popover when the control that had it goes with the old content: on the
  // same control of the new content where there is one, else on the card. The window's own focus
  // widget counts, so a window that is briefly not active keeps its place too.
  const auto inCard = [this](const QWidget *w) { return w && (w == m_card || m_card->isAncestorOf(w)); };
  const QWidget *focus = m_card->window()->focusWidget();
  const bool hadFocus = inCard(focus);
  QWidget *old = m_content;
  const bool inOld = hadFocus && old && (focus == old || old->isAncestorOf(focus));
  // Recorded before setContent(), which takes the old content out of the layout and schedules its
  // deletion.
  const ModalFocusScope::Spot spot = inOld ? ModalFocusScope::spotOf(old) : ModalFocusScope::Spot{};
  m_card->setContent(content);
  m_content = content;
  content->installEventFilter(this);
  if (inOld) {
    if (!ModalFocusScope::restoreSpot(content, spot)) m_card->setFocus(Qt::PopupFocusReason);
  } else if (hadFocus && !inCard(m_card->window()->focusWidget())) {
    m_card->setFocus(Qt::PopupFocusReason);
  }
  refit();
}

void PopoverController::close(bool animated, bool notify) {
  removeMonitors();
  if (m_refit) {
    disconnect(m_refit);
    m_refit = {};
  }
  openPopovers().removeAll(this);
  openPopovers().removeAll(nullptr);
  // The monitors and the list entry are gone by now even if the card was destroyed with its
  // window. A second close() also ends here, so one opening notifies at most once.
  if (!m_card) return;
  QPointer<PopoverCard> card = m_card;
  // The keys go back to where they were when the popover opened, if they were still inside it.
  if (QWidget *focus = QApplication::focusWidget(); m_returnFocus && m_returnFocus->isVisible() &&
                                                   (!focus || focus == card || card->isAncestorOf(focus)))
    m_returnFocus->setFocus(Qt::OtherFocusReason);
  m_returnFocus = nullptr;
  QPointer<SurfaceShadow> shadow = m_shadow;
  // The fields are cleared before the owner is called, so its callback finds a closed controller
  // and may call present() again.
  m_card = nullptr;
  m_shadow = nullptr;
  m_content = nullptr;
  m_isOpen = false;
  m_target = QRect();
  if (m_host) {
    PopupLayer *layer = PopupLayer::forWindow(m_host);
    layer->remove(card);
    if (shadow) layer->remove(shadow);
  }
  // Hidden now: the deferred delete may wait (nested loops, tests pumping events), and the card
  // fades out on its own.
  if (shadow) {
    shadow->hide();
    shadow->deleteLater();
  }
  // Its picture fades out in its place; the card itself goes at once.
  if (animated) Motion::fadeAway(card, closeCurve());
  card->hide();
  card->deleteLater();
  if (notify && m_onClose) {
    // Called through a copy, because the callback may replace m_onClose or delete this controller.
    // Nothing after it touches a member.
    auto callback = m_onClose;
    callback();
  }
}

void PopoverController::closeAllIn(const QWidget *window) {
  if (!window) return;
  window = window->window();
  // A copy again; the entries are checked one by one because an earlier callback may have closed
  // or deleted a later popover.
  const QList<QPointer<PopoverController>> open = openPopovers();
  for (const QPointer<PopoverController> &popover : open)
    if (popover && popover->m_isOpen && popover->m_host == window) popover->close(true, true);
}

void PopoverController::installMonitors() {
  if (m_monitors) return;
  m_monitors = true;
  // A filter on the application sees events before their receivers do, which is how presses
  // outside the card are noticed.
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && m_isOpen) {
      QPointer<PopoverController> self(this);
      // Queued, so the owner's callback runs after the state change has been delivered, and
      // guarded in case the controller is deleted meanwhile.
      QMetaObject::invokeMethod(this, [self] {
        if (self) self->close(true, true);
      }, Qt::QueuedConnection);
    }
  });
}

void PopoverController::removeMonitors() {
  if (!m_monitors) return;
  m_monitors = false;
  qApp->removeEventFilter(this);
  disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
}

// Serves two installations: the one on the content, for layout changes, and the one on the
// application, for mouse and keys.
bool PopoverController::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_content && event->type() == QEvent::LayoutRequest) {
    QPointer<PopoverController> self(this);
    // Deferred until the content has handled its own layout request, so that refit() measures the
    // new size.
    QMetaObject::invokeMethod(this, [self] {
      if (self) self->refit();
    }, Qt::QueuedConnection);
    return false;
  }
  if (!m_isOpen || !m_card) return false;
  // Presses also pass through window objects that are not widgets; the type check makes the cast
  // below valid.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w == m_card || m_card->isAncestorOf(w)) return false;  // inside the popover
    if (m_host && w->window() != m_host) return false;         // another window keeps it open
    // A press on the anchor does not close the popover here, so the control there can decide for
    // itself. With a slop of 2, a press 1 px beside the anchor still counts as on it.
    if (!ScreenGeometry::containsGrown(QRectF(m_anchor), kPopover.anchorSlop, mouse->globalPosition())) {
      close(true, true);
    }
    return false;  // the click still acts
  }
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !(focus == m_card || m_card->isAncestorOf(focus))) return false;
    if (key->key() == Qt::Key_Escape) {
      close(true, true);
      // Consumed, so the same Escape does not also act on the focused control or the window.
      return true;
    }
    // The application filter meets one key press several times, at the window and at parents it
    // propagates to. For Tab only the delivery to the focus widget counts.
    if (watched != focus) return false;
    // Tab and Shift+Tab go round the popover's own controls, never to the window behind it.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      // Going back may arrive as Key_Backtab or as Key_Tab with Shift; both make this argument
      // false.
      ModalFocusScope::focusNextInside(m_card, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return false;
}
