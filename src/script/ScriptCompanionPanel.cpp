#include "script/ScriptCompanionPanel.h"
#include "richtext/MarkdownPlainText.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "script/ScriptDocSwitcher.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptTextView.h"
#include "script/ScriptViewKit.h"
#include "script/ScriptViewSession.h"
#include "script/ScriptVoiceoverView.h"
#include "ui/GhostButton.h"
#include "ui/KitPaint.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

namespace {

// The save-retry button: "未能保存" in the danger colour, then " · " and "重试" in the text colour.
class RetryButton final : public QAbstractButton {
public:
  explicit RetryButton(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(qvtr("重试"));
    setToolTip(qvtr("重试"));
  }
  QString failedText() const { return qvtr("未能保存"); }
  QString retryText() const { return QStringLiteral(" · ") + qvtr("重试"); }
  QSize sizeHint() const override {
    const QFontMetrics fm(qvFont(11, QFont::Medium));
    return {fm.horizontalAdvance(failedText()) + fm.horizontalAdvance(retryText()) + 2, fm.height() + 4};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QFont font = qvFont(11, QFont::Medium);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int baseline = (height() + fm.ascent() - fm.descent()) / 2;
    p.setPen(ThemeColors::danger());
    p.drawText(QPoint(0, baseline), failedText());
    p.setPen(ThemeColors::textPrimary());
    p.drawText(QPoint(fm.horizontalAdvance(failedText()), baseline), retryText());
  }
};

}  // namespace

struct ScriptCompanionPanel::Parts {
  ScriptViewSession *view = nullptr;
  ScriptViewHost host;
  bool floating = false;
  std::optional<QUuid> activeShot;
  QWidget *titleArea = nullptr;
  QLabel *counts = nullptr;
  GhostButton *split = nullptr;
  ScriptDocSwitcher *switcher = nullptr;
  QLabel *lock = nullptr;
  QLabel *status = nullptr;
  QAbstractButton *retry = nullptr;
  ScriptDraftEditor *editor = nullptr;
  ScriptVoiceoverView *dialogue = nullptr;
  QStackedLayout *layers = nullptr;
  std::optional<QPoint> dragStart;

  ScriptDraftSession *session() const { return view->session(); }
};

ScriptCompanionPanel::ScriptCompanionPanel(Project *project, ScriptViewHost host, bool floating, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->host = std::move(host);
  d->floating = floating;
  d->view = new ScriptViewSession(this, d->host.demoMode, [this] { build(); }, [this] { refresh(); });
  setAccessibleName(qvtr("脚本"));
  ScriptViewKit::followTheme(this);
  setProject(project);
}

ScriptCompanionPanel::~ScriptCompanionPanel() = default;

ScriptDraftSession *ScriptCompanionPanel::session() const { return d->session(); }

void ScriptCompanionPanel::setProject(Project *project) { d->view->setProject(project); }

void ScriptCompanionPanel::setActiveShotID(const std::optional<QUuid> &shotID) {
  d->activeShot = shotID;
  if (d->dialogue) d->dialogue->setActiveShot(shotID);
}

void ScriptCompanionPanel::setShotActions(std::optional<ScriptShotActions> actions) {
  d->host.shotActions = actions;
  if (d->editor) d->editor->setShotActions(std::move(actions));
}

QList<MenuEntry> ScriptCompanionPanel::moreMenu() {
  ScriptDraftSession *session = d->session();
  if (!session) return {};
  if (session->voiceoverSelected()) return d->view->voiceoverMenu(d->host.openTeleprompter) + commonMenuEntries();
  QPointer<ScriptCompanionPanel> self(this);
  QList<MenuEntry> entries;
  MenuEntry copy = MenuEntry::makeAction(qvtr("复制全文"), [self] {
    QTimer::singleShot(0, self, [self] {
      if (self && self->session()) self->d->view->copyToClipboard(MarkdownPlainText::plainText(self->session()->editorText()));
    });
  });
  copy.disabled = ProjectScriptUtils::trimmed(session->editorText()).isEmpty();
  entries << copy;
  std::function<void()> teleprompter;
  if (d->host.openTeleprompter)
    teleprompter = [self] {
      if (self && self->session())
        self->d->view->openDocumentTeleprompter(self->d->host.openTeleprompter, self->session()->selectedRow());
    };
  entries << ScriptIO::exportMenuEntry(
      [self](ScriptFormat format) {
        if (!self || !self->session()) return;
        self->session()->flush();
        self->d->view->reportExportFailure(
            ScriptIO::exportDocument(self->window(), *self->session(), self->session()->selectedRow(), format));
      },
      teleprompter);
  return entries + commonMenuEntries();
}

QList<MenuEntry> ScriptCompanionPanel::commonMenuEntries() {
  QPointer<ScriptCompanionPanel> self(this);
  QList<MenuEntry> entries;
  if (d->host.canEdit) {
    entries << MenuEntry::makeDivider();
    entries << MenuEntry::makeAction(qvtr("导入文件为新文稿…"), [self] {
      QTimer::singleShot(0, self, [self] {
        if (self) self->d->view->importAsNewDocument();
      });
    });
  }
  entries << MenuEntry::makeDivider();
  entries << MenuEntry::makeAction(qvtr("在脚本页打开"), [self] {
    QTimer::singleShot(0, self, [self] {
      if (self && self->d->host.openScriptPage) self->d->host.openScriptPage();
    });
  });
  return entries;
}

void ScriptCompanionPanel::build() {
  qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
  delete layout();
  ScriptDraftSession *session = d->session();
  if (!session) return;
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
    if (!d->session() || !d->host.batchSplit) return;
    d->session()->flush();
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
  d->lock = new QLabel(switchRow);
  d->lock->setObjectName(QStringLiteral("readOnlyLock"));
  d->lock->hide();
  sr->addWidget(d->lock);
  d->status = label(QString(), 11, QFont::Normal, Role::textTertiary, switchRow);
  sr->addWidget(d->status);
  d->retry = new RetryButton(switchRow);
  connect(d->retry, &QPushButton::clicked, this, [this] {
    if (d->session()) d->session()->retrySave();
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
  d->dialogue = new ScriptVoiceoverView(d->view->project(), true, area);
  d->dialogue->onOpenShot = [this](Shot *shot) {
    if (shot && d->host.openShot) d->host.openShot(shot);
  };
  d->dialogue->setActiveShot(d->activeShot);
  d->layers->addWidget(d->editor);
  d->layers->addWidget(d->dialogue);
  col->addWidget(area, 1);
}

void ScriptCompanionPanel::refresh() {
  ScriptDraftSession *s = d->session();
  if (!s) return;
  const bool voiceover = s->voiceoverSelected();
  const QList<VoiceoverSegment> segments = d->view->segments();
  const QList<ScriptDraftSession::Row> rows = s->rows();
  d->view->showCounts(d->counts, voiceover, segments);
  d->split->setVisible(!voiceover && d->host.canEdit && !rows.isEmpty() && bool(d->host.batchSplit));
  d->switcher->setVoiceoverCount(int(segments.size()));
  d->switcher->updateGeometry();
  d->switcher->update();

  d->retry->hide();
  d->status->show();
  QString status;
  const bool copiedFlash = d->view->copiedFlash();
  if (copiedFlash) status = qvtr("已复制");
  else if (voiceover) status.clear();
  else if (!d->host.canEdit) status = qvtr("只读");
  else {
    switch (s->saveState()) {
    case ScriptDraftSession::SaveState::saving: status = qvtr("保存中…"); break;
    case ScriptDraftSession::SaveState::saved: status = qvtr("已保存"); break;
    case ScriptDraftSession::SaveState::failed:
      d->status->hide();
      d->retry->updateGeometry();
      d->retry->show();
      break;
    case ScriptDraftSession::SaveState::idle: break;
    }
  }
  d->status->setText(status);
  const bool readOnly = !copiedFlash && !voiceover && !d->host.canEdit;
  if (readOnly)
    d->lock->setPixmap(Symbols::pixmap(QStringLiteral("lock"), 10, ThemeColors::textTertiary(), devicePixelRatioF()));
  d->lock->setVisible(readOnly);
  d->editor->setTopInset(d->host.canEdit || !rows.isEmpty() ? std::optional<int>(10) : std::nullopt);
  d->editor->refresh();
  d->dialogue->setSegments(segments);
  d->layers->setCurrentWidget(voiceover ? static_cast<QWidget *>(d->dialogue) : d->editor);
  d->editor->setVisible(!voiceover);
  d->dialogue->setVisible(voiceover);
  update();
}

void ScriptCompanionPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  KitPaint::outlinedBox(p, rect(), 12, ThemeColors::surface(), ThemeColors::border());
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
