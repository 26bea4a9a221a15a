#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file formats of script documents (.docx, .md, .txt): decoding imported bytes, file names
// and bytes of exports, and merging script text into a shot's dialogue. Pure; any thread.
enum class ScriptFormat { md, txt, docx };

namespace ScriptFormats {

inline constexpr qint64 maxTextFileBytes = 8'388'608;

QString rawValue(ScriptFormat format);  // also the file extension
std::optional<ScriptFormat> fromRawValue(const QString &raw);
// The format an imported file name's extension stands for: docx, md/markdown, else txt.
ScriptFormat forImportedFileName(const QString &fileName);

struct ExportFile {
  QString fileName;
  QByteArray bytes;
};

// Script text from a file's bytes. Text files must be UTF-8, or UTF-16 with a byte-order mark
// or an unmistakable pattern of NUL bytes; anything else (such as GB18030) is refused rather
// than decoded into garbage. Throws ScriptDocxError.
QString decodeText(const QByteArray &bytes, ScriptFormat format);

// A file-name base without extension: no path or reserved characters, at most 80 characters.
QString sanitizedFileName(const QString &title, const QString &fallback);

// `plainText` is the script's plain-text form (used for .txt).
ExportFile documentExport(const QString &title, const QString &markdown, const QString &plainText, ScriptFormat format);
// `markdownRendering` for .md and .docx, `voiceoverText` for .txt.
ExportFile voiceoverExport(const QString &title, const QString &markdownRendering, const QString &voiceoverText,
                           ScriptFormat format);
ExportFile teleprompterExport(const QString &title, const QString &text, bool asWord, const QString &suffix);

QString mergedDialogue(const std::optional<QString> &existing, const QString &insert);

}  // namespace ScriptFormats
