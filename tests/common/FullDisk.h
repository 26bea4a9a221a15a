#pragma once

// A disk that fills up on request: a SQLite file layer over the default one, registered as the
// default while it lives, whose writes to files under `folder` fail with SQLITE_FULL while full (or
// with another result code, as a damaged disk would), or that turns the folder read-only.
// Header only; the suite links SQLite.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstring>
#include <sqlite3.h>

class FullDisk {
public:
  explicit FullDisk(const QString &folder) {
    state().folder = folder.toUtf8();
    state().failure = 0;
    state().readOnly = false;
    m_base = sqlite3_vfs_find(nullptr);
    state().base = m_base;
    std::memset(&m_vfs, 0, sizeof m_vfs);
    m_vfs = *m_base;
    m_vfs.zName = "qv-full-disk";
    m_vfs.szOsFile = int(sizeof(File)) + m_base->szOsFile;
    m_vfs.xOpen = &FullDisk::open;
    m_vfs.pNext = nullptr;
    sqlite3_vfs_register(&m_vfs, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_base, 1);
  }
  FullDisk(const FullDisk &) = delete;
  FullDisk &operator=(const FullDisk &) = delete;

  void setFull(bool full) { failWith(full ? SQLITE_FULL : 0); }
  // Writes fail with `code` from now on (0: they work again).
  void failWith(int code) { state().failure = code; }
  // The folder cannot be written: no journal or lock file can be made there, no file written.
  void setReadOnly(bool readOnly) { state().readOnly = readOnly; }
  // Writes refused since the disk was made (the fault was hit).
  int refused() const { return state().refused; }

private:
  struct State {
    sqlite3_vfs *base = nullptr;
    QByteArray folder;
    std::atomic<int> failure{0};
    std::atomic<bool> readOnly{false};
    std::atomic<int> refused{0};
  };
  static State &state() {
    static State s;
    return s;
  }
  struct File {
    sqlite3_file base;
    sqlite3_file *real;
    bool watched;
  };
  static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
  // The failure a write to `f` meets now (SQLITE_OK: none).
  static int refusal(sqlite3_file *f) {
    if (!reinterpret_cast<File *>(f)->watched) return SQLITE_OK;
    const int code = state().readOnly ? SQLITE_READONLY : state().failure.load();
    if (code) ++state().refused;
    return code;
  }
  static bool readOnly(sqlite3_file *f) { return reinterpret_cast<File *>(f)->watched && state().readOnly; }

  static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
    auto *f = reinterpret_cast<File *>(file);
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->watched = name && std::strncmp(name, state().folder.constData(), size_t(state().folder.size())) == 0;
    f->base.pMethods = nullptr;
    if (f->watched && state().readOnly && !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    const int rc = state().base->xOpen(state().base, name, f->real, flags, outFlags);
    if (f->real->pMethods) f->base.pMethods = &methods();
    return rc;
  }

  static const sqlite3_io_methods &methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file *f) {
          const int rc = real(f)->pMethods->xClose(real(f));
          f->pMethods = nullptr;
          return rc;
        },
        [](sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
          return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
        },
        [](sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset) {
          if (const int rc = refusal(f)) return rc;
          return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
        },
        [](sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file *f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file *f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file *f, int op, void *arg) {
          // Growing the file ahead of writes is a write too.
          if (op == SQLITE_FCNTL_SIZE_HINT)
            if (const int rc = refusal(f)) return rc;
          return real(f)->pMethods->xFileControl(real(f), op, arg);
        },
        [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file *f, int region, int size, int extend, void volatile **out) {
          if (readOnly(f)) return SQLITE_CANTOPEN;  // the shared-memory file cannot be made
          return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file *f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
          return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        },
        [](sqlite3_file *f, sqlite3_int64 offset, void *page) { return real(f)->pMethods->xUnfetch(real(f), offset, page); },
    };
    return m;
  }

  sqlite3_vfs *m_base = nullptr;
  sqlite3_vfs m_vfs;
};
