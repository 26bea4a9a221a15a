#include "team/AvatarImage.h"

#include "backend/BackendClient.h"
#include "model/ModelText.h"
#include "team/AvatarCache.h"
#include "ui/Theme.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <qcoro/qcorotask.h>

AvatarImage::AvatarImage(const std::optional<QString> &path, int size, const QString &initial, ColorPair background,
                         ColorPair letter, QWidget *parent)
    : QWidget(parent), m_path(path), m_size(size), m_initial(initial), m_background(background), m_letter(letter) {
  setFixedSize(size, size);
  if (m_path && !m_path->isEmpty()) m_image = AvatarCache::memoryImage(*m_path);
}

QString AvatarImage::initialOf(const QString &name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  return ModelText::firstGrapheme(trimmed).toUpper();
}

void AvatarImage::setPath(const std::optional<QString> &path) {
  if (path == m_path) return;
  m_path = path;
  if (!m_path || m_path->isEmpty()) m_image = QImage();
  if (isVisible()) load();
  update();
}

void AvatarImage::setInitial(const QString &initial) {
  m_initial = initial;
  update();
}

void AvatarImage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  load();
}

void AvatarImage::load() {
  const int generation = ++m_generation;
  if (!m_path || m_path->isEmpty()) {
    m_image = QImage();
    update();
    return;
  }
  const QString path = *m_path;
  if (m_image.isNull()) m_image = AvatarCache::memoryImage(path);
  if (m_image.isNull()) {
    m_image = AvatarCache::diskImage(path);
    if (!m_image.isNull()) AvatarCache::storeMemory(path, m_image);
  }
  update();
  BackendClient &client = m_client ? *m_client : backendClient();
  [](QPointer<AvatarImage> self, int generation, QString path, BackendClient &client) -> QCoro::Task<> {
    QByteArray bytes;
    try {
      bytes = co_await client.storageDownload(QStringLiteral("avatars"), path);
    } catch (...) {
      co_return;
    }
    const QImage image = AvatarCache::decode(bytes);
    if (image.isNull()) co_return;
    AvatarCache::storeMemory(path, image);
    AvatarCache::storeDisk(path, bytes);
    if (!self || self->m_generation != generation) co_return;
    self->m_image = image;
    self->update();
  }(this, generation, path, client);
}

void AvatarImage::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool dark = Theme::instance().isDark();
  const QRectF r(0, 0, m_size, m_size);
  QPainterPath circle;
  circle.addEllipse(r);
  p.setClipPath(circle);
  if (!m_image.isNull()) {
    const QSize scaled = m_image.size().scaled(m_size, m_size, Qt::KeepAspectRatioByExpanding);
    const QRectF target((m_size - scaled.width()) / 2.0, (m_size - scaled.height()) / 2.0, scaled.width(), scaled.height());
    p.drawImage(target, m_image);
  } else {
    p.fillRect(r, m_background.resolve(dark));
    p.setPen(m_letter.resolve(dark));
    p.setFont(qvFont(m_size * 0.35, QFont::Bold, -0.3));
    p.drawText(r, Qt::AlignCenter, m_initial);
  }
  p.setClipping(false);
  KitPaint::strokeInside(p, r, m_size / 2.0, 1.5, ThemeColors::border());
}
