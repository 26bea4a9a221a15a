#include "team/AddMemberSheet.h"

#include "ui/Announcement.h"

#include "model/ModelText.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "platform/Tr.h"
#include "sync/MemberLookup.h"
#include "sync/MembershipSync.h"
#include "ui/TextFieldChrome.h"
#include "team/TeamTasks.h"
#include "team/TeamWidgets.h"
#include "ui/ComboField.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SettingsSegmented.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

QWidget *fieldGroup(const QString &caption, QWidget *field) {
  auto *group = new QWidget;
  auto *layout = new QVBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto *label = new FieldLabel(caption);
  layout->addWidget(label);
  layout->addWidget(field);
  return group;
}
}  // namespace

AddMemberSheet::AddMemberSheet(Project *project, QList<PermissionLevel> allowedPermissions, ModelContext &context,
                               BackendClient &client, QWidget *parent)
    : QWidget(parent), m_project(project), m_allowed(std::move(allowedPermissions)), m_context(context), m_client(client) {
  setFixedWidth(420);
  setAutoFillBackground(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("添加协作者"), QString(), [this] { close(); }));

  auto *body = new QWidget;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(20, 20, 20, 20);
  bodyLayout->setSpacing(16);

  TextField::Config accountConfig;
  accountConfig.placeholder = qvtr("对方的注册邮箱或昵称");
  m_accountField = new TextField(accountConfig);
  m_accountField->setFixedHeight(18);
  m_accountField->onTextChanged = [this](const QString &text) {
    m_account = text;
    refresh();
  };
  QWidget *accountGroup = fieldGroup(
      qvtr("邮箱或昵称"), new TextFieldChrome(m_accountField, TextFieldChrome::FocusBorder::fixed));
  KitAccessibility::suggestName(m_accountField, qvtr("邮箱或昵称"), KitAccessibility::Source::label);
  bodyLayout->addWidget(accountGroup);

  ComboField::Config roleConfig;
  roleConfig.placeholder = qvtr("如 摄影");
  roleConfig.presets = RoleTags::pickerLabels();
  roleConfig.font = qvFont(14);
  m_roleField = new ComboField(roleConfig);
  m_roleField->setFixedHeight(18);  // one line, as high as the account field
  m_roleField->onTextChanged = [this](const QString &text) { m_role = text; };
  bodyLayout->addWidget(fieldGroup(qvtr("职位（可选）"),
                                   new TextFieldChrome(m_roleField, TextFieldChrome::FocusBorder::fixed)));
  KitAccessibility::suggestName(m_roleField->input(), qvtr("职位（可选）"), KitAccessibility::Source::label);

  QList<SettingsSegmented::Option> options;
  for (PermissionLevel level : m_allowed) options.append({rawValue(level), label(level)});
  m_segments = new SettingsSegmented(options, rawValue(m_permission));
  m_segments->setFillsWidth(true);
  m_segments->onSelectionChanged = [this](const QVariant &value) {
    if (auto level = permissionLevelFromRaw(value.toInt())) setPermission(*level);
  };
  m_segments->setAccessibleName(qvtr("权限"));
  auto *permGroup = fieldGroup(qvtr("权限"), m_segments);
  m_detail = new KitLabel(QString(), qvFont(13), ThemeColors::Role::textTertiary);
  m_detail->setContentsMargins(0, 4, 0, 0);
  permGroup->layout()->addWidget(m_detail);
  bodyLayout->addWidget(permGroup);

  m_errorLabel = new KitLabel(QString(), qvFont(13), ThemeColors::Role::danger);
  m_errorLabel->setWordWrap(true);
  bodyLayout->addWidget(m_errorLabel);
  layout->addWidget(body);

  auto *cancel = makeDialogSecondaryButton(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] { close(); });
  m_primary = new DialogPrimaryButton(qvtr("添加"));
  connect(m_primary, &QAbstractButton::clicked, this, [this] { add(); });
  m_accountField->onReturn = [this] { add(); };
  layout->addWidget(new SheetFooter({cancel, m_primary}));
  refresh();
}

void AddMemberSheet::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (canAdd()) add();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool AddMemberSheet::canAdd() const { return !m_busy && !ModelText::trimmedBlanks(m_account).isEmpty(); }

QString AddMemberSheet::detailText() const { return m_detail->text(); }

void AddMemberSheet::setAccount(const QString &text) {
  m_account = text;
  m_accountField->setBoundText(text);
  refresh();
}

void AddMemberSheet::setRole(const QString &text) {
  m_role = text;
  m_roleField->setText(text);
}

void AddMemberSheet::setPermission(PermissionLevel level) {
  if (!m_allowed.contains(level)) return;
  m_permission = level;
  m_segments->setSelection(rawValue(level));
  refresh();
}

void AddMemberSheet::refresh() {
  m_detail->setText(permissionDetail(m_permission));
  m_errorLabel->setText(m_error.value_or(QString()));
  m_errorLabel->setVisible(m_error.has_value());
  m_primary->setText(m_busy ? qvtr("添加中…") : qvtr("添加"));
  m_primary->setBusy(m_busy);
  m_primary->setEnabled(canAdd());
}

void AddMemberSheet::close() {
  if (std::function<void()> dismiss = macSheetDismiss(this)) {
    dismiss();
    return;
  }
  if (onClose) onClose();
}

void AddMemberSheet::add() {
  const QString account = ModelText::trimmedBlanks(m_account);
  if (account.isEmpty() || m_busy) return;
  m_busy = true;
  m_error.reset();
  refresh();
  [](QPointer<AddMemberSheet> self, QPointer<Project> project, QString account, QString role, PermissionLevel level,
     ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    try {
      std::optional<QString> roleText(role);
      co_await MembershipSync::addMember(project, account, roleText, level, context, client);
    } catch (const MembershipSyncError &e) {
      const QString text = e.errorDescription();
      failure = text.isEmpty() ? qvtr("添加失败") : text;
    } catch (...) {
      failure = qvtr("添加失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (!self) co_return;
    if (!failure) self->close();
    if (!self) co_return;
    self->m_busy = false;
    self->m_error = failure;
    self->refresh();
    // The keys stay in the field: the error is read out at once.
    if (failure) Announcement::announce(self, *failure, Announcement::Politeness::assertive);
  }(this, m_project, account, m_role, m_permission, m_context, m_client);
}
