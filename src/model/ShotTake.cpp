/*
 * Maps a take to its stored row and keeps the link between the take and its shot. The link has two
 * ends, m_shot here and the shot's list of takes, and the parent functions below work on both.
 */
#include "model/ShotTake.h"

#include "model/ModelColumns.h"
#include "model/Shot.h"

using namespace ModelColumns;

// Every take starts with a fresh id; for a loaded one, readColumns replaces it with the stored id.
ShotTake::ShotTake() : m_id(QUuid::createUuid()) {}

ShotTake::ShotTake(qint64 number, const QString &statusRaw, const QString &note, bool isSelected,
                   const QDateTime &createdAt)
    : ShotTake() {
  m_number = number;
  m_statusRaw = statusRaw;
  m_note = note;
  m_isSelected = isSelected;
  m_createdAt = createdAt;
}

ShotTake *ShotTake::createForLoading() { return new ShotTake(); }

void ShotTake::setShot(Shot *shot) { relink(this, m_shot, shot, &Shot::m_takes, shotField, Shot::takesField); }

// The order of the values must match readColumns exactly, since both count up from the given first
// index. The shot is not among them.
void ShotTake::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_id);
  st.bind(i++, m_number);
  st.bind(i++, m_statusRaw);
  st.bind(i++, m_note);
  st.bind(i++, m_isSelected);
  bindDate(st, i++, m_createdAt);
}

void ShotTake::readColumns(const SqliteStatement &st, int i) {
  m_id = uuid(st, i++);
  m_number = st.int64(i++);
  m_statusRaw = st.text(i++);
  m_note = st.text(i++);
  m_isSelected = st.int64(i++) != 0;
  m_createdAt = date(st, i++);
}

ModelObject *ShotTake::parentObject() const { return m_shot; }

// The parent must be a Shot, as the cast does not check it. The list is filled without a change
// notice, unlike in detachFromParent.
void ShotTake::attachLoadedParent(ModelObject *parent) {
  m_shot = static_cast<Shot *>(parent);
  m_shot->m_takes.items.append(this);
  m_shot->m_takes.present = true;
}

// Notifies only when the take really was in the list, and leaves m_shot as it is.
void ShotTake::detachFromParent() {
  if (m_shot && m_shot->m_takes.items.removeOne(this)) m_shot->didChangeList(Shot::takesField);
}

// -1 means the take has no shot, while 0 means it has one whose list does not hold it.
qsizetype ShotTake::countInParentList() const { return m_shot ? m_shot->m_takes.items.count(const_cast<ShotTake *>(this)) : -1; }

void ShotTake::notifyParentList() {
  if (m_shot) m_shot->didChangeList(Shot::takesField);
}
