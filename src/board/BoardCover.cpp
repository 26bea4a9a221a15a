/*
 * Paints one card's cover, scaled and cut to the card's size, or a placeholder until that frame is
 * ready. When the source has a new picture, requestFrame queues a scaling job on the loader pool;
 * the result goes to a shared cache and to the covers waiting for it, which then repaint. Covers
 * wanting the same picture, size and pixel ratio share one job through pending(). The shared
 * tables have no lock and are used on the main thread, while the worker gets copies.
 */
#include "board/BoardCover.h"

#include "board/BoardCard.h"
#include "images/ReferenceImageCache.h"
#include "images/ReferenceImageSource.h"
#include "images/ReferenceImageView.h"

#include <QCache>
#include <QFuture>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

BoardCover::BoardCover(QWidget *card) : QObject(card), m_card(card), m_source(new ReferenceImageSource(this)) {
  m_source->setReleasesWhileHidden(true);  // a pooled card holds no decoded picture
  connect(m_source, &ReferenceImageSource::imageChanged, this, [this] {
    repaint();
    requestFrame();
  });
}

BoardCover::~BoardCover() { leavePending(); }

void BoardCover::setSource(const QUuid &shotID, const std::optional<QString> &path) {
  m_source->setSource(shotID, path, ReferenceImageCache::thumbnailPixels());
}

void BoardCover::setRect(const QRect &rect) {
  if (rect == m_rect) return;
  const bool resized = rect.size() != m_rect.size();
  m_rect = rect;
  if (resized) requestFrame();
}

void BoardCover::setDrawOpacity(qreal opacity) {
  if (qFuzzyCompare(m_drawOpacity, opacity)) return;
  m_drawOpacity = opacity;
  repaint();
}

void BoardCover::setShown(bool shown) {
  if (shown == m_shown) return;
  m_shown = shown;
  m_source->setShown(shown);
  if (shown) requestFrame();
  else m_frame = QImage();
}

QImage BoardCover::currentImage() const { return m_source->currentImage(); }

bool BoardCover::isGIF() const { return m_source->isGIF(); }

qreal BoardCover::dpr() const { return m_card->devicePixelRatioF(); }

void BoardCover::repaint() {
  if (!m_rect.isEmpty()) m_card->update(m_rect);
}

void BoardCover::dropShared() { frames().clear(); }

qint64 BoardCover::sharedBytes() { return qint64(frames().totalCost()) * 1024; }

QRegion BoardCover::shapeFor(QSize size) {
  static QHash<QSize, QRegion> shapes;  // one per image size; cards of a board share a few
  auto shape = shapes.constFind(size);
  if (shape == shapes.cend()) {
    QPainterPath clip;
    const QRect r = QRect(QPoint(0, 0), size);
    // The rounded rectangle runs 14 below the image and is then cut to it, so the top corners are
    // round and the bottom ones square. For an image 124 high it is 138 high, and its lower arcs
    // fall outside.
    clip.addRoundedRect(QRectF(r.adjusted(0, 0, 0, int(BoardCard::radius))), BoardCard::radius, BoardCard::radius);
    // Cleared before the insert, so the table holds at most 65 shapes and the new iterator stays
    // valid.
    if (shapes.size() > 64) shapes.clear();
    shape = shapes.insert(size, QRegion(clip.toFillPolygon().toPolygon()).intersected(QRegion(r)));
  }
  return *shape;
}

// Changes the painter's translation, hints and opacity without restoring them, so a caller that
// draws on afterwards has to save and restore it.
void BoardCover::paint(QPainter &p) {
  if (m_rect.isEmpty()) return;
  // A sharper screen came: the picture is decoded again for it (shown as it is until then).
  m_source->setMaxPixel(ReferenceImageCache::thumbnailPixels());
  const QImage image = currentImage();
  p.translate(m_rect.topLeft());
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
  p.setOpacity(m_drawOpacity);
  if (image.isNull()) {
    m_frame = QImage();
    drawEmpty(p);
    return;
  }
  const qreal dpr = this->dpr();
  if (!frameFits(image, dpr)) {
    // The shared cache comes first. A GIF, or a picture already on show, is then scaled on the
    // spot, so a resize doesn't flash the placeholder. Any other picture comes from a finished
    // job, or the placeholder is drawn while a job is requested.
    if (const QImage *hit = isGIF() ? nullptr : frames().object(keyFor(image, size(), dpr))) {
      m_frame = *hit;
    } else if (isGIF() || m_shownKey == image.cacheKey()) {
      m_frame = frame(image, size(), dpr, shapeFor(size()));
      // The cache owns the new QImage and may drop it later; m_frame shares the pixels and keeps
      // them alive.
      if (!isGIF()) frames().insert(keyFor(image, size(), dpr), new QImage(m_frame), cost(m_frame));
    } else if (!takeFinishedFrame(image)) {
      requestFrame();
      m_frame = QImage();
      drawEmpty(p);
      return;
    }
    m_frameKey = image.cacheKey();
  }
  m_shownKey = image.cacheKey();
  p.drawImage(QPointF(0, 0), m_frame);
}

void BoardCover::paintPlaceholder(QPainter &p) {
  if (m_rect.isEmpty()) return;
  p.translate(m_rect.topLeft());
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
  p.setOpacity(m_drawOpacity);
  drawEmpty(p);
}

QCache<QString, QImage> &BoardCover::frames() {
  static QCache<QString, QImage> cache(8 * 1024);  // KiB: a few screens of covers
  return cache;
}

QHash<QString, std::shared_ptr<BoardCover::Pending>> &BoardCover::pending() {
  static QHash<QString, std::shared_ptr<Pending>> jobs;
  return jobs;
}

QString BoardCover::keyFor(const QImage &image, QSize size, qreal dpr) {
  return QStringLiteral("%1|%2x%3@%4").arg(image.cacheKey()).arg(size.width()).arg(size.height()).arg(dpr);
}

bool BoardCover::frameReady() const {
  const QImage image = currentImage();
  return !image.isNull() && (frameFits(image, dpr()) || (!isGIF() && frames().contains(keyFor(image, size(), dpr()))));
}

bool BoardCover::frameFits(const QImage &image, qreal dpr) const {
  // Must round size() * dpr as frame() does: 221x125 at 1.5 is 332x188 in both places. With
  // another rounding the frame would seem stale at each paint.
  return !m_frame.isNull() && m_frameKey == image.cacheKey() && m_frame.size() == size() * dpr &&
         m_frame.devicePixelRatio() == dpr;
}

void BoardCover::drawEmpty(QPainter &p) {
  if (!m_empty || size().isEmpty()) return;
  const qreal dpr = this->dpr();
  // One picture per look and size, shared by every card (the symbol's path filled through a
  // region clip on each paint showed in a board's first paint).
  static QCache<QString, QImage> placeholders(4 * 1024);  // KiB
  // m_emptyKey must change whenever the look drawn by m_empty does, or the cached picture of the
  // old look is shown.
  const QString key = QStringLiteral("%1|%2x%3@%4").arg(m_emptyKey ? m_emptyKey() : QString()).arg(size().width()).arg(size().height()).arg(dpr);
  const QImage *picture = placeholders.object(key);
  if (!picture) {
    auto *drawn = new QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    drawn->setDevicePixelRatio(dpr);
    drawn->fill(Qt::transparent);
    QPainter q(drawn);
    q.setClipRegion(shapeFor(size()));
    m_empty(q, QRect(QPoint(0, 0), size()));
    q.end();
    picture = drawn;
    // insert takes ownership and deletes an image that costs more than the whole cache allows, so
    // the pointer is given up when it returns false.
    if (!placeholders.insert(key, drawn, cost(*drawn))) picture = nullptr;
    if (!picture) {
      // Larger than the cache: drawn straight, as before.
      p.setClipRegion(shapeFor(size()));
      m_empty(p, QRect(QPoint(0, 0), size()));
      return;
    }
  }
  const int band = qMax(1, int(kBandRows / dpr));
  for (int top = 0; top < size().height(); top += band) {
    const int rows = qMin(band, size().height() - top);
    p.drawImage(QRectF(0, top, size().width(), rows), *picture, QRectF(0, top * dpr, picture->width(), rows * dpr));
  }
}

void BoardCover::requestFrame() {
  const QImage image = currentImage();
  const qreal dpr = this->dpr();
  // A GIF, and a picture this cover has already drawn, are scaled in paint, so no job is wanted
  // for them.
  const bool wanted = m_shown && m_card->isVisible() && !image.isNull() && !isGIF() && !size().isEmpty() && m_shownKey != image.cacheKey() &&
                      !frameFits(image, dpr);
  const QString key = wanted ? keyFor(image, size(), dpr) : QString();
  // Covers two cases: still waiting for the same frame, and nothing wanted while nothing was
  // awaited.
  if (key == m_waitingFor) return;
  leavePending();
  if (!wanted || frames().contains(key)) return;
  m_waitingFor = key;
  auto &jobs = pending();
  if (const auto it = jobs.constFind(key); it != jobs.cend()) {
    (*it)->viewers.append(this);
    return;
  }
  startScaling(key, image, size(), dpr)->viewers.append(this);
}

void BoardCover::prefetch(const QImage &image, QSize size, qreal dpr) {
  if (image.isNull() || size.isEmpty()) return;
  const QString key = keyFor(image, size, dpr);
  if (frames().contains(key) || pending().contains(key)) return;
  // Starts without a viewer: the result goes to the shared cache, and a card asking meanwhile
  // joins the job. Size and dpr must equal the card's, or the keys differ.
  startScaling(key, image, size, dpr);
}

std::shared_ptr<BoardCover::Pending> BoardCover::startScaling(const QString &key, const QImage &image, QSize size, qreal dpr) {
  auto job = std::make_shared<Pending>();
  pending().insert(key, job);
  const QRegion shape = shapeFor(size);
  // Everything is passed as a parameter, because the coroutine keeps copies of its parameters,
  // while captures would die with this temporary lambda.
  [](std::shared_ptr<Pending> job, QString key, QImage image, QSize size, qreal dpr, QRegion shape) -> QCoro::Task<> {
    QFuture<QImage> scaling = QtConcurrent::run(&ReferenceImageCache::loaderPool(), [abandoned = job->abandoned, finished = job->finished, image, size, dpr, shape] {
      // Looked at once, before the work; scaling that has begun runs to its end. The null image
      // tells the code after co_await to stop.
      if (abandoned->load()) return QImage();
      finished->result = frame(image, size, dpr, shape);
      // Stored with release after the result is written, so a reader that sees `done` with acquire
      // also sees the whole image.
      finished->done.store(true, std::memory_order_release);
      return finished->result;
    });
    const QImage out = co_await scaling;
    // Once a job is abandoned, a new one may take the same key, so the entry is removed only if it
    // is still this job's.
    if (pending().value(key) == job) pending().remove(key);
    if (out.isNull()) co_return;
    if (!frames().contains(key)) frames().insert(key, new QImage(out), cost(out));
    for (const QPointer<BoardCover> &view : std::as_const(job->viewers)) {
      if (!view) continue;
      if (view->m_waitingFor == key) view->m_waitingFor.clear();
      const QImage current = view->currentImage();
      const qreal viewDpr = view->dpr();
      // The view may have changed picture, size or screen since it joined, and this frame would
      // not fit it.
      if (current.cacheKey() != image.cacheKey() || view->size() != size || viewDpr != dpr) continue;
      if (view->frameFits(current, viewDpr)) continue;  // took it while painting
      view->m_frame = out;
      view->m_frameKey = image.cacheKey();
      view->repaint();
    }
  }(job, key, image, size, dpr, shape);
  return job;
}

// Lets a paint use a frame the worker has finished before the main thread resumes the coroutine,
// which spares the card another placeholder.
bool BoardCover::takeFinishedFrame(const QImage &image) {
  if (m_waitingFor.isEmpty()) return false;
  const std::shared_ptr<Pending> job = pending().value(m_waitingFor);
  if (!job || m_waitingFor != keyFor(image, size(), dpr()) || !job->finished->done.load(std::memory_order_acquire))
    return false;
  const QImage out = job->finished->result;
  if (out.isNull()) return false;
  if (!frames().contains(m_waitingFor)) frames().insert(m_waitingFor, new QImage(out), cost(out));
  m_waitingFor.clear();  // the job stays for its other viewers; they find the frame shared
  m_frame = out;
  m_frameKey = image.cacheKey();
  return true;
}

void BoardCover::leavePending() {
  if (m_waitingFor.isEmpty()) return;
  auto &jobs = pending();
  if (const auto it = jobs.find(m_waitingFor); it != jobs.end()) {
    const std::shared_ptr<Pending> job = *it;
    job->viewers.removeAll(QPointer<BoardCover>(this));
    // Null pointers left by destroyed covers go too, or they would keep the list from becoming
    // empty.
    job->viewers.removeAll(QPointer<BoardCover>());
    if (job->viewers.isEmpty()) {
      // With the entry erased, a later request starts a new job instead of joining one that may
      // give no image.
      job->abandoned->store(true);
      jobs.erase(it);
    }
  }
  m_waitingFor.clear();
}

// Runs on the worker or the main thread, so it must not touch members or the shared tables.
QImage BoardCover::frame(const QImage &image, QSize size, qreal dpr, const QRegion &shape) {
  QImage out(size * dpr, QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(dpr);
  out.fill(Qt::transparent);
  QPainter q(&out);
  q.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect bounds(QPoint(0, 0), size);
  // In bands, as the card's copies: a taller area would be handed to the painting helper threads,
  // which the main thread's own painting waits for.
  const int band = qMax(1, int(kBandRows / dpr));
  for (int top = 0; top < size.height(); top += band) {
    q.setClipRect(QRect(0, top, size.width(), qMin(band, size.height() - top)));
    q.drawImage(ReferenceImageView::placement(image.size(), bounds, ReferenceImageView::ContentMode::fill), image);
  }
  // The clip still covers just the last band, so it has to go before the top corners can be
  // cleared.
  q.setClipping(false);
  q.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect &corner : QRegion(bounds).subtracted(shape)) q.fillRect(corner, Qt::transparent);
  q.end();
  return out;
}
