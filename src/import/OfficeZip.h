#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>
#include <optional>

// Read-only view of a Word or Excel package held in memory: the central directory is read once
// on opening, entries are decompressed on demand (stored or deflate only). Immutable after
// opening; safe to read from any thread.
class OfficeZip {
public:
  enum class Failure { notZip, corrupt, unsupported, tooLarge };

  class Error : public std::exception {
  public:
    explicit Error(Failure failure) : m_failure(failure) {}
    Failure failure() const { return m_failure; }
    const char *what() const noexcept override;

  private:
    Failure m_failure;
  };

  struct Entry {
    QString name;
    quint16 method = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    qint64 localOffset = 0;
  };

  static constexpr qint64 kMaxPackageBytes = 314'572'800;  // 300 MiB
  static constexpr qint64 kMaxEntryBytes = 62'914'560;     // 60 MiB
  static constexpr qint64 kEndSearchWindow = 65'557;
  static constexpr qint64 kMinInflateBuffer = 64;
  // A deflated entry may grow at most this many times over 1 MiB (a larger claim is a bomb).
  static constexpr qint64 kMaxExpansion = 200;

  // Throws Error(notZip, tooLarge or corrupt).
  static OfficeZip open(const QByteArray &data);

  // Exact name first, then any capitalisation; nothing when absent. Throws Error(tooLarge,
  // corrupt or unsupported).
  std::optional<QByteArray> entryData(const QString &name) const;

  const QHash<QString, Entry> &entries() const { return m_entries; }

  // Raw deflate output bounded by max(size, 64) bytes; throws corrupt when nothing decodes
  // although `size` is not 0.
  static QByteArray inflate(const QByteArray &compressed, qint64 size);

private:
  QByteArray m_data;
  QHash<QString, Entry> m_entries;
};
