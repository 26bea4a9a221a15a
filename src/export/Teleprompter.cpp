#include "export/Teleprompter.h"

#include "codec/ScriptFormat.h"
#include "platform/Tr.h"

#include <QRegularExpression>

namespace Teleprompter {

namespace {

QString normalizedBreaks(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString plainLine(QString line) {
  static const QRegularExpression heading(QStringLiteral(R"(^\s{0,3}#{1,6}\s+)"));
  static const QRegularExpression quote(QStringLiteral(R"(^\s{0,3}>\s?)"));
  static const QRegularExpression bullet(QStringLiteral(R"(^(\s*)[-*+]\s+(\[[ xX]\]\s+)?)"));
  static const QRegularExpression ordered(QStringLiteral(R"(^(\s*)\d+[.)]\s+)"));
  static const QRegularExpression rule(QStringLiteral(R"(^\s{0,3}([-*_])(\s*\1){2,}\s*$)"));
  static const QRegularExpression tableSep(QStringLiteral(R"(^\s*\|?\s*:?-{3,}:?\s*(\|\s*:?-{3,}:?\s*)*\|?\s*$)"));
  static const QRegularExpression inlineMarks(QStringLiteral(R"(\*\*|__|~~|`)"));
  static const QRegularExpression italic(QStringLiteral(R"((?<![\w*])\*(?!\s)([^*]+?)(?<!\s)\*(?![\w*]))"));
  static const QRegularExpression link(QStringLiteral(R"(!?\[([^\]]*)\]\([^)]*\))"));
  static const QRegularExpression colorSpan(QStringLiteral(R"(\{color:[^}]*\}|\{/color\})"));
  static const QRegularExpression tags(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
  if (rule.match(line).hasMatch() || tableSep.match(line).hasMatch()) return {};
  line.remove(heading);
  line.remove(quote);
  line.replace(bullet, QStringLiteral("\\1"));
  line.replace(ordered, QStringLiteral("\\1"));
  if (line.trimmed().startsWith(QLatin1Char('|'))) {
    QStringList cells = line.trimmed().split(QLatin1Char('|'));
    if (!cells.isEmpty() && cells.first().trimmed().isEmpty()) cells.removeFirst();
    if (!cells.isEmpty() && cells.last().trimmed().isEmpty()) cells.removeLast();
    for (QString &c : cells) c = c.trimmed();
    line = cells.join(QLatin1Char(' '));
  }
  line.replace(link, QStringLiteral("\\1"));
  line.remove(colorSpan);
  line.remove(tags);
  line.remove(inlineMarks);
  line.replace(italic, QStringLiteral("\\1"));
  return line;
}

}  // namespace

QString markdownToPlain(const QString &markdown) {
  QStringList lines = normalizedBreaks(markdown).split(QLatin1Char('\n'));
  for (QString &l : lines) l = plainLine(l);
  return lines.join(QLatin1Char('\n'));
}

QString stripBracketCues(const QString &text) {
  static const std::pair<QChar, QChar> kinds[] = {{QChar(0xFF08), QChar(0xFF09)}, {QLatin1Char('('), QLatin1Char(')')},
                                                  {QChar(0x3010), QChar(0x3011)}, {QChar(0x3014), QChar(0x3015)}};
  static const QRegularExpression blanks(QStringLiteral("[ \\t]{2,}"));
  QStringList out;
  for (const QString &original : text.split(QLatin1Char('\n'))) {
    QString line = original;
    for (const auto &[open, close] : kinds) {
      qsizetype from = 0;
      for (;;) {
        const qsizetype a = line.indexOf(open, from);
        if (a < 0) break;
        const qsizetype b = line.indexOf(close, a + 1);
        if (b < 0) break;
        line.remove(a, b - a + 1);
        from = a;
      }
    }
    line.replace(blanks, QStringLiteral(" "));
    line = line.trimmed();
    if (line.isEmpty() && !original.trimmed().isEmpty()) continue;
    out << line;
  }
  return out.join(QLatin1Char('\n'));
}

QString tidyLines(const QStringList &lines) {
  QStringList out;
  for (QString l : lines) {
    while (!l.isEmpty() && (l.back() == QLatin1Char(' ') || l.back() == QLatin1Char('\t'))) l.chop(1);
    if (l.trimmed().isEmpty()) l.clear();
    if (l.isEmpty() && (out.isEmpty() || out.last().isEmpty())) continue;
    out << l;
  }
  while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out.join(QLatin1Char('\n')).trimmed();
}

QString documentText(const QString &markdown, bool stripCues) {
  QString text = markdownToPlain(markdown);
  if (stripCues) text = stripBracketCues(text);
  return tidyLines(text.split(QLatin1Char('\n')));
}

QString voiceoverText(const QStringList &segments, bool stripCues) {
  QStringList parts;
  for (const QString &s : segments) {
    const QString t = documentText(s, stripCues);
    if (!t.isEmpty()) parts << t;
  }
  return parts.join(QStringLiteral("\n\n"));
}

QString hintText(bool voiceover) {
  return voiceover ? qvtr("已去除 Markdown、字色与镜号，可直接导入其他提词器") : qvtr("已去除 Markdown 与字色，可直接导入其他提词器");
}

std::optional<File> exportFile(const QString &title, const QString &text, bool asWord) {
  try {
    const auto f = ScriptFormats::teleprompterExport(title, text, asWord, qvtr("提词纯文本"));
    return File{f.fileName, f.bytes};
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace Teleprompter
