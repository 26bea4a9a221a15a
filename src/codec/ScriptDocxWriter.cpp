#include "codec/ScriptDocxCodec.h"

#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

namespace ScriptDocxCodec {

namespace writer {

const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kCT = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kPR = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

QString relType(const char *type) { return kR + QLatin1Char('/') + QLatin1String(type); }

QString contentTypes() {
  return kDeclaration + QStringLiteral(R"(<Types xmlns=")") + kCT +
         QStringLiteral(
             R"("><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/></Types>)");
}

QString packageRels() {
  return kDeclaration + QStringLiteral(R"(<Relationships xmlns=")") + kPR +
         QStringLiteral(R"("><Relationship Id="rId1" Type=")") + relType("officeDocument") +
         QStringLiteral(R"(" Target="word/document.xml"/></Relationships>)");
}

QString documentRels(const QStringList &urls) {
  QString out = kDeclaration + QStringLiteral(R"(<Relationships xmlns=")") + kPR +
                QStringLiteral(R"("><Relationship Id="rId1" Type=")") + relType("styles") +
                QStringLiteral(R"(" Target="styles.xml"/>)");
  for (qsizetype i = 0; i < urls.size(); ++i) {
    out += QStringLiteral(R"(<Relationship Id="rId%1" Type=")").arg(i + 2) + relType("hyperlink") +
           QStringLiteral(R"(" Target=")") + xmlEscaped(urls.at(i)) + QStringLiteral(R"(" TargetMode="External"/>)");
  }
  return out + QStringLiteral("</Relationships>");
}

const QString kNormalStyle = QStringLiteral(
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:rPr><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:style>)");

QString styles() {
  QString out = kDeclaration + QStringLiteral(R"(<w:styles xmlns:w=")") + kW + QStringLiteral(R"(">)") + kNormalStyle;
  const int sizes[] = {36, 30, 26};
  for (int n = 1; n <= 3; ++n) {
    out += QStringLiteral(
               R"(<w:style w:type="paragraph" w:styleId="Heading%1"><w:name w:val="heading %1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="240" w:after="100"/><w:outlineLvl w:val="%2"/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val="%3"/><w:szCs w:val="%3"/></w:rPr></w:style>)")
               .arg(n)
               .arg(n - 1)
               .arg(sizes[n - 1]);
  }
  out += QStringLiteral(
      R"(<w:style w:type="paragraph" w:styleId="QuorvaneQuote"><w:name w:val="Quorvane Quote"/><w:basedOn w:val="Normal"/><w:pPr><w:pBdr><w:left w:val="single" w:sz="12" w:space="7" w:color="D4D7DB"/></w:pBdr><w:ind w:left="420"/></w:pPr><w:rPr><w:color w:val="626976"/></w:rPr></w:style>)"
      R"(<w:style w:type="paragraph" w:styleId="QuorvaneList"><w:name w:val="Quorvane List"/><w:basedOn w:val="Normal"/></w:style>)"
      R"(<w:style w:type="character" w:styleId="QuorvaneCode"><w:name w:val="Quorvane Code"/><w:rPr><w:rFonts w:ascii="Menlo" w:hAnsi="Menlo" w:cs="Menlo"/><w:shd w:val="clear" w:color="auto" w:fill="EEF0F2"/></w:rPr></w:style>)"
      R"(<w:style w:type="character" w:styleId="Hyperlink"><w:name w:val="Hyperlink"/><w:rPr><w:color w:val="245BDB"/><w:u w:val="single"/></w:rPr></w:style>)"
      R"(</w:styles>)");
  return out;
}

const QString kSection = QStringLiteral(
    R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/></w:sectPr></w:body></w:document>)");

QStringList splitLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.split(QLatin1Char('\n'));
}

void checkSize(const QString &text) {
  // UTF-8 length without building the bytes twice for large texts.
  qint64 bytes = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x80)
      bytes += 1;
    else if (c < 0x800)
      bytes += 2;
    else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      bytes += 4;
      ++i;
    } else
      bytes += 3;
  }
  if (bytes > maxEntryBytes) throw ScriptDocxError(ScriptDocxError::Kind::tooLarge);
}

QString tabbedTexts(const QString &text) {
  const QStringList pieces = text.split(QLatin1Char('\t'));
  QString out;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += QStringLiteral("<w:tab/>");
    out += QStringLiteral(R"(<w:t xml:space="preserve">)") + xmlEscaped(pieces.at(i)) + QStringLiteral("</w:t>");
  }
  return out;
}

QString listProperties(int indent) {
  const int level = std::min(indent + 1, 9);
  return QStringLiteral(
             R"(<w:pStyle w:val="QuorvaneList"/><w:tabs><w:tab w:val="num" w:pos="%1"/></w:tabs><w:ind w:left="%1" w:hanging="360"/>)")
      .arg(360 * level);
}

}  // namespace writer

QString LinkTable::relationshipID(const QString &url) {
  qsizetype index = urls.indexOf(url);
  if (index < 0) {
    urls.append(url);
    index = urls.size() - 1;
  }
  return QStringLiteral("rId%1").arg(index + 2);
}

QString xmlCharacters(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        out += text.at(i);
        out += text.at(i + 1);
        ++i;
      }
      continue;  // an unpaired surrogate is no character
    }
    if (QChar::isLowSurrogate(c)) continue;
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
    if (allowed) out += text.at(i);
  }
  return out;
}

QString xmlEscaped(const QString &text) {
  QString out = xmlCharacters(text);
  out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
  return out;
}

std::optional<QString> swatchHex(const std::optional<QString> &key) {
  if (!key) return std::nullopt;
  for (const auto &swatch : ShotTextColor::swatches()) {
    if (QLatin1String(swatch.key) == *key)
      return QStringLiteral("%1").arg(swatch.light, 6, 16, QLatin1Char('0')).toUpper();
  }
  return std::nullopt;
}

QString runXML(const QString &text, const Format &format) {
  QString props;
  if (format.code)
    props += QStringLiteral(R"(<w:rStyle w:val="QuorvaneCode"/><w:rFonts w:ascii="Menlo" w:hAnsi="Menlo" w:cs="Menlo"/>)");
  else if (format.link)
    props += QStringLiteral(R"(<w:rStyle w:val="Hyperlink"/>)");
  if (format.bold) props += QStringLiteral("<w:b/>");
  if (format.italic) props += QStringLiteral("<w:i/>");
  if (format.strike) props += QStringLiteral("<w:strike/>");
  if (auto hex = swatchHex(format.foreground)) props += QStringLiteral(R"(<w:color w:val="%1"/>)").arg(*hex);
  if (format.code && format.link) props += QStringLiteral(R"(<w:u w:val="single"/>)");
  if (auto hex = swatchHex(format.background))
    props += QStringLiteral(R"(<w:shd w:val="clear" w:color="auto" w:fill="%1"/>)").arg(*hex);
  QString out = QStringLiteral("<w:r>");
  if (!props.isEmpty()) out += QStringLiteral("<w:rPr>") + props + QStringLiteral("</w:rPr>");
  return out + writer::tabbedTexts(text) + QStringLiteral("</w:r>");
}

QString inlineXML(const QString &text, const Format &format, int depth, LinkTable &links) {
  using ShotMarkdown::Inline;
  QString out;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const QString rest = text.mid(pos);
    std::optional<QRegularExpressionMatch> best;
    Inline bestKind = Inline::link;
    if (depth <= 15) {
      for (const auto &[kind, pattern] : ShotMarkdown::inlinePatterns()) {
        if (kind == Inline::link && format.link) continue;
        QRegularExpressionMatch m = pattern.match(rest);
        if (!m.hasMatch()) continue;
        if (!best || m.capturedStart(0) < best->capturedStart(0)) {
          best = m;
          bestKind = kind;
        }
      }
    }
    if (!best) {
      out += runXML(rest, format);
      break;
    }
    if (best->capturedStart(0) > 0) out += runXML(rest.left(best->capturedStart(0)), format);
    const QString inner = best->captured(1);
    Format f = format;
    switch (bestKind) {
      case Inline::link: {
        const QString target = best->captured(2);
        const QString id = links.relationshipID(target);
        f.link = target;
        out += QStringLiteral(R"(<w:hyperlink r:id="%1">)").arg(id) + inlineXML(inner, f, depth + 1, links) +
               QStringLiteral("</w:hyperlink>");
        break;
      }
      case Inline::code:
        f.code = true;
        out += runXML(inner, f);
        break;
      case Inline::color:
        for (const QString &key : ShotTextColor::splitKeyList(best->captured(2))) {
          if (key.startsWith(QLatin1String("bg-")))
            f.background = key;
          else
            f.foreground = key;
        }
        out += inlineXML(inner, f, depth + 1, links);
        break;
      case Inline::bold:
      case Inline::bold2:
        f.bold = true;
        out += inlineXML(inner, f, depth + 1, links);
        break;
      case Inline::strike:
        f.strike = true;
        out += inlineXML(inner, f, depth + 1, links);
        break;
      case Inline::italic:
      case Inline::italic2:
        f.italic = true;
        out += inlineXML(inner, f, depth + 1, links);
        break;
    }
    const qsizetype next = pos + best->capturedEnd(0);
    if (next <= pos) break;  // an empty match cannot advance
    pos = next;
  }
  return out;
}

QString paragraphXML(const QString &line, LinkTable &links) {
  using Kind = ShotMarkdown::Block::Kind;
  const ShotMarkdown::Block block = ShotMarkdown::parseBlock(line);
  QString props;
  QString prefix;
  bool hasPrefix = false;
  QString content = line.mid(block.markerEnd);
  switch (block.kind) {
    case Kind::heading:
      props = QStringLiteral(R"(<w:pStyle w:val="Heading%1"/>)").arg(std::clamp(block.level, 1, 3));
      break;
    case Kind::check:
      props = writer::listProperties(block.indent);
      prefix = (block.done ? QStringLiteral("\u2611") : QStringLiteral("\u2610")) + QLatin1Char('\t');
      hasPrefix = true;
      break;
    case Kind::bullet:
      props = writer::listProperties(block.indent);
      prefix = QStringLiteral("\u2022\t");
      hasPrefix = true;
      break;
    case Kind::numbered:
      props = writer::listProperties(block.indent);
      prefix = block.n + QStringLiteral(".\t");
      hasPrefix = true;
      break;
    case Kind::quote:
      props = QStringLiteral(R"(<w:pStyle w:val="QuorvaneQuote"/>)");
      break;
    case Kind::hr:
      props = QStringLiteral(R"(<w:pBdr><w:bottom w:val="single" w:sz="6" w:space="3" w:color="B5BAC2"/></w:pBdr>)");
      content.clear();
      break;
    case Kind::paragraph:
    case Kind::fence:
      content = line;
      break;
  }
  QString out = QStringLiteral("<w:p>");
  if (!props.isEmpty()) out += QStringLiteral("<w:pPr>") + props + QStringLiteral("</w:pPr>");
  if (hasPrefix) out += runXML(prefix, Format{});
  out += inlineXML(content, Format{}, 0, links);
  return out + QStringLiteral("</w:p>");
}

QByteArray encodeMarkdown(const QString &markdown) {
  writer::checkSize(markdown);
  LinkTable links;
  QString body;
  bool inCode = false;
  // Characters XML cannot hold go before the spans are read, so what is read back reads the same.
  for (const QString &line : writer::splitLines(xmlCharacters(markdown))) {
    if (ShotMarkdown::parseBlock(line).kind == ShotMarkdown::Block::Kind::fence) {
      inCode = !inCode;
      continue;
    }
    if (inCode) {
      Format code;
      code.code = true;
      body += QStringLiteral("<w:p>") + runXML(line, code) + QStringLiteral("</w:p>");
    } else {
      body += paragraphXML(line, links);
    }
  }
  const QString document = writer::kDeclaration + QStringLiteral(R"(<w:document xmlns:w=")") + writer::kW +
                           QStringLiteral(R"(" xmlns:r=")") + writer::kR + QStringLiteral(R"("><w:body>)") + body +
                           writer::kSection;
  return makeStoredZip({{QStringLiteral("[Content_Types].xml"), writer::contentTypes()},
                        {QStringLiteral("_rels/.rels"), writer::packageRels()},
                        {QStringLiteral("word/_rels/document.xml.rels"), writer::documentRels(links.urls)},
                        {QStringLiteral("word/styles.xml"), writer::styles()},
                        {QStringLiteral("word/document.xml"), document}});
}

QByteArray encodePlainText(const QString &text) {
  writer::checkSize(text);
  QString body;
  for (const QString &line : writer::splitLines(text)) {
    if (line.isEmpty())
      body += QStringLiteral("<w:p/>");
    else
      body += QStringLiteral("<w:p><w:r>") + writer::tabbedTexts(line) + QStringLiteral("</w:r></w:p>");
  }
  const QString document = writer::kDeclaration + QStringLiteral(R"(<w:document xmlns:w=")") + writer::kW +
                           QStringLiteral(R"("><w:body>)") + body + writer::kSection;
  const QString stylesPart = writer::kDeclaration + QStringLiteral(R"(<w:styles xmlns:w=")") + writer::kW +
                             QStringLiteral(R"(">)") + writer::kNormalStyle + QStringLiteral("</w:styles>");
  return makeStoredZip({{QStringLiteral("[Content_Types].xml"), writer::contentTypes()},
                        {QStringLiteral("_rels/.rels"), writer::packageRels()},
                        {QStringLiteral("word/_rels/document.xml.rels"), writer::documentRels({})},
                        {QStringLiteral("word/styles.xml"), stylesPart},
                        {QStringLiteral("word/document.xml"), document}});
}

}  // namespace ScriptDocxCodec
