/*
 * Draws a shot as a picture card, cover on top and details below, and saves it as a PNG.
 * download() starts a coroutine that loads the cover, calls render(), and asks for a destination
 * before writePng() writes the file. render() works in two passes: it first lays every text out as
 * a document to learn the total height, then creates the image and paints the same documents. Both
 * passes use 72 dpi, so font sizes in points and the layout's pixel distances share one unit, and
 * pixelScale enlarges everything only when painting.
 */
#include "board/ShotCardExport.h"

#include "board/ShotCardGeometry.h"
#include "export/ExportFiles.h"
#include "images/ReferenceImageCache.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotStatus.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/ShotStatusColor.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocument>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>

namespace ShotCardExport {
namespace {

const QColor ink(28, 28, 30);
const QColor muted(138, 138, 142);
const QColor cardBackground(Qt::white);
const QColor thumbBackground(240, 239, 234);
const QColor hair(230, 228, 222);
constexpr int padding = 18;
constexpr int textWidth = cardWidth - 2 * padding;
constexpr int dotsPerMeterAt72 = 2835;  // 72 dpi: one point is one logical pixel

// Strips just these two characters, so line breaks at the ends stay, which QString::trimmed()
// would remove. A space, a tab, "A B" and a tab give start 2 and end 5, so "A B"; an all-blank
// text ends with start equal to end and comes back empty.
QString trimSpacesAndTabs(const QString &text) {
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  qsizetype start = 0, end = text.size();
  while (start < end && blank(text.at(start))) ++start;
  while (end > start && blank(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

QFont font(qreal size, QFont::Weight weight) {
  QFont f;
  f.setPointSizeF(size);
  f.setWeight(weight);
  return f;
}

// Never painted on: it only carries the resolution that fonts are measured with, so the layout
// does not depend on the screen's dpi.
QImage measureDevice() {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(dotsPerMeterAt72);
  image.setDotsPerMeterY(dotsPerMeterAt72);
  return image;
}

// One laid-out block of the detail area.
struct Block {
  // Kept from measuring to painting, so what is drawn is exactly what was measured.
  std::shared_ptr<QTextDocument> doc;
  // Measured from the top of the detail area, not of the card; render() shifts the painter by the
  // cover's height first.
  qreal top = 0;
};

std::shared_ptr<QTextDocument> plainDoc(const QString &text, const QFont &f, const QColor &color, QPaintDevice *device) {
  auto doc = std::make_shared<QTextDocument>();
  // The document keeps this pointer, so the device has to outlive it.
  doc->documentLayout()->setPaintDevice(device);
  doc->setDocumentMargin(0);
  doc->setDefaultFont(f);
  doc->setPlainText(text);
  QTextCursor cursor(doc.get());
  cursor.select(QTextCursor::Document);
  QTextCharFormat format;
  // The colour has to be in the text itself, because drawContents() would otherwise paint with the
  // default palette's text colour.
  format.setForeground(color);
  format.setFont(f);
  cursor.mergeCharFormat(format);
  // The width makes the text wrap, so the height add() reads is that of the wrapped lines.
  doc->setTextWidth(textWidth);
  return doc;
}

std::shared_ptr<QTextDocument> valueDoc(const QString &text, QPaintDevice *device) {
  const AttributedText styled = ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, ink, 13, QFont::Medium);
  // release() hands over the bare document and the shared pointer becomes its owner.
  std::shared_ptr<QTextDocument> doc(styled.toDocument().release());
  doc->documentLayout()->setPaintDevice(device);
  doc->setDocumentMargin(0);
  doc->setTextWidth(textWidth);
  return doc;
}

}  // namespace

// Joins the values that are present; missing ones and those blank after trimming leave no stray
// separator. With only a size and a duration set, the line has two parts and one dot. When nothing
// is left it is empty, and render() then leaves the line out.
QString metaLine(const Shot &shot) {
  QList<std::optional<QString>> candidates{shot.localizedSize(), shot.localizedMovement(), shot.focalLength(),
                                           shot.localizedShootingTime(), shot.shootingScene()};
  if (shot.durationSec()) candidates.append(ShotCardGeometry::durationNumber(*shot.durationSec()) + qvtr(" 秒"));
  QStringList parts;
  for (const auto &candidate : candidates) {
    if (!candidate) continue;
    const QString part = trimSpacesAndTabs(*candidate);
    if (!part.isEmpty()) parts.append(part);
  }
  return parts.join(QStringLiteral(" · "));
}

QString suggestedFileName(const Project *project, const Shot &shot) {
  const QString name = project ? project->name() : qvtr("镜头");
  // Shot number and project name are free to hold characters a file name cannot, so the finished
  // name is cleaned as a whole, with a fixed name passed along as the fallback.
  const QString fileName = qvtr("%@-镜头%@.png", name, shot.shotNumber());
  return ExportFiles::sanitizedFileName(fileName, QStringLiteral("shot.png"));
}

QImage render(const Shot &shot, const QString &projectName, double ratio, const QImage &cover) {
  // Declared before `blocks`, so it is destroyed after the documents that point to it.
  QImage device = measureDevice();
  // The lower bound keeps a tiny or zero ratio from giving an endless cover: it is at most five
  // times as high as the card is wide.
  const qreal coverHeight = cardWidth / std::max(ratio, 0.2);

  // Lay out the detail block top to bottom.
  QList<Block> blocks;
  qreal y = padding;
  // Places a document below the current position and moves on past it. At y 100, a spacing of 9
  // and a height of 20 put its top at 109 and leave y at 129.
  auto add = [&](std::shared_ptr<QTextDocument> doc, qreal spacingBefore) {
    y += spacingBefore;
    blocks.append({doc, y});
    y += doc->size().height();
  };
  const QString title = qvtr("镜头 %@", shot.shotNumber());
  const QString status = displayName(shot.status());
  const QFont titleFont = font(17, QFont::DemiBold), statusFont = font(12, QFont::Medium);
  const qreal headerTop = y;
  // The header is one line shared by title and status, so the taller font decides its height.
  const qreal headerHeight = std::max(QFontMetricsF(titleFont, &device).height(), QFontMetricsF(statusFont, &device).height());
  y += headerHeight;
  const QString meta = metaLine(shot);
  if (!meta.isEmpty()) add(plainDoc(meta, font(12.5, QFont::Medium), muted, &device), 9);
  auto fieldRow = [&](const QString &label, const QString &value) {
    add(plainDoc(label, font(10.5, QFont::Medium), muted, &device), 9);
    add(valueDoc(value, &device), 2);
  };
  // This row is always there, with a dash for an empty text; the optional fields below are left
  // out when they have none.
  fieldRow(qvtr("画面"), shot.content().isEmpty() ? QStringLiteral("—") : shot.content());
  if (shot.dialogue() && !shot.dialogue()->isEmpty()) fieldRow(qvtr("台词"), *shot.dialogue());
  if (shot.note() && !shot.note()->isEmpty()) fieldRow(qvtr("拍摄备注 / 机位"), *shot.note());
  if (shot.takeNote() && !shot.takeNote()->isEmpty()) fieldRow(qvtr("实拍记录"), *shot.takeNote());
  for (const auto &entry : shot.customFieldEntries()) fieldRow(entry.first, entry.second);
  if (!shot.tags().isEmpty()) fieldRow(qvtr("标签"), shot.tags().join(qvtr("、")));
  y += 9 + 3;
  // Only the place is noted here; the line is painted at the end, once the image exists.
  const qreal dividerTop = y;
  y += 1;
  add(plainDoc(qvtr("%@ · Velmora分镜", projectName), font(11, QFont::Medium), muted, &device), 9);
  y += padding;
  const qreal height = coverHeight + y;

  // Rounded up, so a fractional height does not cut off the last pixel row.
  QImage image(cardWidth * pixelScale, qCeil(height * pixelScale), QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(dotsPerMeterAt72);
  image.setDotsPerMeterY(dotsPerMeterAt72);
  // A new QImage has uninitialised pixels, so it is filled before anything is painted.
  image.fill(cardBackground);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  p.scale(pixelScale, pixelScale);

  // Cover: the image scaled to fill (cropped), or the placeholder text.
  const QRectF coverRect(0, 0, cardWidth, coverHeight);
  p.fillRect(coverRect, thumbBackground);
  if (!cover.isNull()) {
    // Expanding fills both sides and lets one run over: a 100 x 100 picture in a 160 x 90 area
    // becomes 160 x 160, and centring leaves 35 over at top and bottom for the clip to cut.
    const QSizeF target = QSizeF(cover.size()).scaled(coverRect.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF drawn(coverRect.center().x() - target.width() / 2, coverRect.center().y() - target.height() / 2,
                       target.width(), target.height());
    p.save();
    p.setClipRect(coverRect);
    p.drawImage(drawn, cover);
    p.restore();
  } else {
    p.setFont(font(13, QFont::Medium));
    p.setPen(muted);
    p.drawText(coverRect, Qt::AlignCenter, qvtr("无参考图"));
  }

  // From here on y 0 is the top of the detail area, as in the layout pass.
  p.translate(0, coverHeight);
  // Header: title left, status badge right.
  const QRectF headerRect(padding, headerTop, textWidth, headerHeight);
  p.setFont(titleFont);
  p.setPen(ink);
  const QFontMetricsF statusMetrics(statusFont, &image);
  const qreal statusWidth = statusMetrics.horizontalAdvance(status);
  // The 20 kept free left of the status hold its dot: 5 of gap and 7 of dot leave 8 to the title,
  // which is elided if it is longer.
  p.drawText(headerRect.adjusted(0, 0, -(statusWidth + 20), 0), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(titleFont, &image).elidedText(title, Qt::ElideRight, textWidth - statusWidth - 20));
  p.setFont(statusFont);
  QColor statusInk = ink;
  statusInk.setAlphaF(0.8);
  p.setPen(statusInk);
  const QRectF statusRect(headerRect.right() - statusWidth, headerRect.top(), statusWidth, headerHeight);
  p.drawText(statusRect, Qt::AlignRight | Qt::AlignVCenter, status);
  p.setPen(Qt::NoPen);
  p.setBrush(shotStatusColor(shot.status()));
  p.drawEllipse(QRectF(statusRect.left() - 5 - 7, headerRect.center().y() - 3.5, 7, 7));

  for (const Block &block : blocks) {
    p.save();
    p.translate(padding, block.top);
    block.doc->drawContents(&p);
    p.restore();
  }
  p.fillRect(QRectF(padding, dividerTop, textWidth, 1), hair);
  p.end();
  return image;
}

// Returns the failure text, or nothing on success. The PNG is encoded in memory first, so a failed
// encoding never touches the destination.
std::optional<QString> writePng(const QString &path, const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) return qvtr("无法生成镜头卡片图片。");
  return ExportFiles::writeFile(path, bytes);
}

namespace {

QCoro::Task<> runDownload(QPointer<Shot> shot, QPointer<Project> project, QPointer<QWidget> parent) {
  if (!shot) co_return;
  const QUuid shotID = shot->remoteID();
  const std::optional<QString> path = shot->primaryRefImagePath();
  QImage cover;
  if (path) {
    const QString pathText = *path;
    cover = co_await ReferenceImageCache::loadCachedReferenceImage(shotID, pathText);
  }
  // The shot may have been deleted while the cover was loading, so the guarded pointer is tested
  // again before it is used.
  if (!shot) co_return;
  const QString projectName = project ? project->name() : QString();
  const double ratio = ShotCardGeometry::cardRatio(project.data());
  const QImage image = render(*shot, projectName, ratio, cover);
  // The local copy goes first, as it shares the pixel data and would keep it in memory after the
  // cache lets go.
  cover = QImage();
  ReferenceImageCache::releaseFullSize();  // the full-size picture is drawn into the card now
  if (image.isNull()) co_return;
  const QString suggested = suggestedFileName(project.data(), *shot);
  // The chosen path arrives in a callback that holds its own copy of the image, so it needs
  // neither the shot nor this coroutine any more.
  ExportFiles::chooseDestination(parent, suggested, QStringLiteral("PNG (*.png)"), [image, parent](const QString &chosen) {
    if (const auto failure = writePng(chosen, image))
      QMessageBox::warning(parent, qvtr("下载卡片"), *failure);
  });
}

}  // namespace

void download(Shot *shot, Project *project, QWidget *parent) {
  runDownload(QPointer<Shot>(shot), QPointer<Project>(project), QPointer<QWidget>(parent));
}

}  // namespace ShotCardExport
