#include "import/StoryboardTableImport.h"

#include "model/ShotTagRules.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"

#include <QSet>
#include <QStringDecoder>
#include <QTranslator>
#include <memory>
#include <vector>

namespace StoryboardTableImport {

namespace {

// Characters beyond the limit: graphemes never outnumber UTF-16 units, so only long texts are
// counted.
bool longerThan(const QString &text, qsizetype limit) {
  return text.size() > limit && Graphemes::count(text) > limit;
}

bool isLineBreak(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

struct FieldInfo {
  Field field;
  const char *title;
  std::vector<const char *> aliases;
};

// The words people head each field's column with, in Simplified and Traditional Chinese, English,
// Japanese and Korean, plainest first: where two columns name one field, the plainer keeps it.
const std::vector<FieldInfo> &fieldTable() {
  static const std::vector<FieldInfo> table = {
      {Field::ignore, QV_TR_NOOP("忽略"), {}},
      {Field::number,
       QV_TR_NOOP("镜号"),
       {"镜号", "镜头号", "镜头编号", "分镜号", "镜次", "编号", "序号", "鏡號", "鏡頭號", "鏡頭編號", "分鏡號",
        "編號", "序號", "shot", "shotnumber", "shotno", "shotnum", "cut", "cutno", "no", "number", "カット",
        "カット番号", "カットno", "カットナンバー", "ショット番号", "番号", "컷", "컷번호", "샷번호", "샷", "번호"}},
      {Field::content,
       QV_TR_NOOP("画面内容"),
       {"画面内容", "内容", "内容描述", "画面描述", "镜头内容", "镜头描述", "画面说明", "描述", "动作", "剧情",
        "畫面內容", "內容", "內容描述", "畫面描述", "鏡頭內容", "鏡頭描述", "畫面說明", "動作", "劇情",
        "content", "description", "shotdescription", "action", "visual", "visuals", "内容説明", "ト書き", "演出",
        "アクション", "説明", "芝居", "화면내용", "내용", "화면설명", "장면설명", "설명", "지문", "액션", "묘사",
        "画面", "畫面", "화면"}},
      {Field::dialogue,
       QV_TR_NOOP("台词"),
       {"台词", "对白", "对话", "旁白", "文案", "口播", "台词旁白", "台詞", "臺詞", "對白", "對話", "dialogue",
        "dialog", "voiceover", "vo", "lines", "narration", "セリフ", "せりふ", "ダイアログ", "ナレーション", "대사",
        "내레이션", "나레이션"}},
      {Field::size,
       QV_TR_NOOP("景别"),
       {"景别", "镜头景别", "景別", "鏡頭景別", "size", "shotsize", "shottype", "framing", "サイズ",
        "ショットサイズ", "사이즈", "샷사이즈", "샷크기", "화면크기"}},
      {Field::movement,
       QV_TR_NOOP("运镜"),
       {"运镜", "镜头运动", "运镜方式", "摄影机运动", "運鏡", "鏡頭運動", "運鏡方式", "攝影機運動", "movement",
        "cameramovement", "cameramove", "cameramoves", "camerawork", "camera", "move", "カメラワーク", "カメラ",
        "カメラの動き", "카메라워크", "카메라무빙", "카메라움직임", "카메라", "무빙"}},
      {Field::focal,
       QV_TR_NOOP("焦段"),
       {"焦段", "焦距", "镜头焦段", "鏡頭焦段", "鏡頭", "focallength", "lens", "focal", "レンズ", "焦点距離",
        "렌즈", "초점거리"}},
      {Field::scene,
       QV_TR_NOOP("拍摄场景"),
       {"场景", "拍摄场景", "场次", "场号", "拍攝場景", "場景", "場次", "場號", "shootingscene", "scene", "sceneno",
        "scenenumber", "sc", "シーン", "シーン番号", "シーンno", "場面", "씬", "신", "장면", "씬번호", "location",
        "地点", "地點", "ロケ地", "場所", "장소"}},
      {Field::time,
       QV_TR_NOOP("场景时段"),
       {"场景时段", "拍摄时间", "时段", "日夜", "時段", "場景時段", "拍攝時間", "shootingtime", "timeofday",
        "daynight", "dn", "時間帯", "昼夜", "시간대", "낮밤"}},
      {Field::duration,
       QV_TR_NOOP("时长"),
       {"时长", "时长(秒)", "时长（秒）", "秒数", "秒", "時長", "秒數", "duration", "durationsec", "durations",
        "seconds", "secs", "sec", "length", "尺", "秒数", "時間", "長さ", "길이", "초", "시간", "러닝타임", "분량"}},
      {Field::note,
       QV_TR_NOOP("备注"),
       {"备注", "拍摄备注", "备注/机位", "说明", "備註", "拍攝備註", "說明", "note", "notes", "remarks", "remark",
        "comments", "comment", "memo", "備考", "メモ", "注記", "비고", "메모", "참고"}},
      {Field::tags, QV_TR_NOOP("标签"), {"标签", "標籤", "tag", "tags", "label", "labels", "タグ", "태그"}},
  };
  return table;
}

// Headers of picture columns in every language the application carries, normalised: such a
// column is never a text field; its pictures become reference images.
const QSet<QString> &pictureHeaders() {
  static const QSet<QString> words = [] {
    QSet<QString> out;
    for (const char *word :
         {"picture", "pictures", "image", "images", "frame", "frames", "reference", "references", "referenceimage",
          "referenceimages", "storyboard", "sketch", "参考图", "图片", "分镜图", "示意图", "配图", "參考圖", "圖片",
          "分鏡圖", "示意圖", "配圖", "参考画像", "画像", "絵コンテ", "イメージ", "참고이미지", "이미지", "콘티", "그림"})
      out.insert(normalizeHeader(QString::fromUtf8(word)));
    return out;
  }();
  return words;
}

// The translations of the field titles in every language the application carries, in the order
// zh-Hant, en, ja, ko (Simplified Chinese is the source itself). Loaded once: they are compiled in.
const std::vector<std::unique_ptr<QTranslator>> &titleTranslators() {
  static const std::vector<std::unique_ptr<QTranslator>> translators = [] {
    std::vector<std::unique_ptr<QTranslator>> out;
    for (const char *code : {"zh_Hant", "en", "ja", "ko"}) {
      auto translator = std::make_unique<QTranslator>();
      if (translator->load(QStringLiteral(":/i18n/import_%1.qm").arg(QLatin1String(code))))
        out.push_back(std::move(translator));
    }
    return out;
  }();
  return translators;
}

[[noreturn]] void fail(const char *key) { throw ImportError(qvtr(key)); }

// The state of one parse.
struct Parser {
  QString cell;
  QStringList row;
  QList<QStringList> rows;
  bool closedQuote = false;

  void finishCell() {
    if (longerThan(cell, kMaxCellCharacters)) fail(QV_TR_NOOP("单个单元格超过 10000 字，请精简后再导入。"));
    row.append(cell.trimmed());
    cell.clear();
    closedQuote = false;
    if (row.size() > kMaxColumns) fail(QV_TR_NOOP("表格最多支持 64 列。"));
  }

  void finishRow() {
    bool blank = true;
    for (const QString &c : row) {
      if (!c.isEmpty()) {
        blank = false;
        break;
      }
    }
    if (!blank) rows.append(row);
    row.clear();
    if (rows.size() > kMaxRows) fail(QV_TR_NOOP("每次最多导入 1000 个镜头，请分批导入。"));
  }
};

}  // namespace

QString rawValue(Field field) {
  for (const FieldInfo &info : fieldTable()) {
    if (info.field == field) return QString::fromUtf8(info.title);
  }
  return {};
}

std::optional<Field> fieldFromRaw(const QString &raw) {
  for (const FieldInfo &info : fieldTable()) {
    if (raw == QString::fromUtf8(info.title)) return info.field;
  }
  return std::nullopt;
}

QString displayTitle(Field field) {
  for (const FieldInfo &info : fieldTable()) {
    if (info.field == field) return qvtr(info.title);
  }
  return {};
}

ImportError::ImportError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString decodeText(const QByteArray &data) {
  if (data.size() > kMaxBytes) fail(QV_TR_NOOP("文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。"));
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
    const bool little = data.startsWith("\xFF\xFE");
    QStringDecoder strict(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                          QStringConverter::Flag::Stateless);
    QString text = strict(data.mid(2));
    if (!strict.hasError() && data.size() % 2 == 0) return text;
  }
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(data);
  if (!utf8.hasError()) return text;
  fail(QV_TR_NOOP("请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。"));
}

Table parse(const QString &input) {
  if (input.size() * 3 > kMaxBytes && input.toUtf8().size() > kMaxBytes)
    fail(QV_TR_NOOP("内容过多，请分批导入（每次最多 1000 个镜头）。"));
  QString text = input;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QChar bom(0xFEFF);
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text.at(start) == bom) ++start;
  while (end > start && text.at(end - 1) == bom) --end;
  text = text.mid(start, end - start);

  const QChar quote(u'"');
  const QChar lf(u'\n');
  QChar delimiter(u',');
  {
    bool inQuotes = false;
    for (const QChar c : std::as_const(text)) {
      if (c == quote) {
        inQuotes = !inQuotes;
      } else if (!inQuotes) {
        if (c == QLatin1Char('\t')) {
          delimiter = QLatin1Char('\t');
          break;
        }
        if (c == lf) break;
      }
    }
  }

  Parser p;
  bool inQuotes = false;
  bool openQuote = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = text.at(i);
    if (inQuotes) {
      if (c == quote) {
        if (i + 1 < n && text.at(i + 1) == quote) {
          p.cell.append(quote);
          i += 2;
          continue;
        }
        inQuotes = false;
        openQuote = false;
        p.closedQuote = true;
        ++i;
        continue;
      }
      p.cell.append(c);
      ++i;
      continue;
    }
    if (c == delimiter) {
      p.finishCell();
    } else if (c == lf) {
      p.finishCell();
      p.finishRow();
    } else if (c == quote) {
      if (p.closedQuote) fail(QV_TR_NOOP("引号后的内容格式有误，请检查 CSV 文件。"));
      if (p.cell.isEmpty()) {
        inQuotes = true;
        openQuote = true;
      } else {
        p.cell.append(c);
      }
    } else if (p.closedQuote) {
      if (!c.isSpace()) fail(QV_TR_NOOP("引号后的内容格式有误，请检查 CSV 文件。"));
    } else {
      p.cell.append(c);
    }
    ++i;
  }
  if (openQuote) fail(QV_TR_NOOP("有未闭合的双引号，请检查 CSV 文件。"));
  p.finishCell();
  p.finishRow();
  if (p.rows.size() < 2) fail(QV_TR_NOOP("请包含第一行字段标题，以及至少一个镜头。"));
  const qsizetype width = p.rows.first().size();
  for (qsizetype r = 1; r < p.rows.size(); ++r) {
    if (p.rows.at(r).size() > width)
      fail(QV_TR_NOOP("有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。"));
  }
  Table table;
  table.headers = p.rows.takeFirst();
  table.rows = std::move(p.rows);
  return table;
}

QString normalizeHeader(const QString &header) {
  const QList<uint> points = header.toLower().toUcs4();
  QString out;
  for (const uint cp : points) {
    if (QChar::isLetterOrNumber(char32_t(cp))) out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1);
  }
  return out;
}

bool isPictureHeader(const QString &header) { return pictureHeaders().contains(normalizeHeader(header)); }

namespace {

struct Match {
  Field field = Field::ignore;
  int rank = 0;  // the place of the word among its field's: 0 for the title
};

// Words that name a field only loosely, whatever language gave them: a place is not always the
// scene, and 画面 often heads the pictures.
const QSet<QString> &looseWords() {
  static const QSet<QString> words = [] {
    QSet<QString> out;
    for (const char *word : {"location", "地点", "地點", "ロケ地", "場所", "장소", "画面", "畫面", "화면"})
      out.insert(normalizeHeader(QString::fromUtf8(word)));
    return out;
  }();
  return words;
}

Match matchHeader(const QString &header) {
  const QString key = normalizeHeader(header);
  if (key.isEmpty() || pictureHeaders().contains(key)) return {};
  const int loose = looseWords().contains(key) ? 1000 : 0;
  const auto &translators = titleTranslators();
  for (const FieldInfo &info : fieldTable()) {
    std::vector<const char *> candidates{info.title};
    candidates.insert(candidates.end(), info.aliases.begin(), info.aliases.end());
    for (int rank = 0; rank < int(candidates.size()); ++rank) {
      const char *candidate = candidates[size_t(rank)];
      if (normalizeHeader(QString::fromUtf8(candidate)) == key) return {info.field, rank + loose};
      for (const auto &translator : translators) {
        // "qv/header" keeps the titles earlier versions wrote, so their tables still match.
        for (const char *context : {"qv", "qv/header"}) {
          const QString translated = translator->translate(context, candidate);
          if (!translated.isEmpty() && normalizeHeader(translated) == key) return {info.field, rank + loose};
        }
      }
    }
  }
  return {};
}

}  // namespace

Field fieldForHeader(const QString &header) { return matchHeader(header).field; }

QStringList headerWords(Field field) {
  QStringList out;
  for (const FieldInfo &info : fieldTable()) {
    if (info.field != field) continue;
    out.append(QString::fromUtf8(info.title));
    for (const char *alias : info.aliases) {
      const QString word = QString::fromUtf8(alias);
      if (!out.contains(word)) out.append(word);
    }
  }
  return out;
}

QList<Field> guessFields(const QStringList &headers) {
  QList<Match> matches;
  matches.reserve(headers.size());
  for (const QString &header : headers) matches.append(matchHeader(header));
  QList<Field> out;
  out.reserve(headers.size());
  for (const Match &m : std::as_const(matches)) out.append(m.field);
  // A column naming a field less plainly than another gives way ("Location" beside "Scene",
  // 画面 beside 内容描述); two columns naming it equally plainly are both kept, for the user to choose.
  for (qsizetype c = 0; c < matches.size(); ++c) {
    if (matches.at(c).field == Field::ignore) continue;
    for (qsizetype o = 0; o < matches.size(); ++o) {
      if (o != c && matches.at(o).field == matches.at(c).field && matches.at(o).rank < matches.at(c).rank) {
        out[c] = Field::ignore;
        break;
      }
    }
  }
  // Tables exported before picture columns were told apart headed the content "Picture".
  if (!out.contains(Field::content)) {
    for (qsizetype c = 0; c < out.size(); ++c) {
      if (isPictureHeader(headers.at(c))) {
        out[c] = Field::content;
        break;
      }
    }
  }
  return out;
}

Conversion makeShots(const Table &table, const QList<Field> &mapping) {
  Conversion result;
  if (mapping.size() != table.headers.size()) {
    result.problems.append(qvtr("字段映射不完整。"));
    return result;
  }
  QSet<Field> seen;
  for (const Field field : mapping) {
    if (field == Field::ignore) continue;
    if (seen.contains(field)) {
      result.problems.append(qvtr("同一个字段不能对应多列，请把重复的列设为忽略。"));
      return result;
    }
    seen.insert(field);
  }
  if (!seen.contains(Field::content)) {
    result.problems.append(qvtr("请至少选择一列作为画面内容。"));
    return result;
  }

  QSet<QString> numbers;
  for (qsizetype k = 0; k < table.rows.size(); ++k) {
    const QStringList &cells = table.rows.at(k);
    const qsizetype rowNumber = k + 2;
    Row row;
    bool allEmpty = true;
    for (qsizetype j = 0; j < mapping.size(); ++j) {
      if (mapping.at(j) == Field::ignore) continue;
      const QString value = j < cells.size() ? cells.at(j) : QString();
      if (!value.isEmpty()) allEmpty = false;
      row.values.insert(mapping.at(j), value);
    }
    if (allEmpty) continue;

    QString number = row.values.value(Field::number);
    if (number.isEmpty()) number = QStringLiteral("%1").arg(result.rows.size() + 1, 2, 10, QLatin1Char('0'));
    row.values.insert(Field::number, number);

    bool badNumber = false;
    for (const QChar c : std::as_const(number)) {
      if (isLineBreak(c)) {
        badNumber = true;
        break;
      }
    }
    if (badNumber || longerThan(number, kMaxShotNumberCharacters))
      result.problems.append(qvtr("第 %lld 行：镜号格式不正确。", qint64(rowNumber)));
    if (numbers.contains(number))
      result.problems.append(qvtr("第 %lld 行：镜号「%@」重复。", qint64(rowNumber), number));
    const QString duration = row.values.value(Field::duration);
    if (!duration.isEmpty() && !ShotInput::parseDuration(duration))
      result.problems.append(
          qvtr("第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。", qint64(rowNumber), duration));
    numbers.insert(number);
    result.rows.append(row);
  }
  if (result.rows.isEmpty()) result.problems.append(qvtr("没有可导入的镜头。"));
  return result;
}

ShotInput Row::makeShotInput() const {
  ShotInput input;
  input.shotNumber = value(Field::number);
  input.content = value(Field::content);
  input.dialogue = value(Field::dialogue);
  input.size = value(Field::size);
  input.movement = value(Field::movement);
  input.focalLength = value(Field::focal);
  input.shootingScene = value(Field::scene);
  input.shootingTime = value(Field::time);
  input.durationText = value(Field::duration);
  input.note = value(Field::note);
  input.tags = ShotTagRules::normalizedTags(ShotTagRules::parseTagList(value(Field::tags)));
  return input;
}

}  // namespace StoryboardTableImport
