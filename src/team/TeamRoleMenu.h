#pragma once

#include "model/TeamRole.h"

#include <QAbstractButton>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <functional>

class PopoverAttachment;

// The role menu of the team members sheet: centred under the pressed button, kept 12 px inside
// the sheet's sides, and opened above the button when it would pass y = 706.
namespace TeamRoleMenuPlacement {
inline constexpr int kSheetWidth = 560;
inline constexpr int kMenuWidth = 128;
inline constexpr int kMenuHeight = 79;
inline constexpr int kBottomLimit = 706;
// The menu's centre for a button rectangle in sheet coordinates.
QPointF centre(const QRectF &button);
}  // namespace TeamRoleMenuPlacement

// A team role dropdown: the role's name and a chevron that turns while its menu is open.
class TeamRoleDropdown final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Size { compact, large };
  TeamRoleDropdown(const QString &id, TeamRole selection, Size size, QWidget *parent = nullptr);
  QString id() const { return m_id; }
  TeamRole selection() const { return m_selection; }
  void setSelection(TeamRole role);
  void setOpen(bool open);
  bool isOpen() const { return m_open; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  QString m_id;
  TeamRole m_selection;
  Size m_size;
  bool m_open = false;
  bool m_hover = false;
  qreal m_turn = 0;  // the chevron's angle, eased towards 180 while open
};

// The menu of admin and member, the current one checked.
QWidget *makeTeamRolePicker(TeamRole selection, std::function<void(TeamRole)> onSelect);

// The "more" button of a team member row and its action menu (transfer, remove) in a popover.
class TeamMemberMoreButton final : public QAbstractButton {
  Q_OBJECT
public:
  TeamMemberMoreButton(bool canTransferOwnership, std::function<void()> onTransfer, std::function<void()> onRemove,
                       QWidget *parent = nullptr);
  void open();
  bool isOpen() const;
  // The entries the menu offers ("转让所有权", "移除成员").
  QStringList entries() const;
  // Chooses an entry as a click in the menu does (the popover closes first).
  void choose(const QString &entry);
  QSize sizeHint() const override { return {28, 28}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool m_canTransfer;
  std::function<void()> m_onTransfer;
  std::function<void()> m_onRemove;
  PopoverAttachment *m_popover;
  bool m_hover = false;
};
