#include "library/ProjectMenu.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"

namespace {

bool hasShotWith(const Project *project, ShotStatus a, ShotStatus b) {
  for (const Shot *shot : project->liveShots()) {
    if (shot->status() == a || shot->status() == b) return true;
  }
  return false;
}

}  // namespace

QList<MenuEntry> ProjectMenu::entries() const {
  QList<MenuEntry> out;
  Project *p = project;
  if (!p) return out;
  const ProjectCallbacks cb = callbacks;
  const QPointer<Project> held = project;
  const auto call = [cb, held](ProjectCallbacks::Action ProjectCallbacks::*member) {
    return [cb, held, member] {
      if (held && cb.*member) (cb.*member)(held);
    };
  };
  const auto post = [held](const char *name) {
    return [held, name] {
      if (held) AppBus::instance().post(QString::fromLatin1(name), QVariant::fromValue<QObject *>(held.data()));
    };
  };
  const bool owned = p->isOwned(userID);

  out.append(MenuEntry::makeAction(qvtr("打开项目"), call(&ProjectCallbacks::onOpen)));
  if (rights.canEdit) out.append(MenuEntry::makeAction(qvtr("编辑项目"), call(&ProjectCallbacks::onEdit)));
  if (rights.canStatus && hasShotWith(p, ShotStatus::pending, ShotStatus::reshoot))
    out.append(MenuEntry::makeAction(qvtr("完成项目…"), post("qvCompleteProject")));
  if (rights.canStatus && hasShotWith(p, ShotStatus::shot, ShotStatus::reshoot))
    out.append(MenuEntry::makeAction(qvtr("重置拍摄进度…"), post("qvResetProgress")));
  if (!p->hasTeam() && owned)
    out.append(MenuEntry::makeAction(qvtr("转为团队项目"), call(&ProjectCallbacks::onMoveToTeam)));
  if (p->hasTeam() && rights.canManageVisibility)
    out.append(MenuEntry::makeAction(p->isPrivate() ? qvtr("设为团队可见") : qvtr("设为私密"),
                                     call(&ProjectCallbacks::onToggleVisibility)));
  if (rights.canRemoveFromTeam)
    out.append(MenuEntry::makeAction(qvtr("移出团队"), call(&ProjectCallbacks::onRemoveFromTeam)));
  out.append(MenuEntry::makeDivider());
  out.append(MenuEntry::makeAction(qvtr("权限"), call(&ProjectCallbacks::onPermission)));
  out.append(MenuEntry::makeAction(qvtr("分享 / 交付"), call(&ProjectCallbacks::onShare)));
  if (rights.canManageAccess)
    out.append(MenuEntry::makeAction(qvtr("复制客户链接"), call(&ProjectCallbacks::onCopyLink)));
  out.append(MenuEntry::makeDivider());
  MenuEntry last = owned ? MenuEntry::makeAction(qvtr("删除项目"), call(&ProjectCallbacks::onDelete))
                         : MenuEntry::makeAction(qvtr("退出项目"), call(&ProjectCallbacks::onLeave));
  last.destructive = true;
  out.append(last);
  return out;
}
