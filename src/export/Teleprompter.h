#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Plain teleprompter text of a script document or of the voiceover lines, and its files.
namespace Teleprompter {

// Markdown of the script dialect to plain text, line by line: block marks, table syntax and
// inline marks removed, their text kept.
QString markdownToPlain(const QString &markdown);
// Bracketed cues removed line by line; a line that had text and is left empty is dropped.
QString stripBracketCues(const QString &text);
// Trailing blanks removed, blank lines emptied, runs of empty lines reduced to one, trimmed.
QString tidyLines(const QStringList &lines);

QString documentText(const QString &markdown, bool stripCues);
QString voiceoverText(const QStringList &segments, bool stripCues);
QString hintText(bool voiceover);

struct File {
  QString fileName;
  QByteArray bytes;
};
// The .txt (UTF-8, LF, no byte order mark) or .docx file "<title>-提词纯文本.<ext>"; nothing when
// the Word file cannot be built (text too large).
std::optional<File> exportFile(const QString &title, const QString &text, bool asWord);

}  // namespace Teleprompter
