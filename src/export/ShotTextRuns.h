#pragma once

#include "export/RenderKit.h"

#include <vector>

namespace render {

// Shot markdown as a table cell or card shows it (ShotMarkdown::cellText), as styled runs in the
// document fonts; plain text without markup comes back as one run.
std::vector<Run> markdownRuns(const QString &text, const FontSpec &base, const QColor &color);
// Shot markdown rendered in full (ShotMarkdown::attributedString, colour keys resolved) when the
// text holds markup, else one plain run: bold, italic, strike-through, link underline,
// highlights, heading sizes and code in the monospaced document font.
std::vector<Run> renderedMarkdownRuns(const QString &text, const FontSpec &base, const QColor &color);
// Height of the runs wrapped over the width.
qreal runsHeight(const std::vector<Run> &runs, qreal width);

}  // namespace render
