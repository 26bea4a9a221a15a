/*
 * Puts a content widget into a fixed-size panel in a window's popup layer, beside an anchor, and
 * takes it down again. While the panel is open, a filter on the application watches mouse presses
 * and a connection watches its activation; both lead to closeSoon, which runs close on a later
 * event loop turn. The guarded panel pointer is the open state, and close clears it early so that
 * it takes effect once.
 */
#include "ui/FloatingMenuHandle.h"

#include "ui/KitAccessibility.h"
#include "ui/PopupLayer.h"
#include "ui/ScreenGeometry.h"
#include "ui/SurfaceShadow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {
constexpr int kHitSlop = 4;

// The first name in the panel's content, depth first: the content's own, else its first named
// part (a list's title, a search field's placeholder).
QString contentName(QAccessibleInterface *iface, int depth = 0) {
  // Levels 0 to 8 are read; the limit bounds the walk through a deep tree.
  if (!iface || depth > 8) return {};
  const QString own = iface->text(QAccessible::Name).trimmed();
  if (!own.isEmpty()) return own;
  // A menu's rows are read one by one as the keys reach them: the first is not the menu's name.
  if (iface->role() == QAccessible::PopupMenu) return {};
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface *child = iface->child(i);
    if (!child || child->state().invisible) continue;
    const QString name = contentName(child, depth + 1);
    if (!name.isEmpty()) return name;
  }
  return {};
}

// A pane named after what it shows, so a panel that takes focus reads as what it is.
const KitAccessibility::Control &panelTraits() {
  static const KitAccessibility::Control traits{
      .role = QAccessible::Pane, .name = [](const QWidget *panel) -> QString {
        // The layout is a child object too; the cast passes over it, and the first widget is the
        // content.
        for (QObject *child : panel->children())
          if (auto *content = qobject_cast<QWidget *>(child))
            return contentName(QAccessible::queryAccessibleInterface(content));
        return {};
      }};
  return traits;
}
}  // namespace

FloatingMenuHandle::FloatingMenuHandle(QWidget *content, const Options &options,
                                             std::function<void()> onCloseCallback)
    : onClose(std::move(onCloseCallback)) {
  m_content = content;
  QWidget *host = options.host ? options.host->window() : PopupLayer::hostWindowFor(options.anchor);
  if (!host) {
    std::fprintf(stderr, "FloatingPanel.open error: no window under the anchor\n");
    // Ownership was taken, so the content is freed here. The handle then stays closed and onClose
    // does not run.
    delete content;
    return;
  }
  PopupLayer *layer = PopupLayer::forWindow(host);
  // Each side is at least 1, so 0 by 200 opens as 1 by 200.
  const QSize size = options.size.expandedTo(QSize(1, 1));

  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("FloatingPanel"));
  KitAccessibility::describe(panel, panelTraits());
  panel->setAttribute(Qt::WA_ShowWithoutActivating, !options.makeKey);
  panel->setFocusPolicy(options.makeKey ? Qt::StrongFocus : Qt::NoFocus);
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  content->setParent(panel);
  layout->addWidget(content);
  panel->setFixedSize(size);

  // The global anchor is moved into the host's coordinates, in which the panel is placed.
  const QRectF anchorLocal(QPointF(host->mapFromGlobal(options.anchor.topLeft())), QSizeF(options.anchor.size()));
  const QPointF topLeft =
      ScreenGeometry::placeFloatingPanel(anchorLocal, QSizeF(size), options.gap, options.above, layer->area());
  const QPoint pos = topLeft.toPoint();

  // The margin only switches the shadow on; it does not enlarge the panel.
  if (!options.shadows.isEmpty() && options.margin > 0) {
    m_shadow = new SurfaceShadow(options.shadows, options.radius);
    layer->add(m_shadow, PopupLayer::kFloatingLevel);
    m_shadow->follow(QRect(pos, size));
  }
  panel->move(pos);
  layer->add(panel, PopupLayer::kFloatingLevel);
  m_panel = panel;
  m_visibleFrame = QRect(host->mapToGlobal(pos), size);
  if (options.makeKey) {
    host->activateWindow();
    content->setFocus(Qt::PopupFocusReason);
  }

  // On the application, the filter sees presses in its other windows too, not just in the host.
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) closeSoon();
  });
}

FloatingMenuHandle::~FloatingMenuHandle() { close(false); }

QRect FloatingMenuHandle::currentFrame() const {
  return m_panel ? QRect(m_panel->mapToGlobal(QPoint(0, 0)), m_panel->size()) : m_visibleFrame;
}

bool FloatingMenuHandle::keepsOpenAt(const QPoint &global) const {
  // With the slop of 4, a panel whose left edge is at 100 stays open for a press at 97 and closes
  // for one at 90, unless a pass-through frame holds that point.
  if (ScreenGeometry::containsGrown(QRectF(currentFrame()), kHitSlop, QPointF(global))) return true;
  if (passthroughFrames) {
    const auto frames = passthroughFrames();
    for (const QRect &r : frames)
      if (ScreenGeometry::containsGrown(QRectF(r), 0, QPointF(global))) return true;
  }
  return false;
}

void FloatingMenuHandle::closeSoon() {
  // A press that a widget ignores goes on to its parents and meets the filter again; the flag
  // folds these into one close.
  if (!isOpen() || m_closeQueued) return;
  m_closeQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before close, whose callback may destroy this handle; no member may be touched after
    // it.
    m_closeQueued = false;
    close(true);
  });
}

bool FloatingMenuHandle::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isOpen()) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if ((mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) &&
        !keepsOpenAt(mouse->globalPosition().toPoint()))
      closeSoon();
  }
  return false;  // never swallow
}

void FloatingMenuHandle::close(bool notify) {
  if (m_panel.isNull()) return;
  qApp->removeEventFilter(this);
  disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
  QWidget *panel = m_panel;
  // Cleared before the callback, so a nested close returns at once and isOpen is already false.
  m_panel = nullptr;
  if (QWidget *host = panel->parentWidget()) {
    if (PopupLayer *layer = PopupLayer::forWindow(host)) {
      layer->remove(panel);
      if (m_shadow) layer->remove(m_shadow);
    }
  }
  panel->hide();
  // Deferred, because close can be called from an event handler of the panel or its content.
  panel->deleteLater();
  if (m_shadow) {
    m_shadow->hide();
    m_shadow->deleteLater();
  }
  if (notify && onClose) {
    auto callback = onClose;  // the callback may release this handle
    callback();
  }
}
