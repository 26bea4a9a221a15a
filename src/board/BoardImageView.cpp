#include "board/BoardImageView.h"

#include "board/BoardCard.h"
#include "images/ReferenceImageCache.h"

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
    if (const QImage *hit = isGIF() ? nullptr : frames().object(keyFor(image, size(), dpr))) {
      m_frame = *hit;
    } else if (isGIF() || m_shownKey == image.cacheKey()) {
      m_frame = frame(image, size(), dpr, shapeFor(size()));
      if (!isGIF()) frames().insert(keyFor(image, size(), dpr), new QImage(m_frame), cost(m_frame));
    } else {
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

void BoardImageView::resizeEvent(QResizeEvent *event) {
  ReferenceImageView::resizeEvent(event);
  requestFrame();
}

void BoardImageView::hideEvent(QHideEvent *event) {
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
  return !m_frame.isNull() && m_frameKey == image.cacheKey() && m_frame.size() == size() * dpr &&
         m_frame.devicePixelRatio() == dpr;
}

void BoardImageView::drawEmpty(QPainter &p) {
  if (!m_empty) return;
  const QRegion shape = shapeFor(size());
  const int band = qMax(1, int(kBandRows / devicePixelRatioF()));
  for (int top = 0; top < height(); top += band) {
    p.setClipRegion(shape.intersected(QRect(0, top, width(), qMin(band, height() - top))));
    m_empty(p, rect());
  }
}

void BoardImageView::requestFrame() {
  const QImage image = currentImage();
  const qreal dpr = devicePixelRatioF();
  const bool wanted = !image.isNull() && !isGIF() && !size().isEmpty() && m_shownKey != image.cacheKey() && !frameFits(image, dpr);
  const QString key = wanted ? keyFor(image, size(), dpr) : QString();
  if (key == m_waitingFor) return;
  leavePending();
  if (!wanted || frames().contains(key)) return;
  m_waitingFor = key;
  auto &jobs = pending();
  if (const auto it = jobs.constFind(key); it != jobs.cend()) {
    (*it)->viewers.append(this);
    return;
  }
  auto job = std::make_shared<Pending>();
  job->viewers.append(this);
  jobs.insert(key, job);
  const QSize size = this->size();
  const QRegion shape = shapeFor(size);
  [](std::shared_ptr<Pending> job, QString key, QImage image, QSize size, qreal dpr, QRegion shape) -> QCoro::Task<> {
    QFuture<QImage> scaling = QtConcurrent::run(&ReferenceImageCache::loaderPool(), [abandoned = job->abandoned, image, size, dpr, shape] {
      return abandoned->load() ? QImage() : frame(image, size, dpr, shape);
    });
    const QImage out = co_await scaling;
    if (pending().value(key) == job) pending().remove(key);
    if (out.isNull()) co_return;
    frames().insert(key, new QImage(out), cost(out));
    for (const QPointer<BoardImageView> &view : std::as_const(job->viewers)) {
      if (!view) continue;
      if (view->m_waitingFor == key) view->m_waitingFor.clear();
      const QImage current = view->currentImage();
      const qreal viewDpr = view->devicePixelRatioF();
      if (current.cacheKey() != image.cacheKey() || view->size() != size || viewDpr != dpr) continue;
      view->m_frame = out;
      view->m_frameKey = image.cacheKey();
      view->update();
    }
  }(job, key, image, size, dpr, shape);
}

void BoardImageView::leavePending() {
  if (m_waitingFor.isEmpty()) return;
  auto &jobs = pending();
  if (const auto it = jobs.find(m_waitingFor); it != jobs.end()) {
    const std::shared_ptr<Pending> job = *it;
    job->viewers.removeAll(QPointer<BoardImageView>(this));
    job->viewers.removeAll(QPointer<BoardImageView>());
    if (job->viewers.isEmpty()) {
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
  q.setClipping(false);
  q.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect &corner : QRegion(bounds).subtracted(shape)) q.fillRect(corner, Qt::transparent);
  q.end();
  return out;
}
