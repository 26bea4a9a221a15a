/*
 * Text helpers for names, ids and translated labels. Each works on its arguments alone, except
 * that the name comparison keeps one collator for the whole run.
 */
#include "model/ModelText.h"

#include <QCollator>
#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <QUuid>

QString appLanguageText(const QString &key) {
  // The byte array stays a named local so that the pointer handed to translate() is valid for the
  // whole call.
  const QByteArray utf8 = key.toUtf8();
  return QCoreApplication::translate("qv", utf8.constData());
}

namespace ModelText {

QString trimmedBlanks(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  while (begin < end && blank(text.at(begin))) ++begin;
  while (end > begin && blank(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

QString firstGrapheme(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  // toNextBoundary() gives -1 when there is no further boundary, so empty text takes the empty
  // branch.
  return end > 0 ? text.left(end) : QString();
}

int graphemeCount(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

QString newLowerUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

int localizedStandardCompare(const QString &a, const QString &b) {
  // Built on the first call and reused, so a later change of default locale is not picked up.
  // Numeric mode puts "Shot 2" before "Shot 10".
  static QCollator collator = [] {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator c(locale);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    return c;
  }();
  return collator.compare(a, b);
}

QString uuidText(const QUuid &uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace ModelText
