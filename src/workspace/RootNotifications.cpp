/*
 * Receives every message posted on the AppBus and turns the ones it knows into state changes,
 * refreshes, project actions or toasts. A single handler compares the name with each known one in
 * turn; a name that matches none has no effect. Payloads arrive as untyped variants, so they are
 * checked before use, and one of the wrong type is ignored or replaced by a default.
 */
#include "workspace/RootNotifications.h"

#include "collab/ActivitySync.h"
#include "model/Project.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "schedule/ScenePlanSync.h"
#include "sync/ProjectPull.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"
#include "workspace/AuthoringMode.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootState.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceRefresh.h"

#include <QSet>
#include <QUuid>

using Flag = RootState::Flag;

namespace {

// Whole numbers only: a text or a fraction is no position.
std::optional<qint64> integerFrom(const QVariant &object) {
  // The stored type decides, not whether a conversion would work: QVariant would readily turn the
  // text "2" into 2, but here it gives nothing, as does a bool.
  switch (object.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return object.toLongLong();
    default:
      return std::nullopt;
  }
}

}  // namespace

RootNotifications::RootNotifications(RootState &state, ProjectActions &projects, WorkspaceRefresh &refresh,
                                     Toast &toast, QObject *parent)
    : QObject(parent), m_state(state), m_projects(projects), m_refresh(refresh), m_toast(toast) {
  // With `this` as the receiver, Qt ends the connection when this object is destroyed.
  connect(&AppBus::instance(), &AppBus::posted, this, &RootNotifications::handle);
}

Project *RootNotifications::projectFrom(const QVariant &object) {
  // The flag must be checked before the cast below, which reads the variant's storage as a
  // pointer; with an int inside, its bytes would be taken for an address.
  if (!object.isValid() || !(object.metaType().flags() & QMetaType::PointerToQObject)) return nullptr;
  // `constData` points at the stored pointer, hence the extra dereference. The cast gives null for
  // a null pointer or an object of another class.
  return qobject_cast<Project *>(*static_cast<QObject *const *>(object.constData()));
}

void RootNotifications::handle(const QString &name, const QVariant &object, const QVariantMap &userInfo) {
  if (name == QLatin1String("qvNewProject")) {
    m_state.setFlag(Flag::showNewProject, true);
  } else if (name == QLatin1String("qvRefresh")) {
    // Only the text "user" marks a refresh the user asked for; a post without a payload counts as
    // automatic.
    const bool byUser = object.typeId() == QMetaType::QString && object.toString() == QLatin1String("user");
    m_refresh.refreshAll(byUser);
    m_refresh.loadNotifications();
  } else if (name == QLatin1String("qvLibrary")) {
    m_state.setSelectedProject(nullptr);
  } else if (name == QLatin1String("qvResetProgress")) {
    Project *posted = projectFrom(object);
    // A post without a usable project applies to the selected one.
    m_projects.requestResetProgress(posted ? posted : m_state.selectedProject());
  } else if (name == QLatin1String("qvCompleteProject")) {
    Project *posted = projectFrom(object);
    m_projects.requestCompleteProject(posted ? posted : m_state.selectedProject());
  } else if (name == QLatin1String("qvPrintBoard")) {
    // The print sheet needs a live project and does not open while the share sheet is shown.
    if (m_state.liveSelectedProject() && !m_state.flag(Flag::showShare)) m_state.setFlag(Flag::showBoardPrint, true);
  } else if (name == QLatin1String("qvSelectView")) {
    const auto index = integerFrom(object);
    // Both steps can fail: a payload that is no whole number, or a position for which
    // authoringModeAt has no mode. Either way the mode stays as it is.
    const auto mode = index ? authoringModeAt(*index) : std::nullopt;
    if (m_state.selectedProject() && mode) m_state.setMode(*mode);
  } else if (name == QLatin1String("qvShortcuts")) {
    m_state.setFlag(Flag::showShortcuts, true);
  } else if (name == QLatin1String("qvToast")) {
    const QVariant message = userInfo.value(QStringLiteral("message"));
    // Without a real text there is nothing to show. `isError` is judged just as strictly: a
    // missing value or the text "true" gives a normal toast.
    if (message.typeId() != QMetaType::QString) return;
    const QVariant isError = userInfo.value(QStringLiteral("isError"));
    m_toast.show(message.toString(), isError.typeId() == QMetaType::Bool && isError.toBool());
  } else if (name == QLatin1String(ShotSync::kEditsLost)) {
    // The member whose edit lost is told which one; the activity feed keeps the way back.
    const QString number = userInfo.value(QStringLiteral("shotNumber")).toString();
    // Shows one toast per lost field, so two fields give two messages; an empty or missing list
    // shows none.
    for (const QString &field : userInfo.value(QStringLiteral("fields")).toStringList()) {
      QString label;
      // These names get their label here or are mapped to another key first: the plural
      // `ref_image_paths` borrows the label of `ref_image_path`. The others go to ActivitySync
      // unchanged.
      if (field == QLatin1String("custom_fields")) label = qvtr("自定义列");
      else if (field == QLatin1String("order")) label = qvtr("镜头顺序");
      else if (field == QLatin1String("ref_image_paths")) label = ActivitySync::fieldLabel(QStringLiteral("ref_image_path"));
      else label = ActivitySync::fieldLabel(field);
      m_toast.show(qvtr("镜头 %@ 的“%@”已被其他成员更新，你的修改未被采用，可在动态中恢复。", number, label), false);
    }
  } else if (name == QLatin1String(ShootDaySync::kEditsLost)) {
    // A change of the call sheet that another member's edit made at the same time left out.
    const QDateTime date = userInfo.value(QStringLiteral("date")).toDateTime();
    // Converted to local time before the day is taken: 20:00 UTC on the 4th is already the 5th at
    // UTC+8.
    m_toast.show(qvtr("%@ 拍摄日的部分修改与其他成员同时的修改冲突，未被采用，请核对通告单。",
                      appLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat)),
                 false);
  } else if (name == QLatin1String(ScenePlanSync::kSceneOrderLost)) {
    // A scene this member moved was moved elsewhere by another member at the same time.
    m_toast.show(qvtr("场次顺序与其他成员同时的调整冲突，部分调整未被采用，请核对拍摄排期。"), false);
  } else if (name == QLatin1String(ShotSync::kEditsDeleted)) {
    // Texts typed after another member deleted the shot went with it; the feed's entry restores it.
    const QString number = userInfo.value(QStringLiteral("shotNumber")).toString();
    // Unlike the lost edits above, all fields share one toast, their labels joined by "、".
    QStringList labels;
    for (const QString &field : userInfo.value(QStringLiteral("fields")).toStringList())
      labels.append(ActivitySync::fieldLabel(field));
    m_toast.show(qvtr("镜头 %@ 已被其他成员删除，你在删除之后的修改（%@）随之删除，可在动态中恢复。", number,
                      labels.join(QStringLiteral("、"))),
                 false);
  } else if (name == ProjectSync::kProjectAccessLost) {
    // Removed from a project while holding unsent work: that work stays on this machine.
    m_toast.show(qvtr("你已无法访问项目「%@」，本机未发送的修改仍保留在这里，可复制或导出。",
                      userInfo.value(QStringLiteral("name")).toString()),
                 true);
  } else if (name == ProjectSync::kLocalProjectsWillDelete) {
    // Only a payload stored as exactly this set type counts; a list of ids, for example, becomes
    // the empty set, which names no project to drop.
    const QSet<QUuid> ids = object.metaType() == QMetaType::fromType<QSet<QUuid>>() ? object.value<QSet<QUuid>>()
                                                                                     : QSet<QUuid>();
    m_state.dropVanished(ids);
  }
}
