// The board PDF, the shot-list PDF and the long image of 5,000 shots with a 640x360 JPEG each, as
// the export sheet writes them to a file, beside bare programs doing the same pages: QPdfWriter
// straight to the file, each picture read at the size it is drawn, and for the long image one
// bitmap saved by QImageWriter. Per export: wall time, peak resident memory above the process's
// own before it, and resident memory after it, over pairs whose order alternates.
// The pictures: QV_BENCH_PICTURE=<width>x<height> (640x360), QV_BENCH_PICTURE_EVERY=<n> a picture on
// every n-th shot (1), QV_BENCH_DETAIL=1 photo-like JPEGs (the size of camera stills; smooth by
// default); QV_BENCH_ONLY=board|table|image runs that export alone; QV_BENCH_PAIRS the pairs (2);
// QV_BENCH_AWAY=1 runs ours as the sheet's export button does (on its worker thread, the main thread
// waiting in its event loop) instead of in the calling thread; QV_BENCH_SIDES=ours runs ours alone
// (for a profiler). Ours starts as the export button finds the app: the sheet on screen and the
// backend client started, so a first export's figures hold the export alone.
#include "BareBoardPdf.h"
#include "TableBenchData.h"
#include "backend/BackendClient.h"
#include "backend/ProductEventTracker.h"
#include "export/ExportSheet.h"
#include "model/BenchProcess.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kShots = 5000;

tablebench::Shape shape() {
  tablebench::Shape out;
  if (qEnvironmentVariableIsSet("QV_BENCH_PICTURE_EVERY")) out.pictureEvery = std::max(0, qEnvironmentVariableIntValue("QV_BENCH_PICTURE_EVERY"));
  const QStringList size = qEnvironmentVariable("QV_BENCH_PICTURE").split(QLatin1Char('x'));
  if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0) out.pictureSize = QSize(size[0].toInt(), size[1].toInt());
  out.detail = qEnvironmentVariableIntValue("QV_BENCH_DETAIL") == 1;
  return out;
}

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
  const tablebench::Shape look = shape();
  const tablebench::Data data = tablebench::make(context, kShots, look);
  if (look.detail)
    for (int i = 0; i < data.files.size(); ++i)
      if (!data.files[i].isEmpty())
        if (QFile f(data.files[i]); f.open(QIODevice::WriteOnly)) f.write(tablebench::encodedPicture(i, 0, look));
  context.save();
  Preferences prefs(home.path() + QStringLiteral("/prefs.json"));
  ExportSheet sheet(*data.project, std::nullopt, false, prefs);
  // As when the export button is pressed: the sheet on screen (its interface fonts loaded), the
  // backend client started (its session read from the keychain on a turn of the event loop) and
  // the usage tracker; the sheet's first run would start them, inside the first export's figures.
  const long long unstarted = statusMiB("VmRSS");
  sheet.show();
  backendClient();
  ProductEventTracker::shared();
  {
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
  }
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  std::printf("sheet shown, backend client and usage tracker started: %+lld MiB resident\n", statusMiB("VmRSS") - unstarted);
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
  const QString only = qEnvironmentVariable("QV_BENCH_ONLY");
  const bool away = qEnvironmentVariableIntValue("QV_BENCH_AWAY") == 1;
  const bool oursOnly = qEnvironmentVariable("QV_BENCH_SIDES") == QLatin1String("ours");
  for (const Case &c : cases) {
    if (!only.isEmpty() && !QString::fromLatin1(c.name).startsWith(only == QLatin1String("table") ? QStringLiteral("shot-list") : only == QLatin1String("image") ? QStringLiteral("long") : only))
      continue;
    sheet.setFormat(c.format);
    sheet.setLayout(c.layout);
    std::vector<Figures> ours, bare;
    for (int k = 0; k < pairs; ++k) {
      const QString path = out + QStringLiteral("-%1").arg(k);
      sheet.chooseDestination = [path](const QString &, const QString &, std::function<void(const QString &)> onChoose) {
        onChoose(path + QStringLiteral("-ours"));
      };
      const auto runOurs = [&] {
        ours.push_back(measure([&] {
          if (!away) return !sheet.exportTo(path + QStringLiteral("-ours"));
          QEventLoop loop;
          const auto finished = QObject::connect(&sheet, &ExportSheet::runFinished, &loop, &QEventLoop::quit);
          sheet.startExport();
          loop.exec();
          QObject::disconnect(finished);
          return QFile::exists(path + QStringLiteral("-ours"));
        }));
      };
      const auto runBare = [&] {
        if (oursOnly) {
          bare.push_back({});
          return;
        }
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
