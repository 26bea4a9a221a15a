#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

// A chip of the filter panel: a text with an optional colour dot, filled with the accent while
// chosen, else a subtle fill with a border.
class FilterChip final : public QAbstractButton {
  Q_OBJECT
public:
  FilterChip(const QString &text, std::optional<QColor> dot, bool chosen, QWidget *parent = nullptr);
  QSize sizeHint() const override;
  bool chosen() const { return m_chosen; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::optional<QColor> m_dot;
  bool m_chosen;
};

// A row of a list the panel or the picker draws: title, optional trailing symbol, hover fill.
class PanelRow final : public QAbstractButton {
  Q_OBJECT
public:
  PanelRow(const QString &title, QWidget *parent = nullptr);
  void setCurrent(bool current) { m_current = current; update(); }
  void setTrailingSymbol(const QString &symbol) { m_symbol = symbol; update(); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool m_current = false;
  QString m_symbol;
};
