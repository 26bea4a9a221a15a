/*
 * Tests rendering, where the markup is taken out and an AttributedText with text, character
 * formats and paragraph styles comes back. Many tests go through render; others cover the cache
 * behind attributedString, cellText, the choice of the code font, the conversion to a
 * QTextDocument and rendering on a worker thread. Positions are indexes into the rendered text,
 * not into the source. The palette provider and the cache counters are shared by the whole
 * process, so a test that sets a provider resets it, and the counters are compared as differences.
 */
#include "richtext/AttributedText.h"
#include "richtext/RichTextFonts.h"
#include "richtext/RichTextPalette.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"
#include "ui/Theme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QCoreApplication>
#include <QThread>
#include <QTextDocument>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

ShotMarkdown::RenderAttributes base13() {
  ShotMarkdown::RenderAttributes a;
  a.font = RichTextFonts::systemFont(13);
  a.color = QColor(Qt::black);
  return a;
}

AttributedText render(const char *text, ShotMarkdown::RenderAttributes attrs = base13()) {
  // attributedString hands out a shared result; the copy made here lets a test use it without
  // holding the pointer.
  return *ShotMarkdown::attributedString(s(text), attrs);
}

qreal alphaAt(const AttributedText &t, qsizetype pos) { return t.formatAt(pos).foreground().color().alphaF(); }

TEST(Render, HeadingsAreBoldAndLarger) {
  const AttributedText h1 = render("# Title");
  EXPECT_EQ(h1.text(), QStringLiteral("Title"));
  EXPECT_EQ(RichTextFonts::sizeOf(h1.formatAt(0).font()), 18);  // 17.5 on whole pixels
  EXPECT_GE(h1.formatAt(0).font().weight(), QFont::Bold);
  // Level 4 keeps the base size of 13 and stands out by its weight alone.
  const AttributedText h4 = render("#### Title");
  EXPECT_EQ(RichTextFonts::sizeOf(h4.formatAt(0).font()), 13);
  EXPECT_GE(h4.formatAt(0).font().weight(), QFont::Bold);
  EXPECT_TRUE(render("## ").isEmpty());
}

TEST(Render, ListsGetMarkersAndHangingIndents) {
  const AttributedText check = render("- [x] done");
  // The box takes three bytes in UTF-8 but one UTF-16 unit, so index 2 is the "d", after the box
  // and a space.
  EXPECT_EQ(check.text(), s("\xE2\x98\x91 done"));
  EXPECT_NEAR(alphaAt(check, 0), 0.6, 0.01);
  EXPECT_NEAR(alphaAt(check, 2), 1.0, 0.01);
  EXPECT_EQ(check.paragraphStyles().at(0), (ShotMarkdown::ParagraphStyle{0, 14}));

  const AttributedText deep = render("    - deep");
  EXPECT_EQ(deep.text(), s("\xE2\x80\xA2 deep"));
  // Four leading spaces are two levels of 14, so the first line starts at 28 and wrapped lines one
  // step further in, at 42.
  EXPECT_EQ(deep.paragraphStyles().at(0), (ShotMarkdown::ParagraphStyle{28, 42}));

  EXPECT_EQ(render("3) third").text(), QStringLiteral("3. third"));
  EXPECT_EQ(render("- [ ] open").text(), s("\xE2\x98\x90 open"));
}

TEST(Render, QuoteRuleAndFence) {
  const AttributedText quote = render("> note");
  // The mark replaces "> " and has no space after it, so the quoted text begins at index 1.
  EXPECT_EQ(quote.text(), s("\xE2\x96\x8Enote"));
  EXPECT_NEAR(alphaAt(quote, 0), 0.6, 0.01);
  EXPECT_NEAR(alphaAt(quote, 1), 0.7, 0.01);
  EXPECT_EQ(quote.paragraphStyles().at(0).headIndent, 14);

  const AttributedText rule = render("a\n---\nb");
  EXPECT_EQ(rule.text(), s("a\n\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\nb"));
  // Index 2 is the first dash, after "a" and the line break.
  EXPECT_NEAR(alphaAt(rule, 2), 0.45, 0.01);

  const AttributedText fence = render("```\n**x**\n```");
  // Both fence lines vanish together with their line breaks, and the text between them keeps its
  // asterisks.
  EXPECT_EQ(fence.text(), QStringLiteral("**x**"));
  EXPECT_EQ(RichTextFonts::sizeOf(fence.formatAt(0).font()), 12);
  EXPECT_EQ(fence.formatAt(0).font().family(), RichTextFonts::codeFamily());
  EXPECT_NEAR(fence.formatAt(0).background().color().alphaF(), 0.1, 0.01);
}

TEST(CodeFont, ChosenByNameThenByDeclaredPitch) {
  const QStringList declaringFixedPitch{QStringLiteral("Liberation Mono"), QStringLiteral("Courier 10 Pitch")};
  // The predicate answers in place of the font database, so the cases do not depend on the fonts
  // of the machine.
  const auto fixedPitch = [&](const QString &family) { return declaringFixedPitch.contains(family); };
  struct Case {
    const char *name;
    QStringList installed;
    QString chosen;
  };
  const QList<Case> cases{
      {"the named family", {"Noto Sans Mono", "Liberation Mono", "DejaVu Sans Mono"}, "DejaVu Sans Mono"},
      {"else the first by name that declares it", {"Noto Sans Mono", "Liberation Mono", "Courier 10 Pitch", "Arial"},
       "Courier 10 Pitch"},
      {"else none", {"Noto Sans Mono", "Arial"}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // In the first case the named family wins although it is last in the list and the predicate
    // denies it. In the second, "Courier 10 Pitch" wins because it sorts before "Liberation Mono",
    // not because of its place. For the third, a null QString would also compare equal to "".
    EXPECT_EQ(RichTextFonts::chooseCodeFamily(c.installed, fixedPitch), c.chosen);
  }
  // The code font is that family; one of those installed, it is drawn as named.
  const QString family = RichTextFonts::codeFamily();
  EXPECT_EQ(RichTextFonts::monospacedFont(12).family(), family);
  // QFont::family() repeats the name that was asked for, while QFontInfo reports the font really
  // used, so the second check makes sense only for an installed family.
  if (QFontDatabase::hasFamily(family)) {
    EXPECT_EQ(QFontInfo(RichTextFonts::monospacedFont(12)).family(), family);
  }
}

TEST(Render, EmptyLinesAndLineBreaks) {
  // Leading empty lines are dropped, but an empty line in the middle and a final line break are
  // kept.
  EXPECT_EQ(render("\n\nabc").text(), QStringLiteral("abc"));
  EXPECT_EQ(render("a\n\nb").text(), QStringLiteral("a\n\nb"));
  EXPECT_EQ(render("abc\n").text(), QStringLiteral("abc\n"));
  EXPECT_TRUE(render("").isEmpty());
}

TEST(Render, InlineSpans) {
  const AttributedText link = render("see [notes](page)");
  EXPECT_EQ(link.text(), QStringLiteral("see notes"));
  EXPECT_TRUE(link.formatAt(4).fontUnderline());
  EXPECT_EQ(link.formatAt(4).anchorHref(), QStringLiteral("page"));
  EXPECT_FALSE(link.formatAt(0).fontUnderline());
  // A space in the target means that this is no link, and the source text stays as it is.
  EXPECT_EQ(render("[x](a b)").text(), QStringLiteral("[x](a b)"));

  const AttributedText mixed = render("**a *b* c** `e` ~~f~~");
  // Without the markers the letters sit at 0, 2, 4, 6 and 8. The "b" takes bold from the outer
  // span and adds its own slant, which must end before the "c".
  EXPECT_EQ(mixed.text(), QStringLiteral("a b c e f"));
  EXPECT_GE(mixed.formatAt(0).font().weight(), QFont::Bold);
  EXPECT_GE(mixed.formatAt(2).font().weight(), QFont::Bold);
  EXPECT_EQ(mixed.formatAt(2).property(ShotMarkdown::obliquenessProperty).toDouble(), 0.18);
  EXPECT_FALSE(mixed.formatAt(4).hasProperty(ShotMarkdown::obliquenessProperty));
  EXPECT_EQ(mixed.formatAt(6).font().family(), RichTextFonts::codeFamily());
  EXPECT_NEAR(mixed.formatAt(6).background().color().alphaF(), 0.16, 0.01);
  EXPECT_TRUE(mixed.formatAt(8).fontStrikeOut());
}

TEST(Render, ColourSpansCarryKeysAndResolveForExport) {
  RichTextPalette::setProvider([] { return RichTextPalette::darkPalette(); });
  const AttributedText dark = render("[x]{red bg-yellow}");
  // Resetting the provider right after the render keeps the dark palette out of later tests. The
  // colours already stored in the result stay dark.
  RichTextPalette::setProvider(nullptr);
  EXPECT_EQ(dark.text(), QStringLiteral("x"));
  EXPECT_EQ(dark.formatAt(0).foreground().color(), QColor(0xF7, 0x69, 0x64));
  EXPECT_EQ(dark.formatAt(0).property(ShotTextColor::textColorKey).toString(), QStringLiteral("red"));
  EXPECT_EQ(dark.formatAt(0).property(ShotTextColor::backgroundKey).toString(), QStringLiteral("bg-yellow"));

  // The stored key makes this possible: the dark red is replaced by the export colour for "red",
  // and the key stays on the result.
  const AttributedText exported = ShotTextColor::resolvingKeys(dark);
  EXPECT_EQ(exported.formatAt(0).foreground().color(), QColor(0xD8, 0x39, 0x31));
  EXPECT_EQ(exported.formatAt(0).background().color(), QColor(0xFF, 0xF6, 0x7A));
  EXPECT_EQ(exported.formatAt(0).property(ShotTextColor::textColorKey).toString(), QStringLiteral("red"));
}

TEST(Render, StruckBaseSparesMarkers) {
  auto attrs = base13();
  attrs.struck = true;
  const AttributedText t = render("- a\n> b", attrs);
  // The literal is split before "b" because a hex escape takes in every hex digit that follows,
  // and "b" is one.
  EXPECT_EQ(t.text(), s("\xE2\x80\xA2 a\n\xE2\x96\x8E" "b"));
  // Indexes 0 and 4 are the bullet and the quote mark, 2 and 5 the letters after them.
  EXPECT_FALSE(t.formatAt(0).fontStrikeOut());
  EXPECT_TRUE(t.formatAt(2).fontStrikeOut());
  EXPECT_FALSE(t.formatAt(4).fontStrikeOut());
  EXPECT_TRUE(t.formatAt(5).fontStrikeOut());
}

TEST(RenderCache, SameInputsShareOneResult) {
  auto a = base13();
  auto b = base13();
  b.paragraph = ShotMarkdown::ParagraphStyle{5, 5, Qt::AlignRight};
  // The number changes with each call, so a repeated run in the same process asks for a new text
  // and the first lookup is a miss.
  const QString text = QStringLiteral("cache **probe** %1").arg(std::rand());
  const auto before = ShotMarkdown::renderCacheStats();
  const auto first = ShotMarkdown::attributedString(text, a);
  const auto second = ShotMarkdown::attributedString(text, b);
  // The same pointer comes back although b has another paragraph style: that field takes no part
  // in the lookup, so the shared result cannot reflect it.
  EXPECT_EQ(first.get(), second.get());
  const auto after = ShotMarkdown::renderCacheStats();
  EXPECT_EQ(after.misses - before.misses, 1);
  EXPECT_EQ(after.hits - before.hits, 1);

  auto struck = base13();
  struck.struck = true;
  // Since first is still held, its address cannot be reused, and a different pointer proves a
  // separate result. The struck flag, the colour and the palette in force each lead to one.
  EXPECT_NE(ShotMarkdown::attributedString(text, struck).get(), first.get());
  auto red = base13();
  red.color = QColor(Qt::red);
  EXPECT_NE(ShotMarkdown::attributedString(text, red).get(), first.get());
  RichTextPalette::setProvider([] { return RichTextPalette::darkPalette(); });
  EXPECT_NE(ShotMarkdown::attributedString(text, a).get(), first.get());
  RichTextPalette::setProvider(nullptr);
  // Rendering a null text twice gives one shared object, not two empty ones.
  EXPECT_EQ(ShotMarkdown::attributedString(QString(), a).get(), ShotMarkdown::attributedString(QString(), a).get());
}

TEST(CellText, PlainAndMarkedUp) {
  const QColor ink(0x33, 0x66, 0x99);
  const AttributedText plain = ShotMarkdown::cellText(QStringLiteral("plain words"), ShotMarkdown::Design::standard,
                                                      ink, 12, QFont::Medium);
  EXPECT_EQ(plain.text(), QStringLiteral("plain words"));
  // Without markup the whole text is one run, with the ink and weight that were passed in.
  EXPECT_EQ(plain.runs().size(), 1);
  EXPECT_EQ(plain.formatAt(0).foreground().color(), ink);
  EXPECT_EQ(plain.formatAt(0).font().weight(), QFont::Medium);

  const AttributedText bold =
      ShotMarkdown::cellText(QStringLiteral("**x**"), ShotMarkdown::Design::monospaced, ink, 12, QFont::Normal);
  EXPECT_EQ(bold.text(), QStringLiteral("x"));
  EXPECT_GE(bold.formatAt(0).font().weight(), QFont::Bold);
  EXPECT_NE(bold.formatAt(0).font().family(), RichTextFonts::codeFamily());
  EXPECT_EQ(bold.formatAt(0).foreground().color(), ink);

  // "[x]" is followed by "{" and not by white space, so this is a bullet with a colour span, not a
  // check item. The bullet is at index 0 and the blue "x" at index 2.
  const AttributedText list = ShotMarkdown::cellText(QStringLiteral("- [x]{blue} [y](a b)"),
                                                     ShotMarkdown::Design::standard, ink, 12, QFont::Normal);
  EXPECT_NEAR(list.formatAt(0).foreground().color().alphaF(), 0.6, 0.01);
  // rgb() leaves out the alpha value, so the dimmed marker can still be compared with the ink.
  EXPECT_EQ(list.formatAt(0).foreground().color().rgb(), ink.rgb());
  EXPECT_EQ(list.formatAt(2).foreground().color(), *ShotTextColor::colorForKey(QStringLiteral("blue")));
}

// Quotes in Latin text take a Latin face (a CJK face draws them full-width); quotes in Chinese and
// the letters keep the app's face; a list line keeps its indent.
TEST(CellText, LatinQuotesInALatinFace) {
  const QString latin = RichTextFonts::latinPunctuationFamily();
  if (latin.isEmpty()) GTEST_SKIP() << "no Latin face installed";
  const QColor ink(Qt::black);
  for (const QString &text : {QStringLiteral("Kenji’s “lantern” 他说“你好”"), QStringLiteral("- Kenji’s **“lantern”** 他说“你好”")}) {
    SCOPED_TRACE(text.toStdString());
    const AttributedText cell = ShotMarkdown::cellText(text, ShotMarkdown::Design::standard, ink, 13, QFont::Normal);
    const QString shown = cell.text();
    const QString app = RichTextFonts::systemFont(13).family();
    for (qsizetype i = 0; i < shown.size(); ++i) {
      const QChar c = shown.at(i);
      const bool quote = QStringLiteral("’“”").contains(c);
      // Quotes after the first Chinese character are expected in the app's face. The place is
      // looked up in the shown text because the asterisks are gone from it.
      const bool inChinese = i > shown.indexOf(QStringLiteral("他"));
      EXPECT_EQ(cell.formatAt(i).font().family(), quote && !inChinese ? latin : app) << i;
      EXPECT_EQ(cell.formatAt(i).foreground().color().rgb(), ink.rgb()) << i;
    }
    // Swapping the curly apostrophe for a straight one must not change the number of paragraph
    // styles, so choosing faces leaves the indents in place.
    EXPECT_EQ(cell.paragraphStyles().size(), ShotMarkdown::cellText(QString(text).replace(u'’', u'\''), ShotMarkdown::Design::standard,
                                                                    ink, 13, QFont::Normal).paragraphStyles().size());
  }
}

TEST(AttributedTextDocument, HangingIndentsBecomeBlockMargins) {
  const auto doc = render("- a\nplain").toDocument();
  ASSERT_EQ(doc->blockCount(), 2);
  const QTextBlock first = doc->firstBlock();
  EXPECT_EQ(first.text(), s("\xE2\x80\xA2 a"));
  EXPECT_EQ(first.blockFormat().leftMargin(), 14);
  // The left margin of 14 applies to wrapped lines; the negative indent pulls the first line back
  // to 14 - 14 = 0, where the bullet stands.
  EXPECT_EQ(first.blockFormat().textIndent(), -14);
  EXPECT_EQ(first.next().blockFormat().leftMargin(), 0);
  EXPECT_EQ(doc->toPlainText(), s("\xE2\x80\xA2 a\nplain"));
}

}  // namespace

namespace {

TEST(RenderThreads, WorkerThreadsRenderWithTheAppearanceOfTheMainThread) {
  RichTextPalette::current();  // seen once on the main thread
  // Declared before the worker, which writes to it by reference, so it is destroyed after the
  // thread object.
  std::shared_ptr<const AttributedText> result;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    result = ShotMarkdown::attributedString(QStringLiteral("worker **%1** [x]{red}").arg(std::rand()));
  }));
  worker->start();
  // Once wait returns true the thread has ended, so its write to result can be read here without a
  // lock.
  ASSERT_TRUE(worker->wait(5000));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->text().startsWith(QStringLiteral("worker ")));
  EXPECT_TRUE(result->text().endsWith(QStringLiteral(" x")));
  // A QObject belongs to the thread that created it unless it is moved, so this fails if the
  // worker was the one to create the theme.
  EXPECT_EQ(Theme::instance().thread(), QCoreApplication::instance()->thread());
}

}  // namespace
