#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// What the sync status indicator shows for the open project, and its texts. Pure.
struct SyncStatusState {
  enum class Kind { pending, offline, synced, syncing, failed };
  enum class Tint { amber, textTertiary, textSecondary, danger };

  Kind kind = Kind::synced;
  qint64 count = 0;  // pending and offline only

  bool operator==(const SyncStatusState &) const = default;

  struct Inputs {
    bool demoMode = false;
    qint64 pendingChangeCount = 0;
    bool isConnected = true;
    bool hasUnresolvedError = false;
    int activeOperations = 0;
    bool showSyncing = false;
    bool showPending = false;
  };
  // First rule that matches: demo → synced; offline; failed; syncing (after 0.8 s);
  // pending (after 3 s, with no operation running); synced.
  static SyncStatusState compute(const Inputs &in);

  // Symbol name, point size, tint.
  QString iconName() const;  // empty for syncing (the spinner)
  int iconPointSize() const;
  Tint tint() const;
  // In the application language.
  std::optional<QString> shortLabel() const;
  QString helpText() const;
  QString popoverTitle() const;
  // `lastError` shown as stored (without a leading "✗ ") for failed.
  QString detailText(const std::optional<QString> &lastError) const;
};

// "刚刚" under a minute (also for a date in the future), else the age in the largest whole unit,
// in the application language's wide units and always with its number ("1天前", never "昨天").
QString relativeSyncTimeText(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTimeUtc());
