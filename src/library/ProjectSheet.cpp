#include "library/ProjectSheet.h"

#include "library/ProjectSeeds.h"
#include "library/RatioViewfinder.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"
#include "ui/AlertRequest.h"
#include "ui/DateField.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <algorithm>
#include <utility>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

using ThemeColors::Role;
namespace sti = StoryboardTableImport;

namespace {

// One segment of the tab bar or the type control: the text, on a raised card while selected.
class Segment final : public QAbstractButton {
public:
  Segment(const QString &text, QWidget *parent) : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    setAutoExclusive(false);
    setFixedHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    // The track draws the selected segment's shadow.
    connect(this, &QAbstractButton::toggled, this, [this] {
      if (parentWidget()) parentWidget()->update();
    });
  }
  QSize sizeHint() const override { return {QFontMetrics(qvFont(13, QFont::Medium)).horizontalAdvance(text()) + 16, 26}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
      p.setPen(QPen(ThemeColors::color(Role::border), 1));
      p.setBrush(ThemeColors::color(Role::surface));
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::color(isChecked() ? Role::textPrimary : Role::textSecondary));
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

// A row of segments on the subtle track.
QWidget *segmentTrack(const QList<QAbstractButton *> &segments, QWidget *parent) {
  struct Track final : QWidget {
    using QWidget::QWidget;
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::color(Role::fillSubtle));
      p.drawRoundedRect(rect(), 8, 8);
      // The selected segment's faint shadow falls on the track, under the segment's own card.
      for (const QAbstractButton *s : findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (s->isChecked())
          KitPaint::paintShadow(p, QRectF(s->geometry()), 6, {QColor::fromRgbF(0, 0, 0, 0.06), 1, QPointF(0, 0.5)});
    }
  };
  auto *track = new Track(parent);
  auto *row = new QHBoxLayout(track);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  for (QAbstractButton *s : segments) {
    s->setParent(track);
    row->addWidget(s, 1);
  }
  return track;
}

// A ratio chip: the ratio text on a capsule, accent when chosen.
class RatioChip final : public QAbstractButton {
public:
  RatioChip(ProjectOrientation orientation, QWidget *parent) : QAbstractButton(parent), orientation(orientation) {
    setText(ratioLabel(orientation));
    setCheckable(true);
    setFixedHeight(26);
    setToolTip(text());
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
  }
  ProjectOrientation orientation;
  QSize sizeHint() const override { return {QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(text()) + 22, 26}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(ThemeColors::color(Role::border), 1));
    p.setBrush(ThemeColors::color(isChecked() ? Role::accent : Role::surface));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(ThemeColors::color(isChecked() ? Role::onAccent : Role::textSecondary));
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

KitLabel *fieldLabel(const QString &text, QWidget *parent) {
  return new KitLabel(text, qvFont(13), Role::textSecondary, parent);
}

QCoro::Task<> pushSavedProject(QPointer<Project> project, ModelContext *context, BackendClient *client,
                                ProjectSheet::Services services, QList<QPointer<Shot>> shots, QList<QStringList> images,
                                QString folder) {
  QCoro::Task<> pushProject = ProjectSync::saveAndPush(project, *client);
  co_await pushProject;
  if (project) {
    QCoro::Task<> pushShots = ShotSync::pushAllPending(*context, project, *client);
    co_await pushShots;
  }
  if (project && services.importImages && !images.isEmpty()) {
    QCoro::Task<> intake = services.importImages(shots, images);
    co_await intake;
  }
  FeishuImportSheet::removeImportFolder(folder);
}

}  // namespace

ProjectSheet::ProjectSheet(Services services, Project *editing, bool startOnPermission,
                           std::function<void(Project *)> onCreated, QWidget *parent)
    : QWidget(parent), m_services(services), m_editing(editing), m_startOnPermission(editing && startOnPermission),
      m_onCreated(std::move(onCreated)) {
  setFixedWidth(520);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeColors::color(Role::surface));
  setPalette(pal);
  m_form.date = QDateTime::currentDateTime();
  if (editing) m_form = ProjectForm::of(*editing, m_form.date);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetHeader(title(), QString(), [this] { close(); }, nullptr, this));

  const bool panel = bool(m_services.membersPanel);
  if (editing && !m_startOnPermission && panel) {
    auto *info = new Segment(qvtr("项目信息"), this);
    auto *visibility = new Segment(qvtr("权限"), this);
    m_tabButtons = {info, visibility};
    connect(info, &QAbstractButton::clicked, this, [this] { setTab(Tab::info); });
    connect(visibility, &QAbstractButton::clicked, this, [this] { setTab(Tab::visibility); });
    auto *bar = new QWidget(this);
    auto *barRow = new QVBoxLayout(bar);
    barRow->setContentsMargins(24, 14, 24, 2);
    barRow->addWidget(segmentTrack(m_tabButtons, bar));
    m_tabBar = bar;
    column->addWidget(bar);
  }

  m_stack = new QStackedWidget(this);
  column->addWidget(m_stack);

  // The form.
  m_formPage = new QWidget(m_stack);
  auto *form = new QVBoxLayout(m_formPage);
  form->setContentsMargins(24, 20, 24, 20);
  form->setSpacing(18);
  if (!editing) {
    m_seedRow = new QWidget(m_formPage);
    auto *seeds = new QHBoxLayout(m_seedRow);
    seeds->setContentsMargins(0, 0, 0, 0);
    seeds->setSpacing(8);
    auto *example = new SettingsButton(qvtr("试用示例"), QStringLiteral("play.rectangle"), false, false, m_seedRow);
    example->setAccessibleName(qvtr("试用示例"));
    m_example = example;
    auto *table = new SettingsButton(qvtr("导入分镜表"), QStringLiteral("tablecells"), false, false, m_seedRow);
    table->setAccessibleName(qvtr("导入分镜表"));
    table->setVisible(bool(m_services.openTableImport));
    m_tableImport = table;
    auto *feishu = new SettingsButton(qvtr("从飞书导入"), QStringLiteral("link"), false, false, m_seedRow);
    feishu->setAccessibleName(qvtr("从飞书导入"));
    feishu->setVisible(bool(m_services.openFeishuImport));
    m_feishuImport = feishu;
    seeds->addWidget(example);
    seeds->addWidget(table);
    seeds->addWidget(feishu);
    seeds->addStretch(1);
    connect(example, &QAbstractButton::clicked, this, [this] { loadExample(); });
    connect(table, &QAbstractButton::clicked, this, [this] {
      if (!m_services.openTableImport) return;
      QPointer<ProjectSheet> self(this);
      m_services.openTableImport(this, [self](QList<sti::Row> rows) {
        if (self) self->applyTableImport(rows);
      });
    });
    connect(feishu, &QAbstractButton::clicked, this, [this] {
      if (!m_services.openFeishuImport) return;
      QPointer<ProjectSheet> self(this);
      m_services.openFeishuImport(this, [self](FeishuImportSheet::Result result) {
        if (self)
          self->applyFeishuImport(result);
        else
          FeishuImportSheet::removeImportFolder(result.folder);
      });
    });
    form->addWidget(m_seedRow);
    m_summary = new KitLabel(QString(), qvFont(13), Role::textTertiary, m_formPage);
    m_summary->setWordWrap(true);  // longer in other languages than the sheet is wide
    form->addWidget(m_summary);
  }

  const auto labelled = [this, form](const QString &label, QWidget *control, bool names = true) {
    auto *group = new QVBoxLayout;
    group->setSpacing(7);
    KitLabel *l = fieldLabel(label, m_formPage);
    group->addWidget(l);
    group->addWidget(qobject_cast<TextField *>(control) ? new TextFieldChrome(control, m_formPage) : control);
    if (names) KitAccessibility::setLabel(l, control);
    form->addLayout(group);
  };

  TextField::Config nameConfig;
  nameConfig.placeholder = qvtr("例：品牌 TVC · Velmora咖啡");
  m_name = new TextField(nameConfig, m_formPage);
  m_name->setBoundText(m_form.name);
  m_name->onTextChanged = [this](const QString &text) {
    m_form.name = text;
    refresh();
  };
  labelled(qvtr("项目名称"), m_name);

  TextField::Config clientConfig;
  clientConfig.placeholder = qvtr("客户 / 品牌（选填）");
  m_client = new TextField(clientConfig, m_formPage);
  m_client->setBoundText(m_form.client);
  m_client->onTextChanged = [this](const QString &text) { m_form.client = text; };
  labelled(qvtr("客户"), m_client);

  QList<QAbstractButton *> types;
  for (ProjectType type : kAllProjectTypes) {
    auto *segment = new Segment(displayName(type), m_formPage);
    connect(segment, &QAbstractButton::clicked, this, [this, type] { setType(type); });
    types.append(segment);
  }
  m_typeButtons = types;
  labelled(qvtr("类型"), segmentTrack(types, m_formPage), false);

  auto *ratio = new QWidget(m_formPage);
  auto *ratioRow = new QHBoxLayout(ratio);
  ratioRow->setContentsMargins(0, 0, 0, 0);
  ratioRow->setSpacing(16);
  m_viewfinder = new RatioViewfinder(m_form.orientation, QSizeF(152, 100), QSizeF(132, 84), ratio);
  ratioRow->addWidget(m_viewfinder);
  auto *chips = new QVBoxLayout;
  chips->setSpacing(8);
  for (const auto &line : {QList<ProjectOrientation>{ProjectOrientation::landscape, ProjectOrientation::academy,
                                                     ProjectOrientation::cinema, ProjectOrientation::landscapeFourThree},
                           QList<ProjectOrientation>{ProjectOrientation::portrait, ProjectOrientation::portraitFourFive,
                                                     ProjectOrientation::portraitThreeFour, ProjectOrientation::square}}) {
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    for (ProjectOrientation o : line) {
      auto *chip = new RatioChip(o, ratio);
      connect(chip, &QAbstractButton::clicked, this, [this, o] { setOrientation(o); });
      m_ratioButtons.append(chip);
      chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    chips->addLayout(chipRow);
  }
  ratioRow->addLayout(chips, 1);
  labelled(qvtr("画幅"), ratio, false);

  DateField::Config dateConfig;
  dateConfig.valueFont = qvFont(14, QFont::Medium);
  m_date = new DateField(dateConfig, m_formPage);
  m_date->setDate(m_form.date);
  m_date->onDateChanged = [this](const QDateTime &date) { m_form.date = date; };
  labelled(qvtr("拍摄日期"), m_date);
  m_stack->addWidget(m_formPage);

  // The members and visibility panel, in a scroll area as high as the window allows.
  auto *scroll = new QScrollArea(m_stack);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the members and visibility
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QWidget *window = QApplication::activeWindow();
  scroll->setFixedHeight(scrollHeight(window ? std::optional<int>(window->height()) : std::nullopt));
  auto *panelBody = new QWidget(scroll);
  auto *panelColumn = new QVBoxLayout(panelBody);
  panelColumn->setContentsMargins(24, 22, 24, 22);
  if (editing && panel) {
    if (QWidget *members = m_services.membersPanel(editing, m_services.context)) panelColumn->addWidget(members);
  }
  panelColumn->addStretch(1);
  scroll->setWidget(panelBody);
  panelBody->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  m_permissionPage = scroll;
  m_stack->addWidget(m_permissionPage);

  auto *cancel = makeDialogSecondaryButton(qvtr("取消"), this);
  cancel->setAccessibleName(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] { close(); });
  m_primary = new DialogPrimaryButton(primaryTitle(), false, this);
  m_primary->setAccessibleName(primaryTitle());
  connect(m_primary, &QAbstractButton::clicked, this, [this] { primary(); });
  column->addWidget(new SheetFooter({cancel, m_primary}, this));

  m_alert = new AlertRequest(this);
  m_alert->onDismissed = [this] { m_saveError.reset(); };

  if (m_startOnPermission) m_stack->setCurrentWidget(m_permissionPage);
  refresh();
}

int ProjectSheet::scrollHeight(std::optional<int> windowContentHeight) {
  if (!windowContentHeight) return 440;
  return std::max(240, std::min(*windowContentHeight - 220, 440));
}

QString ProjectSheet::title() const {
  if (!m_editing) return qvtr("新建项目");
  return m_startOnPermission ? qvtr("项目权限") : qvtr("编辑项目");
}

QString ProjectSheet::primaryTitle() const {
  if (!m_editing) return qvtr("创建项目");
  return m_startOnPermission ? qvtr("完成") : qvtr("保存");
}

bool ProjectSheet::hasTabBar() const { return m_tabBar != nullptr; }
bool ProjectSheet::showsSeeds() const { return m_seedRow != nullptr; }

void ProjectSheet::setTab(Tab tab) {
  m_tab = tab;
  refresh();
}

void ProjectSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QPointer<TextField> name(m_name);
  QTimer::singleShot(50, this, [name] {
    if (name && name->isVisible()) name->setFocus();  // not on the permission page, where it is not shown
  });
}

void ProjectSheet::keyPressEvent(QKeyEvent *event) {
  if (m_saving) return;
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_primary->isEnabled()) {
    primary();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProjectSheet::setName(const QString &name) {
  m_form.name = name;
  m_name->setBoundText(name);
  refresh();
}

void ProjectSheet::setType(ProjectType type) {
  m_form.type = type;
  refresh();
}

void ProjectSheet::setOrientation(ProjectOrientation orientation) {
  m_form.orientation = orientation;
  m_viewfinder->setOrientation(orientation);
  refresh();
}

ProjectForm ProjectSheet::form() const { return m_form; }
bool ProjectSheet::canSave() const { return ProjectSave::canSave(m_form.name); }

ProjectSheet::~ProjectSheet() { FeishuImportSheet::removeImportFolder(m_importFolder); }

void ProjectSheet::loadExample() {
  setName(ProjectSeeds::exampleName());
  m_rows = ProjectSeeds::exampleRows();
  m_images.clear();
  refresh();
}

void ProjectSheet::applyFeishuImport(const FeishuImportSheet::Result &result) {
  if (result.folder != m_importFolder) FeishuImportSheet::removeImportFolder(m_importFolder);
  m_importFolder = result.folder;
  m_rows = result.rows;
  m_images = result.images;
  if (m_form.name.trimmed().isEmpty())
    setName(result.title.isEmpty() ? ProjectSeeds::nameAfterImport(m_form.name) : result.title);
  refresh();
}

void ProjectSheet::applyTableImport(const QList<sti::Row> &rows) {
  m_rows = rows;
  m_images.clear();
  const QString name = ProjectSeeds::nameAfterImport(m_form.name);
  if (name != m_form.name) setName(name);
  refresh();
}

QString ProjectSheet::summaryText() const {
  qsizetype images = 0;
  for (const QStringList &files : m_images) images += files.size();
  return ProjectSeeds::summaryText(m_rows.size(), images);
}

void ProjectSheet::refresh() {
  for (int i = 0; i < m_typeButtons.size(); ++i) m_typeButtons.at(i)->setChecked(kAllProjectTypes[i] == m_form.type);
  for (QAbstractButton *chip : std::as_const(m_ratioButtons))
    chip->setChecked(static_cast<RatioChip *>(chip)->orientation == m_form.orientation);
  if (m_tabBar) {
    m_tabButtons.at(0)->setChecked(m_tab == Tab::info);
    m_tabButtons.at(1)->setChecked(m_tab == Tab::visibility);
    m_stack->setCurrentWidget(m_tab == Tab::info ? m_formPage : m_permissionPage);
  }
  if (m_summary) {
    m_summary->setText(summaryText());
    m_summary->setVisible(!m_rows.isEmpty());
  }
  m_primary->setEnabled(m_startOnPermission || canSave());
  for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) w->setEnabled(!m_saving);
  if (!m_saving) m_primary->setEnabled(m_startOnPermission || canSave());
}

void ProjectSheet::close() {
  if (m_saving) return;
  if (const auto dismiss = macSheetDismiss(this)) dismiss();
}

void ProjectSheet::primary() {
  if (m_startOnPermission) {
    close();
    return;
  }
  save();
}

void ProjectSheet::showError(const QString &message) {
  m_saveError = message;
  m_alert->presentMessage(qvtr("无法保存"), message, qvtr("知道了"));
}

void ProjectSheet::save() {
  if (m_saving || !canSave()) return;
  m_saving = true;
  refresh();
  ProjectSave::Environment env{m_services.context, m_services.currentUser, {}, {}};
  const ProjectSave::Outcome outcome =
      m_editing ? ProjectSave::update(env, m_editing, m_form) : ProjectSave::create(env, m_form, m_rows);
  m_saving = false;
  refresh();
  if (!outcome.project) {
    if (outcome.error) showError(*outcome.error);
    return;
  }
  QList<QPointer<Shot>> shots;
  if (!m_editing)
    for (Shot *shot : outcome.project->orderedShots()) shots.append(shot);
  pushSavedProject(outcome.project, &m_services.context, &m_services.client, m_services, shots,
                   m_editing ? QList<QStringList>() : m_images, std::exchange(m_importFolder, QString()));
  QPointer<ProjectSheet> self(this);
  if (m_onCreated) m_onCreated(outcome.project);
  if (self) close();
}
