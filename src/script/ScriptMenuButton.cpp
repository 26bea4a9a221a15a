#include "script/ScriptMenuButton.h"

#include "ui/ContextMenuController.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

ScriptMenuButton::ScriptMenuButton(const QString &help, std::function<QList<MenuEntry>()> entries, bool trailing,
                                   QWidget *parent)
    : QAbstractButton(parent), m_entries(std::move(entries)), m_trailing(trailing),
      m_controller(new ContextMenuController(this)) {
  setToolTip(help);
  setAccessibleName(help);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QAbstractButton::clicked, this, &ScriptMenuButton::toggleMenu);
}

ScriptMenuButton::~ScriptMenuButton() { m_controller->close(); }

void ScriptMenuButton::toggleMenu() {
  if (m_controller->isOpen()) {
    m_controller->close();
    return;
  }
  if (!window() || !isVisible()) return;
  const QRect r(mapToGlobal(QPoint(0, 0)), size());
  const QList<MenuEntry> entries = m_entries ? m_entries() : QList<MenuEntry>{};
  QRect anchor = r;
  if (m_trailing) {
    const int w = MenuEntry::panelSize(entries).width();
    anchor = QRect(r.right() + 1 - w, r.top(), w, r.height());
  }
  m_controller->present(entries, anchor, false, 4, window());
  if (m_controller->isOpen()) {
    m_controller->keepOpenFrames = {r};
    m_open = true;
    QPointer<ScriptMenuButton> self(this);
    m_controller->onClosed = [self] {
      if (!self) return;
      self->m_open = false;
      self->menuOpenChanged(false);
      self->update();
    };
    menuOpenChanged(true);
    update();
  }
}

void ScriptMenuButton::paintEvent(QPaintEvent *) {
  if (property("qvHidden").toBool()) return;  // keeps its place, drawn only while its row is highlighted
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  std::optional<QColor> fill;
  if (m_open) fill = ThemeColors::fillSelected();
  else if (m_hover && isEnabled()) fill = ThemeColors::fillHover();
  if (fill) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, *fill);
  }
  if (!isEnabled()) p.setOpacity(0.45);
  paintLabel(p, rect());
}

void ScriptMenuButton::paintLabel(QPainter &painter, const QRect &area) {
  painter.setPen(ThemeColors::textPrimary());
  painter.drawText(area, Qt::AlignCenter, text());
}

void ScriptMenuButton::enterEvent(QEnterEvent *event) {
  QAbstractButton::enterEvent(event);
  m_hover = true;
  update();
}

void ScriptMenuButton::leaveEvent(QEvent *event) {
  QAbstractButton::leaveEvent(event);
  m_hover = false;
  update();
}

void ScriptMenuButton::hideEvent(QHideEvent *event) {
  QAbstractButton::hideEvent(event);
  m_controller->close();
}

ScriptIconMenu::ScriptIconMenu(const QString &symbol, const QString &help, QSize size, qreal symbolSize,
                               std::function<QList<MenuEntry>()> entries, bool trailing, QWidget *parent)
    : ScriptMenuButton(help, std::move(entries), trailing, parent), m_symbol(symbol), m_symbolSize(symbolSize) {
  setFixedSize(size);
}

void ScriptIconMenu::paintLabel(QPainter &painter, const QRect &area) {
  Symbols::draw(painter, QRectF(area), m_symbol, m_symbolSize, ThemeColors::textSecondary());
}
