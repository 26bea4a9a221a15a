#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Places a widget `outdent` px left of where its layout (or caller) puts it and that much wider, so
// its content starts at the given leading edge while its background reaches past it. The widget's
// size hint leaves the outdent out. Main thread only; owned by the widget.
class LeadingOutdent final : public QObject {
public:
  LeadingOutdent(QWidget *widget, int outdent);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void place();
  QWidget *m_widget;
  int m_outdent;
  QRect m_placed;
  bool m_placing = false;
};
