#include "table/ShotTableView.h"
#include "ui/MotionValue.h"
#include "ui/Tokens.h"
#include "ui/ThemeColors.h"
#include "ui/KitPaint.h"

// Painting of the table's rows from cached row pictures, with the frozen part, hover and animations.

#include "images/ReferenceImageCache.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/ReferenceImageHistory.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownTextView.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "shots/ShotColumn.h"
#include "table/HeaderRenameField.h"
#include "table/ShotTableIds.h"
#include "table/RowDragRules.h"
#include "table/ShotTableAccessible.h"
#include "table/ShotCellEditor.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableHeader.h"
#include "table/ShotTableStyle.h"
#include "ui/ViewTrace.h"
#include "table/TableCellText.h"
#include "table/ThumbnailProvider.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QThreadPool>
#include <QClipboard>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cmath>


using namespace ShotTableStyle;
using namespace ShotTableIds;

// ---- Painting ----------------------------------------------------------------------------

namespace {

// An image at half its size, each pixel the mean of a 2 × 2 block (premultiplied, so the mean is
// exact for translucent pixels too).
QImage halved(const QImage &in) {
  const int w = in.width() / 2, h = in.height() / 2;
  QImage out(w, h, in.format());
  const auto mean = [](quint32 x, quint32 y) { return (x & y) + (((x ^ y) & 0xfefefefeu) >> 1); };
  for (int y = 0; y < h; ++y) {
    const auto *a = reinterpret_cast<const quint32 *>(in.constScanLine(2 * y));
    const auto *b = reinterpret_cast<const quint32 *>(in.constScanLine(2 * y + 1));
    auto *d = reinterpret_cast<quint32 *>(out.scanLine(y));
    for (int x = 0; x < w; ++x) d[x] = mean(mean(a[2 * x], a[2 * x + 1]), mean(b[2 * x], b[2 * x + 1]));
  }
  return out;
}

// A smooth scale to `size` that first halves the source while it is at least twice as large: the
// halving is a cheap pass, and the final scale of a small source stays on this thread (Qt splits a
// large smooth scale over the global thread pool and waits for it, which stalls a paint whenever
// the machine is busy).
QImage smoothScaled(const QImage &image, QSize size) {
  QImage source = image;
  if (source.width() >= 2 * size.width() && source.height() >= 2 * size.height() &&
      source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32_Premultiplied)
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  while (source.width() >= 2 * size.width() && source.height() >= 2 * size.height()) source = halved(source);
  return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int ShotTableView::currentPreviewIndex(const Shot &shot) const {
  const int count = static_cast<int>(shot.referenceImageCount());
  if (count == 0) return 0;
  return std::clamp(m_previewIndex.value(shot.remoteID(), 0), 0, count - 1);
}

QColor ShotTableView::rowColor(const Shot &shot, int row) const {
  const bool dark = isDark();
  const QColor surface = color(Color::surface, dark);
  const bool selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  if (m_in.manageMode && m_in.checked.contains(shot.remoteID())) return blend(surface, color(Color::accent, dark), 0.065);
  if (selected) return blend(surface, color(Color::fillHover, dark), 0.82);
  if (row == m_hoveredRow || (m_editing && m_editing->shot == shot.remoteID()))
    return blend(surface, color(Color::fillHover, dark), 0.5);
  return surface;
}

RowPaintContext ShotTableView::paintContext(const Shot &shot, int row) const {
  RowPaintContext ctx;
  ctx.strip = &m_strip;
  ctx.dark = isDark();
  ctx.manageMode = m_in.manageMode;
  ctx.checked = m_in.checked.contains(shot.remoteID());
  ctx.filterActive = m_in.filterActive;
  ctx.selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  ctx.canEdit = m_in.canEdit;
  ctx.thumbSize = m_thumbSize;
  ctx.visibleBuiltIns = m_raws;
  ctx.customColumns = m_in.customColumns;
  if (m_editing && m_editing->shot == shot.remoteID()) ctx.editingColumn = m_editing->column;
  ctx.imageCount = static_cast<int>(shot.referenceImageCount());
  ctx.uploading = m_uploadingID == shot.remoteID();
  ctx.controlsShown = m_ratio < 1 && row == m_hoverThumbRow && ctx.imageCount > 1;
  return ctx;
}

QString ShotTableView::shotSignature(const Shot &shot) const {
  // The picture in the thumbnail box is drawn over the row (drawThumbnailLayer), so the row does
  // not depend on it.
  QStringList signature{shot.remoteID().toString(), shot.shotNumber(), shot.content(), rawValue(shot.status()),
                        QString::number(TableCellText::hiddenColumnsWithContent(shot, m_raws).size()),
                        QString::number(shot.referenceImageCount())};
  for (const QString &raw : m_raws) signature << TableCellText::cellDisplayText(raw, shot);
  if (!m_in.customColumns.isEmpty()) signature << shot.customFieldsJSON();
  return signature.join(QChar(0x1f));
}

const QString &ShotTableView::cachedSignature(const Shot &shot) const {
  // Any change of a shot in a context raises its revision; a shot outside one is read each time.
  auto it = m_signatures.find(&shot);
  if (it == m_signatures.end()) {
    if (m_signatures.size() > 4 * m_in.shots.size() + 256) m_signatures.clear();
    it = m_signatures.insert(&shot, {});
  } else if (shot.context() && it->context == shot.context() && it->revision == shot.changeRevision()) {
    return it->text;
  }
  it->context = shot.context();
  it->revision = shot.changeRevision();
  it->text = shotSignature(shot);
  return it->text;
}

QString ShotTableView::rowKey(const Shot &shot, int row, RowDrawMode mode, double width, double height) const {
  // The columns' part is built again only when a column or its width changes.
  bool sameColumns = m_keyColumns.size() == m_strip.columns().size();
  for (qsizetype i = 0; sameColumns && i < m_keyColumns.size(); ++i)
    sameColumns = m_keyColumns[i].first == m_strip.columns()[i].id && m_keyColumns[i].second == static_cast<int>(m_strip.columns()[i].width);
  if (!sameColumns) {
    m_keyColumns.clear();
    QStringList columns;
    for (const auto &c : m_strip.columns()) {
      m_keyColumns.append({c.id, static_cast<int>(c.width)});
      columns << c.id + QLatin1Char(':') + QString::number(static_cast<int>(c.width));
    }
    m_columnsKey = columns.join(QLatin1Char(','));
  }
  const bool selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  const QString manage = m_in.manageMode ? (m_in.checked.contains(shot.remoteID()) ? QStringLiteral("MC") : QStringLiteral("M"))
                                         : (m_in.filterActive ? QStringLiteral("F") : QString());
  const bool controls = m_ratio < 1 && row == m_hoverThumbRow && shot.referenceImageCount() > 1;
  const QString first = (mode == RowDrawMode::frozen ? QStringLiteral("F") : m_overflow ? QStringLiteral("S") : QStringLiteral("A")) +
                        (controls ? QStringLiteral("h") : QString());
  return QStringList{first,
                     cachedSignature(shot),
                     m_uploadingID == shot.remoteID() ? QStringLiteral("U") : QString(),
                     selected ? QStringLiteral("S") : QString(),
                     m_editing && m_editing->shot == shot.remoteID() ? QStringLiteral("E:") + m_editing->column : QString(),
                     m_overflow ? QStringLiteral("O") : QString(),
                     manage,
                     QStringLiteral("%1x%2").arg(static_cast<int>(m_thumbSize.width())).arg(static_cast<int>(m_thumbSize.height())),
                     m_columnsKey,
                     QStringLiteral("%1x%2@%3").arg(static_cast<int>(width)).arg(static_cast<int>(height)).arg(devicePixelRatioF()),
                     isDark() ? QStringLiteral("dark") : QStringLiteral("light")}
      .join(QLatin1Char('|'));
}

QPixmap ShotTableView::rowPicture(const Shot &shot, int row, RowDrawMode mode, double width, double height) {
  return rowPicture(shot, row, mode, width, height, rowKey(shot, row, mode, width, height));
}

QPixmap ShotTableView::rowPicture(const Shot &shot, int row, RowDrawMode mode, double width, double height, const QString &key) {
  if (const QPixmap *cached = m_rowImages.object(key)) return *cached;
  ++m_rowsDrawn;
  const qreal dpr = devicePixelRatioF();
  const int pw = static_cast<int>(std::round(width * dpr)), ph = static_cast<int>(std::round(height * dpr));
  if (pw <= 0 || ph <= 0) return {};
  bool cleared = false;
  QPixmap pixmap = m_rowImages.blank(QSize(pw, ph), &cleared);
  pixmap.setDevicePixelRatio(dpr);
  if (!cleared) pixmap.fill(Qt::transparent);
  RowPaintContext ctx = paintContext(shot, row);
  ctx.thumbnailLayered = true;
  ctx.ownPicture = true;
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    ShotRowPainter::drawRowCells(p, shot, ctx, mode, width, height);
  }
  m_rowImages.insert(key, pixmap);
  return pixmap;
}

QImage ShotTableView::currentThumbnail(const Shot &shot, const QString &path) {
  if (path.isEmpty() || !m_thumbs) return {};
  const auto last = m_lastThumb.constFind(shot.remoteID());
  const int pixels = ReferenceImageCache::thumbnailPixels();
  // A row near the screen keeps its picture even when the shared cache let it go: no load again,
  // and its boxed thumbnail is found. A sharper screen's decode size loads it again.
  if (last != m_lastThumb.cend() && last->path == path && last->pixels == pixels) return last->image;
  QImage image = m_thumbs->thumbnail(shot.remoteID(), path);
  if (!image.isNull()) {
    if (m_lastThumb.size() > 600) m_lastThumb.clear();
    m_lastThumb.insert(shot.remoteID(), {path, pixels, image});
  } else if (last != m_lastThumb.cend() && ReferenceImageHistory::paths(shot).contains(last->path)) {
    image = last->image;  // the old picture stays while a new one loads
  }
  return image;
}

bool ShotTableView::drawThumbnailLayer(QPainter &p, const Shot &shot, int row, QPointF origin, double height) {
  const QRectF box = ShotRowPainter::thumbnailRect(m_strip, height, m_thumbSize).translated(origin);
  if (box.width() <= 0) return false;
  bool animating = false;
  const QStringList paths = ReferenceImageHistory::paths(shot);
  const QString path = paths.value(currentPreviewIndex(shot));
  if (paths.isEmpty()) m_lastThumb.remove(shot.remoteID());
  p.save();
  if (shot.status() == ShotStatus::cancelled) p.setOpacity(0.48);
  const QRectF inner = box.adjusted(1, 1, -1, -1);
  auto drawFitted = [&](const QImage &img, const QRectF &b, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(b, radius, radius);
    p.setClipPath(clip);
    const QSizeF natural = img.deviceIndependentSize();
    const double scale = std::max(b.width() / std::max(natural.width(), 1.0), b.height() / std::max(natural.height(), 1.0));
    const QSizeF s(natural.width() * scale, natural.height() * scale);
    p.drawImage(QRectF(b.center().x() - s.width() / 2, b.center().y() - s.height() / 2, s.width(), s.height()), img);
    p.restore();
  };
  bool gif = false;
  if (!path.isEmpty() && m_thumbs) {
    if (auto frames = m_thumbs->gifFrames(shot.remoteID(), path); frames && !frames->images.isEmpty()) {
      gif = true;
      animating = frames->images.size() > 1;
      drawFitted(frames->images[frames->frameAt(m_gifClock.elapsed() / 1000.0)], inner, 7);
    }
  }
  if (!gif) {
    if (const QImage image = currentThumbnail(shot, path); !image.isNull()) {
      bool complete = true;
      const QImage boxed = scaledThumbnail(path, image, height, &complete);
      // A picture boxed at another size (while the new size is scaled) is fitted as it is drawn.
      if (complete) p.drawImage(box.topLeft(), boxed);
      else if (!boxed.isNull()) drawFitted(boxed, box, 8);
    }
  }
  RowPaintContext ctx;
  ctx.dark = isDark();
  ctx.imageCount = static_cast<int>(paths.size());
  ctx.controlsShown = m_ratio < 1 && row == m_hoverThumbRow && ctx.imageCount > 1;
  ShotRowPainter::drawThumbnailFrame(p, box, ctx);
  p.restore();
  if (m_uploadingID == shot.remoteID()) {
    const bool dark = ctx.dark;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF spin(inner.center().x() - 9, inner.center().y() - 9, 18, 18);
    p.setPen(QPen(color(Color::textTertiary, dark, 0.35), 2));
    p.drawEllipse(spin);
    p.setPen(QPen(color(Color::textPrimary, dark), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(spin, static_cast<int>(-(m_gifClock.elapsed() % 1000) * 360 * 16 / 1000), 90 * 16);
    p.restore();
    animating = true;
  }
  return animating;
}

QRect ShotTableView::thumbnailViewportRect(int row) const {
  if (row < 0 || row >= m_rows.count()) return {};
  const QRectF box = ShotRowPainter::thumbnailRect(m_strip, m_rows.height(row), m_thumbSize);
  if (box.width() <= 0) return {};
  const double x = m_overflow && m_strip.isFrozen(kThumb) ? box.x() : box.x() - horizontalOffset();
  return QRectF(x, m_rows.top(row) - verticalOffset() + box.y(), box.width(), box.height()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

namespace {
// The thumbnail drawn once into its rounded box of `size` device pixels (aspect-filled).
QImage boxedThumbnail(const QImage &image, QSize size, qreal dpr) {
  const double scale = std::max(double(size.width()) / std::max(image.width(), 1), double(size.height()) / std::max(image.height(), 1));
  const QSize fill(std::max(1, static_cast<int>(std::ceil(image.width() * scale))), std::max(1, static_cast<int>(std::ceil(image.height() * scale))));
  const QImage scaled = smoothScaled(image, fill);
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 8 * dpr, 8 * dpr);
    p.setClipPath(clip);
    p.drawImage(QPointF((size.width() - fill.width()) / 2.0, (size.height() - fill.height()) / 2.0), scaled);
  }
  out.setDevicePixelRatio(dpr);
  return out;
}
}  // namespace

QThreadPool &ShotTableView::thumbnailScalePool() {
  static QThreadPool *pool = [] {
    auto *p = new QThreadPool;
    p->setMaxThreadCount(2);
    return p;
  }();
  return *pool;
}

QSize ShotTableView::thumbnailBoxPixels(double rowHeight) const {
  const QRectF box = ShotRowPainter::thumbnailRect(m_strip, rowHeight, m_thumbSize);
  if (box.width() <= 0) return {};
  const qreal dpr = devicePixelRatioF();
  return QSize(std::max(1, static_cast<int>(std::round(box.width() * dpr))), std::max(1, static_cast<int>(std::round(box.height() * dpr))));
}

// The thumbnail in its rounded box at the screen's pixel density, so drawing a row only copies it.
// Scaling runs on a worker; until it is done the row shows the picture last boxed for the path (at
// another size) or the empty box.
QImage ShotTableView::scaledThumbnail(const QString &path, const QImage &image, double rowHeight, bool *complete) {
  *complete = true;
  const QSize size = thumbnailBoxPixels(rowHeight);
  if (!size.isValid() || image.isNull()) return image;
  const qreal dpr = devicePixelRatioF();
  const QString key = QStringLiteral("%1@%2x%3#%4").arg(path).arg(size.width()).arg(size.height()).arg(image.cacheKey());
  if (const QImage *cached = m_scaledThumbs.object(key)) return *cached;
  if (m_thumbs && m_thumbs->decodesOnCallingThread()) {
    const QImage out = boxedThumbnail(image, size, dpr);
    m_scaledThumbs.insert(key, new QImage(out), std::max<qsizetype>(1, out.sizeInBytes() / 1024));
    m_lastScaled.insert(path, out);
    return out;
  }
  if (!m_scaling.contains(key)) {
    m_scaling.insert(key);
    QPointer<ShotTableView> self(this);
    thumbnailScalePool().start([self, key, path, image, size, dpr] {
      const QImage out = boxedThumbnail(image, size, dpr);
      QMetaObject::invokeMethod(qApp, [self, key, path, out] {
        if (self) self->thumbnailScaled(key, path, out);
      });
    });
  }
  *complete = false;
  return m_lastScaled.value(path);
}

qint64 ShotTableView::boxedThumbnailBudgetKiB(double rowHeight) const {
  constexpr int kScreens = 6;  // the screen, one drawn ahead above and below, and as many for the way back
  const QSize box = thumbnailBoxPixels(rowHeight);
  if (!box.isValid()) return 1024;
  const qint64 boxKiB = std::max<qint64>(1, qint64(box.width()) * box.height() * 4 / 1024);
  const qint64 perScreen = viewport()->height() * devicePixelRatioF() / std::max(1, box.height()) + 1;
  return std::max<qint64>(1024, boxKiB * perScreen * kScreens);
}

void ShotTableView::dropFarPictures() {
  const int from = std::max(0, m_prerender.first), to = std::min<int>(m_prerender.second, int(m_in.shots.size()) - 1);
  QSet<QUuid> nearShots;
  QSet<QString> nearPaths;
  for (int row = from; row <= to; ++row) {
    const Shot &shot = *m_in.shots[row];
    nearShots.insert(shot.remoteID());
    nearPaths.insert(ReferenceImageHistory::paths(shot).value(currentPreviewIndex(shot)));
  }
  for (auto it = m_lastThumb.begin(); it != m_lastThumb.end();) it = nearShots.contains(it.key()) ? std::next(it) : m_lastThumb.erase(it);
  for (auto it = m_lastScaled.begin(); it != m_lastScaled.end();) it = nearPaths.contains(it.key()) ? std::next(it) : m_lastScaled.erase(it);
}

void ShotTableView::thumbnailScaled(const QString &key, const QString &path, const QImage &image) {
  m_scaling.remove(key);
  m_scaledThumbs.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
  if (m_lastScaled.size() > 600) m_lastScaled.clear();
  m_lastScaled.insert(path, image);
  // Only the thumbnail boxes on screen are drawn again.
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  if (last < 0) last = m_rows.count() - 1;
  for (int row = first; row <= last && row < m_in.shots.size(); ++row)
    if (ReferenceImageHistory::paths(*m_in.shots[row]).value(currentPreviewIndex(*m_in.shots[row])) == path)
      viewport()->update(thumbnailViewportRect(row));
}

void ShotTableView::paintEvent(QPaintEvent *event) {
  QPainter p(viewport());
  const bool dark = isDark();
  const int vw = viewport()->width(), vh = viewport()->height();
  const QRect dirty = event->rect();
  KitPaint::fillInBands(p, dirty, color(Color::surface, dark));
  const int vy = verticalOffset(), hx = horizontalOffset();
  int first = m_rows.rowAt(vy);
  if (first < 0) first = m_rows.count() > 0 && vy <= 0 ? 0 : m_rows.count();
  int last = m_rows.rowAt(vy + vh);
  if (last < 0) last = m_rows.count() - 1;
  ensureMeasured(first, last + 1);
  first = std::max(0, m_rows.rowAt(verticalOffset()));
  last = m_rows.rowAt(verticalOffset() + vh);
  if (last < 0) last = m_rows.count() - 1;
  // The next screen below and the one above are drawn while the event loop is idle.
  const std::pair<int, int> ahead{std::max(0, first - (last - first + 1)), std::min(m_rows.count() - 1, last + (last - first + 1))};
  if (ahead != m_prerender) {
    m_prerender = ahead;
    m_prerenderDone.clear();
    dropFarPictures();  // pictures kept for rows left behind
  }
  // Only the rows the update covers (a picture arriving asks for its box alone).
  if (const int r = m_rows.rowAt(verticalOffset() + dirty.top()); r > first) first = r;
  if (const int r = m_rows.rowAt(verticalOffset() + dirty.bottom()); r >= 0 && r < last) last = r;
  const int y0 = verticalOffset();
  const double W = rowPictureWidth();
  const double F = m_strip.frozenWidth();
  const RowDrawMode mode = m_overflow ? RowDrawMode::scrolling : RowDrawMode::all;
  m_rowImages.setMaxKiB(RowPictureCache::boundFor(W + (m_overflow ? F : 0), vh, devicePixelRatioF()));
  if (first < m_rows.count()) m_scaledThumbs.setMaxCost(boxedThumbnailBudgetKiB(m_rows.height(first)));
  bool anyGif = false;
  const int drawnBefore = m_rowsDrawn;
  for (int row = first; row <= last && row < m_rows.count(); ++row) {
    Shot *shot = m_in.shots[row];
    const double y = shownRowTop(row) - y0, h = m_rows.height(row);
    const QColor bg = rowColor(*shot, row);
    KitPaint::fillInBands(p, QRectF(0, y, vw, h), bg);
    KitPaint::drawInBands(p, QPointF(-hx, y), rowPicture(*shot, row, mode, W, h));
    const RowPaintContext ctx = paintContext(*shot, row);
    const bool selected = ctx.selected;
    const bool thumbHovered = row == m_hoverThumbRow;
    const bool badgeHovered = row == m_hoverBadgeRow;
    const bool overlay = row == m_hoveredRow && !m_in.manageMode && (!selected || thumbHovered || badgeHovered);
    // The picture in the thumbnail box, over the row.
    const bool thumbFrozen = m_strip.isFrozen(kThumb);
    if (!(m_overflow && thumbFrozen) && drawThumbnailLayer(p, *shot, row, QPointF(-hx, y), h)) anyGif = true;
    if (overlay) {
      p.save();
      p.translate(-hx, y);
      ShotRowPainter::drawHoverOverlay(p, *shot, ctx, mode, h, thumbHovered, badgeHovered, currentPreviewIndex(*shot));
      p.restore();
    }
    if (m_overflow) {
      KitPaint::fillInBands(p, QRectF(0, y, F, h), bg);
      KitPaint::drawInBands(p, QPointF(0, y), rowPicture(*shot, row, RowDrawMode::frozen, F, h));
      if (thumbFrozen && drawThumbnailLayer(p, *shot, row, QPointF(0, y), h)) anyGif = true;
      if (overlay) {
        p.save();
        p.translate(0, y);
        p.setClipRect(QRectF(0, 0, F, h));
        ShotRowPainter::drawHoverOverlay(p, *shot, ctx, RowDrawMode::frozen, h, thumbHovered, badgeHovered, currentPreviewIndex(*shot));
        p.restore();
      }
      if (m_strip.offset() > 0) p.fillRect(QRectF(F - 1, y, 1, h), color(Color::border, dark, 0.78));
    }
    if (m_flash->value() > 0 && shot->remoteID() == m_flashID) {
      QColor flash = color(Color::accent, dark);
      flash.setAlphaF(0.12 * m_flash->value());
      KitPaint::fillInBands(p, QRectF(0, y, vw, h), flash);
    }
  }
  if (m_dropSlot >= 0 && m_draggedRow) {
    drawDropIndicator(p, m_rows.top(m_dropSlot) - y0, vw, dark);
  }
  // The keyboard cell: the theme's focus ring while the table has the keys and no editor is open.
  // When the keys brought the focus and no cell shows it (none chosen yet, or an open editor lost
  // the keys), the ring goes round the rows.
  const QRect cell = hasFocus() && !m_editing && !m_keyColumn.isEmpty() && m_activeID ? cellRect(rowOf(*m_activeID), m_keyColumn) : QRect();
  const bool roundRing = hasFocus() && cell.isEmpty() && m_focusByKeys;
  const QColor ring = ThemeColors::color(ThemeColors::Role::focusRing);
  // A ring lies within its radius and width of its rect's edges; a paint that misses that band (a
  // picture arriving inside the view) leaves it out.
  const auto ringTouched = [&event](const QRect &r, double radius) {
    const int reach = static_cast<int>(std::ceil(radius)) + 4;
    const QRect inner = r.adjusted(reach, reach, -reach, -reach);
    return !inner.isValid() || event->region().intersects(QRegion(r).subtracted(QRegion(inner)));
  };
  const QRect cellRing = cell.adjusted(1, 1, -1, -1), viewRing(0, 0, vw, vh);
  if (!cell.isEmpty()) {
    if (ringTouched(cellRing, Tokens::Radius::row)) strokeRingInside(p, cellRing, Tokens::Radius::row, 2, ring);
  } else if (roundRing && ringTouched(viewRing, Tokens::Radius::control)) {
    strokeRingInside(p, viewRing, Tokens::Radius::control, 2, ring);
  }
  // The ring round the rows comes and goes over the whole view, not only the part drawn now.
  if (std::exchange(m_roundRingDrawn, roundRing) != roundRing) viewport()->update();
  if (anyGif != m_gifTimer.isActive()) QTimer::singleShot(0, this, &ShotTableView::updateGifTimer);
  // A row on screen drawn anew means rows changed: those drawn ahead are looked at again.
  if (m_rowsDrawn != drawnBefore) {
    m_prerenderDone.clear();
    // Drawing ahead does not share the turn of a paint that drew rows: it skips that turn.
    m_prerenderYield = true;
  }
  if (!m_prerenderTimer.isActive()) m_prerenderTimer.start();
  if (std::exchange(m_runAfterDrawing, false)) QTimer::singleShot(0, this, &ShotTableView::runAfterDrawing);
  if (ViewTrace::enabled()) {
    ViewTrace::tableDrawn(viewport(), m_rows.count(), verticalOffset() >= verticalScrollBar()->maximum(),
                          verticalScrollBar()->maximum() + viewport()->height());
    if (!m_picturesTraced && everyPictureInViewBoxed()) {
      m_picturesTraced = true;
      ViewTrace::done("pictures");
    }
  }
}

bool ShotTableView::everyPictureInViewBoxed() const {
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + viewport()->height() - 1);
  if (last < 0) last = m_rows.count() - 1;
  bool any = false;
  for (int row = first; row <= last && row < m_in.shots.size(); ++row) {
    const Shot &shot = *m_in.shots[row];
    const QString path = ReferenceImageHistory::paths(shot).value(currentPreviewIndex(shot));
    if (path.isEmpty()) continue;
    any = true;
    if (!m_lastScaled.contains(path)) return false;
  }
  return any;
}

void ShotTableView::updateGifTimer() {
  bool any = m_uploadingID.has_value();
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  if (last < 0) last = m_rows.count() - 1;
  for (int row = first; !any && row <= last && row < m_in.shots.size(); ++row) {
    const Shot *shot = m_in.shots[row];
    const QString path = ReferenceImageHistory::paths(*shot).value(currentPreviewIndex(*shot));
    if (path.toLower().endsWith(QLatin1String(".gif")) && m_thumbs) {
      auto frames = m_thumbs->gifFrames(shot->remoteID(), path);
      any = frames && frames->images.size() > 1;
    }
  }
  if (any && !m_gifTimer.isActive()) m_gifTimer.start();
  if (!any) m_gifTimer.stop();
}

// Only the thumbnail boxes on screen are drawn again; a picture for a row drawn ahead is boxed now,
// so it shows as soon as the row does.
void ShotTableView::thumbnailReady(const QString &path) {
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  if (last < 0) last = m_rows.count() - 1;
  const int from = std::min(first, m_prerender.first), to = std::max(last, m_prerender.second);
  for (int row = std::max(0, from); row <= to && row < m_in.shots.size(); ++row) {
    const Shot &shot = *m_in.shots[row];
    if (!ReferenceImageHistory::paths(shot).contains(path)) continue;
    if (row >= first && row <= last) viewport()->update(thumbnailViewportRect(row));
    else prepareThumbnail(shot, row);
  }
  updateGifTimer();
}

void ShotTableView::prepareThumbnail(const Shot &shot, int row) {
  const QString path = ReferenceImageHistory::paths(shot).value(currentPreviewIndex(shot));
  if (path.isEmpty() || !m_thumbs || path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) return;
  const QImage image = currentThumbnail(shot, path);
  if (image.isNull()) return;
  bool complete = true;
  scaledThumbnail(path, image, m_rows.height(row), &complete);
}

void ShotTableView::changeEvent(QEvent *event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    m_rowImages.clear();
    viewport()->update();
  }
  // Headers and translated values change width with the language: lay the columns out again once
  // the whole switch has gone through (one pass however many events it sends).
  if (event->type() == QEvent::LanguageChange && !m_retranslatePending) {
    m_retranslatePending = true;
    QTimer::singleShot(0, this, [this] {
      m_retranslatePending = false;
      setInputs(ShotTableInputs(m_in));
    });
  }
}


void ShotTableView::prerenderStep() {
  if (std::exchange(m_prerenderYield, false)) return;
  const double W = rowPictureWidth();
  const RowDrawMode mode = m_overflow ? RowDrawMode::scrolling : RowDrawMode::all;
  // Rows within the budget of each idle turn, so input never waits long: the screen below first,
  // then the one above. A row's text is measured, its picture asked for (and boxed once it comes)
  // and its row drawn, all counted against the budget.
  const int firstVisible = std::max(0, m_rows.rowAt(verticalOffset()));
  QElapsedTimer clock;
  clock.start();
  bool pending = false;
  bool drewAny = false;
  auto visit = [&](int row) {
    Shot *shot = shotAtRow(row);
    if (!shot || m_prerenderDone.contains(row)) return true;
    const bool measured = row < m_measured.size() && m_measured[row];
    const double h = m_rows.height(row);
    const QString frozenKey = m_overflow ? rowKey(*shot, row, RowDrawMode::frozen, m_strip.frozenWidth(), h) : QString();
    const QString key = rowKey(*shot, row, mode, W, h);
    if (!measured || (m_overflow && !m_rowImages.contains(frozenKey)) || !m_rowImages.contains(key)) {
      const double spent = clock.nsecsElapsed() / 1e6;
      if (!m_prerenderBudget.fits(spent)) {
        pending = true;
        return false;
      }
      if (!measured) ensureMeasured(row, row);
      const double height = m_rows.height(row);
      prepareThumbnail(*shot, row);
      const bool same = height == h;
      if (m_overflow)
        rowPicture(*shot, row, RowDrawMode::frozen, m_strip.frozenWidth(), height,
                   same ? frozenKey : rowKey(*shot, row, RowDrawMode::frozen, m_strip.frozenWidth(), height));
      rowPicture(*shot, row, mode, W, height, same ? key : rowKey(*shot, row, mode, W, height));
      m_prerenderBudget.drew(clock.nsecsElapsed() / 1e6 - spent);
      drewAny = true;
    } else {
      prepareThumbnail(*shot, row);
    }
    m_prerenderDone.insert(row);
    return true;
  };
  bool go = true;
  for (int row = std::max(firstVisible, m_prerender.first); go && row <= m_prerender.second; ++row) go = visit(row);
  for (int row = firstVisible - 1; go && row >= m_prerender.first; --row) go = visit(row);
  m_prerenderBudget.turnEnded(drewAny);
  if (!pending) m_prerenderTimer.stop();
}
