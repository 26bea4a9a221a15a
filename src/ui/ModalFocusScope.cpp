/*
 * Watches the panel's show and hide events to remember and restore the outside focus, and watches
 * key presses across the application to keep Tab inside the panel. Tab moves, first focus and
 * saved spots all rest on the list from tabStops(), which is rebuilt on each call, so controls may
 * come and go between calls. The static functions work on any widget, without a scope object.
 */
#include "ui/ModalFocusScope.h"

#include <QAbstractButton>
#include <QAccessible>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

ModalFocusScope::ModalFocusScope(QWidget *scope) : QObject(scope), m_scope(scope) {
  scope->installEventFilter(this);
  // An application filter sees a key press before the focused control does, so Tab can be taken
  // before Qt moves the focus itself.
  qApp->installEventFilter(this);
  // A panel already visible has had its show event, so the same steps are done here.
  if (scope->isVisible()) {
    QWidget *focus = QApplication::focusWidget();
    if (focus && !scope->isAncestorOf(focus)) m_returnFocus = focus;
    // The panel's content may still be filling in: focus it once the current event is handled.
    QTimer::singleShot(0, this, [this] {
      if (m_scope && m_scope->isVisible() && !m_scope->isAncestorOf(QApplication::focusWidget())) focusFirstField(m_scope);
    });
  }
}

ModalFocusScope::~ModalFocusScope() {
  qApp->removeEventFilter(this);
  // Does nothing after release(), which has already cleared m_returnFocus.
  giveFocusBack();
}

QList<QWidget *> ModalFocusScope::tabStops(QWidget *scope) {
  QList<QWidget *> out;
  // The focus chain is a ring through the whole window, so the walk ends on coming back to `scope`
  // and must drop widgets outside it.
  for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
    if (!scope->isAncestorOf(w) || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    // Visibility is judged relative to `scope`, so the list is also right while the panel itself
    // is still hidden.
    if (w->isVisibleTo(scope) && w->isEnabled() && !out.contains(w)) out << w;
  }
  return out;
}

void ModalFocusScope::focusFirstField(QWidget *scope) {
  const QList<QWidget *> stops = tabStops(scope);
  // Accepting input method text is what marks a widget as a text field here.
  const auto field = std::find_if(stops.begin(), stops.end(), [](const QWidget *w) { return w->testAttribute(Qt::WA_InputMethodEnabled); });
  QWidget *target = field != stops.end() ? *field : stops.value(0, scope);
  target->setFocus(Qt::TabFocusReason);
}

bool ModalFocusScope::focusNextInside(QWidget *scope, bool next) {
  const QList<QWidget *> stops = tabStops(scope);
  if (stops.isEmpty()) return false;
  QWidget *focus = QApplication::focusWidget();
  // The focused stop itself, else the innermost stop holding it (a scroll area holds the stops
  // after it in the order).
  qsizetype at = stops.indexOf(focus);
  // Runs only when the focus is not itself a stop. A stop is passed over if a later stop inside it
  // also holds the focus, so the innermost one wins.
  for (qsizetype i = 0; i < stops.size() && at < 0; ++i)
    if (stops[i]->isAncestorOf(focus) && !std::any_of(stops.begin() + i + 1, stops.end(), [&](QWidget *w) {
          return stops[i]->isAncestorOf(w) && w->isAncestorOf(focus);
        }))
      at = i;
  const qsizetype n = stops.size();
  // Adding n - 1 steps back without a negative remainder: with 4 stops, from 0 it gives 3 % 4 = 3.
  // With no current stop, forward starts at the first and backward at the last.
  const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

namespace {
QString spokenName(QWidget *w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}
}  // namespace

ModalFocusScope::Spot ModalFocusScope::spotOf(QWidget *scope) {
  // The window remembers its focus widget even while inactive, when QApplication::focusWidget()
  // would be null.
  QWidget *focus = scope ? scope->window()->focusWidget() : nullptr;
  if (!scope || !focus || !scope->isAncestorOf(focus)) return {};
  const QList<QWidget *> stops = tabStops(scope);
  const qsizetype at = stops.indexOf(focus);
  if (at < 0) return {};
  return {at, spokenName(focus), focus->metaObject()->className()};
}

QWidget *ModalFocusScope::restoreSpot(QWidget *scope, const Spot &spot) {
  if (!scope || spot.index < 0) return nullptr;
  const QList<QWidget *> stops = tabStops(scope);
  if (stops.isEmpty()) return nullptr;
  const auto same = [&](QWidget *w) { return w->metaObject()->className() == spot.kind && spokenName(w) == spot.name; };
  // The old place is tried first, so that among controls with equal kind and name the one at the
  // same index wins.
  QWidget *target = spot.index < stops.size() && same(stops[spot.index]) ? stops[spot.index] : nullptr;
  if (!target) {
    const auto it = std::find_if(stops.begin(), stops.end(), same);
    // Clamped when the list got shorter: index 5 with 3 stops left gives stop 2.
    target = it != stops.end() ? *it : stops[std::min(spot.index, stops.size() - 1)];
  }
  target->setFocus(Qt::OtherFocusReason);
  return target;
}

void ModalFocusScope::release(QWidget *scope) {
  // Direct children only, so scopes of panels nested deeper stay in force.
  const auto scopes = scope->findChildren<ModalFocusScope *>(QString(), Qt::FindDirectChildrenOnly);
  for (ModalFocusScope *s : scopes) {
    s->giveFocusBack();
    s->m_scope = nullptr;  // filters nothing from now on; it may be handling the key that closed it
    s->deleteLater();
  }
}

void ModalFocusScope::giveFocusBack() {
  QWidget *focus = QApplication::focusWidget();
  // Focus that has meanwhile moved to a widget outside the panel is left alone; it is returned
  // only from inside the panel, from nowhere, or when the panel is gone.
  if (m_returnFocus && m_returnFocus->isVisible() && (!focus || !m_scope || focus == m_scope || m_scope->isAncestorOf(focus)))
    m_returnFocus->setFocus(Qt::OtherFocusReason);
  // Cleared so that a later call, such as the destructor's after a hide, cannot move the focus
  // again.
  m_returnFocus = nullptr;
}

bool ModalFocusScope::eventFilter(QObject *watched, QEvent *event) {
  if (!m_scope) return false;
  if (watched == m_scope) {
    if (event->type() == QEvent::Show) {
      QWidget *focus = QApplication::focusWidget();
      if (focus && !m_scope->isAncestorOf(focus)) m_returnFocus = focus;
      QTimer::singleShot(0, this, [this] {
        // Checked again because the panel may have closed, or something in it taken the focus,
        // before the timer fires.
        if (m_scope && m_scope->isVisible() && !m_scope->isAncestorOf(QApplication::focusWidget())) focusFirstField(m_scope);
      });
    } else if (event->type() == QEvent::Hide) {
      giveFocusBack();
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !m_scope->isVisible()) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // Shift is not in this mask, since Shift+Tab has to get through.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  auto *receiver = qobject_cast<QWidget *>(watched);
  // The application filter is called for other receivers of a key press too; acting only for the
  // focus widget avoids moving more than once per key.
  if (!receiver || receiver != QApplication::focusWidget() || !(receiver == m_scope || m_scope->isAncestorOf(receiver))) return false;
  if (m_menuKeys) {
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return focusNextInside(m_scope, key->key() == Qt::Key_Down);
    if (auto *button = qobject_cast<QAbstractButton *>(receiver);
        button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      button->click();
      return true;
    }
  }
  if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
  // Backward arrives as Key_Backtab or as Key_Tab with Shift. Without any stop the result is false
  // and the key goes on to the control.
  return focusNextInside(m_scope, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
}
