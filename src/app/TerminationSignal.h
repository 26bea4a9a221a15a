#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a normal quit of the event loop (a self-pipe written by the signal
// handler and read by a socket notifier), so the usual shutdown path saves state.
class TerminationSignal final : public QObject {
  Q_OBJECT
public:
  explicit TerminationSignal(QObject *parent = nullptr);
  ~TerminationSignal() override;

signals:
  void received();

private:
  QSocketNotifier *m_notifier = nullptr;
};
