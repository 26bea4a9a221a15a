#include "script/ScriptMerge.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace ScriptMerge {
namespace {

// Past this many cells the middle of two versions is treated as one changed block.
constexpr qsizetype kMaxTableCells = 4'000'000;

// match[i] = index in b of the line a[i] is paired with by a longest common subsequence, or -1.
std::vector<qsizetype> matchLines(const QStringList &a, const QStringList &b) {
  std::vector<qsizetype> match(size_t(a.size()), -1);
  qsizetype head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    match[size_t(head)] = head;
    ++head;
  }
  qsizetype tailA = a.size(), tailB = b.size();
  while (tailA > head && tailB > head && a[tailA - 1] == b[tailB - 1]) {
    --tailA;
    --tailB;
    match[size_t(tailA)] = tailB;
  }
  const qsizetype n = tailA - head, m = tailB - head;
  if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxTableCells) return match;

  // lcs[i][j]: length of the longest common subsequence of a[head+i..] and b[head+j..].
  std::vector<quint32> lcs(size_t((n + 1) * (m + 1)), 0);
  auto at = [&](qsizetype i, qsizetype j) -> quint32 & { return lcs[size_t(i * (m + 1) + j)]; };
  for (qsizetype i = n - 1; i >= 0; --i)
    for (qsizetype j = m - 1; j >= 0; --j)
      at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  qsizetype i = 0, j = 0;
  while (i < n && j < m) {
    if (a[head + i] == b[head + j]) {
      match[size_t(head + i)] = head + j;
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return match;
}

QStringList slice(const QStringList &list, qsizetype from, qsizetype to) { return list.mid(from, to - from); }

QStringList merge3Lines(const QStringList &base, const QStringList &ours, const QStringList &theirs) {
  const std::vector<qsizetype> toOurs = matchLines(base, ours);
  const std::vector<qsizetype> toTheirs = matchLines(base, theirs);
  QStringList out;
  qsizetype i = 0, a = 0, b = 0;
  const qsizetype n = base.size();
  for (;;) {
    // Lines unchanged on both sides.
    while (i < n && toOurs[size_t(i)] == a && toTheirs[size_t(i)] == b) {
      out << base[i];
      ++i;
      ++a;
      ++b;
    }
    if (i >= n && a >= ours.size() && b >= theirs.size()) break;
    // The next base line both sides kept ends the changed block.
    qsizetype k = i;
    while (k < n && (toOurs[size_t(k)] < 0 || toTheirs[size_t(k)] < 0)) ++k;
    const qsizetype ka = k < n ? toOurs[size_t(k)] : ours.size();
    const qsizetype kb = k < n ? toTheirs[size_t(k)] : theirs.size();
    const QStringList was = slice(base, i, k), mine = slice(ours, a, ka), other = slice(theirs, b, kb);
    if (mine == was) out << other;
    else if (other == was || other == mine) out << mine;
    else out << other << mine;
    i = k;
    a = ka;
    b = kb;
  }
  return out;
}

QStringList lines(const QString &text) { return text.split(QLatin1Char('\n')); }

}  // namespace

QString merge3(const QString &base, const QString &ours, const QString &theirs) {
  if (ours == theirs || theirs == base) return ours;
  if (ours == base) return theirs;
  return merge3Lines(lines(base), lines(ours), lines(theirs)).join(QLatin1Char('\n'));
}

QString mergeUnion(const QString &ours, const QString &theirs) {
  if (ours == theirs) return ours;
  const QStringList a = lines(ours), b = lines(theirs);
  const std::vector<qsizetype> match = matchLines(a, b);
  QStringList common;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (match[size_t(i)] >= 0) common << a[i];
  return merge3Lines(common, a, b).join(QLatin1Char('\n'));
}

}  // namespace ScriptMerge
