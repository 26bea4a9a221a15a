#include "library/CoverImages.h"

namespace CoverImages {

namespace {
Provider &current() {
  static Provider provider;
  return provider;
}
}  // namespace

void setProvider(Provider provider) { current() = std::move(provider); }

QImage image(const QString &path, int maxPixel) {
  const Provider &provider = current();
  return provider ? provider(path, maxPixel) : QImage();
}

}  // namespace CoverImages
