#include "table/ShotTableView.h"
#include "table/ShotRowPainter.h"

// In-cell editing of the table: opening, moving and closing editors, their keys and undo steps.

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownTextView.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "shots/ShotColumn.h"
#include "sync/ShotSync.h"
#include "editing/TagField.h"
#include "model/ShotTagRules.h"
#include "table/HeaderRenameField.h"
#include "table/ShotTableIds.h"
#include "table/RowDragRules.h"
#include "table/ShotTableAccessible.h"
#include "table/ShotCellEditor.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableHeader.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "table/ThumbnailProvider.h"
#include "ui/Motion.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cmath>


using namespace ShotTableStyle;
using namespace ShotTableIds;

// ---- Editing -----------------------------------------------------------------------------

namespace {

// Hands every left or right mouse press in the application to `onPress`, before its receiver, and
// the undo keys pressed in the focused widget to `onUndoKey` (true: consumed). Installed while a
// cell is edited, so it sees those keys before the application's undo filter.
class EditMonitor final : public QObject {
public:
  EditMonitor(std::function<void(QWidget *, const QMouseEvent &)> onPress, std::function<bool(QWidget *, QKeyEvent *)> onUndoKey)
      : m_onPress(std::move(onPress)), m_onUndoKey(std::move(onUndoKey)) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      const auto *mouse = static_cast<const QMouseEvent *>(event);
      if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)
        m_onPress(static_cast<QWidget *>(watched), *mouse);
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget()) {
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Z && (key->modifiers() & Qt::ControlModifier))
        return m_onUndoKey(static_cast<QWidget *>(watched), key);
    }
    return false;
  }

private:
  std::function<void(QWidget *, const QMouseEvent &)> m_onPress;
  std::function<bool(QWidget *, QKeyEvent *)> m_onUndoKey;
};

// The in-window surfaces of the kit (floating panels, popovers) stand for windows of their own.
bool liesInSurface(const QWidget *window, QPoint global) {
  for (const QObject *child : window->children()) {
    const auto *surface = qobject_cast<const QWidget *>(child);
    if (!surface || !surface->isVisible()) continue;
    if (surface->objectName() != QLatin1String("FloatingPanel") && surface->objectName() != QLatin1String("Popover")) continue;
    if (surface->rect().contains(surface->mapFromGlobal(global))) return true;
  }
  return false;
}

}  // namespace

std::optional<std::pair<QUuid, QString>> ShotTableView::editingCell() const {
  if (!m_editing) return std::nullopt;
  return std::make_pair(m_editing->shot, m_editing->column);
}

QStringList ShotTableView::editableColumnOrder() const {
  QStringList out;
  for (const auto &c : m_strip.columns()) {
    if (c.id == kNum || c.id == kContent || (c.id.startsWith(QLatin1String("col.")) && c.id != QLatin1String("col.status"))) {
      out << c.id;
    } else if (const auto custom = TableCellText::customColumn(c.id, m_in.customColumns); custom && !custom->isSelect()) {
      out << c.id;
    }
  }
  return out;
}

void ShotTableView::beginInlineEdit(int row, const QString &id) {
  Shot *shot = shotAtRow(row);
  if (!shot || m_strip.indexOf(id) < 0) return;
  endInlineEdit();
  m_editToken = QUuid::createUuid();
  const QUuid token = m_editToken;
  QStringList presets;
  if (id.startsWith(QLatin1String("col."))) {
    static const QHash<QString, ShotFieldOptions::Category> categories{
        {QStringLiteral("size"), ShotFieldOptions::Category::size},
        {QStringLiteral("movement"), ShotFieldOptions::Category::movement},
        {QStringLiteral("focalLength"), ShotFieldOptions::Category::focalLength},
        {QStringLiteral("shootingTime"), ShotFieldOptions::Category::shootingTime},
        {QStringLiteral("shootingScene"), ShotFieldOptions::Category::shootingScene}};
    const auto it = categories.constFind(id.mid(4));
    if (it != categories.cend()) presets = ShotFieldOptions::suggestions(*it, m_in.project ? m_in.project->orderedShots() : m_in.shots);
  }
  const QUuid shotID = shot->remoteID();
  QPointer<ShotTableView> self(this);
  ShotCellEditor::Callbacks callbacks;
  callbacks.end = [self, token] {
    QTimer::singleShot(0, self, [self, token] {
      if (self) self->endInlineEditIfCurrent(token);
    });
  };
  callbacks.changed = [self, shotID, id](const QString &text) {
    if (!self) return;
    Shot *s = self->shotAtRow(self->rowOf(shotID));
    if (s && self->context() && ShotCellEditor::writeCellText(id, *s, *self->context(), text)) self->redrawShot(shotID);
  };
  callbacks.contentHeight = [self](double h) {
    if (self) self->editorContentHeightChanged(h);
  };
  QStringList projectTags;
  if (id == QLatin1String("col.tags")) projectTags = ShotTagRules::projectTags(m_in.project ? m_in.project->orderedShots() : m_in.shots);
  const std::optional<QUuid> projectID = m_in.project ? std::optional<QUuid>(m_in.project->remoteID()) : std::nullopt;
  QWidget *editor = ShotCellEditor::make(id, *shot, m_in.customColumns, presets, projectTags, projectID, isDark(), callbacks, viewport());
  if (!editor) return;
  if (m_activeID != shotID) {
    m_activeID = shotID;
    m_delegate->activeShotChanged(m_activeID);
  }
  m_editing = Editing{shotID, id};
  m_keyColumn = id;
  m_editStart = TableCellText::cellEditText(id, *shot);
  m_editor = editor;
  m_editorContentHeight = 0;
  editor->installEventFilter(this);
  for (QWidget *part : editor->findChildren<QWidget *>()) part->installEventFilter(this);
  // A pull meanwhile leaves this cell's field alone; the table asks for a refresh when the edit ends.
  ShotSync::isShotBeingEdited() = [shotID](const QUuid &id) { return id == shotID; };
  ShotSync::columnBeingEdited() = id;
  if (!m_editClickMonitor)
    m_editClickMonitor = std::make_unique<EditMonitor>(
        [self](QWidget *receiver, const QMouseEvent &event) {
          if (self) self->handleEditClickOutside(receiver, event);
        },
        [self](QWidget *receiver, QKeyEvent *event) {
          return self && self->m_editor && (receiver == self->m_editor || self->m_editor->isAncestorOf(receiver)) &&
                 self->handleEditorKey(event);
        });
  placeEditor();
  editor->show();
  ShotCellEditor::open(editor, id, *shot, heading(id));
  redrawRow(row);
}

void ShotTableView::endInlineEditIfCurrent(const QUuid &token) {
  if (token == m_editToken) endInlineEdit();
}

void ShotTableView::handleEditClickOutside(QWidget *receiver, const QMouseEvent &event) {
  if (!m_editing) return;
  const QWidget *table = window();
  const QWidget *clicked = receiver ? receiver->window() : nullptr;
  const QPoint global = event.globalPosition().toPoint();
  if (clicked != table || (table && liesInSurface(table, global))) return;
  const bool inScroll = rect().contains(mapFromGlobal(global));
  const bool inEditor = m_editor && m_editor->rect().contains(m_editor->mapFromGlobal(global));
  if (!inScroll && !inEditor) endInlineEdit();
}

void ShotTableView::endInlineEdit() {
  if (m_editClickMonitor) {
    // It may be the caller: it stops now and goes when control is back in the event loop.
    qApp->removeEventFilter(m_editClickMonitor.get());
    m_editClickMonitor.release()->deleteLater();
  }
  if (m_editor) {
    QWidget *editor = m_editor;
    // A tag typed but not yet entered is kept, as leaving the field would keep it.
    if (auto *tags = qobject_cast<TagField *>(editor); tags && !tags->input()->text().trimmed().isEmpty())
      tags->commit({tags->input()->text()});
    if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    m_editor = nullptr;
  }
  if (!m_editing) return;
  const Editing editing = *m_editing;
  m_editing.reset();
  m_editorContentHeight = 0;
  stopRowHeightMotion();
  const int row = rowOf(editing.shot);
  if (row >= 0 && row < m_measured.size()) {
    m_measured[row] = false;
    ensureMeasured(row, row);
  }
  recordCellEditUndo(editing);
  m_editToken = QUuid::createUuid();
  ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
  ShotSync::columnBeingEdited().clear();
  if (std::exchange(ShotSync::needsRefreshAfterEdit(), false)) AppBus::instance().post(QStringLiteral("qvRefresh"));
  redrawRow(row);
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this)] {
    if (self) self->applyColumnLayout();
  });
}

void ShotTableView::recordCellEditUndo(const Editing &editing) {
  const std::optional<QString> start = m_editStart;
  m_editStart.reset();
  if (!start) return;
  Shot *shot = shotAtRow(rowOf(editing.shot));
  if (!shot) return;
  const std::optional<QString> now = TableCellText::cellEditText(editing.column, *shot);
  if (!now || *now == *start) return;
  QPointer<ShotTableView> self(this);
  const QUuid id = editing.shot;
  const QString column = editing.column;
  UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, column, old = *start, now = *now] {
    if (self) self->applyCellEdit(id, column, old, now);
  });
}

// Undo (and redo) of one cell edit: writes the text back, marks the shot for sync, schedules its
// commit and registers the opposite step. A deleted shot is left alone.
void ShotTableView::applyCellEdit(const QUuid &shotID, const QString &column, const QString &text, const QString &other) {
  ModelContext *ctx = context();
  if (!ctx) return;
  Shot *shot = ShotRef::Lookup(*ctx).find(shotID);
  if (!shot) return;
  TableCellText::setCellEditText(text, column, *shot);
  shot->setNeedsSync(true);
  ShotFieldCommit::scheduleShotCommit(shot, *ctx);
  const int row = rowOf(shot->remoteID());
  if (row >= 0 && row < m_measured.size()) {
    m_measured[row] = false;
    ensureMeasured(row, row);
  }
  viewport()->update();
  QPointer<ShotTableView> self(this);
  const QUuid id = shot->remoteID();
  UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, column, other, text] {
    if (self) self->applyCellEdit(id, column, other, text);
  });
}

ModelContext *ShotTableView::context() const { return m_in.context; }

void ShotTableView::placeEditor() {
  if (!m_editor || !m_editing) return;
  const int row = rowOf(m_editing->shot);
  const QRect cell = cellRect(row, m_editing->column);
  if (cell.isEmpty()) return endInlineEdit();
  QRect rect = ShotRowPainter::editorRect(m_editing->column, cell).toRect();
  // The tags editor stays open for several tags, and lines are typed into the text cells: a
  // narrow column still shows what is typed.
  static const QSet<QString> wideEditors{QStringLiteral("col.tags"), QStringLiteral("col.dialogue"),
                                         QStringLiteral("col.note"), QStringLiteral("col.takeNote")};
  if (wideEditors.contains(m_editing->column) && rect.width() < kTagsEditorMinWidth) {
    rect.setWidth(kTagsEditorMinWidth);
    if (rect.right() > viewport()->width()) rect.moveRight(viewport()->width());
  }
  // Grown to its content: downward, moved up at the bottom of the view but never above its top (nor
  // below the cell's top), cut at the view's bottom, never shorter than the cell.
  if (const int wanted = static_cast<int>(std::ceil(m_editorContentHeight)) + 16; m_editorContentHeight > 0 && wanted > rect.height()) {
    const int bottom = viewport()->height();
    int y = rect.top();
    if (y + wanted > bottom) y = std::max(bottom - wanted, 0);
    y = std::min(y, rect.top());
    const int height = std::max(rect.height(), std::min(bottom - y, wanted));
    rect = QRect(rect.left(), y, rect.width(), height);
  }
  if (m_editor->geometry() != rect) m_editor->setGeometry(rect);
  // An editor of a scrolled column slides under the frozen columns: the part there is not shown.
  double frozenRight = 0;
  if (!m_strip.isFrozen(m_editing->column) && horizontalOffset() > 0)
    for (const auto &c : m_strip.columns())
      if (m_strip.isFrozen(c.id)) frozenRight = std::max(frozenRight, c.x + c.width);
  const int covered = static_cast<int>(std::ceil(frozenRight)) - rect.left();
  if (covered > 0) m_editor->setMask(QRegion(std::min(covered, rect.width() - 1), 0, std::max(1, rect.width() - covered), rect.height()));
  else if (!m_editor->mask().isEmpty()) m_editor->clearMask();
  m_editor->raise();
}

void ShotTableView::editorContentHeightChanged(double height) {
  if (!m_editor || std::abs(height - m_editorContentHeight) <= 0.5) return;
  m_editorContentHeight = height;
  if (m_editing) {
    const int row = rowOf(m_editing->shot);
    if (row >= 0 && row < m_measured.size()) {
      const double from = m_rows.height(row);
      m_measured[row] = false;
      ensureMeasured(row, row);
      const double to = m_rows.height(row);
      if (std::abs(to - from) > 0.5) animateRowHeight(m_editing->shot, from, to);
    }
  }
  placeEditor();
  viewport()->update();
}

void ShotTableView::animateRowHeight(const QUuid &shot, double from, double to) {
  const bool instant = m_in.reduceMotion || Motion::reduced();
  if (instant) return;  // already at its new height
  MotionValue *height = Motion::value(this, "rowHeight", from, [this](qreal h) {
    const int row = rowOf(m_rowHeightShot);
    if (row < 0 || row >= m_rows.count()) return;
    m_rows.setHeight(row, h);
    updateScrollBars();
    placeEditor();
    viewport()->update();
  });
  const bool continuing = height->isRunning() && m_rowHeightShot == shot;
  m_rowHeightShot = shot;
  // The row grows or shrinks with its editor from where it shows now.
  if (!continuing) height->setValue(from);
  else m_rows.setHeight(rowOf(shot), height->value());
  height->animateTo(to, kRowHeightCurve);
}

void ShotTableView::startRowMove(int from, int to) {
  if (from == to || m_in.reduceMotion || Motion::reduced()) return;
  if (!m_rowMoveShare) m_rowMoveShare = Motion::value(this, "rowMove", 0, [this](qreal) { viewport()->update(); });
  // The rows between slide by the moved row's height; the moved row travels from its old place.
  const double height = m_rows.height(to);
  // The moved row's old top: where row `from` now starts (moved down), or `height` above where it
  // now ends (moved up).
  const double before = from < to ? m_rows.top(from) : m_rows.top(from) + m_rows.height(from) - height;
  m_rowMove = {from, to, height, before - m_rows.top(to)};
  m_rowMoveShare->setValue(1);
  m_rowMoveShare->animateTo(0, kRowMoveCurve);
}

double ShotTableView::shownRowTop(int row) const {
  const double top = m_rows.top(row);
  if (!m_rowMoveShare || !m_rowMoveShare->isRunning()) return top;
  const qreal share = m_rowMoveShare->value();
  const int lo = std::min(m_rowMove.from, m_rowMove.to), hi = std::max(m_rowMove.from, m_rowMove.to);
  if (row < lo || row > hi) return top;
  if (row == m_rowMove.to) return top + m_rowMove.distance * share;
  // The rows the moved one passed stood a row further from it.
  return top + (m_rowMove.from < m_rowMove.to ? m_rowMove.movedHeight : -m_rowMove.movedHeight) * share;
}

void ShotTableView::stopRowHeightMotion() {
  if (MotionValue *height = Motion::find(this, "rowHeight")) height->stop();
}

void ShotTableView::revealColumn(const QString &column) {
  if (m_strip.isFrozen(column)) return;
  const auto c = m_strip.column(column);
  if (!c) return;
  const int vw = viewport()->width();
  if (c->x < horizontalOffset() + m_strip.frozenWidth()) horizontalScrollBar()->setValue(static_cast<int>(c->x - m_strip.frozenWidth()));
  else if (c->x + c->width > horizontalOffset() + vw) horizontalScrollBar()->setValue(static_cast<int>(std::ceil(c->x + c->width - vw)));
}

void ShotTableView::moveInlineEdit(int row, const QString &column) {
  endInlineEdit();
  // The ended edit may have widened its column and pushed the next one aside: lay the columns out
  // first, so the scroll lands on the cell where it now is.
  applyColumnLayout();
  scrollRowIntoView(row);
  revealColumn(column);
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), row, column] {
    if (!self) return;
    self->scrollRowIntoView(row);
    self->revealColumn(column);  // the layout may have changed again meanwhile
    self->beginInlineEdit(row, column);
  });
}

QStringList ShotTableView::keyboardColumnOrder() const {
  const QStringList editable = editableColumnOrder();
  QStringList out;
  for (const auto &c : m_strip.columns()) {
    const auto custom = TableCellText::customColumn(c.id, m_in.customColumns);
    if (editable.contains(c.id) || c.id == kThumb || c.id == QLatin1String("col.status") || (custom && custom->isSelect())) out << c.id;
  }
  return out;
}

void ShotTableView::editAdjacentCell(int step) {
  if (!m_editing) return;
  if (!stepKeyboardCell(rowOf(m_editing->shot), m_editing->column, step)) endInlineEdit();
}

bool ShotTableView::stepKeyboardCell(int row, const QString &column, int step) {
  QStringList order = keyboardColumnOrder();
  // Tab between texts passes over the thumbnail (the arrows reach it); from it, Tab goes on.
  if (column != kThumb) order.removeAll(QString(kThumb));
  const int index = static_cast<int>(order.indexOf(column));
  if (index < 0 || row < 0) return false;
  int next = index + step;
  if (next >= order.size()) {
    next = 0;
    ++row;
  } else if (next < 0) {
    next = static_cast<int>(order.size()) - 1;
    --row;
  }
  if (row >= m_in.shots.size() || row < 0) return false;
  // Status and option cells open a menu, not an editor: the keys stop on them until Return.
  if (editableColumnOrder().contains(order[next])) moveInlineEdit(row, order[next]);
  else landOnCell(row, order[next]);
  return true;
}

void ShotTableView::landOnCell(int row, const QString &column) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  endInlineEdit();
  m_keyColumn = column;
  if (m_activeID != shot->remoteID()) {
    const int old = rowOf(m_activeID.value_or(QUuid()));
    m_activeID = shot->remoteID();
    m_delegate->activeShotChanged(m_activeID);
    redrawRow(old);
  }
  scrollRowIntoView(row);
  if (!column.isEmpty()) revealColumn(column);
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
  viewport()->update();
  ShotTableAccessible::keyboardCellChanged(this);
}

void ShotTableView::editSameColumnNextRow() {
  if (!m_editing) return;
  const int row = rowOf(m_editing->shot) + 1;
  if (row < m_in.shots.size()) moveInlineEdit(row, m_editing->column);
  else endInlineEdit();
}

void ShotTableView::focusContent(const QUuid &shotID) {
  m_pendingContentFocus = shotID;
  applyPendingContentFocus();
}

void ShotTableView::applyPendingContentFocus() {
  if (!m_pendingContentFocus) return;
  const int row = rowOf(*m_pendingContentFocus);
  if (row < 0) return;
  m_pendingContentFocus.reset();
  scrollRowIntoView(row);
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), row] {
    if (self) self->beginInlineEdit(row, kContent);
  });
}

bool ShotTableView::handleEditorKey(QKeyEvent *event) {
  if (!m_editing) return false;
  const QString column = m_editing->column;
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_Z && (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
    const bool redo = mods & Qt::ShiftModifier;
    bool own = false;
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) own = redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable();
    if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()); line && m_editor->isAncestorOf(line))
      own = redo ? line->isRedoAvailable() : line->isUndoAvailable();
    else if (auto *own_line = qobject_cast<QLineEdit *>(m_editor))
      own = redo ? own_line->isRedoAvailable() : own_line->isUndoAvailable();
    UndoHistory *history = UndoRegistrar::shared().history();
    // Neither the editor nor the shot history has a step: the key stays with the editor.
    if (own || !history || !(redo ? history->canRedo() : history->canUndo())) return false;
    endInlineEdit();
    redo ? history->redo() : history->undo();
    return true;
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    editAdjacentCell(event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? -1 : 1);
    return true;
  }
  if (column != kNum && column != QLatin1String("col.duration")) {
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) {
      if (const auto format = MarkdownCommands::matchShortcut(event)) {
        MarkdownTextView view(text);
        MarkdownCommands::apply(*format, view);
        return true;
      }
    }
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !(mods & Qt::ShiftModifier) && (column == kNum || column == QLatin1String("col.duration"))) {
    editSameColumnNextRow();
    return true;
  }
  if (enter && column == kContent) {
    if (mods & Qt::ShiftModifier) {
      if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) text->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    Shot *shot = shotAtRow(rowOf(m_editing->shot));
    if (!m_in.canEdit || !shot || !context()) {
      m_delegate->denied();
      return true;
    }
    endInlineEdit();
    if (Shot *inserted = ShotEdits::insertShot(shot, false, shot->project(), *context())) m_pendingContentFocus = inserted->remoteID();
    applyPendingContentFocus();
    return true;
  }
  if (enter && !mods && column == QLatin1String("col.tags")) {
    const auto *input = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (input && m_editor->isAncestorOf(input) && input->text().trimmed().isEmpty()) {
      endInlineEdit();
      return true;
    }
  }
  if (enter && (mods & Qt::ShiftModifier)) {
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) {
      text->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  if (event->key() == Qt::Key_Escape) {
    endInlineEdit();
    return true;
  }
  return false;
}

bool ShotTableView::eventFilter(QObject *watched, QEvent *event) {
  const bool editorPart = m_editor && (watched == m_editor || m_editor->isAncestorOf(qobject_cast<QWidget *>(watched)));
  if (editorPart && event->type() == QEvent::KeyPress) return handleEditorKey(static_cast<QKeyEvent *>(event));
  if (editorPart && event->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

