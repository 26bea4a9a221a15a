#include "script/ScriptPage.h"

#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptCountText.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptEditingHub.h"
#include "script/ScriptEditorView.h"
#include "script/ScriptIO.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr auto kSidebarCollapsedKey = "mac.script.sidebarCollapsed";
constexpr int kSidebarWidth = 220;

QToolButton *toolButton(const QString &text, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(text);
  b->setAccessibleName(text);
  b->setAutoRaise(true);
  return b;
}

QString countLine(const QString &markdown) {
  const ProjectScriptUtils::Count c = ProjectScriptUtils::characterCount(markdown);
  return characterCountText(c.count) + QStringLiteral(" · ") + readingTimeText(c.seconds);
}

QString saveStateText(ScriptDraftSession::SaveState state) {
  switch (state) {
  case ScriptDraftSession::SaveState::saving: return qvtr("保存中…");
  case ScriptDraftSession::SaveState::saved: return qvtr("已保存");
  case ScriptDraftSession::SaveState::failed: return qvtr("未能保存");
  case ScriptDraftSession::SaveState::idle: break;
  }
  return {};
}

void copyPlain(const QString &markdown, QLabel *flash) {
  QApplication::clipboard()->setText(ProjectScriptUtils::plainText(markdown));
  flash->setText(qvtr("已复制"));
  QTimer::singleShot(1400, flash, [flash] { flash->clear(); });
}

void showExportMenu(QWidget *anchor, ScriptDraftSession *session, QLabel *message) {
  QMenu menu(anchor);
  for (const ScriptFormat format : ScriptIO::exportFormats()) {
    menu.addAction(ScriptIO::formatLabel(format), anchor, [anchor, session, message, format] {
      session->flush();
      if (const auto failure = ScriptIO::exportDocument(anchor->window(), *session, std::nullopt, format))
        message->setText(*failure);
    });
  }
  menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void importInto(QWidget *parent, ScriptDraftSession *session, QLabel *message) {
  try {
    const std::optional<ScriptIO::Imported> file = ScriptIO::pickImportFile(parent->window());
    if (file) session->newDocument(file->title, file->text, false);
  } catch (...) {
    message->setText(ScriptIO::importErrorMessage(std::current_exception()));
  }
}

// Keeps a label's colour on a theme role.
void tint(QWidget *w, ThemeColors::Role role) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ThemeColors::color(role));
  w->setPalette(p);
}

}  // namespace

// --- Page -----------------------------------------------------------------------------------

struct ScriptPage::Parts {
  QPointer<ScriptDraftSession> session;
  QPointer<Project> project;
  ScriptViewHost host;
  QWidget *sidebar = nullptr;
  QListWidget *list = nullptr;
  QPushButton *voiceoverRow = nullptr;
  QLineEdit *title = nullptr;
  QLabel *counts = nullptr;
  QLabel *state = nullptr;
  QToolButton *retry = nullptr;
  QLabel *message = nullptr;
  QStackedWidget *stack = nullptr;
  ScriptEditorView *editor = nullptr;
  QListWidget *voiceover = nullptr;
  bool filling = false;
};

ScriptPage::ScriptPage(Project *project, ScriptViewHost host, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->project = project;
  d->host = std::move(host);
  d->session = ScriptDraftSession::session(project, d->host.demoMode);
  setAutoFillBackground(true);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // Document list.
  d->sidebar = new QWidget(this);
  d->sidebar->setFixedWidth(kSidebarWidth);
  auto *side = new QVBoxLayout(d->sidebar);
  side->setContentsMargins(Tokens::Space::md, Tokens::Space::md, Tokens::Space::md, Tokens::Space::md);
  auto *heading = new QLabel(qvtr("文稿"), d->sidebar);
  QFont hf = heading->font();
  hf.setBold(true);
  heading->setFont(hf);
  side->addWidget(heading);
  d->voiceoverRow = new QPushButton(qvtr("逐镜台词"), d->sidebar);
  d->voiceoverRow->setFlat(true);
  d->voiceoverRow->setCheckable(true);
  d->voiceoverRow->setAccessibleName(qvtr("逐镜台词"));
  side->addWidget(d->voiceoverRow);
  d->list = new QListWidget(d->sidebar);
  d->list->setAccessibleName(qvtr("文稿列表"));
  d->list->setFrameShape(QFrame::NoFrame);
  d->list->setDragDropMode(d->host.canEdit ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
  d->list->setContextMenuPolicy(Qt::CustomContextMenu);
  side->addWidget(d->list, 1);
  auto *add = new QPushButton(qvtr("新建文稿"), d->sidebar);
  add->setAccessibleName(qvtr("新建文稿"));
  add->setEnabled(d->host.canEdit);
  side->addWidget(add);
  row->addWidget(d->sidebar);

  // Toolbar and editor.
  auto *main = new QWidget(this);
  auto *col = new QVBoxLayout(main);
  col->setContentsMargins(Tokens::Space::lg, Tokens::Space::md, Tokens::Space::lg, Tokens::Space::md);
  auto *bar = new QHBoxLayout;
  auto *toggle = toolButton(qvtr("文稿列表"), main);
  bar->addWidget(toggle);
  d->title = new QLineEdit(main);
  d->title->setPlaceholderText(qvtr("未命名文稿"));
  d->title->setAccessibleName(qvtr("文稿标题"));
  d->title->setFrame(false);
  QFont tf = d->title->font();
  tf.setPointSizeF(Tokens::Type::title + 3);
  tf.setBold(true);
  d->title->setFont(tf);
  d->title->setReadOnly(!d->host.canEdit);
  bar->addWidget(d->title, 1);
  d->counts = new QLabel(main);
  bar->addWidget(d->counts);
  d->state = new QLabel(main);
  bar->addWidget(d->state);
  d->retry = toolButton(qvtr("重试"), main);
  bar->addWidget(d->retry);
  auto *importButton = toolButton(qvtr("导入"), main);
  importButton->setEnabled(d->host.canEdit);
  bar->addWidget(importButton);
  auto *exportButton = toolButton(qvtr("导出"), main);
  bar->addWidget(exportButton);
  auto *copy = toolButton(qvtr("复制"), main);
  bar->addWidget(copy);
  if (d->host.batchSplit) {
    auto *split = toolButton(qvtr("拆分为镜头"), main);
    bar->addWidget(split);
    connect(split, &QToolButton::clicked, this, [this] {
      d->session->flush();
      d->host.batchSplit();
    });
  }
  col->addLayout(bar);
  d->message = new QLabel(main);
  d->message->setWordWrap(true);
  col->addWidget(d->message);
  d->stack = new QStackedWidget(main);
  d->editor = new ScriptEditorView(d->session, d->host.canEdit, 15, d->stack);
  d->voiceover = new QListWidget(d->stack);
  d->voiceover->setAccessibleName(qvtr("逐镜台词"));
  d->voiceover->setFrameShape(QFrame::NoFrame);
  d->voiceover->setWordWrap(true);
  d->stack->addWidget(d->editor);
  d->stack->addWidget(d->voiceover);
  col->addWidget(d->stack, 1);
  row->addWidget(main, 1);

  d->sidebar->setVisible(!Preferences::standard().boolValue(QString::fromLatin1(kSidebarCollapsedKey)).value_or(false));

  connect(toggle, &QToolButton::clicked, this, [this] {
    const bool collapsed = d->sidebar->isVisible();
    Preferences::standard().setValue(QString::fromLatin1(kSidebarCollapsedKey), collapsed);
    d->sidebar->setVisible(!collapsed);
  });
  connect(add, &QPushButton::clicked, this, [this] { d->session->newDocument(); });
  connect(d->voiceoverRow, &QPushButton::clicked, this, [this] {
    d->session->flush();
    d->session->setVoiceoverSelected(true);
  });
  connect(d->list, &QListWidget::currentRowChanged, this, [this](int index) {
    if (d->filling || index < 0) return;
    const QList<ScriptDraftSession::Row> rows = d->session->rows();
    if (index < rows.size()) d->session->select(rows[index].id);
  });
  connect(d->list->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex &, int start, int, const QModelIndex &, int destination) {
            if (d->filling) return;
            d->session->move({start}, destination);
            QTimer::singleShot(0, this, [this] { refresh(); });
          });
  connect(d->list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    const int index = d->list->row(d->list->itemAt(pos));
    const QList<ScriptDraftSession::Row> rows = d->session->rows();
    if (index < 0 || index >= rows.size() || !d->host.canEdit) return;
    const ScriptDraftSession::Row target = rows[index];
    QMenu menu(this);
    menu.addAction(qvtr("创建副本"), this, [this, target] { d->session->duplicate(target); });
    menu.addAction(qvtr("删除"), this, [this, target] { d->session->deleteDocument(target.id); });
    menu.exec(d->list->viewport()->mapToGlobal(pos));
  });
  connect(d->title, &QLineEdit::textEdited, this, [this](const QString &text) { d->session->editTitle(text); });
  connect(d->title, &QLineEdit::editingFinished, this, [this] { d->session->flush(); });
  connect(&ScriptEditingHub::shared(), &ScriptEditingHub::endEditing, this, [this] {
    if (d->title->hasFocus()) d->session->editTitle(d->title->text());
  });
  connect(d->retry, &QToolButton::clicked, this, [this] { d->session->retrySave(); });
  connect(importButton, &QToolButton::clicked, this, [this] { importInto(this, d->session, d->message); });
  connect(exportButton, &QToolButton::clicked, this,
          [this, exportButton] { showExportMenu(exportButton, d->session, d->message); });
  connect(copy, &QToolButton::clicked, this, [this] {
    if (d->session->voiceoverSelected() && d->project)
      copyPlain(ProjectScriptUtils::voiceoverText(ProjectScriptUtils::voiceoverSegments(d->project->liveShots()),
                                                  qvtr("镜头")), d->message);
    else
      copyPlain(d->session->editorText(), d->message);
  });
  connect(d->voiceover, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
    if (!d->host.openShot || !d->project) return;
    const QUuid id(item->data(Qt::UserRole).toString());
    for (Shot *shot : d->project->liveShots())
      if (shot->remoteID() == id) d->host.openShot(shot);
  });
  connect(d->session, &ScriptDraftSession::changed, this, &ScriptPage::refresh);
  connect(d->session, &ScriptDraftSession::taskFinished, this, &ScriptPage::refresh);
  refresh();
}

ScriptPage::~ScriptPage() = default;

ScriptDraftSession *ScriptPage::session() const { return d->session; }

void ScriptPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (d->session) d->session->pull(false);
}

void ScriptPage::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (d->session) d->session->flush();
}

void ScriptPage::refresh() {
  ScriptDraftSession *s = d->session;
  if (!s) return;
  d->filling = true;
  const QList<ScriptDraftSession::Row> rows = s->rows();
  const std::optional<ScriptDraftSession::Row> selected = s->selectedRow();
  d->list->clear();
  for (const ScriptDraftSession::Row &row : rows) {
    const QString content = s->liveContent(row);
    auto *item = new QListWidgetItem(ScriptDraftSession::displayTitle(s->liveTitle(row)) + QLatin1Char('\n') +
                                     characterCountText(ProjectScriptUtils::characterCount(content).count));
    item->setSizeHint(QSize(kSidebarWidth - 2 * Tokens::Space::md, 44));
    d->list->addItem(item);
    if (!s->voiceoverSelected() && selected && selected->id == row.id) d->list->setCurrentItem(item);
  }
  d->filling = false;
  d->voiceoverRow->setChecked(s->voiceoverSelected());

  if (!d->title->hasFocus()) d->title->setText(s->editorTitle());
  d->title->setVisible(!s->voiceoverSelected());
  d->state->setText(saveStateText(s->saveState()));
  tint(d->state, s->saveState() == ScriptDraftSession::SaveState::failed ? ThemeColors::Role::danger
                                                                        : ThemeColors::Role::textSecondary);
  d->retry->setVisible(s->saveState() == ScriptDraftSession::SaveState::failed);
  tint(d->counts, ThemeColors::Role::textSecondary);
  if (const std::optional<QString> error = s->actionError()) {
    d->message->setText(*error);
    s->clearActionError();
  }
  if (s->voiceoverSelected()) {
    d->stack->setCurrentWidget(d->voiceover);
    d->voiceover->clear();
    const QList<VoiceoverSegment> segments =
        d->project ? ProjectScriptUtils::voiceoverSegments(d->project->liveShots()) : QList<VoiceoverSegment>{};
    QString all;
    for (const VoiceoverSegment &seg : segments) {
      auto *item = new QListWidgetItem(qvtr("镜头") + QLatin1Char(' ') + seg.shotNumber + QLatin1Char('\n') +
                                       ProjectScriptUtils::plainText(seg.text));
      item->setData(Qt::UserRole, seg.shotID.toString());
      d->voiceover->addItem(item);
      all += seg.text + QLatin1Char('\n');
    }
    if (segments.isEmpty()) d->voiceover->addItem(qvtr("镜头的台词会按顺序显示在这里。"));
    d->counts->setText(countLine(all));
  } else {
    d->stack->setCurrentWidget(d->editor);
    d->editor->reload();
    d->counts->setText(countLine(s->editorText()));
  }
  if (s->titleFocusRequest() > 0 && d->title->property("focusRequest").toInt() != s->titleFocusRequest()) {
    d->title->setProperty("focusRequest", s->titleFocusRequest());
    d->title->setFocus();
    d->title->selectAll();
  }
}

// --- Companion ------------------------------------------------------------------------------

struct ScriptCompanionPanel::Parts {
  QPointer<ScriptDraftSession> session;
  QPointer<Project> project;
  ScriptViewHost host;
  QComboBox *switcher = nullptr;
  ScriptEditorView *editor = nullptr;
  QLabel *counts = nullptr;
  QLabel *state = nullptr;
  QLabel *message = nullptr;
  bool filling = false;
};

ScriptCompanionPanel::ScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->project = project;
  d->host = std::move(host);
  d->session = ScriptDraftSession::session(project, d->host.demoMode);
  setAttribute(Qt::WA_TranslucentBackground);

  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(Tokens::Space::lg, Tokens::Space::md, Tokens::Space::lg, Tokens::Space::md);
  auto *head = new QHBoxLayout;
  auto *label = new QLabel(qvtr("剧本"), this);
  QFont hf = label->font();
  hf.setBold(true);
  label->setFont(hf);
  head->addWidget(label);
  d->switcher = new QComboBox(this);
  d->switcher->setAccessibleName(qvtr("切换文稿"));
  d->switcher->setToolTip(qvtr("切换文稿"));
  head->addWidget(d->switcher, 1);
  auto *open = toolButton(qvtr("打开剧本页"), this);
  head->addWidget(open);
  auto *copy = toolButton(qvtr("复制"), this);
  head->addWidget(copy);
  auto *close = toolButton(qvtr("关闭"), this);
  head->addWidget(close);
  col->addLayout(head);
  d->editor = new ScriptEditorView(d->session, d->host.canEdit, 14, this);
  d->editor->viewport()->setAutoFillBackground(false);
  d->editor->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  col->addWidget(d->editor, 1);
  auto *foot = new QHBoxLayout;
  d->counts = new QLabel(this);
  foot->addWidget(d->counts, 1);
  d->state = new QLabel(this);
  foot->addWidget(d->state);
  col->addLayout(foot);
  d->message = new QLabel(this);
  d->message->setWordWrap(true);
  col->addWidget(d->message);

  connect(d->switcher, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (d->filling || index < 0) return;
    const QList<ScriptDraftSession::Row> rows = d->session->rows();
    if (index < rows.size()) d->session->select(rows[index].id);
  });
  connect(open, &QToolButton::clicked, this, [this] {
    if (d->host.openScriptPage) d->host.openScriptPage();
  });
  connect(close, &QToolButton::clicked, this, [this] {
    if (d->host.close) d->host.close();
  });
  connect(copy, &QToolButton::clicked, this, [this] { copyPlain(d->session->editorText(), d->message); });
  connect(d->session, &ScriptDraftSession::changed, this, &ScriptCompanionPanel::refresh);
  connect(d->session, &ScriptDraftSession::taskFinished, this, &ScriptCompanionPanel::refresh);
  refresh();
}

ScriptCompanionPanel::~ScriptCompanionPanel() = default;

ScriptDraftSession *ScriptCompanionPanel::session() const { return d->session; }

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
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(ThemeColors::border(), Tokens::Line::hairline));
  p.setBrush(ThemeColors::surface());
  p.drawRoundedRect(card, Tokens::Radius::sheet, Tokens::Radius::sheet);
}

void ScriptCompanionPanel::refresh() {
  ScriptDraftSession *s = d->session;
  if (!s) return;
  d->filling = true;
  d->switcher->clear();
  const QList<ScriptDraftSession::Row> rows = s->rows();
  const std::optional<ScriptDraftSession::Row> selected = s->selectedRow();
  for (const ScriptDraftSession::Row &row : rows) {
    d->switcher->addItem(ScriptDraftSession::displayTitle(s->liveTitle(row)));
    if (selected && selected->id == row.id) d->switcher->setCurrentIndex(d->switcher->count() - 1);
  }
  if (rows.isEmpty()) d->switcher->addItem(ScriptDraftSession::displayTitle(s->editorTitle()));
  d->filling = false;
  d->editor->reload();
  d->counts->setText(countLine(s->editorText()));
  tint(d->counts, ThemeColors::Role::textSecondary);
  d->state->setText(saveStateText(s->saveState()));
  tint(d->state, s->saveState() == ScriptDraftSession::SaveState::failed ? ThemeColors::Role::danger
                                                                        : ThemeColors::Role::textSecondary);
}

QWidget *makeScriptPage(Project *project, ScriptViewHost host, QWidget *parent) {
  return new ScriptPage(project, std::move(host), parent);
}

QWidget *makeScriptCompanionPanel(Project *project, ScriptViewHost host, QWidget *parent) {
  return new ScriptCompanionPanel(project, std::move(host), parent);
}
