/*
 * Turns requests about the shot table's columns into a new column layout or a custom-column
 * change, and opens the toolbar's filter and columns popovers. A layout change reads the current
 * `columnLayout()`, derives a changed copy and hands it to `commitColumnLayout`. Custom columns
 * are looked up by id among the project's active ones, then changed through `customColumns()`,
 * after a confirmation or from an options sheet. Opening one popover closes the other, and the
 * toolbar is synced after each show or hide.
 */
#include "shots/ShotArea.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "platform/Tr.h"
#include "shots/CustomColumnOperations.h"
#include "shots/SelectOptionsEditor.h"
#include "shots/ShotAreaTableHost.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "ui/AlertRequest.h"
#include "ui/PopoverController.h"
#include "ui/SheetRequest.h"

#include <QPointer>

// --- Columns -------------------------------------------------------------------------------------

void ShotArea::revealColumns(const QList<ShotColumn> &columns) {
  commitColumnLayout(ShotTableColumns::revealed(columnLayout(), columns));
}

void ShotArea::reorderVisibleColumns(const QList<ShotColumn> &newOrder) {
  commitColumnLayout(ShotTableColumns::reordered(columnLayout(), newOrder));
}

void ShotArea::hideColumn(const QString &columnID) { commitColumnLayout(ShotTableColumns::hidden(columnLayout(), columnID)); }

// Nothing is deleted here: the matching column is copied into `m_deletingColumn`, and the alert's
// destructive action does the work. Without a project, or with an id no active column has, no
// alert appears.
void ShotArea::askDeleteCustomColumn(const QString &id) {
  m_deletingColumn.reset();
  if (!m_inputs.project) return;
  for (const auto &c : m_inputs.project->activeCustomColumns())
    if (c.id == id) m_deletingColumn = c;
  if (!m_deletingColumn) return;
  const QString columnID = m_deletingColumn->id;
  QPointer<ShotArea> self(this);
  alert(qvtr("删除这一列？"),
        qvtr("「%@」会从全队的表格里移除。已填写的内容会保留，之后重新添加同名列不会恢复它们。", m_deletingColumn->name),
        {AlertAction{qvtr("取消"), AlertAction::Role::cancel, [self] { if (self) self->m_deletingColumn.reset(); }},
         AlertAction{qvtr("删除"), AlertAction::Role::destructive, [self, columnID] {
                       if (!self) return;
                       // `columnID` was captured by value because this reset drops the column it
                       // came from.
                       self->m_deletingColumn.reset();
                       self->customColumns().deleteCustomColumn(columnID);
                     }}});
}

void ShotArea::editCustomOptions(const QString &id) {
  m_editingOptions.reset();
  if (!m_inputs.project) return;
  for (const auto &c : m_inputs.project->activeCustomColumns())
    if (c.id == id) m_editingOptions = c;
  // An id that is no longer an active column also takes down a sheet that may still show one.
  if (!m_editingOptions) {
    m_optionsSheet->setItem(std::nullopt);
    return;
  }
  QPointer<ShotArea> self(this);
  // The builder and the editor's callbacks work on this copy, as `m_editingOptions` can be reset
  // while they still exist.
  const ProjectCustomColumn column = *m_editingOptions;
  m_optionsSheet->setItem(column.id, [self, column]() -> QWidget * {
    return new SelectOptionsEditor(
        column,
        [self, id = column.id](const SelectOptionsEditor::Options &options) {
          if (!self) return;
          // The right is asked when saving, not when the sheet opened. Without it the alert
          // appears and the edited options are dropped, since the sheet closes in both cases.
          if (!self->canEdit())
            self->denied();
          else
            self->customColumns().setCustomColumnOptions(id, options);
          self->m_editingOptions.reset();
          self->m_optionsSheet->setItem(std::nullopt);
        },
        [self] {
          if (!self) return;
          self->m_editingOptions.reset();
          self->m_optionsSheet->setItem(std::nullopt);
        });
  });
  // Clears the edited column also when the sheet goes away without either editor callback.
  m_optionsSheet->onDismissed = [self] {
    if (self) self->m_editingOptions.reset();
  };
  stateTouched();
}

// --- Popovers -------------------------------------------------------------------------------------

void ShotArea::showFilterPanel(bool show) {
  if (!show) {
    m_filterPopover->close(true, false);
    syncToolbar();
    return;
  }
  m_columnsPopover->close(false, false);
  auto *panel = new ShotFilterPanel;
  m_filterPanel = panel;
  ShotFilterPanel::Inputs in;
  in.state = m_filter;
  const QList<Shot *> all = m_inputs.project ? m_inputs.project->orderedShots() : QList<Shot *>{};
  // The result count follows the filter and the total does not: with 40 ordered shots of which 12
  // pass, the panel gets 12 and 40.
  in.resultCount = visibleShots().size();
  in.totalCount = all.size();
  in.availableTags = ShotTagRules::projectTags(all);
  // Only select columns with at least one option can be filtered on; a missing option list counts
  // as empty.
  if (m_inputs.project)
    for (const auto &c : m_inputs.project->activeCustomColumns())
      if (c.isSelect() && !c.options.value_or(QList<ProjectCustomColumn::Option>{}).isEmpty()) in.selectColumns.append(c);
  panel->setInputs(in);
  panel->onChange = [this](const ShotFilterState &state) { setFilter(state); };
  QPointer<ShotArea> self(this);
  panel->onExport = [self] {
    if (!self) return;
    // The popover goes first, so it is not still up when the export sheet opens.
    self->m_filterPopover->close(false, false);
    if (self->m_inputs.exportFiltered) self->m_inputs.exportFiltered();
  };
  // The popover is placed by the button's rectangle in global coordinates: a 28 by 28 button at
  // global (900, 40) gives QRect(900, 40, 28, 28).
  QWidget *anchor = m_toolbar->filterButton();
  m_filterPopover->present(window(), PopoverController::Edge::bottom, PopoverController::Alignment::trailing, panel,
                           [self] {
                             if (self) self->syncToolbar();
                           },
                           QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
  syncToolbar();
}

void ShotArea::showColumnsPicker(bool show) {
  if (!show) {
    m_columnsPopover->close(true, false);
    syncToolbar();
    return;
  }
  m_filterPopover->close(false, false);
  // Each getter reads the layout afresh, and each setter changes one field of the layout current
  // at that moment before committing it whole. Turning thumbnails off and then content off
  // therefore keeps both changes; a layout copied once on opening would let the second commit undo
  // the first.
  ShotColumnsPicker::Bindings b;
  b.raw = [this] { return columnLayout().columnsRaw; };
  b.setRaw = [this](const QString &v) {
    ShotColumnLayout l = columnLayout();
    l.columnsRaw = v;
    commitColumnLayout(l);
  };
  b.orderRaw = [this] { return columnLayout().orderRaw; };
  b.setOrderRaw = [this](const QString &v) {
    ShotColumnLayout l = columnLayout();
    l.orderRaw = v;
    commitColumnLayout(l);
  };
  b.showContent = [this] { return columnLayout().showContent; };
  b.setShowContent = [this](bool v) {
    ShotColumnLayout l = columnLayout();
    l.showContent = v;
    commitColumnLayout(l);
  };
  b.showThumbnail = [this] { return columnLayout().showThumbnail; };
  b.setShowThumbnail = [this](bool v) {
    ShotColumnLayout l = columnLayout();
    l.showThumbnail = v;
    commitColumnLayout(l);
  };
  b.isCustomVisible = [this](const QString &id) { return columnLayout().isCustomColumnVisible(id); };
  b.setCustomVisible = [this](const QString &id, bool on) {
    ShotColumnLayout l = columnLayout();
    l.setCustomColumnVisible(id, on);
    commitColumnLayout(l);
  };
  // Decided when the picker opens: without the editing right the callback stays empty.
  if (canEdit()) b.onAddColumn = [this](const QString &type) { customColumns().addCustomColumn(type); };
  b.preferences = m_inputs.preferences;
  auto *picker = new ShotColumnsPicker(m_inputs.project ? m_inputs.project->remoteID() : QUuid(),
                                       m_inputs.project ? m_inputs.project->activeCustomColumns() : QList<ProjectCustomColumn>{},
                                       b);
  m_columnsPicker = picker;
  QPointer<ShotArea> self(this);
  // With the picker as the connection's context, the connection ends when the picker is destroyed,
  // so pickers from earlier openings are not called. While it lives, its custom columns follow
  // each change.
  connect(m_customColumns.get(), &CustomColumnOperations::columnsChanged, picker, [self, picker] {
    if (self && self->project()) picker->setCustomColumns(self->project()->activeCustomColumns());
  });
  QWidget *anchor = m_toolbar->columnsButton();
  m_columnsPopover->present(window(), PopoverController::Edge::bottom, PopoverController::Alignment::trailing, picker,
                            [self] {
                              if (self) self->syncToolbar();
                            },
                            QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
  syncToolbar();
}
