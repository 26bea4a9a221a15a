#pragma once

#include <QString>

// Characters as people see and count them (grapheme clusters): an emoji made of several code
// points, or a letter with its combining marks, is one.
namespace Graphemes {

qsizetype count(const QString &text);
// The first `n` characters of `text` (all of it when it has fewer).
QString first(const QString &text, qsizetype n = 1);

}  // namespace Graphemes
