// The board PDF, the shot-list PDF and the long image of 5,000 shots with a 640x360 JPEG each, as
// the export sheet writes them to a file, beside bare programs doing the same pages: QPdfWriter
// straight to the file, each picture read at the size it is drawn, and for the long image one
// bitmap saved by QImageWriter. Per export: wall time, peak resident memory above the process's
// own before it, and resident memory after it, over pairs whose order alternates.
#include "BareBoardPdf.h"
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
      p.drawImage(box, tablebench::pictureAt(d.files[i], box.size() / 3));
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
       [&](const QString &path) { return tablebench::bareBoardPdf(data.rows, data.files, path, 3, 2, QSizeF(841.8, 595.2)); }},
      {"shot-list PDF (A4)", ExportSheet::Format::pdf, ExportSheet::Layout::table,
       [&](const QString &path) { return tablebench::bareBoardPdf(data.rows, data.files, path, 1, 5, QSizeF(595.2, 841.8)); }},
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
