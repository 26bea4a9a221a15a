#pragma once

#include <QList>
#include <QWidget>

// The footer bar of a sheet: its buttons at the trailing edge, a soft divider along the top. When
// they do not fit one row (longer texts in another language), the leading ones move up to rows of
// their own above, so every text stays whole.
class SheetFooter final : public QWidget {
  Q_OBJECT
public:
  explicit SheetFooter(const QList<QWidget *> &buttons, QWidget *parent = nullptr);
  // The first of the items (a summary text, say) stands at the leading edge of its row, the others
  // keep the trailing edge.
  void setFirstLeading(bool leading);

protected:
  void paintEvent(QPaintEvent *event) override;
};
