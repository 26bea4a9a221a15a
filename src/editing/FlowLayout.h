#pragma once

#include <QLayout>
#include <QList>

// Puts its items left to right in order and starts a new line when the next item would cross the
// right edge. Items take their size hint, squeezed to the width when wider; the first item of a
// line never moves to a new line; lines are top-aligned, neither centred nor justified.
class FlowLayout final : public QLayout {
public:
  FlowLayout(int spacing, int lineSpacing, QWidget *parent = nullptr);
  ~FlowLayout() override;

  int horizontalGap() const { return m_spacing; }
  int lineGap() const { return m_lineSpacing; }

  // The size the items need within `width` (negative: one line, the width of the widest line).
  QSize measure(int width) const;

  void addItem(QLayoutItem *item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem *takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;

private:
  // Places (or only measures, when `apply` is false) within `rect`; answers the height used.
  int place(const QRect &rect, bool apply, int *widest = nullptr) const;

  QList<QLayoutItem *> m_items;
  int m_spacing;
  int m_lineSpacing;
};
