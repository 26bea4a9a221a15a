#pragma once

#include "ui/ThemeColors.h"

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

class KitLabel;
class QLayout;

// Small widgets the collaboration views share.
namespace CollabWidgets {

KitLabel *text(const QString &text, qreal px, QFont::Weight weight, ThemeColors::Role role, QWidget *parent = nullptr);
// Removes and deletes every item of a layout (widgets included).
void clear(QLayout *layout);
// A 0.5–1 px rule in the border colour.
QWidget *rule(qreal opacity = 0.7, QWidget *parent = nullptr);
// A filled rounded plate behind a label: chips, pills and tags.
class Plate final : public QLabel {
public:
  Plate(const QString &text, const QFont &font, ThemeColors::Role textRole, ThemeColors::Role fill,
        ThemeColors::Role stroke, qreal radius, QMargins padding, QWidget *parent = nullptr);
  void setDot(const QColor &dot) { m_dot = dot; }

protected:
  void paintEvent(QPaintEvent *event) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

private:
  ThemeColors::Role m_textRole;
  ThemeColors::Role m_fill;
  ThemeColors::Role m_stroke;
  qreal m_radius;
  QMargins m_padding;
  QColor m_dot;
};
// Rich text with every value escaped; `html` is trusted markup built around escaped values.
QString colored(const QString &escaped, const QColor &color, int weight = 400);

}  // namespace CollabWidgets
