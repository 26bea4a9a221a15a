#include "model/ProjectScript.h"

#include "model/ModelColumns.h"
#include "model/Project.h"

using namespace ModelColumns;

ProjectScript::ProjectScript()
    : m_id(QUuid::createUuid()), m_createdAt(QDateTime::currentDateTimeUtc()), m_updatedAt(m_createdAt) {}

ProjectScript::ProjectScript(const QUuid &id, const QString &title, const QString &content, qint64 sortOrder,
                             const QDateTime &createdAt)
    : ProjectScript() {
  m_id = id;
  m_title = title;
  m_content = content;
  m_sortOrder = sortOrder;
  m_createdAt = createdAt;
  m_updatedAt = createdAt;
}

ProjectScript *ProjectScript::createForLoading() { return new ProjectScript(); }

void ProjectScript::setProject(Project *project) {
  relink(this, m_project, project, &Project::m_scripts, projectField, Project::scriptsField);
}

void ProjectScript::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_id);
  st.bind(i++, m_title);
  st.bind(i++, m_content);
  st.bind(i++, m_sortOrder);
  bindDate(st, i++, m_createdAt);
  bindDate(st, i++, m_updatedAt);
  bindDate(st, i++, m_deletedAt);
  st.bind(i++, m_cloudRevision);
  bindUuid(st, i++, m_pendingRevision);
  bindUuid(st, i++, m_pendingOwnerID);
}

void ProjectScript::readColumns(const SqliteStatement &st, int i) {
  m_id = uuid(st, i++);
  m_title = st.text(i++);
  m_content = st.text(i++);
  m_sortOrder = st.int64(i++);
  m_createdAt = date(st, i++);
  m_updatedAt = date(st, i++);
  m_deletedAt = optionalDate(st, i++);
  m_cloudRevision = st.optionalText(i++);
  m_pendingRevision = optionalUuid(st, i++);
  m_pendingOwnerID = optionalUuid(st, i++);
}

ModelObject *ProjectScript::parentObject() const { return m_project; }

void ProjectScript::attachLoadedParent(ModelObject *parent) {
  m_project = static_cast<Project *>(parent);
  m_project->m_scripts.items.append(this);
  m_project->m_scripts.present = true;
}

void ProjectScript::detachFromParent() {
  if (m_project && m_project->m_scripts.items.removeOne(this)) m_project->didChangeList(Project::scriptsField);
}

qsizetype ProjectScript::countInParentList() const { return m_project ? m_project->m_scripts.items.count(const_cast<ProjectScript *>(this)) : -1; }

void ProjectScript::notifyParentList() {
  if (m_project) m_project->didChangeList(Project::scriptsField);
}
