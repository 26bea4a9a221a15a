#include "library/CoverImages.h"

#include <QHash>

namespace CoverImages {

namespace {
Provider &current() {
  static Provider provider;
  return provider;
}

QHash<QString, QUuid> &shots() {
  static QHash<QString, QUuid> byPath;
  return byPath;
}
}  // namespace

void setProvider(Provider provider) { current() = std::move(provider); }

void noteShot(const QString &path, const QUuid &shot) {
  if (!path.isEmpty() && !shot.isNull()) shots().insert(path, shot);
}

QImage image(const QString &path, int maxPixel) {
  const Provider &provider = current();
  return provider ? provider(shots().value(path), path, maxPixel) : QImage();
}

}  // namespace CoverImages
