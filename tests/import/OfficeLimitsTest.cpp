// Office packages built to exhaust memory or to slip damaged data through: each is refused or
// read correctly, and the process's peak resident memory stays under kPeakBound while it is read.
#include "OfficePackages.h"
#include "TestEnv.h"
#include "import/OfficeStoryboardImport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace osi = OfficeStoryboardImport;
using officetest::Entry;

// Named, not anonymous: test sources are compiled together in one unit.
namespace officelimits {

QString u8(const char *s) { return QString::fromUtf8(s); }

const QString kOpenFailure = u8("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。");
const QString kTooLarge = u8("文件里的内容太大，无法导入。");
const QString kEncrypted = u8("这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。");

// Peak resident memory of this process while one hostile package is read.
constexpr qint64 kPeakBoundMiB = 400;


QString writeFile(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + u'/' + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// The text the user is shown for importing `bytes` as `name`; empty when it imports.
QString refusalOf(const QString &name, const QByteArray &bytes) {
  try {
    osi::extractImages(writeFile(name, bytes), TestEnv::tempDir());
  } catch (const std::exception &e) {
    return osi::describe(e);
  }
  return {};
}

std::optional<OfficeZip::Failure> openFailure(const QByteArray &zip) {
  try {
    OfficeZip::open(zip);
  } catch (const OfficeZip::Error &e) {
    return e.failure();
  }
  return std::nullopt;
}

// 60 MiB that deflate about 40 to 1: within the per-entry limits, so each entry is a real
// 60 MiB read.
struct BigEntry {
  QByteArray deflated;
  quint32 crc = 0;
  quint32 size = 0;
};

const BigEntry &bigEntry() {
  static const BigEntry entry = [] {
    QByteArray data(qsizetype(OfficeZip::kMaxEntryBytes), '\0');
    quint32 seed = 7;
    for (qsizetype k = 0; k < data.size(); k += 128) {
      seed = seed * 1103515245u + 12345u;
      data[k] = char(seed >> 24);
    }
    BigEntry big;
    big.deflated = officetest::rawDeflate(data);
    big.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    big.size = quint32(data.size());
    return big;
  }();
  return entry;
}

// A Word table 画面 | 参考图 with one row per picture entry named word/media/p<k>.png.
QByteArray picturedDocx(int pictures, const QList<Entry> &media) {
  QString rows, rels;
  for (int k = 0; k < pictures; ++k) {
    rows += QStringLiteral("<w:tr><w:tc><w:p><w:r><w:t>%1</w:t></w:r></w:p></w:tc>"
                           "<w:tc><w:p><w:r><w:drawing><a:blip r:embed=\"p%1\"/></w:drawing></w:r></w:p></w:tc></w:tr>")
                .arg(k);
    rels += officetest::rel(QStringLiteral("p%1").arg(k), QStringLiteral("media/p%1.png").arg(k));
  }
  return officetest::docx(u8("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>画面</w:t></w:r></w:p></w:tc>"
                             "<w:tc><w:p><w:r><w:t>参考图</w:t></w:r></w:p></w:tc></w:tr>") +
                              rows + QStringLiteral("</w:tbl>"),
                          rels, media);
}

Entry bigEntryNamed(const QString &name) {
  const BigEntry &big = bigEntry();
  Entry e{name, {}, true, big.size};
  e.deflated = big.deflated;
  e.crc = big.crc;
  return e;
}

Entry bigPicture(int k) { return bigEntryNamed(QStringLiteral("word/media/p%1.png").arg(k)); }

TEST(OfficePackageLimits, EntriesSharingTheirDataAreRefused) {
  // Forty picture records pointing at one 60 MiB stream: 2.4 GB if each were inflated.
  QList<Entry> media{bigPicture(0)};
  for (int k = 1; k < 40; ++k) media.append({QStringLiteral("word/media/p%1.png").arg(k), "x", false});
  QByteArray shared = picturedDocx(40, media);
  const qsizetype first = officetest::centralRecord(shared, QStringLiteral("word/media/p0.png"));
  for (int k = 1; k < 40; ++k) {
    for (const int field : {10, 16, 20, 24, 42}) {  // method, CRC, sizes, local offset
      const int width = field == 10 ? 2 : 4;
      officetest::patchCentral(shared, QStringLiteral("word/media/p%1.png").arg(k), field,
                               officetest::readLE(shared, first + field, width), width);
    }
  }
  ASSERT_TRUE(TestEnv::resetPeakMemory());
  EXPECT_EQ(openFailure(shared), OfficeZip::Failure::corrupt);
  EXPECT_EQ(refusalOf(QStringLiteral("shared.docx"), shared), kOpenFailure);

  // A stored entry whose bytes quote a whole second entry, header and data: the ranges overlap.
  const Entry inner{QStringLiteral("inner.xml"), "<a/>", false};
  const QByteArray innerOnly = officetest::makeZip({inner});
  const QByteArray innerRecord = innerOnly.left(30 + 9 + 4);
  QByteArray nested = officetest::makeZip({{QStringLiteral("outer"), innerRecord, false}, inner});
  officetest::patchCentral(nested, QStringLiteral("inner.xml"), 42, 30 + 5);
  EXPECT_EQ(openFailure(nested), OfficeZip::Failure::corrupt);
  // The same two entries side by side open.
  EXPECT_EQ(openFailure(officetest::makeZip({{QStringLiteral("outer"), innerRecord, false}, inner})), std::nullopt);
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);
}

TEST(OfficePackageLimits, OneBudgetForAllEntriesOfAnImport) {
  // Eight distinct 60 MiB pictures, each within the entry limits: 480 MiB together.
  QList<Entry> media;
  for (int k = 0; k < 8; ++k) media.append(bigPicture(k));
  const QByteArray many = picturedDocx(8, media);
  ASSERT_TRUE(TestEnv::resetPeakMemory());
  EXPECT_EQ(refusalOf(QStringLiteral("many.docx"), many), kTooLarge);
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);

  // More distinct pictures than one import takes, each tiny.
  QString blips, rels;
  QList<Entry> tiny;
  const QByteArray dot = officetest::png(Qt::black, 1, 1);
  for (int k = 0; k <= int(osi::kMaxPictures); ++k) {
    blips += QStringLiteral("<w:r><w:drawing><a:blip r:embed=\"t%1\"/></w:drawing></w:r>").arg(k);
    rels += officetest::rel(QStringLiteral("t%1").arg(k), QStringLiteral("media/t%1.png").arg(k));
    tiny.append({QStringLiteral("word/media/t%1.png").arg(k), dot, false});
  }
  const QByteArray crowd = officetest::docx(
      u8("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>画面</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>参考图</w:t></w:r></w:p></w:tc></w:tr>"
         "<w:tr><w:tc><w:p><w:r><w:t>雨夜</w:t></w:r></w:p></w:tc><w:tc><w:p>") +
          blips + QStringLiteral("</w:p></w:tc></w:tr></w:tbl>"),
      rels, tiny);
  EXPECT_EQ(refusalOf(QStringLiteral("crowd.docx"), crowd), kTooLarge);

  // Six 60 MiB drawing parts and no picture: only the budget of inflated bytes refuses them.
  QList<Entry> drawings;
  QString drawingRels;
  for (int k = 0; k < 6; ++k) {
    drawings.append(bigEntryNamed(QStringLiteral("xl/drawings/drawing%1.xml").arg(k)));
    drawingRels += officetest::rel(QStringLiteral("d%1").arg(k), QStringLiteral("../drawings/drawing%1.xml").arg(k));
  }
  const QByteArray drawn = officetest::xlsx(u8("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>画面</t></is></c></row>"
                                               "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>雨夜</t></is></c></row>"),
                                            {}, drawings, {}, drawingRels);
  EXPECT_EQ(refusalOf(QStringLiteral("drawn.xlsx"), drawn), kTooLarge);
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);

  // Two of them import, and the reads are charged.
  const QByteArray two = picturedDocx(2, media.mid(0, 2));
  const OfficeZip zip = OfficeZip::open(two);
  const auto read = osi::readDocx(zip, QStringLiteral("t"));
  EXPECT_EQ(read.images.size(), 2);
  EXPECT_GT(zip.inflatedBytes(), 2 * OfficeZip::kMaxEntryBytes);
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);
}

TEST(OfficePackageLimits, MergeFloodSpreadsInsideTheTableOnly) {
  // One pictured cell under 20,000 merged ranges, in a table of 1,000 rows and two columns.
  const QString header = u8("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>画面</t></is></c>"
                            "<c r=\"B1\" t=\"inlineStr\"><is><t>参考图</t></is></c></row>"
                            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>雨夜</t></is></c></row>"
                            "<row r=\"1001\"><c r=\"A1001\" t=\"inlineStr\"><is><t>末尾</t></is></c></row>");
  const QList<Entry> drawing = {
      {QStringLiteral("xl/drawings/drawing1.xml"),
       "<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\"><xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col>"
       "<xdr:row>1</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p1\"/></xdr:pic></xdr:twoCellAnchor></xdr:wsDr>"},
      {QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
       (QStringLiteral("<Relationships>") + officetest::rel("p1", "../media/p.png") + QStringLiteral("</Relationships>")).toUtf8()},
      {QStringLiteral("xl/media/p.png"), officetest::png(Qt::red)}};
  const auto readMerged = [&](int count, const std::function<QString(int)> &range) {
    QString merges;
    for (int k = 0; k < count; ++k) merges += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(range(k));
    return osi::readXlsx(OfficeZip::open(officetest::xlsx(header, {}, drawing, QStringLiteral("<mergeCells>%1</mergeCells>").arg(merges),
                                                          officetest::rel("d1", "../drawings/drawing1.xml"))),
                         QStringLiteral("t"));
  };
  const QStringList picture{QStringLiteral("xl/media/p.png")};

  ASSERT_TRUE(TestEnv::resetPeakMemory());
  // The same range over and over: every row of the range shows the picture once.
  const auto same = readMerged(20'000, [](int) { return QStringLiteral("B2:B1001"); });
  ASSERT_EQ(same.document.rows.size(), 1000);
  for (const auto &row : same.document.rows) ASSERT_EQ(row.images.at(1), picture);

  // A range reaching far below the table spreads down to the table's last row only.
  const auto deep = readMerged(1, [](int) { return QStringLiteral("B2:B900000"); });
  ASSERT_EQ(deep.document.rows.size(), 1000);
  EXPECT_EQ(deep.document.rows.last().images.at(1), picture);

  // Ever different ranges: the spreading stops once it holds as many references as the table has cells.
  const auto varied = readMerged(20'000, [](int k) { return QStringLiteral("B2:B%1").arg(3 + k % 998); });
  qsizetype references = 0;
  for (const auto &row : varied.document.rows) references += row.images.at(1).size();
  EXPECT_LE(references, 1001 * 2 + 2);
  EXPECT_EQ(varied.document.rows.first().images.at(1), picture);
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);
}

TEST(OfficePackageLimits, DamagedEntriesRefuseTheImport) {
  const QString sheet = u8("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>画面</t></is></c>"
                           "<c r=\"B1\" t=\"inlineStr\"><is><t>参考图</t></is></c></row>"
                           "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>雨夜</t></is></c></row>");
  const QByteArray picture = officetest::png(Qt::blue);
  const QList<Entry> drawing = {
      {QStringLiteral("xl/drawings/drawing1.xml"),
       "<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\"><xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col>"
       "<xdr:row>1</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p1\"/></xdr:pic></xdr:twoCellAnchor></xdr:wsDr>"},
      {QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
       (QStringLiteral("<Relationships>") + officetest::rel("p1", "../media/p.png") + QStringLiteral("</Relationships>")).toUtf8()},
      {QStringLiteral("xl/media/p.png"), picture, false}};
  const QByteArray good = officetest::xlsx(sheet, {}, drawing, {}, officetest::rel("d1", "../drawings/drawing1.xml"));
  ASSERT_EQ(refusalOf(QStringLiteral("good.xlsx"), good), QString());

  struct Case {
    const char *name;
    const char *entry;
    int field;  // central record: 16 CRC-32, 24 inflated size
    qint64 delta;
  };
  const Case cases[] = {
      {"sheet checksum", "xl/worksheets/sheet1.xml", 16, 1},
      {"sheet size larger", "xl/worksheets/sheet1.xml", 24, 1},
      {"sheet size smaller", "xl/worksheets/sheet1.xml", 24, -1},
      {"picture checksum", "xl/media/p.png", 16, 1},
      {"stored picture size", "xl/media/p.png", 24, 5},
      {"drawing checksum", "xl/drawings/drawing1.xml", 16, 0x10000},
  };
  ASSERT_TRUE(TestEnv::resetPeakMemory());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray damaged = good;
    const QString name = QString::fromLatin1(c.entry);
    const quint32 value = officetest::readLE(damaged, officetest::centralRecord(damaged, name) + c.field, 4);
    officetest::patchCentral(damaged, name, c.field, quint32(value + c.delta));
    EXPECT_EQ(refusalOf(QStringLiteral("damaged.xlsx"), damaged), kOpenFailure);
  }
  EXPECT_LT(TestEnv::peakMemoryMiB(), kPeakBoundMiB);
}

TEST(OfficePackageLimits, PasswordProtectedFilesSaySo) {
  // How Office writes a protected workbook: a compound file holding the encryption streams.
  const auto compound = [](const QString &stream) {
    QByteArray file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file += QByteArray(504, '\0');
    file += QByteArray(reinterpret_cast<const char *>(stream.utf16()), stream.size() * 2);
    file += QByteArray(1024, '\0');
    return file;
  };
  EXPECT_EQ(refusalOf(QStringLiteral("locked.xlsx"), compound(QStringLiteral("EncryptionInfo"))), kEncrypted);
  // An old binary workbook renamed: not encrypted, just not a package.
  EXPECT_EQ(refusalOf(QStringLiteral("old.xlsx"), compound(QStringLiteral("Workbook"))), kOpenFailure);

  // A package whose main part is stored encrypted.
  Entry main{QStringLiteral("word/document.xml"), "<w:document/>"};
  main.flags = 0x1;
  EXPECT_EQ(refusalOf(QStringLiteral("locked.docx"), officetest::makeZip({main})), kEncrypted);
}

}  // namespace officelimits
