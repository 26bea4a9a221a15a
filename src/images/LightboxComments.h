#pragma once

#include "collab/ShotCommentSync.h"

#include "model/Project.h"
#include "model/Shot.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class TextEditor;
class QLabel;
class QVBoxLayout;

// The comment column at the end of the lightbox's side bar: the shot's comments oldest first,
// without those of blocked authors, and the composer of a signed-in user. A failed read keeps
// what was shown (the thread and the block list). A failed send keeps
// the draft and says so under the composer; a send removes only the text that went out. The
// column reloads on "qvRefresh" and starts over when it is given another shot.
class LightboxComments final : public QWidget {
  Q_OBJECT
public:
  // The backend calls (ShotCommentSync on the process's client by default; tests replace them).
  // The thread's reads are those of the comments sheet's load (ShotCommentSync::readThread).
  struct Service : ShotCommentSync::ThreadReader {
    std::function<QCoro::Task<>(QUuid, QString, QStringList)> addComment;
    std::function<std::optional<QUuid>()> sessionUserID;
    static Service standard();
  };
  struct Member {
    QString userID;
    QString displayName;
  };

  LightboxComments(Shot *shot, Project *project, bool demoMode, Service service = Service::standard(),
                   QWidget *parent = nullptr);
  ~LightboxComments() override;

  void setShot(Shot *shot);
  Shot *shot() const { return m_shot; }

  const QList<ShotCommentSync::CommentRow> &comments() const { return m_comments; }
  bool loaded() const { return m_loaded; }
  bool sending() const { return m_sending; }
  bool postFailed() const { return m_postFailed; }
  QString draft() const { return m_draft; }
  void setDraft(const QString &text);
  bool canSend() const;
  bool composerShown() const;
  TextEditor *editor() const { return m_editor; }
  bool editorFocused() const;

  // Return in the editor: starts a post when one may start.
  void send();
  QCoro::Task<> post();
  // Starts a load now (the column also does so when first shown and on "qvRefresh").
  void reload();

  // Author name: the profile's trimmed name, else the e-mail's first piece, else the project
  // member's name, else "成员".
  static QString authorName(const ShotCommentSync::CommentRow &comment,
                            const QHash<QUuid, ShotCommentSync::ProfileRow> &profiles, const QList<Member> &members);
  static QString relativeTime(const std::optional<QString> &createdAt, const QDateTime &now);
  // The user ids of members named after an "@" in the body, in member order; members without a
  // name are never mentioned.
  static QStringList mentions(const QString &body, const QList<Member> &members);
  static QList<Member> membersOf(const Project *project);

signals:
  void focusChanged(bool focused);
  void stateChanged();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QCoro::Task<> load(quint64 generation);
  void rebuild();
  // The composer's visibility, failure line and send button.
  void syncComposer();

  QPointer<Shot> m_shot;
  QPointer<Project> m_project;
  bool m_demoMode;
  Service m_service;

  ShotCommentSync::Thread m_thread;
  QList<ShotCommentSync::CommentRow> m_comments;  // the thread without blocked authors
  QString m_draft;
  bool m_loaded = false;
  bool m_sending = false;
  bool m_postFailed = false;
  bool m_focused = false;
  quint64 m_loadGeneration = 0;
  bool m_shownOnce = false;

  QLabel *m_header = nullptr;
  QWidget *m_list = nullptr;
  QVBoxLayout *m_listLayout = nullptr;
  QWidget *m_composer = nullptr;
  TextEditor *m_editor = nullptr;
  QWidget *m_sendButton = nullptr;
  QLabel *m_failure = nullptr;
};
