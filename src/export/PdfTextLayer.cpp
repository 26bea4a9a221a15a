#include "export/PdfTextLayer.h"

#include "export/RenderKit.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace pdftext {

namespace {


// Families whose glyphs can end up in a document: the document fonts of every face first, then
// the CJK fonts Qt falls back on.
QStringList candidateFamilies() {
  QStringList out;
  for (const auto face : {render::Face::simplified, render::Face::traditional, render::Face::japanese, render::Face::korean})
    if (!out.contains(render::documentFamily(face))) out << render::documentFamily(face);
  for (const auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::Japanese,
                            QFontDatabase::TraditionalChinese, QFontDatabase::Korean})
    for (const QString &family : QFontDatabase::families(system))
      if (!out.contains(family) && out.size() < 16) out << family;
  return out;
}

// Runs `work` on a thread of its own and waits for it. A thread keeps every font engine it loaded
// (about 2 MiB for each CJK face) until it ends, so a face looked at once, on its own thread, goes
// before the next is loaded instead of all staying until the export's thread ends.
template <typename Work>
void onOwnThread(Work work) {
  const std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
  thread->start();
  thread->wait();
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

const QHash<char32_t, char32_t> &sharedGlyphTexts() {
  static const QHash<char32_t, char32_t> map = [] {
    QHash<char32_t, char32_t> out = radicalIdeographs();
    // CJK fonts draw the em space with the ideographic space's glyph; CJK text has the latter.
    for (const QString &family : candidateFamilies()) {
      bool shared = false;
      onOwnThread([&] {
        QFont f(family);
        f.setPointSize(12);
        const QRawFont raw = QRawFont::fromFont(f);
        if (!raw.isValid()) return;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("\u2003\u3000"));
        shared = glyphs.size() == 2 && glyphs[0] != 0 && glyphs[0] == glyphs[1];
      });
      if (shared) {
        out.insert(0x2003, 0x3000);
        break;
      }
    }
    return out;
  }();
  return map;
}

const QHash<char32_t, char32_t> &radicalIdeographs() {
  static const QHash<char32_t, char32_t> map = [] {
    QHash<char32_t, char32_t> out;
    for (char32_t c = 0x2F00; c <= 0x2FDF; ++c) {
      if (QChar::decompositionTag(c) != QChar::Compat) continue;
      const QString d = QChar::decomposition(c);
      const auto ucs4 = d.toUcs4();
      if (ucs4.size() == 1) out.insert(c, ucs4.first());
    }
    for (const QString &family : candidateFamilies()) onOwnThread([&] { addSharedGlyphs(family, out); });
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
    if (ucs4.size() != 1) continue;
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

QByteArray withIdeographText(const QByteArray &pdf) { return withIdeographText(pdf, sharedGlyphTexts()); }

namespace {

// A PDF is read in blocks of this size: its images are never all in memory.
constexpr qint64 kBlock = 1 << 20;

struct XrefEntry {
  qint64 offset = 0;
  int generation = 0;
  bool used = false;
};

// Where the rewrite takes the bytes [from, to) out and puts `bytes` in.
struct Change {
  qint64 from = 0, to = 0;
  QByteArray bytes;
};

struct Plan {
  qint64 xrefAt = 0, trailerAt = 0, startxref = 0;
  std::vector<XrefEntry> entries;
  std::vector<Change> changes;  // by offset
};

QByteArray readAt(QIODevice &in, qint64 at, qint64 length) {
  if (at < 0 || length <= 0 || !in.seek(at)) return {};
  return in.read(length);
}

bool isPdfSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Tokens split at white space, walked in place: a table of many thousand entries makes no piece
// of its own for each.
class Tokens {
public:
  explicit Tokens(QByteArrayView text) : m_text(text) {}
  QByteArrayView next() {
    while (m_at < m_text.size() && isPdfSpace(m_text[m_at])) ++m_at;
    const qsizetype from = m_at;
    while (m_at < m_text.size() && !isPdfSpace(m_text[m_at])) ++m_at;
    return m_text.sliced(from, m_at - from);
  }

private:
  QByteArrayView m_text;
  qsizetype m_at = 0;
};

// The ids N of "/ToUnicode N 0 R" before `end`, read a block at a time.
QSet<int> toUnicodeRefs(QIODevice &in, qint64 end) {
  constexpr qint64 kOverlap = 64;  // longer than any reference, so one split by a block is seen whole
  static constexpr QByteArrayView kKey = "/ToUnicode";
  QSet<int> out;
  for (qint64 at = 0; at < end; at += kBlock) {
    const QByteArray block = readAt(in, at, std::min(kBlock + kOverlap, end - at));
    if (block.isEmpty()) return {};
    for (qsizetype k = block.indexOf(kKey); k >= 0; k = block.indexOf(kKey, k + kKey.size())) {
      // Followed by white space, the id, white space, 0, white space and R.
      const QByteArrayView rest = QByteArrayView(block).sliced(k + kKey.size());
      if (rest.isEmpty() || !isPdfSpace(rest.front())) continue;
      Tokens tokens(rest);
      const QByteArrayView id = tokens.next(), generation = tokens.next(), r = tokens.next();
      const bool digits = !id.isEmpty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits || generation != "0" || !r.startsWith("R")) continue;
      out.insert(id.toInt());
    }
  }
  return out;
}

// The cross-reference table Qt ends the file with ("xref", one subsection from 0, the trailer) and
// the ToUnicode streams to rewrite; nothing when there is none or the layout is another.
std::optional<Plan> planRewrite(QIODevice &in, const QHash<char32_t, char32_t> &replacements) {
  const qint64 size = in.size();
  const qint64 tailAt = std::max<qint64>(0, size - 1024);
  const QByteArray tail = readAt(in, tailAt, size - tailAt);
  const qsizetype mark = tail.lastIndexOf("startxref");
  if (mark < 0) return std::nullopt;
  Plan plan;
  plan.startxref = tailAt + mark;
  plan.xrefAt = tail.mid(mark + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
  if (plan.xrefAt <= 0 || plan.xrefAt >= plan.startxref) return std::nullopt;
  const QByteArray table = readAt(in, plan.xrefAt, plan.startxref - plan.xrefAt);
  if (!table.startsWith("xref")) return std::nullopt;
  const qsizetype trailer = table.indexOf("trailer");
  if (trailer < 0) return std::nullopt;
  plan.trailerAt = plan.xrefAt + trailer;
  Tokens tokens(QByteArrayView(table).sliced(4, trailer - 4));
  if (tokens.next() != "0") return std::nullopt;
  const int count = tokens.next().toInt();
  if (count <= 0) return std::nullopt;
  plan.entries.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const QByteArrayView offset = tokens.next(), generation = tokens.next(), kind = tokens.next();
    if (kind.isEmpty()) return std::nullopt;
    XrefEntry &e = plan.entries[size_t(i)];
    e = {offset.toLongLong(), generation.toInt(), kind == "n"};
    if (e.used && (e.offset <= 0 || e.offset >= plan.xrefAt)) return std::nullopt;
  }
  if (!tokens.next().isEmpty()) return std::nullopt;

  const QSet<int> toUnicode = toUnicodeRefs(in, plan.xrefAt);
  if (toUnicode.isEmpty()) return std::nullopt;
  std::vector<qint64> starts;
  for (const XrefEntry &e : plan.entries)
    if (e.used) starts.push_back(e.offset);
  std::sort(starts.begin(), starts.end());
  static const QRegularExpression streamHead(QStringLiteral(R"(^(\d+) 0 obj\s*<<\s*/Length (\d+)\s*>>\s*stream\r?\n)"));
  for (const int obj : toUnicode) {
    if (obj < 0 || obj >= count || !plan.entries[size_t(obj)].used) continue;
    const qint64 from = plan.entries[size_t(obj)].offset;
    const auto next = std::upper_bound(starts.begin(), starts.end(), from);
    const qint64 to = next != starts.end() ? *next : plan.xrefAt;
    const auto m = streamHead.match(QString::fromLatin1(readAt(in, from, std::min<qint64>(128, to - from))));
    if (!m.hasMatch() || m.captured(1).toInt() != obj) continue;
    const qint64 dataAt = m.capturedEnd(), length = m.captured(2).toLongLong();
    if (dataAt + length > to - from) continue;
    const QByteArray cmap = readAt(in, from + dataAt, length);
    const QByteArray rewritten = rewriteToUnicodeMap(cmap, replacements);
    if (rewritten == cmap) continue;
    plan.changes.push_back({from, from + dataAt + length,
                            QByteArray::number(obj) + " 0 obj\n<< /Length " + QByteArray::number(rewritten.size()) +
                                " >>\nstream\n" + rewritten});
  }
  if (plan.changes.empty()) return std::nullopt;
  std::sort(plan.changes.begin(), plan.changes.end(), [](const Change &a, const Change &b) { return a.from < b.from; });
  return plan;
}

bool copyRange(QIODevice &in, QIODevice &out, qint64 from, qint64 to) {
  for (qint64 at = from; at < to; at += kBlock) {
    const QByteArray block = readAt(in, at, std::min(kBlock, to - at));
    if (block.isEmpty() || out.write(block) != block.size()) return false;
  }
  return true;
}

// The objects as they were except the changed streams, then the table with the offsets moved.
bool writePlan(QIODevice &in, QIODevice &out, const Plan &plan) {
  qint64 at = 0;
  for (const Change &c : plan.changes) {
    if (!copyRange(in, out, at, c.from) || out.write(c.bytes) != c.bytes.size()) return false;
    at = c.to;
  }
  if (!copyRange(in, out, at, plan.xrefAt)) return false;
  // An object moves by what the changes before it added.
  const auto moved = [&](qint64 offset) {
    qint64 shift = 0;
    for (const Change &c : plan.changes) {
      if (c.from >= offset) break;
      shift += c.bytes.size() - (c.to - c.from);
    }
    return offset + shift;
  };
  const qint64 newXref = moved(plan.xrefAt);
  QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(plan.entries.size())) + "\n";
  for (const XrefEntry &e : plan.entries)
    table += QByteArray::number(e.used ? moved(e.offset) : e.offset).rightJustified(10, '0') + ' ' +
             QByteArray::number(e.generation).rightJustified(5, '0') + (e.used ? " n \n" : " f \n");
  table += readAt(in, plan.trailerAt, plan.startxref - plan.trailerAt);
  table += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
  return out.write(table) == table.size();
}

}  // namespace

QByteArray withIdeographText(const QByteArray &pdf, const QHash<char32_t, char32_t> &replacements) {
  QBuffer in;
  in.setData(pdf);
  if (!in.open(QIODevice::ReadOnly)) return pdf;
  const std::optional<Plan> plan = planRewrite(in, replacements);
  if (!plan) return pdf;
  QByteArray bytes;
  QBuffer out(&bytes);
  if (!out.open(QIODevice::WriteOnly) || !writePlan(in, out, *plan)) return pdf;
  out.close();
  return bytes;
}

bool copyWithIdeographText(QIODevice &in, QIODevice &out) {
  if (const std::optional<Plan> plan = planRewrite(in, sharedGlyphTexts())) return writePlan(in, out, *plan);
  return copyRange(in, out, 0, in.size());
}

}  // namespace pdftext
