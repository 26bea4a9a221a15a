// Rendering of shot markdown into styled text (AttributedText), with its shared cache.
#include "richtext/AttributedText.h"
#include "richtext/RichTextFonts.h"
#include "richtext/RichTextPalette.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include <QCache>
#include <QMutex>
#include <QUrl>

namespace ShotMarkdown {
namespace {

// Entries are inserted at the default cost of 1, so this limit counts renderings, not bytes.
constexpr int kRenderCacheLimit = 600;
constexpr qreal kListIndent = 14;

// The lock guards both the entries and the counters; hold it for every access to either.
struct RenderCache {
  QMutex lock;
  // QCache owns the heap-allocated pointers and deletes them on eviction. The shared pointer
  // inside keeps a rendering alive for callers that still hold it.
  QCache<QString, std::shared_ptr<const AttributedText>> entries{kRenderCacheLimit};
  RenderCacheStats stats;
};

RenderCache &renderCache() {
  static RenderCache cache;
  return cache;
}

// Replaces the alpha instead of scaling it: a colour at 0.7 passed with 0.6 comes out at 0.6, not
// 0.42.
QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

QFont currentFont(const QTextCharFormat &format) {
  return format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontPixelSize)
             ? format.font()
             : RichTextFonts::systemFont(13);
}

QColor currentColor(const QTextCharFormat &format) {
  return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(Qt::black);
}

// Walks the node tree, handing each level's format down as `enclosing`, so nested styles add up:
// in "**a ~~b~~**" the "b" is bold and struck. `piece` stays the same string at every depth,
// because the offsets of children count from its start.
void appendNodes(QStringView piece, const std::vector<InlineNode> &nodes, const QTextCharFormat &enclosing,
                 bool dark, AttributedText &out) {
  for (const InlineNode &node : nodes) {
    if (!node.kind) {
      out.append(piece.mid(node.start, node.end - node.start).toString(), enclosing);
      continue;
    }
    QTextCharFormat f = enclosing;
    const QFont font = currentFont(enclosing);
    const QColor color = currentColor(enclosing);
    switch (*node.kind) {
      case Inline::link: {
        const QString target = piece.mid(node.extraStart, node.extraEnd - node.extraStart).toString();
        const QUrl url(target, QUrl::StrictMode);
        // A target that fails strict parsing gets no anchor but is still underlined; cellText()
        // tells the two apart by the anchor.
        if (url.isValid() && !target.isEmpty()) {
          f.setAnchor(true);
          f.setAnchorHref(target);
        }
        f.setFontUnderline(true);
        break;
      }
      case Inline::code:
        // One size below the surrounding text, so 13 becomes 12. The content is appended literally
        // and `continue` skips the descent into children.
        f.setFont(RichTextFonts::monospacedFont(RichTextFonts::sizeOf(font) - 1));
        f.setBackground(withAlpha(color, 0.16));
        out.append(piece.mid(node.contentStart, node.contentEnd - node.contentStart).toString(), f);
        continue;
      case Inline::color: {
        const QStringList keys =
            ShotTextColor::splitKeyList(piece.mid(node.extraStart, node.extraEnd - node.extraStart));
        // The first text colour key decides, even when it has no colour: the loop ends there and
        // later ones are not tried. The loop below does the same for background keys, so one span
        // can set both. The keys are stored beside the colours so that cellText() can look them up
        // again.
        for (const QString &key : keys) {
          if (ShotTextColor::isBackgroundKey(key)) continue;
          if (auto c = ShotTextColor::colorForKey(key, dark)) {
            f.setForeground(*c);
            f.setProperty(ShotTextColor::textColorKey, key);
          }
          break;
        }
        for (const QString &key : keys) {
          if (!ShotTextColor::isBackgroundKey(key)) continue;
          if (auto c = ShotTextColor::colorForKey(key, dark)) {
            f.setBackground(*c);
            f.setProperty(ShotTextColor::backgroundKey, key);
          }
          break;
        }
        break;
      }
      case Inline::bold:
      case Inline::bold2:
        // Starts from the enclosing font, so the size and slant of outer spans carry over.
        f.setFont(boldFont(font));
        break;
      case Inline::strike:
        f.setFontStrikeOut(true);
        break;
      case Inline::italic:
      case Inline::italic2:
        f.setProperty(obliquenessProperty, 0.18);
        f.setFontItalic(true);
        break;
    }
    appendNodes(piece, node.children, f, dark, out);
  }
}

void appendInline(const QString &content, const QTextCharFormat &enclosing, bool dark, AttributedText &out) {
  if (content.isEmpty()) return;
  appendNodes(content, readInline(content), enclosing, dark, out);
}

// Overrides both indents and keeps the caller's alignment. Wrapped lines hang one step deeper than
// the first: level 2 gives 28 for the first line and 42 for the rest.
ParagraphStyle listIndent(const std::optional<ParagraphStyle> &callers, int indent) {
  ParagraphStyle style = callers.value_or(ParagraphStyle{});
  style.firstLineHeadIndent = kListIndent * indent;
  style.headIndent = kListIndent * indent + kListIndent;
  return style;
}

std::shared_ptr<const AttributedText> render(const QString &text, const QFont &baseFont,
                                             const QColor &baseColor, bool struck,
                                             const std::optional<ParagraphStyle> &paragraph, bool dark) {
  auto out = std::make_shared<AttributedText>();
  QTextCharFormat newlineFormat;
  newlineFormat.setFont(baseFont);
  bool inFence = false;
  const QList<QStringView> lines = QStringView(text).split(u'\n');
  for (QStringView line : lines) {
    const Block block = parseBlock(line);
    if (block.kind == Block::Kind::fence) {
      // The fence line itself leaves no output, not even a line break. A fence that is never
      // closed runs to the end of the text.
      inFence = !inFence;
      continue;
    }
    // The break goes in front of a line instead of behind it, so the result does not end in an
    // extra one.
    if (!out->isEmpty()) out->append(QStringLiteral("\n"), newlineFormat);
    QTextCharFormat attrs;
    attrs.setFont(baseFont);
    attrs.setForeground(baseColor);
    if (struck) attrs.setFontStrikeOut(true);
    std::optional<ParagraphStyle> style = paragraph;
    if (inFence) {
      attrs.setFont(RichTextFonts::monospacedFont(RichTextFonts::sizeOf(baseFont) - 1));
      attrs.setBackground(withAlpha(baseColor, 0.1));
      out->append(line.toString(), attrs);
      if (style) out->setLastParagraphStyle(*style);
      continue;
    }
    QString marker;
    // Kinds without a marker have markerEnd 0, so the whole line is content.
    const QString content = line.mid(block.markerEnd).toString();
    switch (block.kind) {
      case Block::Kind::heading: {
        // Levels 1 to 3 grow by 4.5, 3 and 1.5, and deeper ones keep the base size: a base of 13
        // gives 17.5 at level 1.
        const qreal grow = 1.5 * std::max(0, 4 - block.level);
        attrs.setFont(boldFont(RichTextFonts::withSize(baseFont, RichTextFonts::sizeOf(baseFont) + grow)));
        break;
      }
      case Block::Kind::check:
        marker = block.done ? QStringLiteral("\u2611 ") : QStringLiteral("\u2610 ");
        style = listIndent(paragraph, block.indent);
        break;
      case Block::Kind::bullet:
        marker = QStringLiteral("\u2022 ");
        style = listIndent(paragraph, block.indent);
        break;
      case Block::Kind::numbered:
        // The digits stay as written and the delimiter is unified, so "3) a" shows as "3. a".
        marker = block.n + QStringLiteral(". ");
        style = listIndent(paragraph, block.indent);
        break;
      case Block::Kind::quote:
        attrs.setForeground(withAlpha(baseColor, 0.7));
        marker = QStringLiteral("\u258E");
        style = listIndent(paragraph, 0);
        break;
      case Block::Kind::hr: {
        QTextCharFormat rule;
        rule.setFont(baseFont);
        rule.setForeground(withAlpha(baseColor, 0.45));
        out->append(QStringLiteral("\u2014\u2014\u2014"), rule);
        // Continues the loop over the lines, so the characters that form the rule are not appended
        // as content.
        continue;
      }
      case Block::Kind::paragraph:
      case Block::Kind::fence:
        break;
    }
    if (style) out->setLastParagraphStyle(*style);
    if (!marker.isEmpty()) {
      QTextCharFormat markerFormat = attrs;
      // The marker takes the line's colour at 0.6 alpha, and the next step keeps the strike-out
      // off bullets, boxes and numbers.
      markerFormat.setForeground(withAlpha(attrs.foreground().color(), 0.6));
      markerFormat.clearProperty(QTextFormat::FontStrikeOut);
      out->append(marker, markerFormat);
    }
    appendInline(content, attrs, dark, *out);
  }
  return out;
}


// Quotes in Latin text in the Latin face, the rest as it was.
AttributedText withLatinQuotes(const AttributedText &in) {
  const QString family = RichTextFonts::latinPunctuationFamily();
  const QList<qsizetype> quotes = family.isEmpty() ? QList<qsizetype>() : RichTextFonts::latinQuotePositions(in.text());
  // Without a Latin family or a quote to change, the input is returned with its runs as they were.
  if (quotes.isEmpty()) return in;
  const auto &styles = in.paragraphStyles();
  AttributedText out;
  size_t line = 0;
  if (!styles.empty()) out.setLastParagraphStyle(styles.front());
  // Appends line by line, so that every line keeps its paragraph style.
  const auto add = [&](const QString &piece, const QTextCharFormat &format) {
    // `line` lives outside the lambda because a line can span several calls. For "a\nb" it appends
    // "a\n", moves to the second style, sets it and then appends "b".
    qsizetype from = 0;
    while (from < piece.size()) {
      const qsizetype nl = piece.indexOf(QLatin1Char('\n'), from);
      out.append(piece.mid(from, nl < 0 ? -1 : nl - from + 1), format);
      if (nl < 0) break;
      if (++line < styles.size()) out.setLastParagraphStyle(styles[line]);
      from = nl + 1;
    }
  };
  // One pass over quotes and runs together, which relies on both being in ascending order. A run
  // over 0-5 with a quote at 2 is split into 0-2, 2-3 and 3-5.
  qsizetype next = 0;
  for (const QTextLayout::FormatRange &run : in.runs()) {
    qsizetype start = run.start;
    const qsizetype end = run.start + run.length;
    for (; next < quotes.size() && quotes.at(next) < end; ++next) {
      const qsizetype at = quotes.at(next);
      if (at > start) add(in.text().mid(start, at - start), run.format);
      QTextCharFormat quote = run.format;
      QFont font = run.format.font();
      font.setFamilies({family});
      quote.setFont(font);
      add(in.text().mid(at, 1), quote);
      start = at + 1;
    }
    if (end > start) add(in.text().mid(start, end - start), run.format);
  }
  return out;
}

}  // namespace

QFont boldFont(const QFont &font) {
  QFont bold = font;
  // The maximum keeps a font that is already heavier than bold at its own weight.
  bold.setWeight(std::max(font.weight(), QFont::Bold));
  return bold;
}

std::shared_ptr<const AttributedText> attributedString(const QString &text, const RenderAttributes &attributes) {
  const QFont baseFont = attributes.font.value_or(RichTextFonts::systemFont(13));
  const QColor baseColor = attributes.color.value_or(QColor(Qt::black));
  // Colour keys resolve differently by appearance, so this value goes into the cache key as well
  // as into the rendering.
  const bool dark = RichTextPalette::current().dark;
  QString key;
  key.reserve(text.size() + 96);
  key += text;
  key += QChar(0x1F);
  key += baseFont.key();
  key += QChar(0x1F);
  key += baseColor.name(QColor::HexArgb);
  key += QChar(0x1F);
  key += attributes.struck ? QLatin1String("true") : QLatin1String("false");
  key += QChar(0x1F);
  key += dark ? QLatin1String("dark") : QLatin1String("light");

  RenderCache &cache = renderCache();
  {
    QMutexLocker lock(&cache.lock);
    if (auto *hit = cache.entries.object(key)) {
      ++cache.stats.hits;
      // The shared pointer is copied while the lock is held, so a later eviction cannot take the
      // rendering from the caller.
      return *hit;
    }
    ++cache.stats.misses;
  }
  // Rendering runs without the lock, so a long text does not hold up other threads' lookups.
  auto result = render(text, baseFont, baseColor, attributes.struck, attributes.paragraph, dark);
  QMutexLocker lock(&cache.lock);
  // Another thread may have stored the same key in the meantime. Its result is returned and this
  // one dropped, so the stored object is the one shared.
  if (auto *raced = cache.entries.object(key)) return *raced;
  cache.entries.insert(key, new std::shared_ptr<const AttributedText>(result));
  return result;
}

RenderCacheStats renderCacheStats() {
  RenderCache &cache = renderCache();
  QMutexLocker lock(&cache.lock);
  return cache.stats;
}

AttributedText cellText(const QString &text, Design design, const QColor &color, qreal size,
                        QFont::Weight weight) {
  if (!containsMarkup(text)) {
    QTextCharFormat plain;
    plain.setFont(design == Design::monospaced ? RichTextFonts::monospacedFont(size, weight)
                                               : RichTextFonts::systemFont(size, weight));
    plain.setForeground(color);
    return withLatinQuotes(AttributedText(text, plain));
  }
  // Only the rounded design carries into marked-up text, and it is the system font here.
  const QFont font = RichTextFonts::systemFont(size, weight);
  // Rendered in black whatever the colour, so cells that differ only in colour share one cache
  // entry. The dereference makes a copy, because the cached result must not be changed by the
  // recolouring below.
  AttributedText out = *attributedString(text, {font, QColor(Qt::black), std::nullopt, false});
  for (qsizetype i = 0; i < out.runs().size(); ++i) {
    const QTextCharFormat &run = out.runs()[i].format;
    QTextCharFormat f = run;
    const QVariant fgKey = run.property(ShotTextColor::textColorKey);
    // A missing property comes back as an invalid QVariant, which the type test turns into "no
    // key".
    std::optional<QColor> keyed =
        fgKey.typeId() == QMetaType::QString ? ShotTextColor::colorForKey(fgKey.toString()) : std::nullopt;
    if (keyed) {
      f.setForeground(*keyed);
    } else {
      // The alpha of the black rendering is carried over to `color`: quote text at 0.7 becomes
      // `color` at 0.7. Opaque runs take `color` as given, including its own alpha.
      const qreal alpha = run.hasProperty(QTextFormat::ForegroundBrush) ? run.foreground().color().alphaF() : 1.0;
      f.setForeground(alpha < 0.999 ? withAlpha(color, alpha) : color);
    }
    const QVariant bgKey = run.property(ShotTextColor::backgroundKey);
    std::optional<QColor> keyedBg =
        bgKey.typeId() == QMetaType::QString ? ShotTextColor::colorForKey(bgKey.toString()) : std::nullopt;
    if (keyedBg) {
      f.setBackground(*keyedBg);
    } else if (run.hasProperty(QTextFormat::BackgroundBrush)) {
      // Tints follow the same rule: inline code on black at 0.16 becomes `color` at 0.16.
      f.setBackground(withAlpha(color, run.background().color().alphaF()));
    }
    // Drops the underline of links whose target did not parse; real anchors keep theirs.
    if (run.fontUnderline() && !run.isAnchor()) f.setFontUnderline(false);
    // Kept as the last step of the loop, since `run` refers to the format being replaced.
    out.setRunFormat(i, f);
  }
  return withLatinQuotes(out);
}

}  // namespace ShotMarkdown
