#include "images/GifFrameCache.h"

#include <QCache>
#include <QSet>

#include <algorithm>

namespace GifFrameCache {
namespace {

struct Store {
  QCache<QString, std::shared_ptr<void>> entries{int(kBudgetBytes / 1024)};  // cost in KiB
  QSet<QString> failures;
};

Store &store() {
  static Store s;
  return s;
}

}  // namespace

std::shared_ptr<void> find(const QString &key) {
  const std::shared_ptr<void> *entry = store().entries.object(key);
  return entry ? *entry : nullptr;
}

void insert(const QString &key, std::shared_ptr<void> frames, qint64 bytes) {
  if (!frames) return;
  const int cost = int(std::clamp<qint64>(bytes / 1024, 1, kBudgetBytes / 1024));
  store().entries.insert(key, new std::shared_ptr<void>(std::move(frames)), cost);
  store().failures.remove(key);
}

bool failed(const QString &key) { return store().failures.contains(key); }

void markFailed(const QString &key) { store().failures.insert(key); }

void clear() {
  store().entries.clear();
  store().failures.clear();
}

}  // namespace GifFrameCache
