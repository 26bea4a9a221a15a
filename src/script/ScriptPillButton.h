#pragma once

#include <QAbstractButton>

// The script views' text button: a rounded pill, quiet (a light fill with a hairline border) or
// prominent (the accent fill), with hover and press states and 45 % opacity when disabled.
class ScriptPillButton final : public QAbstractButton {
  Q_OBJECT
public:
  ScriptPillButton(const QString &text, bool prominent, QWidget *parent = nullptr);
  QSize sizeHint() const override;
  // A symbol of the kit before the text (11 px); empty for none.
  void setSymbol(const QString &symbol);
  // A small busy ring before the text.
  void setBusy(bool busy);

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool m_prominent;
  bool m_hover = false;
  QString m_symbol;
  bool m_busy = false;
};
