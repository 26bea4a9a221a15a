#include "shots/CustomColumnOperations.h"

#include "backend/BackendError.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "shots/CustomColumnPush.h"
#include "shots/ShotColumn.h"
#include "shots/ShotColumnLayout.h"
#include "sync/CustomColumnSync.h"
#include "sync/SyncErrorText.h"

#include <QUuid>

namespace {

QString newLowerID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

// The columns of `after` that differ from `before`.
QList<ProjectCustomColumn> changedColumns(const QList<ProjectCustomColumn> &before,
                                          const QList<ProjectCustomColumn> &after) {
  const QStringList touched = CustomColumnPush::touchedIDs(before, after);
  QList<ProjectCustomColumn> changed;
  for (const auto &c : after)
    if (touched.contains(c.id)) changed.append(c);
  return changed;
}

// The backend could not be reached: the change stays here, marked unsent, for the push sweep.
bool isUnreachable(const std::exception_ptr &failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const BackendError &e) {
    return e.kind() == BackendError::Kind::network || (e.kind() == BackendError::Kind::http && e.httpStatus() >= 500);
  } catch (...) {
  }
  return false;
}

}  // namespace

struct CustomColumnPushTasks {
  static QCoro::Task<> run(QPointer<CustomColumnOperations> self, QUuid projectID, QList<ProjectCustomColumn> before,
                           QList<ProjectCustomColumn> after) {
    BackendClient &client = self->m_client;
    QList<ProjectCustomColumn> stored;
    std::exception_ptr failure;
    try {
      QCoro::Task<QList<ProjectCustomColumn>> pushing = CustomColumnPush::push(projectID, before, after, client);
      stored = co_await pushing;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
    self->m_pushing = false;
    self->m_inFlight.reset();
    Project *project = self->m_project;
    if (project && project->isLive()) {
      if (!failure || !isUnreachable(failure)) CustomColumnSync::clearUnsent(projectID, changedColumns(before, after));
      if (failure && isUnreachable(failure)) {
        // Kept here and marked unsent: the push sweep sends it when the backend is back.
      } else if (!failure) {
        for (const auto &id : CustomColumnPush::touchedIDs(before, after)) {
          self->m_confirmed.remove(id);
          for (const auto &c : after)
            if (c.id == id) self->m_confirmed.insert(id, c);
        }
        // The backend's list, with the changes still waiting to be sent kept on top of it.
        QList<ProjectCustomColumn> local = stored;
        for (const auto &waiting : self->m_queue)
          local = CustomColumnPush::applyChange(local, CustomColumnPush::touchedIDs(waiting.before, waiting.after),
                                                waiting.after);
        self->store(local);
      } else if (!isCancellationError(failure)) {
        // Only this change goes back; later ones stay.
        const auto current = project->readableCustomColumns().value_or(QList<ProjectCustomColumn>{});
        self->store(CustomColumnPush::applyChange(current, CustomColumnPush::touchedIDs(before, after), before));
        QString text;
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception &e) {
          text = SyncErrorText::localizedDescription(e);
        }
        SyncErrorText::logError("CustomColumnSync.setColumns", BackendError(BackendError::Kind::http, text));
        if (self->m_hooks.failed) self->m_hooks.failed(text);
      }
    }
    self->pushNext();
  }
};

CustomColumnOperations::CustomColumnOperations(Project *project, ModelContext &context, bool demoMode,
                                               BackendClient &client, Hooks hooks, QObject *parent)
    : QObject(parent), m_project(project), m_context(context), m_demoMode(demoMode), m_client(client),
      m_hooks(std::move(hooks)) {
  if (project) {
    connect(project, &ModelObject::changed, this, [this](int field) {
      if (field == Project::customColumnsJSONField && !m_storing) columnsReplaced();
    });
  }
}

CustomColumnOperations::~CustomColumnOperations() = default;

QList<ProjectCustomColumn> CustomColumnOperations::visibleCustomColumns(const Project *project,
                                                                        const ShotColumnLayout &layout) {
  QList<ProjectCustomColumn> shown;
  if (!project) return shown;
  for (const auto &column : project->activeCustomColumns())
    if (layout.isCustomColumnVisible(ShotColumnIDs::custom(column.id))) shown.append(column);
  return shown;
}

bool CustomColumnOperations::allowed() {
  if (m_hooks.canEdit && m_hooks.canEdit()) return true;
  if (m_hooks.denied) m_hooks.denied();
  return false;
}

void CustomColumnOperations::addCustomColumn(const QString &type) {
  if (!allowed() || !m_project) return;
  const auto active = m_project->activeCustomColumns();
  if (active.size() >= kMaxActiveColumns) {
    if (m_hooks.failed) m_hooks.failed(qvtr("每个项目最多 10 个自定义列。"));
    return;
  }
  const QString base = qvtr("新列");
  QString name = base;
  const auto taken = [&](const QString &candidate) {
    for (const auto &c : active)
      if (c.name == candidate) return true;
    return false;
  };
  for (int counter = 2; taken(name); ++counter) name = base + QLatin1Char(' ') + QString::number(counter);

  ProjectCustomColumn column;
  column.id = newLowerID();
  column.name = name;
  column.type = type;
  if (column.isSelect()) column.options = QList<ProjectCustomColumn::Option>{};

  if (m_hooks.layout && m_hooks.commitLayout) {
    ShotColumnLayout layout = m_hooks.layout();
    layout.setCustomColumnVisible(ShotColumnIDs::custom(column.id), true);
    m_hooks.commitLayout(layout);
  }
  const auto readable = m_project->readableCustomColumns();
  if (!readable) {
    if (m_hooks.failed) m_hooks.failed(qvtr("本机的自定义列无法读取，没有改动。请刷新项目后重试。"));
    return;
  }
  saveCustomColumns(*readable + QList<ProjectCustomColumn>{column}, qvtr("添加列"));
  AppBus::instance().post(QStringLiteral("qv.table.renameColumn"), ShotColumnIDs::custom(column.id));
}

void CustomColumnOperations::renameCustomColumn(const QString &id, const QString &name) {
  if (!allowed() || !m_project) return;
  auto columns = m_project->readableCustomColumns().value_or(QList<ProjectCustomColumn>{});
  for (auto &c : columns)
    if (c.id == id) c.name = name;
  saveCustomColumns(columns, qvtr("重命名列"));
}

void CustomColumnOperations::deleteCustomColumn(const QString &id) {
  if (!allowed() || !m_project) return;
  auto columns = m_project->readableCustomColumns().value_or(QList<ProjectCustomColumn>{});
  for (auto &c : columns)
    if (c.id == id) c.deleted = true;
  saveCustomColumns(columns, qvtr("删除列"));
}

std::optional<QString> CustomColumnOperations::createCustomOption(const QString &id, const QString &name) {
  if (!m_hooks.canEdit || !m_hooks.canEdit() || !m_project) return std::nullopt;
  const auto columns = m_project->readableCustomColumns();
  if (!columns) return std::nullopt;
  const ProjectCustomColumn *column = nullptr;
  for (const auto &c : *columns)
    if (c.id == id) column = &c;
  if (!column || !column->isSelect()) return std::nullopt;
  auto options = column->options.value_or(QList<ProjectCustomColumn::Option>{});
  if (options.size() >= kMaxOptionsFromCell) return std::nullopt;
  const QString trimmed = trimmedColumnName(name);
  if (trimmed.isEmpty()) return std::nullopt;
  for (const auto &o : options)
    if (o.name == trimmed) return o.id;
  const ProjectCustomColumn::Option option{newLowerID(), trimmed, column->nextOptionColor()};
  options.append(option);
  setCustomColumnOptions(id, options);
  return option.id;
}

void CustomColumnOperations::setCustomColumnOptions(const QString &id,
                                                    const QList<ProjectCustomColumn::Option> &options) {
  if (!allowed() || !m_project) return;
  auto columns = m_project->readableCustomColumns().value_or(QList<ProjectCustomColumn>{});
  for (auto &c : columns)
    if (c.id == id) c.options = options;
  saveCustomColumns(columns, qvtr("编辑选项"));
}

void CustomColumnOperations::saveCustomColumns(const QList<ProjectCustomColumn> &columns, const QString &actionName) {
  if (!m_project || !m_project->isLive()) return;
  // A list read from unreadable text would replace every member's columns with this one.
  const auto old = m_project->readableCustomColumns();
  if (!old) {
    if (m_hooks.failed) m_hooks.failed(qvtr("本机的自定义列无法读取，没有改动。请刷新项目后重试。"));
    return;
  }
  if (columns == *old) return;
  store(columns);
  if (!actionName.isEmpty()) {
    QPointer<CustomColumnOperations> self(this);
    const QList<ProjectCustomColumn> previous = *old;
    UndoRegistrar::shared().registerStep(actionName, [self, previous, actionName] {
      if (self) self->saveCustomColumns(previous, actionName);
    });
  }
  if (m_demoMode) return;
  CustomColumnSync::markUnsent(m_project->remoteID(), changedColumns(*old, columns));
  enqueue(*old, columns);
}

void CustomColumnOperations::enqueue(const QList<ProjectCustomColumn> &before,
                                     const QList<ProjectCustomColumn> &after) {
  m_queue.append({before, after});
  pushNext();
}

void CustomColumnOperations::columnsReplaced() {
  if (!m_project || !m_project->isLive() || m_demoMode) return;
  const auto pulled = m_project->readableCustomColumns();
  if (!pulled) return;
  QList<ProjectCustomColumn> local = *pulled;
  QList<Change> unconfirmed = m_queue;
  if (m_inFlight) unconfirmed.prepend(*m_inFlight);
  for (const auto &change : unconfirmed)
    local = CustomColumnPush::applyChange(local, CustomColumnPush::touchedIDs(change.before, change.after),
                                          change.after);
  QList<ProjectCustomColumn> repaired = local;
  for (auto it = m_confirmed.cbegin(); it != m_confirmed.cend(); ++it) {
    bool present = false;
    for (const auto &c : local) present = present || c.id == it.key();
    if (!present) repaired.append(it.value());
  }
  store(local);
  if (repaired != local) {
    store(repaired);
    enqueue(local, repaired);
  }
}

void CustomColumnOperations::store(const QList<ProjectCustomColumn> &columns) {
  if (!m_project) return;
  if (m_project->customColumns() == columns) return;
  m_storing = true;
  m_project->setCustomColumns(columns);
  m_storing = false;
  try {
    m_context.save();
  } catch (...) {
  }
  emit columnsChanged();
}

void CustomColumnOperations::pushNext() {
  if (m_pushing || m_queue.isEmpty() || !m_project) return;
  const Change change = m_queue.takeFirst();
  m_pushing = true;
  m_inFlight = change;
  CustomColumnPushTasks::run(QPointer<CustomColumnOperations>(this), m_project->remoteID(), change.before,
                             change.after);
}
