/*
 * Finds the end record by scanning backwards, walks the central records into a hash keyed by name,
 * and refuses packages whose entries share bytes. A later read looks the name up, goes back to
 * that entry's local header to learn where its bytes start, charges the shared counter before
 * producing output, and compares size and CRC last. Results are not cached, so reading one entry
 * twice is charged twice. Refusals leave through fail() as an OfficeZip::Error.
 */
#include "import/OfficeZip.h"

#include "codec/ScriptDocxCodec.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 kEndRecordBytes = 22;
constexpr qint64 kCentralRecordBytes = 46;
constexpr qint64 kLocalHeaderBytes = 30;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;

[[noreturn]] void fail(OfficeZip::Failure failure) { throw OfficeZip::Error(failure); }

quint16 u16(const QByteArray &data, qint64 offset) { return ScriptDocxCodec::readUInt16LE(offset, data); }
quint32 u32(const QByteArray &data, qint64 offset) { return ScriptDocxCodec::readUInt32LE(offset, data); }

}  // namespace

const char *OfficeZip::Error::what() const noexcept {
  switch (m_failure) {
  case Failure::notZip: return "not a ZIP package";
  case Failure::corrupt: return "damaged ZIP package";
  case Failure::unsupported: return "unsupported ZIP compression";
  case Failure::tooLarge: return "ZIP package or entry too large";
  case Failure::checksum: return "ZIP entry does not match its checksum or size";
  case Failure::overBudget: return "ZIP package inflates past the import budget";
  case Failure::encrypted: return "encrypted ZIP entry";
  }
  return "ZIP failure";
}

OfficeZip OfficeZip::open(const QByteArray &data) {
  const qint64 size = data.size();
  if (size < kEndRecordBytes) fail(Failure::notZip);
  if (size > kMaxPackageBytes) fail(Failure::tooLarge);

  // The end record is followed by a comment of at most 65,535 bytes, so 22 + 65,535 = 65,557 bytes
  // from the end cover each place it can start. The scan begins at the last position with 22 bytes
  // left: in a 100-byte package that is offset 78.
  const qint64 window = std::min(size, kEndSearchWindow);
  const qint64 windowStart = size - window;
  qint64 end = -1;
  for (qint64 p = window - kEndRecordBytes; p >= 0; --p) {
    const char *c = data.constData() + windowStart + p;
    if (c[0] == 0x50 && c[1] == 0x4b && c[2] == 0x05 && c[3] == 0x06) {
      end = windowStart + p;
      break;
    }
  }
  if (end < 0) fail(Failure::notZip);

  OfficeZip zip;
  zip.m_data = data;
  const qint64 count = u16(data, end + 10);
  // 32-bit fields are widened to qint64 here and below, so the offset sums in the bounds checks
  // cannot wrap around.
  qint64 p = u32(data, end + 16);
  // Where each record's local header and data lie; two records sharing bytes are refused, so
  // no byte of the package is inflated twice.
  std::vector<std::pair<qint64, qint64>> ranges;
  ranges.reserve(size_t(count));
  for (qint64 i = 0; i < count; ++i) {
    if (p + kCentralRecordBytes > size) fail(Failure::corrupt);
    if (u32(data, p) != kCentralSignature) fail(Failure::corrupt);
    Entry entry;
    entry.flags = u16(data, p + 8);
    entry.method = u16(data, p + 10);
    entry.crc = u32(data, p + 16);
    entry.compressedSize = u32(data, p + 20);
    entry.size = u32(data, p + 24);
    const qint64 nameLength = u16(data, p + 28);
    const qint64 extraLength = u16(data, p + 30);
    const qint64 commentLength = u16(data, p + 32);
    entry.localOffset = u32(data, p + 42);
    // Only the name is read, so only the name is bounded here. Extra field and comment just move
    // p, which the next round checks before reading.
    if (p + kCentralRecordBytes + nameLength > size) fail(Failure::corrupt);
    entry.name = QString::fromUtf8(data.constData() + p + kCentralRecordBytes, nameLength);
    const qint64 local = entry.localOffset;
    // A record that points at no valid local header is left out of the overlap check instead of
    // failing the package; entryData() throws corrupt once that entry is asked for.
    if (local + kLocalHeaderBytes <= size && u32(data, local) == kLocalSignature) {
      const qint64 start = local + kLocalHeaderBytes + u16(data, local + 26) + u16(data, local + 28);
      ranges.emplace_back(local, start + entry.compressedSize);
    }
    // With a repeated name the later record replaces the earlier one, but the ranges of both still
    // take part in the overlap check.
    zip.m_entries.insert(entry.name, entry);
    p += kCentralRecordBytes + nameLength + extraLength + commentLength;
  }
  // Once sorted by start, comparing neighbours is enough. Ends are exclusive: (0, 50) and (50, 90)
  // pass, (0, 50) and (49, 90) do not. Two records naming the same local header also fail, as a
  // range spans at least the 30 header bytes.
  std::sort(ranges.begin(), ranges.end());
  for (size_t k = 1; k < ranges.size(); ++k)
    if (ranges[k].first < ranges[k - 1].second) fail(Failure::corrupt);
  return zip;
}

void OfficeZip::charge(qint64 bytes) const {
  // fetch_add returns the total before this charge, so adding bytes gives this caller's own new
  // total even when threads charge at once. A refused charge is not given back.
  if (m_spent->fetch_add(bytes) + bytes > kMaxInflatedBytes) fail(Failure::overBudget);
}

std::optional<QByteArray> OfficeZip::entryData(const QString &name) const {
  auto it = m_entries.constFind(name);
  if (it == m_entries.constEnd()) {
    const QString lower = name.toLower();
    for (auto k = m_entries.constBegin(); k != m_entries.constEnd(); ++k) {
      if (k.key().toLower() == lower) {
        it = k;
        break;
      }
    }
    if (it == m_entries.constEnd()) return std::nullopt;
  }
  const Entry &entry = *it;
  // Checked before anything is allocated; it also keeps both sizes small enough for the uInt casts
  // passed to zlib.
  if (entry.size > kMaxEntryBytes || entry.compressedSize > kMaxEntryBytes) fail(Failure::tooLarge);
  const qint64 size = m_data.size();
  const qint64 local = entry.localOffset;
  if (local + kLocalHeaderBytes > size) fail(Failure::corrupt);
  if (u32(m_data, local) != kLocalSignature) fail(Failure::corrupt);
  // The local header has its own name and extra lengths, which may differ from the central
  // record's, so the data start must come from here.
  const qint64 start = local + kLocalHeaderBytes + u16(m_data, local + 26) + u16(m_data, local + 28);
  if (start + entry.compressedSize > size) fail(Failure::corrupt);
  if (entry.flags & 0x1) fail(Failure::encrypted);
  QByteArray out;
  switch (entry.method) {
  case 0:
    charge(entry.compressedSize);
    out = m_data.mid(start, entry.compressedSize);
    break;
  case 8:
    // Claims up to 1 MiB skip the ratio test. Above that, 2 MiB (2,097,152) from 10,000 compressed
    // bytes is refused, since 200 * 10,000 = 2,000,000.
    if (entry.size > (qint64(1) << 20) && entry.size > kMaxExpansion * entry.compressedSize)
      fail(Failure::tooLarge);
    // Charges the buffer inflate() will allocate, so even an empty deflated entry costs 64 bytes.
    charge(std::max(entry.size, kMinInflateBuffer));
    // fromRawData copies nothing; the view stays valid because m_data outlives the call.
    out = inflate(QByteArray::fromRawData(m_data.constData() + start, entry.compressedSize), entry.size);
    break;
  default: fail(Failure::unsupported);
  }
  // Catches what inflate() lets through: a stream cut short, or one declared as 10 bytes that
  // yields 20 in the 64-byte buffer.
  if (out.size() != entry.size) fail(Failure::checksum);
  if (quint32(crc32(0, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size()))) != entry.crc)
    fail(Failure::checksum);
  return out;
}

QByteArray OfficeZip::inflate(const QByteArray &compressed, qint64 size) {
  QByteArray out(std::max(size, kMinInflateBuffer), Qt::Uninitialized);
  z_stream stream{};
  // Negative window bits select raw deflate, which is how ZIP stores it, without a zlib header or
  // trailer.
  if (inflateInit2(&stream, -15) != Z_OK) fail(Failure::corrupt);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
  stream.avail_in = uInt(compressed.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = uInt(out.size());
  const int status = ::inflate(&stream, Z_FINISH);
  const qint64 produced = qint64(stream.total_out);
  // Runs before the status checks, so a throw cannot leak zlib's state.
  inflateEnd(&stream);
  // Output stops where the buffer ends; a damaged stream keeps what decoded before the damage.
  if (status == Z_STREAM_ERROR || status == Z_MEM_ERROR) fail(Failure::corrupt);
  if (produced == 0 && size != 0) fail(Failure::corrupt);
  // Drops the uninitialized tail, so callers see only bytes that zlib wrote.
  out.truncate(produced);
  return out;
}
