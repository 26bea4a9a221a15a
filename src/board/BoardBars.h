#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class ShotBoard;
class StatusChipButton;
enum class ShotStatus;

// The board's floating bar of manage mode: count, batch status, delete, done.
class BoardBatchBar final : public QWidget {
public:
  BoardBatchBar(ShotBoard *board, std::function<void()> done, QWidget *parent);
  // Shows the selection's count and status.
  void refresh();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ShotBoard *m_board;
  QHBoxLayout *m_row;
  QLabel *m_count;
  StatusChipButton *m_chip = nullptr;
  std::optional<ShotStatus> m_chipStatus;
};

// The strip above the grid while the board shows a shot for the shooting schedule.
class BoardReturnBar final : public QWidget {
public:
  BoardReturnBar(std::function<void()> back, QWidget *parent);
  void setShotNumber(const QString &number);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QLabel *m_line;
};
