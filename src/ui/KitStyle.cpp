/*
 * Answers two scroll bar questions itself, defers the two toolbar extension icons, and hands other
 * queries to the base style. A deferred icon holds a function instead of pixels; the first paint,
 * pixmap or size query runs it, and later ones use the stored result. The icon can outlive the
 * call that asked for it, so what it needs is copied or held by guarded pointers.
 */
#include "ui/KitStyle.h"

#include "ui/Tokens.h"

#include <QIconEngine>
#include <QPointer>
#include <QScrollArea>
#include <QStyleOption>
#include <functional>

namespace {

// An icon made on its first use.
class DeferredIconEngine final : public QIconEngine {
public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // A clone taken before the first use carries the function and loads for itself; one taken later
  // carries the loaded icon.
  QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
  QString key() const override { return QStringLiteral("qv.deferred"); }

private:
  const QIcon &icon() {
    // Clearing the function marks the load as done, even when it gave an empty icon, and frees
    // what it captured.
    if (m_make) {
      m_icon = m_make();
      m_make = nullptr;
    }
    return m_icon;
  }

  std::function<QIcon()> m_make;
  QIcon m_icon;
};

}  // namespace

KitStyle::KitStyle(QStyle *base) : QProxyStyle(base) {}

int KitStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const {
  if (hint == SH_ScrollBar_Transient) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  if (metric == PM_ScrollBarExtent) return Tokens::Size::overlayScrollerExtent;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon KitStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  QStyleOption copy;
  // The caller's option may be gone by the first draw, so its QStyleOption part is copied;
  // hasOption remembers whether to pass null instead.
  if (option) copy = *option;
  const bool hasOption = option != nullptr;
  const QPointer<const QWidget> owner(widget);
  const QPointer<QStyle> base(baseStyle());
  return QIcon(new DeferredIconEngine([icon, copy, hasOption, owner, base] {
    // If the base style has been destroyed by then, the icon is simply empty.
    return base ? base->standardIcon(icon, hasOption ? &copy : nullptr, owner) : QIcon();
  }));
}

void KitStyle::polish(QWidget *widget) {
  QProxyStyle::polish(widget);
  // An unnamed pane that takes Tab says nothing to a screen reader; the keys go to what it holds.
  auto *area = qobject_cast<QScrollArea *>(widget);
  // StrongFocus is the scroll area default, so an area given another policy keeps it. The property
  // is read only here and must be set before polishing.
  if (area && area->focusPolicy() == Qt::StrongFocus && !area->property("qvScrollKeys").toBool())
    area->setFocusPolicy(Qt::NoFocus);
}
