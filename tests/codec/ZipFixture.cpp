#include "ZipFixture.h"

#include <zlib.h>

namespace {

void u16(QByteArray &out, quint32 v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

void u32(QByteArray &out, quint32 v) {
  u16(out, v & 0xffff);
  u16(out, v >> 16);
}

}  // namespace

QByteArray deflateRawBytes(const QByteArray &data) {
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(qsizetype(deflateBound(&s, uLong(data.size()))), Qt::Uninitialized);
  s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  s.avail_in = uInt(data.size());
  s.next_out = reinterpret_cast<Bytef *>(out.data());
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.truncate(qsizetype(s.total_out));
  deflateEnd(&s);
  return out;
}

QByteArray makeFixtureZip(const QList<ZipFixtureEntry> &entries, const QByteArray &comment, quint32 diskNumbers) {
  QByteArray archive;
  QByteArray directory;
  for (const ZipFixtureEntry &e : entries) {
    const QByteArray name = e.name.toUtf8();
    const QByteArray data = e.method == 8 ? deflateRawBytes(e.content) : e.content;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.content.constData()), uInt(e.content.size())));
    const quint32 size = quint32(e.announcedSize >= 0 ? e.announcedSize : e.content.size());
    const quint32 offset = quint32(archive.size());
    u32(archive, 0x04034b50);
    u16(archive, 20);
    u16(archive, e.flags);
    u16(archive, e.localMethod == 0xffff ? e.method : e.localMethod);
    u16(archive, 0);
    u16(archive, 0x21);
    u32(archive, crc);
    u32(archive, quint32(data.size()));
    u32(archive, size);
    u16(archive, quint32(name.size()));
    u16(archive, 0);
    archive += name + data;

    u32(directory, 0x02014b50);
    u16(directory, 20);
    u16(directory, 20);
    u16(directory, e.flags);
    u16(directory, e.method);
    u16(directory, 0);
    u16(directory, 0x21);
    u32(directory, crc);
    u32(directory, quint32(data.size()));
    u32(directory, size);
    u16(directory, quint32(name.size()));
    directory.append(QByteArray(12, '\0'));
    u32(directory, offset);
    directory += name;
  }
  const quint32 dirOffset = quint32(archive.size());
  archive += directory;
  u32(archive, 0x06054b50);
  u32(archive, diskNumbers);
  u16(archive, quint32(entries.size()));
  u16(archive, quint32(entries.size()));
  u32(archive, quint32(directory.size()));
  u32(archive, dirOffset);
  u16(archive, quint32(comment.size()));
  archive += comment;
  return archive;
}
