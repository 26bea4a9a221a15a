#include "model/ShootDayMember.h"

#include "model/ModelColumns.h"
#include "model/ShootDay.h"

using namespace ModelColumns;

ShootDayMember::ShootDayMember() : m_id(QUuid::createUuid()) {}

ShootDayMember::ShootDayMember(const QString &name, const QString &role, const std::optional<QDateTime> &callTime,
                               qint64 sortOrder)
    : ShootDayMember() {
  m_name = name;
  m_role = role;
  m_callTime = callTime;
  m_sortOrder = sortOrder;
}

ShootDayMember *ShootDayMember::createForLoading() { return new ShootDayMember(); }

void ShootDayMember::setDay(ShootDay *day) {
  relink(this, m_day, day, &ShootDay::m_members, dayField, ShootDay::membersField);
}

void ShootDayMember::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_id);
  st.bind(i++, m_name);
  st.bind(i++, m_role);
  bindDate(st, i++, m_callTime);
  st.bind(i++, m_sortOrder);
  st.bind(i++, m_userID);
  st.bind(i++, m_phone);
}

void ShootDayMember::readColumns(const SqliteStatement &st, int i) {
  m_id = uuid(st, i++);
  m_name = st.text(i++);
  m_role = st.text(i++);
  m_callTime = optionalDate(st, i++);
  m_sortOrder = st.int64(i++);
  m_userID = st.optionalText(i++);
  m_phone = st.optionalText(i++);
}

ModelObject *ShootDayMember::parentObject() const { return m_day; }

void ShootDayMember::attachLoadedParent(ModelObject *parent) {
  m_day = static_cast<ShootDay *>(parent);
  m_day->m_members.items.append(this);
  m_day->m_members.present = true;
}

void ShootDayMember::detachFromParent() {
  if (!m_day || !m_day->m_members.items.removeOne(this)) return;
  // The deletion was noted (as a local edit or not) when it was made; saving it is no new edit.
  const RemoteWrite saved;
  m_day->didChangeList(ShootDay::membersField);
}

qsizetype ShootDayMember::countInParentList() const { return m_day ? m_day->m_members.items.count(const_cast<ShootDayMember *>(this)) : -1; }

void ShootDayMember::notifyParentList() {
  if (m_day) m_day->didChangeList(ShootDay::membersField);
}

void ShootDayMember::noteLocalEditAhead(int field) {
  if (field != dayField && m_day) m_day->willEditLocally(ShootDay::membersField);
}

void ShootDayMember::noteLocalEdit(int field) {
  if (field != dayField && m_day) m_day->noteLocalEdit(ShootDay::membersField);
}
