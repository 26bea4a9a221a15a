/*
 * Draws a tip's bubble and sizes its widget around it. The content is either a string, painted in
 * paintEvent(), or a child widget that paints itself over the bubble. Both the widget's size and
 * the painted rectangle come from bubbleSize(), so they agree as long as the widget keeps its
 * sizeHint().
 */
#include "ui/HoverTipCapsule.h"

#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
struct TipStyle {
  int paddingH = 10;
  int paddingV = 6;
  qreal radius = 9;
  ShadowSpec shadow{QColor(0, 0, 0, 26), 8, {0, 3}};
};
const TipStyle kTip;

QFont tipFont() { return qvFont(Tokens::Type::small, QFont::Medium); }
}  // namespace

HoverTipCapsule::HoverTipCapsule(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
  // Mouse events go to whatever lies beneath, so the bubble can't take the hover from its control.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(sizeHint());
}

HoverTipCapsule::HoverTipCapsule(QWidget *content, QWidget *parent) : QWidget(parent), m_content(content) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  content->setParent(this);
  content->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The offset is margin plus padding, (24, 20), and must match the padding that bubbleSize() adds
  // around the content.
  content->move(kMargin + kTip.paddingH, kMargin + kTip.paddingV);
  content->resize(content->sizeHint());
  resize(sizeHint());
}

QSize HoverTipCapsule::bubbleSize() const {
  QSizeF inner;
  if (m_content) {
    inner = m_content->sizeHint();
  } else {
    const QFontMetricsF fm(tipFont());
    inner = QSizeF(fm.horizontalAdvance(m_text), fm.height());
  }
  // Fractions round up so that text isn't cut: 61.3 by 14.2 gives a bubble of 82 by 27, and a
  // widget of 110 by 55.
  return QSize(qCeil(inner.width()) + 2 * kTip.paddingH, qCeil(inner.height()) + 2 * kTip.paddingV);
}

QSize HoverTipCapsule::sizeHint() const { return bubbleSize() + QSize(2 * kMargin, 2 * kMargin); }

void HoverTipCapsule::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF bubble(kMargin, kMargin, bubbleSize().width(), bubbleSize().height());
  KitPaint::paintShadow(p, bubble, kTip.radius, kTip.shadow);
  KitPaint::fillRounded(p, bubble, kTip.radius, ThemeColors::surface());
  KitPaint::strokeInside(p, bubble, kTip.radius, Tokens::Line::regular, ThemeColors::border());
  if (!m_content) {
    p.setFont(tipFont());
    p.setPen(ThemeColors::textSecondary());
    p.drawText(bubble.adjusted(kTip.paddingH, kTip.paddingV, -kTip.paddingH, -kTip.paddingV),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_text);
  }
}
