// The Word writer's exact output and the reader: our own documents read back as the same
// markdown (with the documented changes), and foreign documents through styles, numbering,
// colours and links.
#include "ZipFixture.h"

#include "codec/ScriptDocxCodec.h"

#include "TestEnv.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ScriptDocxCodec;

namespace {

QString documentXml(const QByteArray &docx) {
  return QString::fromUtf8(readZipEntries(docx, {QStringLiteral("word/document.xml")}).value(QStringLiteral("word/document.xml")));
}

QString bodyOf(const QByteArray &docx) {
  const QString xml = documentXml(docx);
  const qsizetype start = xml.indexOf(QLatin1String("<w:body>")) + 8;
  return xml.mid(start, xml.indexOf(QLatin1String("<w:sectPr>")) - start);
}

const char *kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A foreign package: the document body plus optional styles, numbering and relationships.
QByteArray foreignDocx(const QString &body, const QString &styles = {}, const QString &numbering = {},
                       const QString &rels = {}) {
  const QString ns = QString::fromLatin1(kW);
  QList<QPair<QString, QString>> parts;
  parts << qMakePair(QStringLiteral("word/document.xml"),
                     QStringLiteral("<w:document xmlns:w=\"%1\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>%2</w:body></w:document>")
                         .arg(ns, body));
  if (!styles.isEmpty())
    parts << qMakePair(QStringLiteral("word/styles.xml"), QStringLiteral("<w:styles xmlns:w=\"%1\">%2</w:styles>").arg(ns, styles));
  if (!numbering.isEmpty())
    parts << qMakePair(QStringLiteral("word/numbering.xml"),
                       QStringLiteral("<w:numbering xmlns:w=\"%1\">%2</w:numbering>").arg(ns, numbering));
  if (!rels.isEmpty()) parts << qMakePair(QStringLiteral("word/_rels/document.xml.rels"), rels);
  return makeStoredZip(parts);
}

QString run(const QString &text, const QString &props = {}) {
  return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
      .arg(props.isEmpty() ? QString() : QStringLiteral("<w:rPr>%1</w:rPr>").arg(props), text);
}

}  // namespace

TEST(DocxWriter, ParagraphsAreWrittenExactly) {
  LinkTable links;
  EXPECT_EQ(paragraphXML(QStringLiteral("- [ ] **Call** [map](page-2)"), links),
            QStringLiteral(
                "<w:p><w:pPr><w:pStyle w:val=\"QuorvaneList\"/><w:tabs><w:tab w:val=\"num\" w:pos=\"360\"/></w:tabs><w:ind "
                "w:left=\"360\" w:hanging=\"360\"/></w:pPr><w:r><w:t xml:space=\"preserve\">\u2610</w:t><w:tab/><w:t "
                "xml:space=\"preserve\"></w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t "
                "xml:space=\"preserve\">Call</w:t></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:hyperlink "
                "r:id=\"rId2\"><w:r><w:rPr><w:rStyle w:val=\"Hyperlink\"/></w:rPr><w:t "
                "xml:space=\"preserve\">map</w:t></w:r></w:hyperlink></w:p>"));
  EXPECT_EQ(links.urls, QStringList{QStringLiteral("page-2")});
  EXPECT_EQ(links.relationshipID(QStringLiteral("page-2")), QStringLiteral("rId2"));
  EXPECT_EQ(links.relationshipID(QStringLiteral("other")), QStringLiteral("rId3"));

  struct Case {
    const char *line;
    const char *contains;
  };
  const Case cases[] = {
      {"#### deep", "<w:pStyle w:val=\"Heading3\"/>"},
      {"3) item", "<w:t xml:space=\"preserve\">3.</w:t><w:tab/>"},
      {"                  - deep", "w:left=\"3240\""},
      {"  - two", "w:left=\"720\""},
      {"> quoted", "<w:pStyle w:val=\"QuorvaneQuote\"/>"},
      {"a\tb", "<w:t xml:space=\"preserve\">a</w:t><w:tab/><w:t xml:space=\"preserve\">b</w:t>"},
      {"<&>\"'\f", "&lt;&amp;&gt;&quot;&apos;</w:t>"},
      {"[红字]{red bg-yellow}", "<w:color w:val=\"D83931\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFF67A\"/>"},
      {"[`x`](u)", "<w:rStyle w:val=\"QuorvaneCode\"/><w:rFonts w:ascii=\"Menlo\" w:hAnsi=\"Menlo\" w:cs=\"Menlo\"/><w:u w:val=\"single\"/>"},
  };
  for (const Case &c : cases) {
    LinkTable t;
    EXPECT_TRUE(paragraphXML(QString::fromUtf8(c.line), t).contains(QString::fromUtf8(c.contains)))
        << c.line << "\n" << paragraphXML(QString::fromUtf8(c.line), t).toStdString();
  }
  LinkTable t;
  EXPECT_EQ(paragraphXML(QStringLiteral("---"), t),
            QStringLiteral("<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"3\" w:color=\"B5BAC2\"/></w:pBdr></w:pPr></w:p>"));
  EXPECT_EQ(paragraphXML(QStringLiteral("#nospace"), t), QStringLiteral("<w:p>") + runXML(QStringLiteral("#nospace"), {}) + QStringLiteral("</w:p>"));
  EXPECT_EQ(paragraphXML(QStringLiteral("**a**b"), t),
            QStringLiteral("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">a</w:t></w:r><w:r><w:t xml:space=\"preserve\">b</w:t></w:r></w:p>"));
}

TEST(DocxWriter, DocumentsAndLimits) {
  EXPECT_EQ(bodyOf(encodeMarkdown(QString())), QStringLiteral("<w:p></w:p>"));
  EXPECT_EQ(bodyOf(encodePlainText(QString())), QStringLiteral("<w:p/>"));
  EXPECT_EQ(bodyOf(encodeMarkdown(QStringLiteral("a\r\nb\rc\n"))).count(QLatin1String("<w:p>")), 4);
  // Fences write nothing; code lines keep their marks literally; an unclosed fence runs on.
  const QString code = bodyOf(encodeMarkdown(QStringLiteral("```\n  # not a heading\n```\n```\n- x")));
  EXPECT_FALSE(code.contains(QLatin1String("```")));
  EXPECT_TRUE(code.contains(QLatin1String(">  # not a heading<")));
  EXPECT_TRUE(code.contains(QLatin1String(">- x<")));
  EXPECT_FALSE(code.contains(QLatin1String("Heading")));
  // The same target twice shares one relationship.
  const QByteArray linked = encodeMarkdown(QStringLiteral("[a](x) [b](x) [c](y)"));
  const QString rels = QString::fromUtf8(readZipEntries(linked, {QStringLiteral("word/_rels/document.xml.rels")})
                                             .value(QStringLiteral("word/_rels/document.xml.rels")));
  EXPECT_EQ(rels.count(QLatin1String("/hyperlink\"")), 2);
  EXPECT_EQ(documentXml(linked).count(QLatin1String("r:id=\"rId2\"")), 2);
  // Deep nesting is written literally past 16 levels.
  QString deep = QStringLiteral("x");
  for (int i = 0; i < 20; ++i) deep = QStringLiteral("[%1]{red}").arg(deep);
  EXPECT_NO_THROW(encodeMarkdown(deep));

  EXPECT_THROW(encodeMarkdown(QString(maxEntryBytes + 1, QLatin1Char('a'))), ScriptDocxError);
  EXPECT_THROW(encodePlainText(QString(maxEntryBytes / 3 + 1, QChar(0x4E00))), ScriptDocxError);
}

TEST(DocxReader, OwnDocumentsReadBack) {
  struct Case {
    const char *in;
    const char *out;
  };
  const Case cases[] = {
      {"# 第一场", "# 第一场"},
      {"###### six", "### six"},
      {"> 引用", "> 引用"},
      {"---", "---"},
      {"- [ ] todo", "- [ ] todo"},
      {"- [x] done", "- [x] done"},
      {"- bullet", "- bullet"},
      {"    - nested", "    - nested"},
      {"12) twelve", "12. twelve"},
      {"**bold** *it* ~~gone~~ `code`", "**bold** *it* ~~gone~~ `code`"},
      {"**_both_**", "**_both_**"}, {"*alone*", "*alone*"},
      {"[红]{bg-yellow red}", "[红]{red bg-yellow}"},
      {"see [site](https://example.org/a)", "see [site](https://example.org/a)"},
      {"", ""},
      {"a\tb", "a\tb"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(decode(encodeMarkdown(QString::fromUtf8(c.in))), QString::fromUtf8(c.out)) << c.in;
  }
  EXPECT_EQ(decode(encodeMarkdown(QStringLiteral("```\n  let x\n\n```"))), QStringLiteral("`  let x`\n"));
  EXPECT_EQ(decode(encodePlainText(QStringLiteral("一\n\n二"))), QStringLiteral("一\n\n二"));
}

// A script exported and imported again keeps the text of its first import, however its marks
// sit beside literal mark characters, spaces in code, tabs or characters XML cannot hold.
TEST(DocxReader, ReadBackIsAFixedPoint) {
  struct Case {
    const char *in;
    const char *once;
  };
  const Case cases[] = {
      {"*t`r`*", "*t`r`*"},
      {"*` `", "*` `"},
      {"~*~~`~~~*", nullptr},
      {"_1_____", nullptr},
      {"0)`\t`", nullptr},
      {"a `  b ` c", "a `  b ` c"},
  };
  for (const Case &c : cases) {
    const QString once = decode(encodeMarkdown(QString::fromUtf8(c.in)));
    if (c.once) EXPECT_EQ(once, QString::fromUtf8(c.once)) << c.in;
    EXPECT_EQ(decode(encodeMarkdown(once)), once) << c.in;
  }
  // A NUL inside a colour key is dropped before the span is read, as the writer drops it.
  const QString nul = QStringLiteral("**[a]{re") + QChar(0) + QStringLiteral("d}**");
  EXPECT_EQ(decode(encodeMarkdown(nul)), QStringLiteral("[**a**]{red}"));
  // Neighbouring runs sharing a format are marked once: italic text beside italic monospace.
  EXPECT_EQ(decode(foreignDocx(QStringLiteral("<w:p>") + run(QStringLiteral("t"), QStringLiteral("<w:i/>")) +
                               run(QStringLiteral("r"), QStringLiteral("<w:i/><w:rFonts w:ascii=\"Menlo\"/>")) +
                               QStringLiteral("</w:p>"))),
            QStringLiteral("*t`r`*"));
  EXPECT_EQ(decode(foreignDocx(QStringLiteral("<w:p>") + run(QStringLiteral("a "), QStringLiteral("<w:b/>")) +
                               run(QStringLiteral("b"), QStringLiteral("<w:b/><w:i/>")) + QStringLiteral("</w:p>"))),
            QStringLiteral("**a _b_**"));
}

TEST(DocxReader, ForeignDocuments) {
  const QString styles = QStringLiteral(
      "<w:style w:styleId=\"Titel2\"><w:name w:val=\"Heading 2\"/></w:style>"
      "<w:style w:styleId=\"Zitat\"><w:name w:val=\"Intense Quote\"/></w:style>"
      "<w:style w:styleId=\"Liste\"><w:pPr><w:numPr><w:numId w:val=\"7\"/></w:numPr></w:pPr></w:style>");
  const QString numbering = QStringLiteral(
      "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/></w:lvl>"
      "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"7\"><w:abstractNumId w:val=\"1\"/></w:num>"
      "<w:num w:numId=\"8\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>");
  const QString rels = QStringLiteral(
      "<?xml version=\"1.0\"?><Relationships xmlns=\"x\"><Relationship Id=\"rId9\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"https://a.example/?q=1&amp;r=2\" "
      "TargetMode=\"External\"/></Relationships>");
  auto para = [](const QString &pPr, const QString &runs) {
    return QStringLiteral("<w:p>%1%2</w:p>").arg(pPr.isEmpty() ? QString() : QStringLiteral("<w:pPr>%1</w:pPr>").arg(pPr), runs);
  };
  const QString body =
      para(QStringLiteral("<w:pStyle w:val=\"Titel2\"/>"), run(QStringLiteral("标题"))) +
      para(QStringLiteral("<w:outlineLvl w:val=\"0\"/>"), run(QStringLiteral("大纲"))) +
      para(QStringLiteral("<w:pStyle w:val=\"Zitat\"/>"), run(QStringLiteral("引文"))) +
      para(QStringLiteral("<w:pStyle w:val=\"Liste\"/>"), run(QStringLiteral("one"))) +
      para({}, run(QStringLiteral("between"))) +
      para(QStringLiteral("<w:numPr><w:numId w:val=\"7\"/></w:numPr>"), run(QStringLiteral("two"))) +
      para(QStringLiteral("<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"7\"/></w:numPr>"), run(QStringLiteral("dot"))) +
      para(QStringLiteral("<w:numPr><w:numId w:val=\"8\"/></w:numPr>"), run(QStringLiteral("five"))) +
      para(QStringLiteral("<w:numPr><w:numId w:val=\"0\"/></w:numPr>"), run(QStringLiteral("plain"))) +
      para({}, run(QStringLiteral("红"), QStringLiteral("<w:color w:val=\"FF0000\"/>")) +
                   run(QStringLiteral("黑"), QStringLiteral("<w:color w:val=\"000000\"/>")) +
                   run(QStringLiteral("黄"), QStringLiteral("<w:highlight w:val=\"yellow\"/>")) +
                   run(QStringLiteral("白"), QStringLiteral("<w:shd w:fill=\"FFFFFF\"/><w:highlight w:val=\"green\"/>")) +
                   run(QStringLiteral("mono"), QStringLiteral("<w:rFonts w:ascii=\"Courier New\"/>"))) +
      para({}, QStringLiteral("<w:hyperlink r:id=\"rId9\">%1</w:hyperlink><w:hyperlink w:anchor=\"b\">%2</w:hyperlink>")
                   .arg(run(QStringLiteral("link"), QStringLiteral("<w:color w:val=\"0563C1\"/>")), run(QStringLiteral("anchor")))) +
      QStringLiteral("<w:tbl><w:tr><w:tc>%1</w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>").arg(para({}, run(QStringLiteral("cell")))) +
      para({}, QStringLiteral("<w:r><w:t>a</w:t><w:br/><w:t>b</w:t><w:delText>gone</w:delText></w:r>"));
  const QString md = decode(foreignDocx(body, styles, numbering, rels));
  const QStringList lines = md.split(QLatin1Char('\n'));
  const QStringList expected = {QStringLiteral("## 标题"),   QStringLiteral("# 大纲"),     QStringLiteral("> 引文"),
                                QStringLiteral("1. one"),    QStringLiteral("between"),   QStringLiteral("2. two"),
                                QStringLiteral("  - dot"),   QStringLiteral("5. five"),   QStringLiteral("plain"),
                                QStringLiteral("[红]{red}黑[黄]{bg-yellow}[白]{bg-green}`mono`"),
                                QStringLiteral("[link](https://a.example/?q=1&r=2)anchor"),
                                QStringLiteral("cell"),      QString(),                   QStringLiteral("a\nb")};
  EXPECT_EQ(lines.mid(0, 13), expected.mid(0, 13)) << md.toStdString();
  EXPECT_TRUE(md.endsWith(QLatin1String("\na\nb")));
}

TEST(DocxReader, BrokenPackagesAreRefused) {
  auto kindOf = [](const QByteArray &bytes) {
    try {
      decode(bytes);
    } catch (const ScriptDocxError &e) {
      return e.kind();
    }
    return ScriptDocxError::Kind::unsupportedFormat;
  };
  using K = ScriptDocxError::Kind;
  EXPECT_EQ(kindOf(makeStoredZip({{QStringLiteral("other.xml"), QStringLiteral("<a/>")}})), K::invalidDocument);
  EXPECT_EQ(kindOf(makeStoredZip({{QStringLiteral("word/document.xml"), QStringLiteral("<w:document xmlns:w=\"%1\"/>").arg(QString::fromLatin1(kW))}})),
            K::invalidDocument);
  EXPECT_EQ(kindOf(foreignDocx(QStringLiteral("<w:p/>"), QStringLiteral("<broken"))), K::invalidDocument);
  EXPECT_EQ(kindOf(QByteArray("not a zip at all, just text")), K::invalidArchive);
  EXPECT_EQ(decode(foreignDocx(QString())), QString());
}

// Our documents open in an independent reader: LibreOffice converts them back to text.
TEST(DocxInterop, LibreOfficeReadsOurDocuments) {
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (!TestEnv::requireTool(!office.isEmpty(), "LibreOffice")) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("script.docx")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(encodeMarkdown(QStringLiteral("# 第一场\n- 小明：你好\n**bold** [红]{red}")));
  file.close();
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                   QStringLiteral("script.docx")});
  ASSERT_TRUE(p.waitForFinished(120000));
  QFile text(dir.filePath(QStringLiteral("script.txt")));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString content = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(content.contains(QStringLiteral("第一场")));
  EXPECT_TRUE(content.contains(QStringLiteral("小明：你好")));
  EXPECT_TRUE(content.contains(QStringLiteral("bold")));
}

// A document saved by LibreOffice Writer (styles by name, Word numbering, direct colours,
// tables, links) reads as the script dialect.
TEST(DocxInterop, LibreOfficeDocumentsRead) {
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (!TestEnv::requireTool(!office.isEmpty(), "LibreOffice")) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  QFile html(dir.filePath(QStringLiteral("source.html")));
  ASSERT_TRUE(html.open(QIODevice::WriteOnly));
  html.write(QStringLiteral(
                 "<html><head><meta charset=\"utf-8\"></head><body><h1>第一场 客厅</h1>"
                 "<p><b>粗体</b> 普通 <i>斜体</i> <font color=\"#FF0000\">红字</font></p>"
                 "<ul><li>项目甲</li><li>项目乙</li></ul><ol><li>第一</li><li>第二</li></ol>"
                 "<table><tr><td>格子</td><td>右格</td></tr></table>"
                 "<p><a href=\"https://example.org/x\">链接</a></p><h2>第二场</h2></body></html>")
                 .toUtf8());
  html.close();
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
                   QStringLiteral("source.html")});
  ASSERT_TRUE(p.waitForFinished(120000));
  QFile docx(dir.filePath(QStringLiteral("source.docx")));
  ASSERT_TRUE(docx.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
  const QString md = decode(docx.readAll());
  EXPECT_TRUE(md.contains(QStringLiteral("# 第一场 客厅"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("**粗体**"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("*斜体*"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("[红字]{red}"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("- 项目甲"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("2. 第二"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("格子"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("[链接](https://example.org/x)"))) << md.toStdString();
  EXPECT_TRUE(md.contains(QStringLiteral("## 第二场"))) << md.toStdString();
}
