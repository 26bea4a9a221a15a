// The shot menu: the entries a shot's context menu offers in every mode.
#include "shots/ShotArea.h"

#include "editing/ShotEdits.h"
#include "model/ModelContext.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/ShotAreaTableHost.h"



namespace {

// The switch has no default, so a compiler can warn when a status is added without a color. A
// value outside the enum gives an invalid QColor.
QColor menuStatusDot(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QColor(245, 166, 35);
    case ShotStatus::shot: return QColor(52, 199, 89);
    case ShotStatus::reshoot: return QColor(71, 145, 255);
    case ShotStatus::cancelled: return QColor(154, 154, 154);
  }
  return {};
}

}  // namespace

// --- Shot menu ---------------------------------------------------------------------------------

QList<MenuEntry> ShotArea::shotMenuEntries(Shot *shot) {
  // The entries run after this method has returned, when the area or the shot may be gone. Both
  // are held weakly and checked on use.
  QPointer<ShotArea> self(this);
  QPointer<Shot> target(shot);
  // Both rights and the inspector preference are read once, while the menu is built. An entry
  // without its right stays in the menu and raises the no-permission alert when chosen.
  const bool edit = canEdit();
  const bool status = canStatus();
  const bool openInspector = m_tableHost->openInspectorOnAdd();
  ModelContext *context = m_inputs.context;
  const auto refuse = [self] {
    if (self) self->denied();
  };
  const auto select = [self](Shot *s) {
    if (self && self->m_inputs.setSelectedShot) self->m_inputs.setSelectedShot(s);
  };
  // Builds the action for one direction, above or below. The inner lambda copies what it needs,
  // because the outer one is a local that is gone when the entry is chosen.
  const auto insert = [=](bool above) {
    return [=] {
      if (!edit) return refuse();
      if (!self || !target) return;
      Shot *made = ShotEdits::insertShot(target, above, self->project(), *context);
      if (made && openInspector) select(made);
    };
  };
  QList<MenuEntry> statuses;
  // Each action copies its own `s`, so every entry sets the status it is labelled with. These need
  // the status right, not the editing right.
  for (const auto s : kAllShotStatuses) {
    MenuEntry entry = MenuEntry::makeAction(displayName(s), [=] {
      if (!status) return refuse();
      if (target) ShotEdits::changeShotStatus(target, s, *context);
    });
    entry.dot = menuStatusDot(s);
    statuses.append(entry);
  }
  MenuEntry remove = MenuEntry::makeAction(qvtr("删除镜头"), [=] {
    if (!edit) return refuse();
    if (!self || !target) return;
    // The shared selection is cleared before the deletion, so that it does not keep pointing at a
    // deleted shot. Another shot's selection is left alone.
    if (self->m_inputs.selectedShot && self->m_inputs.selectedShot() == target) select(nullptr);
    ShotEdits::deleteShots({target.data()}, *context);
  });
  remove.destructive = true;
  return {
      MenuEntry::makeAction(qvtr("在上方插入镜头"), insert(true)),
      MenuEntry::makeAction(qvtr("在下方插入镜头"), insert(false)),
      MenuEntry::makeAction(qvtr("复制镜头"),
                            [=] {
                              if (!edit) return refuse();
                              if (!target) return;
                              Shot *copy = ShotEdits::duplicateShot(target, *context);
                              if (copy && openInspector) select(copy);
                            }),
      MenuEntry::makeSubmenu(qvtr("改状态"), statuses),
      MenuEntry::makeDivider(),
      MenuEntry::makeAction(qvtr("添加评论"),
                            [=] {
                              // Comments and the card download ask for no right here; they do
                              // nothing when their function was not supplied.
                              if (self && target && self->m_inputs.openComments) self->m_inputs.openComments(target);
                            }),
      MenuEntry::makeAction(qvtr("下载镜头卡片"),
                            [=] {
                              if (self && target && self->m_pages.downloadShotCard)
                                self->m_pages.downloadShotCard(target, self->project());
                            }),
      MenuEntry::makeDivider(),
      remove,
  };
}
