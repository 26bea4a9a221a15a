#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// Orca itself, Debian's screen reader, run on the suite's private display and accessibility bus
// (ScreenReader.h) with its speech captured: every text it sends to speech is kept, in order.
// QV_ORCA_SAID=1 prints each utterance as it comes; QV_ORCA_DEBUG_FILE names a file for Orca's log.
class OrcaSpeech {
public:
  ~OrcaSpeech();
  // Starts Orca and waits until it says it is on. False with the reason when Orca is missing or
  // does not start.
  bool start(QString *why);
  void stop();
  // Waits, answering the bus meanwhile, until an utterance since the last take matches; returns
  // the utterances up to it (with it), or nothing when none came in `timeoutMs`.
  QStringList until(const std::function<bool(const QString &)> &match, int timeoutMs = 30000);
  QStringList untilContains(const QString &text, int timeoutMs = 30000);
  // What was said since the last take and not yet taken.
  QStringList take();

private:
  void readLines();
  QProcess m_orca;
  QStringList m_heard;
  QByteArray m_partial;
  QByteArray m_errors;
};
