// The data a table bench draws: a project of shots with markdown text and one distinct picture per
// shot in the local object cache, and the same cells as plain strings for a bare QTableView.
#pragma once

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"
#include "table/TableCellText.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace tablebench {

struct Data {
  Project *project = nullptr;
  QList<Shot *> shots;
  QStringList files;  // each shot's picture file
  // The bare table: its headings (after the picture column) and each row's cells as plain text.
  QStringList headers;
  QList<QStringList> rows;
};

// The visible data columns of both sides, besides number, picture and content.
inline const QStringList &bareColumns() {
  static const QStringList raws{QStringLiteral("size"),   QStringLiteral("movement"), QStringLiteral("focalLength"),
                                QStringLiteral("status"), QStringLiteral("tags"),     QStringLiteral("duration"),
                                QStringLiteral("dialogue")};
  return raws;
}

// How a project looks: a picture on every `pictureEvery`-th shot (none at 0) (`pictureSize` pixels), and with
// `variedTexts` content and dialogue of many lengths in Chinese, English and markdown. Of the shots with a
// picture, every `severalEvery`-th carries `several` pictures; every `pngEvery`-th carries PNGs (screenshot-like:
// flat panels and text) instead of JPEGs (0: none); with `detail` a JPEG has a photo's noise and texture, so
// its file is as large as a camera still's (else smooth, a small file).
struct Shape {
  int pictureEvery = 1;
  QSize pictureSize{640, 360};
  bool variedTexts = false;
  int several = 1;
  int severalEvery = 1;
  int pngEvery = 0;
  bool detail = false;
};

// A text of shot `i` of varied length, made of the given pieces.
inline QString variedText(int i, const QStringList &pieces) {
  QString out;
  const int parts = 1 + (i * 7919) % 6;
  for (int k = 0; k < parts; ++k) out += pieces[(i + k * 3) % pieces.size()] + (k % 2 ? QStringLiteral("\n") : QStringLiteral(" "));
  return out + QString::number(i);
}

// The picture of shot `i`: a colour field with a square, different for every shot.
inline QImage picture(int i, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(i % 360, 140, 200));
  const int side = size.height() * 4 / 9;
  QPainter(&image).fillRect(QRect(size.width() / 6 + i % 300, size.height() / 4, side, side), QColor::fromHsv((i + 180) % 360, 200, 150));
  return image;
}

// A photo-like picture `k` of shot `i`: the colour field with shapes of several tones, and grain whose strength
// changes across the frame (fine texture in some parts, near smooth sky in others), as a camera still has.
inline QImage photo(int i, int k, QSize size) {
  QImage image = picture(i + k * 97, size);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    quint32 seed = 2654435761u * quint32(i * 7 + k + 1);
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int s = 0; s < 24; ++s) {
      const int w = int(next() % quint32(size.width() / 3 + 1)), h = int(next() % quint32(size.height() / 3 + 1));
      p.setBrush(QColor::fromHsv(int(next() % 360), 60 + int(next() % 160), 60 + int(next() % 180), 200));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRect(int(next() % quint32(size.width())) - w / 2, int(next() % quint32(size.height())) - h / 2, w, h));
    }
  }
  quint32 state = 0x9e3779b9u ^ quint32(i * 131 + k);
  for (int y = 0; y < size.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // Grain of 0-40 levels, stronger towards the frame's lower right.
      const int strength = 8 + 32 * (x + y) / (size.width() + size.height());
      const int n = int(state % quint32(2 * strength + 1)) - strength;
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n * 3 / 4, 0, 255), std::clamp(qBlue(c) + n / 2, 0, 255));
    }
  }
  return image;
}

// A screenshot-like picture `k` of shot `i`: flat panels and lines of text.
inline QImage screenshot(int i, int k, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(246, 246, 248));
  QPainter p(&image);
  p.fillRect(QRect(0, 0, size.width() / 5, size.height()), QColor::fromHsv((i + k * 40) % 360, 30, 230));
  p.fillRect(QRect(0, 0, size.width(), size.height() / 14), QColor(40, 40, 48));
  QFont font = p.font();
  font.setPixelSize(std::max(10, size.height() / 60));
  p.setFont(font);
  p.setPen(QColor(30, 30, 30));
  const int line = font.pixelSize() * 3 / 2;
  for (int y = size.height() / 10, n = 0; y < size.height(); y += line, ++n)
    p.drawText(size.width() / 5 + line, y, QStringLiteral("Shot %1 take %2: note %3 of the frame, the light from the left").arg(i).arg(k).arg(n));
  return image;
}

inline bool pictured(int i, const Shape &shape) { return shape.pictureEvery > 0 && i % shape.pictureEvery == 0; }

// How many pictures shot `i` carries.
inline int pictureCount(int i, const Shape &shape) {
  if (!pictured(i, shape)) return 0;
  const int n = i / shape.pictureEvery;
  return shape.severalEvery > 0 && n % shape.severalEvery == 0 ? std::max(1, shape.several) : 1;
}

inline bool isPng(int i, const Shape &shape) { return shape.pngEvery > 0 && (i / std::max(1, shape.pictureEvery)) % shape.pngEvery == 1; }

// The file name of picture `k` of shot `i` (the first of a shot with one picture keeps the plain name).
inline QString pictureName(int i, int k, const Shape &shape) {
  const QString ext = isPng(i, shape) ? QStringLiteral("png") : QStringLiteral("jpg");
  return k == 0 ? QStringLiteral("%1.%2").arg(i).arg(ext) : QStringLiteral("%1-%2.%3").arg(i).arg(k).arg(ext);
}

// Picture `k` of shot `i` as its file holds it: a JPEG (smooth, or photo-like with `detail`) or a PNG.
inline QByteArray encodedPicture(int i, int k, const Shape &shape) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (isPng(i, shape)) {
    screenshot(i, k, shape.pictureSize).save(&buffer, "PNG");
  } else {
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(shape.detail ? 90 : 80);
    writer.write(shape.detail ? photo(i, k, shape.pictureSize) : picture(i + k * 97, shape.pictureSize));
  }
  return bytes;
}

// Shot `i` of a project of the shape (its picture not set).
inline std::unique_ptr<Shot> makeShot(int i, const Shape &shape, bool needsSync) {
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头"),
                             QStringLiteral("男主角在雨中奔跑，穿过人群，停在十字路口。")};
  const QString content = shape.variedTexts ? variedText(i, contents) : contents[i % contents.size()];
  std::optional<QString> dialogue;
  if (i % 3) dialogue = shape.variedTexts ? variedText(i + 1, {QStringLiteral("“台词第 %1 句。”").arg(i), QStringLiteral("\"We never left.\""),
                                                               QStringLiteral("她没有回答，只是把信放回桌上。")})
                                          : QStringLiteral("“台词第 %1 句。”").arg(i);
  return std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                QStringLiteral("35mm"), std::nullopt, std::nullopt, content, dialogue, 2.0 + i % 7, std::nullopt,
                                std::nullopt,
                                i % 2 ? QStringList{QStringLiteral("外景"), QStringLiteral("夜")} : QStringList{QStringLiteral("内景")},
                                kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), needsSync);
}

// A shot's cells as the bare table shows them: number, content, then the bare columns.
inline QStringList bareRow(const Shot &shot) {
  QStringList row{shot.shotNumber(), shot.content()};
  for (const QString &raw : bareColumns()) row << TableCellText::cellDisplayText(raw, shot);
  return row;
}

inline QStringList bareHeaders() {
  return {QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"), QStringLiteral("焦段"),
          QStringLiteral("状态"), QStringLiteral("标签"),     QStringLiteral("时长"), QStringLiteral("台词")};
}

// Writes a JPEG under the object cache for the shots with a picture (unless there already) and
// inserts `count` shots.
inline Data make(ModelContext &context, int count, const Shape &shape = {}) {
  Data out;
  out.project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                         QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  for (int i = 0; i < count; ++i) {
    const bool withPicture = pictured(i, shape);
    const QString key = !withPicture                           ? QString()
                        : shape.pictureSize == QSize(640, 360) ? QStringLiteral("p/bench/%1.jpg").arg(i)
                                                               : QStringLiteral("p/bench/%1-%2.jpg").arg(i).arg(shape.pictureSize.width());
    const QString file = withPicture ? ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key : QString();
    if (withPicture && !QFileInfo::exists(file)) {
      QDir().mkpath(QFileInfo(file).path());
      picture(i, shape.pictureSize).save(file, "JPG", 80);
    }
    Shot *raw = context.insert(makeShot(i, shape, false));
    raw->setProject(out.project);
    if (withPicture) raw->setAllRefImagePaths({key});
    out.shots << raw;
    out.files << file;
  }
  out.headers = bareHeaders();
  for (const Shot *shot : std::as_const(out.shots)) out.rows << bareRow(*shot);
  return out;
}

}  // namespace tablebench
