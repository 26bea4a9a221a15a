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
  const QString once = ScriptDocxCodec::decode(ScriptDocxCodec::encodeMarkdown(text));
  const QString twice = ScriptDocxCodec::decode(ScriptDocxCodec::encodeMarkdown(once));
  fuzz::require(twice == once, "a script read from .docx reads back the same",
                QStringLiteral("once:  %1\ntwice: %2").arg(once, twice));
}
