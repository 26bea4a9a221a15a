#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// An identity of an account ("email", "phone", ...).
struct BackendIdentity {
  QString identityID;
  QString id;
  QString provider;
  QJsonObject identityData;
};

// The account as the auth service describes it. `raw` keeps the whole answer.
struct BackendUser {
  QUuid id;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> emailConfirmedAt;
  std::optional<QString> phoneConfirmedAt;
  std::optional<QString> newEmail;
  std::optional<QString> newPhone;
  QList<BackendIdentity> identities;
  QJsonObject userMetadata;
  QJsonObject appMetadata;
  QJsonObject raw;

  // Throws BackendError (decoding) when "id" is not a UUID.
  static BackendUser fromJson(const QJsonObject &object);
  QJsonObject toJson() const { return raw; }
};
