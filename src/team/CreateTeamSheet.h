#pragma once

#include <memory>

#include "model/PermissionLevel.h"
#include "team/TeamAvatarEditor.h"
#include "ui/AvatarCropFlow.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AvatarCropFlow;
class BackendClient;
BackendClient &backendClient();
class DialogPrimaryButton;
class KitLabel;
class QKeyEvent;
class ModelContext;
class QVBoxLayout;
class SheetRequest;
class TeamPermissionChoices;
class TextField;

// "创建团队": a name, the members' default permission and an optional cropped avatar. Creates the
// team, pulls the teams, uploads the avatar and records it, then reports the new team and asks to
// be closed. A failed creation keeps the form and shows the reason.
class CreateTeamSheet final : public QWidget {
  Q_OBJECT
public:
  CreateTeamSheet(ModelContext &context, BackendClient &client = backendClient(), QWidget *parent = nullptr);
  ~CreateTeamSheet() override;

  std::function<void()> onClose;
  std::function<void(const QUuid &)> onCreated;

  void setName(const QString &name);
  void setDefaultPermission(PermissionLevel level);
  PermissionLevel defaultPermission() const { return m_permission; }
  bool canCreate() const;
  bool isCreating() const { return m_creating; }
  std::optional<QString> errorMessage() const { return m_error; }
  QByteArray avatarJPEG() const { return m_avatarJPEG; }
  void submit();
  // A picture picked in the editor: shown in the crop sheet.
  void pick(const QImage &image);
  std::optional<PickedAvatar> croppingImage() const;
  // The crop sheet's result: encoded as a 512 px JPEG and shown.
  void useCroppedAvatar(const QImage &image);
  void removeAvatar();
  TeamAvatarEditor *avatarEditor() const { return m_editor; }

protected:
  // Return anywhere in the form creates the team, as the primary button does.
  void keyPressEvent(QKeyEvent *event) override;

private:
  void refresh();
  void rebuildEditor();

  ModelContext &m_context;
  BackendClient &m_client;
  QString m_name;
  PermissionLevel m_permission = PermissionLevel::viewOnly;
  bool m_creating = false;
  std::optional<QString> m_error;
  QByteArray m_avatarJPEG;
  QImage m_avatarPreview;
  std::unique_ptr<AvatarCropFlow> m_crop;
  QVBoxLayout *m_editorSlot;
  TeamAvatarEditor *m_editor = nullptr;
  TextField *m_nameField;
  TeamPermissionChoices *m_choices;
  KitLabel *m_errorLabel;
  DialogPrimaryButton *m_primary;
};
