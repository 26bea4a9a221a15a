/*
 * Builds zip packages byte by byte in memory, so a test decides what every header field says,
 * including values that disagree with the data. The docx and xlsx helpers wrap the caller's markup
 * in a small set of parts and hand the entries to makeZip, which writes the local records, then
 * the central directory, then the end record. To damage a finished package, patchCentral looks up
 * a record through centralRecord and overwrites bytes in place. Both depend on the layout makeZip
 * writes.
 */
#pragma once

// Small Word and Excel packages made in memory for the import tests and benchmark.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>
#include <zlib.h>

namespace officetest {

// Tests fill this by position, so the order of the fields matters: {name, data, false} is a stored
// entry. An optional left unset lets makeZip work the value out from `data`.
struct Entry {
  QString name;
  QByteArray data;
  bool deflate = true;
  std::optional<quint32> declaredSize;  // central record size when it should lie
  std::optional<quint16> method;        // central and local method when it should differ
  std::optional<QByteArray> deflated;   // the body as already deflated (with declaredSize and crc)
  std::optional<quint32> crc;           // central and local CRC-32 when it should lie or is known
  quint16 flags = 0;                    // general purpose flags
};

// Least significant byte first, the byte order of zip. Bits above the low sixteen are dropped.
inline void put16(QByteArray &out, quint32 v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}
// Low half first, so 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with "PK".
inline void put32(QByteArray &out, quint32 v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

inline QByteArray rawDeflate(const QByteArray &data) {
  z_stream s{};
  // The negative window size asks zlib for a bare deflate stream without its own header and
  // checksum, the form a zip entry holds; the CRC-32 goes into the zip records instead.
  deflateInit2(&s, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so one call with Z_FINISH can complete the stream
  // without a loop; the surplus is cut off afterwards.
  QByteArray out(int(deflateBound(&s, uLong(data.size()))), Qt::Uninitialized);
  s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  s.avail_in = uInt(data.size());
  s.next_out = reinterpret_cast<Bytef *>(out.data());
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.truncate(qsizetype(s.total_out));
  deflateEnd(&s);
  return out;
}

inline QByteArray makeZip(const QList<Entry> &entries, const QByteArray &comment = {}) {
  QByteArray out, directory;
  for (const Entry &e : entries) {
    const QByteArray name = e.name.toUtf8();
    // A ready `deflated` body wins over `data`. Size and CRC would still be computed from `data`,
    // and the method still follows `deflate`, so such an entry sets declaredSize and crc and
    // leaves `deflate` true.
    const QByteArray body = e.deflated ? *e.deflated : e.deflate ? rawDeflate(e.data) : e.data;
    const quint16 method = e.method.value_or(e.deflate ? 8 : 0);
    const quint32 crc =
        e.crc.value_or(quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size()))));
    // Taken before the local header is appended, because the central record must point at that
    // header's first byte.
    const quint32 offset = quint32(out.size());
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, e.flags);
    put16(out, method);
    put32(out, 0);
    put32(out, crc);
    // The packed size is the real one even when declaredSize lies about the inflated size.
    put32(out, quint32(body.size()));
    put32(out, e.declaredSize.value_or(quint32(e.data.size())));
    put16(out, quint32(name.size()));
    put16(out, 0);
    out += name;
    out += body;
    put32(directory, 0x02014b50);
    put16(directory, 20);
    put16(directory, 20);
    put16(directory, e.flags);
    put16(directory, method);
    put32(directory, 0);
    put32(directory, crc);
    put32(directory, quint32(body.size()));
    put32(directory, e.declaredSize.value_or(quint32(e.data.size())));
    put16(directory, quint32(name.size()));
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, 0);
    put32(directory, offset);
    directory += name;
  }
  // The directory grew in its own buffer, so its start is simply the length of the local records
  // written so far.
  const quint32 dirOffset = quint32(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, quint32(entries.size()));
  put16(out, quint32(entries.size()));
  put32(out, quint32(directory.size()));
  put32(out, dirOffset);
  put16(out, quint32(comment.size()));
  out += comment;
  return out;
}

// Starts at the highest byte and shifts down: the bytes 34 12 with width 2 give 0x1234.
inline quint32 readLE(const QByteArray &bytes, qsizetype offset, int width) {
  quint32 v = 0;
  for (int k = width - 1; k >= 0; --k) v = (v << 8) | quint8(bytes.at(offset + k));
  return v;
}

// Offset of the central record of `name` in a package made by makeZip (-1 when absent).
inline qsizetype centralRecord(const QByteArray &zip, const QString &name) {
  // Searched from the back, since entry data may hold the same four bytes. The directory offset
  // sits 16 bytes into the end record and the entry count 10 bytes in.
  const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  qsizetype p = readLE(zip, end + 16, 4);
  for (quint32 i = 0, count = readLE(zip, end + 10, 2); i < count; ++i) {
    const qsizetype nameLength = readLE(zip, p + 28, 2);
    if (zip.mid(p + 46, nameLength) == name.toUtf8()) return p;
    // A central record is 46 fixed bytes followed by name, extra field and comment, so the three
    // lengths together lead to the next record.
    p += 46 + nameLength + readLE(zip, p + 30, 2) + readLE(zip, p + 32, 2);
  }
  return -1;
}

// Overwrites a field of the central record of `name` (`field` is its offset in the record,
// `width` 2 or 4 bytes), as a damaged or hostile package would carry it.
inline void patchCentral(QByteArray &zip, const QString &name, int field, quint32 value, int width = 4) {
  // The local header keeps what makeZip wrote, so after a patch the two records of the entry
  // differ in this field.
  const qsizetype p = centralRecord(zip, name);
  for (int k = 0; k < width; ++k) zip[p + field + k] = char((value >> (8 * k)) & 0xff);
}

inline QByteArray png(const QColor &color, int width = 24, int height = 16) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

inline const char *kWordNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")";

// A Word package whose body is `body`; `rels` are Relationship elements of the document part.
inline QByteArray docx(const QString &body, const QString &rels = {}, const QList<Entry> &more = {}) {
  // Entries in `more` are appended, not merged: one with the name of a part below becomes a second
  // entry of that name.
  QList<Entry> entries{
      {QStringLiteral("word/document.xml"),
       (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document ") + QString::fromLatin1(kWordNamespaces) +
        QStringLiteral("><w:body>") + body + QStringLiteral("</w:body></w:document>"))
           .toUtf8()},
      {QStringLiteral("word/_rels/document.xml.rels"),
       (QStringLiteral("<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
        rels + QStringLiteral("</Relationships>"))
           .toUtf8()}};
  return makeZip(entries + more);
}

// `id` and `target` go in unescaped, so they must be plain text without quotes, ampersands or
// angle brackets.
inline QString rel(const QString &id, const QString &target, bool external = false) {
  return QStringLiteral("<Relationship Id=\"%1\" Type=\"t\" Target=\"%2\"%3/>")
      .arg(id, target, external ? QStringLiteral(" TargetMode=\"External\"") : QString());
}

// An Excel package: workbook with one sheet (xl/worksheets/sheet1.xml holding `sheetData` and
// `afterData` inside <worksheet>), optional shared strings, extra entries.
inline QByteArray xlsx(const QString &sheetData, const QString &shared = {}, const QList<Entry> &more = {},
                       const QString &afterData = {}, const QString &sheetRels = {}) {
  const QString ns = QStringLiteral(
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
  QList<Entry> entries{
      {QStringLiteral("xl/workbook.xml"),
       QStringLiteral("<workbook %1><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
           .arg(ns)
           .toUtf8()},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       QStringLiteral("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>").toUtf8()},
      {QStringLiteral("xl/worksheets/sheet1.xml"),
       QStringLiteral("<worksheet %1><sheetData>%2</sheetData>%3</worksheet>").arg(ns, sheetData, afterData).toUtf8()}};
  // These two parts exist only when the caller passes content for them; a plain sheet has neither.
  if (!shared.isEmpty())
    entries.append({QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("<sst %1>%2</sst>").arg(ns, shared).toUtf8()});
  if (!sheetRels.isEmpty())
    entries.append({QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
                    QStringLiteral("<Relationships>%1</Relationships>").arg(sheetRels).toUtf8()});
  return makeZip(entries + more);
}

}  // namespace officetest
