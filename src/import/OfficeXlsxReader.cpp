/*
 * Reads the first worksheet of an Excel package into rows of markup text and picture paths, which
 * buildTable then makes into the document. readXlsx drives it: the workbook leads to the sheet,
 * shared strings are loaded before the cells that index them, and formulas saved without a result
 * go through FormulaEvaluator. Pictures come from drawing anchors and from DISPIMG formulas, and
 * are gathered per cell. Merged ranges are spread downwards only after texts and pictures are both
 * complete. Everything is keyed by Coord, which counts from zero, while references in the file
 * count from one.
 */
#include "import/OfficeStoryboardImport.h"

#include "import/StoryboardTableImport.h"
#include "platform/Tr.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace OfficeStoryboardImport {

namespace {

// Largest sheet Excel itself allows; references beyond it are skipped.
constexpr qint64 kSheetRows = 1'048'576;
constexpr qint64 kSheetColumns = 16'384;

QString emptySheetText() { return qvtr("这份 Excel 的第一个工作表是空的。"); }


// Zero-based on both axes: "A1" is {0, 0}. One is added wherever a row goes back to the file's
// numbering.
struct Coord {
  qint64 row = 0;
  qint64 col = 0;
  bool operator==(const Coord &) const = default;
};

size_t qHash(const Coord &c, size_t seed = 0) { return qHashMulti(seed, c.row, c.col); }

// A1-style reference: column letters then a row number from 1, each optionally fixed by "$",
// within the largest sheet; anything else (C-1, A0, B3x) is no reference.
std::optional<Coord> fromReference(const QString &reference) {
  // The digit and letter counts are capped, so neither number below can overflow before it is
  // checked against the sheet limits.
  static const QRegularExpression pattern(QStringLiteral(R"re(^\$?([A-Za-z]{1,3})\$?([1-9][0-9]{0,6})$)re"));
  const QRegularExpressionMatch match = pattern.match(reference);
  if (!match.hasMatch()) return std::nullopt;
  qint64 column = 0;
  // Letters are digits of base 26 running from 1 to 26: "AB" is 1 * 26 + 2 = 28, stored as column
  // 27. The last column allowed, "XFD", gives 16384.
  for (const QChar c : match.capturedView(1)) column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
  const qint64 row = match.capturedView(2).toLongLong();
  if (column > kSheetColumns || row > kSheetRows) return std::nullopt;
  return Coord{row - 1, column - 1};
}

// Style elements of a run shared by shared strings and inline strings.
void applyRunProperty(const QString &name, const Attributes &a, Style &style) {
  // Only an explicit rgb value gives a colour; a colour named by theme or index clears the style's
  // colour instead.
  if (name == u"b")
    style.bold = isOn(a);
  else if (name == u"i")
    style.italic = isOn(a);
  else if (name == u"strike")
    style.strike = isOn(a);
  else if (name == u"color")
    style.color = colorKey(a.contains(QStringLiteral("rgb")) ? std::optional(a.value(QStringLiteral("rgb"))) : std::nullopt,
                           false);
}

// Cells refer to these strings by position, so each closed si adds exactly one entry, even an
// empty one; skipping any would shift all later texts.
QStringList readSharedStrings(const QByteArray &bytes) {
  QStringList strings;
  QList<Segment> segments;
  Style style;
  bool inRunProps = false, inText = false, inPhonetic = false;
  QString buffer;
  walkXml(bytes, {[&](const QString &n, const Attributes &a) {
                    if (n == u"si") segments.clear();
                    else if (n == u"r") style = Style{};
                    else if (n == u"rPr") inRunProps = true;
                    else if (n == u"rPh") inPhonetic = true;
                    else if (n == u"t") {
                      // Phonetic guides (rPh) hold t elements of their own. They are left out, or
                      // the reading would be appended to the text it annotates.
                      if (!inPhonetic) {
                        inText = true;
                        buffer.clear();
                      }
                    } else if (inRunProps) applyRunProperty(n, a, style);
                  },
                  [&](QStringView text) {
                    if (inText) buffer += text;
                  },
                  [&](const QString &n) {
                    // inText is false for a phonetic t, so its end tag adds no segment. Text
                    // outside a run gets the default style, as style is reset at both ends of each
                    // r.
                    if (n == u"t" && inText) {
                      inText = false;
                      segments.append({style, buffer});
                    } else if (n == u"rPr") inRunProps = false;
                    else if (n == u"r") style = Style{};
                    else if (n == u"rPh") inPhonetic = false;
                    else if (n == u"si") strings.append(richTextMarkup(segments));
                  }});
  return strings;
}

// Zero-based corners, all inclusive.
struct Merge {
  qint64 top, left, bottom, right;
  bool operator==(const Merge &) const = default;
};

size_t qHash(const Merge &m, size_t seed = 0) { return qHashMulti(seed, m.top, m.left, m.bottom, m.right); }

struct Sheet {
  // Holds only cells with visible text; a missing key means an empty cell.
  QHash<Coord, QString> cells;
  QList<Merge> merges;
  // Picture names quoted in DISPIMG formulas, resolved through xl/cellimages.xml in readXlsx.
  QHash<Coord, QString> dispImages;
  QSet<Coord> computedOverAbove;  // cells whose formula sums up rows above them
  QHash<Coord, QString> unvalued;  // formulas stored without their result
};

QString referenceName(const Coord &c) {
  QString letters;
  // The inverse of fromReference. Subtracting one before dividing is what makes 26 give "Z" and 27
  // give "AA", as this numbering has no zero digit.
  for (qint64 col = c.col + 1; col > 0; col = (col - 1) / 26) letters.prepend(QChar(u'A' + int((col - 1) % 26)));
  return letters + QString::number(c.row + 1);
}

// Computes formulas a file holds without their results (written by a program, never opened in an
// office suite): numbers, references and ranges, + - * /, parentheses and SUM. Anything else is
// left without a value.
class FormulaEvaluator {
public:
  // Both maps are held by reference, so they must outlive the evaluator and stay unchanged while
  // it is in use.
  FormulaEvaluator(const QHash<Coord, QString> &cells, const QHash<Coord, QString> &formulas)
      : m_cells(cells), m_formulas(formulas) {}

  std::optional<QString> value(const Coord &at) {
    // Results are kept, failures included, so a cell used by many formulas is computed once.
    if (const auto done = m_done.constFind(at); done != m_done.constEnd()) return *done;
    // m_visiting holds the formulas on the current chain of references. Meeting one again is a
    // cycle: with A1 "=B1" and B1 "=A1", both end without a value. The size check bounds how deep
    // one formula may lead into another.
    if (m_visiting.contains(at) || m_visiting.size() > 64) return std::nullopt;
    m_visiting.insert(at);
    std::optional<QString> out = evaluate(m_formulas.value(at));
    m_visiting.remove(at);
    m_done.insert(at, out);
    return out;
  }

private:
  struct Parse {
    QStringView text;
    qsizetype pos = 0;
    bool failed = false;
  };

  // Tries the formula as a lone reference first, then starts again from the same place as
  // arithmetic: "=B2" can copy a text, while "=B2*2" needs a number.
  std::optional<QString> evaluate(const QString &formula) {
    Parse p{QStringView(formula).trimmed()};
    if (p.text.startsWith(u'=')) p.pos = 1;
    // A lone reference gives the cell as it is, text included.
    skip(p);
    const qsizetype start = p.pos;
    if (const auto ref = reference(p)) {
      skip(p);
      if (p.pos == p.text.size()) return cellText(*ref);
    }
    p.pos = start;
    const double v = expression(p);
    skip(p);
    // Leftover characters mean syntax the parser does not know, so "=A1&B1" or "=2^3" gives
    // nothing rather than the value of its first part.
    if (p.failed || p.pos != p.text.size() || !std::isfinite(v)) return std::nullopt;
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
    return QString::number(v, 'g', 15);
  }

  // No value means a formula that could not be computed; a cell that is simply empty gives an
  // empty string. Formulas are looked up first, as they may lead to further ones.
  std::optional<QString> cellText(const Coord &c) {
    if (m_formulas.contains(c)) return value(c);
    return m_cells.value(c);
  }

  // The number of a cell: empty is 0, a text that is no number fails.
  double number(const Coord &c, Parse &p) {
    const std::optional<QString> text = cellText(c);
    if (!text) return fail(p);
    if (text->trimmed().isEmpty()) return 0;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    return ok ? v : fail(p);
  }

  // The 0 only lets the callers unwind; p.failed is what marks the result as void, and nothing
  // clears it again.
  static double fail(Parse &p) {
    p.failed = true;
    return 0;
  }

  static void skip(Parse &p) {
    while (p.pos < p.text.size() && p.text.at(p.pos).isSpace()) ++p.pos;
  }

  // Moves the position only on success, so the caller can try another reading of the same
  // characters. The whole run of letters and digits must be a reference, which is why "SUM" or
  // "Sheet2" is none.
  static std::optional<Coord> reference(Parse &p) {
    qsizetype end = p.pos;
    while (end < p.text.size() && (p.text.at(end).isLetterOrNumber() || p.text.at(end) == u'$')) ++end;
    const auto ref = fromReference(p.text.mid(p.pos, end - p.pos).toString());
    if (ref) p.pos = end;
    return ref;
  }

  double expression(Parse &p) {
    double v = term(p);
    // Folding as it goes makes the operators group from the left: 10 - 4 - 3 gives 3. Products are
    // finished inside term, so 2 + 3 * 4 gives 14.
    for (skip(p); !p.failed && p.pos < p.text.size(); skip(p)) {
      const QChar op = p.text.at(p.pos);
      if (op != u'+' && op != u'-') break;
      ++p.pos;
      const double rhs = term(p);
      v = op == u'+' ? v + rhs : v - rhs;
    }
    return v;
  }

  double term(Parse &p) {
    double v = factor(p);
    for (skip(p); !p.failed && p.pos < p.text.size(); skip(p)) {
      const QChar op = p.text.at(p.pos);
      if (op != u'*' && op != u'/') break;
      ++p.pos;
      const double rhs = factor(p);
      // Division by zero fails the formula, so the cell is reported as having no value instead of
      // holding an infinity.
      if (op == u'/' && rhs == 0) return fail(p);
      v = op == u'*' ? v * rhs : v / rhs;
    }
    return v;
  }

  double factor(Parse &p) {
    skip(p);
    // m_steps is not reset between formulas: it is one budget for the whole sheet, and once it is
    // spent every further factor fails.
    if (p.failed || p.pos >= p.text.size() || ++m_steps > 100'000) return fail(p);
    const QChar c = p.text.at(p.pos);
    // Signs apply to a single factor, so -A1*2 is (-A1)*2, and repeated signs such as --3 are
    // accepted.
    if (c == u'-' || c == u'+') {
      ++p.pos;
      const double v = factor(p);
      return c == u'-' ? -v : v;
    }
    if (c == u'(') {
      ++p.pos;
      const double v = expression(p);
      skip(p);
      if (p.pos >= p.text.size() || p.text.at(p.pos) != u')') return fail(p);
      ++p.pos;
      return v;
    }
    if (c.isDigit() || c == u'.') {
      qsizetype end = p.pos;
      while (end < p.text.size() && (p.text.at(end).isDigit() || p.text.at(end) == u'.')) ++end;
      bool ok = false;
      const double v = p.text.mid(p.pos, end - p.pos).toDouble(&ok);
      p.pos = end;
      return ok ? v : fail(p);
    }
    // The bracket is part of the test, so SUMIF and other names starting alike do not match; they
    // are no references either and fail below.
    if (p.text.mid(p.pos).startsWith(u"SUM(", Qt::CaseInsensitive)) {
      p.pos += 4;
      double sum = 0;
      for (;;) {
        // Each round reads one argument, then needs a comma or the closing bracket. "SUM()" fails,
        // as the first argument finds nothing to read.
        sum += argument(p);
        skip(p);
        if (p.failed || p.pos >= p.text.size()) return fail(p);
        if (p.text.at(p.pos) == u')') break;
        if (p.text.at(p.pos) != u',') return fail(p);
        ++p.pos;
      }
      ++p.pos;
      return sum;
    }
    if (const auto ref = reference(p)) return number(*ref, p);
    return fail(p);
  }

  // A SUM argument: a range (its numbers added, other cells left out) or an expression.
  double argument(Parse &p) {
    skip(p);
    const qsizetype start = p.pos;
    if (const auto first = reference(p)) {
      if (p.pos < p.text.size() && p.text.at(p.pos) == u':') {
        ++p.pos;
        const auto last = reference(p);
        if (!last) return fail(p);
        // The corners may be written in any order, so B4:B2 covers the same cells as B2:B4.
        const qint64 top = std::min(first->row, last->row), bottom = std::max(first->row, last->row);
        const qint64 left = std::min(first->col, last->col), right = std::max(first->col, last->col);
        // Checked before the loop, since a short formula can name a range of billions of cells.
        if ((bottom - top + 1) * (right - left + 1) > 1'000'000) return fail(p);
        double sum = 0;
        for (qint64 r = top; r <= bottom; ++r) {
          for (qint64 col = left; col <= right; ++col) {
            const Coord c{r, col};
            if (!m_cells.contains(c) && !m_formulas.contains(c)) continue;
            const std::optional<QString> text = cellText(c);
            // A formula in the range without a result fails the whole sum, which would otherwise
            // come out too small. Plain text is passed over: 3, "n/a" and 5 add up to 8.
            if (!text) return fail(p);
            bool ok = false;
            const double v = text->trimmed().toDouble(&ok);
            if (ok) sum += v;
          }
        }
        return sum;
      }
      // No range after all: the reference may begin an expression such as A1*2, so it is read
      // again from its start.
      p.pos = start;
    }
    return expression(p);
  }

  const QHash<Coord, QString> &m_cells;
  const QHash<Coord, QString> &m_formulas;
  QHash<Coord, std::optional<QString>> m_done;
  QSet<Coord> m_visiting;
  qint64 m_steps = 0;
};

Sheet readSheet(const QByteArray &bytes, const QStringList &shared) {
  // Searched anywhere in the formula, so a prefix before the function name does no harm; the first
  // quoted argument is the picture name.
  static const QRegularExpression dispimg(QStringLiteral(R"re(DISPIMG\(\s*"([^"]+)")re"));
  Sheet sheet;
  // The cell being read. It stays empty when the cell has no valid reference, and the end of that
  // cell then stores nothing.
  std::optional<Coord> current;
  QString type, value, formula, buffer, reading;
  QList<Segment> inlineSegments;
  bool inRunProps = false;
  Style style;
  walkXml(bytes, {[&](const QString &n, const Attributes &a) {
                    if (n == u"c") {
                      current = a.contains(QStringLiteral("r")) ? fromReference(a.value(QStringLiteral("r"))) : std::nullopt;
                      type = a.value(QStringLiteral("t"));
                      value.clear();
                      formula.clear();
                      inlineSegments.clear();
                    } else if (n == u"v" || n == u"f") {
                      reading = n;
                      buffer.clear();
                    } else if (n == u"t") {
                      // Inline text counts only inside a cell.
                      if (current) {
                        reading = n;
                        buffer.clear();
                      }
                    } else if (n == u"r") {
                      if (current) style = Style{};
                    } else if (n == u"rPr") {
                      inRunProps = true;
                    } else if (n == u"mergeCell") {
                      const QStringList parts = a.value(QStringLiteral("ref")).split(u':', Qt::SkipEmptyParts);
                      // A usable merge names two corners, the second not above the first; others
                      // are dropped.
                      if (parts.size() != 2) return;
                      const auto first = fromReference(parts.at(0));
                      const auto second = fromReference(parts.at(1));
                      if (first && second && second->row >= first->row)
                        sheet.merges.append({first->row, first->col, second->row, second->col});
                    } else if (inRunProps) {
                      applyRunProperty(n, a, style);
                    }
                  },
                  [&](QStringView text) {
                    if (!reading.isEmpty()) buffer += text;
                  },
                  [&](const QString &n) {
                    if (n == u"v") {
                      value = buffer;
                      reading.clear();
                    } else if (n == u"f") {
                      formula = buffer;
                      reading.clear();
                    } else if (n == u"t" && reading == u"t") {
                      inlineSegments.append({style, buffer});
                      reading.clear();
                    } else if (n == u"r") {
                      style = Style{};
                    } else if (n == u"rPr") {
                      inRunProps = false;
                    } else if (n == u"c" && current) {
                      // Judged at the end of the cell, when formula, value and type are all known.
                      // A picture formula is never taken for a total.
                      const QRegularExpressionMatch match = dispimg.match(formula);
                      if (match.hasMatch()) sheet.dispImages.insert(*current, match.captured(1));
                      else if (!formula.isEmpty() && isFormulaOverRowsAbove(formula, current->row + 1))
                        sheet.computedOverAbove.insert(*current);
                      QString text;
                      // A shared string cell holds an index into the list. One that is malformed
                      // or out of range leaves the cell empty.
                      if (type == u"s") {
                        bool ok = false;
                        const qint64 index = value.toLongLong(&ok);
                        if (ok && value == value.trimmed() && index >= 0 && index < shared.size()) text = shared.at(index);
                      } else if (type == u"inlineStr") {
                        text = richTextMarkup(inlineSegments);
                      } else if (type == u"b") {
                        text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                      } else if (type == u"e") {
                      } else if (!sheet.dispImages.contains(*current)) {
                        text = value;
                      }
                      // A formula without a stored result is kept for the evaluator. String and
                      // error types are left out, as their text does not come from arithmetic.
                      if (!formula.isEmpty() && value.isEmpty() && !match.hasMatch() && type != u"s" &&
                          type != u"inlineStr" && type != u"e")
                        sheet.unvalued.insert(*current, formula);
                      // Both limits are tested while streaming, so an oversized sheet is refused
                      // before all of its cells are in memory.
                      if (sheet.unvalued.size() > 2 * StoryboardTableImport::kMaxColumns * StoryboardTableImport::kMaxRows)
                        failTableTooLarge();
                      if (!text.trimmed().isEmpty()) {
                        sheet.cells.insert(*current, text);
                        if (sheet.cells.size() > 2 * StoryboardTableImport::kMaxColumns * StoryboardTableImport::kMaxRows)
                          failTableTooLarge();
                      }
                      current.reset();
                    }
                  }});
  return sheet;
}

// Picture anchors of one drawing part: from-cell and relationship id.
QList<QPair<Coord, QString>> readDrawing(const QByteArray &bytes) {
  // Anchor positions count from zero already, so unlike cell references they become a Coord
  // without subtracting one.
  QList<QPair<Coord, QString>> anchors;
  bool inAnchor = false, inFrom = false;
  qint64 row = 0, col = 0;
  QString reading, buffer;
  std::optional<QString> embed;
  walkXml(bytes, {[&](const QString &n, const Attributes &a) {
                    if (n == u"twoCellAnchor" || n == u"oneCellAnchor") {
                      inAnchor = true;
                      embed.reset();
                      row = col = 0;
                    } else if (n == u"from") {
                      // The end corner of an anchor uses row and col elements too; only those
                      // inside from place the picture.
                      inFrom = true;
                    } else if ((n == u"row" || n == u"col") && inFrom) {
                      reading = n;
                      buffer.clear();
                    } else if (n == u"blip" && inAnchor) {
                      embed = a.contains(QStringLiteral("embed")) ? std::optional(a.value(QStringLiteral("embed"))) : std::nullopt;
                    }
                  },
                  [&](QStringView text) {
                    if (!reading.isEmpty()) buffer += text;
                  },
                  [&](const QString &n) {
                    if ((n == u"row" || n == u"col") && !reading.isEmpty()) {
                      bool ok = false;
                      qint64 v = buffer.trimmed().toLongLong(&ok);
                      // An unreadable or negative position falls back to 0, and a large one is
                      // held to the sheet's size, so a bad anchor still yields a bounded cell.
                      if (!ok || v < 0) v = 0;
                      (n == u"row" ? row : col) = std::min(v, n == u"row" ? kSheetRows : kSheetColumns);
                      reading.clear();
                    } else if (n == u"from") {
                      inFrom = false;
                    } else if (n == u"twoCellAnchor" || n == u"oneCellAnchor") {
                      // Anchors without an embedded picture, such as charts, are passed over.
                      if (embed) anchors.append({Coord{row, col}, *embed});
                      inAnchor = false;
                    }
                  }});
  return anchors;
}

}  // namespace

// The title given here is only a fallback: buildTable uses it when no text above the header
// provides one. A missing workbook or sheet part throws Failure, while missing strings, drawings
// or cell images just leave their cells without that content.
ReaderResult readXlsx(const OfficeZip &zip, const QString &title) {
  const QString workbookPath = QStringLiteral("xl/workbook.xml");
  const std::optional<QByteArray> workbook = zip.entryData(workbookPath);
  if (!workbook) throw Failure(openFailureText());
  const QHash<QString, QString> workbookRels = relationships(zip, workbookPath);
  QString sheetPath;
  for (const XmlElement &element : collectElements(*workbook)) {
    // Only the first sheet in workbook order is read, whatever its part is called; its r:id
    // attribute arrives as "id".
    if (element.name != u"sheet") continue;
    const auto id = element.attributes.constFind(QStringLiteral("id"));
    if (id == element.attributes.constEnd() || !workbookRels.contains(*id)) throw Failure(emptySheetText());
    sheetPath = workbookRels.value(*id);
    break;
  }
  if (sheetPath.isEmpty()) throw Failure(emptySheetText());
  const std::optional<QByteArray> sheetBytes = zip.entryData(sheetPath);
  if (!sheetBytes) throw Failure(emptySheetText());

  QStringList shared;
  // Must come before readSheet, which resolves string indexes as it goes.
  if (const auto bytes = optionalPart(zip, QStringLiteral("xl/sharedStrings.xml"))) shared = readSharedStrings(*bytes);
  Sheet sheet = readSheet(*sheetBytes, shared);
  // Formulas stored without their results are computed where they can be; the rest are named.
  QList<Coord> unvalued;
  {
    FormulaEvaluator evaluator(sheet.cells, sheet.unvalued);
    // Results are set aside until the loop ends, because the evaluator reads sheet.cells while it
    // runs. A formula that comes out empty is neither stored nor reported.
    QHash<Coord, QString> computed;
    for (auto it = sheet.unvalued.constBegin(); it != sheet.unvalued.constEnd(); ++it) {
      const std::optional<QString> v = evaluator.value(it.key());
      if (!v) unvalued.append(it.key());
      else if (!v->trimmed().isEmpty()) computed.insert(it.key(), *v);
    }
    sheet.cells.insert(computed);
  }

  QHash<Coord, QStringList> pictures;
  for (const QString &target : relationships(zip, sheetPath)) {
    // A sheet also relates to parts such as comments and links; only drawing parts in XML can hold
    // picture anchors.
    if (!target.contains(QStringLiteral("drawings/")) || !target.endsWith(QStringLiteral(".xml"))) continue;
    const auto drawing = optionalPart(zip, target);
    if (!drawing) continue;
    const QHash<QString, QString> drawingRels = relationships(zip, target);
    for (const auto &[coord, embed] : readDrawing(*drawing))
      if (drawingRels.contains(embed)) pictures[coord].append(drawingRels.value(embed));
  }
  if (const auto cellImages = optionalPart(zip, QStringLiteral("xl/cellimages.xml"))) {
    const QHash<QString, QString> rels = relationships(zip, QStringLiteral("xl/cellimages.xml"));
    QHash<QString, QString> byName;
    std::optional<QString> name;
    for (const XmlElement &e : collectElements(*cellImages)) {
      // The flat element list has no nesting, so the name is cleared at each cellImage; a picture
      // without a name would otherwise take over the one before it.
      if (e.name == u"cellImage") name.reset();
      else if (e.name == u"cNvPr")
        name = e.attributes.contains(QStringLiteral("name")) ? std::optional(e.attributes.value(QStringLiteral("name"))) : std::nullopt;
      else if (e.name == u"blip" && name && e.attributes.contains(QStringLiteral("embed")) &&
               rels.contains(e.attributes.value(QStringLiteral("embed"))))
        byName.insert(*name, rels.value(e.attributes.value(QStringLiteral("embed"))));
    }
    for (auto it = sheet.dispImages.constBegin(); it != sheet.dispImages.constEnd(); ++it)
      if (byName.contains(*it)) pictures[it.key()].append(byName.value(*it));
  }

  // Pictures alone make no table: without any text there is no row to start from, and the document
  // carries only its title.
  if (sheet.cells.isEmpty()) {
    ReaderResult result;
    result.document.title = title;
    return result;
  }
  // The table spans from the topmost row holding a value to the lowest row used by a value or a
  // picture, and from column A to the right-most used column.
  qint64 topRow = std::numeric_limits<qint64>::max();
  qint64 lastRow = 0, lastCol = 0;
  for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
    topRow = std::min(topRow, it.key().row);
    lastRow = std::max(lastRow, it.key().row);
    lastCol = std::max(lastCol, it.key().col);
  }
  for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
    lastRow = std::max(lastRow, it.key().row);
    lastCol = std::max(lastCol, it.key().col);
  }
  // Tested before any row is built, since one far-off value or picture would stretch the grid to
  // its position.
  if (lastCol + 1 > StoryboardTableImport::kMaxColumns || lastRow - topRow + 1 > kMaxTableRows) failTableTooLarge();

  // A merged range gives the text and pictures of its top cell to every row below it, down its
  // left column and only inside the table. No more is spread than the largest table holds, so
  // overlapping or repeated merges cannot multiply a cell without end.
  QHash<Coord, QString> cells = sheet.cells;
  // A table of 10 rows and 4 columns allows a spread of about 40 entries.
  const qint64 spreadLimit = (lastRow - topRow + 1) * (lastCol + 1);
  qint64 spread = 0;
  QSet<Merge> seenMerges;
  for (const Merge &merge : sheet.merges) {
    if (spread > spreadLimit) break;
    // A repeated merge would append the same pictures to its rows a second time.
    if (seenMerges.contains(merge)) continue;
    seenMerges.insert(merge);
    const Coord top{merge.top, merge.left};
    const QStringList topPictures = pictures.value(top);
    // Read from the original cells, not the spread copy, so text filled in by one merge is not
    // carried on by another.
    const QString topText = sheet.cells.value(top);
    if (topPictures.isEmpty() && topText.isEmpty()) continue;
    // Starts below the top cell, which already has its content, and stays inside the table. For
    // A3:A6 the zero-based rows are 3 to 5; a merge one row high gives an empty loop.
    const qint64 first = std::max(merge.top + 1, topRow), last = std::min(merge.bottom, lastRow);
    for (qint64 r = first; r <= last && spread <= spreadLimit; ++r) {
      const Coord below{r, merge.left};
      if (!topPictures.isEmpty()) pictures[below] += topPictures;
      // A cell with its own text keeps it, while pictures are added to those already there.
      if (!topText.isEmpty() && !sheet.cells.contains(below)) cells.insert(below, topText);
      // Counts at least one per row, so merges that carry only text use up the limit too.
      spread += std::max<qint64>(1, topPictures.size());
    }
  }

  // A row merged across the whole table: a heading.
  QSet<qint64> headingRows;
  // In a table of one column every such merge would span the full width, so none is taken as a
  // heading there.
  for (const Merge &merge : sheet.merges)
    if (lastCol > 0 && merge.top == merge.bottom && merge.left == 0 && merge.right >= lastCol) headingRows.insert(merge.top);
  QList<FeishuDocImport::Document::Row> table;
  QSet<qsizetype> headings;
  QSet<qint64> totals;
  table.reserve(lastRow - topRow + 1);
  for (qint64 r = topRow; r <= lastRow; ++r) {
    FeishuDocImport::Document::Row row;
    QStringList plain;
    QList<bool> computed;
    bool hasPictures = false;
    // Each row gets the same number of entries in cells and images, one per column from A, so the
    // two lists stay parallel.
    for (qint64 c = 0; c <= lastCol; ++c) {
      row.cells << cells.value(Coord{r, c});
      row.images << pictures.value(Coord{r, c});
      plain << plainText(row.cells.last());
      computed << sheet.computedOverAbove.contains(Coord{r, c});
      hasPictures = hasPictures || !row.images.last().isEmpty();
    }
    // Totals rows are dropped before the table is handed on; their sheet rows are remembered so
    // that their formulas are not reported below.
    if (isTotalsRow(plain, computed, hasPictures)) {
      totals.insert(r);
      continue;
    }
    // Headings are listed by index in the table, not by sheet row, and the two drift apart. With
    // the table starting at row 2 and a totals row 5 left out, sheet row 7 has index 4.
    if (headingRows.contains(r)) headings.insert(table.size());
    table << row;
  }
  ReaderResult result = buildTable(zip, table, std::nullopt, title, headings);
  // The cells came out of a hash in arbitrary order; sorting names them row by row, left to right.
  std::sort(unvalued.begin(), unvalued.end(),
            [](const Coord &a, const Coord &b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
  QStringList names;
  // Only cells that reach the table are named: those inside its bounds and not on a dropped totals
  // row.
  for (const Coord &c : std::as_const(unvalued))
    if (c.row >= topRow && c.row <= lastRow && c.col <= lastCol && !totals.contains(c.row)) names << referenceName(c);
  if (!names.isEmpty()) {
    const qsizetype count = names.size();
    // The count is taken before the list is cut, so 14 cells show ten names and "…" but are still
    // reported as 14.
    if (count > 10) names = names.mid(0, 10) << QStringLiteral("…");
    result.notices << qvtr("%lld 个单元格的公式没有保存计算结果，导入后是空的：%@", qint64(count),
                           names.join(QStringLiteral("、")));
  }
  return result;
}

}  // namespace OfficeStoryboardImport
