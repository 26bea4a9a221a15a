/*
 * Draws one picture into a widget and leaves loading and GIF playback to the
 * `ReferenceImageSource` it owns. The source's change signal schedules a repaint and is passed on,
 * show and hide events tell the source whether it is on screen, and painting takes whatever image
 * the source holds at that moment, or calls the placeholder painter when there is none.
 */
#include "images/ReferenceImageView.h"

#include "images/ReferenceImageSource.h"

#include <QPainter>

ReferenceImageView::ReferenceImageView(QWidget *parent) : QWidget(parent), m_source(new ReferenceImageSource(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  connect(m_source, &ReferenceImageSource::imageChanged, this, [this] {
    update();
    emit imageChanged();
  });
}

ReferenceImageView::~ReferenceImageView() = default;

void ReferenceImageView::setSource(const QUuid &shotID, const std::optional<QString> &path, std::optional<int> maxPixel) {
  m_source->setSource(shotID, path, maxPixel);
}

void ReferenceImageView::setAnimatesGIF(bool animates) { m_source->setAnimatesGIF(animates); }

std::optional<QString> ReferenceImageView::path() const { return m_source->path(); }

bool ReferenceImageView::isGIF() const { return m_source->isGIF(); }

QImage ReferenceImageView::currentImage() const { return m_source->currentImage(); }

bool ReferenceImageView::isPlaying() const { return m_source->isPlaying(); }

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

void ReferenceImageView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_source->setShown(true);
}

void ReferenceImageView::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  m_source->setShown(false);
}

// A 1600 x 900 image in 72 x 44 bounds is fitted as 72 x 40.5, or filled as about 78.2 x 44. The
// filled one overhangs by 3.1 pixels on each side, which the clip in paintEvent() cuts off. An
// empty size or empty bounds gives a null rectangle.
QRectF ReferenceImageView::placement(QSizeF imageSize, const QRectF &bounds, ContentMode mode) {
  if (imageSize.isEmpty() || bounds.isEmpty()) return {};
  const QSizeF size = imageSize.scaled(bounds.size(), mode == ContentMode::fit ? Qt::KeepAspectRatio
                                                                                : Qt::KeepAspectRatioByExpanding);
  return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ReferenceImageView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setOpacity(m_opacity);
  const QImage image = currentImage();
  if (image.isNull()) {
    if (m_placeholder) m_placeholder(painter, rect());
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  painter.drawImage(placement(image.size(), rect(), m_mode), image);
}
