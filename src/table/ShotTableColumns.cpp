#include "table/ShotTableView.h"

// Column operations of the table: reorder, pin, rename and the column menus.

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
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cmath>


using namespace ShotTableStyle;
using namespace ShotTableIds;

// ---- Columns and the header ---------------------------------------------------------------

QString ShotTableView::heading(const QString &id) const {
  if (id == kLead || id == kTrail || id == kSpacer) return QString();
  if (id == kNum) return qvtr("镜号");
  return m_widths.heading(id);
}

bool ShotTableView::moveColumn(int from, int to) {
  QStringList ids;
  for (const auto &c : m_strip.columns()) ids << c.id;
  if (!RowDragRules::canReorderColumn(ids, from, to, m_in.arrangement.pinned) || from == to) return false;
  ids.move(from, to);
  QStringList order;
  for (const QString &id : ids)
    if (isDataColumn(id)) order << id;
  TableArrangement arrangement = m_in.arrangement;
  arrangement.order = order;
  // Built-in columns follow the shot area's column order.
  QList<ShotColumn> builtIns;
  for (const QString &id : order)
    if (id.startsWith(QLatin1String("col.")))
      if (const auto column = ShotColumns::fromRawValue(id.mid(4))) builtIns << *column;
  if (builtIns != m_in.columns) {
    m_in.columns = builtIns;
    m_raws.clear();
    m_signatures.clear();
    for (ShotColumn column : builtIns) m_raws << ShotColumns::rawValue(column);
    m_delegate->columnOrderChanged(builtIns);
  }
  storeArrangement(arrangement);
  rebuildColumns();
  return true;
}

void ShotTableView::toggleColumnPin(const QString &id) {
  if (!isDataColumn(id)) return;
  endInlineEdit();
  QStringList order = dataColumnIDs();
  order.removeAll(id);
  TableArrangement arrangement = m_in.arrangement;
  if (!arrangement.pinned.removeAll(id)) arrangement.pinned << id;
  int after = 0;
  for (const QString &o : order)
    if (arrangement.pinned.contains(o)) ++after;
  order.insert(after, id);
  arrangement.order = order;
  storeArrangement(arrangement);
  rebuildColumns();
}

void ShotTableView::renameColumn(const QString &id, const QString &title) {
  if (const auto custom = TableCellText::customColumn(id, m_in.customColumns)) {
    const QString name = trimmedColumnName(title);
    if (!name.isEmpty() && name != custom->name) m_delegate->renameCustomColumn(custom->id, name);
    return;
  }
  TableArrangement arrangement = m_in.arrangement;
  arrangement.setTitle(id, title);
  if (arrangement == m_in.arrangement) return;
  storeArrangement(arrangement);
  applyColumnLayout();
}

void ShotTableView::storeArrangement(const TableArrangement &arrangement) {
  m_in.arrangement = arrangement;
  m_widths.setArrangementTitles(arrangement.titles);
  if (!m_projectKey.isEmpty()) arrangement.save(m_projectKey, *m_prefs);
}

void ShotTableView::beginColumnRename(const QString &id) {
  const auto column = m_strip.column(id);
  if (!column) {
    m_pendingRenameKey = id;
    return;
  }
  endInlineEdit();
  if (m_renameField) {
    HeaderRenameField *old = m_renameField;
    m_renameField = nullptr;
    old->cancel();
  }
  if (!m_strip.isFrozen(id)) {
    const int vw = viewport()->width();
    if (column->x + column->width > horizontalOffset() + vw || column->x < horizontalOffset())
      horizontalScrollBar()->setValue(static_cast<int>(column->x - m_strip.frozenWidth()));
  }
  const double inset = isDataColumn(id) ? 6 : 0;
  const QFontMetricsF fm(ShotTableStyle::font(TableFont::heading));
  const double height = std::ceil(fm.ascent() + fm.descent()) + 8;
  const double x = m_strip.visibleX(id) - horizontalOffset() + inset - 3;
  const QRect frame(static_cast<int>(x), static_cast<int>(std::round(kHeaderHeight / 2.0 - height / 2)),
                    static_cast<int>(std::max(40.0, column->width - inset - 3)), static_cast<int>(height));
  const auto custom = TableCellText::customColumn(id, m_in.customColumns);
  const QString fallback = columnTitle(id);
  const QString text = custom ? custom->name : m_in.arrangement.titles.value(id, fallback);
  auto *field = new HeaderRenameField(text, custom ? qvtr("列名") : fallback, isDark(), m_header);
  field->setGeometry(frame);
  m_renamingID = id;
  QPointer<ShotTableView> self(this);
  field->onCommit = [self, id](const QString &title) {
    if (self) self->renameColumn(id, title);
  };
  field->onFinish = [self] {
    if (self) self->finishRename();
  };
  m_renameField = field;
  m_header->update();
  field->show();
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void ShotTableView::finishRename() {
  m_renamingID.clear();
  m_renameField = nullptr;
  m_header->update();
  setFocus(Qt::OtherFocusReason);
}

QList<MenuEntry> ShotTableView::columnMenuEntries(const QString &id) {
  QList<MenuEntry> entries;
  if (!isDataColumn(id) || m_strip.indexOf(id) < 0) return entries;
  QPointer<ShotTableView> self(this);
  auto act = [self](std::function<void(ShotTableView *)> f) {
    return [self, f] {
      if (self) f(self);
    };
  };
  const auto custom = TableCellText::customColumn(id, m_in.customColumns);
  const bool canEdit = m_in.canEdit;
  entries << MenuEntry::makeAction(m_in.arrangement.pinned.contains(id) ? qvtr("取消固定") : qvtr("固定到左侧"),
                                   act([id](ShotTableView *v) { v->toggleColumnPin(id); }));
  entries << MenuEntry::makeAction(qvtr("重命名…"), act([id, custom, canEdit](ShotTableView *v) {
                                     if (custom && !canEdit) v->m_delegate->denied();
                                     else v->beginColumnRename(id);
                                   }));
  if (!custom && m_in.arrangement.titles.contains(id))
    entries << MenuEntry::makeAction(qvtr("恢复默认名称"), act([id](ShotTableView *v) { v->renameColumn(id, QString()); }));
  if (freeWidth() > 1)
    entries << MenuEntry::makeAction(qvtr("加宽以填满空白"), act([id](ShotTableView *v) { v->widenToFill(id); }));
  entries << MenuEntry::makeDivider();
  entries << MenuEntry::makeAction(qvtr("隐藏此列"), act([id](ShotTableView *v) { v->m_delegate->hideColumn(id); }));
  if (custom && custom->isSelect())
    entries << MenuEntry::makeAction(qvtr("编辑选项…"), act([cid = custom->id, canEdit](ShotTableView *v) {
                                       canEdit ? v->m_delegate->editCustomOptions(cid) : v->m_delegate->denied();
                                     }));
  if (custom)
    entries << MenuEntry::makeAction(qvtr("删除此列…"), act([cid = custom->id, canEdit](ShotTableView *v) {
                                       canEdit ? v->m_delegate->deleteCustomColumn(cid) : v->m_delegate->denied();
                                     }));
  if (m_delegate->canAddCustomColumn()) {
    entries << MenuEntry::makeDivider();
    for (const bool right : {false, true}) {
      auto insert = [act, id, right](const QString &type) {
        return act([id, right, type](ShotTableView *v) {
          v->m_pendingInsert = std::make_pair(id, right);
          v->m_delegate->addCustomColumn(type);
        });
      };
      entries << MenuEntry::makeSubmenu(right ? qvtr("在右侧插入列") : qvtr("在左侧插入列"),
                                        {MenuEntry::makeAction(qvtr("文本列"), insert(QStringLiteral("text"))),
                                         MenuEntry::makeAction(qvtr("单选列"), insert(QStringLiteral("select")))});
    }
  }
  return entries;
}

void ShotTableView::showAddColumnMenu(const QRect &anchor) {
  if (!m_delegate->canAddCustomColumn()) return;
  endInlineEdit();
  QPointer<ShotTableView> self(this);
  auto add = [self](const QString &type) {
    return [self, type] {
      if (self) self->m_delegate->addCustomColumn(type);
    };
  };
  m_menus->present({MenuEntry::makeAction(qvtr("添加文本列"), add(QStringLiteral("text"))),
                    MenuEntry::makeAction(qvtr("添加单选列"), add(QStringLiteral("select")))},
                   anchor, false, 8, this);
}

