#include "collab/ClientReviewModel.h"

#include "backend/BackendTime.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Graphemes.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "sync/ShotSync.h"

using namespace ClientReviewSync;

namespace {

qsizetype characters(const QString &text) { return Graphemes::count(text); }

}  // namespace

ClientReviewModel::ClientReviewModel(Project *project, ModelContext &context, BackendClient &client, QObject *parent)
    : QObject(parent), m_project(project), m_context(context), m_client(client) {}

Project *ClientReviewModel::project() const { return m_project; }

void ClientReviewModel::setTitle(const QString &title) {
  m_title = title;
  emit changed();
}

bool ClientReviewModel::canPublish() const { return !m_busy && !m_loading && characters(m_title) <= 100; }

void ClientReviewModel::closeDetail() {
  m_detail.reset();
  emit changed();
  load();
}

QString ClientReviewModel::linkState(const Version &version) {
  if (version.isExpired()) return qvtr("链接已过期");
  if (version.enabled) {
    const auto at = parseBackendTimestamp(std::optional<QString>(version.expires_at));
    return qvtr("链接已启用，有效至 %@", at ? formattedInAppLanguage(*at, DateStyle::numeric, TimeStyle::omitted) : QString());
  }
  return qvtr("链接已关闭");
}

QCoro::Task<> ClientReviewModel::load() {
  if (!m_project) co_return;
  QPointer<ClientReviewModel> self(this);
  const QUuid projectID = m_project->remoteID();
  BackendClient &client = m_client;
  std::optional<QList<Version>> versions;
  std::optional<QString> failure;
  try {
    versions = co_await listVersions(projectID, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (versions) {
    m_versions = *versions;
    m_error.reset();
  } else {
    m_error = failure;
  }
  m_loading = false;
  emit changed();
}

QCoro::Task<> ClientReviewModel::reloadQuietly() {
  if (!m_project) co_return;
  QPointer<ClientReviewModel> self(this);
  const QUuid projectID = m_project->remoteID();
  BackendClient &client = m_client;
  std::optional<QList<Version>> versions;
  try {
    versions = co_await listVersions(projectID, client);
  } catch (...) {
    versions.reset();
  }
  if (self && versions) m_versions = *versions;
}

void ClientReviewModel::finish() {
  m_busy = false;
  m_publishing = false;
  emit changed();
}

QCoro::Task<> ClientReviewModel::publish(std::optional<QUuid> resume) {
  if (m_busy || !m_project) co_return;
  QPointer<ClientReviewModel> self(this);
  m_busy = true;
  m_publishing = true;
  m_error.reset();
  m_message.reset();
  emit changed();
  QPointer<Project> project = m_project;
  ModelContext &context = m_context;
  BackendClient &client = m_client;
  co_await ShotSync::pushAllPending(context, project, client);
  if (!self) co_return;
  if (!project) {
    finish();
    co_return;
  }
  bool pending = project->needsSync();
  for (Shot *shot : project->liveShots()) pending = pending || shot->hasUnsyncedChanges();
  if (pending) {
    m_error = qvtr("项目仍有待同步更改，请先联网完成同步，再发布审阅版本。");
    finish();
    co_return;
  }
  const QUuid request = resume ? *resume : (m_requestID ? *m_requestID : QUuid::createUuid());
  m_requestID = request;
  const QUuid projectID = project->remoteID();
  const QString title = m_title;
  std::optional<Published> published;
  QString failure;
  try {
    published = co_await ClientReviewSync::publish(projectID, request, title, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (published) {
    m_requestID.reset();
    m_title.clear();
    m_message = qvtr("审阅 V%lld 已发布，可分享链接给客户。", published->version);
    co_await load();
  } else {
    m_error = failure;
    if (failure.contains(QStringLiteral("请发布新版本"))) m_requestID.reset();
    co_await reloadQuietly();
  }
  if (self) finish();
}

QCoro::Task<> ClientReviewModel::openFeedback(Version version) {
  QPointer<ClientReviewModel> self(this);
  m_busy = true;
  emit changed();
  BackendClient &client = m_client;
  std::optional<Detail> detail;
  QString failure;
  try {
    detail = co_await fetchDetail(version.id, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (detail)
    m_detail = detail;
  else
    m_error = failure;
  finish();
}

QCoro::Task<> ClientReviewModel::toggleLink(Version version) {
  QPointer<ClientReviewModel> self(this);
  m_busy = true;
  emit changed();
  BackendClient &client = m_client;
  std::optional<QString> failure;
  try {
    co_await setEnabled(version.id, !version.enabled, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (failure)
    m_error = failure;
  else
    co_await load();
  if (self) finish();
}

QCoro::Task<> ClientReviewModel::remove(Version version) {
  if (!m_project) co_return;
  QPointer<ClientReviewModel> self(this);
  m_busy = true;
  emit changed();
  BackendClient &client = m_client;
  const QUuid projectID = m_project->remoteID();
  std::optional<QString> failure;
  try {
    co_await deleteVersion(projectID, version.id, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    m_error = failure;
  } else {
    if (m_requestID == version.id) m_requestID.reset();
    m_message = qvtr("版本已删除，图片副本将由后台清理。");
    co_await load();
  }
  if (self) finish();
}

// --- Feedback ----------------------------------------------------------------------------------------

ReviewFeedbackModel::ReviewFeedbackModel(Detail detail, BackendClient &client, QObject *parent)
    : QObject(parent), m_detail(std::move(detail)), m_client(client) {}

std::optional<QString> ReviewFeedbackModel::shotNumber(const Feedback &item) const {
  if (!item.shot_id) return std::nullopt;
  for (const ReviewShot &shot : m_detail.shots)
    if (shot.id == *item.shot_id) return shot.shot_number;
  return std::nullopt;
}

ReviewFeedbackModel::RowState &ReviewFeedbackModel::row(const Feedback &item) {
  RowState &state = m_rows[item.id];
  if (!state.seeded) {
    state.seeded = true;
    state.reply = item.reply;
  }
  return state;
}

bool ReviewFeedbackModel::canSubmit(const Feedback &item, const RowState &state) {
  if (state.busy || characters(state.reply) > 2000) return false;
  return item.resolved || !state.reply.trimmed().isEmpty();
}

QCoro::Task<> ReviewFeedbackModel::refresh() {
  QPointer<ReviewFeedbackModel> self(this);
  const QUuid id = m_detail.id;
  BackendClient &client = m_client;
  std::optional<Detail> detail;
  QString failure;
  try {
    detail = co_await fetchDetail(id, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (detail) {
    m_detail = *detail;
    m_error.reset();
  } else {
    m_error = failure;
  }
  emit changed();
}

QCoro::Task<> ReviewFeedbackModel::submit(Feedback item) {
  QPointer<ReviewFeedbackModel> self(this);
  RowState &state = row(item);
  state.busy = true;
  emit changed();
  const QString reply = state.reply;
  BackendClient &client = m_client;
  std::optional<QString> failure;
  try {
    co_await resolveFeedback(item.id, reply, !item.resolved, client);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    m_rows[item.id].error = failure;
  } else {
    m_rows[item.id].error.reset();
    co_await refresh();
    if (!self) co_return;
  }
  m_rows[item.id].busy = false;
  emit changed();
}
