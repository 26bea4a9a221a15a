// One keystroke of the palette over 5,000 shots and 200 projects (fold, tokenise, match each
// candidate's fields), beside the bare baseline of a case-insensitive contains over the same
// fields, and the ratio.
#include "palette/CommandPaletteLogic.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <QVector>
#include <cstdio>
#include <optional>

namespace {

QVector<QVector<std::optional<QString>>> candidates() {
  QRandomGenerator rng(42);
  const QStringList words = {QStringLiteral("清晨"), QStringLiteral("街道"), QStringLiteral("逆光"), QStringLiteral("Close-up"),
                             QStringLiteral("café"), QStringLiteral("跟拍"), QStringLiteral("Wide"), QStringLiteral("夜景")};
  QVector<QVector<std::optional<QString>>> out;
  for (int i = 0; i < 5200; ++i) {
    QString content;
    for (int w = 0; w < 12; ++w) content += words.at(rng.bounded(words.size())) + QStringLiteral(" ");
    out.append({QString::number(i), content, std::nullopt});
  }
  return out;
}

template <typename F>
double bestMs(F &&work) {
  double best = 1e9;
  for (int run = 0; run < 7; ++run) {
    QElapsedTimer t;
    t.start();
    work();
    best = qMin(best, t.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main() {
  const auto items = candidates();
  const QString query = QStringLiteral("Cafe 逆光");
  int ours = 0, bare = 0;
  const double oursMs = bestMs([&] {
    ours = 0;
    for (const auto &fields : items) ours += CommandPaletteLogic::matches(query, fields) ? 1 : 0;
  });
  const QStringList words = query.split(u' ');
  const double bareMs = bestMs([&] {
    bare = 0;
    for (const auto &fields : items) {
      bool all = true;
      for (const QString &w : words) {
        bool any = false;
        for (const auto &f : fields) any = any || (f && f->contains(w, Qt::CaseInsensitive));
        all = all && any;
      }
      bare += all ? 1 : 0;
    }
  });
  std::printf("palette keystroke over %lld candidates: %.2f ms (%d matches); bare contains: %.2f ms (%d matches); ratio %.1fx\n",
              static_cast<long long>(items.size()), oursMs, ours, bareMs, bare, oursMs / bareMs);
  return 0;
}
