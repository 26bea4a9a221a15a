#pragma once

#include <mutex>
#include <thread>

// Opens this process's way to the desktop's Secret Service ahead of the first secret read, on a
// thread of its own: the session bus connection and the service's encrypted session, which the
// keychain library would otherwise set up one answer per main-loop turn while the first window is
// built and drawn. It reads no secret, unlocks nothing and never prompts; the keychain library
// then finds both ready (it loads libsecret the same way). Skipped on KDE desktops, where the
// keychain library reads KWallet, and when libsecret is missing. Its end cancels what is still
// under way and waits for the thread.
class SecretServiceWarmUp final {
public:
  SecretServiceWarmUp();
  ~SecretServiceWarmUp();
  SecretServiceWarmUp(const SecretServiceWarmUp &) = delete;
  SecretServiceWarmUp &operator=(const SecretServiceWarmUp &) = delete;

  // Whether the keychain library reads the Secret Service through libsecret in this session.
  static bool appliesToDesktop();

private:
  void run();

  std::mutex m_mutex;  // guards the three below, shared with the thread
  bool m_ending = false;
  void *m_cancellable = nullptr;  // a GCancellable while the service is being opened
  void (*m_cancel)(void *) = nullptr;
  std::thread m_thread;
};
