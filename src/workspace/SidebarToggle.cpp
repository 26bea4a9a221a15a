/*
 * Draws a sidebar symbol as a button and keeps its tooltip and accessible name in step with
 * m_sidebarVisible, which changes through setSidebarVisible() and not through a click.
 */
#include "workspace/SidebarToggle.h"

#include "palette/ShortcutsSheet.h"
#include "platform/Tr.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QPainter>

SidebarToggle::SidebarToggle(QWidget *parent) : QAbstractButton(parent) {
  // Qt repaints on enter and leave with this set, which the hover look in paintEvent() depends on.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  setShortcut(ShortcutsSheet::binding("显示 / 隐藏侧边栏"));
  retranslate();
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SidebarToggle::setSidebarVisible(bool visible) {
  m_sidebarVisible = visible;
  retranslate();
}

void SidebarToggle::retranslate() {
  const QString tip = m_sidebarVisible ? qvtr("隐藏侧边栏") : qvtr("显示侧边栏");
  setToolTip(tip);
  setAccessibleName(tip);
}

void SidebarToggle::changeEvent(QEvent *event) {
  // The tip holds text already translated, so a language switch has to fetch it again.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QAbstractButton::changeEvent(event);
}

void SidebarToggle::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool hover = underMouse();
  if (hover) KitPaint::fillRounded(p, rect(), 6, ThemeColors::fillHover());
  Symbols::draw(p, rect(), QStringLiteral("sidebar.left"), 15,
                hover ? ThemeColors::textSecondary() : ThemeColors::textTertiary());
}
