// The data a table bench draws: a project of shots with markdown text and one distinct picture per
// shot in the local object cache, and the same cells as plain strings for a bare QTableView.
#pragma once

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"
#include "table/TableCellText.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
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
// `variedTexts` content and dialogue of many lengths in Chinese, English and markdown.
struct Shape {
  int pictureEvery = 1;
  QSize pictureSize{640, 360};
  bool variedTexts = false;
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

inline bool pictured(int i, const Shape &shape) { return shape.pictureEvery > 0 && i % shape.pictureEvery == 0; }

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
