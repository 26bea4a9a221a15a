#include "images/ReferenceImageView.h"

#include "images/GifPlayer.h"
#include "images/ReferenceImageCache.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

namespace {

constexpr int kDefaultGifPixels = 1600;

}  // namespace

ReferenceImageView::ReferenceImageView(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ReferenceImageView::~ReferenceImageView() { ++m_generation; }

bool ReferenceImageView::isGIF() const {
  return m_path && m_path->toLower().endsWith(QLatin1String(".gif"));
}

void ReferenceImageView::setSource(const QUuid &shotID, const std::optional<QString> &path, std::optional<int> maxPixel) {
  if (shotID == m_shotID && path == m_path && maxPixel == m_maxPixel) return;
  const bool pathChanged = shotID != m_shotID || path != m_path;
  m_shotID = shotID;
  m_path = path;
  m_maxPixel = maxPixel;
  // A new pixel size alone restarts a GIF but does not reload a still.
  if (pathChanged || isGIF()) reload();
}

void ReferenceImageView::setContentMode(ContentMode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  update();
}

void ReferenceImageView::setPlaceholder(Placeholder placeholder) {
  m_placeholder = std::move(placeholder);
  update();
}

void ReferenceImageView::setOpacity(qreal opacity) {
  if (qFuzzyCompare(m_opacity, opacity)) return;
  m_opacity = opacity;
  update();
}

void ReferenceImageView::setImage(const QImage &image) {
  if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull()) return;
  m_image = image;
  update();
  emit imageChanged();
}

void ReferenceImageView::reload() {
  ++m_generation;
  stopGif();
  if (!m_path || m_path->isEmpty()) {
    setImage({});
    return;
  }
  if (isGIF()) {
    setImage({});
    if (isVisible()) startGif();
    return;
  }
  const QString key = ReferenceImageCache::key(m_shotID, *m_path, m_maxPixel);
  const QImage hit = ReferenceImageCache::cached(key);
  if (!hit.isNull()) {
    setImage(hit);
    return;
  }
  setImage({});
  QPointer<ReferenceImageView> self(this);
  [](QPointer<ReferenceImageView> self, quint64 generation, QUuid shot, QString path,
     std::optional<int> maxPixel) -> QCoro::Task<> {
    const QImage image = co_await ReferenceImageCache::loadCachedReferenceImage(shot, path, maxPixel);
    // The cache keeps the image under its own key; the view takes it only for its current path.
    if (!self || self->m_generation != generation) co_return;
    if (!image.isNull()) self->setImage(image);
  }(self, m_generation, m_shotID, *m_path, m_maxPixel);
}

void ReferenceImageView::startGif() {
  if (m_playing || !m_path || m_path->isEmpty()) return;
  m_playing = true;
  const quint64 generation = ++m_generation;
  QPointer<ReferenceImageView> self(this);
  [](QPointer<ReferenceImageView> self, quint64 generation, QUuid shot, QString path, int maxPixel) -> QCoro::Task<> {
    if (ReferenceImageFiles::isObjectKey(path)) {
      try {
        co_await ShotSync::resolveReferenceImage(path);
      } catch (...) {
        // The placeholder stays.
      }
    }
    const std::optional<QString> file = ReferenceImageFiles::resolveReferenceImageURL(shot, path);
    if (!file || !self || self->m_generation != generation) co_return;
    const QString filePath = *file;
    QFuture<std::shared_ptr<GifPlayer>> created =
        QtConcurrent::run(&ReferenceImageCache::loaderPool(), [filePath, maxPixel] { return GifPlayer::createFromFile(filePath, maxPixel); });
    const std::shared_ptr<GifPlayer> player = co_await created;
    if (!player || !self || self->m_generation != generation) co_return;
    self->m_player = player;
    self->setImage(player->firstFrame());
    const int count = player->frameCount();
    if (count < 2 || !self->m_animatesGIF) co_return;
    QElapsedTimer clock;
    clock.start();
    qint64 deadline = qint64(player->delays().value(0, 0.1) * 1000);
    int n = 1;
    bool running = true;
    while (running) {
      const int index = n % count;
      QFuture<QImage> decoding =
          QtConcurrent::run(&ReferenceImageCache::loaderPool(), [player, index] { return player->frame(index); });
      const QImage frame = co_await decoding;
      const qint64 wait = deadline - clock.elapsed();
      if (wait > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
      running = self && self->m_generation == generation && self->m_playing;
      if (running) {
        if (!frame.isNull()) self->setImage(frame);
        deadline = clock.elapsed() + qint64(player->delays().value(index, 0.1) * 1000);
        ++n;
      }
    }
  }(self, generation, m_shotID, *m_path, m_maxPixel.value_or(kDefaultGifPixels));
}

void ReferenceImageView::stopGif() {
  if (!m_playing) return;
  m_playing = false;
  ++m_generation;
  m_player.reset();
}

void ReferenceImageView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (isGIF() && !m_playing) startGif();
}

void ReferenceImageView::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  stopGif();
}

QRectF ReferenceImageView::placement(QSizeF imageSize, const QRectF &bounds, ContentMode mode) {
  if (imageSize.isEmpty() || bounds.isEmpty()) return {};
  const QSizeF size = imageSize.scaled(bounds.size(), mode == ContentMode::fit ? Qt::KeepAspectRatio
                                                                                : Qt::KeepAspectRatioByExpanding);
  return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ReferenceImageView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setOpacity(m_opacity);
  if (m_image.isNull()) {
    if (m_placeholder) m_placeholder(painter, rect());
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  painter.drawImage(placement(m_image.size(), rect(), m_mode), m_image);
}
