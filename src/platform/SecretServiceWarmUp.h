#pragma once

#include <QByteArray>
#include <QFuture>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Opens this process's way to the desktop's Secret Service ahead of the first secret read, on a
// thread of its own: the session bus connection and the service's encrypted session, which the
// keychain library would otherwise set up one answer per main-loop turn while the first window is
// built and drawn. Given an entry, it also reads that entry there, as the keychain library stores it
// (items already unlocked only), and hands the answer to the first read of that entry
// (`KeychainSecretStore`), which then needs no main-loop turn; a write or removal of the entry
// before that read throws the answer away. It unlocks nothing and never prompts: a locked or
// unclear entry is left to the keychain library. Skipped on KDE desktops, where the keychain
// library reads KWallet, and when libsecret is missing. Its end cancels what is still under way
// and waits for the thread.
class SecretServiceWarmUp final {
public:
  struct Entry {
    QString service;
    QString key;
  };
  // What the thread found for the entry: its value, that there is none, or nothing certain.
  struct Answer {
    enum class Kind { unknown, absent, value };
    Kind kind = Kind::unknown;
    QByteArray value;
  };
  using Reader = std::function<Answer(const Entry &)>;

  // The answer handed to the entry's first read; settles when the thread is done.
  class ReadAhead final {
  public:
    ReadAhead();
    ~ReadAhead();
    bool isSettled() const { return m_settled.isFinished(); }
    QFuture<void> settled() const { return m_settled; }
    // The answer, once settled (then its value is no longer kept here).
    Answer take();

  private:
    friend class SecretServiceWarmUp;
    void settle(Answer answer);

    std::mutex m_mutex;
    Answer m_answer;
    QPromise<void> m_promise;
    QFuture<void> m_settled;
  };

  SecretServiceWarmUp();
  // Reads `entry` ahead too; `reader` stands in for the Secret Service (tests).
  explicit SecretServiceWarmUp(Entry entry, Reader reader = {});
  ~SecretServiceWarmUp();
  SecretServiceWarmUp(const SecretServiceWarmUp &) = delete;
  SecretServiceWarmUp &operator=(const SecretServiceWarmUp &) = delete;

  // Whether the keychain library reads the Secret Service through libsecret in this session.
  static bool appliesToDesktop();
  // The answer read ahead for the entry, once: null when none was read ahead or it was taken or
  // dropped.
  static std::shared_ptr<ReadAhead> takeReadAhead(const QString &service, const QString &key);
  // The entry changes: an answer read ahead is stale.
  static void dropReadAhead(const QString &service, const QString &key);

private:
  void run();
  Answer readEntry(void *library, void *service, void *cancellable);

  std::optional<Entry> m_entry;
  Reader m_reader;
  std::shared_ptr<ReadAhead> m_readAhead;
  std::mutex m_mutex;  // guards the three below, shared with the thread
  bool m_ending = false;
  void *m_cancellable = nullptr;  // a GCancellable while the service is being opened or read
  void (*m_cancel)(void *) = nullptr;
  std::thread m_thread;
};
