#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Hand-made ZIP archives for reader tests: each entry may be deflated, flagged or lie about
// its sizes, so faults can be placed exactly.
struct ZipFixtureEntry {
  QString name;
  QByteArray content;
  quint16 method = 0;  // 0 stored, 8 deflated, anything else as given
  quint16 flags = 0;
  qint64 announcedSize = -1;  // uncompressed size written in the directory; -1: the real one
  quint16 localMethod = 0xffff;  // method in the local header; 0xffff: same as `method`
};

QByteArray makeFixtureZip(const QList<ZipFixtureEntry> &entries, const QByteArray &comment = {},
                          quint32 diskNumbers = 0);
QByteArray deflateRawBytes(const QByteArray &data);
