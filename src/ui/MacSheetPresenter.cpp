/*
 * Keeps a stack of sheets by id and announces changes through signals. The presenter is stored as
 * a property on a root widget, so a widget below it can find the presenter, and its own sheet's
 * dismiss function, by climbing its parents.
 */
#include "ui/MacSheetPresenter.h"

#include <QVariant>

namespace {
const char *kPresenterProperty = "qvSheetPresenter";
}

MacSheetPresenter::MacSheetPresenter(QObject *parent) : QObject(parent) {}

MacSheetPresenter::~MacSheetPresenter() {
  // Requests that outlive the presenter must not find it.
  if (m_root) m_root->setProperty(kPresenterProperty, QVariant());
  for (const Entry &e : m_stack) release(e.content);
}

void MacSheetPresenter::release(QWidget *content) {
  if (!content) return;
  content->hide();
  // Dismissal can start from a button inside the content, so deletion waits until control is back
  // in the event loop.
  content->deleteLater();
}

void MacSheetPresenter::present(Entry entry) {
  for (Entry &existing : m_stack) {
    if (existing.id == entry.id) {
      // The same id replaces its entry in place, so the ids stay as they were and only
      // stackChanged is sent. Content passed in again must not be released, as it stays in use.
      if (existing.content != entry.content) release(existing.content);
      existing = std::move(entry);
      emit stackChanged();
      return;
    }
  }
  m_stack.append(std::move(entry));
  emit idsChanged();
  emit stackChanged();
}

void MacSheetPresenter::dismiss(const QString &id) {
  bool removed = false;
  for (auto it = m_stack.begin(); it != m_stack.end();) {
    if (it->id == id) {
      release(it->content);
      it = m_stack.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // An unknown id sends no signal; listeners hear of a removal once the stack is complete again.
  if (removed) {
    emit idsChanged();
    emit stackChanged();
  }
}

void MacSheetPresenter::attachTo(QWidget *root) {
  m_root = root;
  root->setProperty(kPresenterProperty, QVariant::fromValue<QObject *>(this));
}

MacSheetPresenter *MacSheetPresenter::find(const QWidget *widget) {
  // The search starts at the widget itself, and the nearest presenter wins.
  for (const QWidget *w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property(kPresenterProperty);
    if (v.isValid())
      if (auto *presenter = qobject_cast<MacSheetPresenter *>(v.value<QObject *>())) return presenter;
  }
  return nullptr;
}

std::function<void()> MacSheetPresenter::dismissActionFor(const QWidget *widget) const {
  for (const Entry &e : m_stack) {
    if (!e.content) continue;
    // A button deep in a sheet climbs to that sheet's content; a widget outside the sheets gets an
    // empty function, which callers must check.
    for (const QWidget *w = widget; w; w = w->parentWidget())
      if (w == e.content) return e.dismiss;
  }
  return {};
}

std::function<void()> macSheetDismiss(const QWidget *widget) {
  const MacSheetPresenter *presenter = MacSheetPresenter::find(widget);
  return presenter ? presenter->dismissActionFor(widget) : std::function<void()>();
}
