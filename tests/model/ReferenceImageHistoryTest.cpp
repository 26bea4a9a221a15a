// Kinds of change of a shot's image list, their revert within the limit, and the one reading of
// a shot's list.
#include "ModelTestSupport.h"

#include "model/ReferenceImageHistory.h"

#include <gtest/gtest.h>

using namespace ModelTestSupport;
using History = ReferenceImageHistory::Kind::Type;

namespace {

QStringList L(std::initializer_list<const char *> items) {
  QStringList out;
  for (const char *s : items) out.append(QString::fromUtf8(s));
  return out;
}

// One change of an image list with its expected kind. The count is 0 for replaced, coverChanged
// and reordered, which carry no number.
struct KindCase {
  const char *name;
  QStringList from, to;
  History type;
  int count;
};

}  // namespace

TEST(ReferenceImageHistory, KindsOfChange) {
  // Kinds follow from membership: {a, a} to {a} neither gains nor loses a path, so it is
  // reordered. Lost entries are counted one by one, so {a, a, b} to {b} removes 2. Unchanged and
  // empty lists also end as reordered.
  const KindCase cases[] = {
      {"added", L({"a", "b"}), L({"a", "b", "c"}), History::added, 1},
      {"removed", L({"a", "b", "c"}), L({"a"}), History::removed, 2},
      {"replaced", L({"a", "b"}), L({"a", "c"}), History::replaced, 0},
      {"cover", L({"a", "b"}), L({"b", "a"}), History::coverChanged, 0},
      {"reordered", L({"a", "b", "c"}), L({"a", "c", "b"}), History::reordered, 0},
      {"unchanged", L({"a", "b"}), L({"a", "b"}), History::reordered, 0},
      {"bothEmpty", {}, {}, History::reordered, 0},
      {"firstAdded", {}, L({"a"}), History::added, 1},
      {"lastRemoved", L({"a"}), {}, History::removed, 1},
      {"repeatIsMembership", L({"a", "a"}), L({"a"}), History::reordered, 0},
      {"repeatCountsTwice", L({"a", "a", "b"}), L({"b"}), History::removed, 2},
  };
  for (const KindCase &c : cases) {
    const auto kind = ReferenceImageHistory::kind({c.from, c.to});
    EXPECT_EQ(kind.type, c.type) << c.name;
    EXPECT_EQ(kind.count, c.count) << c.name;
  }
}

TEST(ReferenceImageHistory, RevertRestoresAndKeepsLaterAdditions) {
  // The old list returns first, then entries added after the change. Here c goes because the
  // change itself added it, while d stays.
  auto r = ReferenceImageHistory::revertedPaths({L({"a", "b"}), L({"a", "b", "c"})}, L({"a", "b", "c", "d"}), 9);
  EXPECT_EQ(r.paths, L({"a", "b", "d"}));
  EXPECT_EQ(r.overflow, 0);
  r = ReferenceImageHistory::revertedPaths({L({"a", "b", "c"}), L({"c"})}, L({"c", "x"}), 9);
  EXPECT_EQ(r.paths, L({"a", "b", "c", "x"}));
  // Empty and repeated paths are dropped while restoring.
  r = ReferenceImageHistory::revertedPaths({L({"", "a", "a", "b"}), L({"b"})}, L({"b"}), 9);
  EXPECT_EQ(r.paths, L({"a", "b"}));
  QStringList from, current;
  for (int i = 0; i < 6; ++i) from.append(QStringLiteral("f%1").arg(i));
  for (int i = 0; i < 5; ++i) current.append(QStringLiteral("n%1").arg(i));
  // Six restored and five current paths make 11. The limit of 9 cuts two from the end, n3 and n4,
  // so n2 is last.
  r = ReferenceImageHistory::revertedPaths({from, {}}, current, 9);
  EXPECT_EQ(r.paths.size(), 9);
  EXPECT_EQ(r.overflow, 2);
  EXPECT_EQ(r.paths.last(), QStringLiteral("n2"));

  auto shot = makeShot(1);
  EXPECT_TRUE(ReferenceImageHistory::paths(*shot).isEmpty());
  // The single path serves as a list of one until refImagePaths is set; from then on that list is
  // what is read.
  shot->setRefImagePath(QStringLiteral("a.jpg"));
  EXPECT_EQ(ReferenceImageHistory::paths(*shot), L({"a.jpg"}));
  shot->setRefImagePaths(L({"x", "y"}));
  EXPECT_EQ(ReferenceImageHistory::paths(*shot), L({"x", "y"}));
}
