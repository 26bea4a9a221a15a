// Line boxes and highlight bands of the script text view: line heights held to the system font's,
// selections as one unbroken band, background spans padded per line, the top inset, the empty
// last line, and a picture in both appearances checked by pixel probes.
#include "AppearanceTest.h"
#include "Pictures.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ScriptMarkdown.h"
#include "script/ScriptTextView.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <cmath>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct View {
  ScriptTextView view;
  explicit View(const QString &text, int width = 700) {
    view.setFontSize(16);
    view.setInsets(28, 32);
    view.resize(width, 500);
    view.setPlainText(text);
    view.show();
    settle();
  }
  // Glyph box of line `line` of block `number`, in viewport coordinates.
  QRectF glyphs(int number, int line = 0) {
    const QTextBlock block = view.document()->findBlockByNumber(number);
    view.document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const QTextLine l = layout->lineAt(line);
    return QRectF(layout->position() + QPointF(l.x(), l.y()), QSizeF(l.naturalTextWidth(), l.height()))
        .translated(0, -view.verticalScrollBar()->value());
  }
  void select(int from, int to) {
    QTextCursor c(view.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
    settle();
  }
  QList<ScriptTextView::Band> bands(bool selection) {
    QList<ScriptTextView::Band> out;
    for (const auto &band : view.highlightBands(QRectF(view.viewport()->rect())))
      if (band.selection == selection) out << band;
    return out;
  }
};

}  // namespace

TEST(ScriptLines, LineBoxesKeepTheSystemFontHeightWhateverFontsTheLineMixes) {
  View v(QStringLiteral("普通的一行 plain\n一段 `code span` 混排\n表情 😀 与 Ελληνικά и кириллица\n**粗体** *斜体* ~~删除~~\nहिन्दी पाठ ภาษาไทย བོད་ཡིག\n# 标题"));
  // The text layout measures a line by its primary font: fallback glyphs and the smaller code
  // font leave every body line at the system font's height (rounded up to whole pixels) and
  // baseline; a heading line has those of the heading font.
  const QFontMetricsF system(RichTextFonts::systemFont(16));
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const QTextLine line = v.view.document()->findBlockByNumber(n).layout()->lineAt(0);
    EXPECT_EQ(line.height(), std::ceil(system.ascent() + system.descent()));
    EXPECT_NEAR(line.ascent(), system.ascent(), 0.25);
    EXPECT_NEAR(line.descent(), system.descent(), 0.25);
  }
  const QFontMetricsF heading(ScriptMarkdown::headingFont(1, 16));
  const QTextLine title = v.view.document()->findBlockByNumber(5).layout()->lineAt(0);
  EXPECT_EQ(title.height(), std::ceil(heading.ascent() + heading.descent()));
  EXPECT_NEAR(title.ascent(), heading.ascent(), 0.25);
  // Line boxes follow one another at the line spacing (half the font size) and no more.
  const QTextBlock first = v.view.document()->firstBlock();
  EXPECT_NEAR(first.next().layout()->position().y() - first.layout()->position().y(),
              std::ceil(system.ascent() + system.descent()) + 8, 0.01);
}

TEST(ScriptLines, SelectionAcrossThreeLinesIsOneUnbrokenBand) {
  View v(QStringLiteral("first line\nsecond line\nthird line\nfourth"));
  v.select(2, 28);  // "rst line" … "thi"
  const auto bands = v.bands(true);
  ASSERT_EQ(bands.size(), 3);
  const qreal half = 4;  // line spacing 8 at 16 px
  EXPECT_NEAR(bands[0].rect.top(), v.glyphs(0).top() - half, 0.01);
  EXPECT_NEAR(bands[2].rect.bottom(), v.glyphs(2).bottom() + half, 0.01);
  for (int i = 0; i + 1 < bands.size(); ++i) EXPECT_NEAR(bands[i].rect.bottom(), bands[i + 1].rect.top(), 0.01);
  // Lines the selection runs past reach the column's right edge; the last stops at its end.
  const qreal right = v.view.viewport()->width() - v.view.sideInset();
  EXPECT_NEAR(bands[0].rect.right(), right, 1);
  EXPECT_NEAR(bands[1].rect.left(), v.view.sideInset(), 0.01);
  const QTextLine third = v.view.document()->findBlockByNumber(2).layout()->lineAt(0);
  EXPECT_NEAR(bands[2].rect.right(), v.view.sideInset() + third.cursorToX(5), 0.01);

  // Inside one line: exactly the selected width, 4 px above and below the glyphs.
  v.select(13, 19);
  const auto one = v.bands(true);
  ASSERT_EQ(one.size(), 1);
  const QTextLine second = v.view.document()->findBlockByNumber(1).layout()->lineAt(0);
  EXPECT_NEAR(one[0].rect.left(), v.view.sideInset() + second.cursorToX(2), 0.01);
  EXPECT_NEAR(one[0].rect.width(), second.cursorToX(8) - second.cursorToX(2), 0.01);
  EXPECT_NEAR(one[0].rect.top(), v.glyphs(1).top() - half, 0.01);
  EXPECT_NEAR(one[0].rect.bottom(), v.glyphs(1).bottom() + half, 0.01);
}

TEST(ScriptLines, SelectionAcrossParagraphSpacingAndTheEmptyLastLine) {
  // A heading below gives the line above it paragraph spacing; the band stretches over it.
  View v(QStringLiteral("body line\n# Heading\n"));
  v.view.selectAll();
  settle();
  const auto bands = v.bands(true);
  ASSERT_EQ(bands.size(), 3);  // the empty line after the final break is selected too
  EXPECT_NEAR(bands[0].rect.bottom(), bands[1].rect.top(), 0.01);
  EXPECT_NEAR(bands[1].rect.bottom(), bands[2].rect.top(), 0.01);
  EXPECT_GT(bands[0].rect.height(), v.glyphs(0).height() + 8 + 1);  // the spacing before the heading
  EXPECT_NEAR(bands[2].rect.top(), v.glyphs(2).top() - 4, 0.01);

  // An empty text has no bands.
  v.view.clear();
  v.view.selectAll();
  EXPECT_TRUE(v.view.highlightBands(QRectF(v.view.viewport()->rect())).isEmpty());
}

TEST(ScriptLines, BackgroundSpanGetsAPaddedBandOnEachLineWithGaps) {
  // A narrow view wraps the code span over two lines.
  View v(QStringLiteral("开头 `a long code span that surely wraps onto the next line of this narrow view` 结尾"), 300);
  ASSERT_GE(v.view.document()->firstBlock().layout()->lineCount(), 2);
  v.select(0, 10);  // a selection over the span does not make its own fill a selection
  const auto spans = v.bands(false);
  ASSERT_GE(spans.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QRectF g = v.glyphs(0, i);
    EXPECT_NEAR(spans[i].rect.top(), g.top() - 2, 0.01);
    EXPECT_NEAR(spans[i].rect.bottom(), g.bottom() + 2, 0.01);
    EXPECT_EQ(spans[i].glyphs.top(), g.top());
    EXPECT_EQ(spans[i].color.alpha(), spans[0].color.alpha());
  }
  EXPECT_LT(spans[0].rect.bottom(), spans[1].rect.top());  // a gap between the lines
}

TEST(ScriptLines, BandsOfALongTextFollowTheViewWhereverItScrolls) {
  QStringList lines;
  for (int i = 0; i < 400; ++i) lines << QStringLiteral("第 %1 行 `代码`").arg(i);
  View v(lines.join(QLatin1Char('\n')));
  v.view.document()->documentLayout()->documentSize();
  settle();
  QScrollBar *bar = v.view.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const QRectF area(v.view.viewport()->rect());
  // Far jumps both ways, then short steps: every line in view gets its band, whatever was
  // painted before.
  for (const int value : {bar->maximum(), bar->maximum() / 2, 0, bar->maximum() / 3, bar->maximum(),
                          bar->maximum() - 40, 25}) {
    SCOPED_TRACE(value);
    bar->setValue(value);
    settle();
    QList<qreal> expected;
    for (int n = 0; n < v.view.document()->blockCount(); ++n) {
      const QRectF g = v.glyphs(n);
      if (g.adjusted(0, -2, 0, 2).intersects(area)) expected << g.top();
    }
    QList<qreal> shown;
    for (const auto &band : v.bands(false)) shown << band.glyphs.top();
    EXPECT_EQ(shown, expected);
  }
}

TEST(ScriptLines, ANewColumnWidthKeepsTheStylesAndIsNoEdit) {
  View v(QStringLiteral("# 标题\n正文 **粗体** `代码`"), 700);
  int edits = 0;
  v.view.onTextEdited = [&](const QString &) { ++edits; };
  const QTextBlock body = v.view.document()->findBlockByNumber(1);
  const auto styles = body.layout()->formats();
  const auto paragraph = body.blockFormat();
  ASSERT_FALSE(styles.isEmpty());
  const int side = v.view.sideInset();
  v.view.resize(1400, 500);
  settle();
  EXPECT_GT(v.view.sideInset(), side);
  EXPECT_EQ(body.layout()->formats(), styles);
  EXPECT_EQ(body.blockFormat(), paragraph);
  EXPECT_EQ(edits, 0);
  EXPECT_NEAR(v.glyphs(1).left(), v.view.sideInset(), 1);  // laid out again in the new column
}

class BandAppearance : public AppearanceTest {};

TEST_P(BandAppearance, BandsFillTheGapsAndTheTopInsetInThePicture) {
  QWidget window;
  window.setPalette(QApplication::palette());
  window.resize(720, 420);
  ScriptTextView *view = new ScriptTextView(&window);
  view->setAccessibleName(qvtr("脚本正文"));  // as the draft editor names it
  view->setGeometry(window.rect());
  view->setFontSize(16);
  view->setInsets(28, 32);
  view->setPlainText(QStringLiteral("# 第一场 日 外\n林晓推门进来，环顾四周。\n"
                                    "桌上放着 `旧报纸` 和一把黑伞。\n> 旁白：那天的雨一直没有停。\n\n最后一行。"));
  window.show();
  QApplication::setActiveWindow(&window);
  view->setFocus();
  settle();
  QTextCursor c(view->document());
  c.setPosition(2);
  c.setPosition(view->document()->findBlockByNumber(2).position() + 4, QTextCursor::KeepAnchor);
  view->setTextCursor(c);
  settle();

  const QImage image = window.grab().toImage();
  EXPECT_TRUE(Pictures::save(image, QStringLiteral("script-bands-%1").arg(QString::fromLatin1(GetParam()))).saved);

  const auto bands = view->highlightBands(QRectF(view->viewport()->rect()));
  QList<ScriptTextView::Band> selection;
  for (const auto &b : bands)
    if (b.selection) selection << b;
  ASSERT_EQ(selection.size(), 3);
  const QColor emphasised = view->selectionColor();
  EXPECT_EQ(emphasised, window.palette().color(QPalette::Active, QPalette::Highlight));
  // A translucent selection colour shows as its blend over the window.
  const QColor window0 = image.pixelColor(4, 4);
  auto over = [&](const QColor &c) {
    const qreal a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + window0.redF() * (1 - a), c.greenF() * a + window0.greenF() * (1 - a),
                            c.blueF() * a + window0.blueF() * (1 - a));
  };
  auto near = [&](QColor a, QColor b) {
    b = over(b);
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
  };
  // The band's upper part lies in the top inset, above the first line's glyphs.
  const QRectF first = selection[0].rect;
  EXPECT_LT(first.top(), 32);
  const int x = int(first.right()) - 6;
  EXPECT_TRUE(near(image.pixelColor(x, int(first.top()) + 1), emphasised)) << qPrintable(image.pixelColor(x, int(first.top()) + 1).name());
  // Between the first and second line (the line spacing Qt leaves empty) the band continues.
  EXPECT_TRUE(near(image.pixelColor(x, int(first.bottom()) - 1), emphasised));
  EXPECT_TRUE(near(image.pixelColor(x, int(first.bottom()) + 1), emphasised));
  // Outside the band the view shows the window.
  const QColor background = ThemeColors::color(ThemeColors::Role::windowBackground, dark);
  EXPECT_FALSE(near(image.pixelColor(x, int(selection[2].rect.bottom()) + 40), emphasised));
  EXPECT_TRUE(near(image.pixelColor(x, int(selection[2].rect.bottom()) + 40), background));

  // The code span's own band: pads above and below the glyph box carry its colour over the window.
  for (const auto &b : bands)
    if (!b.selection) {
      const QColor pad = image.pixelColor(int(b.rect.center().x()), int(b.rect.bottom()) - 1);
      const QColor outside = image.pixelColor(int(b.rect.center().x()), int(b.rect.bottom()) + 2);
      EXPECT_NE(pad, outside);
    }

  // Without the focus the unemphasised colour paints the band, top inset included.
  view->clearFocus();
  settle();
  const QColor quiet = window.palette().color(QPalette::Inactive, QPalette::Highlight);
  EXPECT_EQ(view->selectionColor(), quiet);
  const QImage unfocused = window.grab().toImage();
  EXPECT_TRUE(near(unfocused.pixelColor(x, int(first.top()) + 1), quiet));
}

INSTANTIATE_TEST_SUITE_P(Light, BandAppearance, testing::Values("light"));
INSTANTIATE_TEST_SUITE_P(Dark, BandAppearance, testing::Values("dark"));
