#include "script/ScriptCompanionPanel.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "script/ScriptCountText.h"
#include "script/ScriptDocSwitcher.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptTextView.h"
#include "script/ScriptViewKit.h"
#include "script/ScriptVoiceoverView.h"
#include "ui/AlertRequest.h"
#include "ui/GhostButton.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

struct ScriptCompanionPanel::Parts {
  QPointer<Project> project;
  QPointer<ScriptDraftSession> session;
  ScriptViewHost host;
  bool floating = false;
  std::optional<QUuid> activeShot;
  QList<QMetaObject::Connection> connections;
  QWidget *titleArea = nullptr;
  QLabel *counts = nullptr;
  GhostButton *split = nullptr;
  ScriptDocSwitcher *switcher = nullptr;
  QLabel *status = nullptr;
  QPushButton *retry = nullptr;
  ScriptDraftEditor *editor = nullptr;
  ScriptVoiceoverView *dialogue = nullptr;
  QStackedLayout *layers = nullptr;
  AlertRequest *alert = nullptr;
  QTimer *refreshTimer = nullptr;
  bool copiedFlash = false;
  std::optional<QPoint> dragStart;

  QList<VoiceoverSegment> segments() const {
    return project ? ProjectScriptUtils::voiceoverSegments(project->liveShots()) : QList<VoiceoverSegment>{};
  }
};

ScriptCompanionPanel::ScriptCompanionPanel(Project *project, ScriptViewHost host, bool floating, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->host = std::move(host);
  d->floating = floating;
  d->alert = new AlertRequest(this);
  d->refreshTimer = new QTimer(this);
  d->refreshTimer->setSingleShot(true);
  d->refreshTimer->setInterval(0);
  connect(d->refreshTimer, &QTimer::timeout, this, &ScriptCompanionPanel::refresh);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!d->session) return;
    if (state == Qt::ApplicationActive) d->session->pull(false);
    else d->session->flush();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (d->session) d->session->flush();
  });
  setAccessibleName(qvtr("脚本"));
  ScriptViewKit::followTheme(this);
  setProject(project);
}

ScriptCompanionPanel::~ScriptCompanionPanel() = default;

ScriptDraftSession *ScriptCompanionPanel::session() const { return d->session; }

void ScriptCompanionPanel::setProject(Project *project) {
  if (d->project == project && d->session) return;
  if (d->session) d->session->flush();
  for (const auto &c : d->connections) disconnect(c);
  d->connections.clear();
  d->project = project;
  d->session = project ? ScriptDraftSession::session(project, d->host.demoMode) : nullptr;
  build();
  if (!d->session) return;
  d->connections << connect(d->session, &ScriptDraftSession::changed, d->refreshTimer, qOverload<>(&QTimer::start));
  d->connections << connect(d->session, &ScriptDraftSession::taskFinished, d->refreshTimer,
                            qOverload<>(&QTimer::start));
  d->connections << connect(project, &ModelObject::changed, this, [this](int field) {
    if (field == Project::scriptContentField && d->session) d->session->pull(false);
  });
  if (ModelContext *context = project->context())
    d->connections << connect(context, &ModelContext::objectsChanged, d->refreshTimer, qOverload<>(&QTimer::start));
  if (isVisible()) d->session->pull(false);
  refresh();
}

void ScriptCompanionPanel::setActiveShotID(const std::optional<QUuid> &shotID) {
  d->activeShot = shotID;
  if (d->dialogue) d->dialogue->setActiveShot(shotID);
}

QList<MenuEntry> ScriptCompanionPanel::moreMenu() {
  QList<MenuEntry> entries;
  if (!d->session) return entries;
  QPointer<ScriptCompanionPanel> self(this);
  const bool voiceover = d->session->voiceoverSelected();
  const QList<VoiceoverSegment> segments = d->segments();
  auto later = [](std::function<void()> action) { return [action] { QTimer::singleShot(0, action); }; };
  if (voiceover) {
    MenuEntry copy = MenuEntry::makeAction(qvtr("复制全文"), later([self, segments] {
      if (self) self->copyToClipboard(ProjectScriptUtils::voiceoverText(segments, qvtr("镜头")));
    }));
    copy.disabled = segments.isEmpty();
    entries << copy;
    if (segments.isEmpty()) {
      MenuEntry none = MenuEntry::makeAction(qvtr("导出"), [] {});
      none.disabled = true;
      entries << none;
    } else {
      std::function<void()> teleprompter;
      if (d->host.openTeleprompter)
        teleprompter = [self, segments] {
          if (!self || !self->d->project) return;
          endScriptEditing();
          self->d->host.openTeleprompter(
              {true, self->d->project->name() + QLatin1Char('-') + qvtr("逐镜台词"), {}, segments});
        };
      entries << ScriptIO::exportMenuEntry(
          [self, segments](ScriptFormat format) {
            if (!self || !self->d->project) return;
            if (auto failure = ScriptIO::exportVoiceover(self->window(), *self->d->project, segments, format))
              self->d->alert->presentMessage(qvtr("导出失败"), *failure, qvtr("知道了"));
          },
          teleprompter);
    }
  } else {
    MenuEntry copy = MenuEntry::makeAction(qvtr("复制全文"), later([self] {
      if (self && self->d->session) self->copyToClipboard(ProjectScriptUtils::plainText(self->d->session->editorText()));
    }));
    copy.disabled = ProjectScriptUtils::trimmed(d->session->editorText()).isEmpty();
    entries << copy;
    std::function<void()> teleprompter;
    if (d->host.openTeleprompter)
      teleprompter = [self] {
        if (!self || !self->d->session) return;
        endScriptEditing();
        self->d->session->flush();
        self->d->host.openTeleprompter({false, self->d->session->exportTitle(self->d->session->selectedRow()),
                                        self->d->session->editorText(), {}});
      };
    entries << ScriptIO::exportMenuEntry(
        [self](ScriptFormat format) {
          if (!self || !self->d->session) return;
          self->d->session->flush();
          if (auto failure = ScriptIO::exportDocument(self->window(), *self->d->session,
                                                      self->d->session->selectedRow(), format))
            self->d->alert->presentMessage(qvtr("导出失败"), *failure, qvtr("知道了"));
        },
        teleprompter);
  }
  if (d->host.canEdit) {
    entries << MenuEntry::makeDivider();
    entries << MenuEntry::makeAction(qvtr("导入文件为新文稿…"), later([self] {
      if (!self || !self->d->session) return;
      try {
        const auto file = ScriptIO::pickImportFile(self->window());
        if (file) self->d->session->newDocument(file->title, file->text, false);
      } catch (...) {
        self->d->alert->presentMessage(qvtr("无法导入这个文件"),
                                       ScriptIO::importErrorMessage(std::current_exception()), qvtr("知道了"));
      }
    }));
  }
  entries << MenuEntry::makeDivider();
  entries << MenuEntry::makeAction(qvtr("在脚本页打开"), later([self] {
    if (self && self->d->host.openScriptPage) self->d->host.openScriptPage();
  }));
  return entries;
}

void ScriptCompanionPanel::build() {
  qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
  delete layout();
  if (!d->session) return;
  ScriptDraftSession *session = d->session;
  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto *header = new QWidget(this);
  header->setFixedHeight(34 + 12);
  auto *hb = new QHBoxLayout(header);
  hb->setContentsMargins(14, 8, 10, 4);
  hb->setSpacing(2);
  d->titleArea = new QWidget(header);
  auto *ta = new QVBoxLayout(d->titleArea);
  ta->setContentsMargins(0, 0, 0, 0);
  ta->setSpacing(2);
  ta->addWidget(label(qvtr("脚本"), 13, QFont::DemiBold, Role::textPrimary, d->titleArea));
  d->counts = label(QString(), 11, QFont::Normal, Role::textTertiary, d->titleArea);
  ta->addWidget(d->counts);
  if (d->floating) {
    d->titleArea->setCursor(Qt::OpenHandCursor);
    d->titleArea->setToolTip(qvtr("拖动标题栏移动悬浮窗"));
    d->titleArea->installEventFilter(this);
  }
  hb->addWidget(d->titleArea, 1);
  d->split = ScriptViewKit::iconButton(QStringLiteral("rectangle.split.1x2"),
                                       qvtr("批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头"), 24, 22, 11, header);
  connect(d->split, &QAbstractButton::clicked, this, [this] {
    if (!d->session || !d->host.batchSplit) return;
    d->session->flush();
    d->host.batchSplit();
  });
  hb->addWidget(d->split);
  auto *open = ScriptViewKit::iconButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), qvtr("在脚本页打开"),
                                         24, 22, 11, header);
  connect(open, &QAbstractButton::clicked, this, [this] {
    if (d->host.openScriptPage) d->host.openScriptPage();
  });
  hb->addWidget(open);
  auto *dock = ScriptViewKit::iconButton(
      d->floating ? QStringLiteral("rectangle.lefthalf.inset.filled") : QStringLiteral("macwindow.on.rectangle"),
      d->floating ? qvtr("停靠到左侧") : qvtr("变为悬浮窗"), 24, 22, 11, header);
  connect(dock, &QAbstractButton::clicked, this, [this] {
    if (d->host.toggleFloating) d->host.toggleFloating();
  });
  hb->addWidget(dock);
  auto *close = ScriptViewKit::iconButton(QStringLiteral("xmark"), qvtr("关闭"), 24, 22, 11, header);
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (d->host.close) d->host.close();
  });
  hb->addWidget(close);
  col->addWidget(header);

  auto *switchRow = new QWidget(this);
  switchRow->setFixedHeight(32);
  auto *sr = new QHBoxLayout(switchRow);
  sr->setContentsMargins(8, 0, 8, 6);
  sr->setSpacing(4);
  QPointer<ScriptDraftSession> guard = session;
  const bool canEdit = d->host.canEdit;
  d->switcher = new ScriptDocSwitcher(session, canEdit, [guard] {
    if (guard) guard->newDocument(QString(), QString(), false);
  }, switchRow);
  sr->addWidget(d->switcher);
  sr->addStretch(1);
  d->status = label(QString(), 11, QFont::Normal, Role::textTertiary, switchRow);
  sr->addWidget(d->status);
  d->retry = new QPushButton(switchRow);
  d->retry->setFlat(true);
  d->retry->setAccessibleName(qvtr("重试"));
  d->retry->setCursor(Qt::PointingHandCursor);
  connect(d->retry, &QPushButton::clicked, this, [this] {
    if (d->session) d->session->retrySave();
  });
  sr->addWidget(d->retry);
  sr->addWidget(new ScriptIconMenu(QStringLiteral("ellipsis"), qvtr("更多"), QSize(24, 22), 11,
                                   [this] { return moreMenu(); }, true, switchRow));
  col->addWidget(switchRow);

  auto *hairline = new QWidget(this);
  hairline->setFixedHeight(1);
  hairline->setObjectName(QStringLiteral("hairline"));
  col->addWidget(hairline);

  auto *area = new QWidget(this);
  d->layers = new QStackedLayout(area);
  d->layers->setStackingMode(QStackedLayout::StackAll);
  d->editor = new ScriptDraftEditor(session, canEdit, true, 10, area);
  d->editor->setShotActions(d->host.shotActions);
  d->dialogue = new ScriptVoiceoverView(d->project, true, area);
  d->dialogue->onOpenShot = [this](Shot *shot) {
    if (shot && d->host.openShot) d->host.openShot(shot);
  };
  d->dialogue->setActiveShot(d->activeShot);
  d->layers->addWidget(d->editor);
  d->layers->addWidget(d->dialogue);
  col->addWidget(area, 1);
}

void ScriptCompanionPanel::copyToClipboard(const QString &text) {
  QApplication::clipboard()->setText(text);
  d->copiedFlash = true;
  refresh();
  QTimer::singleShot(1400, this, [this] {
    d->copiedFlash = false;
    refresh();
  });
}

void ScriptCompanionPanel::refresh() {
  ScriptDraftSession *s = d->session;
  if (!s) return;
  const bool voiceover = s->voiceoverSelected();
  const QList<VoiceoverSegment> segments = d->segments();
  const QList<ScriptDraftSession::Row> rows = s->rows();
  QString shown;
  if (voiceover) {
    QStringList texts;
    for (const VoiceoverSegment &seg : segments) texts << seg.text;
    shown = texts.join(QLatin1Char('\n'));
  } else {
    shown = s->editorText();
  }
  const ProjectScriptUtils::Count count = ProjectScriptUtils::characterCount(shown);
  d->counts->setVisible(count.count >= 1);
  d->counts->setText(characterCountText(count.count) + QStringLiteral(" · ") + readingTimeText(count.seconds));
  d->split->setVisible(!voiceover && d->host.canEdit && !rows.isEmpty() && bool(d->host.batchSplit));
  d->switcher->setVoiceoverCount(int(segments.size()));
  d->switcher->updateGeometry();
  d->switcher->update();

  d->retry->hide();
  d->status->show();
  QString status;
  if (d->copiedFlash) status = qvtr("已复制");
  else if (voiceover) status.clear();
  else if (!d->host.canEdit) status = qvtr("只读");
  else {
    switch (s->saveState()) {
    case ScriptDraftSession::SaveState::saving: status = qvtr("保存中…"); break;
    case ScriptDraftSession::SaveState::saved: status = qvtr("已保存"); break;
    case ScriptDraftSession::SaveState::failed:
      d->status->hide();
      d->retry->setText(qvtr("未能保存") + QStringLiteral(" · ") + qvtr("重试"));
      d->retry->show();
      break;
    case ScriptDraftSession::SaveState::idle: break;
    }
  }
  d->status->setText(status);
  if (!d->copiedFlash && !voiceover && !d->host.canEdit)
    d->status->setText(QStringLiteral("🔒 ") + status);
  d->editor->setTopInset(d->host.canEdit || !rows.isEmpty() ? std::optional<int>(10) : std::nullopt);
  d->editor->refresh();
  d->dialogue->setSegments(segments);
  d->layers->setCurrentWidget(voiceover ? static_cast<QWidget *>(d->dialogue) : d->editor);
  d->editor->setVisible(!voiceover);
  d->dialogue->setVisible(voiceover);
  update();
}

void ScriptCompanionPanel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (d->session) d->session->pull(false);
}

void ScriptCompanionPanel::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (d->session) d->session->flush();
}

void ScriptCompanionPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  p.fillPath(card, ThemeColors::surface());
  p.setPen(QPen(ThemeColors::border(), 1));
  p.drawPath(card);
  if (QWidget *hairline = findChild<QWidget *>(QStringLiteral("hairline")))
    p.fillRect(hairline->geometry(), ThemeColors::color(Role::border, 0.7));
}

bool ScriptCompanionPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == d->titleArea && d->floating) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) d->dragStart = mouse->globalPosition().toPoint();
      return true;
    case QEvent::MouseMove:
      if (d->dragStart) {
        const QPoint delta = mouse->globalPosition().toPoint() - *d->dragStart;
        if (delta.manhattanLength() >= 1 && onHeaderDrag) onHeaderDrag(delta);
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (d->dragStart) {
        d->dragStart.reset();
        if (onHeaderDragEnd) onHeaderDragEnd();
      }
      return true;
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget *makeScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent) {
  return new ScriptCompanionPanel(project, std::move(host), false, parent);
}
