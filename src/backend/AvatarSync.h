#pragma once

#include "backend/BackendClient.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// The signed-in user's own "profiles" row and avatar in the bucket "avatars". Stateless; every
// operation starts from the current session (refreshed when needed; fails when signed out) and
// touches no local model.
namespace AvatarSync {

struct ProfileRow {
  std::optional<QString> display_name;
  std::optional<QString> avatar_path;
  static ProfileRow fromJson(const QJsonObject &object);  // strict
};

struct ProfileUpsert {
  QUuid id;
  std::optional<QString> email;
  std::optional<QString> display_name;
  std::optional<QString> avatar_path;
  QJsonObject toJson() const;  // absent values are left out
};

struct ProfileDisplayNameUpdate {
  std::optional<QString> email;
  std::optional<QString> display_name;
  std::optional<QString> updated_at;
  QJsonObject toJson() const;
};

struct ProfileAvatarUpdate {
  std::optional<QString> email;
  std::optional<QString> avatar_path;
  std::optional<QString> updated_at;
  QJsonObject toJson() const;
};

struct Profile {
  std::optional<QString> displayName;
  std::optional<QString> avatarPath;
};

// The first non-empty piece of the e-mail split at "@"; nothing without one.
std::optional<QString> displayNameFromEmail(const std::optional<QString> &email);
// <lower user id>/<new random lower uuid>.jpg
QString newAvatarPath(const QUuid &userID);
// <lower user id>/avatar.jpg (only ever removed)
QString fixedAvatarPath(const QUuid &userID);

// The row's display name and avatar path; creates the row when there is none (answering nothing).
QCoro::Task<Profile> fetchMyProfile(BackendClient &client = backendClient());
// Uploads JPEG data under a new path, stores it in the profile, then removes the previous object.
QCoro::Task<QString> uploadAvatar(QByteArray jpeg, BackendClient &client = backendClient());
QCoro::Task<> removeAvatar(BackendClient &client = backendClient());
// Trimmed; a blank or missing name leaves the stored name as it is (only e-mail and time are written).
QCoro::Task<> updateDisplayName(std::optional<QString> name, BackendClient &client = backendClient());
QCoro::Task<> ensureProfile(std::optional<QString> avatarPath, BackendClient &client = backendClient());
QCoro::Task<> saveAvatarPath(QString path, BackendClient &client = backendClient());

}  // namespace AvatarSync
