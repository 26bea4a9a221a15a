#include "export/Teleprompter.h"
#include "richtext/MarkdownPlainText.h"

#include "codec/ScriptFormat.h"
#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"

namespace Teleprompter {

QString documentText(const QString &markdown, bool stripCues) {
  QString text = MarkdownPlainText::plainText(ProjectScriptUtils::normalizeLineBreaks(markdown));
  if (stripCues) text = ProjectScriptUtils::stripBracketCues(text);
  return ProjectScriptUtils::tidyLines(text.split(QLatin1Char('\n')));
}

QString voiceoverText(const QList<VoiceoverSegment> &segments, bool stripCues) {
  return ProjectScriptUtils::teleprompterText(segments, stripCues);
}

QString hintText(bool voiceover) {
  return voiceover ? qvtr("已去除 Markdown、字色与镜号，可直接导入其他提词器") : qvtr("已去除 Markdown 与字色，可直接导入其他提词器");
}

std::optional<File> exportFile(const QString &title, const QString &text, bool asWord) {
  try {
    const auto f = ScriptFormats::teleprompterExport(title, text, asWord, qvtr("提词纯文本"));
    return File{f.fileName, f.bytes};
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace Teleprompter
