/*
 * Parses and rewrites "[text]{keys}" colour spans in markdown text and maps swatch keys to
 * colours. One swatch table feeds the span regex, the panel rows and the colour lookups. An edit
 * enters at `apply`, which cuts the text into lines and hands each line the selection touches to
 * `applyToLine`; that locates spans with the regex, gets the new keys from `keysAfterChange` and
 * writes markup back with `spanText`. The only state kept is the table, the pattern and the
 * compiled regex, each built on first use.
 */
#include "richtext/ShotTextColor.h"

#include "richtext/AttributedText.h"
#include "richtext/RichTextPalette.h"

#include <QBrush>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ShotTextColor {
namespace {

QColor fromRgb(quint32 rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

// The result points into the static table, so it stays valid for the life of the program. The
// match is exact and case-sensitive.
const Swatch *findSwatch(QStringView key) {
  for (const Swatch &s : swatches()) {
    if (key == QLatin1String(s.key)) return &s;
  }
  return nullptr;
}

// Offsets count from the start of the searched string and ends are exclusive: "a[bc]{red}" gives
// start 1, contentStart 2, contentEnd 4, end 10.
struct SpanMatch {
  qsizetype start = 0;  // whole span
  qsizetype end = 0;
  qsizetype contentStart = 0;
  qsizetype contentEnd = 0;
  QStringList tokens;
};

// Spans come back left to right and never overlap; `applyToLine` depends on that order when it
// joins them.
std::vector<SpanMatch> spansIn(const QString &text) {
  std::vector<SpanMatch> spans;
  auto it = spanRegex().globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    spans.push_back({m.capturedStart(0), m.capturedEnd(0), m.capturedStart(1), m.capturedEnd(1),
                     splitKeyList(m.capturedView(2))});
  }
  return spans;
}

// Only the first token of the wanted kind counts, so "{red blue}" reads as red, and the next font
// or background edit drops the blue.
std::optional<QString> firstKey(const QStringList &tokens, bool background) {
  for (const QString &t : tokens) {
    if (isBackgroundKey(t) == background) return t;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<Swatch> &swatches() {
  // The row functions cut this table at 7 and 14, so adding or moving an entry before those
  // positions shifts swatches into another row. Keys enter the regex unescaped and must stay free
  // of regex metacharacters.
  static const std::vector<Swatch> table{
      {"gray", 0x8F959E, 0xA6ABB3},         {"red", 0xD83931, 0xF76964},
      {"orange", 0xDE7802, 0xFFA53D},       {"yellow", 0xDC9B04, 0xFFC60A},
      {"green", 0x2EA121, 0x5BC24E},        {"blue", 0x245BDB, 0x7AA2FF},
      {"purple", 0x6425D0, 0xA986F5},       {"bg-gray", 0xF2F3F5, 0x2E3033},
      {"bg-red", 0xFBBFBC, 0x5A2724},       {"bg-orange", 0xFED4A4, 0x573617},
      {"bg-yellow", 0xFFF67A, 0x524B12},    {"bg-green", 0xB7EDB1, 0x23431F},
      {"bg-blue", 0xBACEFD, 0x233458},      {"bg-purple", 0xCDB2FA, 0x3B2A5C},
      {"bg-gray2", 0xDEE0E3, 0x45474B},     {"bg-gray3", 0xBBBFC4, 0x5F6266},
      {"bg-red2", 0xF76964, 0x8C2F2B},      {"bg-orange2", 0xFFA53D, 0x8F5418},
      {"bg-yellow2", 0xFFE928, 0x7D6B0E},   {"bg-green2", 0x62D256, 0x2F6B28},
      {"bg-blue2", 0x94B4FF, 0x2E4C8F},     {"bg-purple2", 0xAD82F7, 0x57389A},
  };
  return table;
}

std::vector<Swatch> textColorRow() { return {swatches().begin(), swatches().begin() + 7}; }
std::vector<Swatch> lightBackgroundRow() { return {swatches().begin() + 7, swatches().begin() + 14}; }
std::vector<Swatch> strongBackgroundRow() { return {swatches().begin() + 14, swatches().end()}; }

bool isBackgroundKey(const QString &key) { return key.startsWith(QLatin1String("bg-")); }

const QString &spanPattern() {
  static const QString pattern = [] {
    std::vector<QString> keys;
    for (const Swatch &s : swatches()) keys.push_back(QString::fromLatin1(s.key));
    // With longer keys first, "bg-gray2" is tried before "bg-gray", so the match does not take the
    // short key and then backtrack at the "2".
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList list(keys.begin(), keys.end());
    const QString k = list.join(QLatin1Char('|'));
    // Group 1 is the text, group 2 the key list. The text excludes brackets and line breaks, so
    // spans cannot nest or cross lines. One unknown key, as in "[a]{pink}", leaves the whole thing
    // plain text.
    return QStringLiteral(R"(\[([^\[\]\n]+)\]\{((?:%1)(?: +(?:%1))*)\})").arg(k);
  }();
  return pattern;
}

const QRegularExpression &spanRegex() {
  static const QRegularExpression re = [] {
    QRegularExpression r(spanPattern());
    // The pattern depends on the table alone, so an invalid one is a programming error and stops
    // the program at first use.
    if (!r.isValid()) {
      std::fprintf(stderr, "ShotTextColor.spanRegex error: %s\n", qPrintable(r.errorString()));
      std::abort();
    }
    r.optimize();
    return r;
  }();
  return re;
}

QStringList splitKeyList(QStringView keys) {
  QStringList out;
  for (QStringView part : keys.split(u' ', Qt::SkipEmptyParts)) out.append(part.toString());
  return out;
}

std::optional<QColor> colorForKey(const QString &key, bool dark) {
  const Swatch *s = findSwatch(key);
  if (!s) return std::nullopt;
  return fromRgb(dark ? s->dark : s->light);
}

std::optional<QColor> colorForKey(const QString &key) {
  return colorForKey(key, RichTextPalette::current().dark);
}

std::optional<QColor> lightColorForKey(const QString &key) { return colorForKey(key, false); }

// Distances are measured to the light colours, weighting green most and blue least. Text colour
// 0xFF0000 is about 2637 from red (0xD83931) and further from the other six, so it becomes "red".
// Near-white gives none for both kinds, near-black only for text.
std::optional<QString> nearestKey(quint32 rgb, bool isBackground) {
  const int r = int((rgb >> 16) & 0xFF), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
  const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
  std::vector<Swatch> candidates;
  if (isBackground) {
    if (lo > 248) return std::nullopt;
    candidates = lightBackgroundRow();
    const auto strong = strongBackgroundRow();
    candidates.insert(candidates.end(), strong.begin(), strong.end());
  } else {
    if (hi < 70 || lo > 235) return std::nullopt;
    candidates = textColorRow();
  }
  std::optional<QString> best;
  double bestDistance = 0;
  for (const Swatch &s : candidates) {
    const int sr = int((s.light >> 16) & 0xFF), sg = int((s.light >> 8) & 0xFF), sb = int(s.light & 0xFF);
    const double d = 0.3 * (r - sr) * (r - sr) + 0.59 * (g - sg) * (g - sg) + 0.11 * (b - sb) * (b - sb);
    // The strict comparison lets the earlier table entry win a tie.
    if (!best || d < bestDistance) {
      best = QString::fromLatin1(s.key);
      bestDistance = d;
    }
  }
  return best;
}

Keys currentKeys(const QString &text, qsizetype location, qsizetype length) {
  for (const SpanMatch &span : spansIn(text)) {
    // The range includes the brackets and key list. An empty selection where two spans touch
    // belongs to the left one, and a selection reaching outside a span gets no keys.
    if (span.start <= location && location + length <= span.end) {
      return {firstKey(span.tokens, false), firstKey(span.tokens, true)};
    }
  }
  return {};
}

// Rebuilds the list instead of editing it, which also removes duplicates: [red, blue, bg-gray]
// with background "bg-red" becomes [red, bg-red].
QStringList keysAfterChange(const QStringList &tokens, const Change &change) {
  const auto f = firstKey(tokens, false);
  const auto b = firstKey(tokens, true);
  std::optional<QString> font, background;
  switch (change.kind) {
    case Change::Kind::font:
      font = change.key;
      background = b;
      break;
    case Change::Kind::background:
      font = f;
      background = change.key;
      break;
    case Change::Kind::reset:
      break;
  }
  QStringList out;
  if (font) out.append(*font);
  if (background) out.append(*background);
  return out;
}

QString spanText(const QString &text, const QStringList &keys) {
  // The pattern needs at least one character of text, so an empty piece left by a split must
  // vanish instead of becoming "[]{red}".
  if (text.isEmpty()) return {};
  if (keys.isEmpty()) return text;
  return QLatin1Char('[') + text + QLatin1String("]{") + keys.join(QLatin1Char(' ')) + QLatin1Char('}');
}

std::optional<Result> applyToLine(const QString &line, qsizetype start, qsizetype end,
                                  const Change &change) {
  const std::vector<SpanMatch> spans = spansIn(line);
  // A selection inside one span's text splits that span.
  for (const SpanMatch &span : spans) {
    // Selecting "bc" (2 to 4) in "[abcd]{red}" and adding bg-gray gives "[a]{red}[bc]{red
    // bg-gray}[d]{red}". The head is 8 long, so the new selection starts at 9, just past the "[".
    if (span.contentStart <= start && end <= span.contentEnd) {
      const QString before = line.mid(span.contentStart, start - span.contentStart);
      const QString middle = line.mid(start, end - start);
      const QString after = line.mid(end, span.contentEnd - end);
      const QStringList newKeys = keysAfterChange(span.tokens, change);
      const QString head = line.left(span.start) + spanText(before, span.tokens);
      const QString out = head + spanText(middle, newKeys) + spanText(after, span.tokens) + line.mid(span.end);
      return Result{out, head.size() + (newKeys.isEmpty() ? 0 : 1), middle.size()};
    }
  }
  // Otherwise one span over the whole region the selection and its overlapping spans cover.
  qsizetype regionStart = start, regionEnd = end;
  const SpanMatch *first = nullptr;
  QString plain;
  qsizetype cursor = -1;
  std::vector<const SpanMatch *> overlapping;
  for (const SpanMatch &span : spans) {
    // A span that merely touches the selection stays out of the region.
    if (span.start < end && start < span.end) {
      overlapping.push_back(&span);
      if (!first) first = &span;
      regionStart = std::min(regionStart, span.start);
      regionEnd = std::max(regionEnd, span.end);
    }
  }
  cursor = regionStart;
  // Joins the region's text without markup. In "x[ab]{red}y", selecting 0 to 3 widens the region
  // to 0 to 10 and yields "xab", so the unselected "b" takes the new colour too.
  for (const SpanMatch *span : overlapping) {
    plain += line.mid(cursor, span->start - cursor);
    plain += line.mid(span->contentStart, span->contentEnd - span->contentStart);
    cursor = span->end;
  }
  plain += line.mid(cursor, regionEnd - cursor);
  // The first overlapping span supplies the keys the change leaves alone; those of later spans are
  // lost.
  const QStringList newKeys = keysAfterChange(first ? first->tokens : QStringList{}, change);
  // Text with a bracket would no longer match the pattern once wrapped, so the line is refused.
  // Without keys nothing is wrapped and brackets do no harm.
  if (!newKeys.isEmpty() && (plain.contains(QLatin1Char('[')) || plain.contains(QLatin1Char(']')))) {
    return std::nullopt;
  }
  const QString out = line.left(regionStart) + spanText(plain, newKeys) + line.mid(regionEnd);
  return Result{out, regionStart + (newKeys.isEmpty() ? 0 : 1), plain.size()};
}

std::optional<Result> apply(const Change &change, const QString &text, qsizetype location,
                            qsizetype length) {
  if (length <= 0 || location < 0 || location + length > text.size()) return std::nullopt;
  const qsizetype selEnd = location + length;
  QString output;
  output.reserve(text.size() + 32);
  std::optional<qsizetype> newStart;
  qsizetype newEnd = 0;
  bool changed = false;
  qsizetype lineStart = 0;
  const QList<QStringView> lines = QStringView(text).split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].toString();
    // Selection clipped to this line, in line offsets. For "ab\ncd" with location 1 and length 3,
    // the lines get 1 to 2 and 0 to 1. Empty or untouched lines end with s >= e and are copied as
    // they are.
    const qsizetype s = std::max(location, lineStart) - lineStart;
    const qsizetype e = std::min(lineStart + line.size(), selEnd) - lineStart;
    std::optional<Result> r;
    if (s < e) r = applyToLine(line, s, e, change);
    if (r) {
      // Positions are taken from the output, since earlier lines may have changed length.
      const qsizetype before = output.size();
      output += r->text;
      if (!newStart) newStart = before + r->location;
      newEnd = before + r->location + r->length;
      if (r->text != line) changed = true;
    } else {
      output += line;
    }
    if (i + 1 < lines.size()) output += QLatin1Char('\n');
    // The extra 1 stands for the line break that the split removed.
    lineStart += line.size() + 1;
  }
  if (!changed || !newStart) return std::nullopt;
  return Result{output, *newStart, std::max<qsizetype>(0, newEnd - *newStart)};
}

AttributedText resolvingKeys(const AttributedText &text) {
  AttributedText copy = text;
  for (qsizetype i = 0; i < copy.runs().size(); ++i) {
    QTextCharFormat format = copy.runs()[i].format;
    bool touched = false;
    const QVariant fg = format.property(textColorKey);
    // A run without the property yields an invalid variant and is skipped; an unknown key leaves
    // that colour of the run as it was.
    if (fg.typeId() == QMetaType::QString) {
      if (auto c = lightColorForKey(fg.toString())) {
        format.setForeground(*c);
        touched = true;
      }
    }
    const QVariant bg = format.property(backgroundKey);
    if (bg.typeId() == QMetaType::QString) {
      if (auto c = lightColorForKey(bg.toString())) {
        format.setBackground(*c);
        touched = true;
      }
    }
    if (touched) copy.setRunFormat(i, format);
  }
  return copy;
}

}  // namespace ShotTextColor
