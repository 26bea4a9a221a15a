#pragma once

#include "model/ModelObject.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class Project;

// A script document of a project (markdown), with the revision guard of an unconfirmed edit:
// cloudRevision is the backend's last known "updated_at" text; pendingRevision and pendingOwnerID
// are set together while a local edit waits for the backend's confirmation. deletedAt marks a
// soft deletion. Ordered lists come from Project::orderedScripts().
class ProjectScript final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::projectScript;
  enum Field : int {
    idField,
    titleField,
    contentField,
    sortOrderField,
    createdAtField,
    updatedAtField,
    deletedAtField,
    cloudRevisionField,
    pendingRevisionField,
    pendingOwnerIDField,
    projectField,
  };

  // updatedAt = createdAt; project, deletedAt, cloudRevision and the pending fields absent.
  ProjectScript(const QUuid &id, const QString &title, const QString &content, qint64 sortOrder,
                const QDateTime &createdAt);
  static ProjectScript *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid id() const { return m_id; }
  void setId(const QUuid &v) { assign(m_id, v, idField); }
  Project *project() const { return m_project; }
  void setProject(Project *project);
  QString title() const { return m_title; }
  void setTitle(const QString &v) { assign(m_title, v, titleField); }
  QString content() const { return m_content; }
  void setContent(const QString &v) { assign(m_content, v, contentField); }
  qint64 sortOrder() const { return m_sortOrder; }
  void setSortOrder(qint64 v) { assign(m_sortOrder, v, sortOrderField); }
  QDateTime createdAt() const { return m_createdAt; }
  void setCreatedAt(const QDateTime &v) { assign(m_createdAt, v, createdAtField); }
  QDateTime updatedAt() const { return m_updatedAt; }
  void setUpdatedAt(const QDateTime &v) { assign(m_updatedAt, v, updatedAtField); }
  std::optional<QDateTime> deletedAt() const { return m_deletedAt; }
  void setDeletedAt(const std::optional<QDateTime> &v) { assign(m_deletedAt, v, deletedAtField); }
  std::optional<QString> cloudRevision() const { return m_cloudRevision; }
  void setCloudRevision(const std::optional<QString> &v) { assign(m_cloudRevision, v, cloudRevisionField); }
  std::optional<QUuid> pendingRevision() const { return m_pendingRevision; }
  void setPendingRevision(const std::optional<QUuid> &v) { assign(m_pendingRevision, v, pendingRevisionField); }
  std::optional<QUuid> pendingOwnerID() const { return m_pendingOwnerID; }
  void setPendingOwnerID(const std::optional<QUuid> &v) { assign(m_pendingOwnerID, v, pendingOwnerIDField); }

protected:
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  ProjectScript();
  QUuid m_id;
  Project *m_project = nullptr;
  QString m_title;
  QString m_content;
  qint64 m_sortOrder = 0;
  QDateTime m_createdAt;
  QDateTime m_updatedAt;
  std::optional<QDateTime> m_deletedAt;
  std::optional<QString> m_cloudRevision;
  std::optional<QUuid> m_pendingRevision;
  std::optional<QUuid> m_pendingOwnerID;
};
