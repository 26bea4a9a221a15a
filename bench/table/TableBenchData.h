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

// Writes a JPEG under the object cache for the shots with a picture (unless there already) and
// inserts `count` shots.
inline Data make(ModelContext &context, int count, const Shape &shape = {}) {
  Data out;
  out.project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                         QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头"),
                             QStringLiteral("男主角在雨中奔跑，穿过人群，停在十字路口。")};
  for (int i = 0; i < count; ++i) {
    const bool pictured = shape.pictureEvery > 0 && i % shape.pictureEvery == 0;
    const QString key = !pictured                           ? QString()
                        : shape.pictureSize == QSize(640, 360) ? QStringLiteral("p/bench/%1.jpg").arg(i)
                                                               : QStringLiteral("p/bench/%1-%2.jpg").arg(i).arg(shape.pictureSize.width());
    const QString file = pictured ? ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key : QString();
    QImage image;
    if (pictured && !QFileInfo::exists(file)) {
      image = QImage(shape.pictureSize, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i % 360, 140, 200));
      const int side = shape.pictureSize.height() * 4 / 9;
      QPainter(&image).fillRect(QRect(shape.pictureSize.width() / 6 + i % 300, shape.pictureSize.height() / 4, side, side),
                                QColor::fromHsv((i + 180) % 360, 200, 150));
    }
    if (!image.isNull()) {
      QDir().mkpath(QFileInfo(file).path());
      image.save(file, "JPG", 80);
    }
    const QString content = shape.variedTexts ? variedText(i, contents) : contents[i % contents.size()];
    std::optional<QString> dialogue;
    if (i % 3) dialogue = shape.variedTexts ? variedText(i + 1, {QStringLiteral("“台词第 %1 句。”").arg(i), QStringLiteral("\"We never left.\""),
                                                                 QStringLiteral("她没有回答，只是把信放回桌上。")})
                                            : QStringLiteral("“台词第 %1 句。”").arg(i);
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, content, dialogue,
                                       2.0 + i % 7, std::nullopt, std::nullopt,
                                       i % 2 ? QStringList{QStringLiteral("外景"), QStringLiteral("夜")} : QStringList{QStringLiteral("内景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context.insert(std::move(shot));
    raw->setProject(out.project);
    if (pictured) raw->setAllRefImagePaths({key});
    out.shots << raw;
    out.files << file;
  }
  out.headers = QStringList{QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"),
                            QStringLiteral("焦段"), QStringLiteral("状态"), QStringLiteral("标签"), QStringLiteral("时长"),
                            QStringLiteral("台词")};
  for (const Shot *shot : std::as_const(out.shots)) {
    QStringList row{shot->shotNumber(), shot->content()};
    for (const QString &raw : bareColumns()) row << TableCellText::cellDisplayText(raw, *shot);
    out.rows << row;
  }
  return out;
}

}  // namespace tablebench
