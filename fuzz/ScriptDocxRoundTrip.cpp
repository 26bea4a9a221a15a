// Script text through the .docx writer and reader: once read back, a text stays as it is.
#include "FuzzTarget.h"

#include "codec/ScriptDocxCodec.h"

#include <QStringDecoder>

QV_FUZZ_TARGET(input) {
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(input);
  QString once;
  try {
    once = ScriptDocxCodec::decode(ScriptDocxCodec::encodeMarkdown(text));
  } catch (const ScriptDocxError &) {
    return;  // too large
  }
  const QString twice = ScriptDocxCodec::decode(ScriptDocxCodec::encodeMarkdown(once));
  fuzz::require(twice == once, "a script read back from .docx reads back the same",
                QStringLiteral("text:  %1\nonce:  %2\ntwice: %3")
                    .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding(" *_~`[](){}#>-.")),
                         QString::fromLatin1(once.toUtf8().toPercentEncoding(" *_~`[](){}#>-.")),
                         QString::fromLatin1(twice.toUtf8().toPercentEncoding(" *_~`[](){}#>-."))));
}
