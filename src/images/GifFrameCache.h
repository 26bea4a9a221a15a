#pragma once

#include <QString>
#include <memory>

// Decoded animated GIFs kept for the whole process, so that the table, the board and the lightbox
// decode a picture once between them and again only after it was evicted: one cache of 96 MiB of
// decoded bytes, keyed by the file (or stored path), the pixel size and the kind of decoding.
// Used on the main thread.
namespace GifFrameCache {

inline constexpr qint64 kBudgetBytes = 96LL * 1024 * 1024;

// The entry under `key`, or nothing.
std::shared_ptr<void> find(const QString &key);
template <class T>
std::shared_ptr<T> find(const QString &key) {
  return std::static_pointer_cast<T>(find(key));
}
// Keeps `frames` under `key` at a cost of `bytes` (the oldest entries leave beyond the budget).
void insert(const QString &key, std::shared_ptr<void> frames, qint64 bytes);
// Whether decoding `key` failed before in this process (not tried again).
bool failed(const QString &key);
void markFailed(const QString &key);
// Empties the cache (tests).
void clear();

}  // namespace GifFrameCache
