// Bytes as one XML part of an Office package, walked as the Office readers walk their parts.
#include "FuzzTarget.h"

#include "import/OfficeStoryboardImport.h"

QV_FUZZ_TARGET(input) {
  try {
    int depth = 0;
    OfficeStoryboardImport::XmlHandlers handlers;
    handlers.start = [&](const QString &, const OfficeStoryboardImport::Attributes &) { ++depth; };
    handlers.characters = [](QStringView) {};
    handlers.end = [&](const QString &) { --depth; };
    OfficeStoryboardImport::walkXml(input, handlers);
    fuzz::require(depth >= 0, "no part ends more elements than it starts");
    OfficeStoryboardImport::collectElements(input);
  } catch (const OfficeStoryboardImport::Failure &) {
  }
}
