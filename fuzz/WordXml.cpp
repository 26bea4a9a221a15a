// Bytes as a part of a Word document, read into the element tree the script reader walks.
#include "FuzzTarget.h"

#include "codec/ScriptDocxError.h"
#include "codec/WordXML.h"

QV_FUZZ_TARGET(input) {
  try {
    const auto root = WordXML::parse(input);
    WordXML::descendants(QStringLiteral("p"), root->childList());
  } catch (const ScriptDocxError &) {
  }
}
