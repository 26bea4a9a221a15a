#include "shots/ShotAreaTableHost.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/ShotArea.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"

namespace ShotTableColumns {

ShotColumnLayout revealed(ShotColumnLayout layout, const QList<ShotColumn> &columns) {
  QList<ShotColumn> visible = ShotColumnLayout::decodeVisibleColumns(layout.columnsRaw);
  for (const auto c : columns)
    if (!visible.contains(c)) visible.append(c);
  QList<ShotColumn> shown;
  for (const auto c : ShotColumnLayout::decodeColumnOrder(layout.orderRaw))
    if (visible.contains(c)) shown.append(c);
  layout.columnsRaw = ShotColumnLayout::encodeVisibleColumns(shown);
  return layout;
}

ShotColumnLayout reordered(ShotColumnLayout layout, const QList<ShotColumn> &newOrder) {
  QList<ShotColumn> out;
  qsizetype cursor = 0;
  for (const auto c : ShotColumnLayout::decodeColumnOrder(layout.orderRaw)) {
    if (newOrder.contains(c) && cursor < newOrder.size())
      out.append(newOrder[cursor++]);
    else
      out.append(c);
  }
  layout.orderRaw = ShotColumnLayout::encodeColumnOrder(out);
  return layout;
}

ShotColumnLayout hidden(ShotColumnLayout layout, const QString &columnID) {
  if (ShotColumnIDs::isCustom(columnID)) {
    layout.setCustomColumnVisible(columnID, false);
  } else if (columnID == QLatin1String(ShotColumnIDs::content)) {
    layout.showContent = false;
  } else if (columnID == QLatin1String(ShotColumnIDs::thumbnail)) {
    layout.showThumbnail = false;
  } else if (const auto column = ShotColumns::fromRawValue(columnID.mid(4))) {
    QList<ShotColumn> visible = ShotColumnLayout::decodeVisibleColumns(layout.columnsRaw);
    visible.removeAll(*column);
    layout.columnsRaw = ShotColumnLayout::encodeVisibleColumns(visible);
  }
  return layout;
}

}  // namespace ShotTableColumns

ShotAreaTableHost::ShotAreaTableHost(ShotArea &area) : ShotTableHost(&area), m_area(area) {}

Project *ShotAreaTableHost::project() const { return m_area.project(); }
ModelContext &ShotAreaTableHost::context() const { return *m_area.m_inputs.context; }
QList<Shot *> ShotAreaTableHost::shots() const { return m_area.visibleShots(); }
QList<ShotColumn> ShotAreaTableHost::columns() const { return m_area.columnLayout().boardFields(); }
bool ShotAreaTableHost::showContent() const { return m_area.columnLayout().showContent; }
bool ShotAreaTableHost::showThumbnail() const { return m_area.columnLayout().showThumbnail; }
QList<ProjectCustomColumn> ShotAreaTableHost::customColumns() const {
  return CustomColumnOperations::visibleCustomColumns(project(), m_area.columnLayout());
}
QString ShotAreaTableHost::arrangementScope() const {
  return project() ? project()->remoteID().toString(QUuid::WithoutBraces).toLower() : QString();
}
bool ShotAreaTableHost::canEdit() const { return m_area.canEdit(); }
bool ShotAreaTableHost::canStatus() const { return m_area.canStatus(); }
bool ShotAreaTableHost::openInspectorOnAdd() const {
  Preferences &prefs = m_area.m_inputs.preferences ? *m_area.m_inputs.preferences : Preferences::standard();
  return prefs.boolValue(QStringLiteral("mac.openInspectorOnAddShot")).value_or(true);
}
bool ShotAreaTableHost::filterActive() const { return m_area.filter().isActive(); }
bool ShotAreaTableHost::manageMode() const { return m_area.manageMode(); }
QSet<QUuid> ShotAreaTableHost::checked() const { return m_area.checked(); }
Shot *ShotAreaTableHost::selectedShot() const {
  return m_area.m_inputs.selectedShot ? m_area.m_inputs.selectedShot() : nullptr;
}
std::optional<QUuid> ShotAreaTableHost::activeShotID() const { return m_area.activeTableShotID(); }
std::optional<ShotReveal::Request> ShotAreaTableHost::revealRequest() const { return m_area.tableReveal().pending; }
bool ShotAreaTableHost::isLayoutCurrent() const { return m_area.layoutPersistence().isCurrent(); }

void ShotAreaTableHost::setChecked(const QSet<QUuid> &checked) { m_area.setChecked(checked); }
void ShotAreaTableHost::setSelectedShot(Shot *shot) {
  if (m_area.m_inputs.setSelectedShot) m_area.m_inputs.setSelectedShot(shot);
}
void ShotAreaTableHost::setActiveShotID(const std::optional<QUuid> &id) {
  m_area.m_activeTableShotID = id;
  m_area.stateTouched();
}
void ShotAreaTableHost::revealConsumed(qint64 token) {
  m_area.m_tableReveal.handled(token);
  m_area.stateTouched();
}
QList<MenuEntry> ShotAreaTableHost::shotMenuEntries(Shot *shot) { return m_area.shotMenuEntries(shot); }
void ShotAreaTableHost::revealColumns(const QList<ShotColumn> &columns) { m_area.revealColumns(columns); }
void ShotAreaTableHost::reorderVisibleColumns(const QList<ShotColumn> &newOrder) { m_area.reorderVisibleColumns(newOrder); }
void ShotAreaTableHost::hideColumn(const QString &columnID) { m_area.hideColumn(columnID); }
void ShotAreaTableHost::denied() { m_area.denied(); }
void ShotAreaTableHost::pasteError(const QString &message) {
  m_area.alert(qvtr("无法粘贴参考图"), message, {});
}
void ShotAreaTableHost::openLightbox(Shot *shot, int imageIndex) {
  if (shot) m_area.openReview(shot->remoteID(), imageIndex);
}
bool ShotAreaTableHost::canOpenReview() const {
  const bool blocked = m_area.m_inputs.reviewBlocked && m_area.m_inputs.reviewBlocked();
  return !blocked && !(m_area.m_filterPanel && m_area.m_filterPanel->isVisible()) &&
         !(m_area.m_columnsPicker && m_area.m_columnsPicker->isVisible()) && !m_area.reviewShotID();
}
bool ShotAreaTableHost::canAddCustomColumn() const { return m_area.canEdit(); }
void ShotAreaTableHost::addCustomColumn(const QString &type) { m_area.customColumns().addCustomColumn(type); }
void ShotAreaTableHost::renameCustomColumn(const QString &id, const QString &name) {
  m_area.customColumns().renameCustomColumn(id, name);
}
void ShotAreaTableHost::deleteCustomColumn(const QString &id) { m_area.askDeleteCustomColumn(id); }
void ShotAreaTableHost::editCustomOptions(const QString &id) { m_area.editCustomOptions(id); }
std::optional<QString> ShotAreaTableHost::createCustomOption(const QString &id, const QString &name) {
  return m_area.customColumns().createCustomOption(id, name);
}
