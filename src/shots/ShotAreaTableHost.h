#pragma once

#include "shots/ShotAreaHost.h"
#include "shots/ShotColumnLayout.h"

class ShotArea;

// The shot area as the native table's host.
class ShotAreaTableHost final : public ShotTableHost {
  Q_OBJECT
public:
  explicit ShotAreaTableHost(ShotArea &area);

  Project *project() const override;
  ModelContext &context() const override;
  QList<Shot *> shots() const override;
  QList<ShotColumn> columns() const override;
  bool showContent() const override;
  bool showThumbnail() const override;
  QList<ProjectCustomColumn> customColumns() const override;
  QString arrangementScope() const override;
  bool canEdit() const override;
  bool canStatus() const override;
  bool openInspectorOnAdd() const override;
  bool filterActive() const override;
  bool manageMode() const override;
  QSet<QUuid> checked() const override;
  Shot *selectedShot() const override;
  std::optional<QUuid> activeShotID() const override;
  std::optional<ShotReveal::Request> revealRequest() const override;
  bool isLayoutCurrent() const override;

  void setChecked(const QSet<QUuid> &checked) override;
  void setSelectedShot(Shot *shot) override;
  void setActiveShotID(const std::optional<QUuid> &id) override;
  void revealConsumed(qint64 token) override;
  QList<MenuEntry> shotMenuEntries(Shot *shot) override;
  void revealColumns(const QList<ShotColumn> &columns) override;
  void reorderVisibleColumns(const QList<ShotColumn> &newOrder) override;
  void hideColumn(const QString &columnID) override;
  void denied() override;
  void pasteError(const QString &message) override;
  void openLightbox(Shot *shot, int imageIndex) override;
  bool canOpenReview() const override;
  bool canAddCustomColumn() const override;
  void addCustomColumn(const QString &type) override;
  void renameCustomColumn(const QString &id, const QString &name) override;
  void deleteCustomColumn(const QString &id) override;
  void editCustomOptions(const QString &id) override;
  std::optional<QString> createCustomOption(const QString &id, const QString &name) override;

private:
  ShotArea &m_area;
};

// The column changes of the table, on a layout (pure).
namespace ShotTableColumns {
ShotColumnLayout revealed(ShotColumnLayout layout, const QList<ShotColumn> &columns);
ShotColumnLayout reordered(ShotColumnLayout layout, const QList<ShotColumn> &newOrder);
ShotColumnLayout hidden(ShotColumnLayout layout, const QString &columnID);
}  // namespace ShotTableColumns
