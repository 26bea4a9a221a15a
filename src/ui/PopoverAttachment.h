#pragma once

#include "ui/PopoverController.h"

#include <QObject>
#include <QPointer>
#include <functional>

// A view's popover: open while the owner's flag is set, anchored on the view. Only a change of
// the flag counts; turning it off fades the popover out without notification; the popover's own
// ways out report false through onPresentedChanged. When the view hides, the popover closes at
// once and the flag is kept. Without a window under the view the flag is set back to false.
class PopoverAttachment final : public QObject {
  Q_OBJECT
public:
  using Edge = PopoverController::Edge;
  using Alignment = PopoverController::Alignment;

  PopoverAttachment(QWidget *anchor, Edge edge, Alignment alignment, std::function<QWidget *()> content);

  void setPresented(bool presented);
  bool isPresented() const { return m_presented; }
  PopoverController *controller() { return &m_controller; }

  // The flag written by the popover (false after an outside click, Escape, ...).
  std::function<void(bool)> onPresentedChanged;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void writeFlag(bool value);
  QPointer<QWidget> m_anchor;
  Edge m_edge;
  Alignment m_alignment;
  std::function<QWidget *()> m_content;
  bool m_presented = false;
  PopoverController m_controller;
};
