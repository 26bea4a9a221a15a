#include "collab/CollabWidgets.h"

#include "ui/LayoutClearing.h"

#include "ui/Fonts.h"
#include "ui/KitLabel.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace CollabWidgets {

KitLabel *text(const QString &text, qreal px, QFont::Weight weight, ThemeColors::Role role, QWidget *parent) {
  return new KitLabel(text, qvFont(px, weight), role, parent);
}

void clear(QLayout *layout) { clearLayout(layout); }

namespace {
class Rule final : public QWidget {
public:
  Rule(qreal opacity, QWidget *parent) : QWidget(parent), m_opacity(opacity) { setFixedHeight(1); }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QColor c = ThemeColors::border();
    c.setAlphaF(c.alphaF() * m_opacity);
    p.fillRect(rect(), c);
  }
  qreal m_opacity;
};
}  // namespace

QWidget *rule(qreal opacity, QWidget *parent) { return new Rule(opacity, parent); }

Plate::Plate(const QString &text, const QFont &font, ThemeColors::Role textRole, ThemeColors::Role fill,
             ThemeColors::Role stroke, qreal radius, QMargins padding, QWidget *parent)
    : QLabel(text, parent), m_textRole(textRole), m_fill(fill), m_stroke(stroke), m_radius(radius), m_padding(padding) {
  setFont(font);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Plate::sizeHint() const {
  const QFontMetrics fm(font());
  const int dot = m_dot.isValid() ? 11 : 0;
  return {fm.horizontalAdvance(text()) + m_padding.left() + m_padding.right() + dot,
          fm.height() + m_padding.top() + m_padding.bottom()};
}

void Plate::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(r, m_radius, m_radius);
  p.fillPath(path, ThemeColors::color(m_fill));
  p.setPen(QPen(ThemeColors::color(m_stroke), 0.75));
  p.drawPath(path);
  int x = m_padding.left();
  if (m_dot.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(m_dot);
    p.drawEllipse(QRectF(x, height() / 2.0 - 3, 6, 6));
    x += 11;
  }
  p.setPen(ThemeColors::color(m_textRole));
  p.setFont(font());
  p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

QString colored(const QString &escaped, const QColor &color, int weight) {
  return QStringLiteral("<span style=\"color:%1;font-weight:%2\">%3</span>").arg(color.name(), QString::number(weight), escaped);
}

}  // namespace CollabWidgets
