#pragma once

#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>

// What a kit button shows: an optional symbol and a text, centred, in one colour role.
struct ButtonLabel {
  QString text;
  QString symbol;                   // symbol name; empty for none
  qreal symbolPt = Tokens::Type::mark;
  QFont font;
  ThemeColors::Role color = ThemeColors::Role::textPrimary;
  int paddingH = 11;
  int height = 28;
  int minWidth = 0;
  int fixedWidth = 0;               // square icon buttons
  int spacing = 5;
  bool symbolTrailing = false;      // the symbol after the text instead of before it
  bool leading = false;             // starts at the leading padding instead of centred
};

class MotionValue;

// Base of the kit's buttons: hover tracking with an eased 0..1 progress, a label painter and a
// size from the label. Subclasses draw their own backgrounds.
class KitButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit KitButton(ButtonLabel label, QWidget *parent = nullptr);

  const ButtonLabel &label() const { return m_label; }
  void setLabel(ButtonLabel label);
  void setText(const QString &text);

  bool isHovered() const { return m_hovered; }
  qreal hoverProgress() const { return m_hoverProgress; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  // Hover eases out over `ms`.
  void setHoverDuration(int ms) { m_hoverMs = ms; }
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void changeEvent(QEvent *event) override;
  // Return and Enter press a button that has the keys, as Space does.
  void keyPressEvent(QKeyEvent *event) override;
  // Draws the label centred in `rect` in `color`, with an optional leading spinner.
  void paintLabel(QPainter &p, const QRectF &rect, const QColor &color, bool spinner = false) const;
  int spinnerPhase() const { return m_spinnerPhase; }
  void setSpinning(bool on);

private:
  void setHovered(bool hovered);
  ButtonLabel m_label;
  bool m_hovered = false;
  qreal m_hoverProgress = 0;
  int m_hoverMs;
  MotionValue *m_hoverMotion;
  int m_spinnerPhase = 0;
  bool m_spinning = false;
};

