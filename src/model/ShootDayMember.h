#pragma once

#include "model/ModelObject.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class ShootDay;

// One person called for a shoot day (local only; sent inside the day's row).
class ShootDayMember final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::shootDayMember;
  enum Field : int { idField, nameField, roleField, callTimeField, sortOrderField, userIDField, phoneField, dayField };

  ShootDayMember(const QString &name, const QString &role, const std::optional<QDateTime> &callTime,
                 qint64 sortOrder);
  static ShootDayMember *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid id() const { return m_id; }
  void setId(const QUuid &v) { assign(m_id, v, idField); }
  QString name() const { return m_name; }
  void setName(const QString &v) { assign(m_name, v, nameField); }
  QString role() const { return m_role; }
  void setRole(const QString &v) { assign(m_role, v, roleField); }
  // The person's own call; absent means the day's call time applies.
  std::optional<QDateTime> callTime() const { return m_callTime; }
  void setCallTime(const std::optional<QDateTime> &v) { assign(m_callTime, v, callTimeField); }
  qint64 sortOrder() const { return m_sortOrder; }
  void setSortOrder(qint64 v) { assign(m_sortOrder, v, sortOrderField); }
  std::optional<QString> userID() const { return m_userID; }
  void setUserID(const std::optional<QString> &v) { assign(m_userID, v, userIDField); }
  std::optional<QString> phone() const { return m_phone; }
  void setPhone(const std::optional<QString> &v) { assign(m_phone, v, phoneField); }

  ShootDay *day() const { return m_day; }
  void setDay(ShootDay *day);

protected:
  // A change of the crew entry is an edit of its day's crew.
  void noteLocalEdit(int field) override;
  void noteLocalEditAhead(int field) override;
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  ShootDayMember();
  QUuid m_id;
  QString m_name;
  QString m_role;
  std::optional<QDateTime> m_callTime;
  qint64 m_sortOrder = 0;
  std::optional<QString> m_userID;
  std::optional<QString> m_phone;
  ShootDay *m_day = nullptr;
};
