#include "table/ShotTableView.h"

#include "board/ShotCardPresenter.h"

// Pointer, keys, drops, paste and the thumbnail's image operations of the table.

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/ReferenceImageHistory.h"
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
#include "images/ReferenceImageIntake.h"
#include "images/ReviewSpaceKey.h"
#include "shots/ShotColumn.h"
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
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/MenuEntry.h"
#include "ui/StatusPicker.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDrag>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cmath>


using namespace ShotTableStyle;
using namespace ShotTableIds;

// ---- Hover, tool tips and clicks ---------------------------------------------------------

void ShotTableView::updateHover(QPoint pos) {
  const int row = rowAtViewport(pos);
  auto setRow = [this](int &field, int value) {
    if (field == value) return;
    const int old = field;
    field = value;
    redrawRow(old);
    redrawRow(value);
  };
  setRow(m_hoveredRow, row);
  const QPointF c = contentPos(pos);
  const auto column = row >= 0 ? m_strip.columnAt(c.x()) : std::nullopt;
  const int numberRow = column == kNum ? row : -1;
  if (numberRow != m_hoverNumberRow || numberRow >= 0) hoverNumberRowChanged(numberRow);
  setHoverThumbRow(column == kThumb ? row : -1);
  const bool badge = !m_in.manageMode && overHiddenColumnsBadge(row, pos);
  setRow(m_hoverBadgeRow, badge ? row : -1);
  viewport()->setCursor(badge ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Select mode draws the badge too: it shows its tool tip there, though a click ticks the row.
bool ShotTableView::overHiddenColumnsBadge(int row, QPoint pos) const {
  const QPointF c = contentPos(pos);
  if (row < 0 || m_strip.columnAt(c.x()) != kNum) return false;
  const Shot *shot = shotAtRow(row);
  if (!shot || TableCellText::hiddenColumnsWithContent(*shot, m_raws).isEmpty()) return false;
  const QPointF q(m_strip.cellX(c.x()), c.y() - m_rows.top(row));
  return ShotRowPainter::badgeRect(m_strip).adjusted(-2, -2, 2, 2).contains(q);
}

void ShotTableView::setHoverThumbRow(int row) {
  if (row == m_hoverThumbRow) return;
  const int old = std::exchange(m_hoverThumbRow, row);
  if (const Shot *shot = shotAtRow(row); shot && m_thumbs) {
    const QStringList paths = ReferenceImageHistory::paths(*shot);
    for (qsizetype i = 1; i < paths.size(); ++i)
      if (!paths[i].isEmpty() && !m_thumbs->hasThumbnail(paths[i])) m_thumbs->thumbnail(shot->remoteID(), paths[i]);
  }
  redrawRow(old);
  redrawRow(row);
}

std::optional<QString> ShotTableView::hiddenColumnsHint(int row) const {
  const Shot *shot = shotAtRow(row);
  if (!shot) return std::nullopt;
  const QStringList hidden = TableCellText::hiddenColumnsWithContent(*shot, m_raws);
  if (hidden.isEmpty()) return std::nullopt;
  QStringList titles;
  for (const QString &raw : hidden) titles << heading(QStringLiteral("col.") + raw);
  const QString language = LanguagePreferences::shared().resolvedLanguageCode();
  const QString separator = language.startsWith(QLatin1String("en")) || language.startsWith(QLatin1String("ko"))
                                ? QStringLiteral(", ")
                                : QStringLiteral("、");
  return qvtr("隐藏的列里有内容：%@ · 点击显示", titles.join(separator));
}

std::optional<QString> ShotTableView::clippedContentText(int row, double x) const {
  const Shot *shot = shotAtRow(row);
  if (!shot || m_strip.columnAt(x) != kContent || shot->content().isEmpty()) return std::nullopt;
  if (m_editing && m_editing->shot == shot->remoteID() && m_editing->column == kContent) return std::nullopt;
  const auto column = m_strip.column(kContent);
  const double height = wrappedTextHeight(shot->content(), ShotTableStyle::font(TableFont::content), column->width - 18,
                                          color(Color::textPrimary, isDark()));
  if (height <= m_rows.height(row) - 16 + 1) return std::nullopt;
  return plainText(shot->content());
}

bool ShotTableView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const int row = rowAtViewport(help->pos());
    const QPointF c = contentPos(help->pos());
    std::optional<QString> tip =
        overHiddenColumnsBadge(row, help->pos()) ? hiddenColumnsHint(row) : clippedContentText(row, c.x());
    if (tip) QToolTip::showText(help->globalPos(), *tip, viewport());
    else QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ShotTableView::leaveEvent(QEvent *event) {
  QAbstractScrollArea::leaveEvent(event);
  setHoverThumbRow(-1);
  for (int *field : {&m_hoveredRow, &m_hoverBadgeRow}) {
    const int old = *field;
    *field = -1;
    redrawRow(old);
  }
  if (m_hoverNumberRow >= 0) hoverNumberRowChanged(-1);
}

bool ShotTableView::canDragRows() const { return RowDragRules::canDragRows(m_in.canEdit, m_in.filterActive, m_in.manageMode); }

void ShotTableView::mousePressEvent(QMouseEvent *event) {
  setFocus(Qt::MouseFocusReason);
  m_clickModifiers = event->modifiers();
  const QPoint pos = event->position().toPoint();
  const int row = rowAtViewport(pos);
  const QPointF c = contentPos(pos);
  if (event->button() == Qt::RightButton) return;
  if (row >= 0 && canDragRows() && m_strip.columnAt(c.x()) == kLead) {
    m_rowDragArmed = true;
    m_pressRow = row;
    m_pressPos = pos;
    return;
  }
  handleRowClick(row, c);
}

void ShotTableView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (m_rowDragArmed && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    m_rowDragArmed = false;
    Shot *shot = shotAtRow(m_pressRow);
    if (!shot) return;
    endInlineEdit();
    m_draggedRow = m_pressRow;
    auto *mime = new QMimeData;
    mime->setText(shot->remoteID().toString(QUuid::WithoutBraces).toUpper());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const double h = m_rows.height(m_pressRow);
    QPixmap picture(viewport()->width(), static_cast<int>(h));
    picture.fill(rowColor(*shot, m_pressRow));
    {
      QPainter p(&picture);
      p.drawPixmap(QPointF(-horizontalOffset(), 0), rowPicture(*shot, m_pressRow, RowDrawMode::all, m_strip.totalWidth(), h));
      drawThumbnailLayer(p, *shot, m_pressRow, QPointF(-horizontalOffset(), 0), h);
    }
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(pos.x(), static_cast<int>(pos.y() - (m_rows.top(m_pressRow) - verticalOffset()))));
    drag->exec(Qt::MoveAction);
    m_draggedRow.reset();
    m_dropSlot = -1;
    viewport()->update();
    return;
  }
  updateHover(pos);
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ShotTableView::mouseReleaseEvent(QMouseEvent *event) {
  if (m_rowDragArmed) {
    m_rowDragArmed = false;
    handleRowClick(m_pressRow, contentPos(event->position().toPoint()));
  }
}

void ShotTableView::mouseDoubleClickEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  const int row = rowAtViewport(pos);
  const QPointF c = contentPos(pos);
  if (row >= 0 && m_strip.columnAt(c.x()) == kThumb) {
    Shot *shot = shotAtRow(row);
    if (shot && shot->referenceImageCount() > 0) m_delegate->openLightbox(shot, currentPreviewIndex(*shot));
    return;
  }
  mousePressEvent(event);
}

void ShotTableView::handleRowClick(int row, QPointF c) {
  Shot *shot = shotAtRow(row);
  if (!shot) {
    endInlineEdit();
    m_delegate->selectShot(nullptr);
    m_activeID.reset();
    m_delegate->activeShotChanged(std::nullopt);
    viewport()->update();
    return;
  }
  if (m_in.manageMode) {
    checkRow(row, m_clickModifiers & Qt::ShiftModifier);
    return;
  }
  if (m_activeID != shot->remoteID()) {
    const int old = rowOf(m_activeID.value_or(QUuid()));
    m_activeID = shot->remoteID();
    m_delegate->activeShotChanged(m_activeID);
    redrawRow(old);
    redrawRow(row);
  }
  const QPointF q(m_strip.cellX(c.x()), c.y() - m_rows.top(row));
  const QStringList hidden = TableCellText::hiddenColumnsWithContent(*shot, m_raws);
  if (!hidden.isEmpty() && ShotRowPainter::badgeRect(m_strip).contains(q)) {
    QList<ShotColumn> columns;
    for (const QString &raw : hidden)
      if (const auto column = ShotColumns::fromRawValue(raw)) columns << *column;
    m_delegate->revealColumns(columns);
    return;
  }
  const auto column = m_strip.columnAt(c.x());
  if (column == kThumb) thumbnailClick(row, shot, q);
  else activateCell(row, column.value_or(QString()));
}

// A click on the thumbnail: its controls (2 px of slack around each), else the image chooser for
// a shot without images, else its selection toggles; either way the shot becomes the paste target. The
// quick review opens by double click or the fullscreen control.
void ShotTableView::thumbnailClick(int row, Shot *shot, QPointF q) {
  endInlineEdit();
  const int count = static_cast<int>(shot->referenceImageCount());
  if (row == m_hoverThumbRow) {
    const QRectF box = ShotRowPainter::thumbnailRect(m_strip, m_rows.height(row), m_thumbSize);
    const int index = currentPreviewIndex(*shot);
    auto controls = ShotRowPainter::thumbControlRects(count, index, m_in.canEdit, true, box, m_ratio);
    if (controls.isEmpty()) controls = ShotRowPainter::thumbControlRects(count, index, m_in.canEdit, false, box, m_ratio);
    for (const auto &[control, rect] : controls) {
      if (!rect.adjusted(-2, -2, 2, 2).contains(q)) continue;
      switch (control) {
        case ThumbControl::fullscreen: m_delegate->openLightbox(shot, index); break;
        case ThumbControl::more: {
          QList<MenuEntry> entries = thumbnailMenuEntries(shot);
          entries.removeIf([](const MenuEntry &e) { return e.title.isEmpty() || e.title == qvtr("快速审片（空格）"); });
          if (!entries.isEmpty()) m_menus->presentAtPoint(entries, QCursor::pos(), this);
          break;
        }
        case ThumbControl::upload: uploadImages(shot); break;
        case ThumbControl::cover: coverImage(row, index); break;
        case ThumbControl::remove: deleteImage(row, index); break;
        case ThumbControl::prev:
        case ThumbControl::next: stepPreviewImage(row, control == ThumbControl::next ? 1 : -1); break;
      }
      return;
    }
  }
  m_pasteTarget = m_in.canEdit ? std::optional<QUuid>(shot->remoteID()) : std::nullopt;
  // A shot without images takes a paste too (the chooser may be cancelled in favour of Ctrl+V).
  if (count == 0) return uploadImages(shot);
  m_delegate->selectShot(m_in.selectedID == shot->remoteID() ? nullptr : shot);
}

// The thumbnail shows the shot's next or previous image, round; the keys hear which one.
bool ShotTableView::stepPreviewImage(int row, int step) {
  const Shot *shot = shotAtRow(row);
  const int count = shot ? static_cast<int>(shot->referenceImageCount()) : 0;
  if (count < 2) return false;
  const int index = (currentPreviewIndex(*shot) + step + count) % count;
  m_previewIndex.insert(shot->remoteID(), index);
  redrawRow(row);
  if (hasFocus() && m_keyColumn == kThumb)
    Announcement::announce(this, qvtr("第 %lld / %lld 张", static_cast<qint64>(index + 1), static_cast<qint64>(count)));
  return true;
}

void ShotTableView::activateCell(int row, const QString &id) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  if (m_in.manageMode) {
    toggleChecked(shot);
    return;
  }
  if (m_activeID != shot->remoteID()) {
    m_activeID = shot->remoteID();
    m_delegate->activeShotChanged(m_activeID);
    viewport()->update();
  }
  if (id == kLead || id.isEmpty() || id == kSpacer) return;
  if (keyboardColumnOrder().contains(id)) m_keyColumn = id;
  if (id == kThumb) {
    endInlineEdit();
    if (shot->referenceImageCount() > 0) m_delegate->openLightbox(shot, currentPreviewIndex(*shot));
    else uploadImages(shot);
    return;
  }
  if (id == kTrail) {
    endInlineEdit();
    m_delegate->selectShot(shot);
    return;
  }
  if (id == QLatin1String("col.status")) {
    endInlineEdit();
    if (m_in.canStatus) showStatusMenu(row);
    else m_delegate->denied();
    return;
  }
  if (const auto custom = TableCellText::customColumn(id, m_in.customColumns); custom && custom->isSelect()) {
    endInlineEdit();
    if (m_in.canEdit) showSelectPicker(row, *custom);
    else m_delegate->denied();
    return;
  }
  if (id == kNum || id == kContent || id.startsWith(QLatin1String("col.")) || id.startsWith(QLatin1String("custom:"))) {
    if (!m_in.canEdit) {
      m_delegate->denied();
      return;
    }
    if (!(m_editing && m_editing->shot == shot->remoteID() && m_editing->column == id)) beginInlineEdit(row, id);
  }
}

void ShotTableView::toggleChecked(Shot *shot) {
  if (!m_in.checked.remove(shot->remoteID())) m_in.checked.insert(shot->remoteID());
  m_delegate->checkedChanged(m_in.checked);
  redrawShot(shot->remoteID());
}

void ShotTableView::setCheckedShots(const QSet<QUuid> &checked) {
  if (checked == m_in.checked) return;
  m_in.checked = checked;
  m_delegate->checkedChanged(m_in.checked);
  viewport()->update();
}

void ShotTableView::checkRow(int row, bool extend) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  const int anchor = m_checkAnchor ? rowOf(*m_checkAnchor) : -1;
  if (extend && anchor >= 0) {
    QSet<QUuid> checked = m_checkedBeforeRange;
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) checked.insert(m_in.shots.at(r)->remoteID());
    setCheckedShots(checked);
  } else {
    toggleChecked(shot);
    m_checkAnchor = shot->remoteID();
    m_checkedBeforeRange = m_in.checked;
  }
  landOnCell(row, m_keyColumn);
}

bool ShotTableView::handleSelectKey(QKeyEvent *event) {
  if (event->matches(QKeySequence::SelectAll)) {
    QSet<QUuid> all;
    all.reserve(m_in.shots.size());
    for (const Shot *shot : std::as_const(m_in.shots)) all.insert(shot->remoteID());
    setCheckedShots(all);
    return true;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  const std::optional<QUuid> id = m_activeID ? m_activeID : m_in.selectedID;
  const int row = id ? rowOf(*id) : -1;
  switch (event->key()) {
    case Qt::Key_Space:
      if (row < 0) return false;
      checkRow(row, mods == Qt::ShiftModifier);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (m_in.shots.isEmpty()) return false;
      const int step = event->key() == Qt::Key_Down ? 1 : -1;
      const int target = row < 0 ? 0 : std::clamp(row + step, 0, static_cast<int>(m_in.shots.size()) - 1);
      if (mods == Qt::ShiftModifier) {
        // The range starts where the keyboard row was.
        if (!m_checkAnchor || rowOf(*m_checkAnchor) < 0) {
          m_checkAnchor = shotAtRow(row < 0 ? target : row)->remoteID();
          m_checkedBeforeRange = m_in.checked;
        }
        checkRow(target, true);
      } else {
        m_checkAnchor = shotAtRow(target)->remoteID();
        m_checkedBeforeRange = m_in.checked;
        landOnCell(target, m_keyColumn);
      }
      return true;
    }
    default:
      return false;
  }
}

QList<MenuEntry> ShotTableView::thumbnailMenuEntries(Shot *shot) {
  QList<MenuEntry> thumb;
  const int count = static_cast<int>(shot->referenceImageCount());
  const int index = currentPreviewIndex(*shot);
  QPointer<ShotTableView> self(this);
  const QUuid id = shot->remoteID();
  // Each action finds its shot and the image shown when it runs.
  auto withShot = [self, id](std::function<void(ShotTableView *, Shot *, int row, int index)> f) {
    return [self, id, f] {
      if (!self) return;
      const int row = self->rowOf(id);
      if (Shot *s = self->shotAtRow(row)) f(self, s, row, self->currentPreviewIndex(*s));
    };
  };
  thumb << MenuEntry::makeAction(qvtr("快速审片（空格）"), withShot([](ShotTableView *v, Shot *s, int, int i) { v->m_delegate->openLightbox(s, i); }));
  if (!m_in.canEdit) return thumb;
  if (count > 1 && index > 0)
    thumb << MenuEntry::makeAction(qvtr("设为封面"), withShot([](ShotTableView *v, Shot *, int row, int i) { v->coverImage(row, i); }));
  if (count < 9) thumb << MenuEntry::makeAction(qvtr("上传参考图…"), withShot([](ShotTableView *v, Shot *s, int, int) { v->uploadImages(s); }));
  if (count == 0) return thumb;
  MenuEntry remove = MenuEntry::makeAction(count > 1 ? qvtr("删除这张参考图") : qvtr("删除参考图"),
                                           withShot([](ShotTableView *v, Shot *, int row, int i) { v->deleteImage(row, i); }));
  remove.destructive = true;
  thumb << remove;
  if (count > 1) {
    MenuEntry all = MenuEntry::makeAction(qvtr("删除全部参考图"), withShot([](ShotTableView *v, Shot *, int row, int) { v->deleteAllImages(row); }));
    all.destructive = true;
    thumb << all;
  }
  return thumb;
}

void ShotTableView::showRowMenu(int row, const std::optional<QString> &column, QPoint global) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  QList<MenuEntry> entries = m_delegate->rowMenu(shot);
  if (column == kThumb) entries = thumbnailMenuEntries(shot) + QList<MenuEntry>{MenuEntry::makeDivider()} + entries;
  m_menus->presentAtPoint(entries, global, this);
}

// From the keyboard (the Menu key, Shift+F10) the menu is the keyboard cell's.
bool ShotTableView::showKeyboardCellMenu() {
  const int row = m_activeID ? rowOf(*m_activeID) : -1;
  if (row < 0) return false;
  const QRect cell = m_keyColumn.isEmpty() ? QRect() : cellRect(row, m_keyColumn);
  const QPoint at = cell.isValid() ? cell.center() : QPoint(viewport()->width() / 2, 0);
  showRowMenu(row, m_keyColumn.isEmpty() ? std::nullopt : std::optional<QString>(m_keyColumn), viewport()->mapToGlobal(at));
  return true;
}

void ShotTableView::contextMenuEvent(QContextMenuEvent *event) {
  // The event comes through the viewport (its position already the viewport's) or to the view
  // itself: the pointer's global position places it either way.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    showKeyboardCellMenu();
    return;
  }
  const QPoint pos = viewport()->mapFromGlobal(event->globalPos());
  const int row = rowAtViewport(pos);
  if (row < 0) return;
  showRowMenu(row, m_strip.columnAt(contentPos(pos).x()), event->globalPos());
}

// ---- Keys --------------------------------------------------------------------------------

void ShotTableView::keyPressEvent(QKeyEvent *event) {
  if (!m_editing) {
    if (m_in.manageMode && handleSelectKey(event)) return;
    if (handleStatusMenuKey(event)) return;
    if (handleMoveKey(event)) return;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier));
    if (plain && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        stepCard(event->key() == Qt::Key_Down ? 1 : -1))
      return;
    if (event->key() == Qt::Key_Escape && m_cardPresenter->isOpen()) {
      m_cardPresenter->dismiss();
      return;
    }
    if (event->key() == Qt::Key_Space && handleReviewSpace(*event)) return;
    const bool menuKey = event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && showKeyboardCellMenu()) return;
    if (event->matches(QKeySequence::Paste)) {
      if (canPasteImages()) pasteImages();
      return;
    }
    if (plain && handleCellKey(event)) return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool ShotTableView::handleMoveKey(QKeyEvent *event) {
  const int key = event->key();
  if (event->modifiers() != Qt::AltModifier ||
      (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End))
    return false;
  const std::optional<QUuid> id = m_activeID ? m_activeID : m_in.selectedID;
  const int row = id ? rowOf(*id) : -1;
  if (row < 0) return false;
  if (!m_in.canEdit) {
    m_delegate->denied();
    return true;
  }
  if (m_in.filterActive) {
    // The rows show another order than the storyboard's: the move is refused, and said why.
    Announcement::announce(this, qvtr("筛选或排序时不能移动镜头"));
    return true;
  }
  const int count = static_cast<int>(m_in.shots.size());
  const int drop = key == Qt::Key_Up ? row - 1 : key == Qt::Key_Down ? row + 2 : key == Qt::Key_Home ? 0 : count;
  if (!acceptRowDrop(row, std::clamp(drop, 0, count))) return true;  // already there, or the rows do not move now
  const int now = rowOf(*id);
  landOnCell(now, m_keyColumn.isEmpty() ? QString(kContent) : m_keyColumn);
  Announcement::announce(this, qvtr("已移到第 %lld / %lld 位", static_cast<qint64>(now + 1), static_cast<qint64>(count)));
  return true;
}

bool ShotTableView::handleCellKey(QKeyEvent *event) {
  const std::optional<QUuid> id = m_activeID ? m_activeID : m_in.selectedID;
  const int row = id ? rowOf(*id) : -1;
  const QStringList order = keyboardColumnOrder();
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (m_in.shots.isEmpty()) return false;
      const int step = event->key() == Qt::Key_Down ? 1 : -1;
      const int target = row < 0 ? 0 : std::clamp(row + step, 0, static_cast<int>(m_in.shots.size()) - 1);
      // The first move lands on the content (a cell, so the keys have a place to read).
      landOnCell(target, m_keyColumn.isEmpty() && order.contains(kContent) ? QString(kContent) : m_keyColumn);
      return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
      // The first or last row, in the column the keys are in.
      if (m_in.shots.isEmpty()) return false;
      const int target = event->key() == Qt::Key_End ? static_cast<int>(m_in.shots.size()) - 1 : 0;
      landOnCell(target, m_keyColumn.isEmpty() && order.contains(kContent) ? QString(kContent) : m_keyColumn);
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (row < 0 || order.isEmpty()) return false;
      const int index = static_cast<int>(order.indexOf(m_keyColumn));
      const int step = event->key() == Qt::Key_Right ? 1 : -1;
      const int target = index < 0 ? 0 : std::clamp(index + step, 0, static_cast<int>(order.size()) - 1);
      landOnCell(row, order[target]);
      return true;
    }
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
      // The thumbnail's images, as the quick review steps them.
      if (row < 0 || m_keyColumn != kThumb) return false;
      stepPreviewImage(row, event->key() == Qt::Key_BracketRight ? 1 : -1);
      return true;
    case Qt::Key_Space:
      // Rows are checked by Space in manage mode (outside it Space is the quick review's).
      if (!m_in.manageMode || row < 0) return false;
      toggleChecked(shotAtRow(row));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2: {
      if (row < 0) return false;
      QString column = order.contains(m_keyColumn) ? m_keyColumn : QString();
      if (column.isEmpty()) column = order.contains(kContent) ? QString(kContent) : order.value(0);
      if (column.isEmpty() && !m_in.manageMode) return false;
      activateCell(row, column);
      // A status menu opened from the keyboard starts on the current status.
      if (m_cellPanel && m_cellPanel->isOpen())
        if (auto *picker = m_cellPanel->panel()->findChild<StatusPicker *>()) {
          const Shot *shot = shotAtRow(row);
          const auto it = shot ? std::find(kAllShotStatuses.begin(), kAllShotStatuses.end(), shot->status()) : kAllShotStatuses.end();
          picker->highlightRow(it == kAllShotStatuses.end() ? 0 : static_cast<int>(it - kAllShotStatuses.begin()));
        }
      return true;
    }
    default:
      return false;
  }
}

// The status menu does not take the focus; the table moves its highlight and picks for it.
bool ShotTableView::handleStatusMenuKey(QKeyEvent *event) {
  if (!m_cellPanel || !m_cellPanel->isOpen()) return false;
  auto *picker = m_cellPanel->panel()->findChild<StatusPicker *>();
  if (!picker) return false;
  const int count = static_cast<int>(kAllShotStatuses.size());
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = event->key() == Qt::Key_Down ? 1 : -1;
      const int from = picker->hoveredRow() < 0 ? (step > 0 ? -1 : count) : picker->hoveredRow();
      picker->highlightRow(std::clamp(from + step, 0, count - 1));
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (picker->hoveredRow() >= 0) picker->clickRow(picker->hoveredRow());
      return true;
    case Qt::Key_Escape:
      closeCellPanel();
      return true;
    default:
      return false;
  }
}

// The cell the keys are on is announced once the table's own focus change has gone out.
void ShotTableView::focusInEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
    m_focusByKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  viewport()->update();
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this)] {
    if (self) ShotTableAccessible::keyboardCellChanged(self);
  });
}

// Tab from a status or option cell goes on through the cells, as Tab in an editor does.
bool ShotTableView::focusNextPrevChild(bool next) {
  if (!m_editing && !m_keyColumn.isEmpty() && !editableColumnOrder().contains(m_keyColumn) && m_activeID &&
      (!m_cellPanel || !m_cellPanel->isOpen())) {
    if (stepKeyboardCell(rowOf(*m_activeID), m_keyColumn, next ? 1 : -1)) return true;
  }
  return QAbstractScrollArea::focusNextPrevChild(next);
}

bool ShotTableView::handleReviewSpace(const QKeyEvent &event) {
  const std::optional<QUuid> id = m_activeID ? m_activeID : m_in.selectedID;
  Shot *shot = id ? shotAtRow(rowOf(*id)) : nullptr;
  if (!shot) return false;
  const bool blocked = !m_delegate->canOpenReview() || m_cardPresenter->isOpen() || m_in.manageMode;
  if (!isReviewSpaceKey(event, window(), blocked)) return false;
  m_delegate->openReview(shot);
  return true;
}

bool ShotTableView::canPasteImages() const { return m_pasteTarget && m_in.canEdit && !m_uploadingID; }

void ShotTableView::setUploading(const std::optional<QUuid> &id) {
  if (id == m_uploadingID) return;
  const std::optional<QUuid> old = std::exchange(m_uploadingID, id);
  if (old) redrawShot(*old);
  if (id) redrawShot(*id);
  updateGifTimer();
}

void ShotTableView::pasteImages() {
  if (!m_pasteTarget) return;
  Shot *shot = shotAtRow(rowOf(*m_pasteTarget));
  if (!shot || !context()) return;
  if (!m_in.canEdit) {
    m_delegate->denied();
    return;
  }
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  const QStringList files = droppedImageFiles(mime);
  if (!files.isEmpty()) {
    // A full shot takes no file either: said as for a pasted picture.
    if (shot->referenceImageCount() >= ReferenceImageIntake::maxImages) {
      m_delegate->pasteError(
          ReferenceImageIntake::referenceImageErrorMessage(ReferenceImagePasteResult::limitReached).value_or(QString()));
      return;
    }
    addImages(files.mid(0, 9), shot);
    return;
  }
  if (!mime || !mime->hasImage()) {
    m_delegate->pasteError(qvtr("请先复制一张图片，或在访达中复制图片文件。"));
    return;
  }
  const QUuid id = shot->remoteID();
  setUploading(id);
  QPointer<ShotTableView> self(this);
  m_delegate->pasteImages(shot, mime, [self, id](const QString &error) {
    if (!self) return;
    if (self->m_uploadingID == id) self->setUploading(std::nullopt);
    self->redrawShot(id);
    if (!error.isEmpty()) self->m_delegate->pasteError(error);
  });
}

void ShotTableView::addImages(const QStringList &files, Shot *shot) {
  if (!shot || files.isEmpty()) return;
  if (!m_in.canEdit || !context()) {
    m_delegate->denied();
    return;
  }
  const QUuid id = shot->remoteID();
  const QStringList taken = files.mid(0, 9);
  // Files beyond the shot's room are left out by the intake; the rest should all arrive.
  const int expected = std::clamp(9 - static_cast<int>(shot->referenceImageCount()), 0, static_cast<int>(taken.size()));
  setUploading(id);
  QPointer<ShotTableView> self(this);
  m_delegate->importImages(shot, taken, [self, id, expected](int added) {
    if (!self) return;
    if (self->m_uploadingID == id) self->setUploading(std::nullopt);
    self->redrawShot(id);
    if (const int failed = expected - added; failed > 0)
      AppBus::instance().post(QStringLiteral("qvToast"), {},
                              {{QStringLiteral("message"), qvtr("%lld 张参考图没有上传成功，请检查网络后重试。", qint64(failed))},
                               {QStringLiteral("isError"), true}});
  });
}

// ---- Row and file drops -------------------------------------------------------------------

bool ShotTableView::acceptRowDrop(int draggedRow, int dropRow) {
  if (!canDragRows() || !context()) return false;
  const int count = static_cast<int>(m_in.shots.size());
  const auto to = RowDragRules::destinationIndex(draggedRow, dropRow, count);
  if (!to) return false;
  QList<Shot *> order = m_in.shots;
  order.move(draggedRow, *to);
  m_in.shots = order;
  m_ids.move(draggedRow, *to);
  m_rows.setHeights([&] {
    QList<double> heights;
    for (int i = 0; i < count; ++i) heights << m_rows.height(i);
    heights.move(draggedRow, *to);
    return heights;
  }());
  m_measured.move(draggedRow, *to);
  ShotEdits::renumberShots(order, *context(), true);
  startRowMove(draggedRow, *to);
  viewport()->update();
  return true;
}

QStringList ShotTableView::droppedImageFiles(const QMimeData *mime) const {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl &url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    const QString file = url.toLocalFile();
    if (QFileInfo(file).isFile() && !QImageReader::imageFormat(file).isEmpty()) files << file;
  }
  return files;
}

bool ShotTableView::acceptFileDrop(int row, const QStringList &files) {
  if (files.isEmpty() || m_in.shots.isEmpty() || !m_in.canEdit) return false;
  Shot *shot = shotAtRow(std::min(static_cast<int>(m_in.shots.size()) - 1, row));
  if (!shot) return false;
  addImages(files.mid(0, 9), shot);
  return true;
}

void ShotTableView::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

void ShotTableView::dragMoveEvent(QDragMoveEvent *event) {
  const QPoint pos = viewport()->mapFrom(this, event->position().toPoint());
  m_dragPos = pos;
  if (event->source() == this) {
    if (canDragRows() && m_draggedRow) {
      m_dropSlot = m_rows.dropSlotAt(pos.y() + verticalOffset());
      event->setDropAction(Qt::MoveAction);
      event->accept();
    } else {
      m_dropSlot = -1;
      event->ignore();
    }
    viewport()->update();
    return;
  }
  m_dropSlot = -1;
  const int row = rowAtViewport(pos);
  if (m_in.canEdit && !droppedImageFiles(event->mimeData()).isEmpty() && row >= 0) {
    if (!m_fileDragActive) {
      m_fileDragActive = true;
      m_autoscrollClock.start();
      m_autoscroll.start();
    }
    setHoverThumbRow(row);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return;
  }
  setHoverThumbRow(-1);
  event->ignore();
}

void ShotTableView::dragLeaveEvent(QDragLeaveEvent *) {
  m_dropSlot = -1;
  setHoverThumbRow(-1);
  m_fileDragActive = false;
  m_autoscroll.stop();
  viewport()->update();
}

void ShotTableView::dropEvent(QDropEvent *event) {
  const QPoint pos = viewport()->mapFrom(this, event->position().toPoint());
  const int slot = m_dropSlot;
  m_dropSlot = -1;
  viewport()->update();
  if (event->source() == this) {
    if (m_draggedRow && acceptRowDrop(*m_draggedRow, slot)) event->acceptProposedAction();
    else event->ignore();
    return;
  }
  m_fileDragActive = false;
  m_autoscroll.stop();
  setHoverThumbRow(-1);
  if (acceptFileDrop(rowAtViewport(pos), droppedImageFiles(event->mimeData()))) event->acceptProposedAction();
  else event->ignore();
}

void ShotTableView::autoscrollTick() {
  if (!m_fileDragActive) return m_autoscroll.stop();
  const double dt = std::min(m_autoscrollClock.restart() / 1000.0, 0.05);
  if (m_dragPos.x() < 0 || m_dragPos.x() > viewport()->width()) return;
  const double speed = RowDragRules::autoscrollSpeed(m_dragPos.y(), 0, viewport()->height());
  const double step = speed * dt;
  if (std::abs(step) > 0.01) verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::round(step)));
}

int ShotTableView::previewIndex(int row) const {
  const Shot *shot = shotAtRow(row);
  return shot ? currentPreviewIndex(*shot) : 0;
}

void ShotTableView::setImages(Shot *shot, const QStringList &paths, const QString &actionName, int preview) {
  ShotEdits::setShotReferenceImagesWithUndo(shot, paths, actionName, *context());
  m_previewIndex.insert(shot->remoteID(), preview);
  redrawShot(shot->remoteID());
}

void ShotTableView::coverImage(int row, int index) {
  Shot *shot = shotAtRow(row);
  const int n = shot ? static_cast<int>(shot->referenceImageCount()) : 0;
  if (!shot || !m_in.canEdit || !context() || index < 1 || index >= n) return m_delegate->denied();
  const QStringList list = ReferenceImageHistory::paths(*shot);
  setImages(shot, list.mid(index) + list.mid(0, index), qvtr("设为封面"), 0);
}

void ShotTableView::deleteImage(int row, int index) {
  Shot *shot = shotAtRow(row);
  const int n = shot ? static_cast<int>(shot->referenceImageCount()) : 0;
  if (!shot || !m_in.canEdit || !context() || index < 0 || index >= n) return m_delegate->denied();
  QStringList list = ReferenceImageHistory::paths(*shot);
  list.removeAt(index);
  setImages(shot, list, qvtr("删除参考图"), list.isEmpty() ? 0 : std::min(index, static_cast<int>(list.size()) - 1));
}

void ShotTableView::deleteAllImages(int row) {
  Shot *shot = shotAtRow(row);
  if (!shot || !m_in.canEdit || !context()) return m_delegate->denied();
  setImages(shot, {}, qvtr("删除参考图"), 0);
}

void ShotTableView::uploadImages(Shot *shot) {
  if (!m_in.canEdit || !context()) return m_delegate->denied();
  QPointer<ShotTableView> self(this);
  const QUuid id = shot->remoteID();
  m_delegate->pickImageFiles(shot, [self, id](const QStringList &files) {
    if (!self) return;
    if (Shot *target = self->shotAtRow(self->rowOf(id))) self->addImages(files, target);
  });
}

