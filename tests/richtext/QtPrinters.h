#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString values in GoogleTest failure messages, and the texts the tests are written in.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

// A QString from UTF-8 source text (the test sources hold Chinese and emoji literally).
inline QString s(const char *utf8) { return QString::fromUtf8(utf8); }
