// The table's row geometry over a long project (5,000 and 20,000 rows), as paging uses it: rows
// first laid out at the base height, then measured one by one from the top as they come into view
// (each a new height, the scroll range read, the row under the view's top found and its top
// read), then one screen's reads per page (the rows under both edges, each row's top). Ours
// (RowStrip) beside a bare pass doing the same with plain running sums kept in a vector (rebuilt
// from the changed row on), paired and alternated; medians and the range of the pairs.
#include "model/PairedTiming.h"
#include "table/RowStrip.h"

#include <QList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPairs = 15;
constexpr double kBase = 74, kView = 733;

double heightOf(int row) {
  return 74 + (row * 37 % 11) * 13;
}

// The plain way: tops[i] is row i's top, tops.back() the total.
struct BareRows {
  std::vector<double> heights, tops;
  void set(int n) {
    heights.assign(n, kBase);
    tops.resize(n + 1);
    rebuild(0);
  }
  void rebuild(int from) {
    for (size_t i = from; i < heights.size(); ++i) tops[i + 1] = tops[i] + heights[i];
  }
  void setHeight(int row, double h) {
    heights[row] = h;
    rebuild(row);
  }
  double top(int row) const { return tops[std::clamp<size_t>(row, 0, heights.size())]; }
  double total() const { return tops.back(); }
  int rowAt(double y) const {
    if (y < 0 || y >= total()) return -1;
    return int(std::upper_bound(tops.cbegin(), tops.cend(), y) - tops.cbegin()) - 1;
  }
};

volatile double g_sink = 0;

template <class Rows, class Set, class SetHeight, class Total>
double measureAll(int n, Rows &rows, Set set, SetHeight setHeight, Total total) {
  return PairedTiming::time([&] {
    set(n);
    double sink = 0;
    for (int row = 0; row < n; ++row) {
      setHeight(row, heightOf(row));
      sink += total();
      const int anchor = rows.rowAt(rows.top(row));
      sink += rows.top(anchor);
    }
    g_sink = sink;
  });
}

template <class Rows, class Total>
double pageReads(Rows &rows, Total total) {
  return PairedTiming::time([&] {
    double sink = 0;
    for (double y = 0; y + kView < total(); y += kView) {
      const int first = rows.rowAt(y), last = rows.rowAt(y + kView);
      for (int row = first; row <= last; ++row) sink += rows.top(row);
    }
    g_sink = sink;
  });
}

void printFigure(const char *what, int n, const std::vector<double> &ours, const std::vector<double> &bare) {
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(bare[i] > 0 ? ours[i] / bare[i] : 0);
  const auto range = [](const std::vector<double> &v) {
    return std::make_pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  };
  const auto [oMin, oMax] = range(ours);
  const auto [bMin, bMax] = range(bare);
  const auto [rMin, rMax] = range(ratios);
  std::printf(
      "%s, %d rows: ours %.3f ms (%.3f-%.3f), bare %.3f ms (%.3f-%.3f), ratio %.2f (%.2f-%.2f), %zu pairs\n",
      what, n, PairedTiming::median(ours), oMin, oMax, PairedTiming::median(bare), bMin, bMax,
      PairedTiming::median(ratios), rMin, rMax, ours.size());
  std::fflush(stdout);
}

void run(int n) {
  std::vector<double> measureOurs, measureBare, readOurs, readBare;
  RowStrip ours;
  BareRows bare;
  const auto oursSet = [&](int count) { ours.setHeights(QList<double>(count, kBase)); };
  const auto oursHeight = [&](int row, double h) { ours.setHeight(row, h); };
  const auto oursTotal = [&] { return ours.totalHeight(); };
  const auto bareSet = [&](int count) { bare.set(count); };
  const auto bareHeight = [&](int row, double h) { bare.setHeight(row, h); };
  const auto bareTotal = [&] { return bare.total(); };
  for (int pair = -1; pair < kPairs; ++pair) {
    double o = 0, b = 0, ro = 0, rb = 0;
    if (pair % 2 == 0) {
      o = measureAll(n, ours, oursSet, oursHeight, oursTotal);
      b = measureAll(n, bare, bareSet, bareHeight, bareTotal);
      ro = pageReads(ours, oursTotal);
      rb = pageReads(bare, bareTotal);
    } else {
      b = measureAll(n, bare, bareSet, bareHeight, bareTotal);
      o = measureAll(n, ours, oursSet, oursHeight, oursTotal);
      rb = pageReads(bare, bareTotal);
      ro = pageReads(ours, oursTotal);
    }
    if (pair < 0) continue;  // a settling pair
    measureOurs.push_back(o);
    measureBare.push_back(b);
    readOurs.push_back(ro);
    readBare.push_back(rb);
  }
  printFigure("every row measured one by one from the top", n, measureOurs, measureBare);
  printFigure("one screen's reads per page, top to bottom", n, readOurs, readBare);
}

}  // namespace

int main() {
  for (int n : {5000, 20000}) run(n);
  return 0;
}
