#include "script/ScriptDocumentList.h"

#include "backend/BackendClient.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptCountText.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptRelativeTime.h"
#include "script/ScriptViewKit.h"
#include "ui/Motion.h"
#include "ui/ContextMenuController.h"
#include "ui/GhostButton.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

namespace {

constexpr auto kRowMime = "application/x-quorvane-script-row";

void paintHighlight(QWidget *w, bool selected, bool hover) {
  // The hover fill eases in and out over 0.12 s (the row's "hover" motion).
  const MotionValue *motion = Motion::find(w, "hover");
  const qreal h = motion ? motion->value() : (hover ? 1 : 0);
  QColor fill;
  if (selected) fill = ThemeColors::color(Role::fillSelected, 0.85);
  else if (h > 0) fill = ThemeColors::color(Role::fillHover, 0.7 * h);
  else return;
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(w->rect()), 8, 8);
  p.fillPath(path, fill);
}

// Posts an action to a later turn of the event loop (menu entries run after the menu closed).
std::function<void()> later(std::function<void()> action) {
  return [action] { QTimer::singleShot(0, action); };
}

}  // namespace

// --- Voiceover row --------------------------------------------------------------------------

ScriptVoiceoverRow::ScriptVoiceoverRow(std::function<QList<MenuEntry>()> menu, std::function<void()> onSelect,
                                       QWidget *parent)
    : QWidget(parent), m_menu(std::move(menu)), m_onSelect(std::move(onSelect)) {
  setToolTip(qvtr("自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头"));
  setAccessibleName(qvtr("逐镜台词"));
  Motion::followHover(this, MotionCurve::easeOut(120));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(6, 7, 4, 7);
  row->setSpacing(8);
  m_icon = new QLabel(this);
  m_icon->setFixedWidth(18);
  row->addWidget(m_icon);
  auto *text = new QVBoxLayout;
  text->setSpacing(2);
  text->addWidget(label(qvtr("逐镜台词"), 13, QFont::Medium, Role::textPrimary, this));
  m_subtitle = label(QString(), 11, QFont::Normal, Role::textTertiary, this);
  m_subtitle->setWordWrap(true);  // a longer language takes a second line, not an ellipsis
  text->addWidget(m_subtitle);
  row->addLayout(text, 1);
  m_more = new ScriptIconMenu(QStringLiteral("ellipsis"), qvtr("更多"), QSize(22, 20), 11,
                              [this] { return m_menu ? m_menu() : QList<MenuEntry>{}; }, false, this);
  row->addWidget(m_more);
  ContextMenuController::attach(this, [this] { return m_menu ? m_menu() : QList<MenuEntry>{}; });
  setState(0, false);
}

QString ScriptVoiceoverRow::subtitle(int count) {
  return count < 1 ? qvtr("自动汇总 · 暂无台词") : qvtr("自动汇总 · %lld 镜", count);
}

void ScriptVoiceoverRow::setState(int count, bool selected) {
  m_selected = selected;
  m_subtitle->setText(subtitle(count));
  m_icon->setPixmap(Symbols::pixmap(QStringLiteral("text.quote"), 12,
                                    selected ? ThemeColors::textPrimary() : ThemeColors::textSecondary(),
                                    devicePixelRatioF()));
  updateMore();
  update();
}

void ScriptVoiceoverRow::updateMore() {
  const bool shown = m_hover || m_selected;
  m_more->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  m_more->setEnabled(shown);
  m_more->setProperty("qvHidden", !shown);
  m_more->update();
}

void ScriptVoiceoverRow::paintEvent(QPaintEvent *) { paintHighlight(this, m_selected, m_hover); }

void ScriptVoiceoverRow::enterEvent(QEnterEvent *) {
  m_hover = true;
  updateMore();
  update();
}

void ScriptVoiceoverRow::leaveEvent(QEvent *) {
  m_hover = false;
  updateMore();
  update();
}

void ScriptVoiceoverRow::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && m_onSelect) m_onSelect();
}

// --- Document row ---------------------------------------------------------------------------

namespace {

class DocumentRow final : public QWidget {
public:
  DocumentRow(ScriptDocumentList *list, ScriptDraftSession *session, ScriptDraftSession::Row row, bool canEdit,
              bool selected, bool renaming)
      : QWidget(list), m_list(list), m_session(session), m_row(std::move(row)), m_canEdit(canEdit),
        m_selected(selected), m_renaming(renaming) {
    const QString live = session->liveTitle(m_row);
    const QString display = ScriptDraftSession::displayTitle(live);
    setToolTip(display);
    setAccessibleName(display);
    Motion::followHover(this, MotionCurve::easeOut(120));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(10, 7, 4, 7);
    line->setSpacing(4);
    auto *block = new QVBoxLayout;
    block->setSpacing(2);
    if (renaming) {
      m_field = new QLineEdit(live, this);
      m_field->setPlaceholderText(qvtr("未命名文稿"));
      m_field->setAccessibleName(qvtr("文稿标题"));
      m_field->setFrame(false);
      QFont f = m_field->font();
      f.setPixelSize(13);
      f.setWeight(QFont::Medium);
      m_field->setFont(f);
      m_field->installEventFilter(this);
      QObject::connect(m_field, &QLineEdit::returnPressed, this, [this] { commit(); });
      QObject::connect(m_field, &QLineEdit::editingFinished, this, [this] { commit(); });
      QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus();
        field->selectAll();
      });
      block->addWidget(m_field);
    } else {
      const bool placeholder = ProjectScriptUtils::trimmed(live).isEmpty();
      auto *title = label(display, 13, QFont::Medium, placeholder ? Role::textTertiary : Role::textPrimary, this);
      title->setTextFormat(Qt::PlainText);
      title->setMinimumWidth(1);
      title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      block->addWidget(title);
    }
    const QString meta = characterCountText(ProjectScriptUtils::characterCount(session->liveContent(m_row)).count) +
                         QStringLiteral(" · ") + relativeTimeText(m_row.updatedAt, session->client().serverClock().now());
    QLabel *metaLabel = label(meta, 11, QFont::Normal, Role::textTertiary, this);
    m_meta = metaLabel;
    metaLabel->setMinimumWidth(1);
    metaLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    block->addWidget(metaLabel);
    line->addLayout(block, 1);
    m_more = new ScriptIconMenu(QStringLiteral("ellipsis"), qvtr("更多"), QSize(22, 20), 11,
                                [this] { return m_list->rowMenu(m_row); }, false, this);
    line->addWidget(m_more);
    ContextMenuController::attach(this, [this] { return m_list->rowMenu(m_row); });
    updateMore();
  }

  const ScriptDraftSession::Row &row() const { return m_row; }
  // The length and date line, after typing changed the row's text.
  void updateMeta(const ScriptDraftSession::Row &row) {
    m_row = row;
    if (!m_session) return;
    m_meta->setText(characterCountText(ProjectScriptUtils::characterCount(m_session->liveContent(row)).count) +
                    QStringLiteral(" · ") + relativeTimeText(row.updatedAt, m_session->client().serverClock().now()));
  }

protected:
  void paintEvent(QPaintEvent *) override { paintHighlight(this, m_selected, m_hover); }
  void enterEvent(QEnterEvent *) override {
    m_hover = true;
    updateMore();
    update();
  }
  void leaveEvent(QEvent *) override {
    m_hover = false;
    updateMore();
    update();
  }
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() != Qt::LeftButton) return;
    m_pressAt = event->position().toPoint();
    if (!m_renaming && m_session) {
      const QUuid id = m_row.id;
      QPointer<ScriptDraftSession> session = m_session;
      QTimer::singleShot(0, [session, id] {
        if (session) session->select(id);
      });
    }
  }
  void mouseDoubleClickEvent(QMouseEvent *) override {
    if (m_canEdit && !m_renaming) m_list->startRename(m_row.id);
  }
  void mouseMoveEvent(QMouseEvent *event) override {
    if (!(event->buttons() & Qt::LeftButton) || !m_canEdit || m_list->renamingID()) return;
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) return;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kRowMime), m_row.id.toByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
      m_renaming = false;
      QPointer<ScriptDocumentList> list = m_list;
      QTimer::singleShot(0, [list] {
        if (list) list->startRename(QUuid());
      });
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }

private:
  void commit() {
    if (!m_renaming) return;
    m_renaming = false;
    const QString typed = m_field->text();
    const ScriptDraftSession::Row row = m_row;
    QPointer<ScriptDocumentList> list = m_list;
    QPointer<ScriptDraftSession> session = m_session;
    const bool canEdit = m_canEdit;
    QTimer::singleShot(0, [list, session, row, typed, canEdit] {
      if (list) list->startRename(QUuid());
      if (session) session->rename(row, typed, canEdit);
    });
  }
  void updateMore() {
    const bool shown = !m_renaming && (m_hover || m_selected);
    m_more->setEnabled(shown);
    m_more->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    m_more->setVisible(shown || !m_renaming);
    m_more->setProperty("qvHidden", !shown);
    m_more->update();
  }

  QPointer<ScriptDocumentList> m_list;
  QPointer<ScriptDraftSession> m_session;
  ScriptDraftSession::Row m_row;
  bool m_canEdit;
  bool m_selected;
  bool m_renaming;
  bool m_hover = false;
  QPoint m_pressAt;
  QLineEdit *m_field = nullptr;
  QLabel *m_meta = nullptr;
  ScriptMenuButton *m_more = nullptr;
};

}  // namespace

// --- List -----------------------------------------------------------------------------------

ScriptDocumentList::ScriptDocumentList(ScriptDraftSession *session, bool canEdit, Commands commands, QWidget *parent)
    : QWidget(parent), m_session(session), m_canEdit(canEdit), m_commands(std::move(commands)) {
  setFixedWidth(kWidth);
  setAcceptDrops(canEdit);
  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto *voiceoverBox = new QWidget(this);
  auto *vb = new QVBoxLayout(voiceoverBox);
  vb->setContentsMargins(16 - 6, 8, 16 - 4, 0);
  m_voiceoverRow = new ScriptVoiceoverRow([this] { return m_commands.voiceoverMenu ? m_commands.voiceoverMenu()
                                                                                   : QList<MenuEntry>{}; },
                                          [this] { selectVoiceover(); }, voiceoverBox);
  vb->addWidget(m_voiceoverRow);
  col->addWidget(voiceoverBox);

  auto *rule = new QWidget(this);
  rule->setFixedHeight(9);
  rule->setObjectName(QStringLiteral("rule"));
  col->addWidget(rule);

  auto *header = new QWidget(this);
  header->setFixedHeight(36);
  auto *hb = new QHBoxLayout(header);
  hb->setContentsMargins(16, 0, 8, 0);
  hb->setSpacing(2);
  hb->addWidget(label(qvtr("文稿"), 11, QFont::DemiBold, Role::textTertiary, header));
  m_count = label(QString(), 11, QFont::Medium, Role::textTertiary, header, 0.6);
  m_count->setContentsMargins(3, 0, 0, 0);
  hb->addWidget(m_count);
  hb->addStretch(1);
  if (canEdit) {
    auto *importButton = ScriptViewKit::iconButton(QStringLiteral("square.and.arrow.down"),
                                                   qvtr("导入文件为新文稿（.docx / .md / .txt）"), 24, 22, 12, header);
    connect(importButton, &QAbstractButton::clicked, this, [this] {
      if (m_commands.onImport) m_commands.onImport();
    });
    hb->addWidget(importButton);
    auto *add = ScriptViewKit::iconButton(QStringLiteral("plus"), qvtr("新建文稿"), 24, 22, 12, header);
    connect(add, &QAbstractButton::clicked, this, [this] {
      if (m_commands.onNew) m_commands.onNew();
    });
    hb->addWidget(add);
  }
  auto *collapse = ScriptViewKit::iconButton(QStringLiteral("arrow.left.to.line"), qvtr("收起文稿清单"), 24, 22, 12,
                                             header);
  connect(collapse, &QAbstractButton::clicked, this, [this] {
    if (m_commands.onCollapse) m_commands.onCollapse();
  });
  hb->addWidget(collapse);
  col->addWidget(header);

  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the documents
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_rowsHost = new QWidget;
  m_rowsHost->setAutoFillBackground(false);
  m_rows = new QVBoxLayout(m_rowsHost);
  m_rows->setContentsMargins(8, 0, 8, 8);
  m_rows->setSpacing(2);
  m_scroll->setWidget(m_rowsHost);
  m_rowsHost->setAutoFillBackground(false);  // setWidget() turns it on
  col->addWidget(m_scroll, 1);

  m_empty = new QWidget(this);
  auto *eb = new QVBoxLayout(m_empty);
  eb->setContentsMargins(8 + 10, 2 + 8, 8 + 10, 8);
  eb->setSpacing(4);
  m_emptyTitle = label(canEdit ? qvtr("还没有文稿") : qvtr("还没有项目文稿"), 12, QFont::Medium,
                       Role::textSecondary, m_empty);
  m_emptyMessage = label(canEdit ? qvtr("直接在右侧开始写，或点 + 新建、导入文件。")
                                 : qvtr("拥有编辑权限的成员写好后，会在这里显示。"),
                         11, QFont::Normal, Role::textTertiary, m_empty);
  m_emptyMessage->setWordWrap(true);
  eb->addWidget(m_emptyTitle);
  eb->addWidget(m_emptyMessage);
  m_empty->setCursor(Qt::PointingHandCursor);
  m_empty->installEventFilter(this);
  col->addWidget(m_empty);
  col->addStretch(0);

  ScriptViewKit::followTheme(this);
  refresh();
}

void ScriptDocumentList::setVoiceoverCount(int count) {
  if (count == m_voiceoverCount) return;
  m_voiceoverCount = count;
  refresh();
}

void ScriptDocumentList::selectVoiceover() {
  if (!m_session || m_session->voiceoverSelected()) return;
  endScriptEditing();
  m_session->flush();
  m_session->setVoiceoverSelected(true);
}

void ScriptDocumentList::startRename(const QUuid &id) {
  if (!id.isNull()) {
    if (!m_canEdit) return;
    m_renamingID = id;
  } else {
    m_renamingID.reset();
  }
  refresh();
}

QList<MenuEntry> ScriptDocumentList::rowMenu(const ScriptDraftSession::Row &row) {
  QList<MenuEntry> entries;
  QPointer<ScriptDocumentList> self(this);
  if (m_canEdit) {
    entries << MenuEntry::makeAction(qvtr("重命名"), later([self, row] {
                                       if (!self || !self->m_session) return;
                                       self->m_session->select(row.id);
                                       self->startRename(row.id);
                                     }));
    entries << MenuEntry::makeAction(qvtr("复制一份"), later([self, row] {
                                       if (self && self->m_session) self->m_session->duplicate(row);
                                     }));
    entries << MenuEntry::makeAction(qvtr("用文件替换内容…"), later([self, row] {
                                       if (self && self->m_commands.onReplace) self->m_commands.onReplace(row);
                                     }));
    entries << MenuEntry::makeDivider();
  }
  entries << MenuEntry::makeAction(qvtr("复制全文"), later([self, row] {
                                     if (self && self->m_commands.onCopy) self->m_commands.onCopy(row);
                                   }));
  std::function<void()> teleprompter;
  if (m_commands.onTeleprompterExport)
    teleprompter = [self, row] {
      if (self) self->m_commands.onTeleprompterExport(row);
    };
  entries << ScriptIO::exportMenuEntry(
      [self, row](ScriptFormat format) {
        if (self && self->m_commands.onExport) self->m_commands.onExport(row, format);
      },
      teleprompter);
  if (m_canEdit) {
    entries << MenuEntry::makeDivider();
    MenuEntry remove = MenuEntry::makeAction(qvtr("删除…"), later([self, row] {
                                               if (self && self->m_commands.onDelete) self->m_commands.onDelete(row);
                                             }));
    remove.destructive = true;
    entries << remove;
  }
  return entries;
}

void ScriptDocumentList::refresh() {
  if (!m_session) return;
  const QList<ScriptDraftSession::Row> rows = m_session->rows();
  const bool voiceover = m_session->voiceoverSelected();
  m_voiceoverRow->setState(m_voiceoverCount, voiceover);
  m_count->setText(rows.isEmpty() ? QString() : qvtr("%lld", rows.size()));
  m_count->setVisible(!rows.isEmpty());

  const std::optional<ScriptDraftSession::Row> selected = m_session->selectedRow();
  const QUuid current = selected ? selected->id : m_session->blankID();
  // Rebuild the rows only when what they show besides the length line changed (typing changes
  // the length line of one row on every key press).
  QStringList signature{QString::number(voiceover), current.toString(),
                        m_renamingID ? m_renamingID->toString() : QString()};
  for (const ScriptDraftSession::Row &row : rows) signature << row.id.toString() << m_session->liveTitle(row);
  const QString key = signature.join(QChar(0x1F));
  if (key == m_rowsKey && m_rowWidgets.size() == rows.size()) {
    for (qsizetype i = 0; i < rows.size(); ++i)
      if (auto *widget = static_cast<DocumentRow *>(m_rowWidgets[i].data())) widget->updateMeta(rows[i]);
    m_scroll->setVisible(!rows.isEmpty());
    m_empty->setVisible(rows.isEmpty());
    update();
    return;
  }
  m_rowsKey = key;
  m_rowWidgets.clear();
  while (QLayoutItem *item = m_rows->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  for (const ScriptDraftSession::Row &row : rows) {
    auto *widget = new DocumentRow(this, m_session, row, m_canEdit, !voiceover && row.id == current,
                                   m_renamingID == row.id);
    m_rows->addWidget(widget);
    m_rowWidgets << widget;
  }
  m_rows->addStretch(1);
  m_scroll->setVisible(!rows.isEmpty());
  m_empty->setVisible(rows.isEmpty());
  m_empty->setProperty("qvSelected", !voiceover);
  m_empty->update();
  update();
}

void ScriptDocumentList::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::color(Role::fillSubtle, 0.55));
  if (QWidget *rule = findChild<QWidget *>(QStringLiteral("rule"))) {
    const QRect r = rule->geometry();
    p.fillRect(QRect(16, r.bottom(), width() - 32, 1), ThemeColors::color(Role::border, 0.5));
  }
  if (m_empty->isVisible() && m_empty->property("qvSelected").toBool()) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_empty->geometry().adjusted(8, 2, -8, 0)), 8, 8);
    p.fillPath(path, ThemeColors::color(Role::fillSelected, 0.85));
  }
}

bool ScriptDocumentList::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_empty && event->type() == QEvent::MouseButtonPress && m_session) {
    const std::optional<ScriptDraftSession::Row> row = m_session->selectedRow();
    m_session->select(row ? row->id : m_session->blankID());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ScriptDocumentList::moveRow(int from, int to) {
  if (!m_session || !m_canEdit || m_renamingID) return;
  m_session->move({from}, to);
}

int ScriptDocumentList::dropIndexAt(const QPoint &pos) const {
  const QPoint inRows = m_rowsHost->mapFrom(this, pos);
  int index = 0;
  for (int i = 0; i < m_rows->count(); ++i) {
    QWidget *w = m_rows->itemAt(i)->widget();
    if (!w) continue;
    if (inRows.y() > w->geometry().center().y()) index = i + 1;
  }
  return index;
}

void ScriptDocumentList::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(kRowMime)) && m_canEdit && !m_renamingID)
    event->acceptProposedAction();
}

void ScriptDocumentList::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(kRowMime))) event->acceptProposedAction();
}

void ScriptDocumentList::dropEvent(QDropEvent *event) {
  const QUuid id(event->mimeData()->data(QString::fromLatin1(kRowMime)));
  const QList<ScriptDraftSession::Row> rows = m_session ? m_session->rows() : QList<ScriptDraftSession::Row>{};
  int from = -1;
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) from = i;
  if (from < 0) return;
  event->acceptProposedAction();
  const int to = dropIndexAt(event->position().toPoint());
  QTimer::singleShot(0, this, [this, from, to] { moveRow(from, to); });
}
