#include "export/PdfTextLayer.h"

#include "export/RenderKit.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

namespace pdftext {

namespace {

bool isRadical(char32_t c) { return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF); }

// Families whose glyphs can end up in a document: the document font first, then the CJK fonts
// Qt falls back on.
QStringList candidateFamilies() {
  QStringList out{render::documentFamily()};
  for (const auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::Japanese,
                            QFontDatabase::TraditionalChinese, QFontDatabase::Korean})
    for (const QString &family : QFontDatabase::families(system))
      if (!out.contains(family) && out.size() < 16) out << family;
  return out;
}

// Supplement radicals drawn with an ideograph's glyph in `family`, with that ideograph.
void addSharedGlyphs(const QString &family, QHash<char32_t, char32_t> &out) {
  QFont f(family);
  f.setPointSize(12);
  const QRawFont raw = QRawFont::fromFont(f);
  if (!raw.isValid()) return;
  QString radicals;
  for (char32_t c = 0x2E80; c <= 0x2EFF; ++c) radicals += QChar(char16_t(c));
  const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
  QHash<quint32, char32_t> wanted;
  for (qsizetype i = 0; i < radicalGlyphs.size(); ++i)
    if (radicalGlyphs[i] != 0 && !out.contains(0x2E80 + char32_t(i))) wanted.insert(radicalGlyphs[i], 0x2E80 + char32_t(i));
  if (wanted.isEmpty()) return;
  // Unified ideographs, the main block before extension A; the lowest code point wins.
  for (const auto &[first, last] : {std::pair<char32_t, char32_t>{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}}) {
    QString ideographs;
    for (char32_t c = first; c <= last; ++c) ideographs += QChar(char16_t(c));
    const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      const auto it = wanted.find(glyphs[i]);
      if (glyphs[i] == 0 || it == wanted.end()) continue;
      out.insert(it.value(), first + char32_t(i));
      wanted.erase(it);
    }
  }
}

QString hexUnits(const QString &s) {
  QString out;
  for (const QChar c : s) out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
  return out;
}

QString unitsFromHex(QStringView hex) {
  QString out;
  for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
  return out;
}

}  // namespace

const QHash<char32_t, char32_t> &radicalIdeographs() {
  static const QHash<char32_t, char32_t> map = [] {
    QHash<char32_t, char32_t> out;
    for (char32_t c = 0x2F00; c <= 0x2FDF; ++c) {
      if (QChar::decompositionTag(c) != QChar::Compat) continue;
      const QString d = QChar::decomposition(c);
      const auto ucs4 = d.toUcs4();
      if (ucs4.size() == 1) out.insert(c, ucs4.first());
    }
    for (const QString &family : candidateFamilies()) addSharedGlyphs(family, out);
    return out;
  }();
  return map;
}

QByteArray rewriteToUnicodeMap(const QByteArray &cmap, const QHash<char32_t, char32_t> &replacements) {
  const QString text = QString::fromLatin1(cmap);
  static const QRegularExpression section(QStringLiteral(R"((\d+)\s+begin(bfrange|bfchar)(.*?)end\2)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression range(QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(?:<([0-9A-Fa-f]+)>|\[([^\]]*)\]))"));
  static const QRegularExpression pair(QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)"));
  static const QRegularExpression hex(QStringLiteral(R"(<([0-9A-Fa-f]+)>)"));

  std::map<uint, QString> codes;  // code -> UTF-16 text
  qsizetype firstSection = -1, lastSectionEnd = -1;
  for (auto it = section.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    if (firstSection < 0) firstSection = m.capturedStart();
    lastSectionEnd = m.capturedEnd();
    const QString body = m.captured(3);
    if (m.captured(2) == QLatin1String("bfchar")) {
      for (auto p = pair.globalMatch(body); p.hasNext();) {
        const auto e = p.next();
        codes[e.captured(1).toUInt(nullptr, 16)] = unitsFromHex(e.captured(2));
      }
      continue;
    }
    for (auto r = range.globalMatch(body); r.hasNext();) {
      const auto e = r.next();
      const uint lo = e.captured(1).toUInt(nullptr, 16), hi = e.captured(2).toUInt(nullptr, 16);
      if (hi < lo || hi - lo > 0xFFFF) return cmap;
      if (e.hasCaptured(3) && !e.captured(3).isEmpty()) {
        const QString start = unitsFromHex(e.captured(3));
        if (start.isEmpty()) return cmap;
        for (uint c = lo; c <= hi; ++c) {
          QString s = start;
          s.back() = QChar(char16_t(s.back().unicode() + (c - lo)));
          codes[c] = s;
        }
      } else {
        uint c = lo;
        for (auto h = hex.globalMatch(e.captured(4)); h.hasNext() && c <= hi; ++c) codes[c] = unitsFromHex(h.next().captured(1));
      }
    }
  }
  if (firstSection < 0) return cmap;

  bool changed = false;
  for (auto &[code, s] : codes) {
    const auto ucs4 = s.toUcs4();
    if (ucs4.size() != 1 || !isRadical(ucs4.first())) continue;
    const auto to = replacements.find(ucs4.first());
    if (to == replacements.end()) continue;
    s = QString::fromUcs4(&to.value(), 1);
    changed = true;
  }
  if (!changed) return cmap;

  QString body;
  std::vector<std::pair<uint, QString>> entries(codes.begin(), codes.end());
  for (size_t i = 0; i < entries.size(); i += 100) {
    const size_t n = std::min<size_t>(100, entries.size() - i);
    body += QStringLiteral("%1 beginbfchar\n").arg(n);
    for (size_t k = i; k < i + n; ++k)
      body += QStringLiteral("<%1> <%2>\n")
                  .arg(QStringLiteral("%1").arg(entries[k].first, 4, 16, QLatin1Char('0')).toUpper(), hexUnits(entries[k].second));
    body += QStringLiteral("endbfchar\n");
  }
  QString tail = text.mid(lastSectionEnd);
  if (tail.startsWith(QLatin1Char('\n'))) tail.remove(0, 1);
  return (text.left(firstSection) + body + tail).toLatin1();
}

QByteArray withIdeographText(const QByteArray &pdf) { return withIdeographText(pdf, radicalIdeographs()); }

QByteArray withIdeographText(const QByteArray &pdf, const QHash<char32_t, char32_t> &replacements) {
  // The cross-reference table Qt ends the file with: "xref", one subsection from 0, the trailer.
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return pdf;
  const qsizetype xrefAt = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
  if (xrefAt <= 0 || xrefAt >= startxref || !pdf.mid(xrefAt).startsWith("xref")) return pdf;
  const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
  if (trailerAt < 0) return pdf;
  const QList<QByteArray> tokens = pdf.mid(xrefAt + 4, trailerAt - xrefAt - 4).simplified().split(' ');
  if (tokens.size() < 2 || tokens[0] != "0") return pdf;
  const int count = tokens[1].toInt();
  if (count <= 0 || tokens.size() != 2 + 3 * count) return pdf;
  struct Entry {
    qint64 offset = 0;
    int generation = 0;
    bool used = false;
  };
  std::vector<Entry> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    entries[size_t(i)] = {tokens[2 + 3 * i].toLongLong(), tokens[3 + 3 * i].toInt(), tokens[4 + 3 * i] == "n"};
    if (entries[size_t(i)].used && (entries[size_t(i)].offset <= 0 || entries[size_t(i)].offset >= xrefAt)) return pdf;
  }

  QSet<int> toUnicode;
  static const QRegularExpression ref(QStringLiteral(R"(/ToUnicode\s+(\d+)\s+0\s+R)"));
  for (auto it = ref.globalMatch(QString::fromLatin1(pdf.left(xrefAt))); it.hasNext();)
    toUnicode.insert(it.next().captured(1).toInt());
  if (toUnicode.isEmpty()) return pdf;

  std::vector<int> order;
  for (int i = 0; i < count; ++i)
    if (entries[size_t(i)].used) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return entries[size_t(a)].offset < entries[size_t(b)].offset; });

  static const QRegularExpression streamHead(QStringLiteral(R"(^(\d+) 0 obj\s*<<\s*/Length (\d+)\s*>>\s*stream\r?\n)"));
  QByteArray out = pdf.left(order.empty() ? xrefAt : entries[size_t(order.front())].offset);
  std::vector<qint64> newOffsets(static_cast<size_t>(count), 0);
  bool changed = false;
  for (size_t k = 0; k < order.size(); ++k) {
    const int obj = order[k];
    const qint64 from = entries[size_t(obj)].offset;
    const qint64 to = k + 1 < order.size() ? entries[size_t(order[k + 1])].offset : xrefAt;
    QByteArray chunk = pdf.mid(from, to - from);
    if (toUnicode.contains(obj)) {
      const auto m = streamHead.match(QString::fromLatin1(chunk.left(128)));
      if (m.hasMatch() && m.captured(1).toInt() == obj) {
        const qsizetype dataAt = m.capturedEnd(), length = m.captured(2).toLongLong();
        if (dataAt + length <= chunk.size()) {
          const QByteArray cmap = chunk.mid(dataAt, length);
          const QByteArray rewritten = rewriteToUnicodeMap(cmap, replacements);
          if (rewritten != cmap) {
            chunk = QByteArray::number(obj) + " 0 obj\n<< /Length " + QByteArray::number(rewritten.size()) +
                    " >>\nstream\n" + rewritten + chunk.mid(dataAt + length);
            changed = true;
          }
        }
      }
    }
    newOffsets[size_t(obj)] = out.size();
    out += chunk;
  }
  if (!changed) return pdf;

  const qint64 newXref = out.size();
  out += "xref\n0 " + QByteArray::number(count) + "\n";
  for (int i = 0; i < count; ++i) {
    const Entry &e = entries[size_t(i)];
    out += QByteArray::number(e.used ? newOffsets[size_t(i)] : e.offset).rightJustified(10, '0') + ' ' +
           QByteArray::number(e.generation).rightJustified(5, '0') + (e.used ? " n \n" : " f \n");
  }
  out += pdf.mid(trailerAt, startxref - trailerAt);
  out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
  return out;
}

}  // namespace pdftext
