#include "collab/CommentsModel.h"

#include "platform/ElapsedTime.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "model/Membership.h"
#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"

#include <QCollator>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The last thread loaded per shot (its comments and profiles; the block list is always read).
QHash<QUuid, ShotCommentSync::Thread> &threadCache() {
  static QHash<QUuid, ShotCommentSync::Thread> cache;
  return cache;
}

QString errorText(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QString();
  }
}

// Trims spaces, tabs and ideographic spaces (not line breaks) at both ends.
QString trimBlanks(const QString &text) {
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); };
  qsizetype start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.mid(start, end - start);
}

std::optional<QString> emailName(const std::optional<QString> &email) {
  if (!email) return std::nullopt;
  const QStringList chunks = email->split(QLatin1Char('@'), Qt::SkipEmptyParts);
  if (chunks.isEmpty()) return std::nullopt;
  return chunks.first();
}

const Membership *memberFor(const Project *project, const QUuid &user) {
  if (!project) return nullptr;
  const QString key = StrictJson::uuidText(user).toLower();
  for (const Membership *m : project->members())
    if (m->userID().toLower() == key) return m;
  return nullptr;
}

}  // namespace

CommentsModel::CommentsModel(Shot *shot, Project *project, std::optional<QUuid> currentUser, BackendClient &client,
                             QObject *parent)
    : QObject(parent), m_shot(shot), m_project(project), m_currentUser(currentUser), m_client(client),
      m_reader(ShotCommentSync::ThreadReader::standard(&client)) {
  if (shot) m_shotID = shot->remoteID();
  const auto it = threadCache().constFind(m_shotID);
  if (it != threadCache().cend()) {
    m_thread.comments = it->comments;
    m_thread.profiles = it->profiles;
  }
  m_loadingDelay.setSingleShot(true);
  m_loadingDelay.setInterval(350);
  connect(&m_loadingDelay, &QTimer::timeout, this, [this] {
    m_loading = true;
    emit changed();
  });
}

Shot *CommentsModel::shot() const { return m_shot; }
Project *CommentsModel::project() const { return m_project; }

void CommentsModel::clearThreadCache() { threadCache().clear(); }

void CommentsModel::setDraft(const QString &text) {
  if (text == m_draft) return;
  m_draft = text;
  emit draftChanged();
}

void CommentsModel::setReportTarget(const std::optional<CommentRow> &row) {
  m_reportTarget = row;
  emit changed();
}

void CommentsModel::clearModerationNotice() {
  m_notice.reset();
  emit changed();
}

void CommentsModel::setHovered(bool inside, const QUuid &comment) {
  if (inside)
    m_hovered = comment;
  else if (m_hovered == comment)
    m_hovered.reset();
  emit changed();
}

QList<CommentsModel::CommentRow> CommentsModel::visibleComments() const { return m_thread.visibleComments(); }

QString CommentsModel::authorName(const CommentRow &row) const {
  if (row.author_id) {
    const auto it = m_thread.profiles.constFind(*row.author_id);
    if (it != m_thread.profiles.cend()) {
      const QString display = trimBlanks(it->display_name.value_or(QString()));
      if (!display.isEmpty()) return display;
      if (const auto name = emailName(it->email)) return *name;
    }
    if (const Membership *m = memberFor(m_project, *row.author_id)) return m->displayName();
  }
  return qvtr(QvMeaning{"person"}, "成员");
}

QString CommentsModel::blockedUserName(const QUuid &user) const {
  const auto it = m_thread.profiles.constFind(user);
  if (it != m_thread.profiles.cend()) {
    const QString display = it->display_name.value_or(QString()).trimmed();
    if (!display.isEmpty()) return display;
    if (const auto name = emailName(it->email)) return *name;
  }
  if (const Membership *m = memberFor(m_project, user)) return m->displayName();
  return qvtr("已屏蔽用户");
}

QList<QUuid> CommentsModel::blockedUsersInOrder() const {
  QList<QUuid> users(m_thread.blocked.begin(), m_thread.blocked.end());
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  QHash<QUuid, QString> names;
  for (const QUuid &u : users) names.insert(u, blockedUserName(u));
  std::sort(users.begin(), users.end(), [&](const QUuid &a, const QUuid &b) {
    const int c = collator.compare(names.value(a), names.value(b));
    return c != 0 ? c < 0 : a < b;
  });
  return users;
}

bool CommentsModel::isMine(const CommentRow &row) const {
  return row.author_id && m_currentUser && *row.author_id == *m_currentUser;
}

bool CommentsModel::mayDelete(const CommentRow &row) const {
  if (isMine(row)) return true;
  if (!m_project) return false;
  const std::optional<QString> user =
      m_currentUser ? std::optional<QString>(StrictJson::uuidText(*m_currentUser)) : std::nullopt;
  return m_project->accessLevel(user) >= PermissionLevel::canEdit;
}

QList<CommentsModel::MenuEntry> CommentsModel::rowMenuEntries(const CommentRow &row) const {
  QList<MenuEntry> entries;
  if (mayDelete(row)) entries << MenuEntry::remove;
  if (isMine(row)) return entries;
  entries << MenuEntry::report;
  if (row.author_id) entries << MenuEntry::block;
  return entries;
}

std::optional<qsizetype> CommentsModel::lastAtIndex(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.toEnd();
  qsizetype end = text.size();
  qsizetype start;
  while ((start = finder.toPreviousBoundary()) != -1) {
    if (text.mid(start, end - start) == QLatin1String("@")) return start;
    end = start;
  }
  return std::nullopt;
}

std::optional<QString> CommentsModel::mentionQuery() const {
  const auto at = lastAtIndex(m_draft);
  if (!at) return std::nullopt;
  const QString query = m_draft.mid(*at + 1);
  if (query.contains(QLatin1Char(' ')) || query.contains(QLatin1Char('\n'))) return std::nullopt;
  return query;
}

QList<Membership *> CommentsModel::mentionCandidates() const {
  QList<Membership *> candidates;
  const auto query = mentionQuery();
  if (!query || !m_project) return candidates;
  for (Membership *m : m_project->members()) {
    // A member without a name cannot be told apart in the text (it would match every "@").
    if (m->displayName().isEmpty()) continue;
    if (query->isEmpty() || m->displayName().contains(*query, Qt::CaseInsensitive)) candidates.append(m);
  }
  return candidates;
}

void CommentsModel::insertMention(const Membership *member) {
  const auto at = lastAtIndex(m_draft);
  if (!at || !member) return;
  setDraft(m_draft.left(*at) + QLatin1Char('@') + member->displayName() + QLatin1Char(' '));
}

QStringList CommentsModel::mentionedUserIDs() const {
  QStringList ids;
  if (!m_project) return ids;
  for (const Membership *m : m_project->members()) {
    if (m->displayName().isEmpty()) continue;
    if (m_draft.contains(QLatin1Char('@') + m->displayName())) ids.append(m->userID());
  }
  return ids;
}

QList<QPair<qsizetype, qsizetype>> CommentsModel::mentionRanges(const QString &body) const {
  QList<QPair<qsizetype, qsizetype>> ranges;
  if (!m_project) return ranges;
  for (const Membership *m : m_project->members()) {
    if (m->displayName().isEmpty()) continue;
    const QString token = QLatin1Char('@') + m->displayName();
    for (qsizetype from = body.indexOf(token); from >= 0; from = body.indexOf(token, from + token.size()))
      ranges.append({from, token.size()});
  }
  return ranges;
}

QString CommentsModel::relativeTime(const std::optional<QString> &createdAt, const QDateTime &now) {
  const auto at = parseBackendTimestamp(createdAt);
  if (!at) return QString();
  return elapsedTimeText(*at, now);
}

QCoro::Task<> CommentsModel::load() {
  QPointer<CommentsModel> self(this);
  ++m_loadsRunning;
  if (!m_loadingDelay.isActive() && !m_loading) m_loadingDelay.start();
  const QUuid shotID = m_shotID;
  QCoro::Task<ShotCommentSync::ThreadRead> reading = ShotCommentSync::readThread(shotID, m_thread, m_reader);
  const ShotCommentSync::ThreadRead read = co_await std::move(reading);
  if (!self) co_return;
  read.applyTo(m_thread);
  // Only a successful read of the thread replaces the cached one.
  if (read.comments || !threadCache().contains(shotID)) threadCache().insert(shotID, m_thread);
  if (--m_loadsRunning == 0) {
    m_loadingDelay.stop();
    m_loading = false;
  }
  emit changed();
}

QCoro::Task<> CommentsModel::send() {
  const QString body = m_draft.trimmed();
  if (body.isEmpty() || m_sending) co_return;
  QPointer<CommentsModel> self(this);
  m_sending = true;
  emit changed();
  const QStringList mentions = mentionedUserIDs();
  const QString sent = m_draft;
  BackendClient &client = m_client;
  bool ok = true;
  try {
    co_await ShotCommentSync::addComment(m_shotID, body, mentions, client);
  } catch (...) {
    ok = false;
  }
  if (!self) co_return;
  if (ok) {
    // Only the text that was sent goes; what was typed meanwhile stays.
    if (m_draft.startsWith(sent))
      setDraft(m_draft.mid(sent.size()));
    else if (m_draft == sent)
      setDraft(QString());
    m_sendError.clear();
    co_await load();
    if (!self) co_return;
    AppBus::instance().post(QStringLiteral("qvRefresh"));
  } else {
    m_sendError = qvtr("评论未发送，请重试。");
  }
  m_sending = false;
  emit changed();
}

QCoro::Task<> CommentsModel::remove(CommentRow row) {
  QPointer<CommentsModel> self(this);
  BackendClient &client = m_client;
  try {
    co_await ShotCommentSync::deleteComment(row.id, client);
  } catch (...) {
  }
  if (self) co_await load();
  AppBus::instance().post(QStringLiteral("qvRefresh"));
}

QCoro::Task<> CommentsModel::report(QUuid commentID, QString reason) {
  QPointer<CommentsModel> self(this);
  BackendClient &client = m_client;
  std::exception_ptr failure;
  try {
    co_await ShotCommentSync::reportComment(commentID, reason, client);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_notice = failure ? qvtr("举报失败：%@", errorText(failure))
                     : qvtr("已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。");
  emit changed();
}

QCoro::Task<> CommentsModel::block(QUuid userID) {
  QPointer<CommentsModel> self(this);
  BackendClient &client = m_client;
  std::exception_ptr failure;
  try {
    co_await ShotCommentSync::blockUser(userID, client);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    m_notice = qvtr("屏蔽失败：%@", errorText(failure));
  } else {
    m_thread.blocked.insert(userID);
    m_notice = qvtr("已屏蔽该用户，其评论将不再对你显示。");
  }
  emit changed();
}

QCoro::Task<> CommentsModel::unblock(QUuid userID) {
  QPointer<CommentsModel> self(this);
  BackendClient &client = m_client;
  std::exception_ptr failure;
  try {
    co_await ShotCommentSync::unblockUser(userID, client);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    m_notice = qvtr("取消屏蔽失败：%@", errorText(failure));
  } else {
    m_thread.blocked.remove(userID);
    m_notice = qvtr("已取消屏蔽。");
  }
  emit changed();
}
