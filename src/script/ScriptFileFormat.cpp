#include "script/ScriptFileFormat.h"

#include "script/ProjectScriptUtils.h"

#include <QStringDecoder>

namespace ScriptFileFormat {
namespace {

WordCodec &wordCodec() {
  static WordCodec codec;
  return codec;
}

std::optional<QString> strictDecode(const QByteArray &bytes, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Which half of the byte pairs is mostly NUL: little-endian ASCII-range text has them at odd
// offsets, big-endian at even ones. Null when there is no clear pattern.
std::optional<QStringConverter::Encoding> utf16ByNulPattern(const QByteArray &bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  const qsizetype pairs = std::min<qsizetype>(bytes.size() / 2, 4096);
  qsizetype evenNul = 0, oddNul = 0;
  for (qsizetype i = 0; i < pairs; ++i) {
    if (bytes[2 * i] == '\0') ++evenNul;
    if (bytes[2 * i + 1] == '\0') ++oddNul;
  }
  if (oddNul * 10 >= pairs * 3 && evenNul == 0) return QStringConverter::Utf16LE;
  if (evenNul * 10 >= pairs * 3 && oddNul == 0) return QStringConverter::Utf16BE;
  return std::nullopt;
}

QString decodePlain(const QByteArray &bytes) {
  std::optional<QString> text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    text = strictDecode(bytes.mid(3), QStringConverter::Utf8);
  } else if (bytes.startsWith("\xFF\xFE")) {
    text = strictDecode(bytes.mid(2), QStringConverter::Utf16LE);
  } else if (bytes.startsWith("\xFE\xFF")) {
    text = strictDecode(bytes.mid(2), QStringConverter::Utf16BE);
  } else if (const auto utf16 = utf16ByNulPattern(bytes)) {
    text = strictDecode(bytes, *utf16);
  } else if (!bytes.contains('\0')) {
    text = strictDecode(bytes, QStringConverter::Utf8);
  }
  if (!text) throw ScriptFileError(ScriptFileError::Case::invalidDocument);
  if (text->startsWith(QChar(0xFEFF))) text->remove(0, 1);
  return *text;
}

}  // namespace

QString extension(ScriptFormat format) {
  switch (format) {
  case ScriptFormat::md: return QStringLiteral("md");
  case ScriptFormat::txt: return QStringLiteral("txt");
  case ScriptFormat::docx: return QStringLiteral("docx");
  }
  return {};
}

ScriptFormat formatForFileName(const QString &fileName) {
  const QString lower = fileName.toLower();
  if (lower.endsWith(QLatin1String(".docx"))) return ScriptFormat::docx;
  if (lower.endsWith(QLatin1String(".md")) || lower.endsWith(QLatin1String(".markdown"))) return ScriptFormat::md;
  return ScriptFormat::txt;
}

void setWordCodec(WordCodec codec) { wordCodec() = std::move(codec); }
bool hasWordCodec() { return bool(wordCodec().read) && bool(wordCodec().write); }

QString decodeText(const QByteArray &bytes, ScriptFormat format) {
  if (format == ScriptFormat::docx) {
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return wordCodec().read(bytes);
  }
  if (bytes.size() > kMaxTextBytes) throw ScriptFileError(ScriptFileError::Case::tooLarge);
  return decodePlain(bytes);
}

QByteArray encodeText(const QString &markdown, ScriptFormat format) {
  switch (format) {
  case ScriptFormat::md: return markdown.toUtf8();
  case ScriptFormat::txt: return ProjectScriptUtils::plainText(markdown).toUtf8();
  case ScriptFormat::docx:
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return wordCodec().write(markdown);
  }
  return {};
}

QString sanitizedFileName(const QString &name, const QString &fallback) {
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  QString out = name;
  for (QChar &c : out)
    if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('_');
  qsizetype b = 0, e = out.size();
  auto trim = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
  while (b < e && trim(out[b])) ++b;
  while (e > b && trim(out[e - 1])) --e;
  out = out.mid(b, e - b);
  if (out.isEmpty()) return fallback;
  return out.left(80);
}

ExportFile documentExport(const QString &title, const QString &markdown, ScriptFormat format) {
  return {sanitizedFileName(title, QStringLiteral("script")) + QLatin1Char('.') + extension(format),
          encodeText(markdown, format)};
}

ExportFile voiceoverExport(const QString &title, const QString &markdown, ScriptFormat format,
                           const QString &plainVoiceover) {
  const QString name = sanitizedFileName(title, QStringLiteral("script")) + QLatin1Char('.') + extension(format);
  if (format == ScriptFormat::txt) return {name, plainVoiceover.toUtf8()};
  return {name, encodeText(markdown, format)};
}

ExportFile teleprompterExport(const QString &title, const QString &plain, bool word, const QString &suffix) {
  QString base = sanitizedFileName(title, QStringLiteral("script"));
  const QString cleanSuffix = sanitizedFileName(suffix, QString());
  if (!cleanSuffix.isEmpty()) base += QLatin1Char('-') + cleanSuffix;
  if (word) {
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return {base + QStringLiteral(".docx"), wordCodec().write(plain)};
  }
  return {base + QStringLiteral(".txt"), plain.toUtf8()};
}

}  // namespace ScriptFileFormat
