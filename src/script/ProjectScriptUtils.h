#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

class Shot;

// One shot's dialogue as an entry of the project's voiceover.
struct VoiceoverSegment {
  QUuid shotID;        // the shot's remoteID
  QString shotNumber;  // as stored
  QString text;        // trimmed, line breaks normalised; never empty
  bool operator==(const VoiceoverSegment &) const = default;
};

// Pure text functions over script markdown: voiceover and teleprompter texts, cue removal, line
// tidying, and the length count with its reading time. Plain text: richtext/MarkdownPlainText.h.
namespace ProjectScriptUtils {

// CR LF and then a lone CR become LF.
QString normalizeLineBreaks(const QString &text);
// Trims white space and line breaks (Unicode Z, U+0009..U+000D, U+0085) at both ends.
QString trimmed(const QString &text);

QList<VoiceoverSegment> voiceoverSegments(const QList<Shot *> &shots);
QString voiceoverText(const QList<VoiceoverSegment> &segments, const QString &label);
QString teleprompterText(const QList<VoiceoverSegment> &segments, bool stripCues);
QString stripBracketCues(const QString &text);
QString tidyLines(const QStringList &lines);

struct Count {
  qint64 count = 0;    // CJK ideographs (and "〇") one each, every other word one
  qint64 seconds = 0;  // reading time at the rate, rounded up
  bool operator==(const Count &) const = default;
};
Count characterCount(const QString &markdown, int ratePerMinute = 240);
// The same count worked out from the text alone, without what earlier counts kept.
qint64 characterCountAfresh(const QString &markdown);

}  // namespace ProjectScriptUtils
