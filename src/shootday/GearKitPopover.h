#pragma once

#include "shootday/GearKit.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class BackendClient;
class ModelContext;
class Preferences;
class QVBoxLayout;
class ShootDay;
class TextField;

// "我的常用器材": the signed-in user's gear kits over one shoot day. Save the day's list as a kit
// (new, or replacing the kit of that exact name), import a kit into the day, rename, delete after
// a confirmation. In demonstration mode two sample kits and no cache or backend.
class GearKitPopover final : public QWidget {
  Q_OBJECT
public:
  GearKitPopover(ShootDay *day, bool demo, std::function<void(qint64)> onImported, Preferences *preferences,
                 BackendClient *client, QWidget *parent = nullptr);

  const QList<GearKit> &kits() const { return m_kits; }
  std::optional<QString> savedNote() const { return m_savedNote; }
  static const QList<GearKit> &demoKits();

  // The actions of the view (public for tests and keyboard paths).
  void loadKits();
  void beginSave();
  void cancelSave();
  void setNewName(const QString &name);
  void saveKit();
  void importKit(const QUuid &id);
  void beginRename(const QUuid &id);
  void setRenameText(const QString &text);
  void commitRename();
  void askDelete(const QUuid &id);
  void deleteKit();
  void cancelDelete();
  // Whether the save editor would replace a kit (the typed name, trimmed, exactly).
  bool wouldOverwrite() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void rebuild();
  void requestRefit();
  void sendKit(const GearKit &kit, bool showFailure);
  // Takes the cached form of a shown kit (after a save the backend's, with what it merged in).
  void adoptCachedKit(const QUuid &id);
  QString typedName() const;
  // The store of the day's user, where kit deletions wait for the backend.
  ModelContext *storeContext() const;
  // The remote id of the day's project, where kits saved or deleted here count as unsynced.
  QUuid projectID() const;

  QPointer<ShootDay> m_day;
  bool m_demo;
  std::function<void(qint64)> m_onImported;
  Preferences *m_preferences;
  BackendClient *m_client;
  QList<GearKit> m_kits;
  bool m_saving = false;
  QString m_newName;
  std::optional<QUuid> m_renamingID;
  QString m_renameText;
  std::optional<QUuid> m_confirmDeleteID;
  std::optional<QUuid> m_hovered;
  std::optional<QString> m_savedNote;
  QVBoxLayout *m_layout;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
  ~GearKitPopover() override { *m_alive = false; }
};
