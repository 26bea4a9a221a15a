/*
 * Installs one application-wide event filter that adjusts the native window of each pop-up when
 * its widget gets a Show event. The filter first makes sure the window has a transient parent,
 * then gives it the tooltip type. It never consumes the event, so showing goes on as usual.
 */
#include "ui/PopupSurfaces.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Pop-ups of the application: menus and tooltips, and focusless frameless tool windows (the
// floating card).
bool isPopup(const QWidget *w) {
  const Qt::WindowType type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip) return true;
  const Qt::WindowFlags flags = w->windowFlags();
  return type == Qt::Tool && (flags & Qt::FramelessWindowHint) && (flags & Qt::WindowDoesNotAcceptFocus);
}

QWindow *parentFor(const QWidget *popup) {
  // Tried in order of closeness: the window of the popup's own parent, the active window, then a
  // visible normal window or dialog. Only candidates that already have a native window count.
  if (QWidget *parent = popup->parentWidget())
    if (QWindow *handle = parent->window()->windowHandle()) return handle;
  if (QWidget *active = QApplication::activeWindow(); active && active != popup && active->windowHandle())
    return active->windowHandle();
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w != popup && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) && w->windowHandle())
      return w->windowHandle();
  return nullptr;
}

class Filter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The widget is shown before its window: the surface's role is decided after this.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow() || !isPopup(w)) return false;
    QWindow *handle = w->windowHandle();
    if (!handle) return false;
    // A transient parent that is already set is kept.
    if (!handle->transientParent())
      if (QWindow *parent = parentFor(w)) handle->setTransientParent(parent);
    // Only the type bits are exchanged; hints such as frameless stay as they were.
    if (handle->type() != Qt::ToolTip)
      handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::ToolTip);
    return false;
  }
};

}  // namespace

namespace PopupSurfaces {

void install() {
  static bool installed = false;
  // Without an application object the flag stays unset, so a later call can still install the
  // filter.
  if (installed || !qApp || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  installed = true;
  qApp->installEventFilter(new Filter(qApp));
}

}  // namespace PopupSurfaces
