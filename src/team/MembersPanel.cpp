#include "team/MembersPanel.h"

#include "backend/BackendClient.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "model/Team.h"
#include "platform/Tr.h"
#include "sync/MembershipSync.h"
#include "sync/SyncErrorText.h"
#include "sync/SyncInFlight.h"
#include "sync/TeamSync.h"
#include "team/AddMemberSheet.h"
#include "team/MemberRow.h"
#include "team/ProjectVisibility.h"
#include "team/TeamTasks.h"
#include "team/TeamWidgets.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitSpinner.h"
#include "ui/ModalFocusScope.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsPicker.h"
#include "ui/SheetRequest.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

namespace {

const QColor kWarningOrange(255, 149, 0);
const QColor kRevokeRed(255, 59, 48);

QWidget *hbox(QList<QWidget *> items, int spacing, const QMargins &margins = {}) {
  auto *w = new QWidget;
  auto *layout = new QHBoxLayout(w);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  for (QWidget *item : items) {
    if (item)
      layout->addWidget(item);
    else
      layout->addStretch(1);
  }
  return w;
}

}  // namespace

QHash<QUuid, QList<InviteSync::ManagedInvite>> &MembersPanel::managedInviteCache() {
  static QHash<QUuid, QList<InviteSync::ManagedInvite>> cache;
  return cache;
}

void MembersPanel::prefetchManagedInvites(Project *project, const std::optional<QString> &signedInUserID,
                                          BackendClient &client) {
  if (!project || managedInviteCache().contains(project->remoteID())) return;
  if (!project->isOwned(signedInUserID) && project->accessLevel(signedInUserID) != PermissionLevel::projectAdmin) return;
  [](QPointer<Project> project, QUuid id, BackendClient &client) -> QCoro::Task<> {
    try {
      const QList<InviteSync::ManagedInvite> invites = co_await InviteSync::listInvites(project, client);
      managedInviteCache().insert(id, invites);
    } catch (...) {
    }
  }(project, project->remoteID(), client);
}

void MembersPanel::clearManagedInviteCache() { managedInviteCache().clear(); }

MembersPanel::MembersPanel(Project *project, ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_project(project), m_context(context), m_client(client) {
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  if (project) m_managedInvites = managedInviteCache().value(project->remoteID());
  m_alert = new AlertRequest(this);
  m_alert->onDismissed = [this] { m_errorText.reset(); };
  m_addSheet = new SheetRequest(this, SheetRequest::Options{});
  m_addSheet->setContent([this]() -> QWidget * {
    if (!m_project) return nullptr;
    auto *sheet = new AddMemberSheet(m_project, access().assignablePermissions(), m_context, m_client);
    QPointer<SheetRequest> request(m_addSheet);
    sheet->onClose = [request] {
      if (request) request->setPresented(false);
    };
    return sheet;
  });
  // A closed add sheet gives the keys back to the add button, also when the list was made again
  // under it (the member just added) and took the button the keys would have gone back to.
  m_addSheet->onDismissed = [this] {
    QTimer::singleShot(0, this, [self = QPointer<MembersPanel>(this)] {
      QWidget *focus = QApplication::focusWidget();
      if (self && self->m_addButton && self->m_addButton->isVisible() && (!focus || focus->isAncestorOf(self)))
        self->m_addButton->setFocus(Qt::OtherFocusReason);
    });
  };
  // Only people, teams and this project change what the panel shows.
  connect(&context, &ModelContext::objectsChanged, this, [this](const ModelChanges &changes) {
    for (const QList<ModelObject *> *list : {&changes.inserted, &changes.updated, &changes.deleted})
      for (ModelObject *o : *list) {
        const EntityKind kind = o->entityKind();
        if (kind == EntityKind::membership || kind == EntityKind::team || kind == EntityKind::teamMember ||
            o == m_project.data()) {
          scheduleRebuild();
          return;
        }
      }
  });
  rebuildNow();
}

MembersPanel::~MembersPanel() = default;

Project *MembersPanel::project() const { return m_project; }

std::optional<QString> MembersPanel::signedInUserID() const {
  const std::optional<QUuid> id = currentUserID(m_client);
  if (!id) return std::nullopt;
  return SyncErrorText::upperUuid(*id);
}

QList<Team *> MembersPanel::teams() const {
  return m_context.fetch<Team>(FetchDescriptor<Team>{
      {}, [](const Team *a, const Team *b) { return a->createdAt() < b->createdAt(); }, -1});
}

MemberAccess MembersPanel::access() const {
  return MemberAccess(m_project, teams(), signedInUserID(), m_syncedPermission);
}

// --- Loading -----------------------------------------------------------------------------------

void MembersPanel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  [](QPointer<MembersPanel> self) -> QCoro::Task<> {
    if (self) co_await self->load();
  }(this);
}

void MembersPanel::hideEvent(QHideEvent *event) {
  ++m_loadGeneration;  // a load in flight stops at its next step
  QWidget::hideEvent(event);
}

QCoro::Task<> MembersPanel::load() {
  QPointer<MembersPanel> self(this);
  QPointer<Project> project(m_project);
  const int generation = ++m_loadGeneration;
  BackendClient &client = m_client;
  ModelContext &context = m_context;
  if (!project || !currentUserID(client)) co_return;
  co_await MembershipSync::pullMembers(project, context, false, true, client);
  if (!self || !project || self->m_loadGeneration != generation) co_return;
  if (project->hasTeam() && !project->isPrivate()) {
    co_await TeamSync::pullTeams(context, false, client);
    if (!self || !project || self->m_loadGeneration != generation) co_return;
  }
  const PermissionLevel level = co_await MembershipSync::fetchPermission(project, context, client);
  if (!self || !project || self->m_loadGeneration != generation) co_return;
  self->m_syncedPermission = level;
  self->scheduleRebuild();
  if (level == PermissionLevel::projectAdmin || project->isOwned(self->signedInUserID()))
    co_await self->loadManagedInvites();
}

QCoro::Task<> MembersPanel::loadManagedInvites() {
  QPointer<MembersPanel> self(this);
  QPointer<Project> project(m_project);
  BackendClient &client = m_client;
  if (!project) co_return;
  const MemberAccess rules = access();
  if (!rules.ownsProject() && rules.userLevel() != PermissionLevel::projectAdmin) co_return;
  const QUuid id = project->remoteID();
  QList<InviteSync::ManagedInvite> invites;
  try {
    invites = co_await InviteSync::listInvites(project, client);
  } catch (const std::exception &e) {
    SyncErrorText::logError("MembersPanel.loadManagedInvites", e);
    co_return;
  }
  managedInviteCache().insert(id, invites);
  if (!self) co_return;
  self->m_managedInvites = invites;
  self->scheduleRebuild();
}

// --- Operations --------------------------------------------------------------------------------

void MembersPanel::setError(const QString &text) {
  m_errorText = text;
  m_alert->presentMessage(qvtr("操作失败"), text, qvtr("好"));
}

void MembersPanel::clearError() {
  m_errorText.reset();
  m_alert->close();
}

void MembersPanel::selectVisibility(bool makePrivate) {
  if (!m_project || !access().canSwitchVisibility() || m_visibilityBusy || m_project->isPrivate() == makePrivate)
    return;
  QPointer<MembersPanel> self(this);
  ModelContext &context = m_context;
  BackendClient &client = m_client;
  const bool started = ProjectVisibility::apply(
      m_project, makePrivate, m_context,
      [self, makePrivate, &context, &client] {
        if (self) {
          self->m_visibilityBusy = false;
          self->scheduleRebuild();
        }
        if (!makePrivate) [](ModelContext &ctx, BackendClient &c) -> QCoro::Task<> {
            co_await TeamSync::pullTeams(ctx, false, c);
          }(context, client);
      },
      [self] {
        if (!self) return;
        self->m_visibilityBusy = false;
        self->setError(qvtr("可见性修改失败"));
        self->scheduleRebuild();
      },
      m_client);
  if (started) {
    m_visibilityBusy = true;
    scheduleRebuild();
  }
}

void MembersPanel::setInvitePermission(PermissionLevel level) {
  if (level == m_invitePermission) return;
  m_invitePermission = level;
  m_inviteURL.reset();
  m_copied = false;
  scheduleRebuild();
}

void MembersPanel::setInviteExpiry(ProjectInviteExpiry expiry) {
  if (expiry == m_inviteExpiry) return;
  m_inviteExpiry = expiry;
  m_inviteURL.reset();
  m_copied = false;
  scheduleRebuild();
}

void MembersPanel::copyInviteLink() {
  if (!m_project || !access().canManage() || m_busyInvite) return;
  m_busyInvite = true;
  scheduleRebuild();
  [](QPointer<MembersPanel> self, QPointer<Project> project, PermissionLevel level,
     std::optional<QDateTime> expiresAt, BackendClient &client) -> QCoro::Task<> {
    std::optional<InviteSync::ProjectInvite> invite;
    std::optional<QString> failure;
    try {
      invite = co_await InviteSync::createInvite(project, level, RoleTag::other, expiresAt, client);
    } catch (const std::exception &e) {
      failure = InviteSync::errorMessage(e).errorDescription();
    }
    if (!self) co_return;
    if (failure) {
      self->m_busyInvite = false;
      self->setError(*failure);
      self->scheduleRebuild();
      co_return;
    }
    const QString link = InviteSync::inviteURL(invite->token, client).toString(QUrl::FullyEncoded);
    self->m_inviteURL = link;
    TeamTasks::copyLink(link);
    self->m_copied = true;
    self->scheduleRebuild();
    if (self->access().canManage()) co_await self->loadManagedInvites();
    co_await QCoro::sleepFor(std::chrono::seconds(2));
    if (!self) co_return;
    self->m_copied = false;
    self->m_busyInvite = false;
    self->scheduleRebuild();
  }(this, m_project, m_invitePermission, InviteTexts::expiresAt(m_inviteExpiry), m_client);
}

void MembersPanel::revokeManagedInvite(const InviteSync::ManagedInvite &invite) {
  [](QPointer<MembersPanel> self, InviteSync::ManagedInvite invite, BackendClient &client) -> QCoro::Task<> {
    if (!self) co_return;
    const MemberAccess rules = self->access();
    if (!rules.ownsProject() && rules.userLevel() != PermissionLevel::projectAdmin) co_return;
    if (!invite.isActive()) co_return;
    self->m_revokingInviteID = invite.id;
    self->scheduleRebuild();
    std::optional<QString> failure;
    try {
      co_await InviteSync::revokeInvite(invite.id, client);
    } catch (...) {
      failure = qvtr("撤销邀请失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (!self) co_return;
    if (!failure) co_await self->loadManagedInvites();
    if (!self) co_return;
    self->m_revokingInviteID.reset();
    if (failure) self->setError(*failure);
    self->scheduleRebuild();
  }(this, invite, m_client);
}

namespace {

// One write of a member's role and level at a time: a write waits for the one under way and then
// reads the other field from the model, so two quick changes never send an older value last.
SyncInFlight<quintptr> &memberWrites() {
  static SyncInFlight<quintptr> writes;
  return writes;
}

}  // namespace

void MembersPanel::changePermission(Membership *membership, PermissionLevel level) {
  const MemberAccess rules = access();
  if (!membership || !m_project || !rules.canManageMember(membership)) return;
  if (!rules.assignablePermissions().contains(level)) return;
  if (membership->permission() == level) return;
  const PermissionLevel previous = membership->permission();
  membership->setPermission(level);
  [](QPointer<MembersPanel> self, QPointer<Membership> membership, QPointer<Project> project, PermissionLevel level,
     PermissionLevel previous, ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    const quintptr key = quintptr(membership.data());
    while (memberWrites().contains(key)) co_await memberWrites().idle(key);
    std::function<QCoro::Task<>()> send = [&]() -> QCoro::Task<> {
      try {
        std::optional<QString> roleKey(membership ? membership->roleKey() : QString());
        co_await MembershipSync::updateMember(membership, roleKey, level, project, context, client);
      } catch (...) {
        failure = qvtr("更新权限失败：%@", TeamTasks::describe(std::current_exception()));
      }
    };
    QCoro::Task<> sending = memberWrites().run(key, send);
    co_await std::move(sending);
    if (!failure) co_return;
    if (membership && membership->isLive()) membership->setPermission(previous);
    if (self) self->setError(*failure);
  }(this, membership, m_project, level, previous, m_context, m_client);
}

void MembersPanel::changeRole(Membership *membership, const QString &picked) {
  if (!membership || !m_project || !access().canManageMember(membership)) return;
  const std::optional<QString> previousLabel = membership->roleLabel();
  const RoleTag previousRole = membership->role();
  membership->setRoleLabel(RoleTags::canonicalRoleKey(picked));
  membership->setRole(RoleTags::fromLabelOrRaw(picked));
  [](QPointer<MembersPanel> self, QPointer<Membership> membership, QPointer<Project> project, QString picked,
     std::optional<QString> previousLabel, RoleTag previousRole, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    const quintptr key = quintptr(membership.data());
    while (memberWrites().contains(key)) co_await memberWrites().idle(key);
    std::function<QCoro::Task<>()> send = [&]() -> QCoro::Task<> {
      try {
        const PermissionLevel level = membership ? membership->permission() : PermissionLevel::viewOnly;
        std::optional<QString> label(picked);
        co_await MembershipSync::updateMember(membership, label, level, project, context, client);
      } catch (...) {
        failure = qvtr("更新职位失败：%@", TeamTasks::describe(std::current_exception()));
      }
    };
    QCoro::Task<> sending = memberWrites().run(key, send);
    co_await std::move(sending);
    if (!failure) co_return;
    if (membership && membership->isLive()) {
      membership->setRoleLabel(previousLabel);
      membership->setRole(previousRole);
    }
    if (self) self->setError(*failure);
  }(this, membership, m_project, picked, previousLabel, previousRole, m_context, m_client);
}

void MembersPanel::removeMembership(const EffectiveProjectMember &member) {
  Membership *membership = member.membership;
  if (!membership || !m_project || !access().canManageMember(membership)) return;
  [](QPointer<MembersPanel> self, QPointer<Membership> membership, QPointer<Project> project, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    try {
      co_await MembershipSync::removeMember(membership, project, context, client);
    } catch (...) {
      failure = qvtr("移除成员失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (failure && self) self->setError(*failure);
  }(this, membership, m_project, m_context, m_client);
}

void MembersPanel::showAddMember() {
  if (!access().canManage()) return;
  m_addSheet->setPresented(true);
}

bool MembersPanel::isAddMemberShown() const { return m_addSheet->isPresented(); }

// --- View --------------------------------------------------------------------------------------

void MembersPanel::scheduleRebuild() {
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    if (m_rebuildQueued) rebuildNow();
  });
}

QList<MemberRow *> MembersPanel::memberRows() const {
  QList<MemberRow *> rows;
  for (const QPointer<MemberRow> &row : m_rows)
    if (row) rows.append(row);
  return rows;
}

QString MembersPanel::membersCaption() const { return m_membersSection ? m_membersSection->subtitle() : QString(); }
QString MembersPanel::visibilitySubtitle() const {
  return m_visibilitySection ? m_visibilitySection->subtitle() : QString();
}
bool MembersPanel::showsVisibilitySection() const { return m_visibilitySection != nullptr; }
bool MembersPanel::showsInviteSection() const { return m_inviteSection != nullptr; }
bool MembersPanel::showsManagedInvites() const { return m_managedList != nullptr; }
bool MembersPanel::showsAddButton() const { return m_addButton != nullptr; }

void MembersPanel::rebuildNow() {
  m_rebuildQueued = false;
  // The keys stay on the same control of the new content.
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(m_content);
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_rows.clear();
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(22);
  if (m_project && m_project->isLive()) {
    const MemberAccess rules = access();
    m_visibilitySection = nullptr;
    m_inviteSection = nullptr;
    m_managedList = nullptr;
    if (m_project->hasTeam()) layout->addWidget(buildVisibilitySection(rules));
    layout->addWidget(buildMembersSection(rules));
    if (rules.canManage()) {
      layout->addWidget(buildInviteSection());
      if (!m_managedInvites.isEmpty()) layout->addWidget(buildManagedInvites(rules));
    }
  }
  layout->addStretch(1);
  m_content = content;
  m_layout->addWidget(content);
  content->show();  // now, not when the layout gets to it: the keys may be given to it below or at once
  ModalFocusScope::restoreSpot(content, spot);
}

QWidget *MembersPanel::buildVisibilitySection(const MemberAccess &rules) {
  const bool canSwitch = rules.canSwitchVisibility();
  QString subtitle;
  if (!canSwitch)
    subtitle = qvtr("仅项目所有者、项目管理员或团队管理者可切换可见性");
  else if (Team *team = rules.linkedTeam())
    subtitle = qvtr("属于团队「%@」", team->name());
  auto *rows = new QWidget;
  auto *rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  struct Spec {
    bool makePrivate;
    const char *symbol;
    const char *title;
    const char *subtitle;
  };
  const Spec specs[] = {{false, "person.2", QV_TR_NOOP("团队可见"), QV_TR_NOOP("全体团队成员按默认权限自动可进。")},
                        {true, "lock", QV_TR_NOOP("私密"), QV_TR_NOOP("仅你单独添加的成员可见。")}};
  for (const Spec &spec : specs) {
    ChoiceRow::Config config;
    config.kind = ChoiceRow::Kind::option;
    config.symbol = QString::fromLatin1(spec.symbol);
    config.title = qvtr(spec.title);
    config.subtitle = qvtr(spec.subtitle);
    config.height = 44;
    config.titleSize = 13;
    config.indicator = 20;
    config.divider = !spec.makePrivate;
    config.roundTop = !spec.makePrivate;
    config.roundBottom = spec.makePrivate;
    auto *row = new ChoiceRow(config);
    row->setSelected(m_project->isPrivate() == spec.makePrivate);
    row->setEnabled(canSwitch && !m_visibilityBusy);
    const bool makePrivate = spec.makePrivate;
    connect(row, &QAbstractButton::clicked, this, [this, makePrivate] { selectVisibility(makePrivate); });
    rowsLayout->addWidget(row);
  }
  auto *section = new PermSection(qvtr("可见范围"), std::nullopt, subtitle,
                                  m_visibilityBusy ? new KitSpinner : nullptr, rows);
  m_visibilitySection = section;
  return section;
}

QWidget *MembersPanel::buildMembersSection(const MemberAccess &rules) {
  const QList<EffectiveProjectMember> members = rules.orderedMembers();
  QString caption;
  if (m_project->hasTeam())
    caption = m_project->isPrivate() ? qvtr("仅单独邀请的成员") : qvtr("包含团队成员与单独邀请成员");
  auto *list = new QWidget;
  auto *listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(14, 0, 14, 0);
  listLayout->setSpacing(0);
  if (members.isEmpty()) {
    auto *empty = new KitLabel(qvtr("还没有成员"), qvFont(14), ThemeColors::Role::textTertiary);
    empty->setAlignment(Qt::AlignCenter);
    empty->setContentsMargins(0, 36, 0, 36);
    listLayout->addWidget(empty);
  }
  const QList<PermissionLevel> assignable = rules.assignablePermissions();
  int widest = 0;
  for (int i = 0; i < members.size(); ++i) {
    const EffectiveProjectMember &member = members.at(i);
    MemberRow::Inputs inputs;
    inputs.member = member;
    inputs.index = i;
    inputs.creator = rules.isCreator(member.userID);
    inputs.canManageMember = rules.canManageMember(member.membership);
    inputs.assignablePermissions = assignable;
    inputs.isLast = i == members.size() - 1;
    QPointer<Membership> membership = member.membership;
    inputs.onPermission = [this, membership](PermissionLevel level) {
      if (membership) changePermission(membership, level);
    };
    inputs.onRole = [this, membership](const QString &label) {
      if (membership) changeRole(membership, label);
    };
    inputs.onRemove = [this, member] { removeMembership(member); };
    auto *row = new MemberRow(inputs, &m_client);
    widest = std::max(widest, row->measuredNameWidth());
    m_rows.append(row);
    listLayout->addWidget(row);
  }
  for (const QPointer<MemberRow> &row : m_rows) row->setNameColumnWidth(widest);
  QWidget *trailing = nullptr;
  m_addButton = nullptr;
  if (rules.canManage()) {
    auto *add = new SettingsButton(qvtr("添加协作者"), QStringLiteral("person.badge.plus"));
    connect(add, &QAbstractButton::clicked, this, &MembersPanel::showAddMember);
    m_addButton = add;
    trailing = add;
  }
  auto *section = new PermSection(qvtr("成员"), int(members.size()), caption, trailing, list);
  m_membersSection = section;
  return section;
}

QWidget *MembersPanel::buildInviteSection() {
  auto *body = new QWidget;
  auto *layout = new QVBoxLayout(body);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(10);

  QList<SettingsPicker::Option> permissions;
  for (PermissionLevel level : {PermissionLevel::viewOnly, PermissionLevel::canChangeStatus, PermissionLevel::canEdit})
    permissions.append({rawValue(level), label(level)});
  auto *permPicker = new SettingsPicker(permissions, rawValue(m_invitePermission), 104);
  permPicker->setAccessibleName(qvtr("加入后"));
  permPicker->onSelectionChanged = [this](const QVariant &value) {
    if (auto level = permissionLevelFromRaw(value.toInt())) setInvitePermission(*level);
  };
  QList<SettingsPicker::Option> expiries;
  for (ProjectInviteExpiry e : kAllInviteExpiries) expiries.append({InviteTexts::rawValue(e), InviteTexts::label(e)});
  auto *expiryPicker = new SettingsPicker(expiries, InviteTexts::rawValue(m_inviteExpiry), 84);
  expiryPicker->setAccessibleName(qvtr("有效期"));
  expiryPicker->onSelectionChanged = [this](const QVariant &value) {
    if (auto e = InviteTexts::expiryFromRaw(value.toString())) setInviteExpiry(*e);
  };
  auto *copy = new SettingsButton(m_copied ? qvtr("已复制") : qvtr("复制链接"), QStringLiteral("doc.on.doc"));
  copy->setBusy(m_busyInvite);
  copy->setEnabled(!m_busyInvite && access().canManage());
  connect(copy, &QAbstractButton::clicked, this, &MembersPanel::copyInviteLink);
  auto *lead = new KitLabel(qvtr("加入后"), qvFont(13), ThemeColors::Role::textSecondary);
  layout->addWidget(hbox({lead, permPicker, expiryPicker, nullptr, copy}, 8));

  if (m_invitePermission == PermissionLevel::canEdit) {
    auto *icon = new QLabel;
    icon->setPixmap(Symbols::pixmap(QStringLiteral("exclamationmark.triangle"), 12, kWarningOrange, devicePixelRatioF()));
    auto *warning = new QLabel(qvtr("可修改和删除项目内容，但不能管理成员、公开链接或删除整个项目。"));
    warning->setWordWrap(true);
    warning->setFont(qvFont(12));
    QPalette pal = warning->palette();
    pal.setColor(QPalette::WindowText, kWarningOrange);
    warning->setPalette(pal);
    auto *row = hbox({icon, warning}, 6);
    static_cast<QHBoxLayout *>(row->layout())->setStretch(1, 1);
    layout->addWidget(row);
  }
  if (m_inviteURL) layout->addWidget(new InviteLinkBox(*m_inviteURL, *m_inviteURL, {ThemeColors::Role::textTertiary, 0.6, true}));
  auto *section = new PermSection(qvtr("邀请链接"), std::nullopt, qvtr("持有链接的人可直接加入此项目"), nullptr, body);
  m_inviteSection = section;
  return section;
}

QWidget *MembersPanel::buildManagedInvites(const MemberAccess &rules) {
  auto *block = new QWidget;
  auto *layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MemberDivider);
  auto *header = new QWidget;
  auto *headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(0, 12, 0, 12);
  headerLayout->setSpacing(2);
  headerLayout->addWidget(new KitLabel(qvtr("已生成的邀请链接"), qvFont(14, QFont::Medium), ThemeColors::Role::textPrimary));
  headerLayout->addWidget(new KitLabel(qvtr("可查看创建者并随时撤销，最多显示最近 20 条。"), qvFont(12),
                                       ThemeColors::Role::textTertiary));
  layout->addWidget(header);
  const QList<EffectiveProjectMember> members = rules.orderedMembers();
  const std::optional<QString> me = signedInUserID();
  for (int i = 0; i < m_managedInvites.size(); ++i) {
    const InviteSync::ManagedInvite &invite = m_managedInvites.at(i);
    if (i > 0) layout->addWidget(new MemberDivider);
    auto *texts = new QWidget;
    auto *textsLayout = new QVBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    textsLayout->setSpacing(2);
    textsLayout->addWidget(new KitLabel(label(invite.permission) + QStringLiteral(" · ") + InviteTexts::statusText(invite),
                                        qvFont(13, QFont::Medium), ThemeColors::Role::textPrimary));
    textsLayout->addWidget(new KitLabel(qvtr("%@ 创建 · %@", InviteTexts::creatorText(invite, me, members),
                                             InviteTexts::expiryText(invite)),
                                        qvFont(11), ThemeColors::Role::textTertiary));
    QWidget *revoke = nullptr;
    if (invite.isActive()) {
      auto *button = new SettingsButton(qvtr(QvMeaning{"revoke"}, "撤销"), QString(), false, true);
      button->setEnabled(m_revokingInviteID != invite.id);
      const InviteSync::ManagedInvite held = invite;
      connect(button, &QAbstractButton::clicked, this, [this, held] { revokeManagedInvite(held); });
      revoke = button;
    }
    auto *row = hbox({texts, nullptr, revoke}, 12, QMargins(0, 10, 0, 10));
    row->setObjectName(QStringLiteral("managedInvite"));
    layout->addWidget(row);
  }
  m_managedList = block;
  return block;
}
