/*
 * Turns object keys into checked segments and then into file paths; one rule for segments serves
 * all three functions, and a key that breaks it is refused whole, never repaired.
 */
#include "StorageKey.h"

#include <QDir>
#include <QUrl>

namespace StorageKey {

namespace {

bool validSegment(const QString &segment) {
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) return false;
  for (const QChar c : segment)
    if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f)
      return false;
  return true;
}

}  // namespace

QStringList segmentsFromEncoded(const QByteArray &encoded) {
  if (encoded.isEmpty() || encoded.size() > 2048) return {};
  QStringList out;
  // Splitting comes before decoding, so "a%2Fb" stays one part, decodes to "a/b" and is refused
  // instead of becoming two segments.
  for (const QByteArray &part : encoded.split('/')) {
    const QString segment = QUrl::fromPercentEncoding(part);
    if (!validSegment(segment)) return {};
    out.append(segment);
  }
  return out;
}

bool isValid(const QString &key, QStringList *segments) {
  if (key.isEmpty() || key.size() > 1024) return false;
  const QStringList parts = key.split(QLatin1Char('/'));
  for (const QString &p : parts)
    if (!validSegment(p)) return false;
  if (segments) *segments = parts;
  return true;
}

QString filePath(const QString &root, const QString &bucket, const QStringList &segments) {
  if (!validSegment(bucket) || segments.isEmpty()) return {};
  const QString base = QDir::cleanPath(root + QLatin1Char('/') + bucket);
  const QString path = QDir::cleanPath(base + QLatin1Char('/') + segments.join(QLatin1Char('/')));
  // The trailing slash keeps sibling folders apart: with base "/d/pics", "/d/pics2/x" does not
  // pass.
  if (!path.startsWith(base + QLatin1Char('/'))) return {};
  return path;
}

}  // namespace StorageKey
