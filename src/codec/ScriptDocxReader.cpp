#include "codec/ScriptDocxCodec.h"

#include "codec/WordXML.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace ScriptDocxCodec {

namespace reader {

const QString kDocument = QStringLiteral("word/document.xml");
const QString kStyles = QStringLiteral("word/styles.xml");
const QString kNumbering = QStringLiteral("word/numbering.xml");
const QString kRels = QStringLiteral("word/_rels/document.xml.rels");

QString S(const char *text) { return QString::fromLatin1(text); }

bool isOn(const WordXML *element) {
  if (!element) return false;
  const auto value = element->attribute(S("val"));
  if (!value) return true;
  return *value != S("0") && *value != S("false") && *value != S("off");
}

QString valOf(const WordXML *element) {
  if (!element) return {};
  return element->attribute(S("val")).value_or(QString());
}

std::optional<int> integerValue(const std::optional<QString> &text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const int v = text->toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<quint32> hexColor(const QString &value) {
  if (value.size() != 6) return std::nullopt;
  bool ok = false;
  const quint32 rgb = value.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return rgb;
}

struct Document {
  QList<const WordXML *> styles;
  const WordXML *numbering = nullptr;
  QHash<QString, QString> links;
  QHash<QString, int> counters;
};

struct StyleInfo {
  QString id;
  const WordXML *pPr = nullptr;
  QString name;  // lower case
};

StyleInfo styleOf(const WordXML *pPr, const Document &doc) {
  StyleInfo info;
  if (pPr) info.id = valOf(pPr->firstChild(S("pStyle")));
  for (const WordXML *style : doc.styles) {
    if (style->attribute(S("styleId")) == info.id) {
      info.pPr = style->firstChild(S("pPr"));
      info.name = valOf(style->firstChild(S("name"))).toLower();
      break;
    }
  }
  return info;
}

std::optional<QString> shadingKey(const WordXML *shd) {
  if (!shd) return std::nullopt;
  const QString fill = shd->attribute(S("fill")).value_or(QString()).toUpper();
  const auto rgb = hexColor(fill);
  if (!rgb) return std::nullopt;
  static const char *backgrounds[] = {"bg-gray",  "bg-red",     "bg-orange",  "bg-yellow",  "bg-green",
                                      "bg-blue",  "bg-purple",  "bg-gray2",   "bg-gray3",   "bg-red2",
                                      "bg-orange2", "bg-yellow2", "bg-green2", "bg-blue2", "bg-purple2"};
  for (const char *key : backgrounds) {
    if (swatchHex(QString::fromLatin1(key)) == fill) return QString::fromLatin1(key);
  }
  return ShotTextColor::nearestKey(*rgb, true);
}

Run readRun(const WordXML *r) {
  Run run;
  const WordXML *props = r->firstChild(S("rPr"));
  if (props) {
    Format &f = run.format;
    f.bold = isOn(props->firstChild(S("b")));
    f.italic = isOn(props->firstChild(S("i")));
    f.strike = isOn(props->firstChild(S("strike"))) || isOn(props->firstChild(S("dstrike")));
    if (valOf(props->firstChild(S("rStyle"))) == S("QuorvaneCode")) {
      f.code = true;
    } else if (const WordXML *fonts = props->firstChild(S("rFonts"))) {
      const QString font = fonts->attribute(S("ascii")).value_or(fonts->attribute(S("hAnsi")).value_or(QString()));
      f.code = isMonospaceFont(font);
    }
    if (const WordXML *color = props->firstChild(S("color"))) {
      if (auto value = color->attribute(S("val"))) f.foreground = textColorKey(*value);
    }
    const auto highlight = highlightKey(valOf(props->firstChild(S("highlight"))));
    if (f.code) {
      f.background = highlight;
    } else {
      const auto shading = shadingKey(props->firstChild(S("shd")));
      f.background = shading ? shading : highlight;
    }
  }
  for (const auto &child : r->nodes) {
    if (child->name == S("t"))
      run.text += child->text;
    else if (child->name == S("tab"))
      run.text += QLatin1Char('\t');
    else if (child->name == S("br") || child->name == S("cr"))
      run.text += QLatin1Char('\n');
  }
  return run;
}

void collectRuns(const WordXML *element, const std::optional<QString> &link, const Document &doc, QList<Run> &out) {
  for (const auto &child : element->nodes) {
    const QString &name = child->name;
    if (name == S("r")) {
      Run run = readRun(child.get());
      if (link) {
        run.format.link = link;
        if (run.format.foreground == S("blue")) run.format.foreground.reset();
      }
      out.append(run);
    } else if (name == S("pPr") || name == S("rPr")) {
      continue;
    } else if (name == S("hyperlink")) {
      const auto id = child->attribute(S("id"));
      if (id && doc.links.contains(*id))
        collectRuns(child.get(), doc.links.value(*id), doc, out);
      else
        collectRuns(child.get(), link, doc, out);
    } else {
      collectRuns(child.get(), link, doc, out);
    }
  }
}

std::optional<int> headingLevel(const WordXML *outline, const StyleInfo &style) {
  if (outline) {
    if (auto v = integerValue(outline->attribute(S("val"))); v && *v >= 0 && *v <= 2) return *v + 1;
  }
  const QString id = style.id.toLower();
  for (int n = 1; n <= 3; ++n) {
    if (id == S("heading") + QString::number(n) || style.name == S("heading ") + QString::number(n)) return n;
  }
  return std::nullopt;
}

std::optional<QString> listPrefix(const WordXML *numPr, Document &doc) {
  const auto numId = numPr->firstChild(S("numId")) ? numPr->firstChild(S("numId"))->attribute(S("val")) : std::nullopt;
  if (!numId || *numId == S("0") || !doc.numbering) return std::nullopt;
  int level = 0;
  if (const WordXML *ilvl = numPr->firstChild(S("ilvl"))) level = std::clamp(integerValue(ilvl->attribute(S("val"))).value_or(0), 0, 8);
  const QString levelText = QString::number(level);

  const WordXML *num = nullptr;
  for (const WordXML *candidate : doc.numbering->children(S("num"))) {
    if (candidate->attribute(S("numId")) == numId) {
      num = candidate;
      break;
    }
  }
  std::optional<QString> abstractId;
  if (num) {
    if (const WordXML *a = num->firstChild(S("abstractNumId"))) abstractId = a->attribute(S("val"));
  }
  const WordXML *abstract = nullptr;
  for (const WordXML *candidate : doc.numbering->children(S("abstractNum"))) {
    if (candidate->attribute(S("abstractNumId")) == abstractId) {
      abstract = candidate;
      break;
    }
  }
  const WordXML *override = nullptr;
  const WordXML *lvl = nullptr;
  if (num) {
    for (const WordXML *o : num->children(S("lvlOverride"))) {
      if (o->attribute(S("ilvl")) == levelText) {
        override = o;
        lvl = o->firstChild(S("lvl"));
        break;
      }
    }
  }
  if (!lvl && abstract) {
    for (const WordXML *candidate : abstract->children(S("lvl"))) {
      if (candidate->attribute(S("ilvl")) == levelText) {
        lvl = candidate;
        break;
      }
    }
  }
  if (!lvl) return std::nullopt;
  QString prefix(2 * level, QLatin1Char(' '));
  if (valOf(lvl->firstChild(S("numFmt"))) == S("bullet")) return prefix + S("- ");
  std::optional<int> start;
  if (override) {
    if (const WordXML *so = override->firstChild(S("startOverride"))) start = integerValue(so->attribute(S("val")));
  }
  if (!start) {
    if (const WordXML *s = lvl->firstChild(S("start"))) start = integerValue(s->attribute(S("val")));
  }
  const QString key = *numId + QLatin1Char(':') + levelText;
  const int number = std::clamp(doc.counters.value(key, start.value_or(1)), 1, 999);
  doc.counters.insert(key, number + 1);
  return prefix + QString::number(number) + S(". ");
}

QString paragraphMarkdown(const WordXML *p, Document &doc) {
  const WordXML *pPr = p->firstChild(S("pPr"));
  const StyleInfo style = styleOf(pPr, doc);
  QList<Run> runs;
  collectRuns(p, std::nullopt, doc, runs);
  const QString text = runsMarkdown(mergeRuns(runs));

  const WordXML *outline = pPr ? pPr->firstChild(S("outlineLvl")) : nullptr;
  if (!outline && style.pPr) outline = style.pPr->firstChild(S("outlineLvl"));
  if (auto level = headingLevel(outline, style)) return QString(*level, QLatin1Char('#')) + QLatin1Char(' ') + text;

  static const QStringList quoteIds = {S("quorvanequote"), S("quote"), S("intensequote"), S("blockquote")};
  static const QStringList quoteNames = {S("quote"), S("intense quote"), S("block quote")};
  const WordXML *border = pPr ? pPr->firstChild(S("pBdr")) : nullptr;
  if (quoteIds.contains(style.id.toLower()) || quoteNames.contains(style.name) ||
      (border && border->firstChild(S("left"))))
    return S("> ") + text;
  if (pPr && text.isEmpty() && border && border->firstChild(S("bottom"))) return S("---");

  if (style.id == S("QuorvaneList")) {
    QString t = text;
    if (t.startsWith(QStringLiteral("\u2022\t"))) t.replace(0, 2, S("- "));
    if (t.startsWith(QStringLiteral("\u2610\t"))) t.replace(0, 2, S("- [ ] "));
    if (t.startsWith(QStringLiteral("\u2611\t"))) t.replace(0, 2, S("- [x] "));
    const qsizetype tab = t.indexOf(QLatin1Char('\t'));
    if (tab >= 0 && t.left(tab).endsWith(QLatin1Char('.'))) t[tab] = QLatin1Char(' ');
    if (const WordXML *ind = pPr ? pPr->firstChild(S("ind")) : nullptr) {
      if (auto left = integerValue(ind->attribute(S("left")))) {
        const int level = std::clamp(*left / 360, 1, 9);
        t.prepend(QString(2 * (level - 1), QLatin1Char(' ')));
      }
    }
    return t;
  }

  const WordXML *numPr = pPr ? pPr->firstChild(S("numPr")) : nullptr;
  if (!numPr && style.pPr) numPr = style.pPr->firstChild(S("numPr"));
  if (numPr) {
    if (auto prefix = listPrefix(numPr, doc)) return *prefix + text;
  }
  return text;
}

}  // namespace reader

std::optional<QString> textColorKey(const QString &value) {
  const QString upper = value.toUpper();
  static const QHash<QString, QString> fixed = {{QStringLiteral("FF0000"), QStringLiteral("red")},
                                                {QStringLiteral("0000FF"), QStringLiteral("blue")},
                                                {QStringLiteral("00B050"), QStringLiteral("green")},
                                                {QStringLiteral("FFFF00"), QStringLiteral("yellow")}};
  if (auto it = fixed.constFind(upper); it != fixed.constEnd()) return it.value();
  const auto rgb = reader::hexColor(upper);
  if (!rgb) return std::nullopt;
  static const char *keys[] = {"gray", "red", "orange", "yellow", "green", "blue", "purple"};
  std::optional<QString> best;
  qint64 bestDistance = 0;
  for (const char *key : keys) {
    quint32 light = 0;
    for (const auto &swatch : ShotTextColor::swatches())
      if (qstrcmp(swatch.key, key) == 0) light = swatch.light;
    const qint64 dr = qint64((*rgb >> 16) & 0xff) - qint64((light >> 16) & 0xff);
    const qint64 dg = qint64((*rgb >> 8) & 0xff) - qint64((light >> 8) & 0xff);
    const qint64 db = qint64(*rgb & 0xff) - qint64(light & 0xff);
    const qint64 distance = dr * dr + dg * dg + db * db;
    if (!best || distance < bestDistance) {
      best = QString::fromLatin1(key);
      bestDistance = distance;
    }
  }
  if (bestDistance <= 8100) return best;
  return std::nullopt;
}

std::optional<QString> highlightKey(const QString &value) {
  static const QHash<QString, QString> table = {
      {QStringLiteral("yellow"), QStringLiteral("bg-yellow")},     {QStringLiteral("green"), QStringLiteral("bg-green")},
      {QStringLiteral("cyan"), QStringLiteral("bg-blue")},         {QStringLiteral("magenta"), QStringLiteral("bg-purple")},
      {QStringLiteral("blue"), QStringLiteral("bg-blue2")},        {QStringLiteral("red"), QStringLiteral("bg-red2")},
      {QStringLiteral("darkBlue"), QStringLiteral("bg-blue2")},    {QStringLiteral("darkCyan"), QStringLiteral("bg-blue2")},
      {QStringLiteral("darkGreen"), QStringLiteral("bg-green2")},  {QStringLiteral("darkMagenta"), QStringLiteral("bg-purple2")},
      {QStringLiteral("darkRed"), QStringLiteral("bg-red2")},      {QStringLiteral("darkYellow"), QStringLiteral("bg-yellow2")},
      {QStringLiteral("darkGray"), QStringLiteral("bg-gray3")},    {QStringLiteral("lightGray"), QStringLiteral("bg-gray2")}};
  if (auto it = table.constFind(value); it != table.constEnd()) return it.value();
  return std::nullopt;
}

bool isMonospaceFont(const QString &name) {
  static const QStringList fonts = {QStringLiteral("menlo"),          QStringLiteral("monaco"),
                                    QStringLiteral("consolas"),       QStringLiteral("courier"),
                                    QStringLiteral("courier new"),    QStringLiteral("sf mono"),
                                    QStringLiteral("source code pro"), QStringLiteral("jetbrains mono"),
                                    QStringLiteral("fira code"),      QStringLiteral("roboto mono"),
                                    QStringLiteral("andale mono")};
  return fonts.contains(name.toLower());
}

QHash<QString, QString> hyperlinkTargets(const QByteArray &relationships) {
  QHash<QString, QString> map;
  QStringDecoder decoder(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(relationships);
  if (decoder.hasError()) return map;
  static const QRegularExpression element =
      ShotMarkdown::makeRegularExpression(QStringLiteral(R"(<(?:\w+:)?Relationship\b[^>]*>)"));
  static const QRegularExpression attr = ShotMarkdown::makeRegularExpression(QStringLiteral(R"re(\b(Id|Target|Type)\s*=\s*"([^"]*)")re"));
  auto elements = element.globalMatch(text);
  while (elements.hasNext()) {
    const QString tag = elements.next().captured(0);
    QHash<QString, QString> values;
    auto attrs = attr.globalMatch(tag);
    while (attrs.hasNext()) {
      const auto m = attrs.next();
      values.insert(m.captured(1), m.captured(2));
    }
    if (values.size() == 3 && values.value(QStringLiteral("Type")).endsWith(QLatin1String("/hyperlink"))) {
      QString target = values.value(QStringLiteral("Target"));
      target.replace(QLatin1String("&lt;"), QLatin1String("<"));
      target.replace(QLatin1String("&gt;"), QLatin1String(">"));
      target.replace(QLatin1String("&quot;"), QLatin1String("\""));
      target.replace(QLatin1String("&apos;"), QLatin1String("'"));
      target.replace(QLatin1String("&amp;"), QLatin1String("&"));
      map.insert(values.value(QStringLiteral("Id")), target);
    }
  }
  return map;
}

QList<Run> mergeRuns(const QList<Run> &runs) {
  QList<Run> out;
  for (const Run &run : runs) {
    if (run.text.isEmpty()) continue;
    if (!out.isEmpty() && out.last().format == run.format)
      out.last().text += run.text;
    else
      out.append(run);
  }
  return out;
}

namespace reader {

// The marks of a format from the outside in; each covers neighbouring runs that share it, so a
// format running across runs is marked once ("*a `b`*", not "*a*`*b*`").
enum class Layer { colour, strike, bold, italic, code };

bool sameAt(const Format &a, const Format &b, Layer layer) {
  switch (layer) {
    case Layer::colour: return a.foreground == b.foreground && a.background == b.background;
    case Layer::strike: return a.strike == b.strike;
    case Layer::bold: return a.bold == b.bold;
    case Layer::italic: return a.italic == b.italic;
    case Layer::code: return a.code == b.code;
  }
  return true;
}

// Marks `inner` (the marked text of runs sharing `format` at `layer`). White space at its ends
// stays outside the marks, which need a character beside them.
QString wrapLayer(const QString &inner, const Format &format, Layer layer) {
  qsizetype start = 0;
  qsizetype end = inner.size();
  while (start < end && inner.at(start).isSpace()) ++start;
  while (end > start && inner.at(end - 1).isSpace()) --end;
  if (start == end) return inner;
  QString core = inner.mid(start, end - start);
  switch (layer) {
    case Layer::colour: {
      if (!(format.foreground || format.background) || core.contains(QLatin1Char('[')) ||
          core.contains(QLatin1Char(']')))
        return inner;
      QStringList keys;
      if (format.foreground) keys << *format.foreground;
      if (format.background) keys << *format.background;
      core = QLatin1Char('[') + core + QStringLiteral("]{") + keys.join(QLatin1Char(' ')) + QLatin1Char('}');
      break;
    }
    case Layer::strike:
      if (!format.strike) return inner;
      core = QStringLiteral("~~") + core + QStringLiteral("~~");
      break;
    case Layer::bold:
      if (!format.bold) return inner;
      core = QStringLiteral("**") + core + QStringLiteral("**");
      break;
    case Layer::italic: {
      if (!format.italic) return inner;
      const QString mark = format.bold ? QStringLiteral("_") : QStringLiteral("*");
      core = mark + core + mark;
      break;
    }
    case Layer::code:
      return inner;
  }
  return inner.left(start) + core + inner.mid(end);
}

// Runs of one line, marked from `layer` inwards. A code run keeps its spaces inside its backticks.
QString markedRuns(const QList<Run> &runs, Layer layer) {
  QString out;
  if (layer == Layer::code) {
    for (const Run &run : runs) {
      const bool markable = run.format.code && !run.text.isEmpty() && !run.text.contains(QLatin1Char('`'));
      out += markable ? QLatin1Char('`') + run.text + QLatin1Char('`') : run.text;
    }
    return out;
  }
  const Layer next = Layer(int(layer) + 1);
  for (qsizetype i = 0; i < runs.size();) {
    qsizetype j = i + 1;
    while (j < runs.size() && sameAt(runs.at(j).format, runs.at(i).format, layer)) ++j;
    out += wrapLayer(markedRuns(runs.mid(i, j - i), next), runs.at(i).format, layer);
    i = j;
  }
  return out;
}

// Runs as marked text; a line break ends every mark and opens them again on the next line.
QString plainRunsMarkdown(const QList<Run> &runs) {
  QStringList lines{QString()};
  QList<Run> line;
  for (const Run &run : runs) {
    const QStringList pieces = run.text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        lines.last() = markedRuns(line, Layer::colour);
        lines.append(QString());
        line.clear();
      }
      if (!pieces.at(i).isEmpty()) line.append(Run{pieces.at(i), run.format});
    }
  }
  lines.last() = markedRuns(line, Layer::colour);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace reader

QString markSegment(const QString &text, const Format &format) {
  return reader::plainRunsMarkdown({Run{text, format}});
}

QString runsMarkdown(const QList<Run> &runs) {
  QString out;
  qsizetype i = 0;
  while (i < runs.size()) {
    const std::optional<QString> link = runs.at(i).format.link;
    QList<Run> group;
    while (i < runs.size() && runs.at(i).format.link == link) group.append(runs.at(i++));
    if (!link) {
      out += reader::plainRunsMarkdown(group);
      continue;
    }
    const QString target = *link;
    const QString label = reader::plainRunsMarkdown(group);
    QString trimmed = label;
    while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t'))) trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t'))) trimmed.chop(1);
    static const QRegularExpression badTarget(QStringLiteral(R"([\s()])"));
    const bool plain = trimmed.isEmpty() || label.contains(QLatin1Char('[')) || label.contains(QLatin1Char(']')) ||
                       label.contains(QLatin1Char('\n')) || target.contains(badTarget);
    out += plain ? label : QLatin1Char('[') + label + QStringLiteral("](") + target + QLatin1Char(')');
  }
  return out;
}

namespace reader {

QString decodePackage(const QByteArray &docx) {
  const auto entries = readZipEntries(docx, {kDocument, kStyles, kNumbering, kRels});
  if (entries.isEmpty() || !entries.contains(kDocument))
    throw ScriptDocxError(ScriptDocxError::Kind::invalidDocument);
  const auto documentRoot = WordXML::parse(entries.value(kDocument));
  const WordXML *body = documentRoot->firstChild(QStringLiteral("body"));
  if (!body) throw ScriptDocxError(ScriptDocxError::Kind::invalidDocument);
  std::unique_ptr<WordXML> stylesRoot;
  std::unique_ptr<WordXML> numberingRoot;
  Document doc;
  if (entries.contains(kStyles)) {
    stylesRoot = WordXML::parse(entries.value(kStyles));
    doc.styles = stylesRoot->children(QStringLiteral("style"));
  }
  if (entries.contains(kNumbering)) {
    numberingRoot = WordXML::parse(entries.value(kNumbering));
    doc.numbering = numberingRoot.get();
  }
  if (entries.contains(kRels)) doc.links = hyperlinkTargets(entries.value(kRels));
  QStringList lines;
  for (const WordXML *p : WordXML::descendants(QStringLiteral("p"), body->childList()))
    lines << paragraphMarkdown(p, doc);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace reader

namespace reader {

// A piece of text written and read back until it stays. Each paragraph is written and read on its
// own, except that a fence line opens code for the lines after it: a piece that stays holds no
// fence, so pieces that stay join into a text that stays. Marks that keep reading as other marks
// (runs of mark characters with no settled reading) are dropped from the piece.
QString settled(QString text) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int round = 0; round < 16; ++round) {
      const QString again = decodePackage(encodeMarkdown(text));
      if (again == text) return text;
      text = again;
    }
    static const QRegularExpression marks(QStringLiteral("[*_~`]"));
    text.remove(marks);
  }
  return text;
}

}  // namespace reader

// The dialect has no escapes: marks written next to literal mark characters can read back as
// other spans. A text that does not stay on writing and reading back is settled line by line, so
// a document exported and imported again keeps the text of its first import.
QString decode(const QByteArray &docx) {
  const QString text = reader::decodePackage(docx);
  try {
    if (reader::decodePackage(encodeMarkdown(text)) == text) return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) line = reader::settled(line);
    return lines.join(QLatin1Char('\n'));
  } catch (const ScriptDocxError &) {
    return text;  // past the writer's limit
  }
}

}  // namespace ScriptDocxCodec
