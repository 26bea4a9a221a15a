#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

// The strip of AI agents that can reach the user's projects: the names scroll right to left at
// 26 px a second, fade at both edges, stop while the pointer is over the strip and mark the name
// under it (scaled by 1.04, in the primary text colour). With reduced motion one still row stands
// centred. Assistive technology reads the names joined by "、".
class MotionValue;

class AgentMarquee final : public QWidget {
  Q_OBJECT
public:
  explicit AgentMarquee(QWidget *parent = nullptr);

  static QStringList agents();
  static constexpr qreal kSpeed = 26;
  static constexpr int kHeight = 36;
  static constexpr qreal kHoverScale = 1.04;
  // The width of one row of all agents, its trailing gap included.
  int rowWidth() const;
  // How far the rows are shifted left after `seconds` of scrolling.
  qreal scrollOffset(qreal seconds) const;
  // Where the first row begins now: left of 0 while scrolling, centred when still.
  qreal rowOrigin() const;
  bool isStill() const { return m_still; }
  bool isPaused() const { return m_paused; }
  std::optional<int> hovered() const { return m_hovered; }
  // 0 (plain) to 1 (hovered) for an agent, eased over 0.18 s.
  qreal emphasis(int index) const { return m_emphasis.at(index); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  // Where the rows stand now, within one row width.
  qreal currentOffset() const;
  // Scrolls on from `offset`, a row width a loop.
  void scrollFrom(qreal offset);
  int itemWidth(int index) const;
  void setHovered(std::optional<int> hovered);

  bool m_still;
  MotionValue *m_scroll = nullptr;
  bool m_paused = false;
  std::optional<int> m_hovered;
  std::array<qreal, 6> m_emphasis{};
  std::array<MotionValue *, 6> m_emphasisMotion{};
};
