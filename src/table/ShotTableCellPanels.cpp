#include "table/ShotTableView.h"

#include "ui/Announcement.h"

// The two cells edited through a floating panel over the cell: the status menu and the option
// picker of a select column. One panel is open at a time.

#include "editing/ShotEdits.h"
#include "editing/UndoRegistrar.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/SelectPicker.h"
#include "table/ShotCellEditor.h"
#include "table/ShotTableAccessible.h"
#include "table/ShotTableDelegate.h"
#include "table/TableCellText.h"
#include "ui/Announcement.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/StatusPicker.h"

#include <QPointer>

namespace {

constexpr int kPanelGap = 6;
constexpr int kAnchorInset = 6;
constexpr int kAnchorHeight = 20;
constexpr int kStatusAnchorWidth = 90;

}  // namespace

QRect ShotTableView::cellPanelAnchor(int row, const QString &columnID, int width) const {
  // cellRect already places a frozen column where it is drawn.
  const QRect cell = cellRect(row, columnID);
  const QRect local(cell.left() + kAnchorInset, cell.center().y() - kAnchorHeight / 2, std::max(width, 1), kAnchorHeight);
  return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

void ShotTableView::openCellPanel(QWidget *content, QRect anchor, QSize size, bool makeKey) {
  closeCellPanel();
  FloatingMenuHandle::Options options;
  options.anchor = anchor;
  options.size = size;
  options.gap = kPanelGap;
  options.makeKey = makeKey;
  options.host = window();
  QPointer<ShotTableView> self(this);
  m_cellPanel = std::make_unique<FloatingMenuHandle>(content, options, [self] {
    // An outside click closed it; the handle is released from inside its own callback.
    if (self && self->m_cellPanel) self->m_cellPanel.release()->deleteLater();
  });
  if (!m_cellPanel->isOpen()) {
    m_cellPanel.reset();
    return;
  }
  // A panel that takes the keys hands its focus to the content (the picker's search field).
  if (makeKey) m_cellPanel->panel()->setFocusProxy(content);
}

void ShotTableView::closeCellPanel() {
  if (!m_cellPanel) return;
  m_cellPanel->close(false);
  m_cellPanel.release()->deleteLater();
}

void ShotTableView::showStatusMenu(int row) {
  Shot *shot = shotAtRow(row);
  if (!shot || !window() || !context() || m_strip.indexOf(QStringLiteral("col.status")) < 0) return;
  const QUuid id = shot->remoteID();
  QPointer<ShotTableView> self(this);
  QPointer<Shot> target(shot);
  auto *picker = new StatusPicker(shot->status(), [self, target, id](ShotStatus status) {
    if (!self) {
      if (target && target->context()) ShotEdits::changeShotStatus(target, status, *target->context());
      return;
    }
    if (target)
      if (ModelContext *context = self->context()) ShotEdits::changeShotStatus(target, status, *context);
    self->closeCellPanel();
    self->redrawShot(id);
    Announcement::announce(self, displayName(status));
    ShotTableAccessible::keyboardCellChanged(self);  // the keys are back on the cell
  });
  picker->setObjectName(QStringLiteral("statusMenu"));
  const QRect cell = cellRect(row, QStringLiteral("col.status"));
  openCellPanel(picker, cellPanelAnchor(row, QStringLiteral("col.status"), std::min(kStatusAnchorWidth, cell.width() - kAnchorInset)),
                StatusPicker::kSize, false);
}

void ShotTableView::showSelectPicker(int row, const ProjectCustomColumn &column) {
  Shot *shot = shotAtRow(row);
  const QString columnID = QStringLiteral("custom:") + column.id;
  if (!shot || !window() || !context() || m_strip.indexOf(columnID) < 0) return;
  const QUuid id = shot->remoteID();
  QPointer<ShotTableView> self(this);
  // Writes only a changed value, as one undo step of the cell.
  auto setValue = [self, id, columnID](const QString &value) {
    if (!self) return;
    Shot *s = self->shotAtRow(self->rowOf(id));
    ModelContext *context = self->context();
    if (!s || !context) return;
    const QString before = TableCellText::cellEditText(columnID, *s).value_or(QString());
    if (!ShotCellEditor::writeCellText(columnID, *s, *context, value)) return;
    UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, columnID, before, value] {
      if (self) self->applyCellEdit(id, columnID, before, value);
    });
  };
  auto finish = [self, id] {
    if (self) self->finishSelectPick(id);
  };
  std::optional<QString> current = shot->customFieldValue(column.id);
  if (current && current->isEmpty()) current.reset();
  const QString cid = column.id;
  auto *picker = new SelectPicker(
      column, current, m_in.canEdit,
      [setValue, finish](std::optional<QString> option) {
        setValue(option.value_or(QString()));
        finish();
      },
      [self, setValue, finish, cid](const QString &name) {
        const std::optional<QString> created = self ? self->m_delegate->createCustomOption(cid, name) : std::nullopt;
        if (created) setValue(*created);
        finish();
      },
      [self, finish, cid] {
        finish();
        if (self) self->m_delegate->editCustomOptions(cid);
      });
  const int count = int(column.options.value_or(QList<ProjectCustomColumn::Option>()).size());
  const QRect cell = cellRect(row, columnID);
  openCellPanel(picker, cellPanelAnchor(row, columnID, std::min(SelectPicker::kWidth, cell.width())),
                QSize(SelectPicker::kWidth, SelectPicker::panelHeight(count, m_in.canEdit)), true);
}

void ShotTableView::finishSelectPick(const QUuid &shotID) {
  closeCellPanel();
  redrawShot(shotID);
  setFocus(Qt::OtherFocusReason);
}
