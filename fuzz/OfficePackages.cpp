// Bytes as a storyboard in a Word (.docx) or Excel (.xlsx) package, through both Office readers.
#include "FuzzTarget.h"

#include "import/OfficeStoryboardImport.h"

namespace {

template <typename Read>
void readWith(const QByteArray &input, Read read) {
  try {
    read(OfficeZip::open(input), QStringLiteral("fallback"));
  } catch (const OfficeZip::Error &) {
  } catch (const OfficeStoryboardImport::Failure &) {
  } catch (const StoryboardTableImport::ImportError &) {
  }
}

}  // namespace

QV_FUZZ_TARGET(input) {
  readWith(input, OfficeStoryboardImport::readDocx);
  readWith(input, OfficeStoryboardImport::readXlsx);
}
