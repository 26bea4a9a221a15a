// Exported PDFs keep their text as text with embedded fonts, paginate as laid out, print through
// QPrinter, and leave a picture of their first page under build/screenshots.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/BoardPDFExport.h"
#include "model/ProjectCustomColumn.h"
#include "platform/LanguagePreferences.h"
#include "richtext/RichTextFonts.h"
#include "sync/ReferenceImageFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

using namespace ExportTest;

QImage testPicture(QColor color, int w = 640, int h = 360) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(color);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, Qt::white);
  return img;
}

struct Board {
  BoardSheetSummary summary;
  QList<BoardShotSnapshot> shots;
  BoardImages images;
};

Board boardOf(Fixture &fx) {
  Board b;
  const QList<Shot *> shots = fx.project->orderedShots();
  b.summary = BoardSheetSummary::make(*fx.project, shots, std::nullopt, QDateTime::currentDateTime());
  for (Shot *s : shots) b.shots << BoardShotSnapshot::make(*s, fx.project->activeCustomColumns(), 3);
  for (const auto &s : b.shots) {
    b.images.images.insert(s.id, testPicture(QColor(0x2F, 0x6F, 0xD6)));
    b.images.extra.insert(s.id, {testPicture(Qt::darkGreen), std::nullopt});
  }
  return b;
}

// Saves a picture of the PDF's first page (pdftoppm) under build/screenshots. The page is drawn
// into a folder of its own and then renamed into place: the suite runs as several ctest entries
// at once (displays, scales), each saving the same names.
void savePicture(const QString &pdf, const QString &name) {
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  QTemporaryDir own(dir + QStringLiteral("/.page-XXXXXX"));
  ASSERT_TRUE(own.isValid());
  const auto run = runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                        QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                        own.filePath(name)});
  ASSERT_EQ(run.exitCode, 0);
  const QString drawn = own.filePath(name + QStringLiteral(".png"));
  const QImage shot(drawn);
  ASSERT_FALSE(shot.isNull());
  // Content, not a blank page: some pixels are far from white.
  int dark = 0;
  for (int y = 0; y < shot.height(); y += 4)
    for (int x = 0; x < shot.width(); x += 4) dark += qGray(shot.pixel(x, y)) < 128;
  EXPECT_GT(dark, 50) << name.toStdString();
  const QString target = dir + QLatin1Char('/') + name + QStringLiteral(".png");
  EXPECT_EQ(::rename(QFile::encodeName(drawn).constData(), QFile::encodeName(target).constData()), 0) << target.toStdString();
}

void expectTextAndFonts(const QString &path, const QStringList &texts) {
  const QString text = pdfText(path);
  for (const QString &t : texts) EXPECT_TRUE(text.contains(t)) << t.toStdString() << " missing in\n" << text.toStdString();
  const QStringList fonts = pdfFontRows(path);
  EXPECT_FALSE(fonts.isEmpty());
  for (const QString &row : fonts) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // name type encoding emb sub uni object ID: "emb" is the fifth column from the end.
    ASSERT_GE(cols.size(), 7);
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << row.toStdString();
  }
}

// Quotes in Latin text are drawn in a Latin face (a CJK face gives them full width and the text
// reads back "Kenji’ s"), quotes in Chinese keep the CJK face, and emoji are drawn.
TEST(PdfText, LatinQuotesInALatinFaceAndEmojiDrawn) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quotes.pdf"));
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter p(&writer);
    render::drawRunsParagraph(p, {{QStringLiteral("Kenji’s “lantern” doesn’t. 他说“你好”"), {14}, Qt::black}}, 20, 20, 520, 2);
    render::drawRunsParagraph(p, {{QStringLiteral("Cut \U0001F34E here"), {14}, Qt::black}}, 20, 80, 520, 1);
    render::drawFittedLine(p, QStringLiteral("Lena’s “note”"), {14}, Qt::black, 20, 140, 520, Qt::AlignRight);
    render::drawRunsParagraph(p, {{QStringLiteral("Kenjis Lenas"), {14}, Qt::black}}, 20, 200, 520, 1);
    render::drawFittedLine(p, QStringLiteral("Label \U0001F34E"), {14}, Qt::black, 20, 240, 520);
  }
  const QString text = pdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("Kenji’s “lantern” doesn’t."))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("他说“你好”"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Lena’s “note”"))) << text.toStdString();
  // Glyph widths: the apostrophe adds a Latin one's width (under half the size), not a full em.
  QHash<QString, double> widths;
  const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}).out;
  static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const auto m = it.next();
    widths.insert(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
  }
  for (const auto &[quoted, plain] : {std::pair{"Kenji&#8217;s", "Kenjis"}, std::pair{"Lena&#8217;s", "Lenas"}}) {
    const QString q = widths.contains(QString::fromUtf8(quoted)) ? QString::fromUtf8(quoted) : QString::fromUtf8(quoted).replace(QStringLiteral("&#8217;"), QStringLiteral("’"));
    ASSERT_TRUE(widths.contains(q) && widths.contains(QString::fromLatin1(plain))) << boxes.toStdString();
    EXPECT_LT(widths.value(q) - widths.value(QString::fromLatin1(plain)), 7.0) << plain;
  }
  const QStringList fonts = pdfFontRows(path);
  const QString latin = RichTextFonts::latinPunctuationFamily().remove(u' ');
  EXPECT_TRUE(!latin.isEmpty() && fonts.join(u'\n').contains(latin)) << fonts.join(u'\n').toStdString();
  const QString png = dir.filePath(QStringLiteral("quotes"));
  ASSERT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                 QStringLiteral("-singlefile"), path, png})
                .exitCode,
            0);
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  const auto coloured = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < std::min(page.height(), bottom); ++y)
      for (int x = 0; x < page.width(); ++x) n += QColor(page.pixel(x, y)).hsvSaturation() > 100;
    return n;
  };
  EXPECT_GT(coloured(60, 110), 20) << "the emoji of a paragraph is drawn in colour";
  EXPECT_GT(coloured(235, 270), 20) << "the emoji of a line is drawn in colour";
}

TEST(BoardPdf, KeepsEveryScriptAsTextWithEmbeddedFonts) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx;
  fx.addMultilingualShots();
  const Board b = boardOf(fx);
  QTemporaryDir dir;
  for (auto o : {BoardPageOrientation::landscape, BoardPageOrientation::portrait}) {
    for (bool all : {false, true}) {
      BoardExportOptions options{BoardGridDensity::threeByTwo, o, true, all};
      const auto bytes = BoardPDFExport::makeData(b.summary, b.shots, b.images, options);
      ASSERT_TRUE(bytes);
      const QString path = writeTemp(dir, QStringLiteral("board-%1-%2.pdf").arg(rawValue(o)).arg(all), *bytes);
      expectTextAndFonts(path, {kChinese, kJapanese, kKorean, kLatin, kEmoji, QStringLiteral("多语言项目"),
                                QStringLiteral("STORYBOARD"), QStringLiteral("镜头 1")});
      const auto board = BoardPDFExport::prepare(b.summary, b.shots, b.images, options);
      EXPECT_EQ(pdfPageCount(path), board.layout.pageCount());
      if (all) {
        EXPECT_TRUE(pdfText(path).contains(QStringLiteral("参考图 2/3")));
      }
      if (!all && o == BoardPageOrientation::landscape) savePicture(path, QStringLiteral("export-board"));
    }
  }
  const QString info = runTool(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("board-landscape-0.pdf"))}).out;
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +Quorvane\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("多语言项目")));
}

// The pictures of a board PDF are read from their files for the size they are drawn at, with
// pixels to spare: sharp on a screen of twice the pixels (144 a inch at full size) and in print,
// whatever scale the application itself runs at (this test runs again at 2x).
TEST(BoardPdf, PicturesSharpOnAScreenOfTwiceThePixels) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx;
  QTemporaryDir dir;
  // A large photo with fine stripes, and a small one already smaller than it is drawn.
  const auto photo = [&dir](const QString &name, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int x = 0; x < size.width(); x += 4) p.fillRect(x, 0, 2, size.height(), QColor(0x2F, 0x6F, 0xD6));
    p.end();
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
  };
  Shot *large = fx.addShot(QStringLiteral("大图"));
  Shot *small = fx.addShot(QStringLiteral("小图"));
  const QString largePath = photo(QStringLiteral("large.png"), QSize(3000, 2000));
  const QString smallPath = photo(QStringLiteral("small.png"), QSize(120, 80));
  large->setRefImagePaths({largePath});
  small->setRefImagePaths({smallPath});
  ReferenceImageFiles::trustLocalPath(large->remoteID(), largePath);
  ReferenceImageFiles::trustLocalPath(small->remoteID(), smallPath);
  const QList<Shot *> shots = fx.project->orderedShots();
  QList<BoardShotSnapshot> snapshots;
  for (Shot *s : shots) snapshots << BoardShotSnapshot::make(*s, fx.project->activeCustomColumns(), 3);
  const BoardExportOptions options{BoardGridDensity::threeByTwo, BoardPageOrientation::landscape, true, false};
  StoryboardBoardRenderer board = BoardPDFExport::prepare(
      BoardSheetSummary::make(*fx.project, shots, std::nullopt, QDateTime::currentDateTime()), snapshots, {}, options);
  board.references = ReferencePictures::of(BoardExport::referenceLists(shots, false));
  const auto bytes = pdfdoc::write(boardPageSize(options.orientation), board.summary.projectName, board.layout.pageCount(),
                                   [&](int page, QPainter &p) { board.drawPage(page, p); });
  ASSERT_TRUE(bytes);
  const QString path = writeTemp(dir, QStringLiteral("pictures.pdf"), *bytes);
  // pdfimages -list: page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
  const QStringList rows = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).out.split(u'\n', Qt::SkipEmptyParts);
  QList<int> ppi, widths;
  for (const QString &row : rows.mid(2)) {
    const QStringList cols = row.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 14) << row.toStdString();
    if (cols[2] != QLatin1String("image")) continue;  // soft masks
    widths << cols[3].toInt();
    ppi << cols[12].toInt();
  }
  ASSERT_EQ(ppi.size(), 2) << rows.join(u'\n').toStdString();
  // The large one is read down to about three pixels a point (216 a inch), not the whole photo
  // and not a screen's worth; the small one is embedded whole, never scaled up.
  EXPECT_GE(std::max(ppi[0], ppi[1]), 200);
  EXPECT_LE(std::max(ppi[0], ppi[1]), 240);
  EXPECT_LT(std::max(widths[0], widths[1]), 3000);
  EXPECT_EQ(std::min(widths[0], widths[1]), 120);
  savePicture(path, QStringLiteral("export-board-pictures"));
}

// A shot with a size and movement line keeps its tags on the card, as the shot list and the app
// show them, in every grid and orientation.
TEST(BoardPdf, TagsStayBesideTheSizeAndMovementLine) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx(QStringLiteral("标签项目"));
  Shot *shot = fx.addShot(QStringLiteral("小巷里，主角撑伞走来，停在路灯下。"), ShotStatus::pending,
                          QStringLiteral("今天一定要说。"), 4.0);
  shot->setSize(QStringLiteral("全景"));
  shot->setMovement(QStringLiteral("固定"));
  shot->setShootingScene(QStringLiteral("小巷"));
  shot->setNote(QStringLiteral("B 机位"));
  shot->setTags({QStringLiteral("外景"), QStringLiteral("夜戏")});
  const Board b = boardOf(fx);
  ASSERT_FALSE(b.shots.first().metaLine.isEmpty());
  QTemporaryDir dir;
  for (auto density : {BoardGridDensity::twoByTwo, BoardGridDensity::threeByTwo, BoardGridDensity::threeByThree})
    for (auto o : {BoardPageOrientation::landscape, BoardPageOrientation::portrait}) {
      BoardExportOptions options{density, o, true, false};
      const auto bytes = BoardPDFExport::makeData(b.summary, b.shots, b.images, options);
      ASSERT_TRUE(bytes);
      const QString name = QStringLiteral("tags-%1-%2.pdf").arg(int(density)).arg(rawValue(o));
      const QString path = writeTemp(dir, name, *bytes);
      const QString text = pdfText(path).simplified();
      EXPECT_TRUE(text.contains(QStringLiteral("外景、夜戏"))) << name.toStdString() << "\n" << text.toStdString();
      if (density == BoardGridDensity::threeByThree && o == BoardPageOrientation::landscape)
        savePicture(path, QStringLiteral("export-board-tags"));
    }
}

TEST(BoardPdf, EmptyBoardIsOnePageWithItsNote) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx(QStringLiteral("空项目"));
  const Board b = boardOf(fx);
  const auto bytes = BoardPDFExport::makeData(b.summary, b.shots, b.images, {});
  ASSERT_TRUE(bytes);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("empty.pdf"), *bytes);
  EXPECT_EQ(pdfPageCount(path), 1);
  const QString text = pdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("暂无镜头")));
  EXPECT_TRUE(text.contains(QStringLiteral("第 1 页 / 共 1 页")));
}

TEST(BoardPdf, ManyShotsPaginateWithRunningHeaders) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx(QStringLiteral("长项目"));
  for (int i = 0; i < 20; ++i) fx.addShot(QStringLiteral("第%1镜 画面内容").arg(i + 1));
  const Board b = boardOf(fx);
  BoardExportOptions options{BoardGridDensity::threeByThree, BoardPageOrientation::landscape, false, false};
  const auto board = BoardPDFExport::prepare(b.summary, b.shots, b.images, options);
  const auto bytes = BoardPDFExport::makeData(b.summary, b.shots, b.images, options);
  ASSERT_TRUE(bytes);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("long.pdf"), *bytes);
  ASSERT_GE(board.layout.pageCount(), 2);
  EXPECT_EQ(pdfPageCount(path), board.layout.pageCount());
  const QString page2 = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                              QStringLiteral("2"), path, QStringLiteral("-")}).out;
  EXPECT_TRUE(page2.contains(QStringLiteral("长项目")));
  EXPECT_TRUE(page2.contains(QStringLiteral("全部镜头")));
  EXPECT_FALSE(page2.contains(QStringLiteral("STORYBOARD")));
  for (int i = 1; i <= 20; ++i) EXPECT_TRUE(pdfText(path).contains(QStringLiteral("第%1镜").arg(i))) << i;
}

TEST(BoardPdf, PrintsToAPdfFileThroughQPrinter) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx;
  fx.addMultilingualShots();
  const Board b = boardOf(fx);
  const auto board = BoardPDFExport::prepare(b.summary, b.shots, b.images, {});
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  ASSERT_TRUE(BoardPDFExport::printTo(printer, board));
  EXPECT_EQ(pdfPageCount(path), board.layout.pageCount());
  expectTextAndFonts(path, {kChinese, kKorean, kLatin});
  const QString info = runTool(QStringLiteral("pdfinfo"), {path}).out;
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595")) || info.contains(QStringLiteral("841.89 x 595.276")))
      << info.toStdString();
  savePicture(path, QStringLiteral("export-board-printed"));
}

}  // namespace

namespace {

// A shot with a long picture content followed by dialogue, notes, a custom value and tags: the
// content gives way so that every later field keeps its label and a line where the card has
// room, and the card draws nothing past its text area.
TEST(BoardPdf, LongContentLeavesRoomForTheFieldsAfterIt) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx(QStringLiteral("字段项目"));
  ProjectCustomColumn column;
  column.id = QStringLiteral("col-1");
  column.name = QStringLiteral("道具");
  column.type = QStringLiteral("text");
  fx.project->setCustomColumns({column});
  Shot *s = fx.addShot(QStringLiteral("清晨的街道上行人稀少，镜头缓缓推进，").repeated(12), ShotStatus::pending,
                       QStringLiteral("你终于来了"));
  s->setNote(QStringLiteral("手持跟拍"));
  s->setTakeNote(QStringLiteral("第三条可用"));
  s->setCustomFields({{QStringLiteral("col-1"), QStringLiteral("红伞")}});
  s->setTags({QStringLiteral("外景"), QStringLiteral("夜戏")});
  Board b = boardOf(fx);
  QTemporaryDir dir;
  for (auto density : {BoardGridDensity::twoByTwo}) {
    const auto bytes = BoardPDFExport::makeData(b.summary, b.shots, b.images,
                                                {density, BoardPageOrientation::landscape, false, false});
    ASSERT_TRUE(bytes);
    const QString path = writeTemp(dir, QStringLiteral("fields-%1.pdf").arg(rawValue(density)), *bytes);
    const QString text = pdfText(path).remove(QLatin1Char('\n'));
    for (const QString &t : {QStringLiteral("画面"), QStringLiteral("台词"), QStringLiteral("你终于来了"),
                             QStringLiteral("拍摄备注 / 机位"), QStringLiteral("手持跟拍"), QStringLiteral("实拍记录"),
                             QStringLiteral("道具"), QStringLiteral("红伞"), QStringLiteral("标签"), QStringLiteral("外景、夜戏")})
      EXPECT_TRUE(text.contains(t)) << rawValue(density).toStdString() << ": " << t.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("…")));  // the content is the one cut
    if (density == BoardGridDensity::twoByTwo) savePicture(path, QStringLiteral("export-board-fields"));
  }
}

// The project's shooting date in the header reads as the app language writes an abbreviated date.
TEST(HeaderBlock, ShootingDateInTheAppLanguage) {
  Fixture fx;
  EXPECT_EQ(PDFCallSheetHeader::shootingDateText(*fx.project), QStringLiteral("—"));
  fx.project->setShootingDate(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
  LanguagePreferences &language = LanguagePreferences::shared();
  const struct {
    AppLanguage language;
    QString text;
  } cases[] = {{AppLanguage::english, QStringLiteral("Mar 5, 2026")}, {AppLanguage::simplified, QStringLiteral("2026年3月5日")}};
  for (const auto &c : cases) {
    language.setSelection(c.language);
    EXPECT_EQ(PDFCallSheetHeader::shootingDateText(*fx.project), c.text);
  }
  language.setSelection(AppLanguage::simplified);
}

}  // namespace
