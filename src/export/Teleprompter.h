#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct VoiceoverSegment;

// The teleprompter export: plain text of a script document or of the voiceover lines (the text
// rules are the script utilities'), its hint line and its .txt or .docx file.
namespace Teleprompter {

QString documentText(const QString &markdown, bool stripCues);
QString voiceoverText(const QList<VoiceoverSegment> &segments, bool stripCues);
QString hintText(bool voiceover);

struct File {
  QString fileName;
  QByteArray bytes;
};
// The .txt (UTF-8, LF, no byte order mark) or .docx file "<title>-提词纯文本.<ext>"; nothing when
// the Word file cannot be built (text too large).
std::optional<File> exportFile(const QString &title, const QString &text, bool asWord);

}  // namespace Teleprompter
