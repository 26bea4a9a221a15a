/*
 * Mirrors the presenter's stack as widgets over the root: a backdrop and a card for each ordinary
 * entry, the bare content for a chromeless one. sync runs at construction and on each
 * stackChanged; it drops layers whose id has gone, creates or updates the others, stacks them and
 * settles the focus. relayout then computes sizes and places, and runs again when the root is
 * resized or a content's layout asks for it. m_layers, keyed by entry id, carries the widgets and
 * the focus to restore from one sync to the next.
 */
#include "ui/SheetHost.h"

#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"
#include "ui/SheetHeader.h"
#include "ui/SheetPresenter.h"
#include "ui/ThemeColors.h"
#include "ui/PopoverController.h"
#include "ui/PopupLayer.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QSet>
#include <QPainter>

namespace {

struct SheetStyle {
  qreal backdropOpacity = 0.22;
  qreal radius = Tokens::Radius::sheet;
  qreal borderOpacity = 0.6;
  ShadowSpec shadow{QColor(0, 0, 0, 46), 30, {0, 12}};
  // Room around the card for its shadow, and also the least distance between the card and the
  // host's edge.
  int margin = 28;
};
const SheetStyle kSheet;

}  // namespace

// Dims what lies under a sheet and keeps mouse and wheel events from it by accepting them; an
// ignored event would go on to the parent. sync replaces m_onClick while the widget lives.
class SheetBackdrop final : public QWidget {
public:
  SheetBackdrop(QWidget *parent, std::function<void()> onClick) : QWidget(parent), m_onClick(std::move(onClick)) {
    setAttribute(Qt::WA_NoSystemBackground);
    // The host's push: the backdrop fades in on a 0.16 s ease-out; the card comes with it as it is.
    Motion::value(this, "backdrop", 0, [this](qreal v) {
      m_progress = v;
      update();
    })->animateTo(1, MotionCurve::easeOut(Tokens::Duration::sheetFade));
  }
  std::function<void()> m_onClick;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // At full progress the alpha is 255 * 0.22, rounded to 56.
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * kSheet.backdropOpacity * m_progress)));
  }
  void mousePressEvent(QMouseEvent *e) override {
    e->accept();
    if (m_onClick) m_onClick();
  }
  void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
  void wheelEvent(QWheelEvent *e) override { e->accept(); }

private:
  qreal m_progress = 0;
};

// Border drawn over the card's content.
class SheetCardBorder final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::strokeInside(p, rect(), kSheet.radius, Tokens::Line::regular,
                           ThemeColors::color(ThemeColors::Role::border, kSheet.borderOpacity));
  }
};

// The widget is larger than the card it shows, by the margin on each side, because the shadow is
// painted inside it. Content and border fill the inner rectangle.
class SheetCard final : public QWidget {
public:
  SheetCard(QWidget *parent, std::function<void()> dismiss) : QWidget(parent), m_dismiss(std::move(dismiss)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_border = new SheetCardBorder(this);
    // The border widget lies above the whole content, so it must let the mouse through.
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A dialog named by its header's title, else by what its content is called.
    static const KitAccessibility::Control accessible{
        .role = QAccessible::Dialog, .name = [](const QWidget *w) {
          if (const auto *header = w->findChild<SheetHeader *>()) return header->title();
          const QWidget *content = static_cast<const SheetCard *>(w)->m_content;
          QAccessibleInterface *a = content ? QAccessible::queryAccessibleInterface(const_cast<QWidget *>(content)) : nullptr;
          return a ? a->text(QAccessible::Name) : QString();
        }};
    KitAccessibility::describe(this, accessible);
  }

  void setContent(QWidget *content) {
    m_content = content;
    content->setParent(this);
    // setParent hides a widget, so it has to be shown again.
    content->show();
    // The new child comes in on top; raising the border puts its line back over the content.
    m_border->raise();
  }
  QWidget *content() const { return m_content; }

  // Geometry of the card (content rectangle) within the host.
  void place(const QRect &cardRect) {
    const int m = kSheet.margin;
    // A card of 400 by 300 at (100, 80) gives a widget of 456 by 356 at (72, 52), with the content
    // at (28, 28) inside it.
    setGeometry(cardRect.adjusted(-m, -m, m, m));
    if (m_content) m_content->setGeometry(QRect(QPoint(m, m), cardRect.size()));
    m_border->setGeometry(QRect(QPoint(m, m), cardRect.size()));
  }

  std::function<void()> m_dismiss;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const int m = kSheet.margin;
    const QRectF card = rect().adjusted(m, m, -m, -m);
    KitPaint::paintShadow(p, card, kSheet.radius, kSheet.shadow);
    KitPaint::fillRounded(p, card, kSheet.radius, ThemeColors::surface());
  }
  void keyPressEvent(QKeyEvent *e) override {
    // Escape arrives here when the card has the focus or when the focused control inside ignores
    // the key.
    if (e->key() == Qt::Key_Escape) {
      e->accept();
      if (m_dismiss) m_dismiss();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent *e) override { e->accept(); }  // the margin swallows clicks too
  // Tab and Shift+Tab go round the sheet's own controls, never to the window behind it.
  bool focusNextPrevChild(bool next) override {
    ModalFocusScope::focusNextInside(this, next);
    return true;
  }

private:
  QPointer<QWidget> m_content;
  SheetCardBorder *m_border;
};

SheetHost::SheetHost(SheetPresenter *presenter, QWidget *root) : QWidget(root), m_presenter(presenter) {
  setObjectName(QStringLiteral("SheetHost"));
  setAttribute(Qt::WA_NoSystemBackground);
  presenter->attachTo(root);
  root->installEventFilter(this);
  setGeometry(root->rect());
  connect(presenter, &SheetPresenter::stackChanged, this, &SheetHost::sync);
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    for (const Layer &l : std::as_const(m_layers))
      if (l.card) l.card->update();
  });
  // Picks up entries that were on the stack before the signal was connected.
  sync();
}

QWidget *SheetHost::cardFor(const QString &id) const { return m_layers.value(id).card; }
QWidget *SheetHost::backdropFor(const QString &id) const { return m_layers.value(id).backdrop; }

// Can run any number of times: widgets that still fit their entry are kept, so a running fade or a
// typed text survives a change elsewhere in the stack.
void SheetHost::sync() {
  if (!m_presenter) return;
  const auto &stack = m_presenter->stack();
  QSet<QString> ids;
  for (const auto &e : stack) ids.insert(e.id);
  for (auto it = m_layers.begin(); it != m_layers.end();) {
    if (!ids.contains(it.key())) {
      // Focus goes back where it was before the sheet, before the sheet's widgets go away.
      QWidget *focus = QApplication::focusWidget();
      // A chromeless layer has no card, so its content stands for the sheet.
      QWidget *shown = it->card ? static_cast<QWidget *>(it->card) : it->content.data();
      const QPointer<QWidget> back = it->returnFocus;
      // Focus moves only if it is inside the closing sheet or nowhere; a control elsewhere that
      // has it keeps it.
      if (shown && (!focus || shown == focus || shown->isAncestorOf(focus))) {
        if (back && back->isVisible() && back->isEnabled()) {
          back->setFocus(Qt::OtherFocusReason);
        } else if (stack.isEmpty() && parentWidget()) {
          // What had the keys went while the sheet was open (a palette that opened it): the
          // window's first control takes them, never nothing.
          const QList<QWidget *> stops = ModalFocusScope::tabStops(parentWidget());
          // The window's tab stops include those inside this host, which are passed over.
          const auto outside = std::find_if(stops.begin(), stops.end(), [this](QWidget *w) { return !isAncestorOf(w); });
          if (outside != stops.end()) (*outside)->setFocus(Qt::OtherFocusReason);
        }
      }
      if (it->backdrop) it->backdrop->deleteLater();
      if (it->card) {
        // Taken out first, because deleting the card would delete its child content too.
        if (it->card->content()) it->card->content()->setParent(nullptr);
        it->card->deleteLater();
      }
      it = m_layers.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto &e : stack) {
    // Asked before the lookup below, which creates the missing entry.
    const bool added = !m_layers.contains(e.id);
    // A sheet coming over the window closes its popovers first, so the keys go back to their openers.
    if (added) PopoverController::closeAllIn(window());
    Layer &layer = m_layers[e.id];
    if (added) {
      // Where the focus returns when the sheet closes (a sheet over a sheet returns into it).
      layer.returnFocus = QApplication::focusWidget();
      // Stays set until the sheet first receives the focus at the end of sync.
      layer.fresh = true;
    }
    const auto dismiss = e.dismiss;
    if (e.chromeless) {
      if (layer.card) {
        // An entry can turn chromeless while shown. The card lives on until the event loop runs,
        // by which time its content has moved to the host below and is not deleted with it.
        layer.card->deleteLater();
        layer.card = nullptr;
      }
      if (layer.backdrop) {
        layer.backdrop->deleteLater();
        layer.backdrop = nullptr;
      }
      // Reparenting hides a widget and can cost it the focus, so it is done only when the parent
      // differs.
      if (e.content && e.content->parentWidget() != this) {
        e.content->setParent(this);
        e.content->show();
      }
    } else {
      if (!layer.backdrop) {
        const bool onBackdrop = e.dismissOnBackdrop;
        layer.backdrop = new SheetBackdrop(this, [dismiss, onBackdrop] {
          if (onBackdrop && dismiss) dismiss();
        });
        layer.backdrop->show();
      }
      if (!layer.card) {
        layer.card = new SheetCard(this, dismiss);
        layer.card->show();
      }
      // The entry may bring a new dismiss function or backdrop rule while its widgets stay, so
      // both callbacks are renewed on every sync.
      layer.card->m_dismiss = dismiss;
      const bool onBackdrop = e.dismissOnBackdrop;
      layer.backdrop->m_onClick = [dismiss, onBackdrop] {
        if (onBackdrop && dismiss) dismiss();
      };
      if (e.content && layer.card->content() != e.content) {
        layer.card->setContent(e.content);
        e.content->installEventFilter(this);
      }
    }
    // Must come before the stored content is overwritten. Installing the same filter twice is
    // harmless, as Qt keeps one registration per filter object.
    if (layer.content != e.content && e.content) e.content->installEventFilter(this);
    layer.content = e.content;
  }
  // Stack order: first lowest.
  for (const auto &e : stack) {
    // Each raise goes above everything raised before, so the last entry ends on top, with its card
    // over its own backdrop.
    const Layer &layer = m_layers[e.id];
    if (layer.backdrop) layer.backdrop->raise();
    if (layer.card) layer.card->raise();
    if (e.chromeless && layer.content) layer.content->raise();
  }
  const bool empty = stack.isEmpty();
  // With no sheets the host, which covers the whole root, must not catch the window's clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents, empty);
  setVisible(!empty);
  if (!empty) {
    raise();
    PopupLayer::forWindow(window())->restack();  // open panels and popovers stay above sheets
    relayout();
    Layer &top = m_layers[stack.constLast().id];
    // Focus is pulled in only when it is outside the top card, so a sync during typing does not
    // move it. The first time it goes to a field; later the card itself takes it, which keeps
    // Escape and Tab working.
    if (top.card && !top.card->isAncestorOf(QApplication::focusWidget())) {
      if (std::exchange(top.fresh, false)) ModalFocusScope::focusFirstField(top.card);
      else top.card->setFocus(Qt::OtherFocusReason);
    }
  }
}

void SheetHost::relayout() {
  if (!m_presenter) return;
  const QRect area = rect();
  for (const auto &e : m_presenter->stack()) {
    const Layer &layer = m_layers.value(e.id);
    if (e.chromeless) {
      if (layer.content) layer.content->setGeometry(area);
      continue;
    }
    if (layer.backdrop) layer.backdrop->setGeometry(area);
    if (!layer.card || !layer.content) continue;
    QWidget *content = layer.content;
    // Starts from the preferred size, raised to both minimums; the limits below then cut it down.
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
    // A fixed width wins over what the layout asks for; wrapped text then needs the height for it.
    size = size.boundedTo(content->maximumSize());
    // A fixed height wins as well.
    if (content->hasHeightForWidth())
      size.setHeight(std::clamp(content->heightForWidth(size.width()), content->minimumHeight(), content->maximumHeight()));
    const int m = kSheet.margin;
    // A host of 800 by 600 leaves at most 744 by 544 for the card. The lower bound of 1 keeps the
    // size valid when the host is smaller than the margins.
    size = size.boundedTo(area.size() - QSize(2 * m, 2 * m)).expandedTo(QSize(1, 1));
    // QRect::center() rounds down: for a width of 800 it is 399, and adding 1 makes 400, so a card
    // 400 wide starts at 200 with 200 left on each side.
    const QRect cardRect(QPoint(area.center().x() + 1 - size.width() / 2, area.center().y() + 1 - size.height() / 2),
                         size);
    layer.card->place(cardRect);
  }
}

// Serves chromeless content, which has no card to hold Tab: QWidget passes the request up to the
// parent, and here it is kept inside the top content.
bool SheetHost::focusNextPrevChild(bool next) {
  if (m_presenter && !m_presenter->isEmpty()) {
    const auto &top = m_presenter->stack().constLast();
    QWidget *focus = QApplication::focusWidget();
    if (top.chromeless && top.content && focus && (focus == top.content || top.content->isAncestorOf(focus))) {
      ModalFocusScope::focusNextInside(top.content, next);
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

bool SheetHost::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    relayout();
  } else if (event->type() == QEvent::LayoutRequest && watched != parentWidget()) {
    // A content whose size hint changed asks for layout; its card is then sized and centred again.
    // Requests from the root are left out.
    relayout();
  }
  // The base class returns false, so the watched widget still handles the event itself.
  return QWidget::eventFilter(watched, event);
}
