#pragma once

#include "collab/ActivitySync.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Project;

// The activity feed of one project: its items (cached per project for the process), the filter,
// the day sections, and restoring or reverting from a row. Main thread.
class ActivityFeed final : public QObject {
  Q_OBJECT
public:
  enum class Filter { all, shot, member };
  struct Section {
    QString label;
    QList<ActivitySync::ActItem> items;
  };

  ActivityFeed(Project *project, bool demoMode, std::optional<QUuid> currentUser, ModelContext &context,
               BackendClient &client, QObject *parent = nullptr);

  Project *project() const;
  const QList<ActivitySync::ActItem> &items() const { return m_items; }
  bool isLoading() const { return m_loading; }
  Filter filter() const { return m_filter; }
  void setFilter(Filter filter);
  static QString filterLabel(Filter filter);
  QList<ActivitySync::ActItem> filteredItems() const;
  QList<Section> sections(const QDateTime &now = QDateTime::currentDateTime()) const;
  bool isRestored(const QUuid &item) const { return m_restored.contains(item); }
  bool isReverted(const QUuid &item) const { return m_reverted.contains(item); }
  std::optional<QString> revertNotice() const { return m_revertNotice; }
  void clearRevertNotice();
  // Restoring and reverting change shots: offered only to members who may edit.
  bool mayAct() const;

  QCoro::Task<> load();
  // Marks the row and asks the backend to bring the shot back; failures go to the sync status.
  QCoro::Task<> restore(ActivitySync::ActItem item);
  // Writes the earlier values into the local shot and pushes it; nothing when the shot is gone.
  QCoro::Task<> revert(ActivitySync::ActItem item);

  static void clearCache();

signals:
  void changed();

private:
  QPointer<Project> m_project;
  bool m_demo;
  std::optional<QUuid> m_currentUser;
  ModelContext &m_context;
  BackendClient &m_client;
  QList<ActivitySync::ActItem> m_items;
  bool m_loading = false;
  Filter m_filter = Filter::all;
  QSet<QUuid> m_restored;
  QSet<QUuid> m_reverted;
  std::optional<QString> m_revertNotice;
  QTimer m_spinnerDelay;
};
