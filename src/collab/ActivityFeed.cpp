#include "collab/ActivityFeed.h"

#include "backend/StrictJson.h"
#include "collab/ActivityActions.h"
#include "model/ModelContext.h"
#include "model/PermissionLevel.h"
#include "model/ReferenceImageHistory.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "sync/ShotSync.h"

using namespace ActivitySync;

namespace {

QHash<QUuid, QList<ActItem>> &itemCache() {
  static QHash<QUuid, QList<ActItem>> cache;
  return cache;
}

}  // namespace

ActivityFeed::ActivityFeed(Project *project, bool demoMode, std::optional<QUuid> currentUser, ModelContext &context,
                           BackendClient &client, QObject *parent)
    : QObject(parent), m_project(project), m_demo(demoMode), m_currentUser(currentUser), m_context(context),
      m_client(client) {
  m_spinnerDelay.setSingleShot(true);
  m_spinnerDelay.setInterval(350);
  connect(&m_spinnerDelay, &QTimer::timeout, this, [this] {
    if (m_items.isEmpty()) {
      m_loading = true;
      emit changed();
    }
  });
}

Project *ActivityFeed::project() const { return m_project; }

void ActivityFeed::clearCache() { itemCache().clear(); }

void ActivityFeed::setFilter(Filter filter) {
  m_filter = filter;
  emit changed();
}

QString ActivityFeed::filterLabel(Filter filter) {
  switch (filter) {
    case Filter::all: return qvtr("全部");
    case Filter::shot: return qvtr("镜头");
    case Filter::member: return qvtr("成员");
  }
  return QString();
}

QList<ActItem> ActivityFeed::filteredItems() const {
  QList<ActItem> kept;
  for (const ActItem &item : m_items) {
    const bool member = item.type == ActType::member;
    if (m_filter == Filter::all || (m_filter == Filter::member) == member) kept.append(item);
  }
  return kept;
}

QList<ActivityFeed::Section> ActivityFeed::sections(const QDateTime &now) const {
  QList<Section> sections;
  const QDate today = now.date();
  int year = 0, nowYear = 0;
  const int week = today.weekNumber(&nowYear);
  for (const ActItem &item : filteredItems()) {
    const QDate day = item.date.toLocalTime().date();
    QString label;
    if (day == today)
      label = qvtr("今天");
    else if (day == today.addDays(-1))
      label = qvtr("昨天");
    else if (day.weekNumber(&year) == week && year == nowYear)
      label = qvtr("本周");
    else
      label = qvtr("更早");
    auto it = std::find_if(sections.begin(), sections.end(), [&](const Section &s) { return s.label == label; });
    if (it == sections.end())
      sections.append({label, {item}});
    else
      it->items.append(item);
  }
  return sections;
}

void ActivityFeed::clearRevertNotice() {
  m_revertNotice.reset();
  emit changed();
}

bool ActivityFeed::mayAct() const {
  if (!m_project || m_demo) return false;
  const std::optional<QString> user =
      m_currentUser ? std::optional<QString>(StrictJson::uuidText(*m_currentUser)) : std::nullopt;
  return m_project->accessLevel(user) >= PermissionLevel::canEdit;
}

QCoro::Task<> ActivityFeed::load() {
  if (m_demo) {
    m_items = demoItems();
    m_loading = false;
    emit changed();
    co_return;
  }
  if (!m_project) co_return;
  QPointer<ActivityFeed> self(this);
  const QUuid projectID = m_project->remoteID();
  const auto cached = itemCache().constFind(projectID);
  if (cached != itemCache().cend()) {
    m_items = *cached;
    emit changed();
  } else {
    m_spinnerDelay.start();
  }
  Project *project = m_project;
  BackendClient &client = m_client;
  const QList<ActItem> items = co_await fetchActivity(project, 60, client);
  itemCache().insert(projectID, items);
  if (!self) co_return;
  m_spinnerDelay.stop();
  m_items = items;
  m_loading = false;
  emit changed();
}

QCoro::Task<> ActivityFeed::restore(ActItem item) {
  if (!item.restoreEventID || !mayAct()) co_return;
  QPointer<ActivityFeed> self(this);
  m_restored.insert(item.id);
  emit changed();
  BackendClient &client = m_client;
  const QUuid eventID = *item.restoreEventID;
  co_await ShotSync::restoreShot(eventID, client);
  AppBus::instance().post(QStringLiteral("qvRefresh"));
  if (self) co_await load();
}

QCoro::Task<> ActivityFeed::revert(ActItem item) {
  if (!item.canRevert() || !mayAct() || !m_project) co_return;
  QPointer<Shot> shot;
  for (Shot *candidate : m_project->shots())
    if (candidate->remoteID() == *item.revertEntityID) {
      shot = candidate;
      break;
    }
  if (!shot) co_return;
  QPointer<ActivityFeed> self(this);
  m_reverted.insert(item.id);
  for (const ActRevert &change : std::as_const(item.revertChanges)) ActivityActions::applyRevert(change, *shot);
  if (item.revertImages) {
    const auto back = ReferenceImageHistory::revertedPaths(*item.revertImages, ReferenceImageHistory::paths(*shot), 9);
    shot->setAllRefImagePaths(back.paths);
    if (back.overflow > 0) m_revertNotice = qvtr("图册已满，%lld 张图片未恢复", qint64(back.overflow));
  }
  shot->setUpdatedAt(QDateTime::currentDateTimeUtc());
  shot->setNeedsSync(true);
  try {
    m_context.save();
  } catch (...) {
  }
  emit changed();
  ModelContext *context = &m_context;
  BackendClient &client = m_client;
  co_await ShotSync::saveAndPush(shot, context, client);
  AppBus::instance().post(QStringLiteral("qvRefresh"));
  if (self) co_await load();
}
