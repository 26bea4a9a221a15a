#include "script/ScriptFileFormat.h"

#include "script/ProjectScriptUtils.h"

#include "codec/ScriptDocxCodec.h"

namespace ScriptFileFormat {
namespace {

WordCodec &wordCodec() {
  static WordCodec codec;
  return codec;
}

ScriptFileError::Case fileErrorCase(ScriptDocxError::Kind kind) {
  switch (kind) {
  case ScriptDocxError::Kind::invalidArchive: return ScriptFileError::Case::invalidArchive;
  case ScriptDocxError::Kind::invalidDocument: return ScriptFileError::Case::invalidDocument;
  case ScriptDocxError::Kind::tooLarge: return ScriptFileError::Case::tooLarge;
  case ScriptDocxError::Kind::unsupportedFormat: return ScriptFileError::Case::unsupportedFormat;
  }
  return ScriptFileError::Case::invalidDocument;
}

// Runs a codec call, reporting its failures as ScriptFileError.
template <typename F>
auto viaCodec(F &&call) -> decltype(call()) {
  try {
    return call();
  } catch (const ScriptDocxError &error) {
    throw ScriptFileError(fileErrorCase(error.kind()));
  }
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

WordCodec documentCodec() {
  return {[](const QByteArray &bytes) { return ScriptFormats::decodeText(bytes, ScriptFormat::docx); },
          [](const QString &markdown) { return ScriptDocxCodec::encodeMarkdown(markdown); }};
}

QString decodeText(const QByteArray &bytes, ScriptFormat format) {
  if (format == ScriptFormat::docx) {
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return viaCodec([&] { return wordCodec().read(bytes); });
  }
  if (bytes.size() > kMaxTextBytes) throw ScriptFileError(ScriptFileError::Case::tooLarge);
  return viaCodec([&] { return ScriptFormats::decodeText(bytes, format); });
}

QByteArray encodeText(const QString &markdown, ScriptFormat format) {
  switch (format) {
  case ScriptFormat::md: return markdown.toUtf8();
  case ScriptFormat::txt: return ProjectScriptUtils::plainText(markdown).toUtf8();
  case ScriptFormat::docx:
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return viaCodec([&] { return wordCodec().write(markdown); });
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
    return {base + QStringLiteral(".docx"), viaCodec([&] { return wordCodec().write(plain); })};
  }
  return {base + QStringLiteral(".txt"), plain.toUtf8()};
}

}  // namespace ScriptFileFormat
