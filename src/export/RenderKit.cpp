#include "export/RenderKit.h"

#include "platform/LanguagePreferences.h"
#include "richtext/RichTextFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace render {

namespace {

const QString kEllipsis = QStringLiteral("…");

QFont::Weight qtWeight(Weight w) {
  switch (w) {
    case Weight::regular: return QFont::Normal;
    case Weight::medium: return QFont::Medium;
    case Weight::semibold: return QFont::DemiBold;
    case Weight::bold: return QFont::Bold;
  }
  return QFont::Normal;
}

// A 72 dpi surface, so that font metrics come out in points.
const QImage &pointSurface() {
  static const QImage image = [] {
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    return img;
  }();
  return image;
}

quint64 fontKey(const FontSpec &spec, Face face) {
  // Tracking in hundredths of a point, within +-5 pt, above the size.
  const quint64 tracking = quint64(std::clamp(qRound(spec.tracking * 100), -500, 500) + 512);
  return (tracking << 48) | (quint64(qRound(spec.size * 1000)) << 10) | quint64(spec.weight) | (spec.italic ? 0x10 : 0) |
         (spec.mono ? 0x20 : 0) | (quint64(face) << 6);
}

// Fonts and metrics are made once per size, weight and face, in each thread.
const QFontMetricsF &metrics(const FontSpec &spec, Face face) {
  thread_local QHash<quint64, QFontMetricsF> cache;
  const quint64 key = fontKey(spec, face);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, QFontMetricsF(font(spec, face), &pointSurface()));
  return *it;
}

const QFontMetricsF &metrics(const FontSpec &spec, const QString &text) { return metrics(spec, faceFor(text)); }

// The first installed of the families, else `fallback`.
QString firstInstalled(std::initializer_list<const char *> names, const QString &fallback) {
  const QStringList families = QFontDatabase::families();
  for (const char *name : names) {
    const QString n = QString::fromLatin1(name);
    if (families.contains(n)) return n;
  }
  return fallback;
}

bool isKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool isHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Lines of a QTextLayout over the text, broken at words where possible.
QStringList layoutLines(const QString &text, const QFont &f, qreal width) {
  QStringList out;
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  for (const QString &para : paragraphs) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, f, const_cast<QImage *>(&pointSurface()));
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(width, 1));
      QString piece = para.mid(line.textStart(), line.textLength());
      while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
      out << piece;
    }
    layout.endLayout();
  }
  return out;
}

}  // namespace

Face documentFace() {
  const QString code = LanguagePreferences::installedLanguageCode();
  if (code == QLatin1String("ja")) return Face::japanese;
  if (code == QLatin1String("ko")) return Face::korean;
  if (code == QLatin1String("zh-Hant")) return Face::traditional;
  return Face::simplified;
}

Face faceFor(const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (u < 0x1100) continue;
    if (isKana(u)) return Face::japanese;
    if (isHangul(u)) return Face::korean;
  }
  return documentFace();
}

QString documentFamily(Face face) {
  // Each face once per process. WenQuanYi first for Simplified Chinese for its compact lines; the
  // others take the region's own face of Noto CJK (the shapes of kana, hanzi and kanji differ by
  // region), else Simplified Chinese's. Any of these embeds as a text font; pdftext names the
  // ideographs where a font shares one glyph between a radical and an ideograph.
  static const std::array<QString, 4> families = [] {
    const QString simplified =
        firstInstalled({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC"},
                       QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return std::array<QString, 4>{simplified,
                                  firstInstalled({"Noto Sans CJK TC", "Noto Sans TC", "Source Han Sans TC"}, simplified),
                                  firstInstalled({"Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans JP"}, simplified),
                                  firstInstalled({"Noto Sans CJK KR", "Noto Sans KR", "Source Han Sans KR"}, simplified)};
  }();
  return families[size_t(face)];
}

QString documentFamily() { return documentFamily(documentFace()); }

QString documentMonoFamily(Face face) {
  static const std::array<QString, 4> families = [] {
    const QString simplified = firstInstalled({"Noto Sans Mono CJK SC", "WenQuanYi Micro Hei Mono", "DejaVu Sans Mono"},
                                              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return std::array<QString, 4>{simplified, firstInstalled({"Noto Sans Mono CJK TC"}, simplified),
                                  firstInstalled({"Noto Sans Mono CJK JP"}, simplified),
                                  firstInstalled({"Noto Sans Mono CJK KR"}, simplified)};
  }();
  return families[size_t(face)];
}

QString documentMonoFamily() { return documentMonoFamily(documentFace()); }

QFont font(const FontSpec &spec) { return font(spec, documentFace()); }

QFont font(const FontSpec &spec, Face face) {
  thread_local QHash<quint64, QFont> cache;
  const quint64 key = fontKey(spec, face);
  if (auto it = cache.find(key); it != cache.end()) return *it;
  QFont f(spec.mono ? documentMonoFamily(face) : documentFamily(face));
  f.setItalic(spec.italic);
  f.setPointSizeF(spec.size);
  f.setWeight(qtWeight(spec.weight));
  f.setKerning(true);
  if (spec.tracking != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spec.tracking);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Glyphs straight from the cmap: shaping swaps in alternates (CJK fonts' digits, Latin
  // ligatures) that the PDF writer's ToUnicode map cannot name, and those read back as nothing.
  f.setStyleStrategy(QFont::PreferNoShaping);
  cache.insert(key, f);
  return f;
}

qreal TextMetrics::wrappedHeight(const QString &text, const FontSpec &f, qreal w) const {
  if (text.isEmpty()) return 0;
  return wrap(text, f, w).size() * lineHeight(f);
}

qreal QtTextMetrics::lineHeight(const FontSpec &f) const {
  return std::ceil(metrics(f, documentFace()).height());
}

qreal QtTextMetrics::width(const QString &text, const FontSpec &f) const {
  // Labels, statuses and page texts repeat on every card and page: their widths are kept.
  thread_local QHash<std::pair<quint64, QString>, qreal> cache;
  const Face face = faceFor(text);
  const std::pair<quint64, QString> key{fontKey(f, face), text};
  if (auto it = cache.constFind(key); it != cache.cend()) return *it;
  if (cache.size() >= 4096) cache.clear();
  const qreal w = metrics(f, face).horizontalAdvance(text);
  cache.insert(key, w);
  return w;
}

QStringList QtTextMetrics::wrap(const QString &text, const FontSpec &f, qreal w) const {
  return layoutLines(text, font(f, faceFor(text)), w);
}

QString QtTextMetrics::elide(const QString &text, const FontSpec &f, qreal w) const {
  if (width(text, f) <= w) return text;
  return metrics(f, text).elidedText(text, Qt::ElideRight, w);
}

const QtTextMetrics &QtTextMetrics::shared() {
  static const QtTextMetrics m;
  return m;
}

qreal FixedTextMetrics::lineHeight(const FontSpec &f) const { return std::ceil(f.size * 1.25); }

qreal FixedTextMetrics::width(const QString &text, const FontSpec &f) const {
  return text.size() * m_advance * f.size;
}

QStringList FixedTextMetrics::wrap(const QString &text, const FontSpec &f, qreal w) const {
  QStringList out;
  const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor(w / (m_advance * f.size))));
  for (const QString &para : text.split(QLatin1Char('\n'))) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    for (qsizetype i = 0; i < para.size(); i += perLine) out << para.mid(i, perLine);
  }
  return out;
}

QString FixedTextMetrics::elide(const QString &text, const FontSpec &f, qreal w) const {
  if (width(text, f) <= w) return text;
  const qsizetype keep = std::max<qsizetype>(0, qsizetype(std::floor(w / (m_advance * f.size))) - 1);
  return text.left(keep) + kEllipsis;
}

QStringList limitedLines(const TextMetrics &m, const QString &text, const FontSpec &f, qreal w, int maxLines) {
  if (text.isEmpty() || w <= 4 || maxLines <= 0) return {};
  QStringList lines = m.wrap(text, f, w);
  if (lines.size() <= maxLines) return lines;
  lines = lines.mid(0, maxLines);
  lines.last() = m.elide(lines.last() + kEllipsis, f, w);
  if (!lines.last().endsWith(kEllipsis)) lines.last() = m.elide(lines.last() + QStringLiteral("……"), f, w);
  return lines;
}

namespace {

// Antialiasing for one shape: turned on only when it is off, and off again afterwards, so a
// painter that keeps it on (every PDF page) sees no state change at all.
class Antialiased {
public:
  explicit Antialiased(QPainter &p) : m_p(p), m_set(!p.testRenderHint(QPainter::Antialiasing)) {
    if (m_set) m_p.setRenderHint(QPainter::Antialiasing);
  }
  ~Antialiased() {
    if (m_set) m_p.setRenderHint(QPainter::Antialiasing, false);
  }

private:
  QPainter &m_p;
  bool m_set;
};

bool isEmojiStart(const QString &cluster) {
  const uint cp = cluster.at(0).isHighSurrogate() && cluster.size() > 1
                      ? QChar::surrogateToUcs4(cluster.at(0), cluster.at(1))
                      : cluster.at(0).unicode();
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || cluster.contains(QChar(0xFE0F));
}

QString emojiFamily() {
  static const QString family = [] {
    for (const char *name : {"Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", "Twemoji"})
      if (QFontDatabase::families().contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
    return QString();
  }();
  return family;
}

// An emoji as a picture `pixels` square: colour glyphs reach no PDF as text.
QImage emojiImage(const QString &cluster, int pixels) {
  thread_local QHash<std::pair<QString, int>, QImage> cache;
  const std::pair<QString, int> key{cluster, pixels};
  if (auto it = cache.constFind(key); it != cache.cend()) return *it;
  if (cache.size() > 256) cache.clear();
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QFont font(emojiFamily());
  font.setPixelSize(std::max(1, int(pixels * 0.8)));
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, cluster);
  painter.end();
  cache.insert(key, image);
  return image;
}

// Calls `each(start, end, cluster)` for the emoji of a text drawn on a PDF page.
template <typename Each>
void forEachEmoji(QPainter &p, const QString &text, Each each) {
  if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Pdf || emojiFamily().isEmpty()) return;
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate() || c.unicode() == 0xFE0F; })) return;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
    const QString cluster = text.mid(start, end - start);
    if (!cluster.isEmpty() && isEmojiStart(cluster)) each(start, end, cluster);
  }
}

// One emoji over the advance [left, right) of its line, standing on the baseline.
void drawEmoji(QPainter &p, const QString &cluster, qreal left, qreal right, qreal baseline, qreal lineHeight) {
  const qreal side = std::min(right - left, lineHeight);
  if (side <= 0) return;
  const QRectF box(left + (right - left - side) / 2, baseline - side * 0.85, side, side);
  p.drawImage(box, emojiImage(cluster, int(std::ceil(side * 4))));
}

}  // namespace

// The helpers set the pen, brush and font they draw with and leave them set: restoring them after
// every shape made the PDF writer emit each state twice.
void drawLine(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor &color, qreal width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color) {
  const Antialiased aa(p);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(r, radius, radius);
}

void strokeRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color, qreal width) {
  const Antialiased aa(p);
  p.setPen(QPen(color, width));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, radius, radius);
}

qreal drawFittedLine(QPainter &p, const QString &text, const FontSpec &f, const QColor &color, qreal x, qreal y,
                     qreal width, Qt::Alignment align) {
  const auto &m = QtTextMetrics::shared();
  if (width <= 4 || text.isEmpty()) return 0;
  const QString shown = m.elide(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), f, width);
  return drawLines(p, {shown}, f, color, x, y, width, align);
}

qreal drawLines(QPainter &p, const QStringList &lines, const FontSpec &f, const QColor &color, qreal x, qreal y,
                qreal width, Qt::Alignment align) {
  const auto &m = QtTextMetrics::shared();
  // The lines of one paragraph in one face, the one its measuring chose.
  const Face face = faceFor(lines.join(QString()));
  const QFont qf = font(f, face);
  const QFontMetricsF &fm = metrics(f, face);
  const qreal lh = m.lineHeight(f);
  p.setFont(qf);
  p.setPen(color);
  // Quotes in Latin text in the Latin face: the line is drawn in pieces.
  const QString latin = RichTextFonts::latinPunctuationFamily();
  std::optional<QFont> latinFont;  // made for the first line with such a quote
  std::optional<QFontMetricsF> latinMetrics;
  qreal top = y;
  for (const QString &line : lines) {
    const QList<qsizetype> quotes = latin.isEmpty() ? QList<qsizetype>() : RichTextFonts::latinQuotePositions(line);
    if (!quotes.isEmpty() && !latinFont) {
      latinFont = qf;
      latinFont->setFamilies({latin});
      latinMetrics.emplace(*latinFont, &pointSurface());
    }
    // Pieces of the line: [start, end) and whether in the Latin face.
    std::vector<std::tuple<qsizetype, qsizetype, bool>> pieces;
    qsizetype from = 0;
    for (const qsizetype q : quotes) {
      if (q > from) pieces.emplace_back(from, q, false);
      pieces.emplace_back(q, q + 1, true);
      from = q + 1;
    }
    if (from < line.size() || pieces.empty()) pieces.emplace_back(from, line.size(), false);
    const auto advance = [&](const std::tuple<qsizetype, qsizetype, bool> &piece) {
      const QString text = line.mid(std::get<0>(piece), std::get<1>(piece) - std::get<0>(piece));
      return std::get<2>(piece) ? latinMetrics->horizontalAdvance(text) : fm.horizontalAdvance(text);
    };
    qreal lx = x;
    if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
      qreal w = quotes.isEmpty() ? fm.horizontalAdvance(line) : 0;
      if (!quotes.isEmpty())
        for (const auto &piece : pieces) w += advance(piece);
      lx = (align & Qt::AlignRight) ? x + width - w : x + (width - w) / 2;
    }
    const qreal baseline = top + (lh - fm.height()) / 2 + fm.ascent();
    forEachEmoji(p, line, [&](qsizetype start, qsizetype end, const QString &cluster) {
      const qreal left = lx + fm.horizontalAdvance(line.left(start));
      drawEmoji(p, cluster, left, left + fm.horizontalAdvance(line.mid(start, end - start)), baseline, fm.height());
    });
    if (quotes.isEmpty()) {
      p.drawText(QPointF(lx, baseline), line);
    } else {
      for (const auto &piece : pieces) {
        p.setFont(std::get<2>(piece) ? *latinFont : qf);
        p.drawText(QPointF(lx, baseline), line.mid(std::get<0>(piece), std::get<1>(piece) - std::get<0>(piece)));
        lx += advance(piece);
      }
      p.setFont(qf);
    }
    top += lh;
  }
  return lines.size() * lh;
}

namespace {

// Line height of a run's font, kept on its format.
constexpr int kLineHeightProperty = QTextFormat::UserProperty + 40;

struct RunLayout {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  qreal lineHeight = 0;  // of the tallest font
  bool plain = true;     // one style without decorations: laid out in the layout's own font
};

bool sameStyle(const Run &a, const Run &b) {
  return a.font == b.font && a.color == b.color && a.underline == b.underline && a.strike == b.strike &&
         a.highlight == b.highlight;
}

void setLatinPunctuation(RunLayout &out);

RunLayout joinRuns(const std::vector<Run> &runs) {
  RunLayout out;
  QString all;
  for (const Run &r : runs) all += r.text;
  const Face face = faceFor(all);
  const Run *previous = nullptr;
  bool decorated = false;
  for (const Run &r : runs) {
    if (r.text.isEmpty()) continue;
    // A run styled like the one before extends its range.
    if (previous && sameStyle(*previous, r)) {
      out.formats.last().length += int(r.text.size());
      out.text += r.text;
      continue;
    }
    previous = &r;
    QTextLayout::FormatRange range;
    range.start = int(out.text.size());
    range.length = int(r.text.size());
    range.format.setFont(font(r.font, face));
    range.format.setForeground(r.color);
    if (r.underline) range.format.setFontUnderline(true);
    if (r.strike) range.format.setFontStrikeOut(true);
    if (r.highlight.isValid()) range.format.setBackground(r.highlight);
    range.format.setProperty(kLineHeightProperty, QtTextMetrics::shared().lineHeight(r.font));
    decorated = decorated || r.underline || r.strike || r.highlight.isValid();
    out.formats << range;
    out.text += r.text;
    out.lineHeight = std::max(out.lineHeight, QtTextMetrics::shared().lineHeight(r.font));
  }
  out.plain = out.formats.size() == 1 && !decorated;
  out.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  setLatinPunctuation(out);
  return out;
}

// Quotes in Latin text take the Latin face, in the size and weight of their run.
void setLatinPunctuation(RunLayout &out) {
  const QString family = RichTextFonts::latinPunctuationFamily();
  const QList<qsizetype> quotes = family.isEmpty() ? QList<qsizetype>() : RichTextFonts::latinQuotePositions(out.text);
  if (quotes.isEmpty()) return;
  QList<QTextLayout::FormatRange> split;
  qsizetype next = 0;
  for (const QTextLayout::FormatRange &r : std::as_const(out.formats)) {
    int start = r.start;
    const int end = r.start + r.length;
    for (; next < quotes.size() && quotes.at(next) < end; ++next) {
      const int i = int(quotes.at(next));
      if (i > start) split << QTextLayout::FormatRange{start, i - start, r.format};
      QTextLayout::FormatRange quote{i, 1, r.format};
      QFont f = r.format.font();
      f.setFamilies({family});
      quote.format.setFont(f);
      split << quote;
      start = i + 1;
    }
    if (end > start) split << QTextLayout::FormatRange{start, end - start, r.format};
  }
  out.formats = split;
  out.plain = false;
}

// Emoji of a laid-out text drawn as pictures where the layout stands (PDF pages only).
void drawEmojiPictures(QPainter &p, const QTextLayout &layout, const QPointF &origin) {
  forEachEmoji(p, layout.text(), [&](qsizetype start, qsizetype end, const QString &cluster) {
    const QTextLine line = layout.lineForTextPosition(int(start));
    if (!line.isValid()) return;
    drawEmoji(p, cluster, origin.x() + line.cursorToX(int(start)), origin.x() + line.cursorToX(int(end)),
              origin.y() + line.y() + line.ascent(), line.ascent() + line.descent());
  });
}

// Height of the line covering [start, start + length): its tallest font.
qreal lineHeightOf(const RunLayout &joined, int start, int length) {
  if (joined.plain || joined.formats.isEmpty()) return joined.lineHeight;
  qreal h = 0;
  for (const auto &r : joined.formats)
    if (r.start < start + std::max(length, 1) && r.start + r.length > start)
      h = std::max(h, r.format.doubleProperty(kLineHeightProperty));
  return h > 0 ? h : joined.lineHeight;
}

// Lays the joined runs out over the width, each line centred in its own height from the top;
// returns the line heights.
std::vector<qreal> layoutRuns(QTextLayout &layout, const RunLayout &joined, qreal width) {
  layout.setText(joined.text);
  // One plain style for the whole text: the layout's own font, and the painter's pen at drawing.
  layout.setFormats(joined.plain ? QList<QTextLayout::FormatRange>() : joined.formats);
  // The layout's font carries the 72 dpi of the point surface, and the formats' fonts take their
  // dpi from it: a font set without it would lay out and draw at the screen's dpi, larger than
  // every measure taken in points.
  if (!joined.formats.isEmpty()) layout.setFont(QFont(joined.formats.first().format.font(), &pointSurface()));
  QTextOption opt;
  opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(opt);
  layout.beginLayout();
  std::vector<qreal> heights;
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max<qreal>(width, 1));
    const qreal h = lineHeightOf(joined, line.textStart(), line.textLength());
    line.setPosition(QPointF(0, y + (h - line.height()) / 2));
    y += h;
    heights.push_back(h);
  }
  layout.endLayout();
  return heights;
}

qreal sumOf(const std::vector<qreal> &heights, size_t count) {
  qreal h = 0;
  for (size_t i = 0; i < std::min(count, heights.size()); ++i) h += heights[i];
  return h;
}

}  // namespace

int runsLineCount(const std::vector<Run> &runs, qreal width) {
  RunLayout joined = joinRuns(runs);
  if (joined.text.isEmpty()) return 0;
  QTextLayout layout(QString(), QFont(), const_cast<QImage *>(&pointSurface()));
  return int(layoutRuns(layout, joined, width).size());
}

qreal runsParagraphHeight(const std::vector<Run> &runs, qreal width) {
  RunLayout joined = joinRuns(runs);
  if (joined.text.isEmpty() || width <= 4) return 0;
  QTextLayout layout(QString(), QFont(), const_cast<QImage *>(&pointSurface()));
  const auto heights = layoutRuns(layout, joined, width);
  return sumOf(heights, heights.size());
}

qreal drawRunsParagraph(QPainter &p, const std::vector<Run> &runs, qreal x, qreal y, qreal width, int maxLines) {
  RunLayout joined = joinRuns(runs);
  if (joined.text.isEmpty() || width <= 4 || maxLines <= 0) return 0;
  QTextLayout layout(QString(), QFont(), const_cast<QImage *>(&pointSurface()));
  std::vector<qreal> heights = layoutRuns(layout, joined, width);
  if (heights.size() > size_t(maxLines)) {
    // Cut at the end of the last allowed line, then shorten until the text and "…" fit.
    qsizetype end = layout.lineAt(maxLines - 1).textStart() + layout.lineAt(maxLines - 1).textLength();
    const QTextCharFormat lastFormat = joined.formats.isEmpty() ? QTextCharFormat() : joined.formats.last().format;
    const QString full = joined.text;
    const auto formats = joined.formats;
    // Cuts whose last line reaches past the width less the narrowest "…" cannot fit: start
    // a few characters above the first of those instead of walking down from the line's end.
    qreal narrowestEllipsis = std::numeric_limits<qreal>::max();
    for (const auto &r : formats)
      narrowestEllipsis = std::min(narrowestEllipsis, QFontMetricsF(r.format.font(), &pointSurface()).horizontalAdvance(kEllipsis));
    if (!formats.isEmpty()) {
      const QTextLine last = layout.lineAt(maxLines - 1);
      const int reach = last.xToCursor(std::max<qreal>(width, 1) - narrowestEllipsis, QTextLine::CursorBetweenCharacters);
      end = std::min<qsizetype>(end, qsizetype(reach) + 4);
    }
    while (end > 0) {
      RunLayout cut;
      cut.lineHeight = joined.lineHeight;
      cut.plain = joined.plain;
      cut.text = full.left(end);
      while (cut.text.endsWith(QLatin1Char(' ')) || cut.text.endsWith(QChar::LineSeparator)) cut.text.chop(1);
      for (auto r : formats) {
        if (r.start >= cut.text.size()) break;
        r.length = std::min<int>(r.length, int(cut.text.size()) - r.start);
        cut.formats << r;
      }
      QTextLayout::FormatRange dots;
      dots.start = int(cut.text.size());
      dots.length = int(kEllipsis.size());
      dots.format = cut.formats.isEmpty() ? lastFormat : cut.formats.last().format;
      cut.formats << dots;
      cut.text += kEllipsis;
      heights = layoutRuns(layout, cut, width);
      if (heights.size() <= size_t(maxLines)) break;
      --end;
    }
  }
  if (joined.plain) p.setPen(joined.formats.first().format.foreground().color());
  layout.draw(&p, QPointF(x, y));
  drawEmojiPictures(p, layout, QPointF(x, y));
  return sumOf(heights, size_t(maxLines));
}

qreal drawRunsLine(QPainter &p, const std::vector<Run> &runs, qreal x, qreal y, qreal width) {
  std::vector<Run> flat = runs;
  for (Run &r : flat) r.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return drawRunsParagraph(p, flat, x, y, width, 1);
}

std::vector<BlockPlacement> paginateBlocks(const std::vector<qreal> &heights, const PageFrame &frame) {
  std::vector<BlockPlacement> out;
  out.reserve(heights.size());
  int page = 0;
  qreal y = frame.firstTop;
  bool pageEmpty = true;
  for (qreal h : heights) {
    if (!pageEmpty && y + h > frame.bottom) {
      ++page;
      y = frame.laterTop;
      pageEmpty = true;
    }
    out.push_back({page, y});
    y += h + frame.gap;
    pageEmpty = false;
  }
  return out;
}

int pageCountOf(const std::vector<BlockPlacement> &placements) {
  return placements.empty() ? 1 : placements.back().page + 1;
}

}  // namespace render
