#pragma once

#include "model/ProjectCustomColumn.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class BackendClient;
class ModelContext;
class Project;
struct ShotColumnLayout;

// The shot area's operations on a project's custom columns: add, rename, delete, options. Each
// change is stored locally with one undo step, then pushed; pushes of one project run one after
// another, and each replaces only the columns its change touched (see CustomColumnPush). A failed
// push rolls back only its own change. A stored list that cannot be read is never changed.
class CustomColumnOperations final : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    std::function<bool()> canEdit;                                // canEdit or projectAdmin
    std::function<void()> denied;                                 // the no-permission alert
    std::function<void(const QString &)> failed;                  // "自定义列没有保存" with this text
    std::function<ShotColumnLayout()> layout;                     // the area's column layout
    std::function<void(const ShotColumnLayout &)> commitLayout;   // a layout change
  };

  CustomColumnOperations(Project *project, ModelContext &context, bool demoMode, BackendClient &client, Hooks hooks,
                         QObject *parent = nullptr);
  ~CustomColumnOperations() override;

  static constexpr int kMaxActiveColumns = 10;
  static constexpr int kMaxOptionsFromCell = 30;

  // The active columns the layout shows, in the project's order.
  static QList<ProjectCustomColumn> visibleCustomColumns(const Project *project, const ShotColumnLayout &layout);

  // Adds "新列" (numbered when taken) of type "text" or "select", shows it and asks the table to
  // rename it ("qv.table.renameColumn").
  void addCustomColumn(const QString &type);
  void renameCustomColumn(const QString &id, const QString &name);
  void deleteCustomColumn(const QString &id);
  // The id of the option with that name, created when needed; nothing when refused.
  std::optional<QString> createCustomOption(const QString &id, const QString &name);
  void setCustomColumnOptions(const QString &id, const QList<ProjectCustomColumn::Option> &options);
  // Stores the list, registers the undo step `actionName` and pushes.
  void saveCustomColumns(const QList<ProjectCustomColumn> &columns, const QString &actionName);

  // A push is queued or running (tests wait for it).
  bool isPushing() const { return m_pushing || !m_queue.isEmpty(); }

signals:
  void columnsChanged();

private:
  friend struct CustomColumnPushTasks;
  struct Change {
    QList<ProjectCustomColumn> before;
    QList<ProjectCustomColumn> after;
  };

  bool allowed();
  void store(const QList<ProjectCustomColumn> &columns);
  void pushNext();
  void enqueue(const QList<ProjectCustomColumn> &before, const QList<ProjectCustomColumn> &after);
  // A pull replaced the project's list: changes not yet confirmed are kept on top of it, and a
  // column this client saw confirmed that vanished (a member's write from an older list replaced
  // it; columns are only ever marked deleted, never removed) is written back.
  void columnsReplaced();

  QPointer<Project> m_project;
  ModelContext &m_context;
  bool m_demoMode;
  BackendClient &m_client;
  Hooks m_hooks;
  QList<Change> m_queue;
  std::optional<Change> m_inFlight;
  bool m_pushing = false;
  bool m_storing = false;
  QMap<QString, ProjectCustomColumn> m_confirmed;  // columns of this client's confirmed changes
};
