#pragma once

#include "team/MemberAccess.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <memory>

class AvatarImage;
class BackendClient;
class ChipLabel;
class FloatingMenuHandle;
class KitLabel;
class PopoverAttachment;

// The "more" button of a row: an ellipsis shown while the pointer is over the row or the button.
class MoreButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit MoreButton(QWidget *parent = nullptr);
  void setGlyphShown(bool shown);
  bool isGlyphShown() const { return m_shown; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool m_shown = false;
  bool m_hover = false;
};

// The role picker of a member row's floating menu: every named crew role, the current one
// checked (exact label match).
QWidget *makeRolePicker(const std::optional<QString> &current, std::function<void(const QString &)> onPick);
// The permission picker: the given levels highest first, each with its description.
QWidget *makePermissionPicker(PermissionLevel current, const QList<PermissionLevel> &permissions,
                              std::function<void(PermissionLevel)> onPick);

// One line of the members panel: avatar, name, role chip, creator badge, permission (a menu
// button when the viewer may manage the member), access-source tag and the "more" button with
// the removal entry. It reports choices; the panel acts on them.
class MemberRow final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    EffectiveProjectMember member;
    int index = 0;
    bool creator = false;
    bool canManageMember = false;
    QList<PermissionLevel> assignablePermissions;
    bool isLast = false;
    std::function<void(PermissionLevel)> onPermission;
    std::function<void(const QString &)> onRole;
    std::function<void()> onRemove;
  };
  explicit MemberRow(Inputs inputs, BackendClient *client = nullptr, QWidget *parent = nullptr);
  ~MemberRow() override;

  const EffectiveProjectMember &member() const { return m_inputs.member; }
  // The name column width the row would like (at most 150) and the shared width it draws at.
  int measuredNameWidth() const;
  void setNameColumnWidth(int width);

  // The visible texts (tests): role chip, permission label, access tag, more entry.
  QString roleText() const;
  QString permissionText() const;
  QString accessTagText() const;
  QString removeEntryText() const;
  bool hasPermissionButton() const;
  bool hasMoreButton() const;
  bool isCreatorBadgeShown() const;

  void toggleRoleMenu();
  void togglePermissionMenu();
  bool isRoleMenuOpen() const;
  bool isPermissionMenuOpen() const;
  FloatingMenuHandle *permissionMenu() const { return m_permMenu.get(); }
  FloatingMenuHandle *roleMenu() const { return m_roleMenu.get(); }
  // Chooses the more menu's entry (as the popover's button does).
  void chooseRemove();

protected:
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void closeMenus();
  QRect globalRect(QWidget *widget) const;

  Inputs m_inputs;
  AvatarImage *m_avatar;
  KitLabel *m_name;
  QAbstractButton *m_roleButton = nullptr;
  ChipLabel *m_roleChip = nullptr;
  ChipLabel *m_badge = nullptr;
  QAbstractButton *m_permButton = nullptr;
  KitLabel *m_permLabel = nullptr;
  ChipLabel *m_accessTag = nullptr;
  MoreButton *m_more = nullptr;
  PopoverAttachment *m_morePopover = nullptr;
  std::unique_ptr<FloatingMenuHandle> m_roleMenu;
  std::unique_ptr<FloatingMenuHandle> m_permMenu;
  bool m_hover = false;
};
