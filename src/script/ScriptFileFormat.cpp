#include "script/ScriptFileFormat.h"
#include "richtext/MarkdownPlainText.h"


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
  case ScriptFormat::txt: return MarkdownPlainText::plainText(markdown).toUtf8();
  case ScriptFormat::docx:
    if (!hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
    return viaCodec([&] { return wordCodec().write(markdown); });
  }
  return {};
}

QString sanitizedFileName(const QString &name, const QString &fallback) {
  return ScriptFormats::sanitizedFileName(name, fallback);
}

// Exports are the codec's; this layer only reports the Word format as unsupported while no Word
// codec is registered, and the codec's failures as ScriptFileError.
ExportFile documentExport(const QString &title, const QString &markdown, ScriptFormat format) {
  if (format == ScriptFormat::docx && !hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
  const auto file = viaCodec([&] {
    return ScriptFormats::documentExport(title, markdown, MarkdownPlainText::plainText(markdown), format);
  });
  return {file.fileName, file.bytes};
}

ExportFile voiceoverExport(const QString &title, const QString &markdown, ScriptFormat format,
                           const QString &plainVoiceover) {
  if (format == ScriptFormat::docx && !hasWordCodec()) throw ScriptFileError(ScriptFileError::Case::unsupportedFormat);
  const auto file = viaCodec([&] { return ScriptFormats::voiceoverExport(title, markdown, plainVoiceover, format); });
  return {file.fileName, file.bytes};
}

ExportFile teleprompterExport(const QString &title, const QString &plain, bool word, const QString &suffix) {
  // Plain text goes into Word paragraph by paragraph: nothing in it is read as markdown.
  const auto file = viaCodec([&] { return ScriptFormats::teleprompterExport(title, plain, word, suffix); });
  return {file.fileName, file.bytes};
}

}  // namespace ScriptFileFormat
