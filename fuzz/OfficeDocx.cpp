// Bytes as a Word storyboard (.docx) for the Office import.
#include "FuzzTarget.h"

#include "import/OfficeStoryboardImport.h"

QV_FUZZ_TARGET(input) {
  try {
    OfficeStoryboardImport::readDocx(OfficeZip::open(input), QStringLiteral("fallback"));
  } catch (const OfficeZip::Error &) {
  } catch (const OfficeStoryboardImport::Failure &) {
  } catch (const StoryboardTableImport::ImportError &) {
  }
}
