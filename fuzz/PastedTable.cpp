// Bytes as a pasted or dropped table of shots: decoded, parsed, its columns guessed, made shots.
#include "FuzzTarget.h"

#include "import/StoryboardTableImport.h"

QV_FUZZ_TARGET(input) {
  try {
    const StoryboardTableImport::Table table = StoryboardTableImport::parse(StoryboardTableImport::decodeText(input));
    for (const QStringList &row : table.rows)
      fuzz::require(row.size() <= table.headers.size(), "a row is at most as long as the headers");
    StoryboardTableImport::makeShots(table, StoryboardTableImport::guessFields(table.headers));
  } catch (const StoryboardTableImport::ImportError &) {
  }
}
