#pragma once

#include <memory>

#include "model/PermissionLevel.h"
#include "team/TeamAvatarEditor.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AvatarCropFlow;
class AvatarImage;
class AlertRequest;
class BackendClient;
BackendClient &backendClient();
class DialogPrimaryButton;
class KitLabel;
class ModelContext;
class QVBoxLayout;
class SheetRequest;
class Team;
class TeamPermissionChoices;
class TextField;

// "团队设置": owners and admins change the avatar, the name and the members' default permission;
// members see the team read-only. The owner dissolves the team, everybody else leaves it; either
// deletes the local team and reports onGone.
class TeamSettingsSheet final : public QWidget {
  Q_OBJECT
public:
  TeamSettingsSheet(Team *team, ModelContext &context, BackendClient &client = backendClient(),
                    QWidget *parent = nullptr);
  ~TeamSettingsSheet() override;

  std::function<void()> onClose;
  std::function<void()> onGone;

  bool canManage() const;
  bool isOwner() const;
  // Offers what the user's present role allows: dissolve or leave, and the form with its save.
  void followRole();
  void loadFromTeam();
  void setEditName(const QString &name);
  QString editName() const { return m_editName; }
  void setEditPermission(PermissionLevel level);
  PermissionLevel editPermission() const { return m_editPermission; }
  void save();
  bool isSaving() const { return m_saving; }
  bool isSaved() const { return m_saved; }
  QString primaryTitle() const;
  void uploadAvatar(const QImage &cropped);
  void removeAvatar();
  bool isUploadingAvatar() const { return m_uploadingAvatar; }
  void askDissolve();
  void askLeave();
  void dissolve();
  void leave();
  std::optional<QString> errorMessage() const { return m_error; }
  TeamAvatarEditor *avatarEditor() const { return m_editor; }
  QString exitButtonTitle() const;
  bool hasPrimaryButton() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  void refreshFooter();
  // The header's subtitle and the avatar's letter show the team's current name.
  void placeHeader();
  void followTeamName();
  // Dissolves (the owner) or leaves the team; a failure is shown in the footer.
  void endHere(bool dissolve);
  void pick(const QImage &image);

  QPointer<Team> m_team;
  ModelContext &m_context;
  BackendClient &m_client;
  QString m_editName;
  PermissionLevel m_editPermission = PermissionLevel::canEdit;
  bool m_saving = false;
  bool m_saved = false;
  std::optional<QString> m_error;
  bool m_uploadingAvatar = false;
  int m_avatarReloadKey = 0;
  std::unique_ptr<AvatarCropFlow> m_crop;

  QVBoxLayout *m_column;
  QWidget *m_header = nullptr;
  QVBoxLayout *m_contentSlot;
  QPointer<QWidget> m_content;
  QPointer<TeamAvatarEditor> m_editor;
  QPointer<AvatarImage> m_avatar;
  QPointer<TextField> m_nameField;
  QPointer<TeamPermissionChoices> m_choices;
  QPointer<KitLabel> m_errorLabel;
  QWidget *m_footer;
  QPointer<DialogPrimaryButton> m_primary;
  QAbstractButton *m_exitButton = nullptr;
  AlertRequest *m_confirm;
};
