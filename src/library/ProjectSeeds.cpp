#include "library/ProjectSeeds.h"

#include "platform/Tr.h"

namespace sti = StoryboardTableImport;

namespace ProjectSeeds {

QString exampleName() { return QStringLiteral("示例 · 一杯咖啡的早晨"); }

QString exampleStoryboardCSV() {
  return QStringLiteral(
      "镜号,画面内容,台词,景别,运镜,拍摄场景,场景时段,时长,备注\n"
      "01,晨光穿过窗户落在空桌上,,全景,固定,咖啡店,日景,3,先建立空间；可添加自己的参考图\n"
      "02,主角推开店门走向吧台,早上好,中景,跟,咖啡店,日景,4,在分镜板浏览整体节奏\n"
      "03,咖啡豆落进磨豆机,,特写,固定,吧台,日景,2,打开镜头查看完整内容\n"
      "04,热水缓缓注入滤杯,,近景,推,吧台,日景,4,试着把这个镜头标记为已拍\n"
      "05,主角接过咖啡望向窗外,今天也慢一点,中景,固定,窗边,日景,5,从拍摄计划跳回这个镜头\n"
      "06,杯子放回桌上留下暖光,,特写,拉,窗边,日景,3,这是可编辑可删除的示例，不是真实拍摄任务");
}

QList<sti::Row> exampleRows() {
  try {
    const sti::Table table = sti::parse(exampleStoryboardCSV());
    return sti::makeShots(table, sti::guessFields(table.headers)).rows;
  } catch (const sti::ImportError &) {
    return {};
  }
}

sti::Conversion rowsFromText(const QString &text) {
  try {
    const sti::Table table = sti::parse(text);
    return sti::makeShots(table, sti::guessFields(table.headers));
  } catch (const sti::ImportError &error) {
    return {{}, {error.message()}};
  }
}

sti::Conversion rowsFromFile(const QByteArray &bytes) {
  try {
    return rowsFromText(sti::decodeText(bytes));
  } catch (const sti::ImportError &error) {
    return {{}, {error.message()}};
  }
}

QString nameAfterImport(const QString &typed) {
  return typed.trimmed().isEmpty() ? qvtr("导入的分镜项目") : typed;
}

QString summaryText(qsizetype rows, qsizetype images) {
  if (rows <= 0) return {};
  if (images <= 0) return qvtr("将创建 %lld 个镜头，创建后可继续编辑。", qint64(rows));
  return qvtr("将创建 %lld 个镜头并添加 %lld 张参考图，创建后可继续编辑。", qint64(rows), qint64(images));
}

}  // namespace ProjectSeeds
