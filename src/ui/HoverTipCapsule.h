#pragma once

#include <QWidget>

// The bubble of a hover tip: one line of text (or a small custom view) on the surface, radius 9,
// 1 px border and a soft shadow inside a 14 px transparent margin.
class HoverTipCapsule final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMargin = 14;

  explicit HoverTipCapsule(const QString &text, QWidget *parent = nullptr);
  explicit HoverTipCapsule(QWidget *content, QWidget *parent = nullptr);

  QSize sizeHint() const override;
  // The bubble without the margin.
  QSize bubbleSize() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  QWidget *m_content = nullptr;
};
