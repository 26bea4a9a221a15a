#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "collab/ShotCommentSync.h"
#include "ui/MenuEntry.h"

class AlertRequest;
class BackendClient;
class ContextMenuController;
class CommentsModel;
class PlaceholderTextView;
class Project;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Shot;
class KitButton;

// The comments of one shot (480 × 600): header, count bar with the blocked-users menu, the
// thread and the composer with its mention picker. Opened by the root view for a shot of the
// selected project; onClose runs from the close button.
class CommentsSheet final : public QWidget {
  Q_OBJECT
public:
  CommentsSheet(Shot *shot, Project *project, std::optional<QUuid> currentUser, BackendClient &client,
                QWidget *parent = nullptr);
  ~CommentsSheet() override;

  std::function<void()> onClose;
  CommentsModel &model() const { return *m_model; }
  QWidget *mentionPicker() const { return m_picker; }
  PlaceholderTextView *editor() const { return m_editor; }
  KitButton *sendButton() const { return m_send; }
  // The sheet's one menu: a comment row's (right click) and the blocked-users manager's.
  ContextMenuController *menus() const { return m_menus; }
  // A comment row's entries: "删除评论" (destructive) for one's own comment or with edit rights,
  // then for others' comments "举报评论" and, when it has an author, "屏蔽此人" (destructive).
  QList<MenuEntry> rowMenu(const ShotCommentSync::CommentRow &row) const;
  // One "取消屏蔽 · <name>" per blocked user, in the order of their names.
  QList<MenuEntry> blockedMenu() const;
  void openRowMenu(const ShotCommentSync::CommentRow &row, const QPoint &global);
  // The shot's picture in the header (56 × 32) in place of the placeholder; the sheet takes it.
  void setThumbnail(QWidget *view);
  QWidget *thumbnail() const { return m_thumbnail; }
  void close();

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();
  void rebuildList();
  void rebuildCountBar();
  void rebuildPicker();
  void syncComposer();
  void showAlerts();
  QWidget *makeRow(int index);

  CommentsModel *m_model;
  bool m_loadedOnce = false;
  QWidget *m_thumbnail;
  QLabel *m_title;
  QLabel *m_projectName;
  QWidget *m_countBar;
  QScrollArea *m_scroll;
  QWidget *m_listHost;
  QVBoxLayout *m_list;
  QWidget *m_picker;
  QVBoxLayout *m_pickerRows;
  PlaceholderTextView *m_editor;
  KitButton *m_send;
  QLabel *m_sendError;
  AlertRequest *m_alerts;
  ContextMenuController *m_menus;
  bool m_reportShown = false;
  bool m_noticeShown = false;
};
