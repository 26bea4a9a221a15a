// The board PDF, the shot-list PDF and the long image of 5,000 shots with a 640x360 JPEG each, as
// the export sheet writes them to a file, beside bare programs doing the same pages: QPdfWriter
// straight to the file, each picture read at the size it is drawn, and for the long image one
// bitmap saved by QImageWriter. Per export: wall time, peak resident memory above the process's
// own before it, and resident memory after it, over pairs whose order alternates.
#include "TableBenchData.h"
#include "export/ExportSheet.h"
#include "model/BenchProcess.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kShots = 5000;

long long statusMiB(const char *field) { return benchprocess::statusKiB(field) / 1024; }

struct Figures {
  double ms = 0;
  long long peakAbove = 0, afterAbove = 0;
};

Figures measure(const std::function<bool()> &work) {
  const long long before = statusMiB("VmRSS");
  benchprocess::resetPeak();
  QElapsedTimer t;
  t.start();
  const bool ok = work();
  Figures f;
  f.ms = t.nsecsElapsed() / 1e6;
  f.peakAbove = statusMiB("VmHWM") - before;
  f.afterAbove = statusMiB("VmRSS") - before;
  if (!ok) std::printf("  (failed)\n");
  return f;
}

QImage pictureAt(const QString &file, const QSizeF &points) {
  QImageReader reader(file);
  const QSize raw = reader.size();
  if (raw.isValid()) {
    const double s = std::max(points.width() * 3 / raw.width(), points.height() * 3 / raw.height());
    if (s < 1) reader.setScaledSize(QSize(int(raw.width() * s), int(raw.height() * s)));
  }
  return reader.read();
}

// Cards of `columns` x `rows` on landscape A4 pages, a picture and three texts each.
bool bareBoard(const tablebench::Data &d, const QString &path, int columns, int rows, const QSizeF &page) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    const int perPage = columns * rows;
    const double w = (page.width() - 60) / columns, h = (page.height() - 100) / rows;
    for (int i = 0; i < d.shots.size(); ++i) {
      if (i > 0 && i % perPage == 0) writer.newPage();
      const int k = i % perPage;
      const QRectF card(30 + (k % columns) * w, 60 + (k / columns) * h, w - 8, h - 8);
      p.drawRect(card);
      p.drawText(card.topLeft() + QPointF(6, 14), QStringLiteral("镜头 %1").arg(d.shots[i]->shotNumber()));
      const QRectF box(card.left() + 6, card.top() + 20, card.width() - 12, (card.width() - 12) * 9 / 16);
      p.drawImage(box, pictureAt(d.files[i], box.size()));
      p.drawText(QRectF(card.left() + 6, box.bottom() + 4, card.width() - 12, card.bottom() - box.bottom() - 8), Qt::TextWordWrap,
                 d.shots[i]->content());
    }
  }
  return true;
}

// The long image as one bitmap: cards of a picture and its texts, saved whole as PNG.
bool bareLongImage(const tablebench::Data &d, const QString &path) {
  const int width = 390, card = 96;
  QImage image(width, 120 + card * int(d.shots.size()), QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  {
    QPainter p(&image);
    for (int i = 0; i < d.shots.size(); ++i) {
      const QRectF box(14, 120 + i * card + 14, 120, 67.5);
      p.drawImage(box, pictureAt(d.files[i], box.size() / 3));
      p.drawText(QRectF(146, box.top(), 230, 67.5), Qt::TextWordWrap, d.shots[i]->content());
    }
  }
  QImageWriter writer(path, "png");
  return writer.write(image);
}

}  // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  benchprocess::useHome(home);
  QApplication app(argc, argv);
  auto store = ModelStore::open(home.path() + QStringLiteral("/store.sqlite"));
  ModelContext &context = store->mainContext();
  const tablebench::Data data = tablebench::make(context, kShots);
  context.save();
  Preferences prefs(home.path() + QStringLiteral("/prefs.json"));
  ExportSheet sheet(*data.project, std::nullopt, false, prefs);
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  const QString out = home.path() + QStringLiteral("/out");
  const int pairs = qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : 2;
  std::printf("process before the exports: %lld MiB resident\n", statusMiB("VmRSS"));

  struct Case {
    const char *name;
    ExportSheet::Format format;
    ExportSheet::Layout layout;
    std::function<bool(const QString &)> bare;
  };
  const QList<Case> cases = {
      {"board PDF (3x2, landscape A4)", ExportSheet::Format::pdf, ExportSheet::Layout::board,
       [&](const QString &path) { return bareBoard(data, path, 3, 2, QSizeF(841.8, 595.2)); }},
      {"shot-list PDF (A4)", ExportSheet::Format::pdf, ExportSheet::Layout::table,
       [&](const QString &path) { return bareBoard(data, path, 1, 5, QSizeF(595.2, 841.8)); }},
      {"long image", ExportSheet::Format::image, ExportSheet::Layout::board, [&](const QString &path) { return bareLongImage(data, path); }},
  };
  for (const Case &c : cases) {
    sheet.setFormat(c.format);
    sheet.setLayout(c.layout);
    std::vector<Figures> ours, bare;
    for (int k = 0; k < pairs; ++k) {
      const QString path = out + QStringLiteral("-%1").arg(k);
      const auto runOurs = [&] { ours.push_back(measure([&] { return !sheet.exportTo(path + QStringLiteral("-ours")); })); };
      const auto runBare = [&] {
        bare.push_back(measure([&] { return c.bare(path + QStringLiteral("-bare")); }));
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
      };
      if (k % 2 == 0) {
        runOurs();
        runBare();
      } else {
        runBare();
        runOurs();
      }
      std::printf("%s, pair %d: ours %.0f ms, peak +%lld MiB, after +%lld MiB (%lld bytes); bare %.0f ms, peak +%lld MiB, after +%lld MiB (%lld bytes)\n",
                  c.name, k + 1, ours.back().ms, ours.back().peakAbove, ours.back().afterAbove,
                  QFile(path + QStringLiteral("-ours")).size(), bare.back().ms, bare.back().peakAbove, bare.back().afterAbove,
                  QFile(path + QStringLiteral("-bare")).size());
      std::fflush(stdout);
      QFile::remove(path + QStringLiteral("-ours"));
      QFile::remove(path + QStringLiteral("-bare"));
    }
  }
  std::printf("aim: peak under +600 MiB, after within +50 MiB of the process's own\n");
  return 0;
}
