// The element tree of Word parts: hostile input refused, limits exact, only "t" text kept.
#include "codec/ScriptDocxError.h"
#include "codec/WordXML.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QByteArray nested(int depth) {
  QByteArray open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<w:p>";
    close += "</w:p>";
  }
  return "<w:document xmlns:w=\"" + kWordNs + "\">" + open + close + "</w:document>";
}

bool refused(const QByteArray &xml) {
  try {
    WordXML::parse(xml);
  } catch (const ScriptDocxError &e) {
    return e.kind() == ScriptDocxError::Kind::invalidDocument;
  }
  return false;
}

}  // namespace

TEST(WordXML, HostileAndMalformedInputIsRefused) {
  EXPECT_TRUE(refused("<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d>&x;</d>"));
  EXPECT_TRUE(refused("<d><!-- <!DOCTYPE --></d>"));
  EXPECT_TRUE(refused("<d><e></d>"));
  EXPECT_TRUE(refused(""));
  EXPECT_TRUE(refused("<d>&undefined;</d>"));
  EXPECT_TRUE(refused("\xff\xfe\x00"));
}

TEST(WordXML, DepthAndElementLimitsAreExact) {
  EXPECT_NO_THROW(WordXML::parse(nested(95)));  // 96 levels with the root
  EXPECT_TRUE(refused(nested(96)));
  QByteArray many = "<w:body xmlns:w=\"" + kWordNs + "\">" + QByteArray("<w:p/>").repeated(149'999) + "</w:body>";
  EXPECT_NO_THROW(WordXML::parse(many));
  many = "<w:body xmlns:w=\"" + kWordNs + "\">" + QByteArray("<w:p/>").repeated(150'000) + "</w:body>";
  EXPECT_TRUE(refused(many));
}

TEST(WordXML, KeepsWordNamesAttributesAndRunText) {
  const QByteArray xml = "<w:document xmlns:w=\"" + kWordNs +
                         "\" xmlns:a=\"urn:drawing\"><w:body><w:p w:rsid=\"1\"><w:pStyle w:val=\"Quote\" val=\"exact\"/>"
                         "stray<w:r><w:t xml:space=\"preserve\">  a &amp; b </w:t><w:t><![CDATA[<c>]]></w:t>"
                         "<w:instrText>HYPERLINK</w:instrText></w:r><a:graphic><w:r><w:t>inside</w:t></w:r></a:graphic>"
                         "</w:p></w:body></w:document>";
  const auto root = WordXML::parse(xml);
  const WordXML *body = root->firstChild(QStringLiteral("body"));
  ASSERT_TRUE(body);
  const WordXML *p = body->firstChild(QStringLiteral("p"));
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->text.isEmpty());
  EXPECT_EQ(p->firstChild(QStringLiteral("pStyle"))->attribute(QStringLiteral("val")), QStringLiteral("exact"));
  EXPECT_EQ(p->attribute(QStringLiteral("rsid")), QStringLiteral("1"));
  const auto texts = WordXML::descendants(QStringLiteral("t"), body->childList());
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0]->text, QStringLiteral("  a & b "));
  EXPECT_EQ(texts[1]->text, QStringLiteral("<c>"));
  EXPECT_EQ(texts[2]->text, QStringLiteral("inside"));  // reachable through the unnamed drawing
  EXPECT_EQ(p->nodes.back()->name, QString());
  const auto instr = WordXML::descendants(QStringLiteral("instrText"), body->childList());
  ASSERT_EQ(instr.size(), 1);
  EXPECT_TRUE(instr[0]->text.isEmpty());
}
