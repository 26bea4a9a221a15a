// Bytes as the object path of a storage request: segments that pass stay under the root.
#include "FuzzTarget.h"

#include "StorageKey.h"

#include <QDir>

QV_FUZZ_TARGET(input) {
  // Raw request bytes go through the encoded reader; an empty list is its refusal, so there is
  // nothing to resolve.
  const QStringList segments = StorageKey::segmentsFromEncoded(input);
  if (!segments.isEmpty()) {
    const QString path = StorageKey::filePath(QStringLiteral("/srv/storage"), QStringLiteral("avatars"), segments);
    // cleanPath folds any ".." before the prefix test, so a climbing path would show. An empty
    // path counts as refused.
    fuzz::require(path.isEmpty() || QDir::cleanPath(path).startsWith(QStringLiteral("/srv/storage/avatars/")),
                  "a key's file stays in its bucket", path);
  }
  QStringList decoded;
  if (StorageKey::isValid(QString::fromUtf8(input), &decoded)) {
    // The second entry point must hold the same rule.
    const QString path = StorageKey::filePath(QStringLiteral("/srv/storage"), QStringLiteral("avatars"), decoded);
    fuzz::require(path.isEmpty() || QDir::cleanPath(path).startsWith(QStringLiteral("/srv/storage/avatars/")),
                  "a key's file stays in its bucket", path);
  }
}
