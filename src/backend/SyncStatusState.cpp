/*
 * Maps the sync inputs to one kind, then that kind and its count to an icon, tint and texts.
 * compute() decides by a fixed order of tests, and the other members only read its result. The
 * count stays 0 for kinds that do not show it, so a changing number does not make two such states
 * unequal.
 */
#include "backend/SyncStatusState.h"

#include "platform/RelativeTime.h"
#include "platform/Tr.h"

SyncStatusState SyncStatusState::compute(const Inputs &in) {
  if (in.demoMode) return {Kind::synced, 0};
  const qint64 count = in.pendingChangeCount;
  if (!in.isConnected) return {Kind::offline, count};
  // Tested after offline, so an error while disconnected still shows offline with its count.
  if (in.hasUnresolvedError) return {Kind::failed, 0};
  if (in.activeOperations > 0 && in.showSyncing) return {Kind::syncing, 0};
  // With 3 changes, one operation running and showSyncing still false, neither this rule nor the
  // one above matches, and the result is synced.
  if (count > 0 && in.activeOperations <= 0 && in.showPending) return {Kind::pending, count};
  return {Kind::synced, 0};
}

QString SyncStatusState::iconName() const {
  switch (kind) {
    case Kind::pending: return QStringLiteral("icloud.and.arrow.up");
    case Kind::offline: return QStringLiteral("icloud.slash");
    case Kind::synced: return QStringLiteral("checkmark.icloud");
    case Kind::syncing: return {};
    case Kind::failed: return QStringLiteral("exclamationmark.icloud");
  }
  return {};
}

int SyncStatusState::iconPointSize() const {
  if (kind == Kind::synced) return 14;
  if (kind == Kind::syncing) return 12;
  return 13;
}

SyncStatusState::Tint SyncStatusState::tint() const {
  switch (kind) {
    case Kind::pending:
    case Kind::offline: return Tint::amber;
    case Kind::synced: return Tint::textTertiary;
    case Kind::syncing: return Tint::textSecondary;
    case Kind::failed: return Tint::danger;
  }
  return Tint::textTertiary;
}

std::optional<QString> SyncStatusState::shortLabel() const {
  switch (kind) {
    case Kind::pending: return qvtr("%lld 处未同步", count);
    case Kind::offline: return qvtr("离线");
    case Kind::synced: return std::nullopt;
    case Kind::syncing: return qvtr("同步中");
    case Kind::failed: return qvtr("同步失败");
  }
  return std::nullopt;
}

QString SyncStatusState::helpText() const {
  switch (kind) {
    case Kind::pending: return qvtr("%lld 处改动还没传到云端", count);
    case Kind::offline:
      // Offline is the one kind that can hold a count of 0 or more, so it needs a wording without
      // a number.
      return count > 0 ? qvtr("离线：%lld 处改动会在联网后自动同步", count) : qvtr("离线：改动会在联网后自动同步");
    case Kind::synced: return qvtr("已同步到云端");
    case Kind::syncing: return qvtr("正在同步…");
    case Kind::failed: return qvtr("同步失败");
  }
  return {};
}

QString SyncStatusState::popoverTitle() const {
  // Of the five kinds, synced alone has no short label, so the text below is its title.
  if (const auto label = shortLabel()) return *label;
  return qvtr("已同步到云端");
}

QString SyncStatusState::detailText(const std::optional<QString> &lastError) const {
  switch (kind) {
    case Kind::pending: return qvtr("%lld 处改动还没传到云端，会自动重试；也可以立即同步。", count);
    case Kind::offline:
      return count >= 1 ? qvtr("现在没有网络。%lld 处改动已保存在本机，联网后自动同步。", count)
                        : qvtr("现在没有网络。改动会先保存在本机，联网后自动同步。");
    case Kind::synced: return qvtr("这个项目的改动都已保存到云端，其他设备和成员能看到最新内容。");
    case Kind::syncing: return qvtr("正在把改动传到云端。");
    case Kind::failed:
      if (!lastError) return qvtr("有改动没能传到云端，可以立即同步重试。");
      // Two characters are cut, the mark and its space: "✗ abc" becomes "abc". A mark without the
      // space is left in place.
      if (lastError->startsWith(QStringLiteral("✗ "))) return lastError->mid(2);
      return *lastError;
  }
  return {};
}

QString relativeSyncTimeText(const QDateTime &date, const QDateTime &now) {
  // An age of 59 s gives "刚刚" and 60 s goes on to relativeTimeText(). A date 5 minutes ahead gives
  // -300, which also passes this test, as does an invalid date, for which secsTo() returns 0.
  if (date.secsTo(now) < 60) return qvtr("刚刚");
  return relativeTimeText(date, now, RelativeTimeStyle::numeric);
}
