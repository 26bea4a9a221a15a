#include "codec/ScriptFormat.h"

#include "codec/ScriptDocxCodec.h"
#include "platform/Graphemes.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace ScriptFormats {

namespace {

[[noreturn]] void formatFail(ScriptDocxError::Kind kind) { throw ScriptDocxError(kind); }

std::optional<QString> strictDecode(QStringConverter::Encoding encoding, const QByteArray &bytes) {
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError() || !text.isValidUtf16()) return std::nullopt;
  return text;
}

// UTF-16 without a byte-order mark is accepted only when the NUL bytes make the byte order
// plain: text of mostly Latin characters has a NUL in every other byte and nowhere else.
std::optional<QStringConverter::Encoding> utf16ByNulPattern(const QByteArray &bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  qsizetype evenNul = 0;
  qsizetype oddNul = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes.at(i) != '\0') continue;
    (i % 2 == 0 ? evenNul : oddNul) += 1;
  }
  const qsizetype pairs = bytes.size() / 2;
  if (evenNul == 0 && oddNul * 2 >= pairs) return QStringConverter::Utf16LE;
  if (oddNul == 0 && evenNul * 2 >= pairs) return QStringConverter::Utf16BE;
  return std::nullopt;
}

QString normaliseBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QString rawValue(ScriptFormat format) {
  switch (format) {
    case ScriptFormat::md: return QStringLiteral("md");
    case ScriptFormat::txt: return QStringLiteral("txt");
    case ScriptFormat::docx: return QStringLiteral("docx");
  }
  return {};
}

std::optional<ScriptFormat> fromRawValue(const QString &raw) {
  for (ScriptFormat f : {ScriptFormat::md, ScriptFormat::txt, ScriptFormat::docx})
    if (rawValue(f) == raw) return f;
  return std::nullopt;
}

ScriptFormat forImportedFileName(const QString &fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
  if (extension == QLatin1String("docx")) return ScriptFormat::docx;
  if (extension == QLatin1String("md") || extension == QLatin1String("markdown")) return ScriptFormat::md;
  return ScriptFormat::txt;
}

QString decodeText(const QByteArray &bytes, ScriptFormat format) {
  if (format == ScriptFormat::docx) return ScriptDocxCodec::decode(bytes);
  if (bytes.size() > maxTextFileBytes) formatFail(ScriptDocxError::Kind::tooLarge);
  std::optional<QString> text;
  if (bytes.startsWith("\xFF\xFE"))
    text = strictDecode(QStringConverter::Utf16LE, bytes.mid(2));
  else if (bytes.startsWith("\xFE\xFF"))
    text = strictDecode(QStringConverter::Utf16BE, bytes.mid(2));
  else if (auto utf8 = strictDecode(QStringConverter::Utf8, bytes); utf8 && !bytes.contains('\0'))
    text = utf8;
  else if (auto order = utf16ByNulPattern(bytes))
    text = strictDecode(*order, bytes);
  // Valid UTF-8 holding NUL bytes without a UTF-16 pattern is not script text: refused.
  if (!text) formatFail(ScriptDocxError::Kind::invalidDocument);
  if (text->startsWith(QChar(0xFEFF))) text->remove(0, 1);
  return *text;
}

QString sanitizedFileName(const QString &title, const QString &fallback) {
  static const QRegularExpression reserved(QStringLiteral("[\\\\/:*?\"<>|\\x{0000}-\\x{001F}\\x{007F}]"));
  QString name = title;
  name.replace(reserved, QStringLiteral("_"));
  auto trimmable = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
  qsizetype start = 0;
  qsizetype end = name.size();
  while (start < end && trimmable(name.at(start))) ++start;
  while (end > start && trimmable(name.at(end - 1))) --end;
  name = name.mid(start, end - start);
  if (name.isEmpty()) return fallback;
  return Graphemes::first(name, 80);
}

namespace {

// `base` + `tail` as a file name the file system takes: whole characters are dropped from the end
// of the base until the name is at most 255 bytes in UTF-8 (80 ideographs or emoji are more).
QString fittingName(QString base, const QString &tail) {
  constexpr qsizetype kNameBytes = 255;
  qsizetype characters = Graphemes::count(base);
  while (characters > 0 && (base + tail).toUtf8().size() > kNameBytes) base = Graphemes::first(base, --characters);
  return base + tail;
}

}  // namespace

ExportFile documentExport(const QString &title, const QString &markdown, const QString &plainText, ScriptFormat format) {
  ExportFile file;
  file.fileName = fittingName(sanitizedFileName(title, QStringLiteral("script")), QLatin1Char('.') + rawValue(format));
  switch (format) {
    case ScriptFormat::md: file.bytes = markdown.toUtf8(); break;
    case ScriptFormat::txt: file.bytes = plainText.toUtf8(); break;
    case ScriptFormat::docx: file.bytes = ScriptDocxCodec::encodeMarkdown(markdown); break;
  }
  return file;
}

ExportFile voiceoverExport(const QString &title, const QString &markdownRendering, const QString &voiceoverText,
                           ScriptFormat format) {
  ExportFile file;
  file.fileName = fittingName(sanitizedFileName(title, QStringLiteral("script")), QLatin1Char('.') + rawValue(format));
  switch (format) {
    case ScriptFormat::md: file.bytes = markdownRendering.toUtf8(); break;
    case ScriptFormat::txt: file.bytes = voiceoverText.toUtf8(); break;
    case ScriptFormat::docx: file.bytes = ScriptDocxCodec::encodeMarkdown(markdownRendering); break;
  }
  return file;
}

ExportFile teleprompterExport(const QString &title, const QString &text, bool asWord, const QString &suffix) {
  const QString base = sanitizedFileName(title, QStringLiteral("script"));
  const QString cleanSuffix = sanitizedFileName(suffix, QString());
  const QString tail = (cleanSuffix.isEmpty() ? QString() : QLatin1Char('-') + cleanSuffix) +
                       (asWord ? QStringLiteral(".docx") : QStringLiteral(".txt"));
  ExportFile file;
  file.fileName = fittingName(base, tail);
  file.bytes = asWord ? ScriptDocxCodec::encodePlainText(text) : text.toUtf8();
  return file;
}

QString mergedDialogue(const std::optional<QString> &existing, const QString &insert) {
  const QString trimmedInsert = normaliseBreaks(insert).trimmed();
  if (trimmedInsert.isEmpty()) return existing.value_or(QString());
  QString current = normaliseBreaks(existing.value_or(QString()));
  if (current.trimmed().isEmpty()) return trimmedInsert;
  while (!current.isEmpty() && (current.back() == QLatin1Char('\n') || current.back() == QLatin1Char(' ') ||
                                current.back() == QLatin1Char('\t')))
    current.chop(1);
  return current + QLatin1Char('\n') + trimmedInsert;
}

}  // namespace ScriptFormats
