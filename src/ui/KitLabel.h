#pragma once

#include "ui/ThemeColors.h"

#include <QLabel>

// A text in one of the kit's fonts and colour roles; recolours itself when the theme changes. As
// the buddy label of a control it names the control for assistive technology.
class KitLabel : public QLabel {
  Q_OBJECT
public:
  KitLabel(const QString &text, const QFont &font, ThemeColors::Role role, QWidget *parent = nullptr);
  // Also renames the buddy control (hides QLabel's own).
  void setText(const QString &text);
  void setRole(ThemeColors::Role role);
  ThemeColors::Role role() const { return m_role; }
  // One line shortened to the label's width (the whole text its tooltip while cut); the label
  // may then shrink below its text but never grows past it. Qt::ElideNone shows the text whole.
  void setElideMode(Qt::TextElideMode mode);
  // The text as given, also while it is shown shortened.
  QString fullText() const { return m_full; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void applyColor();
  void applyElision();
  ThemeColors::Role m_role;
  Qt::TextElideMode m_elide = Qt::ElideNone;
  QString m_full;
};
