// Bytes as one XML part of an Office package, walked as the Office readers walk their parts.
#include "FuzzTarget.h"

#include "import/OfficeStoryboardImport.h"

QV_FUZZ_TARGET(input) {
  try {
    int depth = 0;
    OfficeStoryboardImport::walkXml(input, {[&](const QString &, const OfficeStoryboardImport::Attributes &) { ++depth; },
                                            [](QStringView) {}, [&](const QString &) { --depth; }});
    OfficeStoryboardImport::collectElements(input);
  } catch (const OfficeStoryboardImport::Failure &) {
  }
}
