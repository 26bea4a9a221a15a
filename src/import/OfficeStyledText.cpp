/*
 * Converts runs of styled text into the application's shot markup and back into plain text, and
 * gives the readers their XML and package path helpers. Text flows from segments through
 * markupText, which joins equal neighbours, to segmentMarkup, which writes the markers; plainText
 * goes the other way. Parts flow through walkXml, which collectElements turns into a flat list and
 * relationships into a map of ids to package paths. The functions share no state besides one
 * constant colour table, so no order of calls is needed among them.
 */
#include "import/OfficeStoryboardImport.h"

#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include "platform/Tr.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace OfficeStoryboardImport {

namespace {

// The Unicode space separators count too, such as the no-break space U+00A0 and the ideographic
// space U+3000, but line feeds do not.
bool isSpaceOrTab(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimSpacesAndTabs(const QString &text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && isSpaceOrTab(text.at(start))) ++start;
  while (end > start && isSpaceOrTab(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

// The inner texts of a line's inline spans, markers dropped (node ranges are within `text`).
void appendPlain(QStringView text, const std::vector<ShotMarkdown::InlineNode> &nodes, QString &out) {
  for (const ShotMarkdown::InlineNode &node : nodes) {
    // A node without a kind is literal text. A span without children gives its content between the
    // markers; one with children is walked instead, so nested markers such as bold inside a link
    // are dropped as well.
    if (!node.kind)
      out += text.mid(node.start, node.end - node.start);
    else if (node.children.empty())
      out += text.mid(node.contentStart, node.contentEnd - node.contentStart);
    else
      appendPlain(text, node.children, out);
  }
}

QString plainLine(const QString &line) {
  const ShotMarkdown::Block block = ShotMarkdown::parseBlock(line);
  using K = ShotMarkdown::Block::Kind;
  // List and check markers are replaced by a visible sign, so "done" and "not done" survive in
  // plain text; heading and quote markers simply vanish. Any other block kind keeps its whole line
  // as content.
  QString prefix;
  QStringView content = line;
  switch (block.kind) {
  case K::heading:
  case K::quote: content = QStringView(line).mid(block.markerEnd); break;
  case K::bullet:
    prefix = QStringLiteral("• ");
    content = QStringView(line).mid(block.markerEnd);
    break;
  case K::numbered:
    prefix = block.n + QStringLiteral(". ");
    content = QStringView(line).mid(block.markerEnd);
    break;
  case K::check:
    prefix = block.done ? QStringLiteral("☑ ") : QStringLiteral("☐ ");
    content = QStringView(line).mid(block.markerEnd);
    break;
  default: break;
  }
  QString out = prefix;
  appendPlain(content, ShotMarkdown::readInline(content), out);
  return out;
}

}  // namespace

// The text is encoded once and kept, since what() hands out a pointer that must live as long as
// the exception. m_utf8 is built from the member because the parameter has already been moved
// from; this relies on m_description being declared first.
Failure::Failure(QString description) : m_description(std::move(description)), m_utf8(m_description.toUtf8()) {}

// A toggle element without a val attribute means on, as in a bare <b/>; only the four words below
// switch it off, in any letter case.
bool isOn(const Attributes &attributes) {
  const auto it = attributes.constFind(QStringLiteral("val"));
  if (it == attributes.constEnd()) return true;
  const QString value = it->toLower();
  return !(value == u"0" || value == u"false" || value == u"none" || value == u"off");
}

std::optional<QString> colorKey(const std::optional<QString> &rgb, bool isBackground) {
  if (!rgb) return std::nullopt;
  QString text = trimSpacesAndTabs(*rgb);
  if (text.isEmpty()) return std::nullopt;
  // Eight digits are alpha followed by RGB, so "FF00FF00" becomes "00FF00". Other lengths give no
  // colour.
  if (text.size() == 8) text = text.right(6);
  if (text.size() != 6) return std::nullopt;
  for (const QChar c : std::as_const(text)) {
    // Checked by hand because toUInt below is given no flag to report a bad digit and would turn
    // it into 0, which is black.
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return std::nullopt;
  }
  return ShotTextColor::nearestKey(text.toUInt(nullptr, 16), isBackground);
}

// Gives the six hex digits colorKey accepts. Names are matched with their exact case, and one
// outside the table gives no colour.
std::optional<QString> highlightRGB(const QString &name) {
  static const QHash<QString, QString> table = {
      {QStringLiteral("yellow"), QStringLiteral("FFFF00")},     {QStringLiteral("green"), QStringLiteral("00FF00")},
      {QStringLiteral("cyan"), QStringLiteral("00FFFF")},       {QStringLiteral("magenta"), QStringLiteral("FF00FF")},
      {QStringLiteral("blue"), QStringLiteral("0000FF")},       {QStringLiteral("red"), QStringLiteral("FF0000")},
      {QStringLiteral("darkBlue"), QStringLiteral("000080")},   {QStringLiteral("darkCyan"), QStringLiteral("008080")},
      {QStringLiteral("darkGreen"), QStringLiteral("008000")},  {QStringLiteral("darkMagenta"), QStringLiteral("800080")},
      {QStringLiteral("darkRed"), QStringLiteral("800000")},    {QStringLiteral("darkYellow"), QStringLiteral("808000")},
      {QStringLiteral("darkGray"), QStringLiteral("808080")},   {QStringLiteral("lightGray"), QStringLiteral("C0C0C0")},
  };
  const auto it = table.constFind(name);
  if (it == table.constEnd()) return std::nullopt;
  return *it;
}

QString segmentMarkup(const Segment &segment) {
  const QString &text = segment.text;
  bool blank = true;
  for (const QChar c : text) {
    if (!c.isSpace()) {
      blank = false;
      break;
    }
  }
  // Whitespace alone is returned bare, as markers around nothing visible would not read back as a
  // span.
  if (blank) return text;
  // Outer spaces are kept outside the markers: bold " hi " becomes " **hi** ", not "** hi **",
  // which would not open a span.
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text.at(start) == u' ') ++start;
  while (end > start && text.at(end - 1) == u' ') --end;
  QString m = text.mid(start, end - start);
  const Style &s = segment.style;
  // Wrapped from the inside out, so bold italic struck text "x" gives "~~***x***~~".
  if (s.italic) m = QStringLiteral("*") + m + QStringLiteral("*");
  if (s.bold) m = QStringLiteral("**") + m + QStringLiteral("**");
  if (s.strike) m = QStringLiteral("~~") + m + QStringLiteral("~~");
  // A link takes the place of colours, so a linked run loses them. Text holding square brackets is
  // left uncoloured because the colour span itself is written with brackets.
  if (s.link && s.link->toLower().startsWith(QStringLiteral("http"))) {
    m = QStringLiteral("[") + m + QStringLiteral("](") + *s.link + QStringLiteral(")");
  } else if ((s.color || s.background) && !m.contains(u'[') && !m.contains(u']')) {
    QStringList keys;
    if (s.color) keys << *s.color;
    if (s.background) keys << *s.background;
    m = QStringLiteral("[") + m + QStringLiteral("]{") + keys.join(u' ') + QStringLiteral("}");
  }
  return text.left(start) + m + text.mid(end);
}

QString markupText(const QList<Segment> &segments) {
  QList<Segment> kept;
  for (const Segment &segment : segments) {
    if (segment.text.isEmpty()) continue;
    // Equal neighbours are joined before any marker is written: bold "a" and bold "b" give
    // "**ab**" instead of "**a****b**". Empty segments are skipped first, so they cannot keep two
    // equal ones apart.
    if (!kept.isEmpty() && kept.last().style == segment.style)
      kept.last().text += segment.text;
    else
      kept.append(segment);
  }
  QString out;
  for (const Segment &segment : std::as_const(kept)) out += segmentMarkup(segment);
  return out;
}

QString plainText(const QString &markup) {
  QString text = markup;
  // Lines are parsed one by one since block markers belong to a single line. Text without markup
  // skips the parser.
  if (markup.size() >= 2 && ShotMarkdown::containsMarkup(markup)) {
    QStringList lines;
    for (const QString &line : markup.split(u'\n')) lines << plainLine(line);
    text = lines.join(u'\n');
  }
  text.replace(u'\n', u' ');
  return trimSpacesAndTabs(text);
}

QString richTextMarkup(const QList<Segment> &segments) {
  // Starts with one open line, so a segment without a line feed continues the line its predecessor
  // left open. For "a\nb" followed by "c" the lines are "a" and "bc".
  QList<QList<Segment>> lines(1);
  for (const Segment &segment : segments) {
    QString text = segment.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList pieces = text.split(u'\n');
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      if (k > 0) lines.append(QList<Segment>());
      lines.last().append(Segment{segment.style, pieces.at(k)});
    }
  }
  QStringList out;
  for (const QList<Segment> &line : std::as_const(lines)) out << markupText(line);
  return out.join(u'\n').trimmed();
}

// "r:embed" gives "embed"; a name made of colons alone is returned as it is.
QString localName(const QString &qualifiedName) {
  const QStringList pieces = qualifiedName.split(u':', Qt::SkipEmptyParts);
  return pieces.isEmpty() ? qualifiedName : pieces.last();
}

// A leading slash means the package root. Otherwise "../media/image1.png" seen from "xl/drawings"
// gives "xl/media/image1.png"; a ".." beyond the root is ignored.
QString resolvePartPath(const QString &target, const QString &baseFolder) {
  if (target.startsWith(u'/')) return target.mid(1);
  QStringList parts = baseFolder.split(u'/', Qt::SkipEmptyParts);
  for (const QString &piece : target.split(u'/', Qt::SkipEmptyParts)) {
    if (piece == u"..") {
      if (!parts.isEmpty()) parts.removeLast();
    } else if (piece != u".") {
      parts.append(piece);
    }
  }
  return parts.join(u'/');
}

QHash<QString, QString> relationships(const OfficeZip &zip, const QString &partPath) {
  // The relationships of "xl/workbook.xml" are kept in "xl/_rels/workbook.xml.rels".
  const qsizetype slash = partPath.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : partPath.left(slash);
  const QString file = partPath.mid(slash + 1);
  const QString relsPath = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file +
                           QStringLiteral(".rels");
  QHash<QString, QString> result;
  std::optional<QByteArray> bytes;
  try {
    bytes = zip.entryData(relsPath);
    if (!bytes) return result;
    for (const XmlElement &element : collectElements(*bytes)) {
      if (element.name != u"Relationship") continue;
      const auto id = element.attributes.constFind(QStringLiteral("Id"));
      const auto target = element.attributes.constFind(QStringLiteral("Target"));
      if (id == element.attributes.constEnd() || target == element.attributes.constEnd()) continue;
      const bool external = element.attributes.value(QStringLiteral("TargetMode")) == u"External";
      result.insert(*id, external ? *target : resolvePartPath(*target, folder));
    }
  } catch (const OfficeZip::Error &error) {
    // Errors that end the import must reach the caller. Any other one, or a refused XML part,
    // counts as no relationships at all, including those already collected.
    if (error.endsImport()) throw;
    return {};
  } catch (const Failure &) {
    return {};
  }
  return result;
}

void walkXml(const QByteArray &bytes, const XmlHandlers &handlers) {
  QXmlStreamReader reader(bytes);
  // Prefixes are then not resolved, so a part using an undeclared one is still read; localName
  // strips them by hand.
  reader.setNamespaceProcessing(false);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
      throw Failure(qvtr("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。"));
    case QXmlStreamReader::StartElement: {
      if (++depth > kMaxXmlDepth) throw Failure(qvtr("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。"));
      if (!handlers.start) break;
      Attributes attributes;
      // Two attributes that differ only in their prefix share one key, and the later one wins.
      for (const QXmlStreamAttribute &a : reader.attributes())
        attributes.insert(localName(a.qualifiedName().toString()), a.value().toString());
      handlers.start(localName(reader.qualifiedName().toString()), attributes);
      break;
    }
    case QXmlStreamReader::Characters:
      // One text may arrive in several pieces, so handlers have to append to a buffer rather than
      // assign.
      if (handlers.characters) handlers.characters(reader.text());
      break;
    case QXmlStreamReader::EndElement:
      --depth;
      if (handlers.end) handlers.end(localName(reader.qualifiedName().toString()));
      break;
    default: break;
    }
  }
}

// Elements come in document order with their nesting lost; callers tell which parent an element
// belongs to by what came before it.
QList<XmlElement> collectElements(const QByteArray &bytes) {
  QList<XmlElement> elements;
  walkXml(bytes, {[&](const QString &name, const Attributes &attributes) { elements.append(XmlElement{name, attributes}); },
                  {}, {}});
  return elements;
}

}  // namespace OfficeStoryboardImport
