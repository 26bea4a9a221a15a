/*
 * Keeps an ordered list of sheets, adds or replaces them by id, and announces changes through
 * signals. The presenter stores a pointer to itself in a dynamic property of the root widget, and
 * lookups climb the parent chain from a given widget until they meet it. Content widgets go
 * through release() when their entry is replaced or removed, or when the presenter is destroyed.
 */
#include "ui/SheetPresenter.h"

#include <QVariant>

namespace {
const char *kPresenterProperty = "qvSheetPresenter";
}

SheetPresenter::SheetPresenter(QObject *parent) : QObject(parent) {}

SheetPresenter::~SheetPresenter() {
  // Requests that outlive the presenter must not find it.
  if (m_root) m_root->setProperty(kPresenterProperty, QVariant());
  for (const Entry &e : m_stack) release(e.content);
}

void SheetPresenter::release(QWidget *content) {
  if (!content) return;
  // Deletion is deferred because a dismissal can start in a handler of the content itself, which
  // must return before the widget goes; hiding takes it off screen at once.
  content->hide();
  content->deleteLater();
}

void SheetPresenter::present(Entry entry) {
  for (Entry &existing : m_stack) {
    if (existing.id == entry.id) {
      // Presenting the same widget again under its id must not delete it.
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

void SheetPresenter::dismiss(const QString &id) {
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
  if (removed) {
    emit idsChanged();
    emit stackChanged();
  }
}

void SheetPresenter::attachTo(QWidget *root) {
  m_root = root;
  root->setProperty(kPresenterProperty, QVariant::fromValue<QObject *>(this));
}

SheetPresenter *SheetPresenter::find(const QWidget *widget) {
  for (const QWidget *w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property(kPresenterProperty);
    if (v.isValid())
      if (auto *presenter = qobject_cast<SheetPresenter *>(v.value<QObject *>())) return presenter;
  }
  return nullptr;
}

std::function<void()> SheetPresenter::dismissActionFor(const QWidget *widget) const {
  for (const Entry &e : m_stack) {
    if (!e.content) continue;
    for (const QWidget *w = widget; w; w = w->parentWidget())
      if (w == e.content) return e.dismiss;
  }
  return {};
}

std::function<void()> macSheetDismiss(const QWidget *widget) {
  const SheetPresenter *presenter = SheetPresenter::find(widget);
  return presenter ? presenter->dismissActionFor(widget) : std::function<void()>();
}
