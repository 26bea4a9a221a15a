#include "ui/SheetFooter.h"

#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QPainter>

SheetFooter::SheetFooter(const QList<QWidget *> &buttons, QWidget *parent) : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Tokens::Space::xl, Tokens::Space::lg, Tokens::Space::xl, Tokens::Space::lg);
  row->setSpacing(Tokens::Space::md);
  row->addStretch(1);
  for (QWidget *b : buttons) row->addWidget(b);
}

void SheetFooter::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(QRectF(0, 0, width(), Tokens::Line::regular), ThemeColors::borderSoft());
}
