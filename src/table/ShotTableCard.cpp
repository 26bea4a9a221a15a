#include "table/ShotTableCard.h"

#include "platform/Tr.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableStyle.h"
#include "table/ShotTableView.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QPaintEvent>
#include <cmath>

using namespace ShotTableStyle;

ShotTableCard::ShotTableCard(ShotTableView *table, QWidget *parent) : QWidget(parent), m_table(table) {
  table->setParent(this);
  m_add = new QPushButton(qvtr("添加列"), this);
  m_add->setAccessibleName(qvtr("添加列"));
  m_add->setFlat(true);
  m_add->setCursor(Qt::PointingHandCursor);
  m_add->setFont(ShotTableStyle::font(TableFont::chip));
  m_add->hide();
  connect(m_add, &QPushButton::clicked, this, [this] {
    m_table->showAddColumnMenu(QRect(m_add->mapToGlobal(QPoint(0, 0)), m_add->size()));
  });
  connect(table, &ShotTableView::fitWidthChanged, this, &ShotTableCard::layoutCard);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ShotTableCard::setCanAddColumn(bool can) {
  if (can == m_canAdd) return;
  m_canAdd = can;
  layoutCard();
}

void ShotTableCard::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_table->setAvailableWidth(width());
  layoutCard();
}

void ShotTableCard::layoutCard() {
  const int W = width(), H = height();
  const int frame = std::max(0, std::min(m_table->fitWidth() ? static_cast<int>(std::ceil(*m_table->fitWidth())) : W, W));
  if (m_table->geometry() != QRect(1, 1, frame - 2, H - 2)) m_table->setGeometry(1, 1, frame - 2, H - 2);
  const int w = static_cast<int>(std::ceil(measureTextWidth(qvtr("添加列"), TableFont::chip) + 24 + 8));
  m_add->setGeometry(frame + 8, 6, w, 26);
  m_add->setVisible(m_canAdd && m_table->fitWidth() && W - frame >= w + 16);
  update();
}

namespace {
constexpr double kCardCorner = 11.5;
}  // namespace

void ShotTableCard::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  const bool dark = Theme::instance().isDark();
  const QRectF frame(0.5, 0.5, m_table->width() + 2 - 1, height() - 1);
  // Beneath a scroll bar or the header only the plain inside shows: no rounded path to fill.
  const QRect inside = frame.adjusted(kCardCorner + 1, kCardCorner + 1, -kCardCorner - 1, -kCardCorner - 1).toAlignedRect();
  if (inside.contains(event->rect())) {
    p.fillRect(event->rect(), color(Color::surface, dark));
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(frame, kCardCorner, kCardCorner);
  p.fillPath(path, color(Color::surface, dark));
  p.setPen(QPen(color(Color::border, dark, 0.78), 1));
  p.drawPath(path);
}
