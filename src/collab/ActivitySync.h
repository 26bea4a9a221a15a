#pragma once

#include "model/ReferenceImageHistory.h"
#include "model/ShotStatus.h"

#include <QDateTime>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

class BackendClient;
class Project;
class QJsonObject;

// What the members of a project did, read from "activity_events" and turned into feed items:
// a sentence of typed segments per event, the relative time, and the data that restores a
// deleted shot or reverts a field change. The builder is pure apart from the clock and the
// application language; the fetch never throws.
namespace ActivitySync {

enum class ActType { edit, add, remove, comment, status, member, create };

// One segment of an item's sentence.
struct ActSeg {
  enum class Kind { txt, bold, chip, val, perm, status };
  Kind kind = Kind::txt;
  QString text;                     // every kind but status
  ShotStatus status = ShotStatus::pending;  // status only
  bool operator==(const ActSeg &) const = default;
  static ActSeg txt(const QString &t) { return {Kind::txt, t}; }
  static ActSeg bold(const QString &t) { return {Kind::bold, t}; }
  static ActSeg chip(const QString &t) { return {Kind::chip, t}; }
  static ActSeg val(const QString &t) { return {Kind::val, t}; }
  static ActSeg perm(const QString &t) { return {Kind::perm, t}; }
  static ActSeg of(ShotStatus s) { return {Kind::status, QString(), s}; }
};

// One field value put back by a revert: the earlier text, or the earlier tag list.
struct ActRevert {
  QString field;
  std::optional<QString> from;
  std::optional<QStringList> fromList;
  bool operator==(const ActRevert &) const = default;
};

struct ActItem {
  QUuid id;
  ActType type = ActType::edit;
  QString actorInitial;
  int paletteIndex = 0;  // into avatarPalette()
  QList<ActSeg> segs;
  QDateTime date;
  QString timeText;
  std::optional<QString> comment;
  std::optional<QUuid> restoreEventID;
  std::optional<QUuid> revertEntityID;
  QList<ActRevert> revertChanges;
  std::optional<ReferenceImageHistory::Change> revertImages;
  std::optional<QString> avatarPath;
  bool canRestore() const { return restoreEventID.has_value(); }
  bool canRevert() const { return revertEntityID && (!revertChanges.isEmpty() || revertImages); }
};

// Event metadata as JSON values (objects and arrays keep their JSON form).
using Metadata = QMap<QString, QJsonValue>;

struct EventRow {
  QUuid id;
  std::optional<QUuid> actor_id;
  QString kind;
  QString entity_type;
  std::optional<QUuid> entity_id;
  QString summary;
  std::optional<Metadata> metadata;
  std::optional<QString> created_at;
  // Strict: id, kind, entity_type and summary required; metadata must be an object when present.
  static EventRow fromJson(const QJsonObject &object);
};

// The text of a metadata value: trimmed non-empty text, a number, "true"/"false"; else none.
std::optional<QString> valueTextOf(const QJsonValue &value);
QStringList textList(const QJsonValue &value);
QString fieldLabel(const QString &field);
std::optional<QString> valueText(const QString &field, const std::optional<QString> &raw);
ActSeg statusSeg(const std::optional<QString> &raw);
// The "ref_images" entry as a change, when both of its lists are arrays.
std::optional<ReferenceImageHistory::Change> imageChange(const Metadata &metadata);
QString imageChangeText(const ReferenceImageHistory::Change &change);
QList<ActRevert> revertChanges(const Metadata &metadata);
QString relativeTime(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTime());

// The item of one event; names maps lower-case actor ids to names. `projectName` is the project's
// current name (for "project.created").
ActItem makeItem(const EventRow &event, const QString &projectName, const QHash<QString, QString> &names,
                 const QDateTime &now = QDateTime::currentDateTime());

// The newest `limit` events of the project as items, newest first; empty on any failure of the
// events request. Actor names come from profiles, then the project's members, then "创建者" for
// the owner.
QCoro::Task<QList<ActItem>> fetchActivity(Project *project, int limit, BackendClient &client);

// The fixed items of demo mode.
QList<ActItem> demoItems();

}  // namespace ActivitySync
