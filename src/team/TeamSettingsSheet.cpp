#include "team/TeamSettingsSheet.h"

#include "imagecodec/ImageEncode.h"
#include "ui/AvatarCropFlow.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "sync/TeamSync.h"
#include "team/AvatarCache.h"
#include "ui/AvatarCropView.h"
#include "team/AvatarImage.h"
#include "ui/TextFieldChrome.h"
#include "team/TeamTasks.h"
#include "team/TeamWidgets.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SheetHeader.h"
#include "ui/SheetRequest.h"
#include "ui/TextField.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

class SettingsFooter final : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), ThemeColors::borderSoft());
  }
};

AvatarImage *teamAvatar(Team *team, int size, BackendClient &client) {
  const ColorPair accent = ThemeColors::pair(ThemeColors::Role::accent);
  const ColorPair onAccent = ThemeColors::pair(ThemeColors::Role::onAccent);
  auto *avatar = new AvatarImage(team->avatarPath(), size, Graphemes::first(team->name()), accent, onAccent);
  avatar->setClient(&client);
  return avatar;
}
}  // namespace

TeamSettingsSheet::TeamSettingsSheet(Team *team, ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_team(team), m_context(context), m_client(client) {
  setFixedWidth(440);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_column = layout;
  placeHeader();
  m_contentSlot = new QVBoxLayout;
  m_contentSlot->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(m_contentSlot);
  m_footer = new SettingsFooter;
  auto *footer = new QHBoxLayout(m_footer);
  footer->setContentsMargins(20, 12, 20, 12);
  footer->setSpacing(8);
  ButtonLabel exitLook;
  exitLook.text = isOwner() ? qvtr("解散团队") : qvtr("退出团队");
  exitLook.font = qvFont(14);
  exitLook.color = ThemeColors::Role::danger;
  exitLook.paddingH = 14;
  exitLook.height = 30;
  auto *exit = new GhostButton(exitLook);
  connect(exit, &QAbstractButton::clicked, this, [this] { isOwner() ? askDissolve() : askLeave(); });
  m_exitButton = exit;
  footer->addWidget(exit);
  footer->addStretch(1);
  auto *cancel = makeDialogSecondaryButton(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  footer->addWidget(cancel);
  m_primary = new DialogPrimaryButton(qvtr("保存修改"));
  connect(m_primary, &QAbstractButton::clicked, this, &TeamSettingsSheet::save);
  footer->addWidget(m_primary);
  m_primary->setVisible(canManage());
  layout->addWidget(m_footer);
  // A role changed while the sheet is open (by an owner elsewhere) changes what it offers.
  if (m_team)
    connect(m_team, &ModelObject::changed, this, [this](int field) {
      if (field == Team::myRoleRawValueField) followRole();
    });
  m_confirm = new AlertRequest(this);
  m_crop = std::make_unique<AvatarCropFlow>(this);
  loadFromTeam();
}

void TeamSettingsSheet::placeHeader() {
  placeSheetHeader(m_column, m_header, new SheetHeader(qvtr("团队设置"), m_team ? m_team->name() : QString(), [this] {
    if (onClose) onClose();
  }));
}

void TeamSettingsSheet::followTeamName() {
  if (!m_team) return;
  placeHeader();
  if (m_avatar) m_avatar->setInitial(Graphemes::first(m_team->name()));
}

void TeamSettingsSheet::followRole() {
  const bool manage = canManage();
  static_cast<KitButton *>(m_exitButton)->setText(isOwner() ? qvtr("解散团队") : qvtr("退出团队"));
  m_exitButton->adjustSize();
  if (m_primary) m_primary->setVisible(manage);
  // The form or the read-only note; what was typed stays in the edit state.
  if (manage != (m_choices != nullptr)) rebuild();
  refreshFooter();
}

bool TeamSettingsSheet::canManage() const { return m_team && ::canManage(m_team->myRole()); }
bool TeamSettingsSheet::isOwner() const { return m_team && m_team->myRoleRawValue() == QLatin1String("owner"); }
QString TeamSettingsSheet::exitButtonTitle() const { return m_exitButton->text(); }

void TeamSettingsSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  loadFromTeam();
}

void TeamSettingsSheet::loadFromTeam() {
  if (!m_team) return;
  m_editName = m_team->name();
  m_editPermission = m_team->defaultPermission();
  rebuild();
}

void TeamSettingsSheet::setEditName(const QString &name) {
  m_editName = name;
  if (m_nameField) m_nameField->setBoundText(name);
  refreshFooter();
}

void TeamSettingsSheet::setEditPermission(PermissionLevel level) {
  m_editPermission = level;
  if (m_choices) m_choices->setSelection(level);
}

QString TeamSettingsSheet::primaryTitle() const {
  if (m_saving) return qvtr("保存中…");
  if (m_saved) return qvtr("已保存");
  return qvtr("保存修改");
}

void TeamSettingsSheet::refreshFooter() {
  if (m_primary) {
    m_primary->setText(primaryTitle());
    m_primary->setBusy(m_saving);
    m_primary->setEnabled(!m_saving && !ModelText::trimmedBlanks(m_editName).isEmpty());
  }
  if (m_errorLabel) {
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
  }
  if (m_editor) {
    const bool has = m_team && m_team->avatarPath() && !m_team->avatarPath()->isEmpty();
    m_editor->setState(has, false, m_uploadingAvatar);
  }
}

void TeamSettingsSheet::rebuild() {
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(20);
  m_editor = nullptr;
  m_avatar = nullptr;
  m_nameField = nullptr;
  m_choices = nullptr;
  Team *team = m_team;
  if (team && team->isLive()) {
    if (canManage()) {
      m_avatar = teamAvatar(team, 72, m_client);
      m_editor = new TeamAvatarEditor(qvtr("团队头像"), m_avatar);
      m_editor->onPick = [this](const QImage &image) { pick(image); };
      m_editor->onRemove = [this] { removeAvatar(); };
      layout->addWidget(m_editor);
      auto *nameGroup = new QVBoxLayout;
      nameGroup->setSpacing(7);
      auto *label = new FieldLabel(qvtr("团队名称"));
      nameGroup->addWidget(label);
      TextField::Config config;
      config.placeholder = qvtr("团队名称");
      m_nameField = new TextField(config);
      m_nameField->setFixedHeight(18);
      m_nameField->setBoundText(m_editName);
      m_nameField->onTextChanged = [this](const QString &text) {
        m_editName = text;
        refreshFooter();
      };
      m_nameField->onReturn = [this] { save(); };
      nameGroup->addWidget(new TextFieldChrome(m_nameField));
      KitAccessibility::setLabel(label, m_nameField);
      layout->addLayout(nameGroup);
      m_choices = new TeamPermissionChoices(m_editPermission, qvtr("作用于团队可见项目；改动对全部成员即时生效。"));
      m_choices->onSelectionChanged = [this](PermissionLevel level) { m_editPermission = level; };
      layout->addWidget(m_choices);
    } else {
      auto *row = new QHBoxLayout;
      row->setSpacing(14);
      m_avatar = teamAvatar(team, 64, m_client);
      row->addWidget(m_avatar);
      auto *texts = new QVBoxLayout;
      texts->setSpacing(3);
      texts->addWidget(new KitLabel(team->name(), qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary));
      qint64 count = 0;
      for (TeamMember *m : team->members())
        if (m->isLive()) ++count;
      texts->addWidget(new KitLabel(qvtr("%lld 位成员", count), qvFont(12), ThemeColors::Role::textTertiary));
      row->addLayout(texts);
      row->addStretch(1);
      layout->addLayout(row);
      auto *note = new KitLabel(qvtr("只有团队所有者或管理员可以修改团队设置。"), qvFont(13), ThemeColors::Role::textTertiary);
      note->setWordWrap(true);
      layout->addWidget(note);
    }
  }
  m_errorLabel = new KitLabel(QString(), qvFont(13), ThemeColors::Role::danger);
  m_errorLabel->setWordWrap(true);
  layout->addWidget(m_errorLabel);
  m_content = content;
  m_contentSlot->addWidget(content);
  refreshFooter();
}

void TeamSettingsSheet::save() {
  const QString name = ModelText::trimmedBlanks(m_editName);
  if (name.isEmpty() || !m_team) return;
  m_saving = true;
  m_saved = false;
  m_error.reset();
  refreshFooter();
  [](QPointer<TeamSettingsSheet> self, QPointer<Team> team, QString name, PermissionLevel level,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    try {
      co_await TeamSync::updateTeam(team, name, level, std::nullopt, client);
    } catch (...) {
      failure = qvtr("保存失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (!self) co_return;
    if (failure) {
      self->m_error = failure;
      self->m_saving = false;
      self->refreshFooter();
      co_return;
    }
    TeamTasks::saveQuietly(self->m_context, "TeamSettingsSheet.save");
    self->followTeamName();  // the stored name: trimmed by the sync service
    self->m_saved = true;
    QTimer::singleShot(1600, self, [self] {
      if (!self) return;
      self->m_saved = false;
      self->refreshFooter();
    });
    self->m_saving = false;
    self->refreshFooter();
  }(this, m_team, name, m_editPermission, m_client);
}

void TeamSettingsSheet::pick(const QImage &image) {
  QPointer<TeamSettingsSheet> self(this);
  m_crop->pick(image, [self](const QImage &cropped) {
    if (self) self->uploadAvatar(cropped);
  });
}

void TeamSettingsSheet::uploadAvatar(const QImage &cropped) {
  const QByteArray jpeg = ImageEncode::jpegData(cropped, 512).value_or(QByteArray());
  if (jpeg.isEmpty()) {
    m_error = qvtr("无法读取所选图片。");
    refreshFooter();
    return;
  }
  if (!m_team) return;
  m_uploadingAvatar = true;
  m_error.reset();
  refreshFooter();
  [](QPointer<TeamSettingsSheet> self, QPointer<Team> team, QByteArray jpeg, ModelContext &context,
     BackendClient &client) -> QCoro::Task<> {
    std::optional<QString> failure;
    QString newPath;
    const std::optional<QString> oldPath = team ? team->avatarPath() : std::nullopt;
    try {
      newPath = co_await TeamSync::uploadTeamAvatar(team, jpeg, client);
      if (!team) throw std::runtime_error("team gone");
      std::optional<QString> avatarPath(newPath);
      co_await TeamSync::updateTeam(team, team->name(), team->defaultPermission(), avatarPath, client);
    } catch (...) {
      failure = qvtr("头像上传失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (!failure) {
      TeamTasks::saveQuietly(context, "TeamSettingsSheet.uploadAvatar");
      if (oldPath && !oldPath->isEmpty() && *oldPath != newPath) {
        try {
          co_await TeamSync::removeTeamAvatar(*oldPath, client);
        } catch (...) {
        }
      }
      AvatarCache::storeUploaded(newPath, jpeg);
    }
    if (!self) co_return;
    self->m_uploadingAvatar = false;
    if (failure) {
      self->m_error = failure;
      self->refreshFooter();
      co_return;
    }
    ++self->m_avatarReloadKey;
    self->rebuild();
  }(this, m_team, jpeg, m_context, m_client);
}

void TeamSettingsSheet::removeAvatar() {
  if (!m_team) return;
  m_uploadingAvatar = true;
  m_error.reset();
  refreshFooter();
  [](QPointer<TeamSettingsSheet> self, QPointer<Team> team, ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    const std::optional<QString> oldPath = team ? team->avatarPath() : std::nullopt;
    std::optional<QString> failure;
    try {
      std::optional<QString> empty(QString{});
      co_await TeamSync::updateTeam(team, team ? team->name() : QString(),
                                    team ? team->defaultPermission() : PermissionLevel::viewOnly, empty, client);
    } catch (...) {
      failure = qvtr("头像删除失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (!failure) {
      TeamTasks::saveQuietly(context, "TeamSettingsSheet.removeAvatar");
      if (oldPath && !oldPath->isEmpty()) {
        try {
          co_await TeamSync::removeTeamAvatar(*oldPath, client);
        } catch (...) {
        }
      }
    }
    if (!self) co_return;
    self->m_uploadingAvatar = false;
    if (failure) {
      self->m_error = failure;
      self->refreshFooter();
      co_return;
    }
    ++self->m_avatarReloadKey;
    self->rebuild();
  }(this, m_team, m_context, m_client);
}

void TeamSettingsSheet::askDissolve() {
  m_confirm->present(qvtr("解散团队？"), qvtr("团队项目不会被删除，将回落为各自创建者的个人项目。此操作无法撤销。"),
                     {{qvtr("取消"), AlertAction::Role::cancel, {}},
                      {qvtr("解散"), AlertAction::Role::destructive, [this] { dissolve(); }}});
}

void TeamSettingsSheet::askLeave() {
  m_confirm->present(qvtr("退出团队？"), qvtr("退出后你将无法访问该团队及其项目，需重新受邀才能加入。"),
                     {{qvtr("取消"), AlertAction::Role::cancel, {}},
                      {qvtr(QvMeaning{"leave"}, "退出"), AlertAction::Role::destructive, [this] { leave(); }}});
}

namespace {
QCoro::Task<> endTeam(QPointer<TeamSettingsSheet> self, QPointer<Team> team, bool dissolve, ModelContext &context,
                      BackendClient &client, std::function<void(const QString &)> failed,
                      std::function<void()> gone) {
  if (!team) co_return;
  const QUuid id = team->remoteID();
  std::optional<QString> failure;
  try {
    if (dissolve)
      co_await TeamSync::deleteTeam(id, client);
    else
      co_await TeamSync::leaveTeam(id, client);
  } catch (...) {
    failure = dissolve ? qvtr("解散失败：%@", TeamTasks::describe(std::current_exception()))
                       : qvtr("退出失败：%@", TeamTasks::describe(std::current_exception()));
  }
  if (failure) {
    if (self) failed(*failure);
    co_return;
  }
  if (team && team->isLive()) context.deleteObject(team);
  TeamTasks::saveQuietly(context, "TeamSettingsSheet.endTeam");
  if (gone) gone();
}
}  // namespace

void TeamSettingsSheet::dissolve() { endHere(true); }

void TeamSettingsSheet::leave() { endHere(false); }

void TeamSettingsSheet::endHere(bool dissolve) {
  // A success still ends the team here after the sheet went away.
  QPointer<TeamSettingsSheet> self(this);
  endTeam(this, m_team, dissolve, m_context, m_client,
          [self](const QString &text) {
            if (!self) return;
            self->m_error = text;
            self->refreshFooter();
          },
          onGone);
}

bool TeamSettingsSheet::hasPrimaryButton() const { return m_primary && !m_primary->isHidden(); }

TeamSettingsSheet::~TeamSettingsSheet() = default;
