#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Where covers and scrub frames of project cards come from. Until the reference-image layer
// provides one, no image is found and the cards draw their placeholder.
namespace CoverImages {

// A picture of `path` scaled to at most `maxPixel` on its longer side; a null image when there is
// none (yet).
using Provider = std::function<QImage(const QString &path, int maxPixel)>;

void setProvider(Provider provider);
QImage image(const QString &path, int maxPixel);

}  // namespace CoverImages
