#include "platform/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

qsizetype count(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype characters = 0;
  while (finder.toNextBoundary() > 0) ++characters;
  return characters;
}

QString first(const QString &text, qsizetype n) {
  if (n <= 0) return {};
  if (text.size() <= n) return text;  // no more code units than wanted: no more characters either
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype position = 0;
  for (qsizetype taken = 0; taken < n; ++taken) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) return text;
    position = next;
  }
  return text.left(position);
}

}  // namespace Graphemes
