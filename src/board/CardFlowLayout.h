#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <optional>

// Children left to right at their own sizes, a new line when the next one would pass the right
// edge (a child that ends exactly on it stays; a child wider than the line still starts one and
// is never shrunk). Lines are left-aligned and top-aligned; `spacing` is the gap both ways.
namespace CardFlowLayout {

// The size of the flow; without a width everything stands on one line.
QSize sizeThatFits(const QList<QSize> &children, std::optional<int> width, int spacing);
// The children's rectangles inside `bounds`.
QList<QRect> place(const QList<QSize> &children, const QRect &bounds, int spacing);

}  // namespace CardFlowLayout

// A run of tag chips flowing over as many lines as the width needs (spacing 6); each item its
// own chip, shown verbatim.
class FlowChips final : public QWidget {
public:
  explicit FlowChips(QWidget *parent = nullptr);
  void setItems(const QStringList &items);
  QStringList items() const { return m_items; }
  static QSize chipSize(const QString &text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QList<QSize> sizes() const;
  QStringList m_items;
};
