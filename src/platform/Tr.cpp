#include "platform/Tr.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qvtr_detail {

QString lookup(const char *key) { return QCoreApplication::translate("qv", key); }

QString fill(const QString &text, const QStringList &args) {
  // %[n$](@|lld|ld|d|.Nf|f) or %%
  static const QRegularExpression placeholder(
      QStringLiteral("%(?:(\\d+)\\$)?(@|lld|ld|lu|llu|d|u|(?:\\.(\\d+))?f)|%%"));
  QString out;
  out.reserve(text.size() + 16);
  qsizetype last = 0;
  qsizetype next = 0;
  auto it = placeholder.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    last = m.capturedEnd();
    if (m.captured(0) == QLatin1String("%%")) {
      out += QLatin1Char('%');
      continue;
    }
    qsizetype index = next++;
    if (!m.captured(1).isEmpty()) index = m.captured(1).toLongLong() - 1;
    QString value = (index >= 0 && index < args.size()) ? args.at(index) : QString();
    if (m.captured(2).endsWith(QLatin1Char('f'))) {
      bool ok = false;
      const double d = value.toDouble(&ok);
      const int precision = m.captured(3).isEmpty() ? 6 : m.captured(3).toInt();
      if (ok) value = QString::number(d, 'f', precision);
    }
    out += value;
  }
  out += QStringView(text).mid(last);
  return out;
}

}  // namespace qvtr_detail
