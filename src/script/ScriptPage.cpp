#include "script/ScriptPage.h"
#include "richtext/MarkdownPlainText.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "script/ScriptDocumentList.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptEditingHub.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptTextView.h"
#include "script/ScriptViewKit.h"
#include "script/ScriptViewSession.h"
#include "script/ScriptVoiceoverView.h"
#include "ui/Motion.h"
#include "ui/RollingLabel.h"
#include "ui/Fonts.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/GhostButton.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

namespace {

// The loaded document as stored (also a soft-deleted one), or null.
const ProjectScript *storedDocument(const Project *project, const QUuid &id) {
  if (!project || id.isNull()) return nullptr;
  for (const ProjectScript *script : project->scripts())
    if (script->id() == id && script->context()) return script;
  return nullptr;
}

QWidget *statusLabel(const QString &symbol, const QString &text, Role role, QWidget *parent) {
  auto *w = new QWidget(parent);
  auto *row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  if (!symbol.isEmpty()) {
    auto *icon = new QLabel(w);
    icon->setPixmap(Symbols::pixmap(symbol, 10, ThemeColors::color(role), w->devicePixelRatioF()));
    icon->setObjectName(symbol);
    row->addWidget(icon);
  }
  row->addWidget(label(text, 12, QFont::Medium, role, w));
  return w;
}

}  // namespace

struct ScriptPage::Parts {
  ScriptViewSession *view = nullptr;
  ScriptViewHost host;

  QHBoxLayout *row = nullptr;
  ScriptDocumentList *list = nullptr;
  QWidget *rule = nullptr;
  QWidget *main = nullptr;
  QHBoxLayout *toolbar = nullptr;
  GhostButton *showList = nullptr;
  RollingLabel *counts = nullptr;
  QWidget *copied = nullptr;
  bool copiedShown = false;
  QWidget *readOnly = nullptr;
  QWidget *saving = nullptr;
  QWidget *saved = nullptr;
  QWidget *failed = nullptr;
  QWidget *savedLocally = nullptr;
  QWidget *splitGroup = nullptr;
  GhostButton *copy = nullptr;
  ScriptIconMenu *exportMenu = nullptr;
  QWidget *titleArea = nullptr;
  QLineEdit *titleField = nullptr;
  QLabel *titleText = nullptr;
  QWidget *editorColumn = nullptr;
  ScriptDraftEditor *editor = nullptr;
  ScriptVoiceoverView *voiceover = nullptr;
  QStackedLayout *layers = nullptr;
  int focusRequestSeen = 0;

  ScriptDraftSession *session() const { return view->session(); }
  Project *project() const { return view->project(); }
  AlertRequest *alert() const { return view->alert(); }
};

ScriptPage::ScriptPage(Project *project, ScriptViewHost host, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Parts>()) {
  d->host = std::move(host);
  d->view = new ScriptViewSession(this, d->host.demoMode, [this] { build(); }, [this] { refresh(); });
  ScriptViewKit::followTheme(this);
  setProject(project);
}

ScriptPage::~ScriptPage() = default;

ScriptDraftSession *ScriptPage::session() const { return d->session(); }
Project *ScriptPage::project() const { return d->project(); }
bool ScriptPage::copiedFlash() const { return d->view->copiedFlash(); }

void ScriptPage::setProject(Project *project) { d->view->setProject(project); }

void ScriptPage::build() {
  qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
  delete layout();
  ScriptDraftSession *session = d->session();
  if (!session) return;
  const bool canEdit = d->host.canEdit;

  d->row = new QHBoxLayout(this);
  d->row->setContentsMargins(0, 0, 0, 0);
  d->row->setSpacing(0);

  ScriptDocumentList::Commands commands;
  commands.voiceoverMenu = [this] { return d->view->voiceoverMenu(d->host.openTeleprompter); };
  commands.onCollapse = [this] {
    Preferences::standard().setValue(QString::fromLatin1(kSidebarCollapsedKey), true);
    refresh();
  };
  commands.onNew = [this] { newDocument(); };
  commands.onImport = [this] { importDocument(); };
  commands.onReplace = [this](const ScriptDraftSession::Row &row) {
    if (!d->host.canEdit || !d->session()) return;
    const std::optional<ScriptIO::Imported> file = d->view->pickImportFile();
    if (!file || !d->session()) return;
    d->session()->select(row.id);
    const QString text = file->text;
    QPointer<ScriptDraftSession> s = d->session();
    auto replace = [s, text] {
      if (s) s->replaceText(text);
    };
    if (ProjectScriptUtils::trimmed(d->session()->editorText()).isEmpty()) {
      replace();
      return;
    }
    d->alert()->present(qvtr("替换这篇文稿的内容？"),
                      qvtr("导入「%@」会替换「%@」的全部内容，现有内容不会保留。", file->title,
                           ScriptDraftSession::displayTitle(d->session()->editorTitle())),
                      {{qvtr("取消"), AlertAction::Role::cancel, {}}, {qvtr("覆盖"), AlertAction::Role::destructive, replace}});
  };
  commands.onCopy = [this](const ScriptDraftSession::Row &row) {
    if (d->session()) copyToClipboard(MarkdownPlainText::plainText(d->session()->liveContent(row)));
  };
  commands.onExport = [this](const ScriptDraftSession::Row &row, ScriptFormat format) {
    if (d->session()) d->view->reportExportFailure(ScriptIO::exportDocument(window(), *d->session(), row, format));
  };
  if (d->host.openTeleprompter)
    commands.onTeleprompterExport = [this](const ScriptDraftSession::Row &row) {
      d->view->openDocumentTeleprompter(d->host.openTeleprompter, row);
    };
  commands.onDelete = [this](const ScriptDraftSession::Row &row) {
    if (!d->session()) return;
    QPointer<ScriptDraftSession> s = d->session();
    const QUuid id = row.id;
    d->alert()->present(qvtr("删除这篇文稿？"),
                      qvtr("「%@」会从项目中移除，协作成员也将看不到它。",
                           ScriptDraftSession::displayTitle(d->session()->liveTitle(row))),
                      {{qvtr("取消"), AlertAction::Role::cancel, {}},
                       {qvtr("删除"), AlertAction::Role::destructive, [s, id] {
                          if (s) s->deleteDocument(id);
                        }}});
  };
  d->list = new ScriptDocumentList(session, canEdit, std::move(commands), this);
  d->row->addWidget(d->list);
  d->rule = new QWidget(this);
  d->rule->setFixedWidth(1);
  d->row->addWidget(d->rule);

  d->main = new QWidget(this);
  auto *col = new QVBoxLayout(d->main);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto *toolbarBox = new QWidget(d->main);
  toolbarBox->setFixedHeight(44);
  d->toolbar = new QHBoxLayout(toolbarBox);
  d->toolbar->setSpacing(10);
  d->showList = ScriptViewKit::iconButton(QStringLiteral("list.bullet"), qvtr("显示文稿清单"), 28, 26, 13, toolbarBox);
  connect(d->showList, &QAbstractButton::clicked, this, [this] {
    Preferences::standard().setValue(QString::fromLatin1(kSidebarCollapsedKey), false);
    refresh();
  });
  d->toolbar->addWidget(d->showList);
  // Changed digits of the count roll upward.
  d->counts = new RollingLabel(QString(), qvFont(12, QFont::Medium), Role::textTertiary, MotionCurve::standard(250),
                               toolbarBox);
  d->toolbar->addWidget(d->counts);
  d->toolbar->addStretch(1);
  d->toolbar->addSpacing(12);
  d->copied = statusLabel(QStringLiteral("checkmark"), qvtr("已复制"), Role::textTertiary, toolbarBox);
  d->readOnly = statusLabel(QStringLiteral("lock"), qvtr("只读"), Role::textTertiary, toolbarBox);
  d->saving = statusLabel(QString(), qvtr("保存中…"), Role::textTertiary, toolbarBox);
  d->saved = statusLabel(QStringLiteral("checkmark"), qvtr("已保存"), Role::textTertiary, toolbarBox);
  d->failed = new QWidget(toolbarBox);
  {
    auto *fr = new QHBoxLayout(d->failed);
    fr->setContentsMargins(0, 0, 0, 0);
    fr->setSpacing(6);
    fr->addWidget(statusLabel(QStringLiteral("exclamationmark.circle"), qvtr("未能保存"), Role::danger, d->failed));
    auto *retry = new QPushButton(qvtr("重试"), d->failed);
    retry->setFlat(true);
    retry->setAccessibleName(qvtr("重试"));
    QFont rf = retry->font();
    rf.setPixelSize(12);
    rf.setWeight(QFont::DemiBold);
    rf.setUnderline(true);
    retry->setFont(rf);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] {
      if (d->session()) d->session()->retrySave();
    });
    fr->addWidget(retry);
  }
  // A push that failed after the text was written to the store: the text is safe on this computer
  // and goes out with the next sync, so this is no failure.
  d->savedLocally = statusLabel(QStringLiteral("icloud.slash"), qvtr("已保存在本机"), Role::textTertiary, toolbarBox);
  d->savedLocally->setToolTip(qvtr("现在没有网络。改动会先保存在本机，联网后自动同步。"));
  for (QWidget *w : {d->copied, d->readOnly, d->saving, d->saved, d->failed, d->savedLocally}) d->toolbar->addWidget(w);
  auto *trailing = new QHBoxLayout;
  trailing->setSpacing(4);
  d->splitGroup = new QWidget(toolbarBox);
  {
    auto *sg = new QHBoxLayout(d->splitGroup);
    sg->setContentsMargins(0, 0, 0, 0);
    sg->setSpacing(4);
    ButtonLabel content;
    content.text = qvtr("批量拆镜");
    content.symbol = QStringLiteral("rectangle.split.1x2");
    content.symbolPt = 12;
    content.color = Role::textSecondary;
    content.paddingH = 8;
    content.height = 26;
    auto *split = new GhostButton(content, false, false, d->splitGroup);
    split->setToolTip(qvtr("批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头"));
    split->setAccessibleName(qvtr("批量拆镜"));
    connect(split, &QAbstractButton::clicked, this, [this] {
      if (!d->session() || !d->host.batchSplit) return;
      d->session()->flush();
      d->host.batchSplit();
    });
    sg->addWidget(split);
    auto *divider = new QWidget(d->splitGroup);
    divider->setFixedSize(9, 14);
    divider->setObjectName(QStringLiteral("divider"));
    sg->addWidget(divider);
  }
  trailing->addWidget(d->splitGroup);
  d->copy = ScriptViewKit::iconButton(QStringLiteral("doc.on.doc"), qvtr("复制全文"), 28, 26, 13, toolbarBox);
  connect(d->copy, &QAbstractButton::clicked, this, [this] {
    if (!d->session()) return;
    copyToClipboard(d->session()->voiceoverSelected()
                        ? ProjectScriptUtils::voiceoverText(d->view->segments(), qvtr("镜头"))
                        : MarkdownPlainText::plainText(d->session()->editorText()));
  });
  trailing->addWidget(d->copy);
  d->exportMenu = new ScriptIconMenu(
      QStringLiteral("square.and.arrow.up"), qvtr("导出 / 下载"), QSize(28, 26), 13,
      [this] {
        std::function<void()> teleprompter;
        if (d->host.openTeleprompter)
          teleprompter = [this] {
            if (!d->session() || !d->project()) return;
            if (d->session()->voiceoverSelected())
              d->view->openVoiceoverTeleprompter(d->host.openTeleprompter, d->view->segments());
            else
              d->view->openDocumentTeleprompter(d->host.openTeleprompter, d->session()->selectedRow());
          };
        return ScriptIO::exportMenuEntries(
            [this](ScriptFormat format) {
              if (!d->session() || !d->project()) return;
              if (d->session()->voiceoverSelected()) {
                d->view->reportExportFailure(
                    ScriptIO::exportVoiceover(window(), *d->project(), d->view->segments(), format));
              } else {
                d->session()->flush();
                d->view->reportExportFailure(
                    ScriptIO::exportDocument(window(), *d->session(), d->session()->selectedRow(), format));
              }
            },
            teleprompter);
      },
      true, toolbarBox);
  trailing->addWidget(d->exportMenu);
  d->toolbar->addLayout(trailing);
  col->addWidget(toolbarBox);

  auto *area = new QWidget(d->main);
  d->layers = new QStackedLayout(area);
  d->layers->setStackingMode(QStackedLayout::StackAll);
  d->editorColumn = new QWidget(area);
  auto *ec = new QVBoxLayout(d->editorColumn);
  ec->setContentsMargins(0, 0, 0, 0);
  ec->setSpacing(0);
  d->titleArea = new QWidget(d->editorColumn);
  auto *ta = new QHBoxLayout(d->titleArea);
  ta->setContentsMargins(28, 30, 28, 0);
  QFont titleFont = font();
  titleFont.setPixelSize(26);
  titleFont.setBold(true);
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
  if (canEdit) {
    d->titleField = new QLineEdit(d->titleArea);
    d->titleField->setFrame(false);
    d->titleField->setPlaceholderText(qvtr("未命名文稿"));
    d->titleField->setAccessibleName(qvtr("文稿标题"));
    d->titleField->setFont(titleFont);
    d->titleField->setMaximumWidth(760);
    d->titleField->setAttribute(Qt::WA_MacShowFocusRect, false);
    d->titleField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    connect(d->titleField, &QLineEdit::textEdited, this, [this](const QString &text) {
      if (d->session()) d->session()->editTitle(text);
    });
    connect(d->titleField, &QLineEdit::editingFinished, this, [this] {
      if (d->session()) d->session()->flush();
    });
    // Return leaves the title for the text, so what is typed next lands in the script.
    connect(d->titleField, &QLineEdit::returnPressed, this, [this] {
      ScriptTextView *text = d->editor ? d->editor->textView() : nullptr;
      if (!text || !text->isVisible()) return;
      text->setFocus(Qt::OtherFocusReason);
      QTextCursor start = text->textCursor();
      start.movePosition(QTextCursor::Start);
      text->setTextCursor(start);
    });
    connect(&ScriptEditingHub::shared(), &ScriptEditingHub::endEditing, d->titleField, [this] {
      if (d->titleField->hasFocus()) d->titleField->clearFocus();
    });
    ta->addStretch(1);
    ta->addWidget(d->titleField, 100);
    ta->addStretch(1);
  } else {
    d->titleText = label(QString(), 26, QFont::Bold, Role::textPrimary, d->titleArea);
    d->titleText->setFont(titleFont);
    d->titleText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->titleText->setMaximumWidth(760);
    ta->addStretch(1);
    ta->addWidget(d->titleText, 100);
    ta->addStretch(1);
  }
  ec->addWidget(d->titleArea);
  d->editor = new ScriptDraftEditor(session, canEdit, false, 14, d->editorColumn);
  d->editor->setShotActions(d->host.shotActions);
  ec->addWidget(d->editor, 1);
  d->voiceover = new ScriptVoiceoverView(d->project(), false, area);
  d->voiceover->onOpenShot = [this](Shot *shot) {
    if (d->host.openShot) d->host.openShot(shot);
  };
  d->voiceover->onWriteScript = [this] {
    if (!d->session()) return;
    const auto row = d->session()->selectedRow();
    d->session()->select(row ? row->id : d->session()->blankID());
  };
  d->layers->addWidget(d->editorColumn);
  d->layers->addWidget(d->voiceover);
  col->addWidget(area, 1);
  d->row->addWidget(d->main, 1);
  d->focusRequestSeen = session->titleFocusRequest();
}

void ScriptPage::newDocument() {
  if (!d->session() || !d->host.canEdit) return;
  d->session()->newDocument();
}

void ScriptPage::importDocument() {
  if (d->host.canEdit) d->view->importAsNewDocument();
}

void ScriptPage::copyToClipboard(const QString &text) { d->view->copyToClipboard(text); }

ScriptPage::FailedSaveText ScriptPage::failedSaveText(bool draftDirty, bool stored, bool storedIsPending,
                                                      bool storeFailing) {
  if (draftDirty || !stored || storeFailing) return FailedSaveText::failed;
  return storedIsPending ? FailedSaveText::savedLocally : FailedSaveText::saved;
}

void ScriptPage::refresh() {
  ScriptDraftSession *s = d->session();
  if (!s) return;
  const bool voiceover = s->voiceoverSelected();
  const bool collapsed =
      Preferences::standard().boolValue(QString::fromLatin1(kSidebarCollapsedKey)).value_or(false);
  const QList<VoiceoverSegment> segments = d->view->segments();
  const QList<ScriptDraftSession::Row> rows = s->rows();

  // The list slides in from the leading edge, or narrows away, in 0.2 s ease-out when the choice
  // changes on screen.
  if (d->list->isHidden() != collapsed && isVisible()) {
    const MotionCurve slide = MotionCurve::easeOut(200);
    if (collapsed) Motion::narrowAway(d->list, slide);
    else Motion::fixedWidth(d->list, 0, ScriptDocumentList::kWidth, slide);
  }
  d->list->setVisible(!collapsed);
  d->rule->setVisible(!collapsed);
  d->list->setVoiceoverCount(int(segments.size()));
  d->list->refresh();
  d->toolbar->setContentsMargins(collapsed ? 12 : 20, 0, 20, 0);
  // The show-list button fades as it comes and goes.
  const MotionValue *listFade = Motion::find(d->showList, "motion-fade");
  if ((listFade ? listFade->target() > 0.5 : !d->showList->isHidden()) != collapsed)
    Motion::fade(d->showList, collapsed, isVisible() ? MotionCurve::easeOut(200) : MotionCurve::instant());

  const ProjectScriptUtils::Count count = d->view->showCounts(d->counts, voiceover, segments);

  // "已复制" fades in over 0.15 s and out over 0.2 s (as a picture, so the next status shows at once).
  const bool copied = d->view->copiedFlash();
  if (copied != d->copiedShown && isVisible()) {
    if (copied) {
      Motion::fade(d->copied, false, MotionCurve::instant());
      Motion::fade(d->copied, true, MotionCurve::easeOut(150));
    } else {
      Motion::fadeAway(d->copied, MotionCurve::easeOut(200));
    }
  }
  d->copiedShown = copied;
  for (QWidget *w : {d->copied, d->readOnly, d->saving, d->saved, d->failed, d->savedLocally}) w->hide();
  if (copied) d->copied->show();
  else if (voiceover) {
  } else if (!d->host.canEdit) d->readOnly->show();
  else if (s->saveState() == ScriptDraftSession::SaveState::saving) d->saving->show();
  else if (s->saveState() == ScriptDraftSession::SaveState::saved) d->saved->show();
  else if (s->saveState() == ScriptDraftSession::SaveState::failed) {
    // The draft is in the store: still waiting for the backend, or sent since by a later sync.
    const ProjectScript *stored = storedDocument(s->project(), s->loadedID());
    const ModelContext *context = s->project() ? s->project()->context() : nullptr;
    const std::optional<StoreError::Problem> problem = context ? context->saveProblem() : std::nullopt;
    switch (failedSaveText(s->dirty(), stored != nullptr, stored && stored->pendingRevision(), problem.has_value())) {
      case FailedSaveText::failed:
        // Why, when this computer is the cause.
        d->failed->setToolTip(problem ? StoreError::userText(*problem) : QString());
        d->failed->show();
        break;
      case FailedSaveText::savedLocally: d->savedLocally->show(); break;
      case FailedSaveText::saved: d->saved->show(); break;
    }
  }

  d->splitGroup->setVisible(!voiceover && d->host.canEdit && !rows.isEmpty() && bool(d->host.batchSplit));
  // Counted words mean there is something to copy; only a text without any needs the plain text.
  const bool hasCopy = count.count > 0 || !ProjectScriptUtils::trimmed(
      voiceover ? ProjectScriptUtils::voiceoverText(segments, qvtr("镜头"))
                : MarkdownPlainText::plainText(s->editorText())).isEmpty();
  d->copy->setEnabled(hasCopy);
  d->exportMenu->setEnabled(hasCopy);

  d->titleArea->setVisible(d->host.canEdit || !rows.isEmpty());
  if (d->titleField && !d->titleField->hasFocus() && d->titleField->text() != s->editorTitle())
    d->titleField->setText(s->editorTitle());
  if (d->titleText) d->titleText->setText(ScriptDraftSession::displayTitle(s->editorTitle()));
  d->editor->setTopInset(d->host.canEdit || !rows.isEmpty() ? std::optional<int>(14) : std::nullopt);
  d->editor->refresh();
  d->voiceover->setSegments(segments);
  d->layers->setCurrentWidget(voiceover ? static_cast<QWidget *>(d->voiceover) : d->editorColumn);
  d->editorColumn->setVisible(true);
  d->editorColumn->setAttribute(Qt::WA_TransparentForMouseEvents, voiceover);
  d->editor->textView()->setVisible(!voiceover);
  d->voiceover->setVisible(voiceover);
  d->editorColumn->setVisible(!voiceover);

  if (const std::optional<QString> error = s->actionError()) {
    QPointer<ScriptDraftSession> session = s;
    d->alert()->onDismissed = [session] {
      if (session) session->clearActionError();
    };
    if (!d->alert()->isPresented()) d->alert()->presentMessage(qvtr("操作没有完成"), *error, qvtr("知道了"));
  }
  if (s->titleFocusRequest() != d->focusRequestSeen) {
    d->focusRequestSeen = s->titleFocusRequest();
    const auto row = s->selectedRow();
    s->select(row ? row->id : s->blankID());
    QTimer::singleShot(0, this, [this] {
      if (d->titleField) {
        d->titleField->setFocus();
        d->titleField->selectAll();
      }
    });
  }
  // No repaint of the whole page here: the rule and the split divider it draws follow their
  // widgets, whose showing, hiding and moving repaint the page under them; a whole-page repaint
  // would redraw the editor's text on every keystroke.
}

void ScriptPage::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::windowBackground());
  if (d->rule && d->rule->isVisible()) p.fillRect(d->rule->geometry(), ThemeColors::color(Role::border, 0.55));
  if (d->splitGroup && d->splitGroup->isVisible())
    if (QWidget *divider = d->splitGroup->findChild<QWidget *>(QStringLiteral("divider"))) {
      const QRect r(divider->mapTo(this, QPoint(4, 0)), QSize(1, 14));
      p.fillRect(r, ThemeColors::border());
    }
}

QWidget *makeScriptPage(Project *project, ScriptViewHost host, QWidget *parent) {
  return new ScriptPage(project, std::move(host), parent);
}
