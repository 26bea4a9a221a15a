/*
 * Chooses the sentence by level: the two lower levels pass the object on for their text, the two
 * higher ones share a general sentence without it.
 */
#include "ui/PermissionDeniedMessage.h"

#include "platform/Tr.h"

QString permissionDeniedMessage(const QString &object, PermissionLevel level) {
  switch (level) {
  case PermissionLevel::viewOnly:
    return qvtr("你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。",
                object);
  case PermissionLevel::canChangeStatus:
    return qvtr("你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。",
                object);
  case PermissionLevel::canEdit:
  case PermissionLevel::projectAdmin:
    break;
  }
  return qvtr("当前操作无法完成，请刷新权限后重试。");
}
