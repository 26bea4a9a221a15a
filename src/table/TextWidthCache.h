#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

// Single-line widths of texts in one font, rounded up and cached per text (20,000 at most). Texts
// that differ only in their digits share one measure where the font shapes every digit alike: in a
// fixed-pitch font always, in another when its digits advance alike and none of them, beside
// another digit or beside the text's characters next to it, shapes to another width than 0 does.
class TextWidthCache {
public:
  explicit TextWidthCache(const QFont &font);
  double width(const QString &text);
  // Characters shaped one by one: no marks, surrogates or controls, and scripts that neither join
  // nor reorder (Latin, Greek, Cyrillic, CJK, kana, hangul and the common signs).
  static bool drawnCharacterByCharacter(QChar c);

private:
  // Whether a digit beside `c`, on either side, keeps the width it has as 0 (tried once per character).
  bool neighbourKeepsDigits(QChar c);
  bool digitsStandForZero(const QString &text);

  QFontMetricsF m_metrics;
  bool m_fixedPitch = false;
  int m_digitsAlike = -1;  // unknown until a text has digits
  QHash<QChar, bool> m_neighbours;
  QHash<QString, double> m_widths;
};
