#pragma once

#include "script/ScriptDraftSession.h"
#include "script/ScriptFileFormat.h"
#include "ui/MenuEntry.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class GhostButton;

// The voiceover entry at the top of the document list: how many shots have dialogue, a tooltip,
// selection on click and a menu from its "更多" button (shown while highlighted) or a right click.
class ScriptVoiceoverRow final : public QWidget {
public:
  ScriptVoiceoverRow(std::function<QList<MenuEntry>()> menu, std::function<void()> onSelect,
                     QWidget *parent = nullptr);
  void setState(int count, bool selected);
  static QString subtitle(int count);

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  void updateMore();
  std::function<QList<MenuEntry>()> m_menu;
  std::function<void()> m_onSelect;
  QLabel *m_subtitle = nullptr;
  QLabel *m_icon = nullptr;
  QWidget *m_more = nullptr;
  bool m_hover = false;
  bool m_selected = false;
};

// The script page's sidebar: the voiceover row, the header with the count and its buttons, and
// the documents in stored order (select, rename in place, duplicate, reorder by dragging, and the
// page's commands through the callbacks), or the empty state.
class ScriptDocumentList final : public QWidget {
  Q_OBJECT
public:
  struct Commands {
    std::function<QList<MenuEntry>()> voiceoverMenu;
    std::function<void()> onCollapse;
    std::function<void()> onNew;
    std::function<void()> onImport;
    std::function<void(const ScriptDraftSession::Row &)> onReplace;
    std::function<void(const ScriptDraftSession::Row &)> onCopy;
    std::function<void(const ScriptDraftSession::Row &, ScriptFormat)> onExport;
    std::function<void(const ScriptDraftSession::Row &)> onTeleprompterExport;  // absent: no entry
    std::function<void(const ScriptDraftSession::Row &)> onDelete;
  };
  static constexpr int kWidth = 218;

  ScriptDocumentList(ScriptDraftSession *session, bool canEdit, Commands commands, QWidget *parent = nullptr);

  void setVoiceoverCount(int count);
  void refresh();
  std::optional<QUuid> renamingID() const { return m_renamingID; }
  void startRename(const QUuid &id);
  // The entries of a row's menu.
  QList<MenuEntry> rowMenu(const ScriptDraftSession::Row &row);
  // Leaves the document for the voiceover view (saving the draft first).
  void selectVoiceover();
  // Moves the row at `from` so that it lands before the row at `to` (positions before the move).
  void moveRow(int from, int to);

protected:
  void paintEvent(QPaintEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void commitRename(const ScriptDraftSession::Row &row, const QString &title);
  int dropIndexAt(const QPoint &pos) const;

  QPointer<ScriptDraftSession> m_session;
  bool m_canEdit;
  Commands m_commands;
  int m_voiceoverCount = 0;
  std::optional<QUuid> m_renamingID;
  ScriptVoiceoverRow *m_voiceoverRow = nullptr;
  QLabel *m_count = nullptr;
  QScrollArea *m_scroll = nullptr;
  QWidget *m_rowsHost = nullptr;
  QVBoxLayout *m_rows = nullptr;
  QWidget *m_empty = nullptr;
  QLabel *m_emptyTitle = nullptr;
  QLabel *m_emptyMessage = nullptr;
  QString m_rowsKey;
  QList<QPointer<QWidget>> m_rowWidgets;
};
