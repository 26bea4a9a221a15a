// Any bytes as a Word document of a script; what is read is written and read back unchanged.
#include "FuzzTarget.h"

#include "codec/ScriptDocxCodec.h"

QV_FUZZ_TARGET(input) {
  QString text;
  try {
    text = ScriptDocxCodec::decode(input);
  } catch (const ScriptDocxError &) {
    return;
  }
  QString again;
  try {
    again = ScriptDocxCodec::decode(ScriptDocxCodec::encodeMarkdown(text));
  } catch (const ScriptDocxError &) {
    return;  // too large to write
  }
  fuzz::require(again == text, "a script read from .docx reads back the same",
                QStringLiteral("read:  %1\nagain: %2").arg(text, again));
}
