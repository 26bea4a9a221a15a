#pragma once

#include "model/PermissionLevel.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BackendClient;
BackendClient &backendClient();
class ComboField;
class DialogPrimaryButton;
class KitLabel;
class ModelContext;
class Project;
class SettingsSegmented;
class TextField;

// "添加协作者": adds a registered user to a project by e-mail or nickname, with an optional role
// label and a permission; closes itself after the add, shows the reason in red on failure.
class AddMemberSheet final : public QWidget {
  Q_OBJECT
public:
  AddMemberSheet(Project *project, QList<PermissionLevel> allowedPermissions, ModelContext &context,
                 BackendClient &client = backendClient(), QWidget *parent = nullptr);

  // Closes through the window's sheet dismiss action, else `onClose`.
  void close();
  void add();
  std::function<void()> onClose;

  void setAccount(const QString &text);
  void setRole(const QString &text);
  void setPermission(PermissionLevel level);
  PermissionLevel permission() const { return m_permission; }
  bool isBusy() const { return m_busy; }
  std::optional<QString> error() const { return m_error; }
  bool canAdd() const;
  QList<PermissionLevel> offeredPermissions() const { return m_allowed; }
  QString detailText() const;
  DialogPrimaryButton *primaryButton() const { return m_primary; }

protected:
  // Return that no control took adds, as the sheet's default button.
  void keyPressEvent(QKeyEvent *event) override;

private:
  void refresh();

  QPointer<Project> m_project;
  QList<PermissionLevel> m_allowed;
  ModelContext &m_context;
  BackendClient &m_client;
  QString m_account;
  QString m_role;
  PermissionLevel m_permission = PermissionLevel::viewOnly;
  bool m_busy = false;
  std::optional<QString> m_error;
  TextField *m_accountField;
  ComboField *m_roleField;
  SettingsSegmented *m_segments;
  KitLabel *m_detail;
  KitLabel *m_errorLabel;
  DialogPrimaryButton *m_primary;
};
