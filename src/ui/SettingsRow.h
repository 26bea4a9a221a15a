#pragma once

#include <QWidget>

// A row of a settings card: title (with an optional detail under it) on the left, a control at
// the right end, at least 54 px high, and a soft rule along the bottom unless it is the last row.
// The title names the control for assistive technology, a plain detail text describes it.
class SettingsRow : public QWidget {
  Q_OBJECT
public:
  SettingsRow(const QString &title, QWidget *trailing, QWidget *detail = nullptr, bool last = false,
                 QWidget *parent = nullptr);
  // A plain detail text (13 px, tertiary, wrapping).
  static QWidget *detailText(const QString &text);
  bool isLast() const { return m_last; }
  QString title() const { return m_title; }
  QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(minimumSize()); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_title;
  bool m_last;
};
