#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// Offscreen pictures of views for the picture tests: saved as <build>/screenshots/<name>.png and
// summed up for the tests' pixel probes.
namespace Pictures {

struct Picture {
  QImage image;
  int colours = 0;     // distinct colours on the sampling grid: a blank or single-fill view has few
  bool saved = false;  // the file was written
};

// The folder the pictures go to (made when missing).
QString folder();
// Distinct colours of the pixels on every `grid`-th column and row.
int colourCount(const QImage &image, int grid = 2);
// Saves `image` under `name` and counts its colours on a `grid`-px grid.
Picture save(const QImage &image, const QString &name, int grid = 2);
// Runs the event loop for `settleMs` (layouts, fades, queued repaints) and the deferred deletes,
// then grabs `view` and saves it.
Picture take(QWidget &view, const QString &name, int settleMs = 0);
// Texts shown cut short under `root` (root included, hidden widgets skipped): texts the kit drew
// elided (the "qvElidedTexts" note of ui/KitElision), one-line labels wider than the part of
// them their parents leave visible, and wrapped labels given fewer lines than their text takes.
// Each reads "<class> <object name>: <text>".
QStringList cutTexts(QWidget *root);

}  // namespace Pictures
