// Text as the markdown of scripts: styled whole in a document, typing attributes at its ends.
#include "FuzzTarget.h"

#include "richtext/ScriptMarkdown.h"

#include <QStringDecoder>
#include <QTextDocument>

QV_FUZZ_TARGET(input) {
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(input.left(4096));
  QTextDocument document;
  document.setPlainText(text);
  ScriptMarkdown styling(&document, 15);
  styling.restyleAll();
  styling.styleNow(0, document.blockCount());
  ScriptMarkdown::typingAttributes(text, 0, 15);
  ScriptMarkdown::typingAttributes(text, text.size(), 15);
  ScriptMarkdown::typingAttributes(text, text.size() / 2, 15);
}
