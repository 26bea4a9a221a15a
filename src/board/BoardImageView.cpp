/*
 * Draws a picture as a frame scaled to the widget and cut to its rounded shape, or a placeholder
 * while there is no frame to copy. Changes of picture, size and visibility go through
 * requestFrame(), which joins or starts a job on the loader's pool; the hand-over shares the frame
 * and updates the views it still fits. paintEvent() tries the view's own frame, then the shared
 * ones, then scales or takes a finished job's result. The frames, jobs and shapes are unlocked
 * statics, so they must stay on one thread; the pool's task works on copies and atomics.
 */
#include "board/BoardImageView.h"

#include "board/BoardCard.h"
#include "images/ReferenceImageCache.h"

#include <QCache>
#include <QFuture>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

BoardImageView::BoardImageView(QWidget *parent) : ReferenceImageView(parent) {
  connect(this, &ReferenceImageView::imageChanged, this, [this] { requestFrame(); });
}

BoardImageView::~BoardImageView() { leavePending(); }

QRegion BoardImageView::shapeFor(QSize size) {
  static QHash<QSize, QRegion> shapes;  // one per image size; cards of a board share a few
  auto shape = shapes.constFind(size);
  if (shape == shapes.cend()) {
    QPainterPath clip;
    const QRect r = QRect(QPoint(0, 0), size);
    // The rounded rectangle reaches one radius below the picture, so intersecting it with the
    // picture's area leaves the bottom corners square.
    clip.addRoundedRect(QRectF(r.adjusted(0, 0, 0, int(BoardCard::radius))), BoardCard::radius, BoardCard::radius);
    if (shapes.size() > 64) shapes.clear();
    shape = shapes.insert(size, QRegion(clip.toFillPolygon().toPolygon()).intersected(QRegion(r)));
  }
  return *shape;
}

void BoardImageView::paintEvent(QPaintEvent *) {
  const QImage image = currentImage();
  QPainter p(this);
  p.setOpacity(m_drawOpacity);
  if (image.isNull()) {
    m_frame = QImage();
    drawEmpty(p);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  if (!frameFits(image, dpr)) {
    // The frame is copied out rather than kept as a pointer, since a later insert may evict and
    // delete the entry. GIF pictures stay out of the shared frames, here and below.
    if (const QImage *hit = isGIF() ? nullptr : frames().object(keyFor(image, size(), dpr))) {
      m_frame = *hit;
    } else if (isGIF() || m_shownKey == image.cacheKey()) {
      m_frame = frame(image, size(), dpr, shapeFor(size()));
      if (!isGIF()) frames().insert(keyFor(image, size(), dpr), new QImage(m_frame), cost(m_frame));
    } else if (!takeFinishedFrame(image)) {
      requestFrame();
      m_frame = QImage();
      drawEmpty(p);
      return;
    }
    m_frameKey = image.cacheKey();
  }
  // Set on drawing, not on request: from here on a new size of this picture is scaled in the paint
  // itself, and requestFrame() no longer queues it.
  m_shownKey = image.cacheKey();
  p.drawImage(QPointF(0, 0), m_frame);
}

void BoardImageView::resizeEvent(QResizeEvent *event) {
  ReferenceImageView::resizeEvent(event);
  requestFrame();
}

void BoardImageView::showEvent(QShowEvent *event) {
  ReferenceImageView::showEvent(event);
  requestFrame();
}

void BoardImageView::hideEvent(QHideEvent *event) {
  // Only the view's own frame goes; m_shownKey stays, so the next paint of the same picture finds
  // it shared or scales it at once instead of drawing the placeholder.
  m_frame = QImage();
  ReferenceImageView::hideEvent(event);
}

QCache<QString, QImage> &BoardImageView::frames() {
  static QCache<QString, QImage> cache(32 * 1024);  // KiB
  return cache;
}

QHash<QString, std::shared_ptr<BoardImageView::Pending>> &BoardImageView::pending() {
  static QHash<QString, std::shared_ptr<Pending>> jobs;
  return jobs;
}

QString BoardImageView::keyFor(const QImage &image, QSize size, qreal dpr) {
  return QStringLiteral("%1|%2x%3@%4").arg(image.cacheKey()).arg(size.width()).arg(size.height()).arg(dpr);
}

bool BoardImageView::frameReady() const {
  const QImage image = currentImage();
  return !image.isNull() && (frameFits(image, devicePixelRatioF()) || (!isGIF() && frames().contains(keyFor(image, size(), devicePixelRatioF()))));
}

bool BoardImageView::frameFits(const QImage &image, qreal dpr) const {
  // The frame's size is in device pixels. QSize times a ratio rounds, so 240x135 at 1.5 is
  // 360x203, and frame() sizes its image by the same product.
  return !m_frame.isNull() && m_frameKey == image.cacheKey() && m_frame.size() == size() * dpr &&
         m_frame.devicePixelRatio() == dpr;
}

void BoardImageView::drawEmpty(QPainter &p) {
  if (!m_empty || size().isEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  // One picture per look and size, shared by every card (the symbol's path filled through a
  // region clip on each paint showed in a board's first paint).
  static QCache<QString, QImage> placeholders(4 * 1024);  // KiB
  const QString key = QStringLiteral("%1|%2x%3@%4").arg(m_emptyKey ? m_emptyKey() : QString()).arg(width()).arg(height()).arg(dpr);
  const QImage *picture = placeholders.object(key);
  if (!picture) {
    auto *drawn = new QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    drawn->setDevicePixelRatio(dpr);
    drawn->fill(Qt::transparent);
    QPainter q(drawn);
    q.setClipRegion(shapeFor(size()));
    m_empty(q, rect());
    q.end();
    picture = drawn;
    // insert() takes ownership and at once deletes a picture that costs more than the whole cache,
    // so `drawn` must not be used after a false return.
    if (!placeholders.insert(key, drawn, cost(*drawn))) picture = nullptr;
    if (!picture) {
      // Larger than the cache: drawn straight, as before.
      p.setClipRegion(shapeFor(size()));
      m_empty(p, rect());
      return;
    }
  }
  // At least one row, or the loop would not advance. With 64 band rows and ratio 2, a height of
  // 135 goes in steps of 32 with 7 rows left for the last.
  const int band = qMax(1, int(kBandRows / dpr));
  for (int top = 0; top < height(); top += band) {
    const int rows = qMin(band, height() - top);
    p.drawImage(QRectF(0, top, width(), rows), *picture, QRectF(0, top * dpr, picture->width(), rows * dpr));
  }
}

void BoardImageView::requestFrame() {
  const QImage image = currentImage();
  const qreal dpr = devicePixelRatioF();
  const bool wanted = isVisible() && !image.isNull() && !isGIF() && !size().isEmpty() && m_shownKey != image.cacheKey() &&
                      !frameFits(image, dpr);
  const QString key = wanted ? keyFor(image, size(), dpr) : QString();
  // Equal keys mean that this view already waits for that very frame or, both being empty, that it
  // neither waits for nor wants one.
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

void BoardImageView::prefetch(const QImage &image, QSize size, qreal dpr) {
  if (image.isNull() || size.isEmpty()) return;
  const QString key = keyFor(image, size, dpr);
  if (frames().contains(key) || pending().contains(key)) return;
  startScaling(key, image, size, dpr);
}

std::shared_ptr<BoardImageView::Pending> BoardImageView::startScaling(const QString &key, const QImage &image, QSize size, qreal dpr) {
  auto job = std::make_shared<Pending>();
  pending().insert(key, job);
  const QRegion shape = shapeFor(size);
  // The lambda captures nothing and takes copies: parameters live in the coroutine's frame across
  // co_await, while captures would die with the temporary lambda.
  [](std::shared_ptr<Pending> job, QString key, QImage image, QSize size, qreal dpr, QRegion shape) -> QCoro::Task<> {
    QFuture<QImage> scaling = QtConcurrent::run(&ReferenceImageCache::loaderPool(), [abandoned = job->abandoned, finished = job->finished, image, size, dpr, shape] {
      if (abandoned->load()) return QImage();
      finished->result = frame(image, size, dpr, shape);
      finished->done.store(true, std::memory_order_release);
      return finished->result;
    });
    const QImage out = co_await scaling;
    // An abandoned job's key may by now belong to a newer job, which must stay registered.
    if (pending().value(key) == job) pending().remove(key);
    if (out.isNull()) co_return;
    if (!frames().contains(key)) frames().insert(key, new QImage(out), cost(out));
    for (const QPointer<BoardImageView> &view : std::as_const(job->viewers)) {
      if (!view) continue;
      // A view that took the frame while painting is still listed, but may already wait for
      // another key.
      if (view->m_waitingFor == key) view->m_waitingFor.clear();
      const QImage current = view->currentImage();
      const qreal viewDpr = view->devicePixelRatioF();
      if (current.cacheKey() != image.cacheKey() || view->size() != size || viewDpr != dpr) continue;
      if (view->frameFits(current, viewDpr)) continue;  // took it while painting
      view->m_frame = out;
      view->m_frameKey = image.cacheKey();
      view->update();
    }
  }(job, key, image, size, dpr, shape);
  return job;
}

bool BoardImageView::takeFinishedFrame(const QImage &image) {
  if (m_waitingFor.isEmpty()) return false;
  const std::shared_ptr<Pending> job = pending().value(m_waitingFor);
  // The acquire pairs with the release store in the task: once `done` reads true, `result` is
  // fully written. The key is compared because the view may have changed size since it asked.
  if (!job || m_waitingFor != keyFor(image, size(), devicePixelRatioF()) || !job->finished->done.load(std::memory_order_acquire))
    return false;
  const QImage out = job->finished->result;
  if (out.isNull()) return false;
  if (!frames().contains(m_waitingFor)) frames().insert(m_waitingFor, new QImage(out), cost(out));
  m_waitingFor.clear();  // the job stays for its other viewers; they find the frame shared
  m_frame = out;
  m_frameKey = image.cacheKey();
  return true;
}

void BoardImageView::leavePending() {
  if (m_waitingFor.isEmpty()) return;
  auto &jobs = pending();
  if (const auto it = jobs.find(m_waitingFor); it != jobs.end()) {
    const std::shared_ptr<Pending> job = *it;
    job->viewers.removeAll(QPointer<BoardImageView>(this));
    job->viewers.removeAll(QPointer<BoardImageView>());
    if (job->viewers.isEmpty()) {
      // The task reads this flag once, before scaling; a job past that point finishes and its
      // frame is still shared. Erasing the entry makes a later request start a fresh job instead
      // of joining one that may yield nothing.
      job->abandoned->store(true);
      jobs.erase(it);
    }
  }
  m_waitingFor.clear();
}

QImage BoardImageView::frame(const QImage &image, QSize size, qreal dpr, const QRegion &shape) {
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
    q.drawImage(placement(image.size(), bounds, ContentMode::fill), image);
  }
  // Without this the last band's clip would still hold and keep the fills from corners above it.
  q.setClipping(false);
  // Filling with transparent in the default mode would change nothing; Clear wipes the pixels.
  q.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect &corner : QRegion(bounds).subtracted(shape)) q.fillRect(corner, Qt::transparent);
  q.end();
  return out;
}
