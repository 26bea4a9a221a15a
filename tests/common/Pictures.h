#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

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
// Where a visible label under `root` shows `text` (or a visible widget is named so), in `root`'s
// coordinates; empty when none does.
QRect textArea(QWidget &root, const QString &text);
// Whether `area` of `image` has something drawn in it: more colours than a fill and an edge.
bool inked(const QImage &image, const QRect &area);
// The texts of the visible labels under `root` that `picture` (a grab of `root`) shows nothing of:
// a label area that is a plain fill. Labels under another widget (an open menu) are left out.
// Empty when every text is drawn.
QStringList blankTexts(QWidget &root, const QImage &picture);
// Runs the event loop until the windows are still: no finite animation running in any of them
// (fades, slides), posted layouts, repaints and deferred deletes handled, and `ready` (when given) holds.
// False when that did not happen within `timeoutMs`.
bool settle(const std::function<bool()> &ready = {}, int timeoutMs = 10000);
// Settles (see settle()), then grabs `view` and saves it.
Picture take(QWidget &view, const QString &name, const std::function<bool()> &ready = {});
// Points on every second column and row of `area` whose colour is within 6 of `color` in every
// channel: how much of a fill shows there.
int pixelsNear(const QImage &image, const QRect &area, const QColor &color);
// Points on every second column and row of `area` whose lightness differs from `background`'s by
// more than 60: text and lines drawn over it.
int inkIn(const QImage &image, const QRect &area, const QColor &background);
// Texts shown cut short under `root` (root included, hidden widgets skipped): texts the kit drew
// elided (the "qvElidedTexts" note of ui/KitElision), one-line labels wider than the part of
// them their parents leave visible, and wrapped labels given fewer lines than their text takes.
// Each reads "<class> <object name>: <text>".
QStringList cutTexts(QWidget *root);

}  // namespace Pictures
