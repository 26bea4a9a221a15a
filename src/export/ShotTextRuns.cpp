#include "export/ShotTextRuns.h"

#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"

namespace render {

std::vector<Run> markdownRuns(const QString &text, const FontSpec &base, const QColor &color) {
  std::vector<Run> out;
  if (text.isEmpty()) return out;
  const AttributedText at = ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, color, base.size,
                                                   base.weight == Weight::medium ? QFont::Medium : QFont::Normal);
  for (const auto &r : at.runs()) {
    FontSpec f = base;
    if (r.format.fontWeight() >= QFont::Bold) f.weight = Weight::bold;
    const QBrush fg = r.format.foreground();
    out.push_back({at.text().mid(r.start, r.length), f, fg.style() == Qt::NoBrush ? color : fg.color()});
  }
  if (out.empty()) out.push_back({text, base, color});
  return out;
}

qreal runsHeight(const std::vector<Run> &runs, qreal width) {
  qreal lh = 0;
  for (const Run &r : runs) lh = std::max(lh, QtTextMetrics::shared().lineHeight(r.font));
  return runsLineCount(runs, width) * lh;
}

}  // namespace render
