#pragma once

#include "import/FeishuDocImport.h"
#include "import/OfficeZip.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

// Storyboards kept as a table in a Word (.docx) or Excel (.xlsx) file: the package is read into
// the shared document record, mapped into storyboard rows, and the images the rows carry are
// written to a private folder for the import sheet. Pure apart from that folder; any thread.
namespace OfficeStoryboardImport {

// Every failure the Office route raises itself; the description is in the application language.
class Failure : public std::exception {
public:
  explicit Failure(QString description);
  const QString &errorDescription() const { return m_description; }
  const char *what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_description;
  QByteArray m_utf8;
};

// What the Word and Excel readers return.
struct ReaderResult {
  FeishuDocImport::Document document;
  QHash<QString, QByteArray> images;  // package path -> bytes
  QStringList notices;                // what the reader could not read, said without stopping
};

struct ImportResult {
  FeishuDocImport::Storyboard storyboard;
  QMap<QString, QString> files;  // package path -> absolute path of the written file
  QString folder;                // the private folder holding them (the caller removes it)
};

// ---- Styled text ----------------------------------------------------------------------------

struct Style {
  bool bold = false;
  bool italic = false;
  bool strike = false;
  std::optional<QString> link;
  std::optional<QString> color;
  std::optional<QString> background;
  bool operator==(const Style &) const = default;
};

struct Segment {
  Style style;
  QString text;
  bool operator==(const Segment &) const = default;
};

using Attributes = QHash<QString, QString>;  // keyed by local name

bool isOn(const Attributes &attributes);
std::optional<QString> colorKey(const std::optional<QString> &rgb, bool isBackground);
std::optional<QString> highlightRGB(const QString &name);
QString segmentMarkup(const Segment &segment);
QString markupText(const QList<Segment> &segments);
QString plainText(const QString &markup);
// A shared or inline string of a sheet: lines split at line feeds, each line as markup, trimmed.
QString richTextMarkup(const QList<Segment> &segments);

// ---- Package parts --------------------------------------------------------------------------

QString localName(const QString &qualifiedName);
QString resolvePartPath(const QString &target, const QString &baseFolder);
// Relationship id -> package path (or the target as written for external ones). Never fails.
QHash<QString, QString> relationships(const OfficeZip &zip, const QString &partPath);

// Limits of one XML part: deeper nesting or a document type declaration refuses the file.
inline constexpr int kMaxXmlDepth = 256;

// Streams the start tags, characters and end tags of a part (local names only). A malformed part
// ends the walk silently; a document type declaration or nesting past kMaxXmlDepth throws Failure.
struct XmlHandlers {
  std::function<void(const QString &, const Attributes &)> start;
  std::function<void(QStringView)> characters;
  std::function<void(const QString &)> end;
};
void walkXml(const QByteArray &bytes, const XmlHandlers &handlers);

struct XmlElement {
  QString name;
  Attributes attributes;
};
QList<XmlElement> collectElements(const QByteArray &bytes);

// ---- Readers and entry ------------------------------------------------------------------------

// Of one import: distinct pictures read and their bytes together. Past either the file is refused.
inline constexpr qsizetype kMaxPictures = 3000;
inline constexpr qint64 kMaxPictureBytes = 268'435'456;  // 256 MiB
// The header row is looked for among this many rows at the top of a table.
inline constexpr qsizetype kHeaderSearchRows = 5;
// Rows a reader builds at most, blank ones and rows above the header included; the shots among
// them are counted against the limit of one import once the header is known.
inline constexpr qsizetype kMaxTableRows = 8 * StoryboardTableImport::kMaxRows;

// True when `formula` (with or without its "=") is computed over rows above `row` (1-based, in
// the formula's own numbering): a range of cells all above it, or Word's ABOVE.
bool isFormulaOverRowsAbove(const QString &formula, qint64 row);
// A totals row under a table: some cell is computed over the rows above, every other cell is
// empty or one label (a text that is no number), and the row holds no picture. It is no shot.
bool isTotalsRow(const QStringList &plainCells, const QList<bool> &computedOverAbove, bool hasPictures);

// A part that may be missing: nothing when absent or unreadable. Failures that end the import
// (a checksum mismatch, the spent budget) pass through.
std::optional<QByteArray> optionalPart(const OfficeZip &zip, const QString &path);

// Reads each distinct path of `paths` once (paths that cannot be read are left out), within
// kMaxPictures and kMaxPictureBytes; past them throws OfficeZip::Error(overBudget).
QHash<QString, QByteArray> readPictures(const OfficeZip &zip, const QList<QStringList> &paths);

// Makes the document from the rows of a table, top row first, each cell's images as package
// paths. The header row is the first of the top kHeaderSearchRows rows whose texts give a column
// the picture content (the top row when none does); rows above it are left out and the first of
// them holding text gives the title when `title` is none. Later rows repeating the header are
// dropped. More shots (rows holding text) than one import takes refuse the whole table with a
// text naming their number and the limit. Reads the pictures of the kept rows and keeps only
// the paths that have bytes. A row under the header listed in `headingRows` (one cell merged across
// the table) is a scene heading, no shot: its text is the scene of the rows under it that have
// none, in a scene column added when the header has none.
ReaderResult buildTable(const OfficeZip &zip, const QList<FeishuDocImport::Document::Row> &table,
                        const std::optional<QString> &title, const QString &fallbackTitle,
                        const QSet<qsizetype> &headingRows = {});


ReaderResult readDocx(const OfficeZip &zip, const QString &fallbackTitle);
ReaderResult readXlsx(const OfficeZip &zip, const QString &fallbackTitle);
ReaderResult readDocument(const QString &path);
// Reads, maps and writes the images of the mapped rows into a new private folder under
// `tempRoot` (the application's private temporary folder when empty).
ImportResult extractImages(const QString &path, const QString &tempRoot = {});

// The user text of a failure thrown by the route (Failure, OfficeZip::Error or anything else).
QString describe(const std::exception &error);

QString openFailureText();
// The package is protected by a password.
QString encryptedFailureText();
// Past the limits of a table import (64 columns, 1000 rows of shots).
[[noreturn]] void failTableTooLarge();
// A table of `shots` shots, more than one import takes.
[[noreturn]] void failTooManyShots(qsizetype shots);

// The application's private temporary folder (0700), created when missing.
QString privateTempRoot();

}  // namespace OfficeStoryboardImport
