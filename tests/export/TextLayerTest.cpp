// The text layer of every PDF we write: pdftotext reads back exactly what was drawn (ideographs
// that CJK fonts share with radicals, digits, kana, Hangul, accented Latin), and every font is
// embedded with a Unicode map.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/BoardPDFExport.h"
#include "export/CallSheetPDF.h"
#include "export/PdfTextLayer.h"
#include "export/RenderKit.h"
#include "export/SchedulePDF.h"
#include "export/ShotListPDF.h"
#include "model/ProjectCustomColumn.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

// Ideographs whose glyphs CJK fonts share with a Kangxi or supplement radical.
const QString kShared = QStringLiteral("日月广工人大一山用气音风黄");
const QString kKana = QStringLiteral("ひらがなカタカナ");
const QString kHangul = QStringLiteral("한국어대사");
const QString kAccents = QStringLiteral("Crème brûlée à São Paulo");

QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); }

// Text and diagnostics of a poppler tool.
QString toolOutput(const QString &program, const QStringList &args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAll());
}

// Saves a picture of the first page under build/screenshots.
void savePicture(const QString &pdf, const QString &name) {
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                 QStringLiteral("-singlefile"), pdf, dir + QLatin1Char('/') + name})
                .exitCode,
            0);
}

void expectReadsBack(const QString &path, const QStringList &drawn) {
  const QString text = squeezed(pdfText(path));
  for (const QString &t : drawn)
    EXPECT_TRUE(text.contains(squeezed(t))) << t.toStdString() << " missing in\n" << text.toStdString();
  for (QChar c : text) EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << QString::number(c.unicode(), 16).toStdString();
  const QStringList fonts = pdfFontRows(path);
  EXPECT_FALSE(fonts.isEmpty());
  for (const QString &row : fonts) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // name type encoding emb sub uni object ID
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << "embedded: " << row.toStdString();
    EXPECT_EQ(cols[cols.size() - 3], QStringLiteral("yes")) << "Unicode map: " << row.toStdString();
  }
  // The rewritten file is well formed: poppler reads it without repairing it.
  EXPECT_FALSE(toolOutput(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("Error"), Qt::CaseInsensitive));
}

TEST(TextLayer, MapRewritesRadicalTargetsOnly) {
  const QHash<char32_t, char32_t> table{{0x2F47, 0x65E5}, {0x2EDB, 0x98CE}};
  const QByteArray head = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const QByteArray tail = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  // Array ranges, a consecutive range across a radical, single codes and a surrogate pair.
  const QByteArray cmap = head +
                          "3 beginbfrange\n<0000> <0000> <0000>\n<0003> <0005> [<0041> <2F47> <0030> ]\n"
                          "<0008> <000A> <2EDA>\nendbfrange\n1 beginbfchar\n<000C> <D83DDE00>\nendbfchar\n" +
                          tail;
  const QString out = QString::fromLatin1(pdftext::rewriteToUnicodeMap(cmap, table));
  for (const char *entry : {"<0003> <0041>", "<0004> <65E5>", "<0005> <0030>", "<0008> <2EDA>", "<0009> <98CE>",
                            "<000A> <2EDC>", "<000C> <D83DDE00>"})
    EXPECT_TRUE(out.contains(QLatin1String(entry))) << entry << "\n" << out.toStdString();
  EXPECT_TRUE(out.startsWith(QString::fromLatin1(head)));
  EXPECT_TRUE(out.endsWith(QString::fromLatin1(tail)));
  // Nothing to change: the same bytes.
  const QByteArray plain = head + "1 beginbfchar\n<0001> <0041>\nendbfchar\n" + tail;
  EXPECT_EQ(pdftext::rewriteToUnicodeMap(plain, table), plain);

  // Kangxi radicals by their compatibility decomposition.
  const auto &radicals = pdftext::radicalIdeographs();
  EXPECT_EQ(radicals.value(0x2F47), char32_t(0x65E5));  // ⽇ 日
  EXPECT_EQ(radicals.value(0x2FB3), char32_t(0x97F3));  // ⾳ 音
}

// Qt's own writer with a CJK font that shares glyphs between radicals and ideographs and whose
// shaping swaps digits for glyphs outside its cmap.
TEST(TextLayer, SharedGlyphFontReadsBackAsIdeographs) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  const QString family = QStringLiteral("Noto Sans CJK SC");
  if (!TestEnv::requireTool(QFontDatabase::families().contains(family), "fonts-noto-cjk")) GTEST_SKIP() << "no Noto Sans CJK";
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter p(&writer);
    // The document font's settings in a font that shares glyphs and shapes digits.
    QFont f = render::font({12});
    f.setFamily(family);
    p.setFont(f);
    p.drawText(QPointF(40, 60), kShared);
    p.drawText(QPointF(40, 90), QStringLiteral("06:46 / 16:53 R7 A02 p1 5s"));
  }
  QTemporaryDir dir;
  const QString before = writeTemp(dir, QStringLiteral("before.pdf"), bytes);
  EXPECT_FALSE(squeezed(pdfText(before)).contains(kShared));  // Qt names the radicals
  const QByteArray fixed = pdftext::withIdeographText(bytes);
  EXPECT_NE(fixed, bytes);
  const QString after = writeTemp(dir, QStringLiteral("after.pdf"), fixed);
  expectReadsBack(after, {kShared, QStringLiteral("06:46 / 16:53 R7 A02 p1 5s")});
  // A file without anything to change is left as it is.
  EXPECT_EQ(pdftext::withIdeographText(fixed), fixed);
}

// A file of several blocks (a picture that does not compress between two pages of text) comes out
// of the rewrite from file to file byte for byte as from the one in memory.
// A two-object file laid out as Qt writes it: a font whose reference to its map is `reference`,
// the map, and the table (its count and its tail as given).
QByteArray smallPdf(const QByteArray &reference, int extraCount = 0, const QByteArray &tableTail = {}) {
  const QByteArray cmap = "1 beginbfchar\n<0001> <2F47>\nendbfchar\n";
  const QList<QByteArray> objects{"1 0 obj\n<< /Type /Font " + reference + " >>\nendobj\n",
                                  "2 0 obj\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap +
                                      "\nendstream\nendobj\n"};
  QByteArray pdf = "%PDF-1.4\n";
  QByteArray table = "xref\n0 " + QByteArray::number(objects.size() + 1 + extraCount) + "\n0000000000 65535 f \n";
  for (const QByteArray &o : objects) {
    table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
    pdf += o;
  }
  const qsizetype xref = pdf.size();
  return pdf + table + tableTail + "trailer\n<< /Size 3 >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

// Which references and tables the rewrite takes; a rewritten file's table points at its objects.
TEST(TextLayer, RewriteTakesOnlyTablesAndReferencesItCanRead) {
  const QHash<char32_t, char32_t> sun{{0x2F47, 0x65E5}};
  const struct {
    const char *name;
    QByteArray pdf;
    bool rewritten;
  } cases[] = {
      {"plain reference", smallPdf("/ToUnicode 2 0 R"), true},
      {"reference over lines", smallPdf("/ToUnicode\n2\r\n0\tR"), true},
      {"another generation", smallPdf("/ToUnicode 2 1 R"), false},
      {"no space after the key", smallPdf("/ToUnicode2 0 R"), false},
      {"table shorter than its count", smallPdf("/ToUnicode 2 0 R", 1), false},
      {"word after the table", smallPdf("/ToUnicode 2 0 R", 0, "0000000009 00000 n \n"), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray out = pdftext::withIdeographText(c.pdf, sun);
    if (!c.rewritten) {
      EXPECT_EQ(out, c.pdf);
      continue;
    }
    ASSERT_TRUE(out.contains("<0001> <65E5>"));
    const qsizetype table = out.lastIndexOf("xref\n0 3\n");
    ASSERT_GT(table, 0);
    for (int id = 1; id <= 2; ++id) {
      const qint64 at = out.mid(table + 10 + 20 * id, 10).toLongLong();
      EXPECT_TRUE(out.mid(at).startsWith(QByteArray::number(id) + " 0 obj")) << "object " << id;
    }
    EXPECT_TRUE(out.endsWith("startxref\n" + QByteArray::number(table) + "\n%%EOF\n"));
  }
}

TEST(TextLayer, AFileIsRewrittenInBlocksAsInMemory) {
  const QString family = QStringLiteral("Noto Sans CJK SC");
  if (!TestEnv::requireTool(QFontDatabase::families().contains(family), "fonts-noto-cjk")) GTEST_SKIP() << "no Noto Sans CJK";
  QImage noise(1600, 1600, QImage::Format_RGB32);
  quint32 seed = 7;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter p(&writer);
    QFont f = render::font({12});
    f.setFamily(family);
    p.setFont(f);
    p.drawText(QPointF(40, 60), kShared);
    p.drawImage(QRectF(40, 80, 400, 400), noise);
    writer.newPage();
    p.drawText(QPointF(40, 60), kShared + kKana);
  }
  ASSERT_GT(bytes.size(), 2 << 20) << "a file of three blocks at least";
  const QByteArray fixed = pdftext::withIdeographText(bytes);
  ASSERT_NE(fixed, bytes);
  QTemporaryDir dir;
  for (const QByteArray &input : {bytes, fixed}) {
    QFile in(writeTemp(dir, QStringLiteral("in.pdf"), input));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray copied;
    QBuffer out(&copied);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pdftext::copyWithIdeographText(in, out));
    EXPECT_TRUE(copied == fixed) << "from " << (input == bytes ? "the drawn file" : "a rewritten file");
  }
}

struct Documents {
  Fixture fx{QStringLiteral("项目 2026 ") + kShared};
  ShootDay *day = nullptr;

  Documents() {
    ProjectCustomColumn column;
    column.id = QStringLiteral("col-1");
    column.name = QStringLiteral("Lieu 7");
    column.type = QStringLiteral("text");
    fx.project->setCustomColumns({column});
    Shot *a = fx.addShot(kShared + QStringLiteral(" 0123456789"), ShotStatus::pending, kKana, 5);
    a->setShotNumber(QStringLiteral("A02"));
    a->setNote(kHangul);
    a->setTags({kAccents});
    a->setCustomFields({{QStringLiteral("col-1"), QStringLiteral("Salle 12")}});
    a->setShootingScene(kShared);
    Shot *b = fx.addShot(kAccents + QStringLiteral(" ") + kKana, ShotStatus::shot, kHangul, 12.5);
    b->setShotNumber(QStringLiteral("R7"));
    b->setShootingScene(kShared);
    day = fx.context().insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 1));
    day->setProject(fx.project);
    day->setLocationName(kShared);
    day->setLocationAddress(kAccents);
    day->setSceneNames({kShared});
    day->setNote(kKana + QStringLiteral(" ") + kHangul + QStringLiteral(" ") + kShared);
    auto *m = fx.context().insert(std::make_unique<ShootDayMember>(kHangul, kShared, std::nullopt, 0));
    m->setPhone(QStringLiteral("13800000000"));
    m->setDay(day);
  }
};

TEST(TextLayer, EveryDocumentReadsBackAsDrawn) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Documents d;
  QTemporaryDir dir;
  const QStringList common{kShared, kKana, kHangul, kAccents, QStringLiteral("2026")};

  const QList<Shot *> shots = d.fx.project->orderedShots();
  QList<BoardShotSnapshot> cards;
  for (Shot *s : shots) cards << BoardShotSnapshot::make(*s, d.fx.project->activeCustomColumns(), 1);
  const auto summary = BoardSheetSummary::make(*d.fx.project, shots, std::nullopt, QDateTime::currentDateTime());
  const auto board = BoardPDFExport::makeData(summary, cards, {},
                                              {BoardGridDensity::twoByTwo, BoardPageOrientation::portrait, true, false});
  ASSERT_TRUE(board);
  savePicture(writeTemp(dir, QStringLiteral("board.pdf"), *board), QStringLiteral("export-text-layer-board"));
  expectReadsBack(dir.filePath(QStringLiteral("board.pdf")),
                  common + QStringList{QStringLiteral("A02"), QStringLiteral("R7"), QStringLiteral("0123456789"),
                                       QStringLiteral("12.5"), QStringLiteral("第 1 页 / 共 1 页")});

  const auto list = ShotListPDF::makeData(
      ShotListPDF::inputOf(*d.fx.project, shots, {}, QStringLiteral("全部镜头"), true, QDateTime::currentDateTime()));
  ASSERT_TRUE(list);
  savePicture(writeTemp(dir, QStringLiteral("list.pdf"), *list), QStringLiteral("export-text-layer-shot-list"));
  expectReadsBack(dir.filePath(QStringLiteral("list.pdf")),
                  common + QStringList{QStringLiteral("A02"), QStringLiteral("R7"), QStringLiteral("0123456789"),
                                       QStringLiteral("Lieu 7"), QStringLiteral("Salle 12"), QStringLiteral("12.5")});

  const auto call = CallSheetPDF::makePDF(*d.fx.project, *d.day, QStringLiteral("06:46 / 16:53"));
  ASSERT_TRUE(call);
  savePicture(writeTemp(dir, QStringLiteral("call.pdf"), *call), QStringLiteral("export-text-layer-call-sheet"));
  expectReadsBack(dir.filePath(QStringLiteral("call.pdf")),
                  common + QStringList{QStringLiteral("06:46 / 16:53"), QStringLiteral("A02"), QStringLiteral("R7"),
                                       QStringLiteral("03/05"), QStringLiteral("13800000000"), QStringLiteral("1 / 1")});

  const auto schedule = SchedulePDF::makePDF(*d.fx.project, {});
  ASSERT_TRUE(schedule);
  savePicture(writeTemp(dir, QStringLiteral("schedule.pdf"), *schedule), QStringLiteral("export-text-layer-schedule"));
  expectReadsBack(dir.filePath(QStringLiteral("schedule.pdf")),
                  {kShared, kKana, kAccents, QStringLiteral("A02"), QStringLiteral("R7"), QStringLiteral("5s"),
                   QStringLiteral("12s")});
}

}  // namespace
