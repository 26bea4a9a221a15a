#include "team/CreateTeamSheet.h"

#include <QKeyEvent>

#include "imagecodec/ImageEncode.h"
#include "ui/AvatarCropFlow.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/Team.h"
#include "platform/Tr.h"
#include "sync/TeamSync.h"
#include "team/AvatarCache.h"
#include "ui/AvatarCropView.h"
#include "ui/TextFieldChrome.h"
#include "team/TeamTasks.h"
#include "team/TeamWidgets.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/OverlayScrollers.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetRequest.h"
#include "ui/TextField.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

CreateTeamSheet::CreateTeamSheet(ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_context(context), m_client(client) {
  setFixedWidth(440);
  setMaximumHeight(600);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("创建团队"), QString(), [this] {
    if (onClose) onClose();
  }));
  auto *body = new QWidget;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(20, 20, 20, 20);
  bodyLayout->setSpacing(20);
  m_editorSlot = new QVBoxLayout;
  m_editorSlot->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addLayout(m_editorSlot);

  auto *nameGroup = new QVBoxLayout;
  nameGroup->setSpacing(7);
  auto *nameLabel = new FieldLabel(qvtr("团队名称"));
  nameGroup->addWidget(nameLabel);
  TextField::Config config;
  config.placeholder = qvtr("例如：Velmora创作组");
  m_nameField = new TextField(config);
  m_nameField->setFixedHeight(18);
  m_nameField->onTextChanged = [this](const QString &text) {
    m_name = text;
    refresh();
  };
  m_nameField->onReturn = [this] { submit(); };
  nameGroup->addWidget(new TextFieldChrome(m_nameField, TextFieldChrome::FocusBorder::fixed));
  KitAccessibility::setLabel(nameLabel, m_nameField);
  bodyLayout->addLayout(nameGroup);

  m_choices = new TeamPermissionChoices(m_permission, qvtr("之后可在单个项目里单独调整某人的权限。"));
  m_choices->onSelectionChanged = [this](PermissionLevel level) { m_permission = level; };
  bodyLayout->addWidget(m_choices);
  m_errorLabel = new KitLabel(QString(), qvFont(13), ThemeColors::Role::danger);
  m_errorLabel->setWordWrap(true);
  bodyLayout->addWidget(m_errorLabel);

  auto *scroll = new QScrollArea;
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the form
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OverlayScrollers::apply(scroll);
  layout->addWidget(scroll, 1);

  auto *cancel = makeDialogSecondaryButton(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  m_primary = new DialogPrimaryButton(qvtr("创建团队"));
  connect(m_primary, &QAbstractButton::clicked, this, &CreateTeamSheet::submit);
  layout->addWidget(new SheetFooter({cancel, m_primary}));

  m_crop = std::make_unique<AvatarCropFlow>(this);
  rebuildEditor();
  refresh();
  setMinimumHeight(560);
}

void CreateTeamSheet::rebuildEditor() {
  if (m_editor) m_editor->deleteLater();
  QWidget *avatar = m_avatarPreview.isNull() ? static_cast<QWidget *>(new AvatarPlaceholder)
                                             : static_cast<QWidget *>(new AvatarPreview(m_avatarPreview));
  m_editor = new TeamAvatarEditor(qvtr("团队头像（选填）"), avatar);
  m_editor->setState(!m_avatarPreview.isNull(), m_avatarPreview.isNull(), false);
  m_editor->onPick = [this](const QImage &image) { pick(image); };
  m_editor->onRemove = [this] { removeAvatar(); };
  m_editorSlot->addWidget(m_editor);
}

void CreateTeamSheet::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    submit();  // refused unless the form can create
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool CreateTeamSheet::canCreate() const { return !ModelText::trimmedBlanks(m_name).isEmpty() && !m_creating; }

void CreateTeamSheet::setName(const QString &name) {
  m_name = name;
  m_nameField->setBoundText(name);
  refresh();
}

void CreateTeamSheet::setDefaultPermission(PermissionLevel level) {
  m_permission = level;
  m_choices->setSelection(level);
}

void CreateTeamSheet::refresh() {
  m_primary->setText(m_creating ? qvtr("创建中…") : qvtr("创建团队"));
  m_primary->setBusy(m_creating);
  m_primary->setEnabled(canCreate());
  m_errorLabel->setText(m_error.value_or(QString()));
  m_errorLabel->setVisible(m_error.has_value());
}

void CreateTeamSheet::pick(const QImage &image) {
  QPointer<CreateTeamSheet> self(this);
  m_crop->pick(image, [self](const QImage &cropped) {
    if (self) self->useCroppedAvatar(cropped);
  });
}

void CreateTeamSheet::useCroppedAvatar(const QImage &image) {
  const QByteArray jpeg = ImageEncode::jpegData(image, 512).value_or(QByteArray());
  if (jpeg.isEmpty()) {
    m_error = qvtr("无法读取所选图片。");
    refresh();
    return;
  }
  m_avatarJPEG = jpeg;
  m_avatarPreview = AvatarCache::decode(jpeg);
  m_error.reset();
  rebuildEditor();
  refresh();
}

void CreateTeamSheet::removeAvatar() {
  m_avatarJPEG.clear();
  m_avatarPreview = QImage();
  rebuildEditor();
}

void CreateTeamSheet::submit() {
  if (!canCreate()) return;
  m_creating = true;
  m_error.reset();
  refresh();
  // The creation outlives the sheet: closed while it runs, the team is still handed on.
  [](QPointer<CreateTeamSheet> self, std::function<void(const QUuid &)> created, std::function<void()> close,
     QString name, PermissionLevel level, QByteArray jpeg, ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    QUuid teamID;
    std::optional<QString> failure;
    try {
      teamID = co_await TeamSync::createTeam(name, level, client);
    } catch (...) {
      failure = qvtr("创建团队失败：%@", TeamTasks::describe(std::current_exception()));
    }
    if (failure) {
      if (!self) co_return;
      self->m_creating = false;
      self->m_error = failure;
      self->refresh();
      co_return;
    }
    co_await TeamSync::pullTeams(context, true, client);
    if (!jpeg.isEmpty()) {
      QPointer<Team> team = context.fetchFirst<Team>([teamID](const Team *t) { return t->remoteID() == teamID; });
      if (team) {
        try {
          const QString path = co_await TeamSync::uploadTeamAvatar(team, jpeg, client);
          if (!team) throw std::runtime_error("team gone");
          std::optional<QString> avatarPath(path);
          co_await TeamSync::updateTeam(team, team->name(), team->defaultPermission(), avatarPath, client);
          AvatarCache::storeUploaded(path, jpeg);
          TeamTasks::saveQuietly(context, "CreateTeamSheet.submit");
        } catch (const std::exception &e) {
          std::fprintf(stderr, "CreateTeamSheet.submit error: %s\n", e.what());
        }
      }
    }
    if (created) created(teamID);
    if (close) close();
  }(this, onCreated, onClose, ModelText::trimmedBlanks(m_name), m_permission, m_avatarJPEG, m_context, m_client);
}

CreateTeamSheet::~CreateTeamSheet() = default;

std::optional<PickedAvatar> CreateTeamSheet::croppingImage() const { return m_crop->cropping(); }
