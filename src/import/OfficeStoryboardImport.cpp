#include "import/OfficeStoryboardImport.h"

#include "platform/AppPaths.h"
#include "platform/Tr.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace OfficeStoryboardImport {

namespace {


// The lower-cased extension of a package path when it is a plain one, else "png".
QString fileExtension(const QString &path) {
  static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
  const QString name = path.section(u'/', -1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return QStringLiteral("png");
  const QString ext = name.mid(dot + 1).toLower();
  return plain.match(ext).hasMatch() ? ext : QStringLiteral("png");
}

// Bytes a picture reader recognises by their content (the package's extension is not trusted).
bool isImage(const QByteArray &bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return !reader.format().isEmpty() && reader.size().isValid();
}

}  // namespace

QString openFailureText() { return qvtr("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。"); }

void failTableTooLarge() {
  throw Failure(qvtr("分镜表太大了：最多 %lld 列、%lld 行。", qint64(StoryboardTableImport::kMaxColumns),
                     qint64(StoryboardTableImport::kMaxRows - 1)));
}

QString privateTempRoot() {
  const QString root = AppPaths::cacheDir() + QStringLiteral("/tmp");
  AppPaths::ensurePrivateDir(root);
  return root;
}

ReaderResult readDocument(const QString &path) {
  const QFileInfo info(path);
  const QString ext = info.suffix().toLower();
  if (ext != u"docx" && ext != u"xlsx")
    throw Failure(qvtr("只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Failure(qvtr("读不到这个文件。"));
  if (file.size() > OfficeZip::kMaxPackageBytes) throw Failure(qvtr("文件太大（超过 300MB）。"));
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) throw Failure(qvtr("读不到这个文件。"));
  if (data.size() > OfficeZip::kMaxPackageBytes) throw Failure(qvtr("文件太大（超过 300MB）。"));

  std::optional<OfficeZip> zip;
  try {
    zip = OfficeZip::open(data);
  } catch (const OfficeZip::Error &) {
    throw Failure(openFailureText());
  }
  const QString fallbackTitle = info.fileName().chopped(ext.size() + 1);
  ReaderResult result = ext == u"docx" ? readDocx(*zip, fallbackTitle) : readXlsx(*zip, fallbackTitle);
  if (result.document.headers.isEmpty()) {
    throw Failure(ext == u"docx" ? qvtr("这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。")
                                 : qvtr("这份 Excel 的第一个工作表是空的。"));
  }
  return result;
}

ImportResult extractImages(const QString &path, const QString &tempRoot) {
  const ReaderResult read = readDocument(path);
  ImportResult result;
  result.storyboard =
      FeishuDocImport::makeStoryboard(read.document.title, read.document.headers, read.document.rows);

  const QString root = tempRoot.isEmpty() ? privateTempRoot() : tempRoot;
  result.folder = root + QStringLiteral("/office-import-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  AppPaths::ensurePrivateDir(result.folder);
  const QString canonicalFolder = QFileInfo(result.folder).canonicalFilePath();

  const QStringList tokens = FeishuDocImport::allImageTokens(result.storyboard.imageTokens);
  for (qsizetype k = 0; k < tokens.size(); ++k) {
    const auto bytes = read.images.constFind(tokens.at(k));
    if (bytes == read.images.constEnd()) continue;
    if (!isImage(*bytes)) continue;  // left without a file: the preview counts it as unreadable
    const QString target =
        result.folder + QStringLiteral("/image-%1.%2").arg(k).arg(fileExtension(tokens.at(k)));
    if (canonicalFolder.isEmpty() || QFileInfo(target).absoluteDir().canonicalPath() != canonicalFolder) continue;
    // A fresh file in a fresh folder: never follows or replaces anything already there.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
    const bool written = out.write(*bytes) == bytes->size() && out.flush();
    out.close();
    if (written)
      result.files.insert(tokens.at(k), target);
    else
      out.remove();
  }
  return result;
}

QString describe(const std::exception &error) {
  if (const auto *failure = dynamic_cast<const Failure *>(&error)) return failure->errorDescription();
  if (const auto *zip = dynamic_cast<const OfficeZip::Error *>(&error)) {
    if (zip->failure() == OfficeZip::Failure::tooLarge) return qvtr("文件里的内容太大，无法导入。");
    return openFailureText();
  }
  return openFailureText();
}

}  // namespace OfficeStoryboardImport
