#pragma once

#include <QString>

// The rules that turn the markdown of shot texts and scripts into plain text, in one place.
// Pure and for any thread, except renderedText, which renders (the GUI application's thread).
namespace MarkdownPlainText {

// For text that leaves the app as plain text (script .txt files and copies, the teleprompter, CSV
// cells): block markers, inline marks, escapes, the tags the dialect knows, pictures and table rules
// go; a fenced block keeps its lines as they are; a table row becomes its cells joined by a space;
// a rule line becomes an empty line. A text with no markup comes back unchanged.
QString plainText(const QString &markdown);
// The characters a shot text shows once drawn (ShotMarkdown's rendering without its styles): for
// measuring, titles and one-line summaries. A text of under two characters or without markup
// comes back unchanged. Needs the GUI application and its thread (fonts): not for workers.
QString renderedText(const QString &text);
// Inline marks removed from one piece of a line.
QString plainInline(const QString &piece);
// One table row (trimmed) as its cells joined by a space.
QString tableRowText(const QString &row);
// Whether a line is a table's rule line ("|---|:---:|").
bool isTableSeparator(const QString &line);
// Spaces (Unicode Zs) and tabs trimmed at both ends.
QString trimSpacesAndTabs(const QString &text);

}  // namespace MarkdownPlainText
