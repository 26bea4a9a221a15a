#pragma once

#include <QString>
#include <QStringList>

class Shot;

// Changes of a shot's reference-image list as the activity feed records them ("ref_images" with
// "from" and "to"): what kind of change it was, and the list that undoes it on the shot as it is
// now. Pure; lists are short (at most 9), so membership is a linear scan.
namespace ReferenceImageHistory {

struct Change {
  QStringList from;
  QStringList to;
  bool operator==(const Change &) const = default;
};

struct Kind {
  enum class Type { removed, added, replaced, coverChanged, reordered };
  Type type = Type::reordered;
  int count = 0;  // removed or added paths; 0 for the other kinds
  bool operator==(const Kind &) const = default;
};

Kind kind(const Change &change);

struct Revert {
  QStringList paths;
  int overflow = 0;  // paths past the limit that were left out
};
// The `from` list without empty entries and repeats, then the current paths that came later
// (neither in `from` nor in `to`), cut to `limit`.
Revert revertedPaths(const Change &change, const QStringList &current, int limit);

// The shot's list: `refImagePaths`, else the legacy single path (even an empty one), else none.
// The one reading that the feed's revert, the table's thumbnail controls and the undoable image
// change compare against.
QStringList paths(const Shot &shot);

}  // namespace ReferenceImageHistory
