#include "export/ShotTextRuns.h"

#include "richtext/AttributedText.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

namespace render {

namespace {

// Marked-up bold is bold in print whatever the base weight (a semibold step looks regular in
// fonts without one).
Weight weightOf(int qtWeight) {
  if (qtWeight >= QFont::DemiBold) return Weight::bold;
  if (qtWeight >= QFont::Medium) return Weight::medium;
  return Weight::regular;
}

// The runs of rendered text in the document fonts: sizes, weights, slant, code, colours,
// highlights and decorations as rendered.
std::vector<Run> runsOf(const AttributedText &at, const FontSpec &base, const QColor &color) {
  std::vector<Run> out;
  const QString monoFamily = RichTextFonts::monospacedFont(base.size).family();
  for (const auto &r : at.runs()) {
    const QTextCharFormat &format = r.format;
    const QFont f = format.font();
    FontSpec spec = base;
    if (format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize))
      spec.size = RichTextFonts::sizeOf(f);
    if (format.hasProperty(QTextFormat::FontWeight)) spec.weight = std::max(base.weight, weightOf(f.weight()));
    spec.italic = format.fontItalic();
    spec.mono = format.fontFixedPitch() || (!monoFamily.isEmpty() && f.families().value(0, f.family()) == monoFamily);
    Run run{at.text().mid(r.start, r.length), spec,
            format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush
                ? format.foreground().color()
                : color};
    run.underline = format.fontUnderline();
    run.strike = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
      run.highlight = format.background().color();
    out.push_back(run);
  }
  return out;
}

}  // namespace

std::vector<Run> markdownRuns(const QString &text, const FontSpec &base, const QColor &color) {
  if (text.isEmpty()) return {};
  const AttributedText at = ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, color, base.size,
                                                   base.weight == Weight::medium ? QFont::Medium : QFont::Normal);
  std::vector<Run> out = runsOf(at, base, color);
  if (out.empty()) out.push_back({text, base, color});
  return out;
}

std::vector<Run> renderedMarkdownRuns(const QString &text, const FontSpec &base, const QColor &color) {
  if (text.isEmpty()) return {};
  if (text.size() <= 1 || !ShotMarkdown::containsMarkup(text)) return {{text, base, color}};
  QFont f = render::font(base);
  const auto rendered = ShotMarkdown::attributedString(text, {f, color, std::nullopt, false});
  std::vector<Run> out = runsOf(ShotTextColor::resolvingKeys(*rendered), base, color);
  if (out.empty()) out.push_back({text, base, color});
  return out;
}

qreal runsHeight(const std::vector<Run> &runs, qreal width) { return runsParagraphHeight(runs, width); }

}  // namespace render
