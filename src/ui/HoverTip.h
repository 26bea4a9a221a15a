#pragma once

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>

class HoverTipCapsule;
class QWidget;

// A hover tip on one control (see HoverTipPanel). Lives as long as the control.
class HoverTip final : public QObject {
  Q_OBJECT
public:
  // A text tip (already localised); it names a control without a text of its own for
  // assistive technology, and describes any other.
  static HoverTip *attach(QWidget *control, const QString &text);
  // A custom tip view built when the tip shows.
  static HoverTip *attach(QWidget *control, std::function<QWidget *()> content);

  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  QUuid id() const { return m_id; }

  // The pointer entered or left the control.
  void hoverChanged(bool inside);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  HoverTip(QWidget *control, std::function<HoverTipCapsule *()> tip);
  ~HoverTip() override;
  QPointer<QWidget> m_control;
  std::function<HoverTipCapsule *()> m_tip;
  QUuid m_id = QUuid::createUuid();
  bool m_enabled = true;
};
