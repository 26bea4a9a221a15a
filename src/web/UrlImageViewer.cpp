#include "web/UrlImageViewer.h"

#include "imagecodec/ImageDecode.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"

#include <QScreen>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

namespace {

constexpr qreal kBackdropOpacity = 0.93;
constexpr int kSidePadMany = 112, kSidePadOne = 72, kTopPad = 72, kBottomPadMany = 88, kBottomPadOne = 64;
constexpr int kCloseSide = 34, kNavSide = 44, kEdge = 28, kTopEdge = 48, kBottomEdge = 24;
constexpr qint64 kMaxImageBytes = 64 * 1024 * 1024;
constexpr int kFallbackWidth = 1024, kFallbackHeight = 720;
constexpr int kSpinnerSide = 20, kSpinnerStepMs = 80;

}  // namespace

bool UrlImageViewer::isFetchable(const QUrl &url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

UrlImageViewer::UrlImageViewer(QList<QUrl> urls, int start, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_urls(std::move(urls)), m_onClose(std::move(onClose)) {
  m_index = m_urls.isEmpty() ? 0 : qBound(0, start, int(m_urls.size()) - 1);
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(QStringLiteral("qvImageViewer"));
  setAccessibleName(qvtr("图片"));
}

QSize UrlImageViewer::sizeHint() const {
  return parentWidget() ? parentWidget()->size() : QSize(kFallbackWidth, kFallbackHeight);
}

QString UrlImageViewer::counterText() const { return QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_urls.size()); }

void UrlImageViewer::step(int delta) {
  const int count = int(m_urls.size());
  if (count < 2) return;
  m_index = (m_index + delta + count) % count;
  update();
  load();
}

void UrlImageViewer::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  setFocus();
  load();
}

void UrlImageViewer::load() {
  ++m_generation;
  if (m_reply) m_reply->abort();
  QList<int> candidates;
  for (const int i : {m_index, m_index + 1, m_index - 1}) {
    if (i >= 0 && i < m_urls.size()) candidates.append(i);
  }
  fetchNext(candidates, m_generation);
}

void UrlImageViewer::fetchNext(QList<int> candidates, int generation) {
  while (!candidates.isEmpty() &&
         (m_images.contains(m_urls.at(candidates.first())) || !isFetchable(m_urls.at(candidates.first()))))
    candidates.removeFirst();
  if (candidates.isEmpty() || generation != m_generation) return;
  if (!m_network) m_network = new QNetworkAccessManager(this);
  const QUrl url = m_urls.at(candidates.takeFirst());
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  m_reply = m_network->get(request);
  QNetworkReply *reply = m_reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
    if (received > kMaxImageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, url, candidates, generation] {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect may not leave http(s) either.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && isFetchable(reply->url())) {
      // Never drawn larger than the screen: decoded at most at its size, within the decoder's bound.
      const QScreen *shown = screen();
      const QSize screenPixels = shown ? shown->size() * shown->devicePixelRatio() : QSize(4096, 4096);
      const QImage image = ImageDecode::decode(reply->readAll(), std::max(screenPixels.width(), screenPixels.height()));
      if (!image.isNull()) {
        m_images.insert(url, image);
        update();
      }
    }
    if (generation == m_generation) fetchNext(candidates, generation);
  });
}

QRect UrlImageViewer::imageArea() const {
  const bool many = m_urls.size() >= 2;
  const int side = many ? kSidePadMany : kSidePadOne;
  return rect().adjusted(side, kTopPad, -side, -(many ? kBottomPadMany : kBottomPadOne));
}

QRect UrlImageViewer::closeButton() const { return {width() - kEdge - kCloseSide, kTopEdge, kCloseSide, kCloseSide}; }
QRect UrlImageViewer::previousButton() const { return {kEdge, (height() - kNavSide) / 2, kNavSide, kNavSide}; }
QRect UrlImageViewer::nextButton() const { return {width() - kEdge - kNavSide, (height() - kNavSide) / 2, kNavSide, kNavSide}; }

void UrlImageViewer::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, kBackdropOpacity));
  const QRect area = imageArea();
  const QUrl current = m_urls.value(m_index);
  if (const auto it = m_images.constFind(current); it != m_images.constEnd()) {
    const QSize fitted = it->size().scaled(area.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(area.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), *it);
    m_spin.stop();
  } else {
    // Spins while the picture it stands for is on its way (or never comes).
    if (!m_spin.isActive()) m_spin.start(kSpinnerStepMs, this);
    KitPaint::spinner(p, QRectF(area.center() - QPointF(kSpinnerSide / 2.0, kSpinnerSide / 2.0), QSizeF(kSpinnerSide, kSpinnerSide)),
                      Qt::white, m_spinPhase);
  }
  auto circle = [&p](const QRect &r, qreal fill, const QString &symbol, qreal pt, qreal ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, fill));
    p.drawEllipse(r);
    Symbols::draw(p, r, symbol, pt, QColor::fromRgbF(1, 1, 1, ink));
  };
  circle(closeButton(), 0.12, QStringLiteral("xmark"), 14, 0.92);
  if (m_urls.size() >= 2) {
    circle(previousButton(), 0.14, QStringLiteral("chevron.left"), 16, 0.95);
    circle(nextButton(), 0.14, QStringLiteral("chevron.right"), 16, 0.95);
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.8));
    p.setFont(qvFont(13, QFont::Medium));
    p.drawText(QRect(0, height() - kBottomEdge - 30, width(), 30), Qt::AlignCenter, counterText());
  }
}

void UrlImageViewer::timerEvent(QTimerEvent *event) {
  if (event->timerId() != m_spin.timerId()) return QWidget::timerEvent(event);
  m_spinPhase = (m_spinPhase + 1) % 12;
  update();
}

void UrlImageViewer::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (m_onClose) m_onClose();
      return;
    case Qt::Key_Left: step(-1); return;
    case Qt::Key_Right: step(1); return;
    default: QWidget::keyPressEvent(event);
  }
}

void UrlImageViewer::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  if (closeButton().contains(at)) {
    if (m_onClose) m_onClose();
    return;
  }
  if (m_urls.size() >= 2 && previousButton().contains(at)) return step(-1);
  if (m_urls.size() >= 2 && nextButton().contains(at)) return step(1);
  // A click on the shown image does nothing; elsewhere it closes.
  const QUrl current = m_urls.value(m_index);
  const QRect area = imageArea();
  QRect imageRect(area.center() - QPoint(10, 10), QSize(20, 20));
  if (const auto it = m_images.constFind(current); it != m_images.constEnd()) {
    const QSize fitted = it->size().scaled(area.size(), Qt::KeepAspectRatio);
    imageRect = QRect(area.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
  }
  if (imageRect.contains(at)) return;
  if (m_onClose) m_onClose();
}
