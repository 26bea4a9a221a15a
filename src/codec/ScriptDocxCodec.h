#pragma once

#include "codec/ScriptDocxError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Word documents (.docx) of scripts: a strict reader of a few entries of a ZIP archive held in
// memory, a writer of stored (uncompressed) archives, the writer of the program's own Word
// package and the reader that turns any Word document into the script markdown dialect.
// Pure functions over values; safe on any thread. Failures throw ScriptDocxError.
namespace ScriptDocxCodec {

// ---- ZIP container ------------------------------------------------------------------------

inline constexpr qint64 maxArchiveBytes = 33'554'432;  // 32 MiB
inline constexpr qint64 maxEntryBytes = 8'388'608;     // 8 MiB, read or written

// The wanted entries that occur in the archive, by name. Throws invalidArchive or tooLarge.
QHash<QString, QByteArray> readZipEntries(const QByteArray &archive, const QSet<QString> &names);
// An archive of stored entries in the given order, with a fixed timestamp (same input, same
// bytes). Throws tooLarge for a content over 8 MiB, more than 65,535 entries or a longer name.
QByteArray makeStoredZip(const QList<QPair<QString, QString>> &entries);
// Raw deflate data of exactly `expectedSize` bytes; throws invalidArchive otherwise.
QByteArray inflateRaw(const QByteArray &compressed, qint64 expectedSize);
quint32 zipCRC32(const QByteArray &bytes);
quint32 readUInt32LE(qint64 offset, const QByteArray &bytes);
quint16 readUInt16LE(qint64 offset, const QByteArray &bytes);

// ---- Runs ---------------------------------------------------------------------------------

struct Format {
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool code = false;
  std::optional<QString> foreground;  // swatch key such as "red"
  std::optional<QString> background;  // swatch key such as "bg-yellow2"
  std::optional<QString> link;

  bool operator==(const Format &) const = default;
};

struct Run {
  QString text;
  Format format;

  bool operator==(const Run &) const = default;
};

// Hyperlink targets of one document being written; ids from "rId2" in order of first use.
struct LinkTable {
  QStringList urls;
  QString relationshipID(const QString &url);
};

// ---- Writer -------------------------------------------------------------------------------

// The script markdown as a Word package. Throws tooLarge over 8 MiB of UTF-8.
QByteArray encodeMarkdown(const QString &markdown);
// Plain lines as a Word package (teleprompter). Throws tooLarge over 8 MiB of UTF-8.
QByteArray encodePlainText(const QString &text);

// Pieces of the writer, exposed for tests.
QString xmlCharacters(const QString &text);  // XML 1.0 characters only
QString xmlEscaped(const QString &text);     // xmlCharacters, then entities
QString runXML(const QString &text, const Format &format);
QString inlineXML(const QString &text, const Format &format, int depth, LinkTable &links);
std::optional<QString> swatchHex(const std::optional<QString> &key);
QString paragraphXML(const QString &line, LinkTable &links);

// ---- Reader -------------------------------------------------------------------------------

// Any Word document as script markdown, one line per paragraph; the text is one that writing and
// reading again keeps as it is. Throws invalidDocument and passes the ZIP and XML errors on.
QString decode(const QByteArray &docx);

// Pieces of the reader, exposed for tests.
std::optional<QString> textColorKey(const QString &value);
std::optional<QString> highlightKey(const QString &value);
bool isMonospaceFont(const QString &name);
QHash<QString, QString> hyperlinkTargets(const QByteArray &relationships);
QList<Run> mergeRuns(const QList<Run> &runs);
QString markSegment(const QString &text, const Format &format);
QString runsMarkdown(const QList<Run> &runs);

}  // namespace ScriptDocxCodec
