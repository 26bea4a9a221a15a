#include "richtext/ScriptMarkdown.h"

#include "richtext/LayoutPause.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"
#include "ui/Theme.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <cmath>
#include <vector>

namespace {

constexpr int kInFence = 1;
constexpr int kSliceFrom = 400;                 // lines of one change styled in slices from this many on
constexpr qint64 kSliceBudgetNs = 8'000'000;    // time of one slice: its styling and the layout of its lines
constexpr int kFirstSliceLines = 256;           // lines of the first slice of a change; later ones follow its time
// How far the document layout runs on past the line it is asked to lay out: to its next
// checkpoint, 1,000 characters on and then up to 2,000 px further.
constexpr int kLayoutRunOnChars = 1100;
constexpr qreal kLayoutRunOnHeight = 2100;
// Slices wait behind widgets' update requests (posted at Qt::LowEventPriority).
constexpr int kSlicePriority = Qt::LowEventPriority - 1;
const QEvent::Type kSliceEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

constexpr qreal kItalicObliqueness = 0.16;

qreal rounded(qreal v) { return qreal(std::lround(v)); }

QColor scaledAlpha(QColor color, qreal factor) {
  color.setAlphaF(float(color.alphaF() * factor));
  return color;
}

// Inline context carried down the nested reading of a line.
struct Ctx {
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool code = false;
  bool link = false;
  std::optional<QString> fg;
  std::optional<QString> bg;
  bool isPlain() const { return !bold && !italic && !strike && !code && !link && !fg && !bg; }
};

bool hasItalicFace(const QString &family) {
  static QHash<QString, bool> cache;
  if (auto it = cache.constFind(family); it != cache.cend()) return *it;
  bool found = false;
  for (const QString &style : QFontDatabase::styles(family)) {
    if (QFontDatabase::italic(family, style)) {
      found = true;
      break;
    }
  }
  cache.insert(family, found);
  return found;
}

bool isCjkUnit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
         (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0xD800 && u <= 0xDFFF);
}

QTextBlockFormat baseBlockFormat(qreal fontSize, qreal spaceAfter) {
  QTextBlockFormat f;
  f.setLineHeight(rounded(0.5 * fontSize), QTextBlockFormat::LineDistanceHeight);
  f.setBottomMargin(spaceAfter);
  f.setLeftMargin(0);
  f.setTextIndent(0);
  return f;
}

bool sameBlockFormat(const QTextBlockFormat &a, const QTextBlockFormat &b) {
  return a.lineHeight() == b.lineHeight() && a.lineHeightType() == b.lineHeightType() &&
         a.bottomMargin() == b.bottomMargin() && a.leftMargin() == b.leftMargin() &&
         a.textIndent() == b.textIndent();
}

qreal spaceBeforeHeading(int level, qreal fontSize) {
  if (level == 1) return rounded(0.8 * fontSize);
  if (level == 2) return rounded(0.6 * fontSize);
  return rounded(0.35 * fontSize);
}

}  // namespace

ScriptMarkdown::Colors ScriptMarkdown::Colors::from(const RichTextPalette &palette) {
  return {palette.textPrimary, palette.textSecondary, palette.textTertiary, scaledAlpha(palette.textTertiary, 0.55),
          scaledAlpha(palette.textPrimary, 0.16)};
}

ScriptMarkdown::ScriptMarkdown(QTextDocument *document, qreal fontSize)
    : QSyntaxHighlighter(document), m_fontSize(fontSize) {
  // A document without a layout announces no edits. The layout's own background steps wait while
  // lines of a long text wait for their styles (see eventFilter()).
  document->documentLayout()->installEventFilter(this);
  // Lines that arrive in bulk get their layouts in text order before the highlighter styles them
  // (it would create them one by one among its own allocations, and every later relayout, each
  // keystroke's included, walks them): the preparation goes before the highlighter's connection.
  // Edits reach the highlighter's own handler through onDocumentChange(), which styles the lines of
  // a long text in slices instead.
  const int reformat = metaObject()->indexOfSlot("_q_reformatBlocks(int,int,int)");
  if (reformat >= 0 &&
      disconnect(document, SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int)))) {
    m_reformatBlocks = metaObject()->method(reformat);
    connect(document, &QTextDocument::contentsChange, this, &ScriptMarkdown::onDocumentChange);
  }
  // After the highlighter's own connection, so the new character styles are in place.
  connect(document, &QTextDocument::contentsChange, this, &ScriptMarkdown::onContentsChange);
  connect(&Theme::instance(), &Theme::changed, this, &ScriptMarkdown::restyleAll);
  prepareLayouts(0, 0, document->characterCount());
  LayoutPause pause(document);
  // Runs the highlighter's queued first pass now (edits are ignored while it is pending).
  if (!QMetaObject::invokeMethod(this, "_q_delayedRehighlight", Qt::DirectConnection)) rehighlight();
  m_dirtyFirst = m_dirtyLast = -1;
  applyBlockFormats(0, document->blockCount() - 1);
}

// The highlighter's own destructor clears the styles in an edit: this part, gone by then, hears
// no more of the document.
ScriptMarkdown::~ScriptMarkdown() {
  if (QTextDocument *doc = document()) disconnect(doc, nullptr, this, nullptr);
}

void ScriptMarkdown::prepareLayouts(int position, int charsRemoved, int charsAdded) {
  Q_UNUSED(charsRemoved);
  constexpr int kBulk = 2048;  // below this, an edit of a few lines
  QTextDocument *doc = document();
  if (!doc || charsAdded < kBulk) return;
  const QTextBlock last = doc->findBlock(position + charsAdded);
  for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
    b.layout();
    if (b == last) break;
  }
}

void ScriptMarkdown::setFontSize(qreal fontSize) {
  if (fontSize == m_fontSize) return;
  m_fontSize = fontSize;
  restyleAll();
}

void ScriptMarkdown::restyleAll() {
  LayoutPause pause(document());
  clearPending();
  rehighlight();
  m_dirtyFirst = m_dirtyLast = -1;
  if (QTextDocument *doc = document()) applyBlockFormats(0, doc->blockCount() - 1);
}

void ScriptMarkdown::restyle(int location, int length, bool wholeText) {
  QTextDocument *doc = document();
  if (!doc || doc->isEmpty()) return;
  if (wholeText) {
    restyleAll();
    return;
  }
  const int size = doc->characterCount() - 1;
  location = std::clamp(location, 0, size);
  const int end = std::clamp(location + std::max(length, 0), location, size);
  const int first = std::max(0, doc->findBlock(location).blockNumber() - 1);
  const int last = std::min(doc->blockCount() - 1, doc->findBlock(end).blockNumber() + 1);
  for (QTextBlock b = doc->findBlockByNumber(first); b.isValid() && b.blockNumber() <= last; b = b.next()) {
    rehighlightBlock(b);
  }
  m_dirtyFirst = m_dirtyLast = -1;
  applyBlockFormats(first, last);
}

QFont ScriptMarkdown::headingFont(int level, qreal fontSize) {
  switch (level) {
    case 1: return RichTextFonts::systemFont(rounded(1.45 * fontSize), QFont::Bold);
    case 2: return RichTextFonts::systemFont(rounded(1.25 * fontSize), QFont::DemiBold);
    case 3: return RichTextFonts::systemFont(rounded(1.1 * fontSize), QFont::DemiBold);
    default: return RichTextFonts::systemFont(fontSize, QFont::DemiBold);
  }
}

ScriptMarkdown::TypingAttributes ScriptMarkdown::typingAttributes(const QString &text, qsizetype location,
                                                                       qreal fontSize) {
  location = std::clamp<qsizetype>(location, 0, text.size());
  const qsizetype start = location == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), location - 1) + 1;
  qsizetype end = text.indexOf(QLatin1Char('\n'), location);
  if (end < 0) end = text.size();
  const ShotMarkdown::Block block = ShotMarkdown::parseBlock(QStringView(text).mid(start, end - start));
  TypingAttributes attrs;
  attrs.character.setFont(block.kind == ShotMarkdown::Block::Kind::heading ? headingFont(block.level, fontSize)
                                                                             : RichTextFonts::systemFont(fontSize));
  attrs.character.setForeground(Colors::from(RichTextPalette::current()).text);
  attrs.block = baseBlockFormat(fontSize, 0);
  return attrs;
}

ScriptMarkdown::MarkerWidths::MarkerWidths(qreal fontSize)
    : metrics(std::make_unique<QFontMetricsF>(RichTextFonts::systemFont(fontSize))) {}

qreal ScriptMarkdown::MarkerWidths::operator()(QStringView marker) {
  const QString key = marker.toString();
  if (const auto it = known.constFind(key); it != known.cend()) return *it;
  const qreal width = rounded(metrics->horizontalAdvance(key));
  if (known.size() < 256) known.insert(key, width);
  return width;
}

QTextBlockFormat ScriptMarkdown::blockFormatFor(const QString &line, bool inFenceBefore, const QString *nextLine,
                                                   qreal fontSize) {
  const ShotMarkdown::Block next = nextLine ? ShotMarkdown::parseBlock(*nextLine) : ShotMarkdown::Block();
  MarkerWidths markerWidths(fontSize);
  return formatWithSpacing(spacingFor(line, ShotMarkdown::parseBlock(line), inFenceBefore, nextLine ? &next : nullptr,
                                      markerWidths, fontSize),
                           fontSize);
}

std::array<qreal, 3> ScriptMarkdown::spacingFor(QStringView line, const ShotMarkdown::Block &block,
                                                bool inFenceBefore, const ShotMarkdown::Block *next,
                                                MarkerWidths &markerWidths, qreal fontSize) {
  using Kind = ShotMarkdown::Block::Kind;
  qreal spaceAfter = 0;
  if (next && !inFenceBefore && next->kind == Kind::heading) spaceAfter = spaceBeforeHeading(next->level, fontSize);
  if (block.kind == Kind::fence || inFenceBefore) return {spaceAfter, 0, 0};
  const int markerEnd = int(std::min<qsizetype>(line.size(), block.markerEnd));
  auto markerWidth = [&] { return markerWidths(line.left(markerEnd)); };
  switch (block.kind) {
    case Kind::heading:
      return {std::max(spaceAfter, rounded(0.2 * fontSize)), 0, 0};
    case Kind::check:
    case Kind::bullet:
    case Kind::numbered: {
      const qreal w = markerWidth();
      return {spaceAfter, w, -w};
    }
    case Kind::quote: {
      const qreal w = markerWidth();
      return {spaceAfter, w + rounded(0.6 * fontSize), -w};
    }
    case Kind::hr:
    case Kind::paragraph:
    case Kind::fence:
      break;
  }
  return {spaceAfter, 0, 0};
}

QTextBlockFormat ScriptMarkdown::formatWithSpacing(const std::array<qreal, 3> &spacing, qreal fontSize) {
  QTextBlockFormat f = baseBlockFormat(fontSize, spacing[0]);
  f.setLeftMargin(spacing[1]);
  f.setTextIndent(spacing[2]);
  return f;
}

void ScriptMarkdown::highlightBlock(const QString &text) {
  const int number = currentBlock().blockNumber();
  m_dirtyFirst = m_dirtyFirst < 0 ? number : std::min(m_dirtyFirst, number);
  m_dirtyLast = std::max(m_dirtyLast, number);
  setCurrentBlockState(styleLine(text, previousBlockState() == kInFence, Colors::from(RichTextPalette::current())));
  const QList<QTextCharFormat> &formats = m_line;
  for (int i = 0, n = int(formats.size()); i < n;) {
    int j = i + 1;
    while (j < n && formats.at(j) == formats.at(i)) ++j;
    setFormat(i, j - i, formats.at(i));
    i = j;
  }
}

int ScriptMarkdown::styleLine(const QString &text, bool wasInFence, const Colors &colors,
                              const ShotMarkdown::Block *parsed) {
  m_line.resize(text.size());  // every character gets the base format first
  QList<QTextCharFormat> &line = m_line;
  auto format = [&line](int i) -> const QTextCharFormat & { return line.at(i); };
  auto setFormat = [&line](int start, int count, const QTextCharFormat &f) {
    std::fill(line.begin() + start, line.begin() + start + count, f);
  };
  int state = wasInFence ? kInFence : 0;

  const int n = int(text.size());
  const qreal size = m_fontSize;
  // The body format is the same for every line of a pass: made once for the size and colours.
  auto sameColors = [](const Colors &a, const Colors &b) {
    return a.text == b.text && a.quote == b.quote && a.muted == b.muted && a.marker == b.marker &&
           a.codeBackground == b.codeBackground;
  };
  if (m_body.size != size || !sameColors(m_body.colors, colors)) {
    m_body.size = size;
    m_body.colors = colors;
    m_body.font = RichTextFonts::systemFont(size);
    m_body.format = QTextCharFormat();
    // Fonts go into the formats with only the properties they set (the rest come from the
    // editor's font): the text layout merges and compares every property of a span's format for
    // each run of text it shapes, and all of them would double the time to lay out a long script.
    m_body.format.setFont(m_body.font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    m_body.format.setForeground(colors.text);
    for (QTextCharFormat &f : m_body.lineFormats) f = QTextCharFormat();
    m_derived.clear();
  }
  const QTextCharFormat &base = m_body.format;
  setFormat(0, n, base);
  // The format of a whole line of a kind, made once (slot 0-5: heading levels, 6: quote, 7: code).
  auto lineFormat = [&](int slot, auto &&make) -> const QTextCharFormat & {
    QTextCharFormat &f = m_body.lineFormats[slot];
    if (f.isEmpty()) {
      f = base;
      make(f);
    }
    return f;
  };

  // Applies `fn` to the formats of a range, run by run; `change` (with `fg` and `bg`) names what
  // `fn` does, so that a format met again gets the same result object.
  auto merge = [&](int start, int length, quint64 change, const QString &fg, const QString &bg, auto &&fn) {
    const int end = start + length;
    int i = start;
    while (i < end) {
      const QTextCharFormat f = format(i);
      int j = i + 1;
      while (j < end && format(j) == f) ++j;
      auto known = std::find_if(m_derived.begin(), m_derived.end(), [&](const Derived &d) {
        return d.change == change && d.from == f && d.fg == fg && d.bg == bg;
      });
      if (known == m_derived.end()) {
        if (m_derived.size() >= 256) m_derived.clear();
        QTextCharFormat to = f;
        fn(to);
        m_derived.push_back({f, change, fg, bg, to});
        known = m_derived.end() - 1;
      }
      setFormat(i, j - i, known->to);
      i = j;
    }
  };
  auto dim = [&](int start, int length) {
    if (length > 0)
      merge(start, length, 1, QString(), QString(), [&](QTextCharFormat &f) { f.setForeground(colors.marker); });
  };

  using Kind = ShotMarkdown::Block::Kind;
  const ShotMarkdown::Block block = parsed ? *parsed : ShotMarkdown::parseBlock(text);
  if (block.kind == Kind::fence) {
    dim(0, n);
    return wasInFence ? 0 : kInFence;
  }
  if (wasInFence) {
    setFormat(0, n, lineFormat(7, [&](QTextCharFormat &code) {
      code.setFont(RichTextFonts::monospacedFont(size - 1), QTextCharFormat::FontPropertiesSpecifiedOnly);
      code.setBackground(colors.codeBackground);
    }));
    return state;
  }

  // The line's font (its heading level's or the body's), made only when a format is made from it.
  std::optional<QFont> headingLineFont;
  auto lineFont = [&]() -> const QFont & {
    if (block.kind != Kind::heading) return m_body.font;
    if (!headingLineFont) headingLineFont = headingFont(block.level, size);
    return *headingLineFont;
  };
  int markerEnd = std::min(n, block.markerEnd);
  Ctx start;
  switch (block.kind) {
    case Kind::heading: {
      setFormat(0, n, lineFormat(std::clamp(block.level, 1, 6) - 1, [&](QTextCharFormat &heading) {
        heading.setFont(lineFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
      }));
      dim(0, markerEnd);
      break;
    }
    case Kind::check:
    case Kind::bullet:
    case Kind::numbered:
      dim(0, markerEnd);
      start.strike = block.kind == Kind::check && block.done;
      break;
    case Kind::quote: {
      setFormat(0, n, lineFormat(6, [&](QTextCharFormat &quote) { quote.setForeground(colors.quote); }));
      dim(0, markerEnd);
      break;
    }
    case Kind::hr:
      dim(0, n);
      return state;
    case Kind::paragraph:
    case Kind::fence:
      markerEnd = 0;
      break;
  }
  if (markerEnd >= n) return state;

  auto styleRun = [&](int r, int k, const Ctx &x) {
    if (k < 1 || x.isPlain()) return;
    // The run's font and colours, made only when a format is made (most runs meet a known one).
    auto runFont = [&] {
      QFont font = x.code ? RichTextFonts::monospacedFont(RichTextFonts::sizeOf(lineFont()) - 1) : lineFont();
      if (x.bold) font = ShotMarkdown::boldFont(font);
      if (x.italic) font.setItalic(true);
      return font;
    };
    // What the run's context does to a format, with the line's font (heading level or body).
    const quint64 change = 2 | quint64(x.bold) << 8 | quint64(x.italic) << 9 | quint64(x.strike) << 10 |
                           quint64(x.code) << 11 | quint64(x.link) << 12 | quint64(block.kind == Kind::heading ? block.level : 0) << 16;
    merge(r, k, change, x.fg.value_or(QString()), x.bg.value_or(QString()), [&](QTextCharFormat &f) {
      f.setFont(runFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
      if (x.strike) {
        f.setFontStrikeOut(true);
        f.setForeground(colors.muted);
      }
      const std::optional<QColor> fg = x.fg ? ShotTextColor::colorForKey(*x.fg) : std::nullopt;
      const std::optional<QColor> bg = x.bg ? ShotTextColor::colorForKey(*x.bg) : std::nullopt;
      if (fg) f.setForeground(*fg);
      if (bg) f.setBackground(*bg);
      if (x.code) f.setBackground(colors.codeBackground);
      if (x.link) f.setFontUnderline(true);
    });
    if (!x.italic) return;
    auto oblique = [&](int from, int length) {
      merge(from, length, 3, QString(), QString(),
            [](QTextCharFormat &f) { f.setProperty(ShotMarkdown::obliquenessProperty, kItalicObliqueness); });
    };
    if (!hasItalicFace(runFont().family())) {
      oblique(r, k);
      return;
    }
    // A real italic face slants Latin text; ideographs have no italic and are slanted instead.
    int i = r;
    while (i < r + k) {
      if (!isCjkUnit(text.at(i))) {
        ++i;
        continue;
      }
      int j = i + 1;
      while (j < r + k && isCjkUnit(text.at(j))) ++j;
      oblique(i, j - i);
      i = j;
    }
  };

  std::function<void(const std::vector<ShotMarkdown::InlineNode> &, const Ctx &)> read;
  read = [&](const std::vector<ShotMarkdown::InlineNode> &nodes, const Ctx &x) {
    using ShotMarkdown::Inline;
    for (const auto &node : nodes) {
      const int s = markerEnd + int(node.start), e = markerEnd + int(node.end);
      if (!node.kind) {
        styleRun(s, e - s, x);
        continue;
      }
      const int cs = markerEnd + int(node.contentStart), ce = markerEnd + int(node.contentEnd);
      dim(s, cs - s);
      dim(ce, e - ce);
      Ctx y = x;
      switch (*node.kind) {
        case Inline::link: y.link = true; break;
        case Inline::code:
          y.code = true;
          styleRun(cs, ce - cs, y);
          continue;
        case Inline::color: {
          const QStringList keys = ShotTextColor::splitKeyList(
              QStringView(text).mid(markerEnd + node.extraStart, node.extraEnd - node.extraStart));
          for (const QString &k : keys) {
            if (!ShotTextColor::isBackgroundKey(k)) {
              y.fg = k;
              break;
            }
          }
          for (const QString &k : keys) {
            if (ShotTextColor::isBackgroundKey(k)) {
              y.bg = k;
              break;
            }
          }
          break;
        }
        case Inline::bold:
        case Inline::bold2: y.bold = true; break;
        case Inline::strike: y.strike = true; break;
        case Inline::italic:
        case Inline::italic2: y.italic = true; break;
      }
      read(node.children, y);
    }
  };
  read(ShotMarkdown::readInline(QStringView(text).mid(markerEnd)), start);
  return state;
}

void ScriptMarkdown::onContentsChange(int position, int charsRemoved, int charsAdded) {
  Q_UNUSED(charsRemoved);
  // The text read for this change serves its paragraph formats only.
  const auto forget = qScopeGuard([this] { m_changedText = QString(); });
  QTextDocument *doc = document();
  if (m_applying || !doc) return;
  // Every recorded edit empties the redo stack first, so a change with something to redo is an
  // undo or a redo: it brought back the paragraph formats of its step with the text, and
  // recording anything now would drop the redo stack.
  if (doc->isRedoAvailable()) {
    m_dirtyFirst = m_dirtyLast = -1;
    return;
  }
  int first = doc->findBlock(position).blockNumber();
  int last = doc->findBlock(position + charsAdded).blockNumber();
  if (last < 0) last = doc->blockCount() - 1;
  if (m_dirtyFirst >= 0) {
    first = std::min(first, m_dirtyFirst);
    last = std::max(last, m_dirtyLast);
  }
  m_dirtyFirst = m_dirtyLast = -1;
  applyBlockFormats(std::max(0, first - 1), std::min(doc->blockCount() - 1, last + 1));
}

void ScriptMarkdown::applyBlockFormats(int firstBlock, int lastBlock) {
  QTextDocument *doc = document();
  if (!doc || m_applying) return;
  m_applying = true;
  const bool undoWasAvailable = doc->isUndoAvailable();
  QTextCursor cursor(doc);
  bool began = false;
  // Each line is read once: as the next line of one block and then as the block itself.
  MarkerWidths markerWidths(m_fontSize);
  std::vector<std::pair<std::array<qreal, 3>, QTextBlockFormat>> shared;
  // Whether the format a block has (by its index in the document, which names one format for
  // good) is the one wanted (by its place in `shared`): each pair is compared once.
  std::vector<std::tuple<int, size_t, bool>> compared;
  constexpr size_t kUnshared = size_t(-1);
  int runFirst = -1, runLast = -1;  // the first and last block of a run of lines to format alike
  std::array<qreal, 3> runKey{};
  QTextBlockFormat runFormat;
  auto flushRun = [&] {
    if (runFirst < 0) return;
    if (!began) {
      // Part of the edit that caused it: one undo step brings back text and paragraph styles.
      cursor.joinPreviousEditBlock();
      began = true;
    }
    cursor.setPosition(runFirst);
    if (runLast != runFirst) cursor.setPosition(runLast, QTextCursor::KeepAnchor);  // else the line alone
    cursor.setBlockFormat(runFormat);
    runFirst = runLast = -1;
  };
  // Lines waiting for their character styles keep what was read of them here.
  const bool keepParsed = stylesWaiting() && lastBlock - firstBlock >= kSliceFrom;
  // The texts of the lines kept refer to the document text read for the change, else to copies.
  if (keepParsed) {
    m_parsed.resize(size_t(doc->blockCount()));
    if (!m_changedText.isEmpty()) m_parsedTexts.append(m_changedText);
  }
  QTextBlock b = doc->findBlockByNumber(firstBlock);
  // Paragraph formats change no text: positions and fence states follow from line to line.
  bool inFenceBefore = b.previous().isValid() && b.previous().userState() == kInFence;
  int position = b.isValid() ? b.position() : 0;
  QString storage, nextStorage;
  QStringView text = blockText(b, position, storage);
  ShotMarkdown::Block parsed = ShotMarkdown::parseBlock(text);
  for (int number = firstBlock; b.isValid() && number <= lastBlock; ++number) {
    const QTextBlock next = b.next();
    const QStringView nextText = next.isValid() ? blockText(next, position + b.length(), nextStorage) : QStringView();
    ShotMarkdown::Block nextParsed = next.isValid() ? ShotMarkdown::parseBlock(nextText) : ShotMarkdown::Block();
    const std::array<qreal, 3> key =
        spacingFor(text, parsed, inFenceBefore, next.isValid() ? &nextParsed : nullptr, markerWidths, m_fontSize);
    // Lines share a handful of formats: one object for each, so the document finds it at once.
    QTextBlockFormat wanted;
    size_t slot = kUnshared;
    if (auto it = std::find_if(shared.begin(), shared.end(), [&](const auto &e) { return e.first == key; });
        it != shared.end()) {
      wanted = it->second;
      slot = size_t(it - shared.begin());
    } else {
      wanted = formatWithSpacing(key, m_fontSize);
      if (shared.size() < 16) {
        shared.emplace_back(key, wanted);
        slot = shared.size() - 1;
      }
    }
    if (keepParsed) {
      QStringView kept = text;
      if (!text.isEmpty() && text.data() == storage.constData()) {
        m_parsedTexts.append(storage);  // a copy of the line: kept while its view is
        kept = m_parsedTexts.constLast();
      }
      m_parsed[number] = {kept, parsed};
    }
    const QTextBlock current = b;
    const int at = position;
    inFenceBefore = current.userState() == kInFence;
    position += current.length();
    b = next;
    std::swap(storage, nextStorage);
    text = nextText;
    parsed = std::move(nextParsed);
    const int formatIndex = current.blockFormatIndex();
    const auto known = std::find_if(compared.begin(), compared.end(), [&](const auto &c) {
      return slot != kUnshared && std::get<0>(c) == formatIndex && std::get<1>(c) == slot;
    });
    bool same;
    if (known != compared.end()) {
      same = std::get<2>(*known);
    } else {
      same = sameBlockFormat(current.blockFormat(), wanted);
      if (slot != kUnshared && compared.size() < 64) compared.emplace_back(formatIndex, slot, same);
    }
    if (same) {
      flushRun();
      continue;
    }
    // Neighbouring lines that take the same format take it in one go.
    if (runFirst >= 0 && key == runKey) {
      runLast = at;
      continue;
    }
    flushRun();
    runFirst = runLast = at;
    runKey = key;
    runFormat = wanted;
  }
  flushRun();
  if (began) {
    cursor.endEditBlock();
    // Styling a freshly loaded text is not an edit the user can undo.
    if (!undoWasAvailable) doc->clearUndoRedoStacks(QTextDocument::UndoStack);
  }
  m_dirtyFirst = m_dirtyLast = -1;
  m_applying = false;
}

void ScriptMarkdown::attach(QWidget *editor) {
  if (!editor) return;
  m_editor = editor;
  editor->installEventFilter(this);
}

// --- Long texts in slices ------------------------------------------------------------------------


void ScriptMarkdown::onDocumentChange(int position, int charsRemoved, int charsAdded) {
  // The waiting lines move with the text; a waiting line that was edited is styled by the edit.
  auto follow = [&](int &at) {
    if (at >= position + charsRemoved) at += charsAdded - charsRemoved;
    else if (at > position) at = position;
  };
  if (stylesWaiting()) {
    follow(m_pendingFrom);
    follow(m_pendingTo);
  }
  if (m_unlaidFrom >= 0) {
    follow(m_unlaidFrom);
    follow(m_unlaidTo);
  }
  // Paragraph formats being set change neither text nor character styles.
  if (m_applying) return;
  prepareLayouts(position, charsRemoved, charsAdded);
  QTextDocument *doc = document();
  const QTextBlock first = doc->findBlock(position);
  QTextBlock last = doc->findBlock(position + charsAdded);
  if (!last.isValid()) last = doc->lastBlock();
  if (!first.isValid() || last.blockNumber() - first.blockNumber() < kSliceFrom) {
    m_reformatBlocks.invoke(this, Qt::DirectConnection, Q_ARG(int, position), Q_ARG(int, charsRemoved),
                            Q_ARG(int, charsAdded));
    return;
  }
  // The fence states of all lines come first: paragraph formats and the styles of later lines
  // read them. Lines after the change whose state flips wait with the others. Both read the
  // lines from one copy of the text (block by block, each line is looked up in the document).
  m_changedText = doc->toRawText();
  const int lastChanged = assignFenceStates(first.blockNumber(), last.blockNumber());
  m_dirtyFirst = m_dirtyFirst < 0 ? first.blockNumber() : std::min(m_dirtyFirst, first.blockNumber());
  m_dirtyLast = std::max(m_dirtyLast, lastChanged);
  const QTextBlock end = doc->findBlockByNumber(lastChanged);
  const int from = first.position(), to = end.position() + end.length() - 1;
  if (stylesWaiting()) {
    m_pendingFrom = std::min(m_pendingFrom, from);
    m_pendingTo = std::max(m_pendingTo, to);
  } else {
    m_pendingFrom = from;
    m_pendingTo = to;
    m_sliceLines = kFirstSliceLines;
  }
  // The lines styled now are new to the layout, which lays out the change after this.
  const auto [start, styledEnd] = styleLines(first.blockNumber(), linesAtOnce(), nullptr);
  afterStyling(start, styledEnd);
  if (styledEnd > start) awaitLayout(start, styledEnd);
  if (stylingPending()) queueSlice();
}

QStringView ScriptMarkdown::blockText(const QTextBlock &block, int position, QString &storage) const {
  if (m_changedText.size() >= position + block.length() - 1) return QStringView(m_changedText).mid(position, block.length() - 1);
  storage = block.text();
  return storage;
}

int ScriptMarkdown::assignFenceStates(int firstBlock, int lastBlock) {
  QTextBlock b = document()->findBlockByNumber(firstBlock);
  bool inFence = b.previous().isValid() && b.previous().userState() == kInFence;
  int number = firstBlock;
  QString storage;
  for (int position = b.position(); b.isValid(); position += b.length(), b = b.next(), ++number) {
    const QStringView text = blockText(b, position, storage);
    const bool fence = text.contains(QLatin1String("```")) &&
                       ShotMarkdown::parseBlock(text).kind == ShotMarkdown::Block::Kind::fence;
    if (fence) inFence = !inFence;
    const int state = inFence ? kInFence : 0;
    const int before = b.userState();
    b.setUserState(state);
    if (number >= lastBlock && before == state) break;
  }
  return std::min(number, document()->blockCount() - 1);
}

// Lines that can fill the editor's viewport, or the screen it is on if that is taller: every line
// is at least a font size high.
int ScriptMarkdown::linesAtOnce() const {
  int height = 1200;
  if (m_editor) {
    height = m_editor->height();
    if (const QScreen *screen = m_editor->screen()) height = std::max(height, screen->availableGeometry().height());
  }
  return height / std::max(1, int(m_fontSize)) + 2;
}

bool ScriptMarkdown::stylingPending() const { return stylesWaiting() || m_unlaidFrom >= 0; }

void ScriptMarkdown::clearWaiting() {
  m_pendingFrom = m_pendingTo = -1;
  m_parsed = {};
  m_parsedTexts.clear();
}

void ScriptMarkdown::clearPending() {
  clearWaiting();
  m_unlaidFrom = m_unlaidTo = -1;
}

void ScriptMarkdown::styleNow(int firstBlock, int count) {
  const auto [start, end] = styleLines(firstBlock, count, nullptr);
  afterStyling(start, end);
}

std::pair<int, int> ScriptMarkdown::styleLines(int firstBlock, int count, const QElapsedTimer *budget) {
  QTextDocument *doc = document();
  if (!doc || !stylesWaiting() || count <= 0) return {0, 0};
  const int from = m_pendingFrom, to = m_pendingTo;
  QTextBlock b = doc->findBlockByNumber(std::max(0, firstBlock));
  if (!b.isValid() || b.position() > to) return {0, 0};
  if (b.position() + b.length() <= from) {
    // The lines before the waiting ones have their styles.
    const QTextBlock waiting = doc->findBlock(from);
    count -= waiting.blockNumber() - b.blockNumber();
    b = waiting;
  }
  const int start = b.position();
  int end = start;
  const Colors colors = Colors::from(RichTextPalette::current());
  // Styling changes no text: positions, numbers and fence states follow from line to line.
  bool wasInFence = b.previous().isValid() && b.previous().userState() == kInFence;
  size_t number = size_t(b.blockNumber());
  for (int i = 0; i < count && b.isValid() && end <= to; ++i, b = b.next(), ++number) {
    if (budget && i % 32 == 31 && budget->nsecsElapsed() > kSliceBudgetNs) break;
    QTextLayout *layout = b.layout();
    if (!layout->preeditAreaText().isEmpty()) {
      rehighlightBlock(b);  // the highlighter keeps the composition's own formats
    } else {
      const QString line = b.text();
      // What the paragraph formats read of the line, while its text is still the same.
      const bool known = number < m_parsed.size() && m_parsed[number].first == line;
      b.setUserState(styleLine(line, wasInFence, colors, known ? &m_parsed[number].second : nullptr));
      // One range for each run of equal formats, as the highlighter makes them.
      QList<QTextLayout::FormatRange> ranges;
      ranges.reserve(16);
      const QList<QTextCharFormat> &formats = m_line;
      for (int k = 0, n = int(formats.size()); k < n;) {
        int j = k + 1;
        while (j < n && formats.at(j) == formats.at(k)) ++j;
        if (formats.at(k) != QTextCharFormat()) ranges.append({k, j - k, formats.at(k)});
        k = j;
      }
      if (!ranges.isEmpty() || !layout->formats().isEmpty()) layout->setFormats(ranges);
    }
    wasInFence = b.userState() == kInFence;
    end += b.length();
  }
  return {start, end};
}

void ScriptMarkdown::afterStyling(int start, int end) {
  QTextDocument *doc = document();
  if (!doc || end <= start) return;
  if (start <= m_pendingFrom) {
    if (end > m_pendingTo) clearWaiting();
    else m_pendingFrom = end;
  }
  // One relayout for all the lines restyled (inside an edit it joins the edit's own).
  doc->markContentsDirty(start, end - start);
}

void ScriptMarkdown::awaitLayout(int start, int end) {
  m_unlaidFrom = m_unlaidFrom < 0 ? start : std::min(m_unlaidFrom, start);
  m_unlaidTo = std::max(m_unlaidTo, end);
}

// The layout lays out lines in text order, a step at a time, each step running on to the next
// checkpoint. Asked for a line, it lays out every line before it that it has not laid out yet:
// lines styled ahead of it are laid out once, with their styles. The last styled lines are left
// for the next slice while lines still wait for their styles, so that the layout's run on past
// the line asked for meets only styled lines; a line laid out unstyled would be laid out again.
void ScriptMarkdown::layOutStyled() {
  QTextDocument *doc = document();
  if (!doc || m_unlaidFrom < 0) return;
  if (doc->pageSize().isNull()) {
    m_unlaidFrom = m_unlaidTo = -1;  // a document nobody lays out
    return;
  }
  auto laidOut = [](const QTextBlock &b) { return !b.isVisible() || b.layout()->lineCount() > 0; };
  QTextBlock target = doc->findBlock(m_unlaidTo - 1);
  if (stylesWaiting()) {
    int chars = 0;
    qreal height = 0;  // at least a font size a line
    while (target.isValid() && target.position() >= m_unlaidFrom &&
           (chars < kLayoutRunOnChars || height < kLayoutRunOnHeight)) {
      chars += target.length();
      height += m_fontSize;
      target = target.previous();
    }
  }
  if (target.isValid() && target.position() >= m_unlaidFrom) {
    doc->documentLayout()->blockBoundingRect(target);
    // A layout that took itself to be done (an edit laid out the rest as lines of no height)
    // lays the lines out as a change.
    if (!laidOut(target)) doc->markContentsDirty(m_unlaidFrom, target.position() + target.length() - m_unlaidFrom);
    if (!laidOut(target)) {
      m_unlaidFrom = m_unlaidTo = -1;  // nothing more to wait for
      return;
    }
  }
  QTextBlock b = doc->findBlock(m_unlaidFrom);
  while (b.isValid() && b.position() < m_unlaidTo && laidOut(b)) b = b.next();
  if (b.isValid() && b.position() < m_unlaidTo) m_unlaidFrom = b.position();
  else m_unlaidFrom = m_unlaidTo = -1;
}

void ScriptMarkdown::queueSlice() {
  if (m_sliceQueued) return;
  m_sliceQueued = true;
  QCoreApplication::postEvent(this, new QEvent(kSliceEvent), kSlicePriority);
}

void ScriptMarkdown::customEvent(QEvent *event) {
  if (event->type() == kSliceEvent) styleSlice();
  else QSyntaxHighlighter::customEvent(event);
}

// A slice lays out the lines it styled before it ends: the layout reaches a restyled line only by
// laying out every line before it, so lines left for later would all be laid out in the turn of
// whatever touched the document next (the next slice, a keystroke). What a slice took sets how many
// lines the next one styles, at most twice as many.
void ScriptMarkdown::styleSlice() {
  m_sliceQueued = false;
  QTextDocument *doc = document();
  if (!doc || !stylingPending()) return;
  QElapsedTimer budget;
  budget.start();
  int styled = 0;
  if (stylesWaiting()) {
    const QTextBlock first = doc->findBlock(m_pendingFrom);
    const auto [start, end] = styleLines(first.blockNumber(), m_sliceLines, &budget);
    if (end > start) {
      if (start <= m_pendingFrom) {
        if (end > m_pendingTo) clearWaiting();
        else m_pendingFrom = end;
      }
      // The styles set mark their lines changed: the layout hears of the change from the first
      // styled line it has not laid out, where it goes on.
      awaitLayout(start, end);
      doc->markContentsDirty(m_unlaidFrom, end - m_unlaidFrom);
      styled = doc->findBlock(end - 1).blockNumber() - first.blockNumber() + 1;
    }
  }
  layOutStyled();
  if (styled > 0) {
    const qint64 spent = std::max<qint64>(budget.nsecsElapsed(), 1);
    m_sliceLines = int(std::clamp<qint64>(qint64(styled) * kSliceBudgetNs / spent, 32, 2 * qint64(m_sliceLines)));
  }
  if (stylingPending()) queueSlice();
}

bool ScriptMarkdown::changesParagraphFormats(QWidget *editor, const QKeyEvent *event) const {
  QTextDocument *doc = document();
  QTextCursor cursor;
  if (auto *e = qobject_cast<QTextEdit *>(editor)) cursor = e->textCursor();
  if (auto *e = qobject_cast<QPlainTextEdit *>(editor)) cursor = e->textCursor();
  if (!doc || cursor.isNull() || cursor.hasSelection()) return true;
  const QTextBlock block = cursor.block();
  const QString before = block.text();
  const int column = cursor.positionInBlock();
  QString after = before;
  const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typing) {
    after.insert(column, event->text());
  } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && column > 0) {
    after.remove(column - 1, 1);
  } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && column < before.size()) {
    after.remove(column, 1);
  } else {
    return true;  // new lines, joined lines, pastes and the rest: always in an edit block
  }
  if (after.contains(QLatin1String("```")) != before.contains(QLatin1String("```"))) return true;
  const bool inFence = block.previous().isValid() && block.previous().userState() == kInFence;
  const QTextBlock next = block.next();
  const QString nextText = next.isValid() ? next.text() : QString();
  const QString *nextPtr = next.isValid() ? &nextText : nullptr;
  if (!sameBlockFormat(blockFormatFor(before, inFence, nextPtr, m_fontSize),
                       blockFormatFor(after, inFence, nextPtr, m_fontSize))) {
    return true;
  }
  // The line before takes its space from this line's heading level.
  const ShotMarkdown::Block a = ShotMarkdown::parseBlock(before), b = ShotMarkdown::parseBlock(after);
  const bool headingA = a.kind == ShotMarkdown::Block::Kind::heading;
  const bool headingB = b.kind == ShotMarkdown::Block::Kind::heading;
  return headingA != headingB || (headingA && a.level != b.level);
}

bool ScriptMarkdown::eventFilter(QObject *watched, QEvent *event) {
  QTextDocument *doc = document();
  if (doc && watched == doc->documentLayout()) {
    // The layout lays a long text out in the background on a repeating timer, ahead of what the
    // slices have styled: those lines would be laid out unstyled, then again once a slice styles
    // them (and a slice that restyles lines far behind the layout's progress has it walk all the
    // lines after them). While lines wait, the slices lay out the lines they style and the views
    // what they show; the layout's other timer (its size announcement, a single shot) runs.
    if (event->type() != QEvent::Timer || !stylingPending()) return false;
    const int id = static_cast<QTimerEvent *>(event)->timerId();
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(watched->thread());
    if (!dispatcher) return false;
    const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(watched);
    return std::any_of(timers.begin(), timers.end(), [id](const auto &t) { return t.timerId == id && t.interval > 0; });
  }
  auto *editor = qobject_cast<QWidget *>(watched);
  if (!editor || !doc || m_forwarding) return false;
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return false;
    if (!changesParagraphFormats(editor, key)) return false;
  } else if (event->type() == QEvent::InputMethod) {
    if (static_cast<QInputMethodEvent *>(event)->commitString().isEmpty()) return false;
  } else {
    return false;
  }
  // Deliver the event inside one edit block, so its text change and the paragraph formats it
  // leads to are one undo step.
  QTextCursor block(doc);
  block.beginEditBlock();
  m_forwarding = true;
  QCoreApplication::sendEvent(editor, event);
  m_forwarding = false;
  block.endEditBlock();
  return true;
}
