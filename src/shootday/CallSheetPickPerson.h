#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class ModelContext;
class Project;
class ShootDay;

// A person who can be called for a shoot day: a project member ("m-" id) or a member of the
// project's team ("t-" id). Plain value, made anew from the store on every call.
struct CallSheetPickPerson {
  QString id;
  QString userID;  // as stored; may be empty
  QString name;
  QString roleLabel;  // empty when there is none
  std::optional<QString> avatarPath;
  QDateTime sortKey;  // when the person joined

  // Members first, then team members; one entry per user (letter case ignored; people without a
  // user id are never merged), ordered by joining time with ties kept in that order.
  static QList<CallSheetPickPerson> candidates(const Project *project, ModelContext &context);
  // A crew entry of the day is this person: same user id when both have one (case-sensitive),
  // else the same name.
  bool isOnDay(const ShootDay *day) const;
};
