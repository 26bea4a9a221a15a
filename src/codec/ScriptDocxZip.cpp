#include "codec/ScriptDocxCodec.h"

#include <zlib.h>

#include <algorithm>

namespace ScriptDocxCodec {

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr qint64 kEndRecordBytes = 22;
constexpr qint64 kCentralRecordBytes = 46;
constexpr qint64 kLocalHeaderBytes = 30;
constexpr qint64 kMaxComment = 65'535;

[[noreturn]] void zipFail(ScriptDocxError::Kind kind) { throw ScriptDocxError(kind); }

void putU16(QByteArray &out, quint32 v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

void putU32(QByteArray &out, quint32 v) {
  putU16(out, v & 0xffff);
  putU16(out, (v >> 16) & 0xffff);
}

}  // namespace

quint32 readUInt32LE(qint64 offset, const QByteArray &bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 readUInt16LE(qint64 offset, const QByteArray &bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
  return quint16(p[0] | (p[1] << 8));
}

quint32 zipCRC32(const QByteArray &bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto *data = reinterpret_cast<const Bytef *>(bytes.constData());
  qint64 left = bytes.size();
  while (left > 0) {
    const uInt chunk = uInt(std::min<qint64>(left, 1 << 30));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return quint32(crc);
}

QByteArray inflateRaw(const QByteArray &compressed, qint64 expectedSize) {
  if (expectedSize < 0 || expectedSize > maxEntryBytes) zipFail(ScriptDocxError::Kind::invalidArchive);
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) zipFail(ScriptDocxError::Kind::invalidArchive);
  // One byte more than announced, so a longer stream is noticed.
  QByteArray out(expectedSize + 1, Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
  stream.avail_in = uInt(compressed.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = uInt(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const qint64 produced = qint64(stream.total_out);
  const qint64 consumed = qint64(stream.total_in);
  inflateEnd(&stream);
  if (status != Z_STREAM_END || produced != expectedSize || consumed != compressed.size())
    zipFail(ScriptDocxError::Kind::invalidArchive);
  out.truncate(expectedSize);
  return out;
}

QHash<QString, QByteArray> readZipEntries(const QByteArray &archive, const QSet<QString> &names) {
  using K = ScriptDocxError::Kind;
  const qint64 n = archive.size();
  if (n > maxArchiveBytes) zipFail(K::tooLarge);
  if (n < kEndRecordBytes) zipFail(K::invalidArchive);

  // The end record: the last signature whose comment reaches exactly to the end.
  qint64 end = -1;
  const qint64 lowest = std::max<qint64>(0, n - (kEndRecordBytes + kMaxComment));
  for (qint64 p = n - kEndRecordBytes; p >= lowest; --p) {
    if (readUInt32LE(p, archive) != kEndSignature) continue;
    if (p + kEndRecordBytes + readUInt16LE(p + 20, archive) == n) {
      end = p;
      break;
    }
  }
  if (end < 0) zipFail(K::invalidArchive);
  if (readUInt32LE(end + 4, archive) != 0) zipFail(K::invalidArchive);  // multi-disk
  const quint16 onDisk = readUInt16LE(end + 8, archive);
  const quint16 count = readUInt16LE(end + 10, archive);
  if (onDisk != count) zipFail(K::invalidArchive);
  const qint64 dirSize = readUInt32LE(end + 12, archive);
  const qint64 dirOffset = readUInt32LE(end + 16, archive);
  if (dirOffset + dirSize != end) zipFail(K::invalidArchive);

  QHash<QString, QByteArray> found;
  qint64 q = dirOffset;
  for (int i = 0; i < count; ++i) {
    if (q + kCentralRecordBytes > end || readUInt32LE(q, archive) != kCentralSignature)
      zipFail(K::invalidArchive);
    const qint64 nameLength = readUInt16LE(q + 28, archive);
    const qint64 extraLength = readUInt16LE(q + 30, archive);
    const qint64 commentLength = readUInt16LE(q + 32, archive);
    const qint64 recordEnd = q + kCentralRecordBytes + nameLength + extraLength + commentLength;
    if (recordEnd > end) zipFail(K::invalidArchive);
    const QString name = QString::fromUtf8(archive.constData() + q + kCentralRecordBytes, nameLength);
    if (!names.contains(name)) {
      q = recordEnd;
      continue;
    }
    const quint16 flags = readUInt16LE(q + 8, archive);
    const quint16 method = readUInt16LE(q + 10, archive);
    const quint32 crc = readUInt32LE(q + 16, archive);
    const qint64 compressedSize = readUInt32LE(q + 20, archive);
    const qint64 size = readUInt32LE(q + 24, archive);
    const qint64 local = readUInt32LE(q + 42, archive);
    if (size > maxEntryBytes) zipFail(K::tooLarge);
    if (found.contains(name)) zipFail(K::invalidArchive);
    if (local + kLocalHeaderBytes > dirOffset || readUInt32LE(local, archive) != kLocalSignature)
      zipFail(K::invalidArchive);
    if (flags & 1) zipFail(K::invalidArchive);
    if (readUInt16LE(local + 8, archive) != method) zipFail(K::invalidArchive);
    const qint64 dataStart =
        local + kLocalHeaderBytes + readUInt16LE(local + 26, archive) + readUInt16LE(local + 28, archive);
    if (dataStart + compressedSize > dirOffset) zipFail(K::invalidArchive);
    const QByteArray data = archive.mid(dataStart, compressedSize);
    QByteArray content;
    if (method == 8)
      content = inflateRaw(data, size);
    else if (method == 0)
      content = data;
    else
      zipFail(K::invalidArchive);
    if (content.size() != size || zipCRC32(content) != crc) zipFail(K::invalidArchive);
    found.insert(name, content);
    q = recordEnd;
  }
  if (q != end) zipFail(K::invalidArchive);
  return found;
}

QByteArray makeStoredZip(const QList<QPair<QString, QString>> &entries) {
  if (entries.size() > 0xffff) zipFail(ScriptDocxError::Kind::tooLarge);
  QByteArray archive;
  QByteArray directory;
  for (const auto &[path, text] : entries) {
    const QByteArray name = path.toUtf8();
    const QByteArray content = text.toUtf8();
    if (content.size() > maxEntryBytes || name.size() > 0xffff) zipFail(ScriptDocxError::Kind::tooLarge);
    const quint32 crc = zipCRC32(content);
    const quint32 offset = quint32(archive.size());

    putU32(archive, kLocalSignature);
    putU16(archive, 20);
    putU16(archive, 0);
    putU16(archive, 0);
    putU16(archive, 0);
    putU16(archive, 0x0021);
    putU32(archive, crc);
    putU32(archive, quint32(content.size()));
    putU32(archive, quint32(content.size()));
    putU16(archive, quint32(name.size()));
    putU16(archive, 0);
    archive.append(name);
    archive.append(content);

    putU32(directory, kCentralSignature);
    putU16(directory, 20);
    putU16(directory, 20);
    putU16(directory, 0);
    putU16(directory, 0);
    putU16(directory, 0);
    putU16(directory, 0x0021);
    putU32(directory, crc);
    putU32(directory, quint32(content.size()));
    putU32(directory, quint32(content.size()));
    putU16(directory, quint32(name.size()));
    directory.append(QByteArray(12, '\0'));
    putU32(directory, offset);
    directory.append(name);
  }
  const quint32 dirOffset = quint32(archive.size());
  archive.append(directory);
  putU32(archive, kEndSignature);
  putU32(archive, 0);
  putU16(archive, quint32(entries.size()));
  putU16(archive, quint32(entries.size()));
  putU32(archive, quint32(directory.size()));
  putU32(archive, dirOffset);
  putU16(archive, 0);
  return archive;
}

}  // namespace ScriptDocxCodec
