#pragma once

#include "collab/ShotCommentSync.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class Membership;
class Project;
class Shot;

// The state and actions of the comments sheet of one shot: the thread with its profiles and the
// blocked users, the draft with its mentions, and the moderation actions. The views only draw
// what this holds. Main thread.
class CommentsModel final : public QObject {
  Q_OBJECT
public:
  using CommentRow = ShotCommentSync::CommentRow;
  using ProfileRow = ShotCommentSync::ProfileRow;

  // One entry of a row's menu.
  enum class MenuEntry { remove, report, block };

  CommentsModel(Shot *shot, Project *project, std::optional<QUuid> currentUser, BackendClient &client,
                QObject *parent = nullptr);

  Shot *shot() const;
  Project *project() const;
  std::optional<QUuid> currentUserID() const { return m_currentUser; }

  const QList<CommentRow> &comments() const { return m_thread.comments; }
  const QHash<QUuid, ProfileRow> &profiles() const { return m_thread.profiles; }
  const QSet<QUuid> &blockedUsers() const { return m_thread.blocked; }
  bool isLoading() const { return m_loading; }
  bool isSending() const { return m_sending; }
  QString draft() const { return m_draft; }
  void setDraft(const QString &text);
  // The failure of the last send ("评论未发送，请重试。"), cleared by the next success.
  QString sendError() const { return m_sendError; }
  std::optional<CommentRow> reportTarget() const { return m_reportTarget; }
  void setReportTarget(const std::optional<CommentRow> &row);
  std::optional<QString> moderationNotice() const { return m_notice; }
  void clearModerationNotice();
  std::optional<QUuid> hoveredComment() const { return m_hovered; }
  void setHovered(bool inside, const QUuid &comment);

  // Comments without those of blocked authors.
  QList<CommentRow> visibleComments() const;
  QString authorName(const CommentRow &row) const;
  QString blockedUserName(const QUuid &user) const;
  // Blocked users in the localized order of their names.
  QList<QUuid> blockedUsersInOrder() const;
  bool isMine(const CommentRow &row) const;
  bool mayDelete(const CommentRow &row) const;
  QList<MenuEntry> rowMenuEntries(const CommentRow &row) const;

  // Mentions.
  static std::optional<qsizetype> lastAtIndex(const QString &text);
  std::optional<QString> mentionQuery() const;
  QList<Membership *> mentionCandidates() const;
  void insertMention(const Membership *member);
  QStringList mentionedUserIDs() const;
  // "@name" ranges of the members' tokens in a body: (start, length), possibly overlapping.
  QList<QPair<qsizetype, qsizetype>> mentionRanges(const QString &body) const;

  static QString relativeTime(const std::optional<QString> &createdAt,
                              const QDateTime &now = QDateTime::currentDateTimeUtc());

  QCoro::Task<> load();
  QCoro::Task<> send();
  QCoro::Task<> remove(CommentRow row);
  QCoro::Task<> report(QUuid commentID, QString reason);
  QCoro::Task<> block(QUuid userID);
  QCoro::Task<> unblock(QUuid userID);

  // The last thread loaded per shot, for a sheet opened again.
  static void clearThreadCache();

signals:
  void changed();
  void draftChanged();

private:
  QPointer<Shot> m_shot;
  QPointer<Project> m_project;
  QUuid m_shotID;
  std::optional<QUuid> m_currentUser;
  BackendClient &m_client;
  ShotCommentSync::ThreadReader m_reader;
  ShotCommentSync::Thread m_thread;
  QString m_draft;
  QString m_sendError;
  bool m_loading = false;
  bool m_sending = false;
  std::optional<CommentRow> m_reportTarget;
  std::optional<QString> m_notice;
  std::optional<QUuid> m_hovered;
  QTimer m_loadingDelay;
  int m_loadsRunning = 0;
};
