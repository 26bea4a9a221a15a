#include "codec/ScriptDocxError.h"

const char *ScriptDocxError::what() const noexcept {
  switch (kind_) {
    case Kind::invalidArchive: return "Invalid DOCX archive";
    case Kind::invalidDocument: return "Invalid Word document";
    case Kind::tooLarge: return "Document exceeds the import or export size limit";
    case Kind::unsupportedFormat: return "Unsupported script format";
  }
  return "Invalid Word document";
}
