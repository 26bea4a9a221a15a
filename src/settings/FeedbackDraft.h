#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

// The feedback form's state apart from its view: the request id that stays while unchanged texts
// are retried, the parameters of "submit_feedback" and the failure texts.
class FeedbackDraft {
public:
  static constexpr int kTitleLimit = 160;
  static constexpr int kDetailsLimit = 4000;

  QString category;  // the shown option text
  QString title;
  QString details;
  QUuid requestID = QUuid::createUuid();

  // The payload of the next attempt; a payload that differs from the last attempt's gets a new
  // request id. Answers the parameters to send.
  QJsonObject beginAttempt(const QString &version);
  bool canSubmit() const;
  // After "再写一条": empty texts, a new id, no last attempt; the category stays.
  void startOver();

  // Leading and trailing white space of any width, tabs and line breaks removed.
  static QString trimmed(const QString &text);
  static QString failureText(const std::exception_ptr &error);
  // "<short version> (<build>)".
  static QString versionText(const QString &shortVersion, const QString &build);

private:
  QStringList m_lastPayload;
};
