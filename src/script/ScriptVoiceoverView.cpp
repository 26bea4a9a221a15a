#include "script/ScriptVoiceoverView.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/MarkdownPlainText.h"
#include "richtext/ShotMarkdown.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptViewKit.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

namespace {

// The dynamic colour of the active line's bar.
QColor activeBarColor() { return Theme::instance().isDark() ? QColor(0xD1, 0xA4, 0x81) : QColor(0x93, 0x62, 0x43); }

// How a line is set out: its margins, the gap between its parts, the widths of the number and the
// arrow, and the pixel size of its words.
struct LineLook {
  bool compact;
  int hMargin() const { return compact ? 8 : 14; }
  int vMargin() const { return compact ? 7 : 11; }
  int gap() const { return compact ? 10 : 18; }
  int numberWidth() const { return compact ? 34 : 40; }
  static constexpr int arrowWidth = 12;
  qreal textPt() const { return compact ? 13 : 15; }
  int arrowPx() const { return compact ? 9 : 10; }
  QFont numberFont() const {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(compact ? 11 : 12);
    mono.setWeight(QFont::Medium);
    return mono;
  }
  // The width left to the words of a line `width` wide.
  int textWidth(int width) const { return std::max(0, width - 2 * hMargin() - numberWidth() - arrowWidth - 2 * gap()); }
};

// The styled text of a line with markup, as the rich text its label shows.
QString styledHtml(const QString &text, const LineLook &look) {
  const AttributedText styled = ShotMarkdown::cellText(text, ShotMarkdown::Design::standard, ThemeColors::textPrimary(),
                                                       look.textPt(), QFont::Normal);
  return styled.toDocument()->toHtml();
}

class DialogueLine final : public QWidget {
public:
  // `html`: the styled text of a line with markup (empty: plain text).
  DialogueLine(const VoiceoverSegment &segment, const QString &html, int rowIndex, bool compact, bool active,
               std::function<void()> onTap, QWidget *parent)
      : QWidget(parent), m_row(rowIndex), m_compact(compact), m_active(active), m_onTap(std::move(onTap)) {
    const LineLook look{compact};
    setToolTip(qvtr("在分镜表中打开这个镜头"));
    setAccessibleName(segment.shotNumber);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // Tab reaches each line; Space or Return opens its shot
    // A button to assistive technology: pressing it opens the shot, as a click does.
    static const KitAccessibility::Control traits{.role = QAccessible::Button, .press = [](QWidget *w) {
      if (const auto &tap = static_cast<DialogueLine *>(w)->m_onTap) tap();
    }};
    KitAccessibility::describe(this, traits);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.hMargin(), look.vMargin(), look.hMargin(), look.vMargin());
    row->setSpacing(look.gap());
    m_number = label(segment.shotNumber, 0, QFont::Medium, Role::textTertiary, this, 0.7);
    m_number->setFont(look.numberFont());
    m_number->setFixedWidth(look.numberWidth());
    m_number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(m_number, 0, Qt::AlignTop);
    auto *text = new QLabel(this);
    text->setWordWrap(true);
    // The whole row is the click area, the text included.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setTextFormat(html.isEmpty() ? Qt::PlainText : Qt::RichText);
    text->setText(html.isEmpty() ? segment.text : html);
    QFont f = text->font();
    f.setPixelSize(qRound(look.textPt()));
    text->setFont(f);
    ScriptViewKit::setRole(text, Role::textPrimary);
    row->addWidget(text, 1);
    m_arrow = new QLabel(this);
    m_arrow->setFixedWidth(LineLook::arrowWidth);
    row->addWidget(m_arrow, 0, Qt::AlignTop);
    setHover(false);
  }

  int row() const { return m_row; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const MotionValue *fill = Motion::find(this, "hover");
    if (const qreal h = fill ? fill->value() : (m_hover ? 1 : 0); h > 0) {
      QPainterPath path;
      const qreal r = m_compact ? 8 : 10;
      path.addRoundedRect(QRectF(rect()), r, r);
      p.fillPath(path, ThemeColors::color(Role::fillHover, 0.7 * h));
    }
    const MotionValue *shown = Motion::find(this, "active");
    if (const qreal a = shown ? shown->value() : (m_active ? 1 : 0); a > 0) {
      QPainterPath bar;
      bar.addRoundedRect(QRectF(0, 4, 2, height() - 8), 1, 1);
      QColor c = activeBarColor();
      c.setAlphaF(c.alphaF() * a);
      p.fillPath(bar, c);
    }
  }

public:
  // The active bar fades in or out, easing in and out over 0.2 s when `animated`.
  void setActive(bool active, bool animated) {
    if (active == m_active) return;
    m_active = active;
    Motion::value(this, "active", active ? 0 : 1, [this](qreal) { update(); })
        ->animateTo(active ? 1 : 0, animated ? MotionCurve::easeInOut(200) : MotionCurve::instant());
  }

protected:
  void enterEvent(QEnterEvent *) override { setHover(true); }
  void leaveEvent(QEvent *) override { setHover(false); }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent *event) override {
    const int key = event->key();
    if (!(event->modifiers() & ~Qt::KeypadModifier) && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (m_onTap) m_onTap();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  void setHover(bool hover) {
    // The row's fill eases in and out over 0.12 s (made on the first hover).
    if (hover != m_hover || Motion::find(this, "hover"))
      Motion::value(this, "hover", m_hover ? 1 : 0, [this](qreal) { update(); })->animateTo(hover ? 1 : 0, MotionCurve::easeOut(120));
    m_hover = hover;
    ScriptViewKit::setRole(m_number, Role::textTertiary, hover ? 1.0 : (m_compact ? 0.7 : 0.65));
    m_arrow->setPixmap(hover ? Symbols::pixmap(QStringLiteral("arrow.up.forward"), LineLook{m_compact}.arrowPx(),
                                               ThemeColors::textTertiary(), devicePixelRatioF())
                             : QPixmap());
    update();
  }

  int m_row;
  bool m_compact;
  bool m_active;
  bool m_hover = false;
  std::function<void()> m_onTap;
  QLabel *m_number = nullptr;
  QLabel *m_arrow = nullptr;
};

}  // namespace

// Time a turn of the event loop spends measuring lines; and the time a layout's question of the
// height at another width may take (the rest guessed: a list of many lines is seldom shown there).
constexpr qint64 kMeasureSliceNs = 6'000'000;
constexpr qint64 kAskedMeasureNs = 1'000'000;

// The list's column: every line's place worked out from its measured words, line widgets only for
// the rows in and near sight (and a focused one), stacked as a box layout would stack them.
class VoiceoverColumn final : public QWidget {
public:
  VoiceoverColumn(ScriptVoiceoverView *view, bool compact, QWidget *parent)
      : QWidget(parent), m_view(view), m_look{compact} {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (!compact) {
      m_hint = label(qvtr("自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头"), 12, QFont::Normal, Role::textTertiary,
                     this, 0.7);
      m_hint->setContentsMargins(72, 0, 14, 10);
    }
    // Styled texts carry the colours of the appearance they were made in.
    connect(&Theme::instance(), &Theme::changed, this, [this] {
      for (Row &row : m_rows) row.html.clear();
      for (auto it = m_lines.begin(); it != m_lines.end();)
        it = m_rows[it->first].rich ? dropLine(it) : std::next(it);
      realize();
    });
  }

  // New segments: a row whose words are among the old ones keeps their measure.
  void setSegments(const QList<VoiceoverSegment> &segments) {
    while (!m_lines.empty()) dropLine(m_lines.begin());
    QHash<QString, Row> known;
    for (Row &row : m_rows) known.insert(row.text, std::move(row));
    m_rows.assign(segments.size(), Row{});
    for (qsizetype i = 0; i < segments.size(); ++i) {
      Row &row = m_rows[i];
      if (auto it = known.find(segments[i].text); it != known.end()) {
        row = *it;
      } else {
        row.text = segments[i].text;
        row.rich = ShotMarkdown::containsMarkup(row.text);
        row.measured = row.rich ? MarkdownPlainText::plainText(row.text) : row.text;
      }
    }
    m_laidWidth = m_askedWidth = -1;
    updateGeometry();
    realize();
  }

  QWidget *lineAt(int row) const {
    const auto it = m_lines.find(row);
    return it == m_lines.end() ? nullptr : it->second;
  }
  // The row's place in the column at its present width.
  QRect rowRect(int row) {
    layoutRows();
    const Row &r = m_rows[size_t(row)];
    return QRect(rowLeft(), r.top, rowWidth(width()), r.height);
  }
  void setActive(const std::optional<QUuid> &id, bool animated) {
    for (auto &[row, line] : m_lines) line->setActive(id && m_view->m_segments[row].shotID == *id, animated);
  }

  // Measures the guessed rows up to `last` at once, the view keeping its place.
  void measureThrough(int last) {
    layoutRows();
    measureGuessed(last, std::numeric_limits<qint64>::max());
  }

  // Makes the lines in and near sight, drops those gone out of it (unless focused).
  void realize() {
    if (!isVisible() || m_rows.empty()) return;
    layoutRows();
    QScrollArea *scroll = m_view->m_scroll;
    const int viewTop = scroll->verticalScrollBar()->value() - y();
    const int reach = std::max(100, scroll->viewport()->height() / 4);
    const int from = viewTop - reach, to = viewTop + scroll->viewport()->height() + reach;
    const auto first = std::lower_bound(m_rows.begin(), m_rows.end(), from,
                                        [](const Row &r, int y) { return r.top + r.height < y; });
    int firstRow = int(first - m_rows.begin()), lastRow = firstRow - 1;
    for (int row = firstRow; row < int(m_rows.size()) && m_rows[size_t(row)].top <= to; ++row) lastRow = row;
    for (auto it = m_lines.begin(); it != m_lines.end();)
      it = (it->first < firstRow || it->first > lastRow) && !it->second->hasFocus() ? dropLine(it) : std::next(it);
    // A made line of another height than measured moves the rows below it.
    const Place place = capturePlace();
    bool made = false, moved = false;
    for (int row = firstRow; row <= lastRow; ++row) {
      if (m_lines.count(row)) continue;
      made = true;
      moved = makeLine(row) || moved;
    }
    if (moved) {
      restack();
      reposition();
      restorePlace(place);
      realize();  // the rows in reach may have changed
    }
    if (made) m_view->revealActive();  // the active line may be made now, or have moved
  }

  // Tab and Shift+Tab step from line to line, making the next one and scrolling it into sight;
  // past the first or the last line the focus leaves the list.
  bool focusNextPrevChild(bool next) override {
    if (auto *line = dynamic_cast<DialogueLine *>(QApplication::focusWidget()); line && line->parentWidget() == this) {
      const int to = line->row() + (next ? 1 : -1);
      if (to >= 0 && to < int(m_rows.size())) {
        m_view->scrollToRow(to, false);
        realize();
        if (QWidget *target = lineAt(to)) target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return QWidget::focusNextPrevChild(next);
  }

  int heightForWidth(int width) const override { return const_cast<VoiceoverColumn *>(this)->totalFor(width); }
  QSize sizeHint() const override { return QSize(m_look.compact ? 0 : maximumWidth(), heightForWidth(width())); }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    layoutRows();
    placeLines();
    realize();
  }
  void showEvent(QShowEvent *event) override {
    QWidget::showEvent(event);
    realize();
    if (m_estimated) refineSoon();
  }

private:
  struct Row {
    QString text;
    QString measured;        // the characters its line shows (the plain text of styled words)
    bool rich = false;
    QString html;            // the styled text of a rich row, once made
    int naturalWidth = -1;   // the words on one line (-1: not measured)
    int naturalHeight = 0;
    // The heights for the last few text widths (the list is laid out with and without its scroll
    // bar, and in the page's and the companion's widths).
    std::array<std::pair<int, int>, 3> heights{{{-1, 0}, {-1, 0}, {-1, 0}}};
    int nextSlot = 0;
    int height = 0;          // at the laid-out width
    bool estimated = false;  // `height` is a guess, to be measured
    int top = 0;
    const int *known(int textWidth) const {
      for (const auto &[w, h] : heights)
        if (w == textWidth) return &h;
      return nullptr;
    }
    int setHeight(int textWidth, int h) {
      for (auto &[w, old] : heights)
        if (w == textWidth) return old = h;
      heights[size_t(nextSlot)] = {textWidth, h};
      nextSlot = (nextSlot + 1) % int(heights.size());
      return h;
    }
  };

  int outerMargin() const { return m_look.compact ? 8 : 32; }
  int topMargin() const { return m_look.compact ? 8 : 28; }
  int bottomMargin() const { return m_look.compact ? 10 : 28; }
  int spacing() const { return m_look.compact ? 2 : 4; }
  int rowLeft() const { return outerMargin(); }
  int rowWidth(int width) const { return std::max(0, width - 2 * outerMargin()); }

  QFont textFont() const {
    QFont f = font();
    f.setPixelSize(qRound(m_look.textPt()));
    return f;
  }
  const QString &htmlOf(Row &row) {
    if (row.html.isEmpty()) row.html = styledHtml(row.text, m_look);
    return row.html;
  }

  // The height of a row whose words are `textWidth` wide, as its line's layout gives it: plain
  // words as a word-wrapped label measures them, styled ones by a label of their styled text.
  int measure(Row &row, int textWidth, const QFontMetrics &fm, int fixed) {
    if (row.rich) {
      if (!m_measure) {
        m_measure = std::make_unique<QLabel>();
        m_measure->setWordWrap(true);
        m_measure->setTextFormat(Qt::RichText);
      }
      m_measure->setFont(textFont());
      m_measure->setText(htmlOf(row));
      return 2 * m_look.vMargin() + std::max(m_measure->heightForWidth(textWidth), fixed);
    }
    constexpr int flags = Qt::AlignLeft | Qt::TextWordWrap;
    if (row.naturalWidth < 0) {
      const QRect natural = fm.boundingRect(QRect(0, 0, 1 << 20, 2000), flags, row.measured);
      row.naturalWidth = natural.width();
      row.naturalHeight = natural.height();
    }
    const int words = textWidth >= row.naturalWidth ? row.naturalHeight
                                                    : fm.boundingRect(QRect(0, 0, textWidth, 2000), flags, row.measured).height();
    return 2 * m_look.vMargin() + std::max(words, fixed);
  }

  // A row's height guessed from its characters (a wide one an em, the others the average width).
  int estimate(const Row &row, int textWidth, const QFontMetrics &fm, int em, int average, int fixed) const {
    const auto linesOf = [&](int width) { return std::max(1, textWidth > 0 ? (width + textWidth - 1) / textWidth : 1); };
    int lines = 0;
    if (row.naturalWidth >= 0 && !row.measured.contains(QLatin1Char('\n'))) {
      lines = linesOf(row.naturalWidth);
    } else {
      int width = 0;
      for (const QChar c : row.measured) {
        if (c == QLatin1Char('\n')) {
          lines += linesOf(width);
          width = 0;
        } else {
          width += c.unicode() >= 0x2E80 ? em : average;
        }
      }
      lines += linesOf(width);
    }
    const int words = lines * fm.height() + (lines - 1) * std::max(0, fm.leading());
    return 2 * m_look.vMargin() + std::max(words, fixed);
  }

  // The rows' heights at `width`: measured once per text width, for up to `budgetNs`; past it
  // guessed (and measured in later turns of the event loop). `each` takes a row, its height and
  // whether the height is a guess.
  template <typename Each> void eachHeight(int width, qint64 budgetNs, Each &&each) {
    const int textWidth = m_look.textWidth(rowWidth(width));
    const QFont font = textFont();
    const QFontMetrics fm(font);
    const int fixed = std::max(QFontMetrics(m_look.numberFont()).height(), m_look.arrowPx());
    const int average = fm.averageCharWidth();
    QElapsedTimer spent;
    spent.start();
    for (Row &row : m_rows) {
      if (const int *known = row.known(textWidth)) each(row, *known, false);
      else if (spent.nsecsElapsed() < budgetNs) each(row, row.setHeight(textWidth, measure(row, textWidth, fm, fixed)), false);
      else each(row, estimate(row, textWidth, fm, font.pixelSize(), average, fixed), true);
    }
  }

  // Measures the guessed rows, a slice of time a turn of the event loop, the view keeping its
  // place.
  void refineSoon() {
    if (m_refineQueued) return;
    m_refineQueued = true;
    QTimer::singleShot(0, this, [this] { refine(); });
  }
  void refine() {
    m_refineQueued = false;
    if (!m_estimated || !isVisible() || m_laidWidth != width()) return;
    measureGuessed(int(m_rows.size()) - 1, kMeasureSliceNs);
    realize();
    m_view->revealActive();
    if (m_estimated) refineSoon();
  }

  // Measures the guessed rows up to `last` for up to `budgetNs`, the view keeping its place.
  void measureGuessed(int last, qint64 budgetNs) {
    if (!m_estimated) return;
    const Place place = capturePlace();
    const int textWidth = m_look.textWidth(rowWidth(width()));
    const QFontMetrics fm(textFont());
    const int fixed = std::max(QFontMetrics(m_look.numberFont()).height(), m_look.arrowPx());
    QElapsedTimer spent;
    spent.start();
    for (int i = 0; i <= last && i < int(m_rows.size()) && spent.nsecsElapsed() < budgetNs; ++i) {
      Row &row = m_rows[size_t(i)];
      if (!row.estimated) continue;
      row.height = row.setHeight(textWidth, measure(row, textWidth, fm, fixed));
      row.estimated = false;
      --m_estimated;
    }
    restack();
    reposition();
    restorePlace(place);
  }

  // Where the view is: the row at its top and how far into it the view begins, or at the end of
  // the list.
  struct Place {
    bool atEnd;
    int row;
    int into;
  };
  Place capturePlace() const {
    const QScrollBar *bar = m_view->m_scroll->verticalScrollBar();
    const int viewTop = bar->value() - y();
    const auto anchor = std::lower_bound(m_rows.begin(), m_rows.end(), viewTop,
                                         [](const Row &r, int top) { return r.top + r.height <= top; });
    return {bar->maximum() > 0 && bar->value() >= bar->maximum(), int(anchor - m_rows.begin()),
            anchor == m_rows.end() ? 0 : viewTop - anchor->top};
  }
  // After rows above it changed their heights: the row at the top stays where it was (the list at
  // its end stays at its end). The scroll range follows the new height at once for it. The value
  // is set from the row's new top, not moved by its change: the new range resizes the column, and
  // what that sets off may already have moved the bar.
  void restorePlace(const Place &place) {
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_view->m_scroll, &request);
    QScrollBar *bar = m_view->m_scroll->verticalScrollBar();
    if (place.atEnd) bar->setValue(bar->maximum());
    else if (place.row < int(m_rows.size())) bar->setValue(m_rows[size_t(place.row)].top + place.into + y());
  }
  int hintBlock() const { return m_hint ? m_hint->sizeHint().height() + (m_rows.empty() ? 0 : spacing()) : 0; }
  int heightOfRows(int sum) const {
    return topMargin() + hintBlock() + sum + (m_rows.empty() ? 0 : spacing() * (int(m_rows.size()) - 1)) + bottomMargin();
  }

  // The column's height at `width`, without laying the rows out at it (the layouts ask at widths
  // the column may never take).
  int totalFor(int width) {
    if (width <= 0) return m_total;
    if (width == m_laidWidth) return m_total;
    if (width != m_askedWidth) {
      int sum = 0;
      eachHeight(width, kAskedMeasureNs, [&](Row &, int h, bool) { sum += h; });
      m_askedWidth = width;
      m_askedTotal = heightOfRows(sum);
    }
    return m_askedTotal;
  }

  // The rows' heights and tops at the column's width.
  void layoutRows() {
    if (width() == m_laidWidth || width() <= 0) return;
    m_laidWidth = width();
    m_estimated = 0;
    eachHeight(width(), kMeasureSliceNs, [this](Row &row, int h, bool guessed) {
      row.height = h;
      row.estimated = guessed;
      m_estimated += guessed;
    });
    restack();
    if (m_estimated) refineSoon();
  }

  // Tops from the heights, and the column's height.
  void restack() {
    int y = topMargin();
    if (m_hint) m_hint->setGeometry(rowLeft(), y, rowWidth(width()), m_hint->sizeHint().height());
    y += hintBlock();
    for (Row &row : m_rows) {
      row.top = y;
      y += row.height + spacing();
    }
    if (!m_rows.empty()) y -= spacing();
    const int total = y + bottomMargin();
    if (total != m_total) {
      m_total = total;
      m_askedWidth = -1;
      updateGeometry();
    }
  }

  // Puts the made lines in their rows; a line taller or shorter than measured gives its row its
  // own height. True when a row's height changed.
  bool placeLines() {
    bool changed = false;
    const int width = rowWidth(this->width());
    for (auto &[row, line] : m_lines) changed = place(row, line, width) || changed;
    if (changed) {
      restack();
      reposition();
    }
    return changed;
  }
  void reposition() {
    for (auto &[row, line] : m_lines)
      line->setGeometry(rowLeft(), m_rows[size_t(row)].top, rowWidth(width()), m_rows[size_t(row)].height);
  }
  bool place(int row, QWidget *line, int width) {
    Row &r = m_rows[size_t(row)];
    const int own = line->heightForWidth(width);
    const bool changed = own > 0 && own != r.height;
    if (own > 0) {
      r.height = r.setHeight(m_look.textWidth(width), own);
      if (r.estimated) --m_estimated;
      r.estimated = false;
    }
    line->setGeometry(rowLeft(), r.top, width, r.height);
    return changed;
  }

  // Makes the line of `row` in its place, in the focus chain after the made line above it (or
  // before the one below). True when its height differs from the measure.
  bool makeLine(int row) {
    const VoiceoverSegment &segment = m_view->m_segments[row];
    Row &r = m_rows[size_t(row)];
    const QUuid id = segment.shotID;
    auto *line = new DialogueLine(segment, r.rich ? htmlOf(r) : QString(), row, m_look.compact, m_view->m_active == id,
                                  [view = m_view, id] { view->openShot(id); }, this);
    line->setProperty("qvShotID", id);
    const auto below = m_lines.lower_bound(row);
    if (below != m_lines.begin()) QWidget::setTabOrder(std::prev(below)->second, line);
    else if (below != m_lines.end())
      if (QWidget *before = below->second->previousInFocusChain(); before && before != line) QWidget::setTabOrder(before, line);
    m_lines.emplace(row, line);
    line->show();
    return place(row, line, rowWidth(width()));
  }

  std::map<int, DialogueLine *>::iterator dropLine(std::map<int, DialogueLine *>::iterator it) {
    it->second->hide();
    it->second->deleteLater();
    return m_lines.erase(it);
  }

  ScriptVoiceoverView *m_view;
  LineLook m_look;
  QLabel *m_hint = nullptr;
  std::vector<Row> m_rows;
  std::map<int, DialogueLine *> m_lines;
  std::unique_ptr<QLabel> m_measure;  // measures styled rows
  int m_laidWidth = -1;  // the rows' heights and tops are for this width
  int m_total = 0;
  int m_askedWidth = -1;  // the last width asked of heightForWidth() other than the laid one
  int m_askedTotal = 0;
  int m_estimated = 0;  // rows whose height at the laid width is a guess
  bool m_refineQueued = false;
};

ScriptVoiceoverView::ScriptVoiceoverView(Project *project, bool compact, QWidget *parent)
    : QWidget(parent), m_project(project), m_compact(compact) {
  setAccessibleName(qvtr("逐镜台词"));
  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the lines
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_host = new QWidget;
  auto *centre = new QHBoxLayout(m_host);
  centre->setContentsMargins(0, 0, 0, 0);
  m_column = new VoiceoverColumn(this, compact, m_host);
  if (!compact) m_column->setMaximumWidth(760 + 2 * 32);
  centre->addStretch(compact ? 0 : 1);
  centre->addWidget(m_column, compact ? 1 : 100);
  centre->addStretch(compact ? 0 : 1);
  m_scroll->setWidget(m_host);
  m_host->setAutoFillBackground(false);  // setWidget() turns it on
  connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
    m_column->realize();
    if (m_revealPending) revealActive();
  });
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_column, &VoiceoverColumn::realize);
  // The user's own scrolling (wheel, drag, keys) ends a reveal still waiting for the rows to settle.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_revealPending = false; });
  col->addWidget(m_scroll, 1);

  m_empty = new QWidget(this);
  auto *eb = new QVBoxLayout(m_empty);
  const QString message = qvtr("在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。");
  if (compact) {
    eb->setContentsMargins(16, 16, 16, 16);
    eb->setSpacing(8);
    eb->addWidget(label(qvtr("还没有台词"), 13, QFont::DemiBold, Role::textPrimary, m_empty));
    QLabel *m = label(message, 12, QFont::Normal, Role::textTertiary, m_empty);
    m->setWordWrap(true);
    eb->addWidget(m);
    eb->addStretch(1);
  } else {
    eb->setContentsMargins(16, 16, 16, 60);
    eb->setSpacing(10);
    eb->addStretch(1);
    auto *icon = new QLabel(m_empty);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("text.bubble"), 26, ThemeColors::color(Role::textTertiary, 0.7),
                                    devicePixelRatioF()));
    eb->addWidget(icon, 0, Qt::AlignHCenter);
    eb->addWidget(label(qvtr("还没有台词"), 15, QFont::DemiBold, Role::textPrimary, m_empty), 0, Qt::AlignHCenter);
    QLabel *m = label(message, 13, QFont::Normal, Role::textTertiary, m_empty);
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignCenter);
    m->setMaximumWidth(360);
    eb->addWidget(m, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *toTable = new ScriptPillButton(qvtr("去分镜表"), true, m_empty);
    auto *toScript = new ScriptPillButton(qvtr("去写文稿"), false, m_empty);
    connect(toTable, &QAbstractButton::clicked, this, [this] {
      if (onOpenShot) onOpenShot(nullptr);
    });
    connect(toScript, &QAbstractButton::clicked, this, [this] {
      if (onWriteScript) onWriteScript();
    });
    buttons->addStretch(1);
    buttons->addWidget(toTable);
    buttons->addWidget(toScript);
    buttons->addStretch(1);
    eb->addSpacing(6);
    eb->addLayout(buttons);
    eb->addStretch(1);
  }
  col->addWidget(m_empty, 1);
  ScriptViewKit::followTheme(this);
  rebuild();
}

void ScriptVoiceoverView::setSegments(const QList<VoiceoverSegment> &segments) {
  if (segments == m_segments) return;
  m_segments = segments;
  rebuild();
  revealActiveSoon();
}

void ScriptVoiceoverView::setActiveShot(const std::optional<QUuid> &shotID) {
  if (shotID == m_active) return;
  m_active = shotID;
  m_revealAnimated = isVisible();
  m_column->setActive(shotID, m_revealAnimated);
  revealActiveSoon();
}

void ScriptVoiceoverView::revealActiveSoon() {
  if (!m_active) return;
  m_revealPending = true;
  QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
    if (self) self->revealActive();
  });
}

int ScriptVoiceoverView::scrollToRow(int row, bool animated) {
  if (QLayout *layout = m_host->layout()) layout->activate();
  // From where a running scroll is headed; in 0.28 s ease-in-out when animated.
  QScrollBar *bar = m_scroll->verticalScrollBar();
  const MotionValue *running = Motion::find(bar, "motion-scroll");
  const int from = running && running->isRunning() ? qRound(running->target()) : bar->value();
  const QRect place = m_column->rowRect(row).translated(0, m_column->y());
  const int view = m_scroll->viewport()->height();
  int target = from;
  if (place.top() - 8 < from) target = place.top() - 8;
  else if (place.top() + place.height() + 8 > from + view) target = place.top() + place.height() + 8 - view;
  target = std::clamp(target, bar->minimum(), bar->maximum());
  if (target != from) Motion::scroll(bar, target, animated ? MotionCurve::easeInOut(280) : MotionCurve::instant());
  return target;
}

void ScriptVoiceoverView::revealActive() {
  // A hidden list has no place yet: the reveal waits for the view to show.
  if (!m_revealPending || !m_active || !isVisible() || m_revealing) return;
  const QScopedValueRollback revealing(m_revealing, true);
  const auto at = std::find_if(m_segments.cbegin(), m_segments.cend(),
                               [&](const VoiceoverSegment &s) { return s.shotID == *m_active; });
  if (at == m_segments.cend()) {
    m_revealPending = false;
    return;
  }
  const int row = int(at - m_segments.cbegin());
  m_column->measureThrough(row);  // the row's place, not a guess
  const int target = scrollToRow(row, m_revealAnimated);
  // Done once the list has its full height and the line, made (its own height, not a measure), lies
  // in the viewport where the scroll ends; until then the scroll range or the rows are still
  // settling and their change brings the next try.
  const QRect place = m_column->rowRect(row).translated(0, m_column->y());
  const QRect shown(0, place.top() - target, 1, place.height());
  const bool settled = m_host->height() >= m_host->sizeHint().height() && m_column->lineAt(row);
  if (settled && QRect(0, 0, 1, m_scroll->viewport()->height()).contains(shown)) m_revealPending = false;
}

void ScriptVoiceoverView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_revealPending) {
    m_revealAnimated = false;  // the change came while hidden
    QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
      if (self) self->revealActive();
    });
  }
}

void ScriptVoiceoverView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (m_revealPending)
    QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
      if (self) self->revealActive();
    });
}

QWidget *ScriptVoiceoverView::lineFor(const QUuid &shotID) const {
  for (qsizetype i = 0; i < m_segments.size(); ++i)
    if (m_segments[i].shotID == shotID) return m_column->lineAt(int(i));
  return nullptr;
}

void ScriptVoiceoverView::openShot(const QUuid &shotID) {
  if (!m_project || !onOpenShot) return;
  for (Shot *shot : m_project->liveShots()) {
    if (shot->remoteID() == shotID) {
      onOpenShot(shot);
      return;
    }
  }
}

void ScriptVoiceoverView::rebuild() {
  m_scroll->setVisible(!m_segments.isEmpty());
  m_empty->setVisible(m_segments.isEmpty());
  m_column->setSegments(m_segments);
}
