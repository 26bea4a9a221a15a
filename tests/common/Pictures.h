#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Offscreen pictures of views for the picture tests: saved as <build>/screenshots/<name>.png and
// summed up for the tests' pixel probes.
namespace Pictures {

struct Picture {
  QImage image;
  int colours = 0;  // distinct colours on a 2-px grid: a blank or single-fill view has few
};

// The folder the pictures go to (made when missing).
QString folder();
// Saves `image` under `name` and counts its colours.
Picture save(const QImage &image, const QString &name);
// Runs the event loop for `settleMs` (layouts, fades, queued repaints) and the deferred deletes,
// then grabs `view` and saves it.
Picture take(QWidget &view, const QString &name, int settleMs = 0);

}  // namespace Pictures
