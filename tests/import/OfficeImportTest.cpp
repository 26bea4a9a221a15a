// Office storyboard import: the ZIP package reader, styled text, the Word and Excel table
// readers over hand-made and LibreOffice-made packages, hostile packages, and image extraction.
#include "OfficePackages.h"
#include "import/StoryboardTableImport.h"
#include "TestEnv.h"
#include "import/OfficeStoryboardImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace osi = OfficeStoryboardImport;
using officetest::Entry;


namespace {

// Checks the Office import from the bottom up: ZIP entries, text markup, the two table readers,
// and extractImages, which goes from a file path to a storyboard and image files. Most packages
// are put together from XML strings in memory; others are kept LibreOffice files or are converted
// during the run. Refusals are exceptions, and two small wrappers turn them into values, so a test
// can compare the exact failure or user text. The header row tests describe a board once and build
// it as Word and as Excel, which holds both readers to the same rules.
QString u8(const char *s) { return QString::fromUtf8(s); }

// Returns the failure kind instead of letting the exception through; nullopt means that nothing
// was thrown. Exceptions of unrelated types are not caught and fail the test.
std::optional<OfficeZip::Failure> zipFailureOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const OfficeZip::Error &e) {
    return e.failure();
  }
  return std::nullopt;
}

// The description of the Failure a call throws; empty when it throws none.
QString failureOf(const std::function<void()> &call) {
  // Catches the reader's own Failure type, whose description is the text shown to the user. A test
  // that expects a message therefore also checks that the reader reports the problem in this form.
  try {
    call();
  } catch (const osi::Failure &e) {
    return e.errorDescription();
  }
  return {};
}

// Writes into the test folder and returns the path, replacing an earlier file of that name. The
// file is closed before the caller continues.
QString writeFile(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + u'/' + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// 备用 is the fallback title; it shows up in a result when the package offers no title of its own.
osi::ReaderResult readDocxBytes(const QByteArray &bytes) { return osi::readDocx(OfficeZip::open(bytes), u8("备用")); }
osi::ReaderResult readXlsxBytes(const QByteArray &bytes) { return osi::readXlsx(OfficeZip::open(bytes), u8("备用")); }

// A table cell with one run of text; extra goes into the cell properties, such as a span or a
// merge. The text is not escaped, so it must already be valid XML.
QString cellXml(const QString &text, const QString &extra = {}) {
  return QStringLiteral("<w:tc><w:tcPr>%2</w:tcPr><w:p><w:r><w:t>%1</w:t></w:r></w:p></w:tc>").arg(text, extra);
}

// One text stands for several causes below: no package at all, a missing main part, nesting that
// is too deep, and a document type declaration.
const QString kOpenFailure = u8("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。");

}  // namespace

// ---- ZIP ----------------------------------------------------------------------------------

TEST(OfficeZip, OpensEntriesByNameWithTheLimitsOfTheFormat) {
  // The end record of a ZIP takes at least 22 bytes, so 21 bytes cannot hold one. The longer run
  // of 4000 bytes is big enough but has no record in it.
  EXPECT_EQ(zipFailureOf([] { OfficeZip::open(QByteArray(21, 'x')); }), OfficeZip::Failure::notZip);
  EXPECT_EQ(zipFailureOf([] { OfficeZip::open(QByteArray(4000, 'x')); }), OfficeZip::Failure::notZip);
  // An archive without entries is still a valid one and must open.
  EXPECT_TRUE(OfficeZip::open(officetest::makeZip({})).entries().isEmpty());

  // Two entries share a name. The later one wins, so reading must give "second".
  const QByteArray zip = officetest::makeZip({{QStringLiteral("word/document.xml"), "first", false},
                                              {QStringLiteral("word/document.xml"), "second"},
                                              {QStringLiteral("Media/A.png"), QByteArray(5000, 'a')}});
  const OfficeZip z = OfficeZip::open(zip);
  EXPECT_EQ(z.entryData(QStringLiteral("word/document.xml")), QByteArray("second"));
  // Names match without regard to case, in both directions: capitals in the request here, capitals
  // in the archive in the next line.
  EXPECT_EQ(z.entryData(QStringLiteral("Word/Document.XML")), QByteArray("second"));
  EXPECT_EQ(z.entryData(QStringLiteral("media/a.png")), QByteArray(5000, 'a'));
  // An absent name is an ordinary answer, not an exception, so callers can treat parts as
  // optional.
  EXPECT_EQ(z.entryData(QStringLiteral("missing")), std::nullopt);
}

TEST(OfficeZip, RefusesUnsupportedDamagedAndOversizedEntries) {
  // Packs a single entry and reads it back, so the failure may come from opening or from reading.
  const auto failureOfEntry = [](const Entry &entry) {
    return zipFailureOf([&] { OfficeZip::open(officetest::makeZip({entry})).entryData(entry.name); });
  };
  // The fourth field overrides the declared size, the fifth the compression method. Method 12 is
  // refused whatever the bytes are.
  EXPECT_EQ(failureOfEntry({QStringLiteral("a"), "x", false, std::nullopt, quint16(12)}), OfficeZip::Failure::unsupported);
  // One stored byte that claims 62,914,561. The claim alone is refused, before the bytes are
  // compared with it.
  EXPECT_EQ(failureOfEntry({QStringLiteral("a"), "x", false, 62'914'561u}), OfficeZip::Failure::tooLarge);
  // The bytes must be what the record declares: its size and its CRC-32.
  EXPECT_EQ(OfficeZip::open(officetest::makeZip({{QStringLiteral("a"), "abc", false}})).entryData("a"), QByteArray("abc"));
  // One less is within the limit, so the same kind of lie gets past the size check and fails on
  // the comparison instead. Together the two lines fix the limit at 62,914,560 bytes.
  EXPECT_EQ(failureOfEntry({QStringLiteral("a"), "abc", false, 62'914'560u}), OfficeZip::Failure::checksum);
  Entry wrongCrc{QStringLiteral("a"), "abc"};
  // The data itself is intact here; only the recorded checksum is wrong.
  wrongCrc.crc = 0x12345678;
  EXPECT_EQ(failureOfEntry(wrongCrc), OfficeZip::Failure::checksum);
  // Encrypted entries are refused as such.
  Entry locked{QStringLiteral("a"), "abc"};
  locked.flags = 0x1;
  EXPECT_EQ(failureOfEntry(locked), OfficeZip::Failure::encrypted);
  // Not a deflate stream.
  EXPECT_EQ(failureOfEntry({QStringLiteral("a"), QByteArray(100, '\xff'), false, 100u, quint16(8)}),
            OfficeZip::Failure::corrupt);

  // Directory pointing past the end; local header without its signature.
  QByteArray broken = officetest::makeZip({{QStringLiteral("a"), "abc", false}});
  // Copied before the other damage is done below, so each archive has exactly one defect.
  QByteArray pastEnd = broken;
  // Without an archive comment the end record is the last 22 bytes, and the sixth byte from the
  // end is the lowest byte of the directory offset. Set to 0x7f, it makes the offset at least 127,
  // beyond the end of this tiny archive.
  pastEnd[pastEnd.size() - 6] = char(0x7f);
  EXPECT_EQ(zipFailureOf([&] { OfficeZip::open(pastEnd); }), OfficeZip::Failure::corrupt);
  // Spoils the first byte of the local header signature. The directory still lists the entry, so
  // the damage shows when the entry is looked up through it.
  broken[0] = 'X';
  EXPECT_EQ(zipFailureOf([&] { OfficeZip::open(broken).entryData("a"); }), OfficeZip::Failure::corrupt);
}

TEST(OfficeZip, AnEntryOfExactlyTheLimitIsReadOneByteMoreIsNot) {
  // Stored without compression, so the archive really holds this many bytes and the size limit is
  // the rule under test.
  const QByteArray atLimit(qsizetype(OfficeZip::kMaxEntryBytes), 'a');
  const auto read = OfficeZip::open(officetest::makeZip({{QStringLiteral("a"), atLimit, false}})).entryData(QStringLiteral("a"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), atLimit.size());
  // Appending one byte is enough to move the result from success to tooLarge.
  const QByteArray over = officetest::makeZip({{QStringLiteral("a"), atLimit + 'a', false}});
  EXPECT_EQ(zipFailureOf([&] { OfficeZip::open(over).entryData(QStringLiteral("a")); }), OfficeZip::Failure::tooLarge);
}

TEST(OfficeZip, ZipBombIsRefusedBeforeInflating) {
  // 60 MiB of zeros compress to about 60 KB: the claim is refused, nothing is allocated for it.
  const QByteArray zeros(62'914'560, '\0');
  // This size equals the limit and would pass as a stored entry. It is refused because the
  // compressed bytes behind the claim are so few.
  const QByteArray zip = officetest::makeZip({{QStringLiteral("xl/workbook.xml"), zeros}});
  EXPECT_EQ(zipFailureOf([&] { OfficeZip::open(zip).entryData("xl/workbook.xml"); }),
            OfficeZip::Failure::tooLarge);
  // A stream that decodes to more or less than its declared size is damaged.
  for (const quint32 declared : {10u, 999u, 1001u}) {
    // 1000 bytes are packed while the record claims 10, 999 or 1001. A difference of one in either
    // direction is an error, as is a stream that goes on far past its claim.
    const QByteArray lying = officetest::makeZip({{QStringLiteral("a"), QByteArray(1000, 'z'), true, declared}});
    EXPECT_EQ(zipFailureOf([&] { OfficeZip::open(lying).entryData("a"); }), OfficeZip::Failure::checksum) << declared;
  }
  const QString path = writeFile(QStringLiteral("bomb.xlsx"), zip);
  // The same failure must reach the user as a text, first translated directly and then by way of
  // readDocument below.
  EXPECT_EQ(osi::describe(OfficeZip::Error(OfficeZip::Failure::tooLarge)), u8("文件里的内容太大，无法导入。"));
  try {
    osi::readDocument(path);
    FAIL() << "a bomb was read";
  } catch (const std::exception &e) {
    EXPECT_EQ(osi::describe(e), u8("文件里的内容太大，无法导入。"));
  }
}

// ---- Styled text --------------------------------------------------------------------------

TEST(OfficeStyledText, SegmentsBecomeShotMarkup) {
  osi::Style bold;
  bold.bold = true;
  osi::Style all = bold;
  // Starts from bold, so this style carries all three marks.
  all.italic = all.strike = true;
  osi::Style link;
  // The scheme is recognised in capitals too, and the link is kept as written. The colour set next
  // to it does not appear in the markup.
  link.link = QStringLiteral("HTTPS://example.com");
  link.color = QStringLiteral("red");
  osi::Style mail;
  // A mailto address does not become a link, so here the text colour and background come through
  // instead.
  mail.link = QStringLiteral("mailto:a@b.c");
  mail.color = QStringLiteral("red");
  mail.background = QStringLiteral("bg-yellow");
  struct Case {
    QList<osi::Segment> segments;
    QString markup;
  };
  // Blank text gets no marks, and outer blanks move outside them: "  a b " in bold becomes "  **a
  // b** ". Neighbours of the same style share one pair of marks, even across an empty segment,
  // while a plain blank between them splits the pair. Text that itself contains brackets gets no
  // colour markup, since the brackets would clash with its syntax.
  const QList<Case> cases = {
      {{{bold, QStringLiteral("   ")}}, QStringLiteral("   ")},
      {{{bold, QStringLiteral("  a b ")}}, QStringLiteral("  **a b** ")},
      {{{bold, QStringLiteral("a\tb")}}, QStringLiteral("**a\tb**")},
      {{{all, QStringLiteral("x")}}, QStringLiteral("~~***x***~~")},
      {{{link, QStringLiteral("go")}}, QStringLiteral("[go](HTTPS://example.com)")},
      {{{mail, QStringLiteral("me")}}, QStringLiteral("[me]{red bg-yellow}")},
      {{{mail, QStringLiteral("[x]")}}, QStringLiteral("[x]")},
      {{{{}, QStringLiteral("a*b")}}, QStringLiteral("a*b")},
      {{{bold, QStringLiteral("A ")}, {bold, QStringLiteral("B")}}, QStringLiteral("**A B**")},
      {{{bold, QStringLiteral("A")}, {{}, QStringLiteral(" ")}, {bold, QStringLiteral("B")}}, QStringLiteral("**A** **B**")},
      {{{bold, QStringLiteral("A")}, {{}, QString()}, {bold, QStringLiteral("B")}}, QStringLiteral("**AB**")},
  };
  for (const Case &c : cases) EXPECT_EQ(osi::markupText(c.segments), c.markup);
  // Windows line ends become plain ones and blank edges fall away. Bold is closed before the line
  // break and opened again after it, so each line carries complete marks.
  EXPECT_EQ(osi::richTextMarkup({{bold, QStringLiteral("\r\nA\r\nB ")}, {{}, QStringLiteral("c\n")}}),
            QStringLiteral("**A**\n**B** c"));
}

TEST(OfficeStyledText, TogglesColoursAndPlainText) {
  // In Word a toggle element without a value means on, so only an explicit off word in any case
  // switches it off.
  for (const char *off : {"0", "false", "None", "OFF"}) EXPECT_FALSE(osi::isOn({{QStringLiteral("val"), QString::fromLatin1(off)}}));
  EXPECT_TRUE(osi::isOn({}));
  EXPECT_TRUE(osi::isOn({{QStringLiteral("val"), QStringLiteral("1")}}));

  // The key is compared rather than spelled out, so the test does not depend on which palette
  // entry red falls into.
  const auto red = osi::colorKey(QStringLiteral("FF0000"), false);
  ASSERT_TRUE(red.has_value());
  // Eight digits carry an alpha pair in front, which is dropped. Blanks around the value and lower
  // case do not matter.
  EXPECT_EQ(osi::colorKey(QStringLiteral(" ffff0000\t"), false), red);
  // Each of these is no colour: a keyword, a three-digit short form, non-hex digits and an empty
  // value.
  for (const char *none : {"auto", "F00", "GG0000", ""}) EXPECT_EQ(osi::colorKey(QString::fromLatin1(none), false), std::nullopt);
  EXPECT_EQ(osi::colorKey(std::nullopt, true), std::nullopt);
  // Highlights are given by name and must be turned into hex digits before they can be treated
  // like other colours; none stays without a colour.
  EXPECT_EQ(osi::highlightRGB(QStringLiteral("darkRed")), QStringLiteral("800000"));
  EXPECT_EQ(osi::highlightRGB(QStringLiteral("none")), std::nullopt);

  // Marks, link targets and colour tags are removed and line breaks become blanks, so a styled
  // header compares equal to its plain name. A lone hyphen is left alone.
  EXPECT_EQ(osi::plainText(QStringLiteral("**镜号**")), u8("镜号"));
  EXPECT_EQ(osi::plainText(QStringLiteral("ab")), QStringLiteral("ab"));
  EXPECT_EQ(osi::plainText(QStringLiteral(" a\nb ")), QStringLiteral("a b"));
  EXPECT_EQ(osi::plainText(QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_EQ(osi::plainText(QStringLiteral("[画面](https://x.y) 内容")), u8("画面 内容"));
  EXPECT_EQ(osi::plainText(QStringLiteral("[镜号]{red} 画面")), u8("镜号 画面"));
}

TEST(OfficePackageParts, RelationshipTargetsResolveInsideThePackage) {
  // A leading slash counts from the package root, so the base folder word is not put in front
  // again.
  EXPECT_EQ(osi::resolvePartPath(QStringLiteral("/word/media/a.png"), QStringLiteral("word")), QStringLiteral("word/media/a.png"));
  // A step above the root is dropped instead of leaving the package: word/../../x.png ends as
  // x.png.
  EXPECT_EQ(osi::resolvePartPath(QStringLiteral("../../x.png"), QStringLiteral("word")), QStringLiteral("x.png"));
  EXPECT_EQ(osi::resolvePartPath(QStringLiteral("../media/i.png"), QStringLiteral("xl/drawings")), QStringLiteral("xl/media/i.png"));
  EXPECT_EQ(osi::localName(QStringLiteral("w:tbl")), QStringLiteral("tbl"));
  // The second relationship is external. Its address must not be joined to the word folder, and
  // its escaped ampersand must come back as a plain one.
  const OfficeZip zip = OfficeZip::open(officetest::docx(
      {}, officetest::rel("rId1", "media/a.png") + officetest::rel("rId2", "https://x.y/?a=1&amp;b", true)));
  const auto rels = osi::relationships(zip, QStringLiteral("word/document.xml"));
  EXPECT_EQ(rels.value("rId1"), QStringLiteral("word/media/a.png"));
  EXPECT_EQ(rels.value("rId2"), QStringLiteral("https://x.y/?a=1&b"));
  // A missing relationship part yields an empty map, so callers need no special case.
  EXPECT_TRUE(osi::relationships(zip, QStringLiteral("xl/workbook.xml")).isEmpty());
}

// ---- Word -----------------------------------------------------------------------------------

TEST(OfficeDocxReader, ReadsTheFirstTableWithSpansMergesAndImages) {
  // This run is placed twice in the same cell below, together with one whose id has no
  // relationship.
  const QString img1 = QStringLiteral("<w:r><w:drawing><a:blip r:embed=\"rIdImg\"/></w:drawing></w:r>");
  // The first row spans four columns in three cells. The table is followed by a paragraph and a
  // second table, neither of which may show up in the result.
  const QString body =
      QStringLiteral("<w:p/><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>标题</w:t></w:r></w:p><w:tbl>") +
      u8("<w:tr>") + cellXml(u8("镜号")) + cellXml(u8("画面"), QStringLiteral("<w:gridSpan w:val=\"2\"/>")) +
      cellXml(u8("参考图")) + u8("</w:tr>") +
      // Row 1: empty lines around, a bullet, a tab, a bold link, an image merged down.
      QStringLiteral("<w:tr>") + cellXml(QStringLiteral("1")) +
      QStringLiteral("<w:tc><w:p/><w:p><w:pPr><w:numPr/></w:pPr><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p><w:p/>"
                     "<w:p><w:hyperlink r:id=\"rIdLink\"><w:r><w:rPr><w:b/></w:rPr><w:t>go</w:t></w:r></w:hyperlink>"
                     "<w:hyperlink w:anchor=\"x\"><w:r><w:t> here</w:t></w:r></w:hyperlink></w:p><w:p/></w:tc>") +
      cellXml(QStringLiteral("x"), QStringLiteral("<w:gridSpan w:val=\"-3\"/>")) +
      QStringLiteral("<w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:p>") + img1 + img1 +
      QStringLiteral("<w:r><w:drawing><a:blip r:embed=\"rIdNone\"/></w:drawing></w:r><w:r><w:t>pic</w:t></w:r></w:p></w:tc></w:tr>") +
      // Row 2: continue of the merge; a short row.
      QStringLiteral("<w:tr>") + cellXml(QStringLiteral("2")) + cellXml(QStringLiteral("y")) + cellXml(QString()) +
      QStringLiteral("<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p><w:r><w:t>gone</w:t></w:r></w:p></w:tc></w:tr>") +
      QStringLiteral("<w:tr>") + cellXml(QStringLiteral("3")) + QStringLiteral("</w:tr></w:tbl><w:p><w:r><w:t>after</w:t></w:r></w:p>") +
      QStringLiteral("<w:tbl><w:tr>") + cellXml(QStringLiteral("other")) + QStringLiteral("</w:tr></w:tbl>");
  const QByteArray png = officetest::png(Qt::red);
  const auto result = readDocxBytes(officetest::docx(
      body, officetest::rel("rIdImg", "media/image1.png") + officetest::rel("rIdLink", "https://example.com", true),
      {{QStringLiteral("word/media/image1.png"), png}}));

  // The empty paragraph before it is passed over, and the bold marks are not part of the title.
  EXPECT_EQ(result.document.title, u8("标题"));
  // 画面 spans two columns, so the second of them exists with an empty name and 参考图 stays at index
  // 3.
  EXPECT_EQ(result.document.headers, (QStringList{u8("镜号"), u8("画面"), QString(), u8("参考图")}));
  ASSERT_EQ(result.document.rows.size(), 3);
  const auto &r1 = result.document.rows.at(0);
  // The bullet becomes "- ", the tab a blank, and empty paragraphs remain only between lines of
  // text. Bold goes inside the link's brackets, and a link to an anchor in the document is plain
  // text. The span of -3 counts as one column, which keeps x at index 2 and pic at index 3.
  EXPECT_EQ(r1.cells, (QStringList{QStringLiteral("1"), QStringLiteral("- a b\n\n[**go**](https://example.com) here"),
                                   QStringLiteral("x"), QStringLiteral("pic")}));
  // The picture appears twice in the cell but is listed once, and the id without a relationship is
  // left out.
  EXPECT_EQ(r1.images.at(3), QStringList{QStringLiteral("word/media/image1.png")});
  // The merged cell gives its text and pictures to the row it covers.
  const auto &r2 = result.document.rows.at(1);
  // A vMerge without a value continues the merge above, so the cell's own text "gone" is replaced
  // by that of the first cell.
  EXPECT_EQ(r2.cells.at(3), QStringLiteral("pic"));
  EXPECT_EQ(r2.images.at(3), QStringList{QStringLiteral("word/media/image1.png")});
  const auto &r3 = result.document.rows.at(2);
  // A row with too few cells is filled up to the width of the table, its picture lists included,
  // so code that indexes by column stays in range.
  EXPECT_EQ(r3.cells, (QStringList{QStringLiteral("3"), QString(), QString(), QString()}));
  EXPECT_EQ(r3.images.size(), 4);
  // Pictures are keyed by their path in the package, the same strings that the cells list.
  EXPECT_EQ(result.images.value(QStringLiteral("word/media/image1.png")), png);
}

TEST(OfficeDocxReader, HostilePartsAreRefusedWithAMessage) {
  const QString tooBig = u8("分镜表太大了：最多 64 列、1000 行。");
  EXPECT_EQ(failureOf([&] {
              // The largest 32-bit span in a single cell. It must be refused with the size message
              // instead of being turned into that many columns.
              readDocxBytes(officetest::docx(QStringLiteral("<w:tbl><w:tr>") +
                                             cellXml(QStringLiteral("a"), QStringLiteral("<w:gridSpan w:val=\"2147483647\"/>")) +
                                             QStringLiteral("</w:tr></w:tbl>")));
            }),
            tooBig);
  QString rows;
  // The loop runs up to and including the limit, which makes one row too many.
  for (qsizetype k = 0; k <= osi::kMaxTableRows; ++k) rows += QStringLiteral("<w:tr>") + cellXml(QString()) + QStringLiteral("</w:tr>");
  EXPECT_EQ(failureOf([&] { readDocxBytes(officetest::docx(QStringLiteral("<w:tbl>") + rows + QStringLiteral("</w:tbl>"))); }),
            tooBig);
  EXPECT_EQ(failureOf([&] {
              // Well-formed XML, but 5000 levels deep; the reader must give up with a message and
              // not run out of stack.
              readDocxBytes(officetest::docx(QStringLiteral("<w:p>").repeated(5000) + QStringLiteral("</w:p>").repeated(5000)));
            }),
            kOpenFailure);
  EXPECT_EQ(failureOf([&] {
              // A document type with an entity is refused as a whole, even though expanding this
              // one would be harmless.
              readDocxBytes(officetest::makeZip({{QStringLiteral("word/document.xml"),
                                                  "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]><d>&a;</d>"}}));
            }),
            kOpenFailure);
  // No main part; malformed XML keeps what was read.
  EXPECT_EQ(failureOf([&] { readDocxBytes(officetest::makeZip({{QStringLiteral("x.xml"), "<a/>"}})); }), kOpenFailure);
  // The XML breaks off inside the second row. The header read before that point survives and no
  // exception is thrown.
  const auto cut = readDocxBytes(officetest::docx(QStringLiteral("<w:tbl><w:tr>") + cellXml(QStringLiteral("h")) +
                                                  QStringLiteral("</w:tr><w:tr><w:tc><oops")));
  EXPECT_EQ(cut.document.headers, QStringList{QStringLiteral("h")});
}

// ---- Excel ----------------------------------------------------------------------------------

TEST(OfficeXlsxReader, ReadsCellTypesPicturesAndMerges) {
  // Cells refer to these by index: 0 镜号, 1 画面 in bold, 2 the two-run text 雨 and 伞, 3 かな with a
  // phonetic guide, and 4 a text with outer blanks and a line break.
  const QString shared = QStringLiteral(
      "<si><t>镜号</t></si><si><r><rPr><b/></rPr><t>画面</t></r></si>"
      "<si><r><rPr><b/></rPr><t>雨</t></r><r><rPr><color rgb=\"FFFF0000\"/></rPr><t>伞</t></r></si>"
      "<si><t>かな</t><rPh><t>カナ</t></rPh></si><si><t xml:space=\"preserve\"> 两\n行 </t></si>");
  // The data starts at C3, so the first two columns and two rows are empty, and row 6 is missing
  // altogether. Row 5 also has a picture formula in G5 and a shared index of 99 that does not
  // exist.
  const QString sheet = QStringLiteral(
      "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c><c r=\"D3\" t=\"s\"><v>1</v></c></row>"
      "<row r=\"4\"><c r=\"C4\" t=\"n\"><v>1.5</v></c><c r=\"D4\" t=\"s\"><v>2</v></c><c r=\"E4\" t=\"b\"><v>1</v></c>"
      "<c r=\"F4\" t=\"inlineStr\"><is><r><rPr><i/></rPr><t>斜</t></r></is></c></row>"
      "<row r=\"5\"><c r=\"C5\" t=\"s\"><v>3</v></c><c r=\"D5\" t=\"s\"><v>99</v></c><c r=\"E5\" t=\"b\"><v>0</v></c>"
      "<c r=\"F5\" t=\"inlineStr\"><is><t>平</t></is></c><c r=\"G5\"><f>_xlfn.DISPIMG(\"ID_X\",1)</f><v>#NAME?</v></c></row>"
      "<row r=\"7\"><c r=\"C7\" t=\"s\"><v>4</v></c><c r=\"D7\" t=\"e\"><v>#DIV/0!</v></c><c r=\"E7\" t=\"s\"><v> 1</v></c>"
      "<c r=\"F7\"><f>1+1</f></c><c r=\"zz\"><v>skip</v></c></row>");
  // Anchors count from zero, so column 3 and row 3 mean D4, which receives two pictures through
  // two kinds of anchor. One picture lies on the header cell C3. The last two lead nowhere: I5 has
  // an unknown id, and H5 a relationship to a part that is not in the package.
  const QString drawing = QStringLiteral(
      "<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">"
      "<xdr:twoCellAnchor><xdr:from><xdr:col>3</xdr:col><xdr:row>3</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p1\"/></xdr:pic></xdr:twoCellAnchor>"
      "<xdr:oneCellAnchor><xdr:from><xdr:col>3</xdr:col><xdr:row>3</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p2\"/></xdr:pic></xdr:oneCellAnchor>"
      "<xdr:twoCellAnchor><xdr:from><xdr:col>2</xdr:col><xdr:row>2</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p1\"/></xdr:pic></xdr:twoCellAnchor>"
      "<xdr:twoCellAnchor><xdr:from><xdr:col>8</xdr:col><xdr:row>4</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"missing\"/></xdr:pic></xdr:twoCellAnchor>"
      "<xdr:twoCellAnchor><xdr:from><xdr:col>7</xdr:col><xdr:row>4</xdr:row></xdr:from><xdr:pic><a:blip r:embed=\"p3\"/></xdr:pic></xdr:twoCellAnchor>"
      "</xdr:wsDr>");
  const QByteArray red = officetest::png(Qt::red), blue = officetest::png(Qt::blue), green = officetest::png(Qt::green);
  // Pictures inside cells take a second route: the formula in G5 names ID_X, cellimages.xml maps
  // that name to c1, and its relationship part maps c1 to image3.png.
  const QList<Entry> more = {
      {QStringLiteral("xl/drawings/drawing1.xml"), drawing.toUtf8()},
      {QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
       (QStringLiteral("<Relationships>") + officetest::rel("p1", "../media/image1.png") + officetest::rel("p2", "../media/image2.png") +
        officetest::rel("p3", "../media/gone.png") + QStringLiteral("</Relationships>"))
           .toUtf8()},
      {QStringLiteral("xl/media/image1.png"), red},
      {QStringLiteral("xl/media/image2.png"), blue},
      {QStringLiteral("xl/media/image3.png"), green},
      {QStringLiteral("xl/cellimages.xml"),
       "<cellImages><cellImage><pic><nvPicPr><cNvPr name=\"ID_X\"/></nvPicPr><blip r:embed=\"c1\" xmlns:r=\"r\"/></pic></cellImage></cellImages>"},
      {QStringLiteral("xl/_rels/cellimages.xml.rels"),
       (QStringLiteral("<Relationships>") + officetest::rel("c1", "media/image3.png") + QStringLiteral("</Relationships>")).toUtf8()},
  };
  // The merge of the single cell A1 must have no effect, and the second drawing relationship names
  // a part that does not exist.
  const auto result = readXlsxBytes(officetest::xlsx(
      sheet, shared, more, QStringLiteral("<mergeCells><mergeCell ref=\"D4:D6\"/><mergeCell ref=\"A1\"/></mergeCells>"),
      officetest::rel("d1", "../drawings/drawing1.xml") + officetest::rel("v1", "../drawings/vmlDrawing1.vml")));

  const auto &doc = result.document;
  EXPECT_EQ(doc.title, u8("备用"));
  // Columns count from A even though A and B are empty. There are eight: H exists because of its
  // anchored picture, while I, whose picture id is unknown, adds no column.
  EXPECT_EQ(doc.headers, (QStringList{QString(), QString(), u8("镜号"), u8("画面"), QString(), QString(), QString(), QString()}));
  ASSERT_EQ(doc.rows.size(), 4);  // rows 4 to 7, the blank row 6 included
  const QString redKey = *osi::colorKey(QStringLiteral("FF0000"), false);
  // mid(2, 4) is C to F. The two runs keep their own styles, and the boolean 1 reads as TRUE.
  EXPECT_EQ(doc.rows[0].cells.mid(2, 4), (QStringList{QStringLiteral("1.5"), u8("**雨**[伞]{%1}").arg(redKey),
                                                      QStringLiteral("TRUE"), u8("*斜*")}));
  // Both anchors of D4 are kept in drawing order.
  EXPECT_EQ(doc.rows[0].images.at(3), (QStringList{QStringLiteral("xl/media/image1.png"), QStringLiteral("xl/media/image2.png")}));
  // D4:D6 gives its text and pictures to the rows it covers.
  const QString merged = u8("**雨**[伞]{%1}").arg(redKey);
  // The phonetic guide is not part of かな. D5 has the bad shared index, but the merge fills it from
  // D4. G5 shows no text, since its stored #NAME? is no use once the picture is found.
  EXPECT_EQ(doc.rows[1].cells.mid(2, 5), (QStringList{u8("かな"), merged, QStringLiteral("FALSE"), u8("平"), QString()}));
  EXPECT_EQ(doc.rows[1].images.at(6), QStringList{QStringLiteral("xl/media/image3.png")});
  EXPECT_EQ(doc.rows[1].images.at(3), (QStringList{QStringLiteral("xl/media/image1.png"), QStringLiteral("xl/media/image2.png")}));
  // Row 6 is not in the file at all; it exists because rows 5 and 7 surround it, and the merge
  // gives it D4's text.
  EXPECT_EQ(doc.rows[2].cells, (QStringList{QString(), QString(), QString(), merged, QString(), QString(), QString(), QString()}));
  EXPECT_EQ(doc.rows[2].images.at(3).size(), 2);
  // The error value in D7 is blank, and so is E7, whose shared index has a blank in front of it.
  // F7 has no stored result and is computed, and the cell with the reference zz is skipped.
  EXPECT_EQ(doc.rows[3].cells.mid(2, 4), (QStringList{u8("两\n行"), QString(), QString(), QStringLiteral("2")}));
  EXPECT_TRUE(doc.rows[1].images.at(7).isEmpty());  // missing part: column kept, picture dropped
  // image1 and image2 come from the drawing, image3 from the cell pictures.
  EXPECT_EQ(result.images.size(), 3);
}

// A file written by a program holds formulas without their results: simple ones are computed,
// the others are named in a notice and the import goes on.
TEST(OfficeXlsxReader, FormulasWithoutStoredResultsAreComputedOrNamed) {
  struct Case {
    const char *formula;
    const char *value;  // empty: cannot be computed
  };
  // Case k stands in cell C(k + 4), and some formulas point at others: -C4+10 uses the first case
  // and C13 the division by zero. Inserting or moving a case shifts those references. With C2 =
  // 1.5 and C3 = 2, C10 is -7 + 10 = 3, so SUM(C2:C3)+C10 gives 6.5.
  const QList<Case> cases = {
      {"1+2*3", "7"},          {"SUM(C2:C3)", "3.5"},   {"=C2", "1.5"},       {"B2", "雨夜"},
      {"(C2+C3)/2", "1.75"},   {"SUM(C2,C3,4)", "7.5"}, {"-C4+10", "3"},       {"$C$2*2", "3"},
      {"SUM(C2:C3)+C10", "6.5"},  {"C2/0", ""},            {"VLOOKUP(1,A:B,2)", ""}, {"C13", ""},
      {"B2+1", ""},            {"SUM(B2:C3)", "3.5"},
  };
  // The first shots hold stored values, the inputs of the formulas. B2 and B3 are text: SUM over
  // B2:C3 skips them and gives 3.5, while B2+1 cannot be computed.
  QString sheet = u8("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>镜号</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>画面内容</t></is></c>"
                     "<c r=\"C1\" t=\"inlineStr\"><is><t>时长</t></is></c></row>"
                     "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>雨夜</t></is></c><c r=\"C2\"><v>1.5</v></c></row>"
                     "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>街角</t></is></c><c r=\"C3\"><v>2</v></c></row>");
  for (qsizetype k = 0; k < cases.size(); ++k) {
    const qsizetype r = k + 4;
    // Each formula goes in without a stored value, as a program would write it. It is escaped
    // because it becomes XML text.
    sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c><c r=\"B%1\" t=\"inlineStr\"><is><t>x</t></is></c>"
                            "<c r=\"C%1\"><f>%2</f></c></row>")
                 .arg(r)
                 .arg(QString::fromUtf8(cases[k].formula).toHtmlEscaped());
  }
  const auto result = readXlsxBytes(officetest::xlsx(sheet, {}, {}));
  // The two shots with stored values come before the cases, hence the offset of 2 here and in the
  // loop below.
  ASSERT_EQ(result.document.rows.size(), cases.size() + 2);
  QStringList failed;
  for (qsizetype k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(result.document.rows[k + 2].cells[2], u8(cases[k].value)) << cases[k].formula;
    // An empty expected value marks a formula that cannot be computed; its cell must be named by
    // address. Here these are C13 to C16.
    if (!*cases[k].value) failed << QStringLiteral("C%1").arg(k + 4);
  }
  // The four failures share one notice, which begins with their number and lists the addresses.
  ASSERT_EQ(result.notices.size(), 1);
  EXPECT_TRUE(result.notices[0].contains(failed.join(u8("、")))) << result.notices[0].toStdString();
  EXPECT_TRUE(result.notices[0].startsWith(QStringLiteral("%1 ").arg(failed.size())));
}

TEST(OfficeXlsxReader, MissingPartsAndHostileSheets) {
  const QString empty = u8("这份 Excel 的第一个工作表是空的。");
  // An intact archive without a workbook part counts as a file that cannot be opened, not as an
  // empty sheet.
  EXPECT_EQ(failureOf([] { readXlsxBytes(officetest::makeZip({{QStringLiteral("a"), "b"}})); }), kOpenFailure);
  // From here on the workbook exists but leads to no sheet: first the list of sheets is empty,
  // then the relationship points to a missing part. Both read as an empty first sheet.
  EXPECT_EQ(failureOf([] {
              readXlsxBytes(officetest::makeZip({{QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>"}}));
            }),
            empty);
  EXPECT_EQ(failureOf([] {
              readXlsxBytes(officetest::makeZip(
                  {{QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
                   {QStringLiteral("xl/_rels/workbook.xml.rels"), "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/none.xml\"/></Relationships>"}}));
            }),
            empty);
  // No shared strings: shared cells are blank, so the sheet is empty.
  EXPECT_TRUE(readXlsxBytes(officetest::xlsx(QStringLiteral("<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>"))).document.headers.isEmpty());

  // A far-off value and a million rows are refused without building the grid.
  const QString tooBig = u8("分镜表太大了：最多 64 列、1000 行。");
  // XFD1048576 is the last cell of an Excel sheet. Two cells are enough to span the largest grid
  // there is.
  EXPECT_EQ(failureOf([] {
              readXlsxBytes(officetest::xlsx(QStringLiteral("<row><c r=\"A1\"><v>1</v></c><c r=\"XFD1048576\"><v>2</v></c></row>")));
            }),
            tooBig);
  QString million;
  million.reserve(34'000'000);
  // Here the rows themselves are numerous but narrow, so the row limit has to act during reading.
  for (int k = 1; k <= 1'000'000; ++k) million += QStringLiteral("<row><c r=\"A%1\"><v>%1</v></c></row>").arg(k);
  EXPECT_EQ(failureOf([&] { readXlsxBytes(officetest::xlsx(million)); }), tooBig);
  // Huge column letters and an upside-down merge are skipped.
  const auto odd = readXlsxBytes(officetest::xlsx(QStringLiteral("<row><c r=\"AAAAAAAAAAAAAAAAA1\"><v>x</v></c><c r=\"B2\"><v>h</v></c></row>"), {}, {},
                                                  QStringLiteral("<mergeCells><mergeCell ref=\"B9:B2\"/></mergeCells>")));
  // The cell with the endless column letters leaves no trace, so row 2 is the first with content
  // and becomes the header; A stays as an empty column in front of it.
  EXPECT_EQ(odd.document.headers, (QStringList{QString(), QStringLiteral("h")}));
}

// ---- Entry and images -----------------------------------------------------------------------

TEST(OfficeStoryboardImport, FileChecksComeBeforeReading) {
  const QString onlyOffice = u8("只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。");
  // The content is no package either, yet the message is about the type, so the suffix is judged
  // before the bytes are read.
  for (const char *name : {"a.doc", "a.xls", "noext"}) EXPECT_EQ(failureOf([&] { osi::readDocument(writeFile(QString::fromLatin1(name), "x")); }), onlyOffice);
  EXPECT_EQ(failureOf([] { osi::readDocument(TestEnv::tempDir() + QStringLiteral("/absent.docx")); }), u8("读不到这个文件。"));
  // The suffix is accepted in capitals. The failure comes from the content, which is not a ZIP.
  EXPECT_EQ(failureOf([] { osi::readDocument(writeFile(QStringLiteral("plain.DOCX"), "just text, not a package")); }), kOpenFailure);
  EXPECT_EQ(failureOf([] { osi::readDocument(writeFile(QStringLiteral("none.docx"), officetest::docx(QStringLiteral("<w:p/>")))); }),
            u8("这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。"));
  // A table with nothing but a header is no error: it gives an empty storyboard, titled after the
  // file because the document has no title.
  const auto headerOnly = osi::extractImages(
      writeFile(QStringLiteral("head.docx"), officetest::docx(QStringLiteral("<w:tbl><w:tr>") + cellXml(u8("画面")) + QStringLiteral("</w:tr></w:tbl>"))),
      TestEnv::tempDir());
  EXPECT_TRUE(headerOnly.storyboard.rows.isEmpty());
  EXPECT_EQ(headerOnly.storyboard.title, QStringLiteral("head"));
}

TEST(OfficeStoryboardImport, WritesEachMappedImageOnceInsideAPrivateFolder) {
  // A cell that holds a picture and no text.
  const auto imageCell = [](const QString &id) {
    return QStringLiteral("<w:tc><w:p><w:r><w:drawing><a:blip r:embed=\"%1\"/></w:drawing></w:r></w:p></w:tc>").arg(id);
  };
  // Five shots with four different picture ids; the first two share i1.
  const QString body = QStringLiteral("<w:tbl><w:tr>") + cellXml(u8("画面")) + cellXml(u8("参考")) + QStringLiteral("</w:tr>") +
                       QStringLiteral("<w:tr>") + cellXml(QStringLiteral("a")) + imageCell("i1") + QStringLiteral("</w:tr>") +
                       QStringLiteral("<w:tr>") + cellXml(QStringLiteral("b")) + imageCell("i1") + QStringLiteral("</w:tr>") +
                       QStringLiteral("<w:tr>") + cellXml(QStringLiteral("c")) + imageCell("i2") + QStringLiteral("</w:tr>") +
                       QStringLiteral("<w:tr>") + cellXml(QStringLiteral("d")) + imageCell("i3") + QStringLiteral("</w:tr>") +
                       QStringLiteral("<w:tr>") + cellXml(QStringLiteral("e")) + imageCell("i4") + QStringLiteral("</w:tr></w:tbl>");
  // The targets cover a name without a suffix, one in capitals, one whose content is not an image,
  // and one that tries to climb out of the package. In the last, the four steps up remove x.p,
  // media and word and then stop at the root, which leaves etc.sh.
  const QString rels = officetest::rel("i1", "media/image7") + officetest::rel("i2", "media/photo.JPEG") +
                       officetest::rel("i3", "media/fake.png") + officetest::rel("i4", "media/x.p/../../../../etc.sh");
  QByteArray jpeg;
  {
    // The inner block closes the buffer before its bytes are packed below.
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&b, "JPEG");
  }
  const QByteArray png = officetest::png(Qt::green);
  const QString path = writeFile(QStringLiteral("board.docx"),
                                 officetest::docx(body, rels,
                                                  {{QStringLiteral("word/media/image7"), png},
                                                   {QStringLiteral("word/media/photo.JPEG"), jpeg},
                                                   {QStringLiteral("word/media/fake.png"), "<html>not a picture</html>"},
                                                   {QStringLiteral("etc.sh"), png}}));
  const QString root = TestEnv::tempDir();
  const auto result = osi::extractImages(path, root);
  ASSERT_EQ(result.storyboard.rows.size(), 5);
  // The token is the part's path, and shot 2 has the same one as shot 1.
  EXPECT_EQ(result.storyboard.imageTokens.at(1), QStringList{QStringLiteral("word/media/image7")});
  EXPECT_TRUE(result.storyboard.issues.isEmpty());  // an unreadable picture never blocks the import
  // Four different parts are named, and fake.png cannot be read as a picture, so three files
  // remain.
  EXPECT_EQ(result.files.size(), 3);
  // Files are numbered in the order of their parts. The unreadable one uses up its number, so
  // image-2 is missing and the last is image-3. The name in the package contributes no more than
  // its suffix in lower case; without one, png is used here.
  EXPECT_EQ(QFileInfo(result.files.value("word/media/image7")).fileName(), QStringLiteral("image-0.png"));
  EXPECT_EQ(QFileInfo(result.files.value("word/media/photo.JPEG")).fileName(), QStringLiteral("image-1.jpeg"));
  EXPECT_EQ(QFileInfo(result.files.value("etc.sh")).fileName(), QStringLiteral("image-3.sh"));
  EXPECT_FALSE(result.files.contains("word/media/fake.png"));
  EXPECT_TRUE(result.folder.startsWith(root + QStringLiteral("/office-import-")));
  // The group and others must have no read access, and others no way into the folder.
  EXPECT_EQ(QFileInfo(result.folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
  // Each file lies directly in the folder, including the one whose target tried to leave it.
  for (const QString &file : result.files) EXPECT_EQ(QFileInfo(file).absolutePath(), result.folder);
  QFile written(result.files.value("word/media/image7"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The picture is written byte for byte and not encoded again.
  EXPECT_EQ(written.readAll(), png);
}

// ---- Files made by LibreOffice --------------------------------------------------------------

namespace {

// What the Word and the Excel board have in common is checked first, then what each format can
// express by itself.
void expectLibreOfficeBoard(const osi::ReaderResult &r, bool word) {
  EXPECT_EQ(r.document.headers, (QStringList{u8("镜号"), u8("画面"), u8("景别"), u8("参考图")}));
  ASSERT_EQ(r.document.rows.size(), 4);
  EXPECT_EQ(r.document.rows[0].cells.at(0), QStringLiteral("1"));
  EXPECT_EQ(r.document.rows[1].cells.at(2), u8("特写"));
  // QStringList(4) is four empty strings: the blank row stays in the table, at full width.
  EXPECT_EQ(r.document.rows[2].cells, QStringList(4));
  EXPECT_EQ(r.document.rows[0].images.at(3).size(), 1);
  EXPECT_EQ(r.document.rows[1].images.at(3), r.document.rows[0].images.at(3));  // merged down
  EXPECT_EQ(r.document.rows[3].images.at(3).size(), 1);
  EXPECT_EQ(r.images.size(), 2);
  // The Word board also has a title, a link, coloured text and a cell spanning two columns, whose
  // second column reads as empty.
  if (word) {
    EXPECT_EQ(r.document.title, u8("雨夜分镜"));
    EXPECT_EQ(r.document.rows[0].cells.at(1), u8("**雨中**奔跑 [链接](https://example.com/a)"));
    EXPECT_EQ(r.document.rows[1].cells.at(1), u8("[红色]{red}的伞"));
    EXPECT_EQ(r.document.rows[3].cells.mid(1, 2), (QStringList{u8("合并两列"), QString()}));
  } else {
    EXPECT_EQ(r.document.rows[0].cells.at(1), u8("**雨中**奔跑"));
    EXPECT_EQ(r.document.rows[3].cells.mid(0, 3), (QStringList{QStringLiteral("3"), u8("空行之后"), u8("中景")}));
  }
}

}  // namespace

// These files are part of the source tree, so the check also runs where LibreOffice is not
// installed.
TEST(OfficeLibreOfficeFiles, KeptFilesReadAsTheyWereMade) {
  const QString dir = TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/");
  expectLibreOfficeBoard(osi::readDocument(dir + QStringLiteral("board.docx")), true);
  expectLibreOfficeBoard(osi::readDocument(dir + QStringLiteral("board.xlsx")), false);
}

// A title merged across the table above the header, and the header repeated after two shots.
void expectTitledBoard(const QString &file) {
  // Adds the file name to each failure, since the same checks run for several files.
  SCOPED_TRACE(file.toStdString());
  const auto result = osi::extractImages(file, TestEnv::tempDir());
  const auto &story = result.storyboard;
  EXPECT_EQ(story.title, u8("雨夜 分镜表"));
  EXPECT_TRUE(story.issues.isEmpty()) << story.issues.join(u'|').toStdString();
  // The title row and the repeated header must not turn into shots.
  ASSERT_EQ(story.rows.size(), 3);
  EXPECT_EQ(story.rows.at(1).values.value(StoryboardTableImport::Field::content), u8("霓虹招牌"));
  EXPECT_EQ(story.rows.at(2).values.value(StoryboardTableImport::Field::note), u8("雨声"));
  ASSERT_EQ(story.imageTokens.size(), 3);
  // Each shot keeps exactly one picture of its own, and the first two differ. That would break if
  // leaving out rows moved the pictures against their shots.
  for (const QStringList &tokens : story.imageTokens) {
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_TRUE(result.files.contains(tokens.first()));
  }
  EXPECT_NE(story.imageTokens.at(0), story.imageTokens.at(1));
}

TEST(OfficeLibreOfficeFiles, TitledBoardsImportTheirShots) {
  const QString dir = TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/");
  expectTitledBoard(dir + QStringLiteral("titled-board.docx"));
  expectTitledBoard(dir + QStringLiteral("titled-board.xlsx"));
}

// Converts the sources anew and applies the checks used for the kept files, so a change in what
// LibreOffice writes shows up here.
TEST(OfficeLibreOfficeFiles, FreshlyConvertedFilesRead) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (!TestEnv::requireTool(!soffice.isEmpty(), "LibreOffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const QString out = TestEnv::tempDir() + QStringLiteral("/lo");
  QDir().mkpath(out);
  const QString dir = TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/");
  // The Word target needs its export filter spelled out, while xlsx is enough for the spreadsheet.
  for (const auto &[source, filter] : {std::pair{QStringLiteral("board.fodt"), QStringLiteral("docx:MS Word 2007 XML")},
                                       std::pair{QStringLiteral("board.fods"), QStringLiteral("xlsx")},
                                       std::pair{QStringLiteral("titled-board.fodt"), QStringLiteral("docx:MS Word 2007 XML")},
                                       std::pair{QStringLiteral("titled-board.fods"), QStringLiteral("xlsx")}}) {
    QProcess p;
    // A profile of its own in the test folder keeps the conversion apart from a LibreOffice that
    // the user has open, which could otherwise take over the request.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + out + QStringLiteral("/profile"), QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out, dir + source});
    ASSERT_TRUE(p.waitForFinished(120'000));
  }
  // The converter keeps the base name and changes the suffix, which gives these paths.
  expectLibreOfficeBoard(osi::readDocument(out + QStringLiteral("/board.docx")), true);
  expectLibreOfficeBoard(osi::readDocument(out + QStringLiteral("/board.xlsx")), false);
  expectTitledBoard(out + QStringLiteral("/titled-board.docx"));
  expectTitledBoard(out + QStringLiteral("/titled-board.xlsx"));
}

// ---- Header row below a title -----------------------------------------------------------------

namespace {

// A storyboard table in Word or Excel. A row of one cell is a title merged across all columns;
// rows listed in `pictured` carry a picture (xl|word/media/row<N>.png) in the last column.
struct Board {
  QList<QStringList> rows;
  // Indexes into rows, counted from 0 with title and header included; a one-cell row gets no
  // picture in Word.
  QList<int> pictured;
  // Must equal the number of cells in a full row, as the last column is where pictures go.
  // kBoardHeader has seven.
  int columns = 7;
};

// Named after the row, so a test can tell from a token which row its picture came from.
QString pictureName(int row) { return QStringLiteral("row%1.png").arg(row); }

// Writes the board as a Word table. The package's relationships and media entries are collected
// along with the rows, because each picture needs all three.
QByteArray wordBoard(const Board &board) {
  QString body = QStringLiteral("<w:tbl>");
  QString rels;
  QList<Entry> media;
  for (qsizetype r = 0; r < board.rows.size(); ++r) {
    const QStringList &row = board.rows.at(r);
    body += QStringLiteral("<w:tr>");
    if (row.size() == 1) {
      // A title cell spans the whole width through gridSpan; the row has no further cells.
      body += cellXml(row.first(), QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(board.columns));
    } else {
      for (qsizetype c = 0; c < row.size(); ++c) {
        // The picture takes the place of the text in the last cell. A row shorter than columns
        // never gets here and would lose its picture.
        if (c == board.columns - 1 && board.pictured.contains(r)) {
          body += QStringLiteral("<w:tc><w:p><w:r><w:drawing><a:blip r:embed=\"p%1\"/></w:drawing></w:r></w:p></w:tc>").arg(r);
          rels += officetest::rel(QStringLiteral("p%1").arg(r), QStringLiteral("media/") + pictureName(int(r)));
          media.append({QStringLiteral("word/media/") + pictureName(int(r)), officetest::png(QColor::fromHsv(int(r) * 40, 200, 200))});
        } else {
          body += cellXml(row.at(c));
        }
      }
    }
    body += QStringLiteral("</w:tr>");
  }
  return officetest::docx(body + QStringLiteral("</w:tbl>"), rels, media);
}

// Valid for 0 to 25; beyond Z a column needs two letters.
QString columnLetter(int c) { return QString(QChar(u'A' + c)); }

// Writes the same board as a worksheet. Pictures are not in the cells here but float in a drawing
// part, tied to a cell by their anchors.
QByteArray excelBoard(const Board &board) {
  QString data, merges, anchors, rels;
  QList<Entry> media;
  for (qsizetype r = 0; r < board.rows.size(); ++r) {
    const QStringList &row = board.rows.at(r);
    data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
    for (qsizetype c = 0; c < row.size(); ++c) {
      // Empty cells are left out, as they usually are in a worksheet, so the reader has to take
      // positions from the references.
      if (row.at(c).isEmpty()) continue;
      data += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>").arg(columnLetter(int(c))).arg(r + 1).arg(row.at(c));
    }
    data += QStringLiteral("</row>");
    // A title in row 0 of a board with seven columns gives A1:G1.
    if (row.size() == 1) merges += QStringLiteral("<mergeCell ref=\"A%1:%2%1\"/>").arg(r + 1).arg(columnLetter(board.columns - 1));
    if (board.pictured.contains(r)) {
      // r is used as it is, because anchors count from zero, while the cell references above need
      // r + 1.
      anchors += QStringLiteral("<xdr:twoCellAnchor><xdr:from><xdr:col>%1</xdr:col><xdr:row>%2</xdr:row></xdr:from>"
                                "<xdr:pic><a:blip r:embed=\"p%2\"/></xdr:pic></xdr:twoCellAnchor>")
                     .arg(board.columns - 1)
                     .arg(r);
      rels += officetest::rel(QStringLiteral("p%1").arg(r), QStringLiteral("../media/") + pictureName(int(r)));
      media.append({QStringLiteral("xl/media/") + pictureName(int(r)), officetest::png(QColor::fromHsv(int(r) * 40, 200, 200))});
    }
  }
  media.append({QStringLiteral("xl/drawings/drawing1.xml"),
                (QStringLiteral("<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">") + anchors + QStringLiteral("</xdr:wsDr>")).toUtf8()});
  media.append({QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
                (QStringLiteral("<Relationships>") + rels + QStringLiteral("</Relationships>")).toUtf8()});
  // Without title rows there is no mergeCells element, rather than an empty one.
  return officetest::xlsx(data, {}, media,
                          merges.isEmpty() ? QString() : QStringLiteral("<mergeCells>%1</mergeCells>").arg(merges),
                          officetest::rel("d1", "../drawings/drawing1.xml"));
}

// The column order is shared with shotRow; the last column is the one for pictures.
const QStringList kBoardHeader = {u8("镜号"), u8("景别"), u8("画面内容"), u8("台词"), u8("时长"), u8("备注"), u8("参考图")};

// One cell for each header column: number, size, content, an empty dialogue, a duration of 3, an
// empty note and the picture cell.
QStringList shotRow(int number, const char *content) {
  return {QString::number(number), u8("中景"), u8(content), QString(), QStringLiteral("3"), QString(), QString()};
}

// The suffix matters as much as the content, since it decides which reader is used. The name
// without it becomes the title when the board has none.
osi::ImportResult importBoard(const Board &board, bool word, const QString &name) {
  const QString file = name + (word ? QStringLiteral(".docx") : QStringLiteral(".xlsx"));
  return osi::extractImages(writeFile(file, word ? wordBoard(board) : excelBoard(board)), TestEnv::tempDir());
}

}  // namespace

TEST(OfficeHeaderRow, TitleRowAboveTheHeaderAndRepeatedHeadersInWordAndExcel) {
  // The common layout: a title merged across the table, the header, shots, and the header again
  // where a long table continued on a new page.
  const Board board{{{u8("雨夜 分镜表")}, kBoardHeader, shotRow(1, "街角"), shotRow(2, "霓虹"), kBoardHeader, shotRow(3, "雨伞")},
                    {2, 3, 5}};
  // The same expectations apply to both formats, which differ only in the folder of their media.
  for (const bool word : {true, false}) {
    SCOPED_TRACE(word ? "docx" : "xlsx");
    const auto result = importBoard(board, word, QStringLiteral("titled"));
    const auto &story = result.storyboard;
    EXPECT_EQ(story.title, u8("雨夜 分镜表"));
    EXPECT_TRUE(story.issues.isEmpty()) << story.issues.join(u'|').toStdString();
    ASSERT_EQ(story.rows.size(), 3);
    EXPECT_EQ(story.rows.at(2).values.value(StoryboardTableImport::Field::content), u8("雨伞"));
    const QString folder = word ? QStringLiteral("word/media/") : QStringLiteral("xl/media/");
    // Rows 0, 1 and 4 are the title and the two headers, so the shots are rows 2, 3 and 5. Their
    // pictures must still match after the second header is dropped.
    EXPECT_EQ(story.imageTokens, (QList<QStringList>{{folder + pictureName(2)}, {folder + pictureName(3)}, {folder + pictureName(5)}}));
    EXPECT_EQ(result.files.size(), 3);
  }
}

TEST(OfficeHeaderRow, HeaderIsLookedForInTheTopFiveRows) {
  // Each case puts some rows above the header and states how many shots and which title must come
  // out.
  struct Case {
    const char *name;
    bool word;
    QList<QStringList> above;  // rows above the header
    qsizetype shots;
    QString title;
  };
  // Seven empty strings, a blank row of full width. With fewer or more cells it would not fit the
  // board.
  const QStringList empty(7);
  // The title is the first text above the header, so of 甲, 乙, 丙 and 丁 it is 甲, and blank rows are
  // passed over. With nothing but blank rows it falls back to the file name, lower.
  const QList<Case> cases = {
      {"two empty rows, Word", true, {empty, empty}, 2, QStringLiteral("lower")},
      {"project lines, Excel", false, {{u8("项目：雨夜")}, {u8("导演："), u8("王")}}, 2, u8("项目：雨夜")},
      {"empty then title, Word", true, {empty, {u8("第二场")}}, 2, u8("第二场")},
      {"four lines, Excel", false, {{u8("甲")}, {u8("乙")}, {u8("丙")}, {u8("丁")}}, 2, u8("甲")},
      // Five rows above: the header is too low to be found, so the first row heads the table.
      {"five lines, Word", true, {{u8("甲")}, {u8("乙")}, {u8("丙")}, {u8("丁")}, {u8("戊")}}, 0, QStringLiteral("lower")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Board board{c.above, {}};
    board.rows << kBoardHeader << shotRow(1, "街角") << shotRow(2, "霓虹");
    // The header is at index above.size() and the first shot one further, so this marks the second
    // shot.
    board.pictured = {int(c.above.size()) + 2};
    const auto result = importBoard(board, c.word, QStringLiteral("lower"));
    ASSERT_EQ(result.storyboard.rows.size(), c.shots);
    EXPECT_EQ(result.storyboard.title, c.title);
    if (c.shots > 0) {
      // Shot 2 has the picture and shot 1 has none, which shows that the rows above did not shift
      // the assignment.
      ASSERT_EQ(result.storyboard.imageTokens.size(), c.shots);
      EXPECT_EQ(result.storyboard.imageTokens.at(1).size(), 1);
      EXPECT_TRUE(result.storyboard.imageTokens.at(0).isEmpty());
    } else {
      // With five rows above, the header is the sixth row and out of reach. No column is then
      // recognised as content, which yields this issue and no shots.
      EXPECT_EQ(result.storyboard.issues, QStringList{u8("请至少选择一列作为画面内容。")});
    }
  }
}

TEST(OfficeXlsxReader, MalformedCellReferencesAreSkipped) {
  // B-1 once read as B1 and overwrote the header 画面内容, so no shot was mapped.
  QString sheet = QStringLiteral(
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>镜号</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>画面内容</t></is></c></row>"
      "<row r=\"2\"><c r=\"a2\"><v>1</v></c><c r=\"$B$2\" t=\"inlineStr\"><is><t>街角</t></is></c></row>"
      "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>霓虹</t></is></c></row>");
  // None of these is a valid reference: a sign, row 0, a leading zero, digits first, trailing
  // characters, a blank, a fraction, full-width characters and four letters. XFE and row 1048577
  // lie one past the last column and row. The good cells above show that lower case and dollar
  // signs are accepted.
  for (const char *bad : {"B-1", "B0", "B01", "1B", "B1x", "B 1", "B1.5", "$B$-1", "\xEF\xBC\xA2\xEF\xBC\x91", "B\xEF\xBC\x91", "ABCD1", "XFE1", "A1048577"})
    sheet += QStringLiteral("<row><c r=\"%1\" t=\"inlineStr\"><is><t>坏</t></is></c></row>").arg(u8(bad));
  const auto result = readXlsxBytes(officetest::xlsx(sheet));
  // No 坏 may appear, in the header or below it, and no extra column either.
  EXPECT_EQ(result.document.headers, (QStringList{u8("镜号"), u8("画面内容")}));
  // Two rows: the skipped cells must not lengthen the table.
  ASSERT_EQ(result.document.rows.size(), 2);
  EXPECT_EQ(result.document.rows.at(0).cells, (QStringList{QStringLiteral("1"), u8("街角")}));
  EXPECT_EQ(result.document.rows.at(1).cells, (QStringList{QStringLiteral("2"), u8("霓虹")}));
}
