// One keystroke of the palette over 5,000 shots and 200 projects (fold, tokenise, match each
// candidate's fields), beside a bare Qt matcher doing the same work: every field and the query
// folded with QString's own normalisation and case folding, then a contains per word, with the same
// in-order fallback for letter words. Both sides must find the same candidates; paired and
// alternated in one run.
#include "model/PairedTiming.h"
#include "palette/CommandPaletteLogic.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdio>
#include <optional>

namespace {

using Fields = QVector<std::optional<QString>>;

// Shots (content, dialogue, note, number, tags) and projects (name, client, type, ratio).
QVector<Fields> candidates() {
  QRandomGenerator rng(42);
  const QStringList words = {QStringLiteral("清晨"), QStringLiteral("街道"), QStringLiteral("逆光"), QStringLiteral("Close-up"),
                             QStringLiteral("café"), QStringLiteral("跟拍"), QStringLiteral("Wide"), QStringLiteral("夜景")};
  const auto sentence = [&](int count) {
    QString text;
    for (int w = 0; w < count; ++w) text += words.at(rng.bounded(words.size())) + QLatin1Char(' ');
    return text;
  };
  QVector<Fields> out;
  for (int i = 0; i < 5000; ++i)
    out.append({sentence(12), i % 3 ? std::optional<QString>(sentence(4)) : std::nullopt, std::nullopt,
                QString::number(i + 1), QStringLiteral("外景 夜")});
  for (int i = 0; i < 200; ++i)
    out.append({QStringLiteral("项目 %1 ").arg(i) + sentence(2), QStringLiteral("Client Ltd"), QStringLiteral("电影"),
                QStringLiteral("16:9")});
  return out;
}

QString bareFold(const QString &text) {
  QString folded = text.normalized(QString::NormalizationForm_KD);
  folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return folded.toCaseFolded();
}

bool bareInOrder(const QString &word, const QString &field) {
  if (word.size() < 3) return false;
  for (const QChar c : word)
    if (c < u'a' || c > u'z') return false;
  qsizetype next = 0;
  for (const QChar c : field)
    if (c == word.at(next) && ++next == word.size()) return true;
  return false;
}

bool bareMatches(const QString &query, const Fields &fields) {
  const QStringList words = bareFold(query).split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return true;
  QStringList folded;
  for (const auto &field : fields)
    if (field) folded.append(bareFold(*field));
  if (folded.isEmpty()) return false;
  for (const QString &word : words) {
    bool any = false;
    for (const QString &field : folded) any = any || field.contains(word) || bareInOrder(word, field);
    if (!any) return false;
  }
  return true;
}

}  // namespace

int main() {
  const QVector<Fields> items = candidates();
  const QString query = QStringLiteral("Cafe 逆光");
  int ours = 0;
  int bare = 0;
  PairedTiming timing;
  timing.pairs(
      15,
      [&] {
        return PairedTiming::time([&] {
          ours = 0;
          for (const Fields &fields : items) ours += CommandPaletteLogic::matches(query, fields) ? 1 : 0;
        });
      },
      [&] {
        return PairedTiming::time([&] {
          bare = 0;
          for (const Fields &fields : items) bare += bareMatches(query, fields) ? 1 : 0;
        });
      });
  std::printf("palette keystroke \"%s\" over %lld candidates: %d matches ours, %d bare\n", qPrintable(query),
              static_cast<long long>(items.size()), ours, bare);
  timing.print("palette keystroke");
  if (ours != bare || ours == 0) {
    std::fprintf(stderr, "the two sides found different candidates\n");
    return 1;
  }
  return 0;
}
