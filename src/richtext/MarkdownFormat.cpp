/*
 * Turns a formatting command into a text edit and runs it on a view. editFor checks the range and
 * picks a helper: wrap for inline markers, insertLink for links, or a line helper that reads whole
 * lines through linesOf and writes them back through replaceLines. The helpers work on plain
 * strings and return an Edit; only apply and applyTextColorChange touch the view. activeFormats
 * goes the other way and reads from the text which commands are on.
 */
#include "richtext/MarkdownFormat.h"

#include "platform/Tr.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/ShotMarkdown.h"

#include <QKeyEvent>

namespace MarkdownCommands {
namespace {

using F = MarkdownFormat;

// Alternatives are tried from left to right, so the checkbox marker stands before the plain
// bullet: "- [ ] a" loses all six marker characters, not just "- ". Headings, bullets and numbers
// need whitespace after them, a quote does not. With Unicode properties on, \s also takes an
// ideographic space.
const QRegularExpression &linePrefixPattern() {
  static const QRegularExpression re = ShotMarkdown::makeRegularExpression(
      QStringLiteral(R"((*ANY)^(#{1,6}\s+|[-*+]\s+\[[ xX]\]\s+|[-*+]\s+|\d{1,3}[.)]\s+|>\s?))"),
      QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

const QRegularExpression &numberPattern() {
  static const QRegularExpression re = ShotMarkdown::makeRegularExpression(
      QStringLiteral(R"((*ANY)^\d{1,3}[.)]\s+)"), QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

// Takes off one marker only: "> - a" becomes "- a".
QString withoutPrefix(const QString &line) {
  const auto m = linePrefixPattern().match(line);
  return m.hasMatch() ? line.mid(m.capturedEnd(0)) : line;
}

// Toggles a marker of k characters. Markers just outside the selection are looked for first: in
// "**ab**" with "ab" selected (loc 2, len 2) the edit replaces all 6 characters with "ab" and
// selects it at 0. A bare caret gets "****" with the caret at loc + 2, where a second run removes
// the pair again.
std::optional<Edit> wrap(const QString &text, qsizetype loc, qsizetype len, const QString &m) {
  const qsizetype k = m.size();
  const QString selected = text.mid(loc, len);
  if (loc >= k && loc + len + k <= text.size() && QStringView(text).mid(loc - k, k) == m &&
      QStringView(text).mid(loc + len, k) == m) {
    return Edit{loc - k, len + 2 * k, selected, loc - k, len};
  }
  // The length test keeps one marker from serving as both ends: a selected "**" starts and ends
  // with "**" but is shorter than 4.
  if (len >= 2 * k && selected.startsWith(m) && selected.endsWith(m)) {
    const QString inner = selected.mid(k, len - 2 * k);
    return Edit{loc, len, inner, loc, inner.size()};
  }
  return Edit{loc, len, m + selected + m, loc + k, len};
}

std::optional<Edit> insertLink(const QString &text, qsizetype loc, qsizetype len) {
  const QString s = text.mid(loc, len);
  const QString replacement = QLatin1Char('[') + s + QLatin1String("](https://)");
  if (len == 0) return Edit{loc, len, replacement, loc + 1, 0};
  return Edit{loc, len, replacement, loc + len + 3, 8};
}

struct Lines {
  qsizetype location;
  qsizetype length;
  QStringList lines;
  bool endsWithNewline;
};

Lines linesOf(const QString &text, qsizetype loc, qsizetype len) {
  const auto [rl, rn] = lineRange(text, loc, len);
  const QString b = text.mid(rl, rn);
  const bool endsWithNewline = b.endsWith(QLatin1Char('\n'));
  QStringList lines = b.split(QLatin1Char('\n'));
  // split leaves an empty piece after a final newline: "a\nb\n" gives three pieces for two lines.
  if (endsWithNewline) lines.removeLast();
  return {rl, rn, lines, endsWithNewline};
}

Edit replaceLines(const Lines &r, const QStringList &lines) {
  QString result = lines.join(QLatin1Char('\n'));
  if (r.endsWithNewline) result += QLatin1Char('\n');
  const qsizetype selected = result.size() - (r.endsWithNewline ? 1 : 0);
  return Edit{r.location, r.length, result, r.location, selected};
}

std::optional<Edit> togglePrefix(const QString &text, qsizetype loc, qsizetype len, const QString &prefix) {
  const Lines r = linesOf(text, loc, len);
  // The marker comes off only if every line starts with it. Otherwise it takes the place of each
  // line's old marker, so "## a" and "b" under "# " become "# a" and "# b".
  const bool remove = std::all_of(r.lines.cbegin(), r.lines.cend(),
                                  [&](const QString &l) { return l.startsWith(prefix); });
  QStringList out;
  for (const QString &line : r.lines) out.append(remove ? withoutPrefix(line) : prefix + withoutPrefix(line));
  return replaceLines(r, out);
}

std::optional<Edit> toggleNumbering(const QString &text, qsizetype loc, qsizetype len) {
  const Lines r = linesOf(text, loc, len);
  // Numbers of up to three digits count whatever their value, so "3. a" and "7) b" both lose
  // theirs. New numbers start at 1 and include blank lines: "a", "", "b" become "1. a", "2. ", "3.
  // b".
  const bool remove = std::all_of(r.lines.cbegin(), r.lines.cend(),
                                  [](const QString &l) { return numberPattern().match(l).hasMatch(); });
  QStringList out;
  int i = 0;
  for (const QString &line : r.lines) {
    ++i;
    out.append(remove ? withoutPrefix(line) : QString::number(i) + QLatin1String(". ") + withoutPrefix(line));
  }
  return replaceLines(r, out);
}

std::optional<Edit> removePrefixes(const QString &text, qsizetype loc, qsizetype len) {
  const Lines r = linesOf(text, loc, len);
  QStringList out;
  for (const QString &line : r.lines) out.append(withoutPrefix(line));
  Edit e = replaceLines(r, out);
  // With nothing to strip there is no edit, so apply returns false without calling replace.
  if (e.replacement == text.mid(r.location, r.length)) return std::nullopt;
  return e;
}

}  // namespace

std::optional<MarkdownFormat> fromIndex(int index) {
  if (index < 0 || index >= int(kAllFormats.size())) return std::nullopt;
  return kAllFormats[size_t(index)];
}

QString title(MarkdownFormat format) {
  switch (format) {
    case F::bold: return qvtr("粗体");
    case F::italic: return qvtr("斜体");
    case F::strikethrough: return qvtr("删除线");
    case F::code: return qvtr("代码");
    case F::link: return qvtr("链接");
    case F::body: return qvtr("正文");
    case F::heading1: return qvtr("标题 1");
    case F::heading2: return qvtr("标题 2");
    case F::heading3: return qvtr("标题 3");
    case F::bullet: return qvtr("无序列表");
    case F::numbered: return qvtr("有序列表");
    case F::checklist: return qvtr("待办");
    case F::quote: return qvtr("引用");
  }
  return {};
}

QKeySequence shortcut(MarkdownFormat format) {
  switch (format) {
    case F::bold: return QKeySequence(Qt::CTRL | Qt::Key_B);
    case F::italic: return QKeySequence(Qt::CTRL | Qt::Key_I);
    case F::strikethrough: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X);
    case F::code: return QKeySequence(Qt::CTRL | Qt::Key_E);
    case F::link: return QKeySequence(Qt::CTRL | Qt::Key_K);
    case F::body: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0);
    case F::heading1: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1);
    case F::heading2: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2);
    case F::heading3: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3);
    case F::bullet:
    case F::numbered:
    case F::checklist:
    case F::quote: return {};
  }
  return {};
}

QString shortcutText(MarkdownFormat format) {
  return shortcut(format).toString(QKeySequence::NativeText);
}

QString shortcutCaption(MarkdownFormat format) {
  const QString keys = shortcutText(format);
  return keys.isEmpty() ? title(format) : title(format) + QLatin1String("  ") + keys;
}

std::optional<MarkdownFormat> matchShortcut(const QKeyEvent *event) {
  if (!event) return std::nullopt;
  // The keypad bit is dropped here, so Ctrl+Alt+1 on the number pad matches too.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QKeyCombination pressed(mods, Qt::Key(event->key()));
  for (MarkdownFormat f : kAllFormats) {
    const QKeySequence seq = shortcut(f);
    if (!seq.isEmpty() && seq[0] == pressed) return f;
  }
  return std::nullopt;
}

std::pair<qsizetype, qsizetype> lineRange(const QString &text, qsizetype location, qsizetype length) {
  location = std::clamp<qsizetype>(location, 0, text.size());
  length = std::clamp<qsizetype>(length, 0, text.size() - location);
  // Location 0 is handled apart because lastIndexOf takes a start of -1 as the last character.
  const qsizetype start = location == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), location - 1) + 1;
  // The search for the end begins at the last selected character, so a selection that ends with a
  // newline does not take in the next line. In "ab\ncd\nef", location 1 and length 3 give last 3,
  // newline 5 and the range 0, 6.
  const qsizetype last = length > 0 ? location + length - 1 : location;
  const qsizetype nl = text.indexOf(QLatin1Char('\n'), last);
  const qsizetype end = nl < 0 ? text.size() : nl + 1;
  return {start, end - start};
}

std::optional<Edit> editFor(MarkdownFormat format, const QString &text, qsizetype location,
                            qsizetype length) {
  // The helpers compute offsets from this range without checking it again.
  if (location < 0 || length < 0 || location + length > text.size()) return std::nullopt;
  switch (format) {
    case F::bold: return wrap(text, location, length, QStringLiteral("**"));
    case F::italic: return wrap(text, location, length, QStringLiteral("*"));
    case F::strikethrough: return wrap(text, location, length, QStringLiteral("~~"));
    case F::code: return wrap(text, location, length, QStringLiteral("`"));
    case F::link: return insertLink(text, location, length);
    case F::body: return removePrefixes(text, location, length);
    case F::heading1: return togglePrefix(text, location, length, QStringLiteral("# "));
    case F::heading2: return togglePrefix(text, location, length, QStringLiteral("## "));
    case F::heading3: return togglePrefix(text, location, length, QStringLiteral("### "));
    case F::bullet: return togglePrefix(text, location, length, QStringLiteral("- "));
    case F::numbered: return toggleNumbering(text, location, length);
    case F::checklist: return togglePrefix(text, location, length, QStringLiteral("- [ ] "));
    case F::quote: return togglePrefix(text, location, length, QStringLiteral("> "));
  }
  return std::nullopt;
}

bool apply(MarkdownFormat format, MarkdownTextView &view) {
  if (!view.isValid()) return false;
  const auto edit = editFor(format, view.text(), view.selectionStart(), view.selectionLength());
  if (!edit) return false;
  return view.replace(edit->location, edit->length, edit->replacement, edit->newLocation, edit->newLength);
}

MarkdownFormatSet activeFormats(const QString &text, qsizetype location, qsizetype length) {
  MarkdownFormatSet active;
  if (location < 0 || location > text.size()) return active;
  const qsizetype len = std::min(length, text.size() - location);
  const auto [rl, rn] = lineRange(text, location, len);
  const QString range = text.mid(rl, rn);
  using ShotMarkdown::Inline;
  for (const auto &[kind, re] : ShotMarkdown::inlinePatterns()) {
    if (kind == Inline::color) continue;
    auto it = re.globalMatch(range);
    while (it.hasNext()) {
      const auto m = it.next();
      // Matches are relative to the touched lines, hence the shift by rl. Both ends count as
      // inside: for a match from 2 to 7, a caret at 2 or at 7 still turns the command on.
      if (rl + m.capturedStart(0) <= location && location + len <= rl + m.capturedEnd(0)) {
        switch (kind) {
          case Inline::link: active.insert(F::link); break;
          case Inline::code: active.insert(F::code); break;
          case Inline::bold:
          case Inline::bold2: active.insert(F::bold); break;
          case Inline::strike: active.insert(F::strikethrough); break;
          case Inline::italic:
          case Inline::italic2: active.insert(F::italic); break;
          case Inline::color: break;
        }
        break;
      }
    }
  }
  QStringList lines = range.split(QLatin1Char('\n'));
  // The size test keeps a lone empty line, so there is at least one line to classify.
  if (lines.size() >= 2 && lines.last().isEmpty()) lines.removeLast();
  std::optional<MarkdownFormat> common;
  bool same = true;
  bool anyHeading = false;
  using Kind = ShotMarkdown::Block::Kind;
  for (const QString &line : lines) {
    const ShotMarkdown::Block b = ShotMarkdown::parseBlock(line);
    MarkdownFormat f = F::body;
    switch (b.kind) {
      case Kind::heading:
        anyHeading = true;
        // Levels deeper than 3 are reported as heading3.
        f = b.level == 1 ? F::heading1 : b.level == 2 ? F::heading2 : F::heading3;
        break;
      case Kind::check: f = F::checklist; break;
      case Kind::bullet: f = F::bullet; break;
      case Kind::numbered: f = F::numbered; break;
      case Kind::quote: f = F::quote; break;
      case Kind::paragraph:
      case Kind::fence:
      case Kind::hr: f = F::body; break;
    }
    if (!common) {
      common = f;
    } else if (*common != f) {
      same = false;
    }
  }
  // A line command is on only if all lines agree, while body is on whenever no line is a heading:
  // two bullet lines give bullet and body, a heading followed by plain text gives neither.
  if (same && common) active.insert(*common);
  if (!anyHeading) active.insert(F::body);
  return active;
}

QString swatchDisplayName(const QString &key) {
  QString rest = key;
  rest.remove(QLatin1String("bg-"));
  // Digits are cut from both ends, so "red2" becomes "red". The test against 128 is needed because
  // isDigit also accepts digits of other scripts.
  qsizetype from = 0, to = rest.size();
  while (from < to && rest.at(from).isDigit() && rest.at(from).unicode() < 128) ++from;
  while (to > from && rest.at(to - 1).isDigit() && rest.at(to - 1).unicode() < 128) --to;
  rest = rest.mid(from, to - from);
  if (rest == QLatin1String("gray")) return qvtr("灰色");
  if (rest == QLatin1String("red")) return qvtr("红色");
  if (rest == QLatin1String("orange")) return qvtr("橙色");
  if (rest == QLatin1String("yellow")) return qvtr("黄色");
  if (rest == QLatin1String("green")) return qvtr("绿色");
  if (rest == QLatin1String("blue")) return qvtr("蓝色");
  if (rest == QLatin1String("purple")) return qvtr("紫色");
  return key;
}

bool applyTextColorChange(const ShotTextColor::Change &change, MarkdownTextView &view) {
  if (!view.isValid()) return false;
  const QString old = view.text();
  const auto result = ShotTextColor::apply(change, old, view.selectionStart(), view.selectionLength());
  if (!result) return false;
  const QString &now = result->text;
  // The suffix may use only what the prefix has left: "aa" to "aaa" has prefix 2 and suffix 0 and
  // inserts "a" at 2. Without that limit the replaced length would be 2 - 2 - 2 = -2.
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(old.size(), now.size());
  while (prefix < shorter && old.at(prefix) == now.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == now.at(now.size() - 1 - suffix)) ++suffix;
  return view.replace(prefix, old.size() - prefix - suffix, now.mid(prefix, now.size() - prefix - suffix),
                      result->location, result->length);
}

}  // namespace MarkdownCommands
