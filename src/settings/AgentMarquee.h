#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

// The strip of AI agents that can reach the user's projects: the names scroll right to left at
// 26 px a second, fade at both edges, stop while the pointer is over the strip and mark the name
// under it.
class AgentMarquee final : public QWidget {
  Q_OBJECT
public:
  explicit AgentMarquee(QWidget *parent = nullptr);

  static QStringList agents();
  static constexpr qreal kSpeed = 26;
  static constexpr int kHeight = 36;
  // The width of one row of all agents, its trailing gap included.
  int rowWidth() const;
  // How far the rows are shifted left after `seconds` of scrolling.
  qreal scrollOffset(qreal seconds) const;
  bool isPaused() const { return m_pausedAt.has_value(); }
  std::optional<int> hovered() const { return m_hovered; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  qreal scrollingSeconds() const;
  int itemWidth(int index) const;

  QElapsedTimer m_clock;
  std::optional<qint64> m_pausedAt;
  qint64 m_pausedTotal = 0;
  std::optional<int> m_hovered;
  QTimer m_tick;
};
