// Bytes of an imported .md or .txt script; the first line names the file.
#include "FuzzTarget.h"

#include "codec/ScriptDocxError.h"
#include "codec/ScriptFormat.h"

QV_FUZZ_TARGET(input) {
  const QList<QByteArray> fields = fuzz::parts(input, 2);
  const ScriptFormat format = ScriptFormats::forImportedFileName(QString::fromUtf8(fields[0]));
  ScriptFormats::sanitizedFileName(QString::fromUtf8(fields[0]), QStringLiteral("script"));
  if (format == ScriptFormat::docx) return;
  try {
    ScriptFormats::decodeText(fields[1], format);
  } catch (const ScriptDocxError &) {
  }
}
