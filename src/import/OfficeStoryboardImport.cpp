/*
 * Imports a storyboard table and its pictures from a .docx or .xlsx file. extractImages calls
 * readDocument, which checks the file, opens the package and passes it to the reader for its type.
 * buildTable finds the header row, cleans the rows and loads the pictures they name. extractImages
 * then makes the storyboard and writes the pictures to a new folder. Package paths serve as image
 * tokens, linking cells, loaded bytes and written files. Failures travel as exceptions, which
 * describe turns into text for the user.
 */
#include "import/OfficeStoryboardImport.h"

#include "import/StoryboardTableImport.h"
#include "platform/AppPaths.h"
#include "platform/Tr.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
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
  // The pixels are not decoded: a recognised format with a readable size is enough.
  return !reader.format().isEmpty() && reader.size().isValid();
}

// An Office file protected by a password is an OLE compound file holding the encryption
// streams instead of a ZIP package.
bool isEncryptedOfficeFile(const QByteArray &data) {
  static const QByteArray compoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // The signature alone does not settle it, as legacy .doc and .xls files share it; the stream
  // name must be found too.
  if (!data.startsWith(compoundMagic)) return false;
  static const QByteArray streamName = [] {
    // Compound files store stream names as UTF-16, two bytes a character, so these 14 letters are
    // searched for as 28 bytes.
    const QString name = QStringLiteral("EncryptionInfo");
    return QByteArray(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
  }();
  return data.contains(streamName);
}

QStringList plainCells(const FeishuDocImport::Document::Row &row) {
  QStringList out;
  out.reserve(row.cells.size());
  for (const QString &cell : row.cells) out << plainText(cell);
  return out;
}

bool mapsPictureContent(const QStringList &headers) {
  return StoryboardTableImport::guessFields(headers).contains(StoryboardTableImport::Field::content);
}

}  // namespace

QString openFailureText() { return qvtr("这个文件打不开，可能已损坏，或不是 Word / Excel 文件。"); }

// The header takes one row of kMaxRows, so the message names one fewer.
void failTableTooLarge() {
  throw Failure(qvtr("分镜表太大了：最多 %lld 列、%lld 行。", qint64(StoryboardTableImport::kMaxColumns),
                     qint64(StoryboardTableImport::kMaxRows - 1)));
}

void failTooManyShots(qsizetype shots) {
  throw Failure(qvtr("这份分镜表有 %lld 个镜头，每次最多导入 %lld 个。请把表格拆成几个文件，分批导入。", qint64(shots),
                     qint64(StoryboardTableImport::kMaxRows - 1)));
}

// `row` is 1-based. In row 10, SUM(B2:B9) qualifies; SUM(B2:B10) does not, as it reaches its own
// row, and B2*C2 does not, as it holds no range. Word's ABOVE keyword decides at once, before any
// reference is looked at.
bool isFormulaOverRowsAbove(const QString &formula, qint64 row) {
  static const QRegularExpression above(QStringLiteral(R"re(\bABOVE\b)re"), QRegularExpression::CaseInsensitiveOption);
  // The guards on both sides keep parts of longer names out: LOG10( is not read as a cell, because
  // a bracket follows.
  static const QRegularExpression reference(
      QStringLiteral(R"re((?<![A-Za-z0-9_.])\$?[A-Za-z]{1,3}\$?([0-9]{1,7})(?::\$?[A-Za-z]{1,3}\$?([0-9]{1,7}))?(?![A-Za-z0-9_(]))re"));
  if (above.match(formula).hasMatch()) return true;
  bool range = false;
  for (auto it = reference.globalMatch(formula); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedView(1).toLongLong() >= row) return false;
    if (match.capturedLength(2) > 0) {
      if (match.capturedView(2).toLongLong() >= row) return false;
      range = true;
    }
  }
  return range;
}

// A row with one label, a computed sum and otherwise empty cells passes. A picture, a typed number
// or a second label marks real content, and the row is kept.
bool isTotalsRow(const QStringList &plainCells, const QList<bool> &computedOverAbove, bool hasPictures) {
  if (hasPictures || !computedOverAbove.contains(true)) return false;
  qsizetype labels = 0;
  for (qsizetype c = 0; c < plainCells.size(); ++c) {
    if (c < computedOverAbove.size() && computedOverAbove.at(c)) continue;
    const QString text = plainCells.at(c).trimmed();
    if (text.isEmpty()) continue;
    bool number = false;
    text.toDouble(&number);
    if (number || ++labels > 1) return false;
  }
  return true;
}

QString encryptedFailureText() {
  return qvtr("这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。");
}

std::optional<QByteArray> optionalPart(const OfficeZip &zip, const QString &path) {
  try {
    return zip.entryData(path);
  } catch (const OfficeZip::Error &error) {
    // Errors that end the import go on up; other failures make the part count as absent, so one
    // unreadable picture does not stop the rest.
    if (error.endsImport()) throw;
    return std::nullopt;
  }
}

QHash<QString, QByteArray> readPictures(const OfficeZip &zip, const QList<QStringList> &paths) {
  QHash<QString, QByteArray> pictures;
  QSet<QString> tried;
  qint64 bytes = 0;
  for (const QStringList &list : paths) {
    for (const QString &path : list) {
      // The same path can occur in several cells, merged ones for instance; it is read and charged
      // to the byte budget once. Absent parts count towards kMaxPictures too, as the path is
      // recorded before the read.
      if (tried.contains(path)) continue;
      tried.insert(path);
      if (tried.size() > kMaxPictures) throw OfficeZip::Error(OfficeZip::Failure::overBudget);
      const std::optional<QByteArray> data = optionalPart(zip, path);
      if (!data) continue;
      bytes += data->size();
      if (bytes > kMaxPictureBytes) throw OfficeZip::Error(OfficeZip::Failure::overBudget);
      pictures.insert(path, *data);
    }
  }
  return pictures;
}

ReaderResult buildTable(const OfficeZip &zip, const QList<FeishuDocImport::Document::Row> &table,
                        const std::optional<QString> &title, const QString &fallbackTitle,
                        const QSet<qsizetype> &headingRows) {
  ReaderResult result;
  result.document.title = title.value_or(fallbackTitle);
  // The headers stay empty here, which readDocument takes as the sign that no table was found.
  if (table.isEmpty()) return result;

  // Title rows may stand above the header. The first of the top kHeaderSearchRows rows that has a
  // content column is taken, or row 0 when none has.
  qsizetype header = 0;
  for (qsizetype r = 0; r < std::min(table.size(), kHeaderSearchRows); ++r) {
    if (mapsPictureContent(plainCells(table.at(r)))) {
      header = r;
      break;
    }
  }
  const QStringList headerCells = plainCells(table.at(header));
  QStringList headers = headerCells;
  // Scene headings fill the scene column, one added behind the others when there is none.
  qsizetype sceneColumn = -1;
  // Headings above the header are left out of account. With four headers and no scene column,
  // sceneColumn becomes 4 and a fifth header is added; the rows are padded to match further down.
  if (std::any_of(headingRows.begin(), headingRows.end(), [&](qsizetype r) { return r > header; })) {
    sceneColumn = StoryboardTableImport::guessFields(headers).indexOf(StoryboardTableImport::Field::scene);
    if (sceneColumn < 0) {
      sceneColumn = headers.size();
      headers << StoryboardTableImport::rawValue(StoryboardTableImport::Field::scene);
    }
  }
  result.document.headers = headers;
  if (!title) {
    bool found = false;
    for (qsizetype r = 0; r < header && !found; ++r) {
      for (const QString &cell : table.at(r).cells) {
        const QString text = plainText(cell);
        if (text.isEmpty()) continue;
        result.document.title = text;
        found = true;
        break;
      }
    }
  }

  // A long table split over pages repeats its header row: such rows are no shots.
  const bool headerHasText =
      std::any_of(headerCells.begin(), headerCells.end(), [](const QString &h) { return !h.isEmpty(); });
  QList<FeishuDocImport::Document::Row> rows;
  qsizetype shots = 0;
  QString heading;
  for (qsizetype r = header + 1; r < table.size(); ++r) {
    if (headingRows.contains(r)) {
      // A heading holds for the rows after it until the next one replaces it.
      heading.clear();
      for (const QString &cell : plainCells(table.at(r)))
        if (heading.isEmpty()) heading = cell.trimmed();
      continue;
    }
    auto row = table.at(r);
    QStringList cells = plainCells(row);
    // Compared before the scene column is padded or filled, or a repeated header might no longer
    // equal headerCells. The headerHasText test keeps blank rows from being dropped as repeats of
    // a blank header.
    if (headerHasText && cells == headerCells) continue;
    if (sceneColumn >= 0) {
      while (row.cells.size() <= sceneColumn) row.cells << QString();
      while (row.images.size() <= sceneColumn) row.images << QStringList();
      while (cells.size() <= sceneColumn) cells << QString();
      // A scene written in the row itself wins. Rows without text get no heading, or they would be
      // counted as shots just below.
      if (cells.at(sceneColumn).isEmpty() && !heading.isEmpty() &&
          std::any_of(cells.begin(), cells.end(), [](const QString &c) { return !c.isEmpty(); })) {
        row.cells[sceneColumn] = heading;
        cells[sceneColumn] = heading;
      }
    }
    if (std::any_of(cells.begin(), cells.end(), [](const QString &c) { return !c.isEmpty(); })) ++shots;
    rows << row;
  }
  // The extra one is the header row. The check comes before the pictures are loaded, so a table
  // that is too long costs no picture reads.
  if (shots + 1 > StoryboardTableImport::kMaxRows) failTooManyShots(shots);

  QList<QStringList> paths;
  for (const auto &row : std::as_const(rows)) paths += row.images;
  result.images = readPictures(zip, paths);
  // Once this is done, each path left in a row has its bytes in result.images.
  for (auto &row : rows) {
    for (QStringList &images : row.images) {
      images.removeIf([&](const QString &path) { return !result.images.contains(path); });
    }
  }
  result.document.rows = std::move(rows);
  return result;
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
  // Checked before reading, so an oversized file is not loaded, and again on the bytes read,
  // because the file can change in between.
  if (file.size() > OfficeZip::kMaxPackageBytes) throw Failure(qvtr("文件太大（超过 300MB）。"));
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) throw Failure(qvtr("读不到这个文件。"));
  if (data.size() > OfficeZip::kMaxPackageBytes) throw Failure(qvtr("文件太大（超过 300MB）。"));

  // Has to come before the package is opened: an encrypted file is no ZIP and would be reported as
  // damaged.
  if (isEncryptedOfficeFile(data)) throw Failure(encryptedFailureText());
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
  // Reading comes before the folder is made, so a document that fails to read leaves no folder
  // behind.
  const ReaderResult read = readDocument(path);
  ImportResult result;
  result.storyboard =
      FeishuDocImport::makeStoryboard(read.document.title, read.document.headers, read.document.rows);
  result.storyboard.notices = read.notices + result.storyboard.notices;

  const QString root = tempRoot.isEmpty() ? privateTempRoot() : tempRoot;
  result.folder = root + QStringLiteral("/office-import-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  AppPaths::ensurePrivateDir(result.folder);
  // Taken after the folder is made, because canonicalFilePath is empty for a path that does not
  // exist.
  const QString canonicalFolder = QFileInfo(result.folder).canonicalFilePath();

  const QStringList tokens = FeishuDocImport::allImageTokens(result.storyboard.imageTokens);
  for (qsizetype k = 0; k < tokens.size(); ++k) {
    const auto bytes = read.images.constFind(tokens.at(k));
    if (bytes == read.images.constEnd()) continue;
    if (!isImage(*bytes)) continue;  // left without a file: the preview counts it as unreadable
    // The token's position keeps names distinct even when two package paths end alike; skipped
    // pictures leave gaps in the numbers.
    const QString target =
        result.folder + QStringLiteral("/image-%1.%2").arg(k).arg(fileExtension(tokens.at(k)));
    if (canonicalFolder.isEmpty() || QFileInfo(target).absoluteDir().canonicalPath() != canonicalFolder) continue;
    // A fresh file in a fresh folder: never follows or replaces anything already there.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
    // flush belongs to the test because buffered data can still fail to reach the file. After a
    // failure the partial file is removed and its token gets no entry in files.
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
  // An exception of another type ends in the general message at the bottom, so its what() text is
  // not shown.
  if (const auto *failure = dynamic_cast<const Failure *>(&error)) return failure->errorDescription();
  if (const auto *zip = dynamic_cast<const OfficeZip::Error *>(&error)) {
    switch (zip->failure()) {
    case OfficeZip::Failure::tooLarge:
    case OfficeZip::Failure::overBudget: return qvtr("文件里的内容太大，无法导入。");
    case OfficeZip::Failure::encrypted: return encryptedFailureText();
    default: return openFailureText();
    }
  }
  return openFailureText();
}

}  // namespace OfficeStoryboardImport
