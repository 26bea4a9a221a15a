#pragma once

#include "export/RenderKit.h"

#include <vector>

namespace render {

// Shot markdown as styled runs in the document font (bold and colours kept); plain text without
// markup comes back as one run.
std::vector<Run> markdownRuns(const QString &text, const FontSpec &base, const QColor &color);
// Height of the runs wrapped over the width.
qreal runsHeight(const std::vector<Run> &runs, qreal width);

}  // namespace render
