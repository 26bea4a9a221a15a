#pragma once

#include <QString>
#include <QStringList>

// Object keys of the storage buckets: '/'-separated segments, each non-empty, not "." or "..",
// without backslash, NUL or other control characters.
namespace StorageKey {

// Splits a percent-encoded path ("a/b%20c.jpg") into decoded segments; empty list when refused.
QStringList segmentsFromEncoded(const QByteArray &encoded);

// Whether a decoded key is acceptable; the segments are returned through `segments`.
bool isValid(const QString &key, QStringList *segments = nullptr);

// The file of a key under root, or an empty string when it would leave root.
QString filePath(const QString &root, const QString &bucket, const QStringList &segments);

}  // namespace StorageKey
