// Whole storyboards as producers make them, generated in Word and Excel with the header words of
// each interface language: a title row, a picture per shot in a picture column, scenes merged
// over several rows, blank rows between scenes and a totals row under the durations. Every
// field of every shot and the picture on each are checked.
#include "OfficePackages.h"
#include "TestEnv.h"
#include "import/FeishuDocImport.h"
#include "import/OfficeStoryboardImport.h"
#include "import/StoryboardTableImport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace storyboardfiles {

namespace osi = OfficeStoryboardImport;
namespace sti = StoryboardTableImport;
using officetest::Entry;
using Field = sti::Field;

QString u8(const char *s) { return QString::fromUtf8(s); }

// Columns of the generated table, left to right.
enum Column { number, picture, scene, content, size, movement, focal, time, dialogue, duration, note, columnCount };

// `language` labels failures in the trace; `headers` has to follow the order of Column, because
// the writers look headers up by column index.
struct Words {
  const char *language;
  QStringList headers;  // one per Column
};

QStringList words(std::initializer_list<const char *> list) {
  QStringList out;
  for (const char *w : list) out << QString::fromUtf8(w);
  return out;
}

// The words people head their columns with, in each language.
const QList<Words> &languages() {
  // Tests pick entries by position: 0, 3 and 5 are used directly, and whether an index is even
  // decides the form of the totals field in Word. Add new entries at the end, or those tests
  // change their headers.
  static const QList<Words> all = {
      {"zh-Hans", words({"镜号", "参考图", "场景", "画面内容", "景别", "运镜", "焦段", "场景时段", "台词", "时长", "备注"})},
      // 画面 holding the pictures beside 内容描述 holding the text.
      {"zh-Hans 画面", words({"镜头号", "画面", "场次", "内容描述", "景别", "镜头运动", "焦距", "日夜", "对白", "时长（秒）", "拍摄备注"})},
      {"zh-Hant", words({"鏡號", "參考圖", "拍攝場景", "畫面內容", "景別", "運鏡", "焦段", "時段", "台詞", "時長", "備註"})},
      {"zh-Hant 畫面", words({"鏡號", "畫面", "場次", "內容描述", "景別", "運鏡", "鏡頭", "時段", "對白", "秒數", "備註"})},
      {"zh-Hant 內容", words({"編號", "分鏡圖", "場景", "內容", "景別", "鏡頭運動", "焦距", "日夜", "臺詞", "時長(秒)", "說明"})},
      {"en Picture", words({"Shot", "Picture", "Scene", "Content", "Shot Size", "Camera", "Lens", "Time of Day", "Dialogue", "Duration (s)", "Notes"})},
      {"en Image", words({"Shot No.", "Image", "Scene", "Description", "Size", "Camera Movement", "Focal Length", "Day/Night", "Dialog", "Duration", "Note"})},
      {"en Frame", words({"Shot", "Frame", "Scene", "Action", "Shot size", "Movement", "Lens", "D/N", "Voiceover", "Seconds", "Remarks"})},
      {"en Reference", words({"Shot", "Reference", "Location", "Shot description", "Size", "Camera", "Lens", "Time of day", "Dialogue", "Length", "Comments"})},
      {"en Storyboard", words({"Cut", "Storyboard", "Scene", "Content", "Framing", "Camerawork", "Focal", "Day/Night", "Lines", "Duration", "Notes"})},
      {"ja", words({"カット", "絵コンテ", "シーン", "内容", "サイズ", "カメラ", "レンズ", "時間帯", "セリフ", "秒", "備考"})},
      {"ja 画面内容", words({"カット番号", "画像", "撮影場所", "画面内容", "ショットサイズ", "カメラワーク", "焦点距離", "昼夜", "台詞", "尺", "メモ"})},
      {"ko", words({"컷", "콘티", "씬", "내용", "사이즈", "카메라", "렌즈", "시간대", "대사", "초", "비고"})},
      {"ko 화면 내용", words({"샷 번호", "참고 이미지", "촬영 장소", "화면 내용", "샷 크기", "카메라워크", "초점거리", "낮밤", "대사", "길이", "메모"})},
  };
  return all;
}

// The scene text is kept on every shot, although the writers put it into the file once per scene.
// That makes `cells` the result expected after import as well as the source of the file.
struct Shot {
  QStringList cells;  // one per Column; the picture column empty
};

// `shots` shots in scenes of 2 to 5 shots; a blank row after every scene.
struct Storyboard {
  QList<Shot> shots;
  QList<qsizetype> sceneStarts;  // index of each scene's first shot
  double totalSeconds = 0;
};

// Scene lengths run 2, 3, 4, 5 and repeat, and the last scene is cut to the shots left. 23 shots
// make seven whole scenes; 1000 make 287, the last with a single shot.
Storyboard makeStoryboard(qsizetype count) {
  Storyboard board;
  qsizetype sceneIndex = 0;
  // The inner loop advances k. Since k is below count here, `length` is at least 1 and the outer
  // loop ends.
  for (qsizetype k = 0; k < count;) {
    const qsizetype length = std::min<qsizetype>(2 + sceneIndex % 4, count - k);
    board.sceneStarts << k;
    const QString sceneText = QStringLiteral("INT. DINER %1 / 餐馆 %1").arg(sceneIndex + 1);
    for (qsizetype j = 0; j < length; ++j, ++k) {
      // Gives 1, 2.5, 3, 4.5 and repeats, 11 seconds per four shots. Halves are exact in binary,
      // so the sum carries no rounding error: 61.5 for 23 shots, 2750 for 1000.
      const double seconds = 1 + (k % 4) + (k % 2 ? 0.5 : 0);
      board.totalSeconds += seconds;
      Shot shot;
      // Numbers as people write them, kept as written: "0001", "2A", "3".
      const QString shotNumber = k % 3 == 0   ? QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0'))
                                 : k % 3 == 1 ? QStringLiteral("%1A").arg(k + 1)
                                              : QString::number(k + 1);
      // Must list the values in Column order. The different remainders leave some movement, focal,
      // dialogue and note cells empty, so the checks also notice a value that slips in from a
      // neighbouring shot. Shot 2, for instance, has no movement, dialogue or note. The quotation
      // marks in the dialogue exercise escaping.
      shot.cells = {shotNumber, QString(), sceneText, QStringLiteral("Rain on the glass %1 雨打在玻璃上").arg(k + 1),
                    k % 3 ? u8("中景") : QStringLiteral("CU"), k % 3 == 2 ? QString() : k % 3 ? u8("推") : QStringLiteral("Dolly in"),
                    k % 4 ? QStringLiteral("35mm") : QString(), k % 2 ? u8("夜 NIGHT") : u8("日"),
                    k % 2 ? QStringLiteral("\"Not tonight.\" %1").arg(k) : QString(), QString::number(seconds),
                    k % 5 ? QString() : u8("留意反光 %1").arg(k)};
      board.shots << shot;
    }
    ++sceneIndex;
  }
  return board;
}

// The HTML entities this produces for <, >, & and the double quote are also predefined in XML, so
// they are valid in both kinds of package.
QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// One letter only, which covers columns 0 to 25. The table's last column, index 10, is K.
QString columnName(int c) { return QString(QChar(u'A' + c)); }

// File names count from 1 while relationship ids count from 0: shot 0 has id p0 and file
// shot1.png.
QString pictureName(qsizetype shot) { return QStringLiteral("shot%1.png").arg(shot + 1); }

// Each picture is encoded once and kept, so files and checks use the same bytes. The hue moves 7
// degrees per shot and repeats only after 360 shots, so a picture landing on a neighbouring shot
// is noticed. The reference points into the hash: use or copy it before the next call, which may
// insert and move the entries.
const QByteArray &pictureBytes(qsizetype shot) {
  static QHash<qsizetype, QByteArray> made;
  auto it = made.find(shot);
  if (it == made.end()) it = made.insert(shot, officetest::png(QColor::fromHsv(int(shot * 7 % 360), 180, 200), 12, 8));
  return *it;
}

bool isSceneStart(const Storyboard &board, qsizetype shot) { return board.sceneStarts.contains(shot); }

// `start` must be the first shot of a scene. The last scene has no successor, so it runs to the
// end of the shots. With scenes starting at 0, 2 and 5, the one at 2 has 3 shots.
qsizetype sceneLength(const Storyboard &board, qsizetype start) {
  const qsizetype index = board.sceneStarts.indexOf(start);
  const qsizetype next = index + 1 < board.sceneStarts.size() ? board.sceneStarts.at(index + 1) : board.shots.size();
  return next - start;
}

QString totalLabel() { return u8("合计（数值时长）"); }

// The front part of a scene heading. Both writers append the scene text to it and expectEveryShot
// builds its expectation the same way, giving "SCENE 1 — INT. DINER 1 / 餐馆 1". `start` must be the
// first shot of a scene.
QString headingText(const Storyboard &board, qsizetype start) {
  return QStringLiteral("SCENE %1 — ").arg(board.sceneStarts.indexOf(start) + 1);
}

// Sheet rows: title (merged across), header, scenes each followed by a blank row, totals. With
// `headings`, each scene opens with a row merged across holding its scene, none in the column.
QByteArray excelStoryboard(const Storyboard &board, const QStringList &headers, bool headings = false) {
  QString data, merges, anchors, rels;
  QList<Entry> media;
  const auto textCell = [](int column, qsizetype row, const QString &text) {
    // An inline string keeps the text in the cell itself, so the package needs no shared strings
    // part. The text is filled in last, so a percent sign followed by a digit in it is not taken
    // for a placeholder.
    return QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
        .arg(columnName(column))
        .arg(row)
        .arg(escaped(text));
  };
  qsizetype row = 1;
  data += QStringLiteral("<row r=\"1\">") + textCell(0, 1, QStringLiteral("NIGHT DINER — Storyboard 分镜")) + QStringLiteral("</row>");
  merges += QStringLiteral("<mergeCell ref=\"A1:%11\"/>").arg(columnName(columnCount - 1));
  ++row;
  data += QStringLiteral("<row r=\"2\">");
  for (int c = 0; c < columnCount; ++c) data += textCell(c, 2, headers.at(c));
  data += QStringLiteral("</row>");
  const qsizetype firstShotRow = 3;
  for (qsizetype k = 0; k < board.shots.size(); ++k) {
    // A blank row is just a skipped number; no row element is written for it. Shots 0 and 1 stand
    // in rows 3 and 4, row 5 is missing, and shot 2 stands in row 6.
    if (k > 0 && isSceneStart(board, k)) ++row;  // the blank row after a scene
    if (headings && isSceneStart(board, k)) {
      ++row;
      data += QStringLiteral("<row r=\"%1\">").arg(row) +
              textCell(0, row, headingText(board, k) + board.shots.at(k).cells.at(scene)) + QStringLiteral("</row>");
      merges += QStringLiteral("<mergeCell ref=\"A%1:%2%1\"/>").arg(QString::number(row), columnName(columnCount - 1));
    }
    ++row;
    const Shot &shot = board.shots.at(k);
    data += QStringLiteral("<row r=\"%1\">").arg(row);
    for (int c = 0; c < columnCount; ++c) {
      if (c == picture) continue;
      // Only the first shot of a scene carries the text, and the merged range below extends it
      // over the others. With headings the column stays empty and the heading row is the one
      // source of the scene.
      if (c == scene && (headings || !isSceneStart(board, k))) continue;
      // Empty cells are left out of the row, so a reader has to place the cells by their reference
      // and not by counting them.
      if (shot.cells.at(c).isEmpty()) continue;
      static const QRegularExpression plainNumber(QStringLiteral("^[1-9][0-9]*$"));
      // The shot number "3" becomes a numeric cell, while "0001" and "2A" stay text, because a
      // number would lose the leading zeros. Durations are always numeric, including those with a
      // fraction such as 2.5.
      if (plainNumber.match(shot.cells.at(c)).hasMatch() || c == duration)
        data += QStringLiteral("<c r=\"%1%2\"><v>%3</v></c>").arg(columnName(c)).arg(row).arg(shot.cells.at(c));
      else
        data += textCell(c, row, shot.cells.at(c));
    }
    data += QStringLiteral("</row>");
    // The range includes its first row, hence the minus one: a scene of two shots starting in row
    // 3 merges C3:C4. A scene of one shot gives a range of a single cell.
    if (isSceneStart(board, k) && !headings)
      merges += QStringLiteral("<mergeCell ref=\"%1%2:%1%3\"/>").arg(columnName(scene)).arg(row).arg(row + sceneLength(board, k) - 1);
    // A picture belongs to no cell; the anchor alone ties it to its shot. Anchor positions count
    // from 0, so column 1 is B and sheet row 3 is written as 2.
    anchors += QStringLiteral("<xdr:twoCellAnchor><xdr:from><xdr:col>%1</xdr:col><xdr:row>%2</xdr:row></xdr:from>"
                              "<xdr:pic><a:blip r:embed=\"p%3\"/></xdr:pic></xdr:twoCellAnchor>")
                   .arg(int(picture))
                   .arg(row - 1)
                   .arg(k);
    // The target is relative to the drawing part in xl/drawings, so it resolves to
    // xl/media/shot1.png for shot 0. That full path is the token expectEveryShot looks for.
    rels += officetest::rel(QStringLiteral("p%1").arg(k), QStringLiteral("../media/") + pictureName(k));
    media.append({QStringLiteral("xl/media/") + pictureName(k), pictureBytes(k), false});
  }
  // No blank row comes before the totals, so the row above is the last shot's. For 23 shots with
  // six blank rows between scenes that is row 31, and the formula in row 32 reads SUM(J3:J31),
  // with 61.5 stored beside it as the result.
  ++row;
  data += QStringLiteral("<row r=\"%1\">").arg(row) + textCell(0, row, totalLabel()) +
          QStringLiteral("<c r=\"%1%2\"><f>SUM(%1%3:%1%4)</f><v>%5</v></c>")
              .arg(columnName(duration))
              .arg(row)
              .arg(firstShotRow)
              .arg(row - 1)
              .arg(board.totalSeconds) +
          QStringLiteral("</row>");
  // Pictures are reached in two steps: the sheet's relationship d1 leads to this drawing, and the
  // drawing's own relationships lead to the media files.
  media.append({QStringLiteral("xl/drawings/drawing1.xml"),
                (QStringLiteral("<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">") + anchors + QStringLiteral("</xdr:wsDr>")).toUtf8()});
  media.append({QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
                (QStringLiteral("<Relationships>") + rels + QStringLiteral("</Relationships>")).toUtf8()});
  return officetest::xlsx(data, {}, media, QStringLiteral("<mergeCells>%1</mergeCells>").arg(merges),
                          officetest::rel("d1", "../drawings/drawing1.xml"));
}

// Each line of the text becomes a paragraph. Splitting an empty text yields one empty line, so an
// empty cell still has the paragraph that Word requires. `properties` is markup and goes in
// unescaped.
QString wordCell(const QString &text, const QString &properties = {}) {
  QString paragraphs;
  for (const QString &line : text.split(u'\n'))
    paragraphs += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(escaped(line));
  return QStringLiteral("<w:tc><w:tcPr>%1</w:tcPr>%2</w:tc>").arg(properties, paragraphs);
}

// The same table in Word: the title row spans the table, scenes are merged vertically, the totals
// cell is a formula field (simple in odd boards, complex in even ones).
QByteArray wordStoryboard(const Storyboard &board, const QStringList &headers, bool simpleField, bool headings = false) {
  QString body = QStringLiteral("<w:tbl><w:tr>") +
                 wordCell(QStringLiteral("NIGHT DINER — Storyboard 分镜"), QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(int(columnCount))) +
                 QStringLiteral("</w:tr><w:tr>");
  for (int c = 0; c < columnCount; ++c) body += wordCell(headers.at(c));
  body += QStringLiteral("</w:tr>");
  QString rels;
  QList<Entry> media;
  for (qsizetype k = 0; k < board.shots.size(); ++k) {
    // Here the blank row really exists, with eleven empty cells, unlike in the sheet, where it is
    // a gap in the numbering.
    if (k > 0 && isSceneStart(board, k)) {
      body += QStringLiteral("<w:tr>");
      for (int c = 0; c < columnCount; ++c) body += wordCell(QString());
      body += QStringLiteral("</w:tr>");
    }
    if (headings && isSceneStart(board, k))
      body += QStringLiteral("<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"%1\"/></w:tcPr><w:p><w:r><w:rPr><w:b/></w:rPr>"
                             "<w:t xml:space=\"preserve\">%2</w:t></w:r></w:p></w:tc></w:tr>")
                  .arg(int(columnCount))
                  .arg(escaped(headingText(board, k) + board.shots.at(k).cells.at(scene)));
    body += QStringLiteral("<w:tr>");
    const Shot &shot = board.shots.at(k);
    for (int c = 0; c < columnCount; ++c) {
      if (c == picture) {
        body += QStringLiteral("<w:tc><w:p><w:r><w:drawing><a:blip r:embed=\"p%1\"/></w:drawing></w:r></w:p></w:tc>").arg(k);
      } else if (c == scene && headings) {
        // The cell is written although it is empty: Word cells have no reference, so leaving one
        // out would shift the rest of the row to the left.
        body += wordCell(QString());
      } else if (c == scene) {
        // "restart" opens a vertically merged cell and the bare element continues it. The
        // continuing cells hold no text, so the scene must be carried down from the first shot of
        // the scene.
        body += isSceneStart(board, k) ? wordCell(shot.cells.at(c), QStringLiteral("<w:vMerge w:val=\"restart\"/>"))
                                       : wordCell(QString(), QStringLiteral("<w:vMerge/>"));
      } else {
        body += wordCell(shot.cells.at(c));
      }
    }
    body += QStringLiteral("</w:tr>");
    rels += officetest::rel(QStringLiteral("p%1").arg(k), QStringLiteral("media/") + pictureName(k));
    media.append({QStringLiteral("word/media/") + pictureName(k), pictureBytes(k), false});
  }
  body += QStringLiteral("<w:tr>") + wordCell(totalLabel());
  for (int c = 1; c < columnCount; ++c) {
    if (c != duration) {
      body += wordCell(QString());
    } else if (simpleField) {
      // The simple field keeps its instruction in an attribute and wraps the result, so the total
      // is the only text inside the cell.
      body += QStringLiteral("<w:tc><w:p><w:fldSimple w:instr=\" =SUM(ABOVE) \"><w:r><w:t>%1</w:t></w:r></w:fldSimple></w:p></w:tc>")
                  .arg(board.totalSeconds);
    } else {
      // The complex field spreads over several runs: begin, instruction, separator, result, end.
      // The instruction is element text here, and it must not be read as part of the cell's value.
      body += QStringLiteral("<w:tc><w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> =SUM(ABOVE) "
                             "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>%1</w:t></w:r>"
                             "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:tc>")
                  .arg(board.totalSeconds);
    }
  }
  body += QStringLiteral("</w:tr></w:tbl>");
  return officetest::docx(body, rels, media);
}

// The file is closed when `f` goes out of scope, before the caller gets to open the path. Tests
// reuse file names, and truncating keeps the tail of a longer earlier file out of the new one.
QString writeFile(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + u'/' + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
  return path;
}

// Gives the message describe makes of the exception, or an empty string when the import succeeds.
QString importFailure(const QString &path) {
  try {
    osi::extractImages(path, TestEnv::tempDir());
  } catch (const std::exception &e) {
    return osi::describe(e);
  }
  return {};
}

// Compares an import with the board it was generated from. The sizes are asserted first because
// the loop indexes both lists by shot; a failed assertion leaves this function, not the calling
// test. Equal sizes also prove that the title, header, blank, heading and totals rows did not
// become shots.
void expectEveryShot(const osi::ImportResult &result, const Storyboard &board, bool word, bool headings = false) {
  const auto &story = result.storyboard;
  EXPECT_EQ(story.title, QStringLiteral("NIGHT DINER — Storyboard 分镜"));
  EXPECT_TRUE(story.issues.isEmpty()) << story.issues.join(u'|').toStdString();
  EXPECT_TRUE(story.ignoredHeaders.isEmpty()) << story.ignoredHeaders.join(u'|').toStdString();
  ASSERT_EQ(story.rows.size(), board.shots.size());
  ASSERT_EQ(story.imageTokens.size(), board.shots.size());
  // The picture column is missing here because its text is empty; it is checked through the image
  // tokens below.
  const QList<QPair<Column, Field>> fields = {
      {number, Field::number}, {scene, Field::scene},       {content, Field::content},   {size, Field::size},
      {movement, Field::movement}, {focal, Field::focal},   {time, Field::time},         {dialogue, Field::dialogue},
      {duration, Field::duration}, {note, Field::note}};
  const QString folder = word ? QStringLiteral("word/media/") : QStringLiteral("xl/media/");
  for (qsizetype k = 0; k < board.shots.size(); ++k) {
    SCOPED_TRACE(k);
    const auto &row = story.rows.at(k);
    for (const auto &pair : fields) {
      QString expected = board.shots.at(k).cells.at(pair.first);
      if (headings && pair.first == scene) {
        qsizetype start = 0;
        // Finds the last scene that starts at or before shot k. With starts 0, 2 and 5, shot 3
        // belongs to the scene at 2, so its heading begins with "SCENE 2".
        for (const qsizetype s : board.sceneStarts)
          if (s <= k) start = s;
        expected = headingText(board, start) + expected;
      }
      EXPECT_EQ(row.value(pair.second), expected) << int(pair.first);
    }
    // No generated header names tags, so a value here would have come from a column that was
    // misread.
    EXPECT_EQ(row.value(Field::tags), QString());
    const QString path = folder + pictureName(k);
    // Exactly one picture per shot, named by its path inside the package. That path is also the
    // key under which the result lists the extracted file.
    ASSERT_EQ(story.imageTokens.at(k), QStringList{path});
    QFile written(result.files.value(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
    // Equal bytes show that the picture came out unchanged and belongs to this shot.
    EXPECT_EQ(written.readAll(), pictureBytes(k));
  }
}

TEST(StoryboardFiles, EveryLanguagesHeaderWordsImportEveryFieldAndPicture) {
  const Storyboard board = makeStoryboard(23);
  for (qsizetype l = 0; l < languages().size(); ++l) {
    const Words &words = languages().at(l);
    for (const bool word : {false, true}) {
      SCOPED_TRACE(std::string(words.language) + (word ? " docx" : " xlsx"));
      // Lists at even positions get the simple totals field and those at odd positions the complex
      // one, so both forms are read within the one loop.
      const QByteArray bytes = word ? wordStoryboard(board, words.headers, l % 2 == 0) : excelStoryboard(board, words.headers);
      const auto result = osi::extractImages(writeFile(word ? QStringLiteral("lang.docx") : QStringLiteral("lang.xlsx"), bytes),
                                             TestEnv::tempDir());
      expectEveryShot(result, board, word);
    }
  }
}

TEST(StoryboardFiles, AThousandShotsImportOneMoreIsRefusedWhole) {
  const QStringList &headers = languages().at(3).headers;
  for (const bool word : {false, true}) {
    SCOPED_TRACE(word ? "docx" : "xlsx");
    const QString name = word ? QStringLiteral("big.docx") : QStringLiteral("big.xlsx");
    // Blank rows between scenes and the title, header and totals rows do not count.
    const Storyboard thousand = makeStoryboard(1000);
    const QString path = writeFile(name, word ? wordStoryboard(thousand, headers, true) : excelStoryboard(thousand, headers));
    expectEveryShot(osi::extractImages(path, TestEnv::tempDir()), thousand, word);

    // One shot above the limit. The message must say 1001, which it would not if blank, title,
    // header or totals rows were counted.
    const Storyboard over = makeStoryboard(1001);
    EXPECT_EQ(importFailure(writeFile(name, word ? wordStoryboard(over, headers, true) : excelStoryboard(over, headers))),
              u8("这份分镜表有 1001 个镜头，每次最多导入 1000 个。请把表格拆成几个文件，分批导入。"));
  }
}

// Word's and Excel's scene headings, one cell merged across the table: each is the scene of the
// shots under it, no shot, and not counted against the limit, with or without a scene column.
TEST(StoryboardFiles, RowsMergedAcrossAreSceneHeadingsOfTheShotsUnderThem) {
  const Storyboard thousand = makeStoryboard(1000);
  // 1000 shots give 287 headings. Counted as shots they would make 1287 and exceed the limit, so
  // this import succeeds only if headings are left out of the count.
  ASSERT_GT(thousand.sceneStarts.size(), 200);
  QStringList withoutSceneColumn = languages().at(0).headers;
  // The header is blanked but the column stays in the table with empty cells, so the scene can
  // come from the headings alone. The blank header must not be reported as ignored either.
  withoutSceneColumn[scene] = QString();
  for (const QStringList &headers : {languages().at(5).headers, withoutSceneColumn}) {
    for (const bool word : {false, true}) {
      SCOPED_TRACE(headers.at(scene).toStdString() + (word ? " docx" : " xlsx"));
      const QString name = word ? QStringLiteral("headings.docx") : QStringLiteral("headings.xlsx");
      const QString path = writeFile(name, word ? wordStoryboard(thousand, headers, true, true)
                                                : excelStoryboard(thousand, headers, true));
      expectEveryShot(osi::extractImages(path, TestEnv::tempDir()), thousand, word, true);
    }
  }
}

TEST(StoryboardFiles, HeaderWordsOfPictureColumnsAndScenes) {
  // `fields` holds the expected guess for the header at the same position; Field::ignore means the
  // column is not read as text.
  struct Case {
    QStringList headers;
    QList<Field> fields;
  };
  // The guess depends on the whole header row, not on single words. "Picture" is ignored beside
  // "Content" but is the content when no other column names it, and "Location" is the scene only
  // where no "Scene" column is present.
  const QList<Case> cases = {
      {{u8("Shot"), u8("Picture"), u8("Content")}, {Field::number, Field::ignore, Field::content}},
      {{u8("Image"), u8("Frame"), u8("Reference"), u8("Storyboard"), u8("Description")},
       {Field::ignore, Field::ignore, Field::ignore, Field::ignore, Field::content}},
      {{u8("Scene"), u8("Location"), u8("Action")}, {Field::scene, Field::ignore, Field::content}},
      {{u8("Location"), u8("Shot description")}, {Field::scene, Field::content}},
      // Tables this application exported in English before headed the content "Picture".
      {{u8("Shot"), u8("Picture"), u8("Duration (s)"), u8("Notes")}, {Field::number, Field::content, Field::duration, Field::note}},
      {{u8("参考图"), u8("參考圖"), u8("参考画像"), u8("참고 이미지"), u8("画面内容")},
       {Field::ignore, Field::ignore, Field::ignore, Field::ignore, Field::content}},
      {{u8("尺(秒)"), u8("길이(초)"), u8("時長(秒)"), u8("画面内容")}, {Field::duration, Field::duration, Field::duration, Field::content}},
      // A frame count is no duration: beside the seconds it is left out, not a second duration.
      {words({"場次", "鏡號", "畫面", "內容描述", "對白", "運鏡", "鏡頭", "格數", "秒數", "備註"}),
       {Field::scene, Field::number, Field::ignore, Field::content, Field::dialogue, Field::movement, Field::focal,
        Field::ignore, Field::duration, Field::note}},
      // Without a plainer word beside it, 畫面 is the content.
      {words({"鏡號", "畫面", "秒"}), {Field::number, Field::content, Field::duration}},
      {words({"シーン", "カット", "カメラ", "レンズ", "秒", "内容"}),
       {Field::scene, Field::number, Field::movement, Field::focal, Field::duration, Field::content}},
      // Two columns naming the content equally plainly are both kept, for the user to choose.
      {words({"Content", "Content"}), {Field::content, Field::content}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.headers.join(u'|').toStdString());
    EXPECT_EQ(sti::guessFields(c.headers), c.fields);
  }
}

// No content column among the headers of a file: the issue names the headers found and the words
// a content column is headed with.
TEST(StoryboardFiles, WithoutAContentColumnTheHeadersFoundAndTheWordsExpectedAreNamed) {
  using Doc = FeishuDocImport::Document;
  // Builds the storyboard directly, without a package. The one data row holds text, so the empty
  // result is due to the headers and not to an empty table.
  const auto story = FeishuDocImport::makeStoryboard(QStringLiteral("t"), words({"Cena", "Ação"}),
                                                     {Doc::Row{{QStringLiteral("1"), QStringLiteral("x")}, {}}});
  EXPECT_TRUE(story.rows.isEmpty());
  EXPECT_EQ(story.issues, QStringList{u8("请至少选择一列作为画面内容。")});
  ASSERT_EQ(story.notices.size(), 1);
  EXPECT_TRUE(story.notices.at(0).contains(u8("Cena、Ação"))) << story.notices.at(0).toStdString();
  // Words of several languages are expected in the same notice, whatever language the file's
  // headers are in.
  for (const char *expected : {"画面内容", "內容描述", "description", "内容", "내용"})
    EXPECT_TRUE(story.notices.at(0).contains(u8(expected))) << expected;
}

// Which columns are pictures: a column of pictures only is no text column even when its header
// names a field; a column of text and pictures keeps its text, and its pictures reach the shot.
TEST(StoryboardFiles, ColumnsHoldingPicturesAreNeverTakenForText) {
  using Doc = FeishuDocImport::Document;
  const QStringList headers{u8("镜号"), u8("画面"), u8("内容"), u8("备注")};
  // A row is two parallel lists: the text per column, then the picture names per column. The
  // second column has pictures and no text, while the note of the first row has both.
  const QList<Doc::Row> rows = {
      {{QStringLiteral("1"), QString(), u8("街角"), u8("见图")}, {{}, {QStringLiteral("a.png")}, {}, {QStringLiteral("n.png")}}},
      {{QStringLiteral("2"), QString(), u8("霓虹"), QString()}, {{}, {QStringLiteral("b.png")}, {}, {}}},
  };
  const auto story = FeishuDocImport::makeStoryboard(QStringLiteral("t"), headers, rows);
  EXPECT_TRUE(story.issues.isEmpty()) << story.issues.join(u'|').toStdString();
  ASSERT_EQ(story.rows.size(), 2);
  EXPECT_EQ(story.rows.at(0).value(Field::content), u8("街角"));
  EXPECT_EQ(story.rows.at(0).value(Field::note), u8("见图"));
  // The pictures of a row are gathered from its columns from left to right, so a.png from the
  // picture column comes before n.png from the note.
  EXPECT_EQ(story.imageTokens, (QList<QStringList>{{QStringLiteral("a.png"), QStringLiteral("n.png")}, {QStringLiteral("b.png")}}));
}

}  // namespace storyboardfiles
