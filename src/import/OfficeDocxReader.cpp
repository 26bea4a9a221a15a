/*
 * Turns the first top-level table of a Word document into a ReaderResult. readDocx takes the main
 * part and its relationships from the package, and DocxTableReader walks the XML once: text
 * segments become paragraphs, paragraphs cell lines, cells rows, and rows the grid. A second pass
 * over the grid copies merged cells down. readDocx then pads the rows to one width, notes heading
 * rows, drops totals rows and hands the rest to buildTable.
 */
#include "import/OfficeStoryboardImport.h"

#include "import/StoryboardTableImport.h"
#include "platform/Tr.h"


namespace OfficeStoryboardImport {

namespace {



bool isBlankLine(const QString &line) {
  for (const QChar c : line)
    if (c != u'\t' && c.category() != QChar::Separator_Space) return false;
  return true;
}

// One pass over word/document.xml collecting the grid of the first top-level table.
class DocxTableReader {
public:
  struct Cell {
    QString text;
    QStringList images;
    int span = 1;
    // Unset for an unmerged cell, else "restart" at the top of a merged block and "continue" below
    // it.
    std::optional<QString> merge;
    bool computedOverAbove = false;  // a formula field over the rows above (a totals cell)
  };

  QList<QList<Cell>> grid;
  std::optional<QString> title;

  explicit DocxTableReader(QHash<QString, QString> rels) : m_rels(std::move(rels)) {}

  void read(const QByteArray &bytes) {
    walkXml(bytes, {[this](const QString &n, const Attributes &a) { start(n, a); },
                    [this](QStringView text) {
                      if (m_inText) m_textBuffer += text;
                      if (m_inInstruction) m_instruction += text;
                    },
                    [this](const QString &n) { end(n); }});
    // Runs from the top down so that text travels through a tall block: in one of three rows, the
    // second copies the first, and the third then copies the filled second.
    for (qsizetype r = 1; r < grid.size(); ++r) {
      for (qsizetype c = 0; c < grid[r].size(); ++c) {
        Cell &cell = grid[r][c];
        // A vertically merged cell shows the text and pictures of the block's first cell.
        if (cell.merge == u"continue" && c < grid[r - 1].size()) {
          cell.text = grid[r - 1][c].text;
          cell.images = grid[r - 1][c].images;
        }
      }
    }
  }

private:
  // True directly in the first table, not in one nested in its cells. Rows and cells are opened
  // and closed under this test, so nested ones add nothing to the grid themselves.
  bool inFirst() const { return m_tablesSeen == 1 && m_tableDepth == 1; }
  // Also true in nested tables, whose paragraphs and pictures therefore join the enclosing cell.
  bool withinFirst() const { return m_tablesSeen == 1 && m_tableDepth >= 1; }

  void start(const QString &name, const Attributes &a) {
    if (name == u"tbl") {
      // Counts top-level tables only: the depth becomes 1 just when a table opens outside any
      // other.
      if (++m_tableDepth == 1) ++m_tablesSeen;
    } else if (name == u"tr") {
      if (inFirst()) m_row.clear();
    } else if (name == u"tc") {
      if (inFirst()) {
        m_cell = Cell{};
        m_lines.clear();
      }
    } else if (name == u"gridSpan") {
      if (withinFirst()) {
        bool ok = false;
        const qint64 span = a.contains(QStringLiteral("val")) ? a.value(QStringLiteral("val")).toLongLong(&ok) : 1;
        // Capped one past the column limit, not at it: a huge span still trips the size check at
        // the end of the cell, yet cannot make the filling loop there run for millions of cells. A
        // missing or unreadable value, or one below 2, gives 1.
        m_cell.span = (!ok || span < 2) ? 1 : int(std::min<qint64>(span, StoryboardTableImport::kMaxColumns + 1));
      }
    } else if (name == u"vMerge") {
      // A vMerge without a value continues the block above.
      if (withinFirst())
        m_cell.merge = a.value(QStringLiteral("val")) == u"restart" ? QStringLiteral("restart") : QStringLiteral("continue");
    } else if (name == u"p") {
      m_segments.clear();
      m_bullet = false;
    } else if (name == u"numPr") {
      m_bullet = true;
    } else if (name == u"r") {
      // A new run starts from a plain style and takes over only the link of the hyperlink around
      // it.
      m_style = Style{};
      m_style.link = m_link;
    } else if (name == u"rPr") {
      m_inRunProps = true;
    } else if (m_inRunProps && name == u"b") {
      m_style.bold = isOn(a);
    } else if (m_inRunProps && name == u"i") {
      m_style.italic = isOn(a);
    } else if (m_inRunProps && (name == u"strike" || name == u"dstrike")) {
      m_style.strike = isOn(a);
    } else if (m_inRunProps && name == u"color") {
      m_style.color = colorKey(a.contains(QStringLiteral("val")) ? std::optional(a.value(QStringLiteral("val")))
                                                                   : std::nullopt,
                               false);
    } else if (m_inRunProps && name == u"highlight") {
      m_style.background = colorKey(highlightRGB(a.value(QStringLiteral("val"))), true);
    } else if (m_inRunProps && name == u"shd") {
      // Shading is used only while no background is set, and a highlight read later replaces it.
      if (!m_style.background)
        m_style.background = colorKey(
            a.contains(QStringLiteral("fill")) ? std::optional(a.value(QStringLiteral("fill"))) : std::nullopt, true);
    } else if (name == u"hyperlink") {
      const auto id = a.constFind(QStringLiteral("id"));
      m_link = (id != a.constEnd() && m_rels.contains(*id)) ? std::optional(m_rels.value(*id)) : std::nullopt;
    } else if (name == u"t") {
      m_inText = true;
      m_textBuffer.clear();
    } else if (name == u"instrText") {
      m_inInstruction = true;
      m_instruction.clear();
    } else if (name == u"fldSimple") {
      if (inFirst() || withinFirst()) noteField(a.value(QStringLiteral("instr")));
    } else if (name == u"tab") {
      m_segments.append({m_style, QStringLiteral(" ")});
    } else if (name == u"br" || name == u"cr") {
      m_segments.append({m_style, QStringLiteral("\n")});
    } else if (name == u"blip" || name == u"imagedata") {
      if (withinFirst() && !a.isEmpty()) {
        // A DrawingML blip names its picture by embed, the older VML imagedata by id. Ids without
        // a relationship are dropped, and a picture repeated within a cell is listed once.
        const QString id = a.contains(QStringLiteral("embed")) ? a.value(QStringLiteral("embed")) : a.value(QStringLiteral("id"));
        const auto target = m_rels.constFind(id);
        if (target != m_rels.constEnd() && !m_cell.images.contains(*target)) m_cell.images.append(*target);
      }
    }
  }

  // A field whose instruction is a formula over the rows above marks the cell.
  void noteField(const QString &instruction) {
    // The row being built is not in the grid yet, so its 1-based number is the grid size plus one:
    // with three rows done it is row 4, and =SUM(C2:C3) marks the cell.
    const QString formula = instruction.trimmed();
    if (m_tablesSeen == 1 && m_tableDepth >= 1 && formula.startsWith(u'=') &&
        isFormulaOverRowsAbove(formula, qint64(grid.size()) + 1))
      m_cell.computedOverAbove = true;
  }

  void end(const QString &name) {
    if (name == u"instrText") {
      m_inInstruction = false;
      noteField(m_instruction);
    } else if (name == u"t") {
      m_inText = false;
      m_segments.append({m_style, m_textBuffer});
    } else if (name == u"rPr") {
      m_inRunProps = false;
    } else if (name == u"hyperlink") {
      m_link.reset();
    } else if (name == u"p") {
      // The title is the first paragraph with text before any table; later paragraphs outside the
      // first table are ignored.
      if (m_tablesSeen == 0) {
        if (!title) {
          const QString text = plainText(markupText(m_segments));
          if (!text.isEmpty()) title = text;
        }
      } else if (withinFirst()) {
        const QString text = markupText(m_segments);
        // An empty list item gets no dash, so it still counts as blank when the cell's outer lines
        // are trimmed.
        m_lines.append(m_bullet && !text.isEmpty() ? QStringLiteral("- ") + text : text);
      }
    } else if (name == u"tc") {
      if (inFirst()) {
        while (!m_lines.isEmpty() && isBlankLine(m_lines.last())) m_lines.removeLast();
        while (!m_lines.isEmpty() && isBlankLine(m_lines.first())) m_lines.removeFirst();
        m_cell.text = m_lines.join(u'\n');
        m_row.append(m_cell);
        // Keeps later cells in their grid columns: a span of 3 adds the cell and two empty ones.
        // The fillers carry the merge state too, so in a continued block they copy the fillers
        // above.
        for (int k = 1; k < m_cell.span; ++k) m_row.append(Cell{{}, {}, 1, m_cell.merge, false});
        if (m_row.size() > StoryboardTableImport::kMaxColumns) failTableTooLarge();
      }
    } else if (name == u"tr") {
      if (inFirst()) {
        grid.append(m_row);
        // Room for title rows, blank rows and repeated header rows; the shots are counted
        // against the limit once the header is known.
        if (grid.size() > kMaxTableRows) failTableTooLarge();
      }
    } else if (name == u"tbl") {
      --m_tableDepth;
    }
  }

  QHash<QString, QString> m_rels;
  int m_tableDepth = 0;
  int m_tablesSeen = 0;
  QList<Cell> m_row;
  Cell m_cell;
  QStringList m_lines;
  QList<Segment> m_segments;
  Style m_style;
  bool m_inRunProps = false;
  std::optional<QString> m_link;
  bool m_bullet = false;
  bool m_inText = false;
  QString m_textBuffer;
  bool m_inInstruction = false;
  QString m_instruction;
};

}  // namespace

ReaderResult readDocx(const OfficeZip &zip, const QString &fallbackTitle) {
  const QString main = QStringLiteral("word/document.xml");
  const std::optional<QByteArray> bytes = zip.entryData(main);
  if (!bytes) throw Failure(openFailureText());
  DocxTableReader reader(relationships(zip, main));
  reader.read(*bytes);

  // The widest row sets the column count; shorter rows are filled up with empty cells below.
  qsizetype width = 0;
  for (const auto &row : std::as_const(reader.grid)) width = std::max(width, row.size());
  QList<FeishuDocImport::Document::Row> table;
  QSet<qsizetype> headings;
  table.reserve(reader.grid.size());
  // The heading test needs a width above 1, or each row with text in a one-column table would
  // pass. In a table four columns wide, a first cell with text and a span of 4 qualifies.
  for (const auto &row : std::as_const(reader.grid)) {
    // One cell spanning the whole table: a heading.
    if (width > 1 && !row.isEmpty() && row.first().span >= width && !plainText(row.first().text).isEmpty())
      headings.insert(table.size());
    FeishuDocImport::Document::Row out;
    QStringList plain;
    QList<bool> computed;
    bool hasPictures = false;
    for (qsizetype c = 0; c < width; ++c) {
      out.cells << (c < row.size() ? row.at(c).text : QString());
      out.images << (c < row.size() ? row.at(c).images : QStringList());
      plain << plainText(out.cells.last());
      computed << (c < row.size() && row.at(c).computedOverAbove);
      hasPictures = hasPictures || !out.images.last().isEmpty();
    }
    // Without this, a sum below the table would be imported as a shot.
    if (isTotalsRow(plain, computed, hasPictures)) continue;
    table << out;
  }
  return buildTable(zip, table, reader.title, fallbackTitle, headings);
}

}  // namespace OfficeStoryboardImport
