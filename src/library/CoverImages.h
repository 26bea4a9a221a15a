#pragma once

#include <QImage>
#include <QString>
#include <QUuid>
#include <functional>

// Where covers and scrub frames of project cards come from: the provider the workspace installs
// (the shared reference-image cache). A local file is read only for the shot that stored it, so
// the cards note which shot each of their pictures belongs to.
namespace CoverImages {

// A picture of `path` of the shot `shot` scaled to at most `maxPixel` on its longer side; a null
// image when there is none (yet).
using Provider = std::function<QImage(const QUuid &shot, const QString &path, int maxPixel)>;

void setProvider(Provider provider);
// Notes that `path` is a picture of `shot` (main thread).
void noteShot(const QString &path, const QUuid &shot);
QImage image(const QString &path, int maxPixel);

}  // namespace CoverImages
