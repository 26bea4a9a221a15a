// Bytes as a ZIP archive, through both readers: the script codec's and the Office import's.
#include "FuzzTarget.h"

#include "codec/ScriptDocxCodec.h"
#include "import/OfficeZip.h"

QV_FUZZ_TARGET(input) {
  try {
    ScriptDocxCodec::readZipEntries(input, {QStringLiteral("word/document.xml"), QStringLiteral("word/styles.xml"),
                                            QStringLiteral("a"), QStringLiteral("[Content_Types].xml")});
  } catch (const ScriptDocxError &) {
  }
  try {
    const OfficeZip zip = OfficeZip::open(input);
    for (auto it = zip.entries().begin(); it != zip.entries().end(); ++it) {
      try {
        zip.entryData(it.key());
      } catch (const OfficeZip::Error &e) {
        if (e.endsImport()) break;
      }
    }
    zip.entryData(QStringLiteral("WORD/DOCUMENT.XML"));
  } catch (const OfficeZip::Error &) {
  }
}
