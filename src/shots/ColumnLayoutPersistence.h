#pragma once

#include "shots/ShotColumnLayout.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <chrono>
#include <optional>

class BackendClient;
class Clock;
class Preferences;

// The column layout of one shot area: which layout is shown for the signed-in user and project,
// the per-user cache with its dirty flag, the server copy (fetched at load and on window
// activation, pushed 0.35 s after a change by one save task; never written with a layout nobody
// changed), and the mirroring between the
// layout's arrangement and the per-project arrangement the table reads and writes.
class ColumnLayoutPersistence final : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSaveDelay{350};

  ColumnLayoutPersistence(QUuid projectID, bool demoMode, BackendClient &client, Preferences &preferences,
                          const Clock &clock, QObject *parent = nullptr);
  ~ColumnLayoutPersistence() override;

  const ShotColumnLayout &layout() const { return m_layout; }
  std::optional<QString> scope() const { return m_scope; }
  // "<user id or signed-out>:<project id>:<demo flag>"; a change of it reloads.
  QString taskKey() const;
  // Demo, signed out, or the layout was loaded for the signed-in user.
  bool isCurrent() const;
  // A save task is running (tests wait for it).
  bool isSaving() const { return m_saveRunning; }
  bool isLoading() const { return m_loading; }

  // Loads the layout for the current key (at appearance; again when the key changes).
  void load();
  // Fetches the server copy unless the cache is dirty (window activation).
  void refreshFromServer();
  // The one entry for a changed layout: normalised, cached dirty and pushed after the delay.
  void commit(const ShotColumnLayout &layout);
  // The area leaves the screen: the save task stops; a pending layout stays dirty in the cache.
  void disappear();

  // Diagnostics of failed fetches and pushes (one line each), for tests.
  QStringList diagnostics() const { return m_diagnostics; }

signals:
  void layoutChanged();

private:
  friend struct ColumnLayoutTasks;

  std::optional<QString> currentScope() const;
  QString projectText() const;
  void setLayout(const ShotColumnLayout &layout);
  void scheduleSave(const ShotColumnLayout &layout, std::chrono::milliseconds delay);
  void cancelSave();
  void arrangementChanged(const QString &scope);
  void mirrorArrangement();
  void report(const char *operation, const QString &description);

  QUuid m_projectID;
  bool m_demoMode;
  BackendClient &m_client;
  Preferences &m_preferences;
  const Clock &m_clock;

  ShotColumnLayout m_layout = ShotColumnLayout::defaultLayout();
  std::optional<QString> m_scope;
  qint64 m_revision = 0;
  std::optional<ShotColumnLayout> m_pending;
  bool m_saveRunning = false;
  quint64 m_saveGeneration = 0;
  quint64 m_loadGeneration = 0;
  bool m_loading = false;
  QString m_loadedKey;
  QStringList m_diagnostics;
};
