#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

// A segmented control: segments as wide as their titles on a subtle track; the selected segment
// sits on a surface pill that slides to a new selection with a soft spring (0.32 s). The arrows
// select the segment beside the selected one. For assistive technology a group of radio buttons,
// one per segment.
class MotionValue;

class SettingsSegmented final : public QWidget {
  Q_OBJECT
public:
  using Option = QPair<QVariant, QString>;

  SettingsSegmented(QList<Option> options, const QVariant &selection, QWidget *parent = nullptr);

  void setSelection(const QVariant &selection);
  // New titles for the segments, in their order (a new interface language).
  void setTitles(const QStringList &titles);
  QVariant selection() const { return m_selection; }
  // The segments share the control's whole width equally, and the pill moves to a new selection at
  // once, without the spring (a form's choice row rather than a settings switch).
  void setFillsWidth(bool fills);
  std::function<void(const QVariant &)> onSelectionChanged;

  // Selects segment `index` as a click does (onSelectionChanged runs).
  void pickSegment(int index);
  QRect segmentRect(int index) const;
  // Where the pill is drawn now (between two segments while it slides).
  QRectF pillRect() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  int selectedIndex() const;
  QList<Option> m_options;
  QVariant m_selection;
  bool m_hasPill = false;
  bool m_fillsWidth = false;
  MotionValue *m_slide;  // the pill's place as a segment index
};
