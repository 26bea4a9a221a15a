#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class QJsonObject;

// Client review versions of a project: listing, publishing, switching a link, deleting, the
// detail of one version and the handling of its feedback. Stateless; every failure is thrown
// unchanged (shown through errorMessage), nothing is retried or reported to the sync status.
namespace ClientReviewSync {

struct Version {
  QUuid id;
  qint64 version = 0;
  QString title;
  QString token;
  bool ready = false;
  bool enabled = false;
  QString expires_at;
  qint64 unresolved = 0;
  qint64 approvals = 0;

  static Version fromJson(const QJsonObject &object);
  // Expired once the expiry is reached; an unreadable expiry counts as expired.
  bool isExpired(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
  // <web base>/r/<token>, whatever the version's state.
  QUrl reviewURL(const BackendClient &client) const;
  bool operator==(const Version &) const = default;
};

struct ReviewShot {
  QUuid id;
  QString shot_number;
  QString content;
  static ReviewShot fromJson(const QJsonObject &object);
  bool operator==(const ReviewShot &) const = default;
};

struct Feedback {
  QUuid id;
  QString author_name;
  std::optional<QUuid> shot_id;
  QString kind;
  QString body;
  QString reply;
  bool resolved = false;
  QString created_at;
  static Feedback fromJson(const QJsonObject &object);
  bool operator==(const Feedback &) const = default;
};

struct Detail {
  QUuid id;
  qint64 version = 0;
  QString title;
  QList<ReviewShot> shots;
  QList<Feedback> feedback;
  static Detail fromJson(const QJsonObject &object);
  bool operator==(const Detail &) const = default;
};

struct Published {
  QUuid id;
  QString token;
  qint64 version = 0;
  static Published fromJson(const QJsonObject &object);
};

QCoro::Task<QList<Version>> listVersions(QUuid projectID, BackendClient &client);
QCoro::Task<Detail> fetchDetail(QUuid reviewID, BackendClient &client);
QCoro::Task<Published> publish(QUuid projectID, QUuid requestID, QString title, BackendClient &client);
QCoro::Task<> setEnabled(QUuid reviewID, bool enabled, BackendClient &client);
QCoro::Task<> deleteVersion(QUuid projectID, QUuid reviewID, BackendClient &client);
QCoro::Task<> resolveFeedback(QUuid feedbackID, QString reply, bool resolved, BackendClient &client);

// The text shown for a failure of any operation above.
QString errorMessage(const std::exception &error);
QString errorMessage(const std::exception_ptr &error);

}  // namespace ClientReviewSync
