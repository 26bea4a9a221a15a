// The map of the code stays true: every folder of src/ has a guide and one row in src/ATLAS.md,
// every file a guide names exists, every source file is named by a guide, the folders' libraries
// use each other without a loop, and the atlas shows who uses whom.
#include "TestEnv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <functional>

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

// The guides: the atlas, one README.md per folder of src/, the server's, the shared test code's and
// the fuzz targets'.
QStringList guides() {
  QStringList paths{QStringLiteral("src/ATLAS.md"), QStringLiteral("server/README.md"),
                    QStringLiteral("server/sql/README.md"), QStringLiteral("tests/common/README.md"),
                    QStringLiteral("fuzz/README.md")};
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

// ---- Who uses whom ---------------------------------------------------------------------------

using FolderGraph = QMap<QString, QStringList>;  // folder -> the folders its library uses

// The src/ folders a library uses: the targets qv_<folder> its CMakeLists.txt names, comments
// aside. "qv_library(" is the rule that makes a library, not the library folder.
QStringList usedFolders(const QString &cmake, const QString &self, const QStringList &folders) {
  static const QRegularExpression comment(QStringLiteral("#[^\n]*"));
  static const QRegularExpression target(QStringLiteral("\\bqv_([a-z0-9]+)\\b(?!\\()"));
  QString text = cmake;
  text.remove(comment);
  QStringList used;
  for (auto it = target.globalMatch(text); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (name != self && folders.contains(name) && !used.contains(name)) used << name;
  }
  used.sort();
  return used;
}

FolderGraph folderGraph() {
  const QString src = TestEnv::sourceDir() + QStringLiteral("/src/");
  const QStringList folders = srcFolders();
  FolderGraph graph;
  for (const QString &folder : folders)
    graph[folder] = usedFolders(readText(src + folder + QStringLiteral("/CMakeLists.txt")), folder, folders);
  return graph;
}

// The first loop found, as the path that closes it ("a", "b", "a"); empty when there is none.
QStringList findLoop(const FolderGraph &graph) {
  enum class Mark { none, open, done };
  QHash<QString, Mark> marks;
  QStringList path;
  QStringList loop;
  std::function<bool(const QString &)> visit = [&](const QString &folder) {
    marks[folder] = Mark::open;
    path << folder;
    for (const QString &next : graph.value(folder)) {
      if (marks.value(next) == Mark::open) {
        loop = path.mid(path.indexOf(next)) << next;
        return true;
      }
      if (marks.value(next) == Mark::none && visit(next)) return true;
    }
    path.removeLast();
    marks[folder] = Mark::done;
    return false;
  };
  for (auto it = graph.begin(); it != graph.end(); ++it)
    if (marks.value(it.key()) == Mark::none && visit(it.key())) return loop;
  return {};
}

// Every folder reachable from `folder` through the libraries it uses.
QSet<QString> reachable(const FolderGraph &graph, const QString &folder) {
  QSet<QString> seen;
  QStringList todo{folder};
  while (!todo.isEmpty())
    for (const QString &next : graph.value(todo.takeLast()))
      if (!seen.contains(next)) {
        seen.insert(next);
        todo << next;
      }
  return seen;
}

// The "uses" cell of each folder's row in the atlas (the row's last cell): folder names separated
// by commas, "—" for none.
QMap<QString, QStringList> atlasUses(const QString &atlas) {
  static const QRegularExpression row(
      QStringLiteral("^\\| \\[([a-z0-9]+)/\\]\\(\\1/README\\.md\\) \\|(.*)\\|\\s*$"),
      QRegularExpression::MultilineOption);
  QMap<QString, QStringList> uses;
  for (auto it = row.globalMatch(atlas); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString cell = m.captured(2).split(QLatin1Char('|')).last().trimmed();
    QStringList names;
    for (const QString &name : cell.split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (name.trimmed() != QStringLiteral("—")) names << name.trimmed();
    names.sort();
    uses[m.captured(1)] = names;
  }
  return uses;
}

// ---- Which guide names a source file ---------------------------------------------------------

// The names a guide gives in backticks, one per word ("`A.h`, `B.h`" and "`A.h B.h`" alike).
QStringList tickedWords(const QString &text) {
  static const QRegularExpression ticked(QStringLiteral("`([^`]+)`"));
  QStringList words;
  for (auto it = ticked.globalMatch(text); it.hasNext();)
    for (const QString &word :
         it.next().captured(1).split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts))
      words << word;
  return words;
}

// A source file is named when its folder's guide gives its path inside the folder, its name, its
// class (the name without extension), its header or source pair, or a pattern ("Settings*.h")
// that matches one of those; any guide may name it by a path from the guide's folder or the
// repository root.
bool isNamed(const QString &file, const QString &folder, const QMap<QString, QStringList> &guideWords) {
  const QString inFolder = file.mid(QStringLiteral("src/%1/").arg(folder).size());
  const QString stem = inFolder.left(inFolder.lastIndexOf(QLatin1Char('.')));
  const QStringList forms{inFolder, stem, stem + QStringLiteral(".h"), stem + QStringLiteral(".cpp")};
  QStringList accepted = forms;
  for (const QString &form : forms) accepted << form.mid(form.lastIndexOf(QLatin1Char('/')) + 1);
  const QString ownGuide = QStringLiteral("src/%1/README.md").arg(folder);
  for (auto it = guideWords.begin(); it != guideWords.end(); ++it) {
    const QString guideDir = QFileInfo(it.key()).path();
    for (const QString &word : it.value()) {
      if (it.key() == ownGuide) {
        if (accepted.contains(word)) return true;
        if (word.contains(QLatin1Char('*'))) {
          const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(word));
          for (const QString &name : accepted)
            if (glob.match(name).hasMatch()) return true;
        }
      }
      if (!word.contains(QLatin1Char('/'))) continue;
      for (const QString &base : {guideDir, QString()}) {
        const QString path = QDir::cleanPath(base.isEmpty() ? word : base + QLatin1Char('/') + word);
        const QString pathStem = path.left(path.lastIndexOf(QLatin1Char('.')));
        if (path == file || (path.contains(QLatin1Char('.')) && (pathStem + QStringLiteral(".h") == file ||
                                                                 pathStem + QStringLiteral(".cpp") == file)))
          return true;
      }
    }
  }
  return false;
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
    const QRegularExpression row(
        QStringLiteral("^\\| \\[%1/\\]\\(%1/README\\.md\\) \\|").arg(QRegularExpression::escape(folder)),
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

TEST(Guides, FolderLibrariesUseEachOtherWithoutALoop) {
  const QStringList loop = findLoop(folderGraph());
  EXPECT_TRUE(loop.isEmpty()) << "the folders' CMakeLists.txt make a loop: "
                              << loop.join(QStringLiteral(" -> ")).toStdString()
                              << "; move what both sides need into a folder below both";
}

TEST(Guides, AtlasShowsWhoUsesWhom) {
  const FolderGraph graph = folderGraph();
  const QMap<QString, QStringList> shown =
      atlasUses(readText(TestEnv::sourceDir() + QStringLiteral("/src/ATLAS.md")));
  for (auto it = graph.begin(); it != graph.end(); ++it) {
    if (!shown.contains(it.key())) continue;  // a missing row is the first test's finding
    const QStringList &row = shown[it.key()];
    for (const QString &used : it.value())
      EXPECT_TRUE(row.contains(used))
          << "src/ATLAS.md: the row of " << it.key().toStdString() << "/ does not show that it uses "
          << used.toStdString() << "/ (src/" << it.key().toStdString() << "/CMakeLists.txt)";
    for (const QString &name : row)
      EXPECT_TRUE(it.value().contains(name))
          << "src/ATLAS.md: the row of " << it.key().toStdString() << "/ shows " << name.toStdString()
          << ", which src/" << it.key().toStdString() << "/CMakeLists.txt does not use";
  }
}

// A header taken from another folder is a use the libraries must show (directly or through a
// folder they use), so no loop hides behind an include. A subfolder with a CMakeLists.txt of its
// own builds a separate program (ui/gallery/) and is left out.
TEST(Guides, IncludesStayWithinTheFoldersALibraryUses) {
  const FolderGraph graph = folderGraph();
  const QString src = TestEnv::sourceDir() + QStringLiteral("/src/");
  static const QRegularExpression include(QStringLiteral("^#include \"([a-z0-9]+)/"),
                                          QRegularExpression::MultilineOption);
  for (auto it = graph.begin(); it != graph.end(); ++it) {
    const QSet<QString> allowed = reachable(graph, it.key());
    QDirIterator files(src + it.key(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      const QString dir = QFileInfo(path).absolutePath();
      if (dir != QDir(src + it.key()).absolutePath() &&
          QFile::exists(dir + QStringLiteral("/CMakeLists.txt")))
        continue;
      for (auto m = include.globalMatch(readText(path)); m.hasNext();) {
        const QString used = m.next().captured(1);
        if (used == it.key() || !graph.contains(used)) continue;
        EXPECT_TRUE(allowed.contains(used))
            << path.mid(TestEnv::sourceDir().size() + 1).toStdString() << " includes a header of "
            << used.toStdString() << "/, which src/" << it.key().toStdString()
            << "/CMakeLists.txt does not use";
      }
    }
  }
}

TEST(Guides, EverySourceFileIsNamedByAGuide) {
  const QString root = TestEnv::sourceDir();
  QMap<QString, QStringList> guideWords;
  for (const QString &guide : guides())
    guideWords[guide] = tickedWords(readText(root + QLatin1Char('/') + guide));
  for (const QString &folder : srcFolders()) {
    QDirIterator files(root + QStringLiteral("/src/") + folder,
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next().mid(root.size() + 1);
      EXPECT_TRUE(isNamed(file, folder, guideWords))
          << file.toStdString() << " is named by no guide: name it, its pair or its class in src/"
          << folder.toStdString() << "/README.md";
    }
  }
}

// Every fuzz target is listed in the fuzz guide, and the atlas points to the guide.
TEST(Guides, EveryFuzzTargetIsNamedByTheFuzzGuide) {
  const QString root = TestEnv::sourceDir();
  const QString guide = readText(root + QStringLiteral("/fuzz/README.md"));
  ASSERT_FALSE(guide.isEmpty()) << "fuzz/ has no README.md";
  EXPECT_TRUE(readText(root + QStringLiteral("/src/ATLAS.md")).contains(QLatin1String("](../fuzz/README.md)")))
      << "src/ATLAS.md does not link fuzz/README.md";
  const QStringList words = tickedWords(guide);
  const QStringList files = QDir(root + QStringLiteral("/fuzz"))
                                .entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name);
  EXPECT_FALSE(files.isEmpty());
  for (const QString &file : files)
    EXPECT_TRUE(words.contains(file)) << "fuzz/" << file.toStdString() << " is named by no row of fuzz/README.md";
}

// The readings the tests above rest on, each shown on a small case.
TEST(Guides, DependencyAndNameReadings) {
  const QStringList folders{QStringLiteral("images"), QStringLiteral("library"), QStringLiteral("team"),
                            QStringLiteral("web"), QStringLiteral("ui")};
  EXPECT_EQ(
      usedFolders(QStringLiteral("# uses qv_web\nqv_library(qv_team SOURCES ${qv_team_sources}\n"
                                 "  DEPENDS qv_ui qv_library qv_images_extra qv_imagecodec Qt6::Widgets)"),
                  QStringLiteral("team"), folders),
      (QStringList{QStringLiteral("library"), QStringLiteral("ui")}));

  const FolderGraph straight{{QStringLiteral("a"), {QStringLiteral("b"), QStringLiteral("c")}},
                             {QStringLiteral("b"), {QStringLiteral("c")}}};
  EXPECT_TRUE(findLoop(straight).isEmpty());
  FolderGraph looped = straight;
  looped[QStringLiteral("c")] = {QStringLiteral("a")};
  EXPECT_EQ(findLoop(looped), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("a")}));
  EXPECT_EQ(reachable(straight, QStringLiteral("a")),
            (QSet<QString>{QStringLiteral("b"), QStringLiteral("c")}));

  EXPECT_EQ(
      atlasUses(QStringLiteral("| [team/](team/README.md) | members | sync, ui |\n"
                               "| [ui/](ui/README.md) | kit, `a|b` | — |\n")),
      (QMap<QString, QStringList>{{QStringLiteral("team"), {QStringLiteral("sync"), QStringLiteral("ui")}},
                                  {QStringLiteral("ui"), {}}}));

  const QMap<QString, QStringList> words{
      {QStringLiteral("src/ui/README.md"),
       tickedWords(QStringLiteral("`Theme.h`, `Settings*.h` rows; `Motion` `gallery/main.cpp`"))},
      {QStringLiteral("src/team/README.md"),
       tickedWords(QStringLiteral("`../ui/PopupLayer.h`, `Avatar.cpp`"))}};
  struct NameCase {
    const char *file;
    const char *folder;
    bool named;
  };
  for (const NameCase &c :
       {NameCase{"src/ui/Theme.h", "ui", true}, NameCase{"src/ui/Theme.cpp", "ui", true},
        NameCase{"src/ui/SettingsRow.cpp", "ui", true}, NameCase{"src/ui/Motion.cpp", "ui", true},
        NameCase{"src/ui/gallery/main.cpp", "ui", true}, NameCase{"src/ui/PopupLayer.cpp", "ui", true},
        NameCase{"src/team/Avatar.h", "team", true}, NameCase{"src/ui/Fonts.h", "ui", false},
        NameCase{"src/team/Theme.h", "team", false}})
    EXPECT_EQ(isNamed(QString::fromLatin1(c.file), QString::fromLatin1(c.folder), words), c.named) << c.file;
}

TEST(Guides, NamedFilesAreFoundInGuideText) {
  // The reading of names itself: paths and links count, addresses, run-time files and keys do not.
  const QStringList names = namedFiles(
      QStringLiteral("`src/model/ModelStore.h` and `ShotSync.cpp`, `gallery/`, [sync](../sync/README.md); "
                     "`/rest/v1/<table>`, `/health`, `.local/backend.env`, `mac.appearance`, `ShotSync`"));
  EXPECT_EQ(names, (QStringList{QStringLiteral("src/model/ModelStore.h"), QStringLiteral("ShotSync.cpp"),
                                QStringLiteral("gallery/"), QStringLiteral("../sync/README.md")}));
}

}  // namespace
