#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>

// Read-only view of a Word or Excel package held in memory: the central directory is read once
// on opening, entries are decompressed on demand (stored or deflate only) and checked against
// their CRC-32 and declared size. Every read is charged to one budget of inflated bytes shared
// by all copies of the value, so one import cannot inflate more than kMaxInflatedBytes however
// its parts point at each other. Safe to read from any thread.
class OfficeZip {
public:
  // checksum: an entry whose bytes disagree with its CRC-32 or declared size; overBudget: the
  // import's inflated bytes are spent; encrypted: the entry is stored encrypted. checksum and
  // overBudget end the whole import, also where a missing part would be tolerated.
  enum class Failure { notZip, corrupt, unsupported, tooLarge, checksum, overBudget, encrypted };

  class Error : public std::exception {
  public:
    explicit Error(Failure failure) : m_failure(failure) {}
    Failure failure() const { return m_failure; }
    // True when no part of the package may be trusted any more.
    bool endsImport() const { return m_failure == Failure::checksum || m_failure == Failure::overBudget; }
    const char *what() const noexcept override;

  private:
    Failure m_failure;
  };

  struct Entry {
    QString name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    qint64 localOffset = 0;
  };

  static constexpr qint64 kMaxPackageBytes = 314'572'800;  // 300 MiB
  static constexpr qint64 kMaxEntryBytes = 62'914'560;     // 60 MiB
  static constexpr qint64 kMaxInflatedBytes = 314'572'800; // all reads of one package together
  static constexpr qint64 kEndSearchWindow = 65'557;
  static constexpr qint64 kMinInflateBuffer = 64;
  // A deflated entry may grow at most this many times over 1 MiB (a larger claim is a bomb).
  static constexpr qint64 kMaxExpansion = 200;

  // Throws Error(notZip, tooLarge or corrupt). Entries whose data ranges coincide or overlap
  // make the package corrupt.
  static OfficeZip open(const QByteArray &data);

  // Exact name first, then any capitalisation; nothing when absent. Throws Error(tooLarge,
  // corrupt, unsupported, encrypted, checksum or overBudget).
  std::optional<QByteArray> entryData(const QString &name) const;

  const QHash<QString, Entry> &entries() const { return m_entries; }
  // Inflated bytes charged so far.
  qint64 inflatedBytes() const { return m_spent->load(); }

  // Raw deflate output bounded by max(size, 64) bytes; throws corrupt when nothing decodes
  // although `size` is not 0.
  static QByteArray inflate(const QByteArray &compressed, qint64 size);

private:
  void charge(qint64 bytes) const;

  QByteArray m_data;
  QHash<QString, Entry> m_entries;
  std::shared_ptr<std::atomic<qint64>> m_spent = std::make_shared<std::atomic<qint64>>(0);
};
