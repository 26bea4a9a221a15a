#pragma once

#include "editing/ShotEdits.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class ContextMenuController;
class GhostButton;
class ModelContext;
class PopoverController;
class Project;
class QLabel;
class Shot;
class StatusChipButton;

// The floating bar over the checked shots in manage mode: count, a status for all, tags, move,
// copy, delete and done. Every change goes through the shot operations (one undo step each).
class ShotBatchBar final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    Project *project = nullptr;
    ModelContext *context = nullptr;
    bool canEdit = false;
    bool canStatus = false;
    std::optional<QString> userID;  // the signed-in user (copy targets)
  };
  struct Hooks {
    std::function<QSet<QUuid>()> selection;
    std::function<void(const QSet<QUuid> &)> setSelection;
    std::function<Shot *()> selectedShot;
    std::function<void(Shot *)> setSelectedShot;
    std::function<void()> done;     // leaves manage mode
    // Hands the keys back to the table, on `row` where it is still shown (else the area's choice).
    std::function<void(const std::optional<QUuid> &row)> returnKeys;
    std::function<void()> denied;   // the no-permission alert
    std::function<void(const QString &)> failure;  // an error toast (may run after the bar is gone)
  };

  ShotBatchBar(Inputs inputs, Hooks hooks, QWidget *parent = nullptr);
  ~ShotBatchBar() override;

  // The selection or the shots changed.
  void refresh();

  // Leaves manage mode (done, Escape); keys held by the bar go back to the table.
  void finish();

  // The actions (also the buttons' and menus').
  void setStatus(int status);
  void deleteSelected();
  void moveToStart();
  void moveToEnd();
  // False when the typed number is refused ("没有这个镜号").
  bool applyMoveTo(const QString &typed);
  void copyIntoProject();
  void copyToProject(Project *target);
  void applyTags(const QStringList &add, const QStringList &remove);
  // `result`: a batch's outcome, also told to the screen reader (progress counts are not).
  void showNotice(const QString &text, bool result = false);
  // A batch's progress in the notice past a second, its end when it was slow; a refresh at the end.
  ShotEdits::BatchProgress noticeProgress(const std::function<QString(qint64, qint64)> &doing,
                                          const std::function<QString(qint64)> &done);
  ShotEdits::BatchProgress moveProgress();

  std::optional<QString> notice() const { return m_notice; }
  QString countText() const;

  void openMoveMenu();
  void openCopyMenu();
  void openMoveToForm();
  void openTagsPanel();

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void rebuildChip();
  bool holdsKeys() const;
  void moveSelected(const std::function<void(const QList<Shot *> &)> &move);

  Inputs m_inputs;
  Hooks m_hooks;
  QLabel *m_count;
  QWidget *m_chipSlot;
  StatusChipButton *m_chip = nullptr;
  GhostButton *m_tags = nullptr;
  GhostButton *m_move = nullptr;
  GhostButton *m_copy = nullptr;
  QLabel *m_noticeLabel;
  std::optional<QString> m_notice;
  ContextMenuController *m_menu;
  PopoverController *m_popover;
  bool m_moveToError = false;
};
