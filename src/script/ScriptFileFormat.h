#pragma once

#include "codec/ScriptFormat.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Script file formats and their bytes (the formats are the codec's ScriptFormat). Markdown and
// plain text are decoded by the codec's strict decoder; the Word format joins through
// setWordCodec() (the application registers the codec's reader and writer at start-up).

// Failures of reading and writing script files.
class ScriptFileError final : public std::exception {
public:
  enum class Case { invalidArchive, invalidDocument, tooLarge, unsupportedFormat };
  explicit ScriptFileError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  const char *what() const noexcept override { return "script file error"; }

private:
  Case m_case;
};

namespace ScriptFileFormat {

constexpr qint64 kMaxFileBytes = 33'554'432;  // a chosen file
constexpr qint64 kMaxTextBytes = 8'388'608;   // .md and .txt text

QString extension(ScriptFormat format);
// From a file name's extension (case ignored): docx, md/markdown, else txt.
ScriptFormat formatForFileName(const QString &fileName);

// The Word reader (bytes → markdown) and writer (markdown → bytes); both throw ScriptFileError
// or the codec's ScriptDocxError (reported as the matching ScriptFileError).
struct WordCodec {
  std::function<QString(const QByteArray &)> read;
  std::function<QByteArray(const QString &)> write;
};
void setWordCodec(WordCodec codec);
bool hasWordCodec();
// The codec's Word reader and writer, for setWordCodec().
WordCodec documentCodec();

// The file's markdown. Text: at most 8 MiB; UTF-8 (a BOM is dropped); UTF-16 only with its BOM
// or a clear pattern of NUL bytes; anything else fails with invalidDocument, never garbage.
QString decodeText(const QByteArray &bytes, ScriptFormat format);
// Markdown as the format's bytes: md the markdown, txt its plain text, docx the Word writer's.
QByteArray encodeText(const QString &markdown, ScriptFormat format);

// Characters file names may not hold become "_"; trimmed of white space and "."; at most 80
// user-perceived characters (an emoji is never split); `fallback` when nothing is left.
QString sanitizedFileName(const QString &name, const QString &fallback);

struct ExportFile {
  QString fileName;
  QByteArray bytes;
};
ExportFile documentExport(const QString &title, const QString &markdown, ScriptFormat format);
// `plainVoiceover` is the txt form (the segments' voiceover text).
ExportFile voiceoverExport(const QString &title, const QString &markdown, ScriptFormat format,
                           const QString &plainVoiceover);
ExportFile teleprompterExport(const QString &title, const QString &plain, bool word, const QString &suffix);

}  // namespace ScriptFileFormat
