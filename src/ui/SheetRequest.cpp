/*
 * Turns a flag or an item identity into one presenter entry whose id stays fixed for the life of
 * the request. The setters update the state and then push or withdraw, and the event filter on the
 * presenting view does the same on hide and show. A dismissal from the sheet comes back through
 * the entry's closure, which clears the state and then calls onDismissed.
 */
#include "ui/SheetRequest.h"

#include "ui/SheetPresenter.h"

#include <QEvent>
#include <QUuid>

SheetRequest::SheetRequest(QWidget *presentingView, std::function<QWidget *()> content, Options options)
    : QObject(presentingView), m_view(presentingView), m_content(std::move(content)), m_options(options),
      m_id(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  presentingView->installEventFilter(this);
}

SheetRequest::SheetRequest(QWidget *presentingView, Options options)
    : SheetRequest(presentingView, {}, options) {}

SheetRequest::~SheetRequest() { withdraw(); }

SheetPresenter *SheetRequest::presenter() const { return m_view ? SheetPresenter::find(m_view) : nullptr; }

void SheetRequest::setPresented(bool presented) {
  m_itemMode = false;
  m_presented = presented;
  if (presented)
    push();
  else
    withdraw();
}

void SheetRequest::setItem(const std::optional<QString> &identity, std::function<QWidget *()> content) {
  m_itemMode = true;
  // Stored even when the identity is unchanged, so a later push, such as when the view is shown
  // again, uses the newer builder.
  if (content) m_content = std::move(content);
  if (identity == m_item) return;
  m_item = identity;
  m_presented = identity.has_value();
  if (m_presented)
    push();
  else
    withdraw();
}

void SheetRequest::dismissFromSheet() {
  if (m_itemMode)
    setItem(std::nullopt);
  else
    setPresented(false);
  if (onDismissed) onDismissed();
}

void SheetRequest::push() {
  SheetPresenter *p = presenter();
  if (!p || !m_content) return;
  SheetPresenter::Entry entry;
  entry.id = m_id;
  entry.content = m_content();
  if (!entry.content) return;
  entry.dismissOnBackdrop = m_options.dismissOnBackdrop;
  entry.chromeless = m_itemMode ? false : m_options.chromeless;
  // The closure can be copied out of the entry and outlive this request, so it checks a guarded
  // pointer.
  QPointer<SheetRequest> self(this);
  entry.dismiss = [self] {
    if (self) self->dismissFromSheet();
  };
  p->present(std::move(entry));
}

void SheetRequest::withdraw() {
  if (SheetPresenter *p = presenter()) p->dismiss(m_id);
}

bool SheetRequest::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_view) {
    // Spontaneous events come from the window system, for example on minimising, and leave the
    // sheet alone.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
      withdraw();  // the flag stays set
    } else if (event->type() == QEvent::Show && !event->spontaneous() && m_presented) {
      SheetPresenter *p = presenter();
      bool shown = false;
      if (p)
        for (const auto &e : p->stack()) shown |= e.id == m_id;
      if (!shown) push();
    }
  }
  return QObject::eventFilter(watched, event);
}
