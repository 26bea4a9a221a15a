/*
 * Fills an in-memory model store with a project and shots, and inspects finished PDFs by running
 * command line tools and parsing what they print. Fixture owns the store, and the pointers it
 * hands out lead to objects held there, so it must outlive their use. The PDF helpers go through
 * runTool and keep only its output, so a run that prints nothing yields empty text, no rows or a
 * page count of -1.
 */
#pragma once

#include "TestEnv.h"

#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Builders of the export tests: a project in an in-memory store and runs of poppler's tools.
namespace ExportTest {

// Texts in every script the documents must carry as text.
inline const QString kChinese = QStringLiteral("清晨街道远景");
inline const QString kJapanese = QStringLiteral("ひらがなカタカナ");
inline const QString kKorean = QStringLiteral("한국어대사");
inline const QString kLatin = QStringLiteral("Sunrise establishing");
inline const QString kEmoji = QStringLiteral("☀");

class Fixture {
public:
  // The store is opened in the initializer list because the body already inserts the project
  // through context().
  explicit Fixture(const QString &name = QStringLiteral("多语言项目")) : store(ModelStore::openInMemory()) {
    project = context().insert(std::make_unique<Project>(name, ProjectType::film, ProjectOrientation::landscape,
                                                         QStringLiteral("客户甲"), std::nullopt,
                                                         QDateTime::currentDateTimeUtc()));
  }
  ModelContext &context() { return store->mainContext(); }

  Shot *addShot(const QString &content, ShotStatus status = ShotStatus::pending,
                const std::optional<QString> &dialogue = std::nullopt, const std::optional<double> &duration = std::nullopt) {
    // Counts up from 1 in each fixture and is passed both as a number and as text.
    const qint64 order = ++m_order;
    auto shot = std::make_unique<Shot>(order, QString::number(order), QStringLiteral("中景"), QString(), QStringLiteral("35mm"),
                                       std::nullopt, std::nullopt, content, dialogue, duration, std::nullopt,
                                       std::nullopt, QStringList(), status, std::nullopt, QDateTime::currentDateTimeUtc(),
                                       false);
    // insert takes over the unique_ptr, so the pointer it returns is what links the shot to the
    // project and goes to the caller.
    Shot *raw = context().insert(std::move(shot));
    raw->setProject(project);
    return raw;
  }
  // One shot per script, so that every document carries all of them.
  void addMultilingualShots() {
    addShot(kChinese, ShotStatus::shot, kKorean, 4.0);
    // Leaves out dialogue and duration, so the set covers missing values too; the durations add up
    // to 6.5.
    addShot(kJapanese + QLatin1Char(' ') + kEmoji, ShotStatus::reshoot);
    addShot(kLatin, ShotStatus::cancelled, QStringLiteral("**粗体**台词"), 2.5);
  }

  std::unique_ptr<ModelStore> store;
  Project *project = nullptr;

private:
  qint64 m_order = 0;
};

struct ToolRun {
  int exitCode = -1;
  QString out;
};

inline ToolRun runTool(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  // After a crash the exit code has no meaning, so -1 replaces it.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

inline bool hasPoppler() {
  return TestEnv::requireTool(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).exitCode == 0, "poppler-utils");
}

// Text of a PDF by pdftotext (raw order).
inline QString pdfText(const QString &path) {
  return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")}).out;
}

// Rows of pdffonts after its two header lines.
inline QStringList pdfFontRows(const QString &path) {
  QStringList rows = runTool(QStringLiteral("pdffonts"), {path}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return rows.mid(2);
}

inline int pdfPageCount(const QString &path) {
  const QString info = runTool(QStringLiteral("pdfinfo"), {path}).out;
  // The label takes 6 characters: "Pages:   3" leaves "   3", which is trimmed and read as 3.
  for (const QString &line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

inline QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  // f closes when the function returns, so the bytes are flushed before the caller hands the path
  // to a tool.
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

}  // namespace ExportTest
