/*
 * Brings the windows to rest, grabs them into images, writes those as PNG files and checks what
 * pixels or widgets show. take() runs the whole path: settle() turns the event loop until the view
 * is ready, then save() writes the grab and counts its colours. Some checks read only an image,
 * textArea() and cutTexts() read only the widget tree, and blankTexts() holds the one against the
 * other. Widgets must therefore not change between the grab and a comparison with it. Nothing is
 * kept between calls.
 */
#include "Pictures.h"

#include "AccessibilityAudit.h"

#include "BuildPaths.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextDocument>
#include <QVariantMap>

#include <algorithm>
#include <cstdlib>
#include <QSet>
#include <QWidget>

namespace Pictures {

namespace {

// Finds an animation through its QObject parent, so one without a parent inside a visible window
// is not waited for.
bool animating() {
  for (QWidget *window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (const QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>())
      // Endless ones (spinners, a nudging arrow) never stop; a picture takes them as they are.
      if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0) return true;
  }
  return false;
}

// One turn of the event loop with everything posted so far delivered, deletes included.
void turn() {
  // The 10 ms limit keeps a steady stream of new events from holding up a single turn.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents();
  // Deferred deletes are asked for by type, as processEvents() may leave them waiting when no
  // event loop runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

QString folder() {
  // mkpath() also succeeds for a folder that exists, so each save can come through here.
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  return dir;
}

// `grid` must be above zero or the loops do not advance. A 10x10 image with grid 2 gives 25
// samples; a line one pixel wide can fall between them.
int colourCount(const QImage &image, int grid) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += grid)
    for (int x = 0; x < image.width(); x += grid) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

Picture save(const QImage &image, const QString &name, int grid) {
  Picture p;
  p.image = image;
  p.saved = p.image.save(QStringLiteral("%1/%2.png").arg(folder(), name));
  AccessibilityAudit::report(name);
  // Counted from the image in memory, so the number holds even when the file could not be written.
  p.colours = colourCount(p.image, grid);
  return p;
}

QRect textArea(QWidget &root, const QString &text) {
  for (QWidget *w : root.findChildren<QWidget *>()) {
    const auto *label = qobject_cast<QLabel *>(w);
    // Visibility is taken relative to `root`, which itself need not be on screen. The first match
    // wins.
    if (!w->isVisibleTo(&root) || !((label && label->text() == text) || w->accessibleName() == text)) continue;
    return QRect(w->mapTo(&root, QPoint(0, 0)), w->size());
  }
  return {};
}

bool inked(const QImage &image, const QRect &area) {
  // copy() fills what lies beyond the image with extra pixels, which would count as a colour of
  // their own.
  const QRect inside = area.intersected(image.rect());
  return !inside.isEmpty() && colourCount(image.copy(inside), 1) > 2;
}

QStringList blankTexts(QWidget &root, const QImage &picture) {
  QStringList blank;
  const qreal ratio = picture.devicePixelRatio();
  for (QLabel *label : root.findChildren<QLabel *>()) {
    if (label->text().trimmed().isEmpty() || !label->isVisibleTo(&root) || label->visibleRegion().isEmpty()) continue;
    const QRect area(label->mapTo(&root, QPoint(0, 0)), label->size());
    // Under an open menu or card: not the label's to show.
    const QWidget *top = root.childAt(area.center());
    if (top && top != label && !label->isAncestorOf(top) && !top->isAncestorOf(label)) continue;
    // Widgets measure in logical pixels, the grab in device pixels: at ratio 2 a label at (10,20)
    // sized 50x16 covers (20,40) sized 100x32.
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)), area.size() * ratio);
    if (!pixels.intersected(picture.rect()).isEmpty() && !inked(picture, pixels)) blank << label->text();
  }
  return blank;
}

bool settle(const std::function<bool()> &ready, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // Zero-delay timers and the work they post take a few turns to run out.
  for (int i = 0; i < 3; ++i) turn();
  // `ready` is asked only once no finite animation runs.
  while (animating() || (ready && !ready())) {
    if (deadline.hasExpired()) return false;
    turn();
  }
  // Delivers what the last check or the end of an animation posted.
  turn();
  return true;
}

Picture take(QWidget &view, const QString &name, const std::function<bool()> &ready) {
  const bool settled = settle(ready);
  Picture p = save(view.grab().toImage(), name);
  // A view that did not settle is still grabbed and written, but reported as not saved.
  p.saved = p.saved && settled;
  return p;
}

QStringList cutTexts(QWidget *root) {
  QStringList out;
  // findChildren() leaves out `root` itself.
  QList<QWidget *> widgets{root};
  widgets += root->findChildren<QWidget *>();
  for (QWidget *w : widgets) {
    if (!w->isVisibleTo(root) && w != root) continue;
    const QString who = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    const QVariantMap cut = w->property("qvElidedTexts").toMap();
    for (auto it = cut.cbegin(); it != cut.cend(); ++it)
      if (it.value().toBool()) out << who + QStringLiteral(": ") + it.key();
    const auto *label = qobject_cast<QLabel *>(w);
    if (!label || label->text().isEmpty()) continue;
    if (label->wordWrap()) {  // a wrapped label is cut when it is given fewer lines than its text takes
      // One pixel of slack for rounding: a text needing 48 px in a label 32 px high is cut, as 48
      // > 33.
      if (label->heightForWidth(label->width()) > label->height() + 1) out << who + QStringLiteral(": ") + label->text();
      continue;
    }
    if (label->text().contains(u'\n')) continue;
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
      continue;
    // The width left visible: the label's text area, clipped across by every parent up to `root`
    // (a label scrolled out of view vertically is not cut).
    int left = label->contentsRect().left();
    int right = label->contentsRect().right();
    // Maps each parent's edges into the label's coordinates. A label 200 wide at x 50 in a parent
    // 180 wide keeps 0 to 129, so 130 px; a text of 150 px is then cut, as 150 > 131.
    for (QWidget *p = label->parentWidget(); p && left <= right; p = p->parentWidget()) {
      left = std::max(left, label->mapFrom(p, QPoint(0, 0)).x());
      right = std::min(right, label->mapFrom(p, QPoint(p->width() - 1, 0)).x());
      if (p == root) break;
    }
    const int visibleWidth = std::max(0, right - left + 1);
    // A negative indent means the label picks its own; it is counted as none.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const qreal needed = label->fontMetrics().horizontalAdvance(label->text()) + indent;
    if (needed > visibleWidth + 1) out << who + QStringLiteral(": ") + label->text();
  }
  return out;
}

// `area` must lie inside the image, as it is not clipped here. A 20x10 area has 50 sample points
// at most.
int pixelsNear(const QImage &image, const QRect &area, const QColor &color) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= 6 && std::abs(c.green() - color.green()) <= 6 &&
          std::abs(c.blue() - color.blue()) <= 6)
        ++n;
    }
  return n;
}

// Only lightness counts: on white (255) a grey of 195 is no ink, one of 194 is.
int inkIn(const QImage &image, const QRect &area, const QColor &background) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2)
      if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 60) ++ink;
  return ink;
}

}  // namespace Pictures
