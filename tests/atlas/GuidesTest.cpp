// The map of the code stays true: every folder of src/ has a guide and one row in src/ATLAS.md,
// and every file a guide names exists.
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString readText(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QStringList srcFolders() {
  return QDir(TestEnv::sourceDir() + QStringLiteral("/src"))
      .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The guides: the atlas, one README.md per folder of src/, the server's and the shared test code's.
QStringList guides() {
  QStringList paths{QStringLiteral("src/ATLAS.md"), QStringLiteral("server/README.md"),
                    QStringLiteral("tests/common/README.md")};
  for (const QString &folder : srcFolders()) paths << QStringLiteral("src/%1/README.md").arg(folder);
  return paths;
}

// File names a guide gives: backticked names of the tree (ending in .h, .cpp, .sql or .md, or
// holding a slash) and the targets of links. Names starting with "/" are addresses of the
// gateway, names starting with "." files made at run time; neither is looked up.
QStringList namedFiles(const QString &text) {
  static const QRegularExpression ticked(QStringLiteral("`([A-Za-z0-9_][A-Za-z0-9_./+-]*)`"));
  static const QRegularExpression linked(QStringLiteral("\\]\\(([^)#:]+)\\)"));
  static const QRegularExpression fileName(QStringLiteral("\\.(h|cpp|sql|md)$"));
  QStringList names;
  for (auto it = ticked.globalMatch(text); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (name.contains(QLatin1Char('/')) || fileName.match(name).hasMatch()) names << name;
  }
  for (auto it = linked.globalMatch(text); it.hasNext();) names << it.next().captured(1);
  return names;
}

TEST(Guides, EverySourceFolderHasAGuideAndOneAtlasRow) {
  const QString root = TestEnv::sourceDir();
  const QString atlas = readText(root + QStringLiteral("/src/ATLAS.md"));
  ASSERT_FALSE(atlas.isEmpty());
  EXPECT_LE(atlas.count(QLatin1Char('\n')), 120) << "the atlas is read in one sitting; keep rows short";

  const QStringList folders = srcFolders();
  ASSERT_GT(folders.size(), 10);
  for (const QString &folder : folders) {
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/src/%1/README.md").arg(folder)))
        << "src/" << folder.toStdString() << "/ has no README.md";
    // A row's first cell links the folder's guide: | [name/](name/README.md) | ... |
    const QRegularExpression row(QStringLiteral("^\\| \\[%1/\\]\\(%1/README\\.md\\) \\|")
                                     .arg(QRegularExpression::escape(folder)),
                                 QRegularExpression::MultilineOption);
    int rows = 0;
    for (auto it = row.globalMatch(atlas); it.hasNext(); it.next()) ++rows;
    EXPECT_EQ(rows, 1) << "src/" << folder.toStdString() << "/ needs exactly one row in src/ATLAS.md";
  }
}

TEST(Guides, EveryNamedFileExists) {
  const QString root = TestEnv::sourceDir();
  for (const QString &guide : guides()) {
    const QString text = readText(root + QLatin1Char('/') + guide);
    if (text.isEmpty()) continue;  // a missing guide is the other test's finding
    const QString folder = QFileInfo(root + QLatin1Char('/') + guide).absolutePath();
    for (const QString &name : namedFiles(text)) {
      const bool found = QFileInfo::exists(folder + QLatin1Char('/') + name) ||
                         QFileInfo::exists(root + QLatin1Char('/') + name);
      EXPECT_TRUE(found) << guide.toStdString() << " names " << name.toStdString()
                         << ", which is neither beside it nor under the repository root";
    }
  }
}

TEST(Guides, NamedFilesAreFoundInGuideText) {
  // The reading of names itself: paths and links count, addresses, run-time files and keys do not.
  const QStringList names = namedFiles(QStringLiteral(
      "`src/model/ModelStore.h` and `ShotSync.cpp`, `gallery/`, [sync](../sync/README.md); "
      "`/rest/v1/<table>`, `/health`, `.local/backend.env`, `mac.appearance`, `ShotSync`"));
  EXPECT_EQ(names, (QStringList{QStringLiteral("src/model/ModelStore.h"), QStringLiteral("ShotSync.cpp"),
                                QStringLiteral("gallery/"), QStringLiteral("../sync/README.md")}));
}

}  // namespace
