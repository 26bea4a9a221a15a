#include "team/TeamMembersSheet.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/RoleTag.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"
#include "sync/SyncErrorText.h"
#include "sync/TeamSync.h"
#include "team/AvatarImage.h"
#include "team/TeamRoleMenu.h"
#include "ui/Motion.h"
#include "team/TeamTasks.h"
#include "team/TeamWidgets.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <qcoro/qcorotimer.h>

namespace {

constexpr int kSheetWidth = 560;
// The role menu comes and goes scaling from 98.5 % about its top centre, fading.
constexpr qreal kRoleMenuScale = 0.985;
constexpr QPointF kRoleMenuAnchor(0.5, 0);
const MotionCurve kRoleMenuCurve = MotionCurve::standard(200);


// The clear layer under an open role menu: a click anywhere closes the menu.
class RoleMenuLayer final : public QWidget {
public:
  explicit RoleMenuLayer(std::function<void()> onClick, QWidget *parent) : QWidget(parent), m_onClick(std::move(onClick)) {
    hide();
  }

protected:
  void mousePressEvent(QMouseEvent *) override {
    if (m_onClick) m_onClick();
  }

private:
  std::function<void()> m_onClick;
};

// A rounded field frame with a constant border (the add form's input).
class AddFieldFrame final : public QWidget {
public:
  explicit AddFieldFrame(QWidget *input) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(11, 0, 11, 0);
    layout->addWidget(input);
    setFixedHeight(32);
    setFocusProxy(input);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 8, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), 8, 1, ThemeColors::border());
  }
};

QString displayLink(const QString &link) {
  QString shown = link;
  shown.remove(QStringLiteral("https://"));
  return shown;
}

}  // namespace

TeamMembersSheet::TeamMembersSheet(Team *team, ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_team(team), m_context(context), m_client(client) {
  setFixedWidth(kSheetWidth);
  setMaximumHeight(720);
  setMinimumHeight(480);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto *header = new QHBoxLayout;
  header->setContentsMargins(22, 12, 22, 12);
  header->setSpacing(12);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(3);
  m_title = new KitLabel(qvtr("团队成员"), qvFont(15, QFont::DemiBold, -0.4), ThemeColors::Role::textPrimary);
  m_subtitle = new KitLabel(QString(), qvFont(13), ThemeColors::Role::textTertiary);
  titles->addWidget(m_title);
  titles->addWidget(m_subtitle);
  header->addLayout(titles);
  header->addStretch(1);
  m_count = new KitLabel(QString(), qvFont(13, QFont::Medium), ThemeColors::Role::textTertiary);
  header->addWidget(m_count);
  ButtonLabel closeLook;
  closeLook.symbol = QStringLiteral("xmark");
  closeLook.symbolPt = 14;
  closeLook.fixedWidth = 28;
  closeLook.height = 28;
  closeLook.color = ThemeColors::Role::textTertiary;
  auto *close = new GhostButton(closeLook);
  close->setAccessibleName(qvtr("关闭"));
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  header->addWidget(close);
  layout->addLayout(header);
  layout->addWidget(new MemberDivider(ThemeColors::Role::border));

  auto *scrollBody = new QWidget;
  m_scrollLayout = new QVBoxLayout(scrollBody);
  m_scrollLayout->setContentsMargins(22, 20, 22, 12);
  m_scrollLayout->setSpacing(0);
  auto *scroll = new QScrollArea;
  scroll->setWidget(scrollBody);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the members and their menus
  OverlayScrollers::apply(scroll);
  layout->addWidget(scroll, 1);
  layout->addWidget(new MemberDivider(ThemeColors::Role::border));

  auto *footer = new QHBoxLayout;
  footer->setContentsMargins(22, 13, 22, 13);
  footer->addStretch(1);
  ButtonLabel doneLook;
  doneLook.text = qvtr("完成");
  doneLook.font = qvFont(14, QFont::Medium);
  doneLook.color = ThemeColors::Role::onAccent;
  doneLook.paddingH = 24;
  doneLook.height = 34;
  auto *done = new PrimaryButton(doneLook);
  connect(done, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  footer->addWidget(done);
  layout->addLayout(footer);

  m_menuLayer = new RoleMenuLayer([this] { closeRoleMenu(); }, this);
  m_confirm = new AlertRequest(this);
  m_failure = new AlertRequest(this);
  m_failure->onDismissed = [this] { m_actionError.reset(); };
  // Only the team and its members change what the sheet shows.
  connect(&context, &ModelContext::objectsChanged, this, [this](const ModelChanges &changes) {
    for (const QList<ModelObject *> *list : {&changes.inserted, &changes.updated, &changes.deleted})
      for (ModelObject *o : *list)
        if (o->entityKind() == EntityKind::team || o->entityKind() == EntityKind::teamMember) {
          scheduleRebuild();
          return;
        }
  });
  rebuildNow();
}

TeamMembersSheet::~TeamMembersSheet() = default;

bool TeamMembersSheet::canManage(const Team *team) { return team && ::canManage(team->myRole()); }

bool TeamMembersSheet::isOwner(const Team *team) { return team && team->myRoleRawValue() == QLatin1String("owner"); }

QList<TeamMember *> TeamMembersSheet::sortedMembers(const Team *team) {
  QList<TeamMember *> members;
  if (!team) return members;
  for (TeamMember *m : team->members())
    if (m->isLive()) members.append(m);
  std::stable_sort(members.begin(), members.end(), [](const TeamMember *a, const TeamMember *b) {
    const bool oa = a->teamRoleRawValue() == QLatin1String("owner");
    const bool ob = b->teamRoleRawValue() == QLatin1String("owner");
    if (oa != ob) return oa;
    return a->joinedAt() < b->joinedAt();
  });
  return members;
}

// --- Load and invite ---------------------------------------------------------------------------

void TeamMembersSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  [](QPointer<TeamMembersSheet> self) -> QCoro::Task<> {
    if (self) co_await self->load();
  }(this);
}

QCoro::Task<> TeamMembersSheet::load() {
  QPointer<TeamMembersSheet> self(this);
  QPointer<Team> team(m_team);
  BackendClient &client = m_client;
  if (!team) co_return;
  co_await TeamSync::pullMembers(team, m_context, false, client);
  if (!self || !team || !canManage(team) || self->m_inviteURL) co_return;
  try {
    const TeamSync::TeamInvite invite =
        co_await TeamSync::createInvite(team, TeamRole::member, QStringLiteral("other"), std::nullopt, client);
    if (!self) co_return;
    self->m_inviteURL = displayLink(TeamSync::inviteURL(invite.token, client).toString(QUrl::FullyEncoded));
    self->scheduleRebuild();
  } catch (const std::exception &e) {
    SyncErrorText::logError("TeamMembersSheet.load", e);
  }
}

void TeamMembersSheet::copyInviteLink() {
  if (!m_inviteURL) return;
  // The displayed link lost its "https://"; a link of another scheme (a local stand-in) is shown
  // and copied whole.
  const QString link = m_inviteURL->contains(QStringLiteral("://")) ? *m_inviteURL : QStringLiteral("https://") + *m_inviteURL;
  TeamTasks::copyLink(link);
  m_copied = true;
  scheduleRebuild();
  QPointer<TeamMembersSheet> self(this);
  QTimer::singleShot(2000, this, [self] {
    if (!self) return;
    self->m_copied = false;
    self->scheduleRebuild();
  });
}

// --- Add ---------------------------------------------------------------------------------------

void TeamMembersSheet::setAddInput(const QString &text) {
  m_addInput = text;
  if (m_addField) m_addField->setBoundText(text);
  if (m_addButton) m_addButton->setEnabled(canAdd());
}

void TeamMembersSheet::setAddRole(TeamRole role) {
  m_addRole = role;
  scheduleRebuild();
}

bool TeamMembersSheet::canAdd() const { return !m_adding && !ModelText::trimmedBlanks(m_addInput).isEmpty(); }

void TeamMembersSheet::addMember() {
  if (m_adding || !m_team) return;
  const QString account = ModelText::trimmedBlanks(m_addInput);
  if (account.isEmpty()) return;
  m_adding = true;
  m_error.reset();
  scheduleRebuild();
  [](QPointer<TeamMembersSheet> self, QPointer<Team> team, QString account, TeamRole role, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await TeamSync::addMember(team, account, QString(), role, context, client);
    } catch (const std::exception &e) {
      SyncErrorText::logError("TeamMembersSheet.addMember", e);
      ok = false;
    }
    if (!self) co_return;
    self->m_adding = false;
    if (ok) {
      self->m_addInput.clear();
      if (self->m_addField) self->m_addField->setBoundText(QString());
    } else {
      self->m_error = qvtr("添加失败：找不到该用户或无权限");
    }
    self->scheduleRebuild();
  }(m_team ? this : nullptr, m_team, account, m_addRole, m_context, m_client);
}

// --- Roles, removal, transfer ------------------------------------------------------------------

void TeamMembersSheet::changeRole(TeamMember *member, TeamRole role) {
  if (!member || !m_team) return;
  const TeamRole current = teamRoleOrMember(member->teamRoleRawValue());
  if (current == role) return;
  [](QPointer<Team> team, QPointer<TeamMember> member, TeamRole role, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    try {
      const QString label = RoleTags::canonicalRoleKey(member ? member->roleLabel().value_or(QString()) : QString());
      co_await TeamSync::updateMember(team, member, label, role, client);
    } catch (const std::exception &e) {
      SyncErrorText::logError("TeamMembersSheet.changeRole", e);
      co_return;
    }
    if (team) co_await TeamSync::pullMembers(team, context, true, client);
  }(m_team, member, role, m_context, m_client);
}

void TeamMembersSheet::askRemove(TeamMember *member) {
  if (!member) return;
  QPointer<TeamMember> target(member);
  m_confirm->present(qvtr("移除成员？"), qvtr("将把 %@ 移出本团队，其对团队项目的访问一并收回。", member->displayName()),
                     {{qvtr("取消"), AlertAction::Role::cancel, {}},
                      {qvtr("移除「%@」", member->displayName()), AlertAction::Role::destructive, [this, target] {
                         if (target) removeMember(target);
                       }}});
}

void TeamMembersSheet::askTransfer(TeamMember *member) {
  if (!member) return;
  QPointer<TeamMember> target(member);
  m_confirm->present(qvtr("转让团队所有权？"),
                     qvtr("%@ 将成为团队的唯一所有者；你会自动变为管理员，仍可管理团队。", member->displayName()),
                     {{qvtr("取消"), AlertAction::Role::cancel, {}},
                      {qvtr("转让给「%@」", member->displayName()), AlertAction::Role::normal, [this, target] {
                         if (target) transferOwnership(target);
                       }}});
}

void TeamMembersSheet::removeMember(TeamMember *member) {
  if (!member || !m_team) return;
  [](QPointer<TeamMembersSheet> self, QPointer<Team> team, QPointer<TeamMember> member, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    try {
      co_await TeamSync::removeMember(member, team, context, client);
    } catch (...) {
      failure = TeamTasks::describe(std::current_exception());
    }
    if (!failure || !self) co_return;
    self->m_actionError = failure;
    self->m_failure->presentMessage(qvtr("操作失败"), *failure, qvtr("好"));
  }(this, m_team, member, m_context, m_client);
}

void TeamMembersSheet::transferOwnership(TeamMember *member) {
  if (!member || !m_team) return;
  [](QPointer<TeamMembersSheet> self, QPointer<Team> team, QPointer<TeamMember> member, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    try {
      co_await TeamSync::transferOwnership(team, member, context, client);
    } catch (const std::exception &e) {
      failure = TeamSync::ownershipTransferError(e).errorDescription();
    }
    if (!failure || !self) co_return;
    self->m_actionError = failure;
    self->m_failure->presentMessage(qvtr("操作失败"), *failure, qvtr("好"));
  }(this, m_team, member, m_context, m_client);
}

// --- Role menu ---------------------------------------------------------------------------------

void TeamMembersSheet::toggleRoleMenu(TeamRoleDropdown *dropdown, std::function<void(TeamRole)> onSelect) {
  if (!dropdown) return;
  const bool same = m_openDropdown == dropdown && m_roleMenu;
  closeRoleMenu();
  if (same) return;
  m_openDropdown = dropdown;
  m_onRoleSelect = std::move(onSelect);
  dropdown->setOpen(true);
  m_menuLayer->setGeometry(rect());
  m_menuLayer->show();
  m_menuLayer->raise();
  QPointer<TeamMembersSheet> self(this);
  m_roleMenu = makeTeamRolePicker(dropdown->selection(), [self](TeamRole role) {
    if (self) self->chooseRole(role);
  });
  m_roleMenu->setParent(this);
  const QRectF button(dropdown->mapTo(this, QPoint(0, 0)), dropdown->size());
  const QPointF centre = TeamRoleMenuPlacement::centre(button);
  m_roleMenu->move(int(centre.x() - m_roleMenu->width() / 2.0), int(centre.y() - m_roleMenu->height() / 2.0));
  m_roleMenu->raise();
  // It grows from 98.5 % about its top centre as it fades in; its rows take clicks at once.
  Motion::growIn(m_roleMenu, kRoleMenuScale, kRoleMenuAnchor, kRoleMenuCurve);
}

std::optional<QString> TeamMembersSheet::activeRoleMenuID() const {
  if (!m_roleMenu || !m_openDropdown) return std::nullopt;
  return m_openDropdown->id();
}

void TeamMembersSheet::chooseRole(TeamRole role) {
  std::function<void(TeamRole)> select = m_onRoleSelect;
  closeRoleMenu();
  if (select) select(role);
}

void TeamMembersSheet::closeRoleMenu() {
  if (m_openDropdown) m_openDropdown->setOpen(false);
  m_openDropdown = nullptr;
  m_onRoleSelect = nullptr;
  if (m_roleMenu) {
    Motion::shrinkAway(m_roleMenu, kRoleMenuScale, kRoleMenuAnchor, kRoleMenuCurve);
    m_roleMenu->hide();
    m_roleMenu->deleteLater();
  }
  m_roleMenu = nullptr;
  m_menuLayer->hide();
}

void TeamMembersSheet::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_menuLayer->setGeometry(rect());
}

// --- View --------------------------------------------------------------------------------------

void TeamMembersSheet::scheduleRebuild() {
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    if (m_rebuildQueued) rebuildNow();
  });
}

QString TeamMembersSheet::headerCount() const { return m_count->text(); }

QList<QWidget *> TeamMembersSheet::memberRows() const {
  QList<QWidget *> rows;
  for (const QPointer<QWidget> &row : m_rows)
    if (row) rows.append(row);
  return rows;
}

QString TeamMembersSheet::legendText() const { return m_legendText; }

void TeamMembersSheet::rebuildNow() {
  m_rebuildQueued = false;
  // Keep an open role menu only while its dropdown survives; a rebuild replaces the rows.
  if (m_roleMenu) closeRoleMenu();
  const bool hadFocus = m_addField && m_addField->hasFocus();
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_rows.clear();
  m_inviteBox = nullptr;
  m_addField = nullptr;
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Team *team = m_team;
  if (team && team->isLive()) {
    m_subtitle->setText(team->name());
    const QList<TeamMember *> members = sortedMembers(team);
    m_count->setText(qvtr("共 %lld 人", qint64(members.size())));
    const bool manage = canManage(team);
    if (manage) {
      layout->addWidget(buildInviteSection());
      layout->addSpacing(14);
      layout->addWidget(buildAddForm());
      layout->addSpacing(14);
    }
    for (int i = 0; i < members.size(); ++i) {
      if (i > 0) layout->addWidget(new MemberDivider);
      QWidget *row = buildRow(members.at(i), i);
      m_rows.append(row);
      layout->addWidget(row);
    }
    layout->addSpacing(16);
    auto *legend = new QWidget;
    auto *legendLayout = new QHBoxLayout(legend);
    legendLayout->setContentsMargins(2, 2, 2, 0);
    legendLayout->setSpacing(9);
    const std::pair<const char *, const char *> pairs[] = {{QV_TR_NOOP("所有者"), QV_TR_NOOP("管一切")},
                                                            {QV_TR_NOOP("管理员"), QV_TR_NOOP("可拉人 / 建项目 / 改设置")},
                                                            {QV_TR_NOOP("成员"), QV_TR_NOOP("看库 / 参与项目")}};
    QStringList legendParts;
    for (int i = 0; i < 3; ++i) {
      if (i > 0) legendLayout->addWidget(new KitLabel(QStringLiteral("·"), qvFont(12), ThemeColors::Role::textTertiary));
      auto *pair = new QHBoxLayout;
      pair->setSpacing(5);
      pair->addWidget(new KitLabel(qvtr(pairs[i].first), qvFont(12, QFont::Medium), ThemeColors::Role::textSecondary));
      pair->addWidget(new KitLabel(qvtr(pairs[i].second), qvFont(12), ThemeColors::Role::textTertiary));
      legendLayout->addLayout(pair);
      legendParts << qvtr(pairs[i].first) + QLatin1Char(' ') + qvtr(pairs[i].second);
    }
    legendLayout->addStretch(1);
    m_legendText = legendParts.join(QStringLiteral(" · "));
    layout->addWidget(legend);
    layout->addSpacing(12);
  }
  layout->addStretch(1);
  m_content = content;
  m_scrollLayout->addWidget(content);
  if (hadFocus && m_addField) m_addField->setFocus();
}

QWidget *TeamMembersSheet::buildInviteSection() {
  auto *section = new QWidget;
  auto *layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(11);
  auto *head = new QHBoxLayout;
  head->setSpacing(11);
  auto *icon = new QLabel;
  icon->setFixedWidth(22);
  icon->setPixmap(Symbols::pixmap(QStringLiteral("link"), 15, ThemeColors::textSecondary(), devicePixelRatioF()));
  head->addWidget(icon);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new KitLabel(qvtr("邀请链接"), qvFont(14, QFont::Medium), ThemeColors::Role::textPrimary));
  texts->addWidget(new KitLabel(qvtr("任何拿到链接的人可加入本团队"), qvFont(12), ThemeColors::Role::textTertiary));
  head->addLayout(texts);
  head->addStretch(1);
  ButtonLabel look;
  look.text = m_copied ? qvtr("已复制") : qvtr("复制链接");
  look.font = qvFont(13, QFont::Medium);
  look.color = ThemeColors::Role::textSecondary;
  look.paddingH = 10;
  look.height = 28;
  auto *copy = new GhostButton(look);
  copy->setEnabled(m_inviteURL.has_value());
  connect(copy, &QAbstractButton::clicked, this, &TeamMembersSheet::copyInviteLink);
  head->addWidget(copy);
  layout->addLayout(head);
  auto *box = new InviteLinkBox(m_inviteURL.value_or(qvtr("生成中…")), qvtr("邀请链接"), {});
  layout->addWidget(box);
  m_inviteBox = box;
  return section;
}

QWidget *TeamMembersSheet::buildAddForm() {
  auto *form = new QWidget;
  auto *layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new KitLabel(qvtr("添加成员"), qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary));
  layout->addSpacing(10);
  auto *line = new QHBoxLayout;
  line->setSpacing(7);
  TextField::Config config;
  config.placeholder = qvtr("输入对方的邮箱或昵称");
  auto *field = new TextField(config);
  field->setBoundText(m_addInput);
  field->onTextChanged = [this](const QString &text) {
    m_addInput = text;
    if (m_addButton) m_addButton->setEnabled(canAdd());
  };
  field->onReturn = [this] { addMember(); };
  m_addField = field;
  line->addWidget(new AddFieldFrame(field), 1);
  auto *dropdown = new TeamRoleDropdown(QStringLiteral("add"), m_addRole, TeamRoleDropdown::Size::large);
  connect(dropdown, &QAbstractButton::clicked, this, [this, dropdown] {
    toggleRoleMenu(dropdown, [this](TeamRole role) { setAddRole(role); });
  });
  line->addWidget(dropdown);
  ButtonLabel look;
  look.text = qvtr("添加");
  look.font = qvFont(14, QFont::Medium);
  look.color = ThemeColors::Role::onAccent;
  look.paddingH = 16;
  look.height = 32;
  auto *add = new PrimaryButton(look);
  add->setEnabled(canAdd());
  add->setBusy(m_adding);
  m_addButton = add;
  connect(add, &QAbstractButton::clicked, this, &TeamMembersSheet::addMember);
  line->addWidget(add);
  layout->addLayout(line);
  layout->addSpacing(8);
  auto *note = new KitLabel(m_error.value_or(qvtr("对方需已注册Velmora分镜；添加后立即加入本团队")), qvFont(12),
                            m_error ? ThemeColors::Role::danger : ThemeColors::Role::textTertiary);
  note->setWordWrap(true);
  layout->addWidget(note);
  return form;
}

QWidget *TeamMembersSheet::buildRow(TeamMember *member, int index) {
  (void)index;
  auto *row = new QWidget;
  row->setObjectName(member->remoteID().toString(QUuid::WithoutBraces).toUpper());
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 9, 0, 9);
  line->setSpacing(11);
  const ColorPair fill = ThemeColors::pair(ThemeColors::Role::teamAvatarFill);
  const ColorPair text = ThemeColors::pair(ThemeColors::Role::teamAvatarText);
  auto *avatar = new AvatarImage(member->avatarPath(), 32, AvatarImage::initialOf(member->displayName()), fill, text);
  avatar->setClient(&m_client);
  line->addWidget(avatar);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *nameLine = new QHBoxLayout;
  nameLine->setSpacing(7);
  auto *name = new KitLabel(member->displayName(), qvFont(14, QFont::Medium, -0.16), ThemeColors::Role::textPrimary);
  name->setTextFormat(Qt::PlainText);
  nameLine->addWidget(name);
  const bool ownerRow = member->teamRoleRawValue() == QLatin1String("owner");
  if (ownerRow) {
    auto *badge = new ChipLabel(qvtr("所有者"), ThemeColors::Role::textSecondary, 11, true);
    badge->setShape({});
    nameLine->addWidget(badge);
  }
  nameLine->addStretch(1);
  texts->addLayout(nameLine);
  if (const std::optional<QString> contact = member->contactText()) {
    auto *label = new KitLabel(*contact, qvFont(12), ThemeColors::Role::textTertiary);
    label->setTextFormat(Qt::PlainText);
    texts->addWidget(label);
  }
  const std::optional<QString> role = member->roleDisplayName();
  if (role && !role->isEmpty()) {
    auto *label = new KitLabel(*role, qvFont(12), ThemeColors::Role::textTertiary);
    label->setTextFormat(Qt::PlainText);
    texts->addWidget(label);
  }
  line->addLayout(texts, 1);
  const bool manage = canManage(m_team);
  if (ownerRow) {
    if (manage) line->addSpacing(28);
  } else if (manage) {
    const TeamRole current = teamRoleOrMember(member->teamRoleRawValue());
    auto *dropdown = new TeamRoleDropdown(member->remoteID().toString(QUuid::WithoutBraces).toUpper(), current,
                                          TeamRoleDropdown::Size::compact);
    QPointer<TeamMember> held(member);
    connect(dropdown, &QAbstractButton::clicked, this, [this, dropdown, held] {
      toggleRoleMenu(dropdown, [this, held](TeamRole chosen) {
        if (held) changeRole(held, chosen);
      });
    });
    line->addWidget(dropdown);
    auto *more = new TeamMemberMoreButton(
        isOwner(m_team),
        [this, held] {
          if (held) askTransfer(held);
        },
        [this, held] {
          if (held) askRemove(held);
        });
    line->addWidget(more);
  } else {
    line->addWidget(new KitLabel(displayName(teamRoleOrMember(member->teamRoleRawValue())), qvFont(13, QFont::Medium),
                                 ThemeColors::Role::textTertiary));
  }
  return row;
}

bool TeamMembersSheet::showsAddForm() const { return !m_addField.isNull(); }
