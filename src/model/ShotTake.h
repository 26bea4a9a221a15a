/*
 * Declares a shot's take as a model object: plain values with getters, setters that go through the
 * base's assign with the field's identifier, and a pointer to the owning shot. The protected
 * overrides let the base store, load and link a take without knowing its type.
 */
#pragma once

#include "model/ModelObject.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

class Shot;

// A take of a shot; part of the schema, deleted with its shot. Nothing else uses it yet.
class ShotTake final : public ModelObject {
  Q_OBJECT
public:
  // The constant gives the kind where no object exists yet; entityKind() gives it through a base
  // pointer.
  static constexpr EntityKind kEntityKind = EntityKind::shotTake;
  // Names the field in each assign call. shotField stands for the link to the shot, which is set
  // by setShot and not written by bindColumns.
  enum Field : int { idField, numberField, statusRawField, noteField, isSelectedField, createdAtField, shotField };

  ShotTake(qint64 number, const QString &statusRaw, const QString &note, bool isSelected, const QDateTime &createdAt);
  // Returns a take with default values, meant to be filled by readColumns; the caller receives a
  // bare pointer from new.
  static ShotTake *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid id() const { return m_id; }
  void setId(const QUuid &v) { assign(m_id, v, idField); }
  qint64 number() const { return m_number; }
  void setNumber(qint64 v) { assign(m_number, v, numberField); }
  QString statusRaw() const { return m_statusRaw; }
  // The text is kept as given; no check against known statuses is made here.
  void setStatusRaw(const QString &v) { assign(m_statusRaw, v, statusRawField); }
  QString note() const { return m_note; }
  void setNote(const QString &v) { assign(m_note, v, noteField); }
  bool isSelected() const { return m_isSelected; }
  void setIsSelected(bool v) { assign(m_isSelected, v, isSelectedField); }
  QDateTime createdAt() const { return m_createdAt; }
  void setCreatedAt(const QDateTime &v) { assign(m_createdAt, v, createdAtField); }

  Shot *shot() const { return m_shot; }
  void setShot(Shot *shot);

protected:
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  // Private, so outside code must either give all values or ask openly for a loading object.
  ShotTake();
  QUuid m_id;
  qint64 m_number = 0;
  QString m_statusRaw;
  QString m_note;
  bool m_isSelected = false;
  // Invalid until set or read from a row.
  QDateTime m_createdAt;
  // Null while the take belongs to no shot.
  Shot *m_shot = nullptr;
};
