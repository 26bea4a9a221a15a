// Export runs against the stand-in: each press records one "export_triggered" event of the
// signed-in user with the run's format, before the destination is asked for; stored reference
// images are fetched before rendering.
#include "ProjectsTestSupport.h"
#include "backend/ProductEventTracker.h"
#include "export/ExportFiles.h"
#include "export/ExportSheet.h"
#include "model/Project.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;
using SyncTestSupport::sql;
using SyncTestSupport::waitUntil;

TEST(ExportEvents, RunsRecordTheirFormatAndTheLongImageNone) {
  auto owner = newMember("export-events");
  Project *project = serverProject(*owner);
  QTemporaryDir dir;
  Preferences prefs(dir.filePath(QStringLiteral("prefs.json")));
  ExportSheet sheet(*project, std::nullopt, false, prefs);
  ProductEventTracker tracker(*owner->client, Clock::system());
  sheet.setEventTracker(&tracker);
  int asked = 0;
  // Every destination is cancelled: the event is recorded at the press.
  sheet.chooseDestination = [&](const QString &, const QString &, std::function<void(const QString &)>) { ++asked; };
  sheet.runBoardPDFExport();
  sheet.runLongImageExport();
  sheet.runCSVExport();
  sheet.runShotListPDFExport();
  ASSERT_TRUE(waitUntil([&] { return tracker.inFlight() == 0 && !sheet.exporting(); }));
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(event_name || '/' || platform || '/' || trigger_source || '/' || "
                               "props::text, ' ' ORDER BY id) FROM product_events WHERE user_id = '%1'")
                    .arg(owner->userID().toString(QUuid::WithoutBraces))),
            QStringLiteral(R"(export_triggered/mac_dmg/other/{"format": "pdf"} export_triggered/mac_dmg/other/{"format": "csv"} )"
                           R"(export_triggered/mac_dmg/other/{"format": "pdf"})"));
  EXPECT_FALSE(sheet.exporting());
  EXPECT_TRUE(sheet.statusText().isEmpty());
}

// Stored reference images without a local copy are fetched into the download cache before an
// export renders; a missing object is only left out.
TEST(ExportEvents, StoredReferenceImagesAreFetchedBeforeRendering) {
  auto owner = newMember("export-images");
  Project *project = serverProject(*owner);
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const QString prefix = project->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/');
  const QString stored = prefix + QStringLiteral("a.png");
  const QString missing = prefix + QStringLiteral("gone.png");
  SyncTestSupport::run(ShotSync::uploadReferenceImage(png, stored, QStringLiteral("image/png"), *owner->client));
  const QString cached = *ReferenceImageFiles::remoteReferenceImageCacheURL(stored, false);
  QFile::remove(cached);
  SyncTestSupport::run(ExportFiles::fetchReferenceImages({missing, stored}, *owner->client));
  QFile file(cached);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), png);
  EXPECT_FALSE(QFile::exists(*ReferenceImageFiles::remoteReferenceImageCacheURL(missing, false)));
}
