#include "platform/SecretServiceWarmUp.h"

#include <QByteArray>
#include <QtGlobal>

#include <dlfcn.h>

namespace {

// libsecret and GLib, loaded at run time as the keychain library loads them (no headers needed).
constexpr int kOpenSession = 1 << 1;  // SECRET_SERVICE_OPEN_SESSION
using ServiceGetSync = void *(*)(int flags, void *cancellable, void **error);
using CancellableNew = void *(*)();
using ObjectCall = void (*)(void *);

}  // namespace

bool SecretServiceWarmUp::appliesToDesktop() {
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
  const QByteArray session = qgetenv("DESKTOP_SESSION").toLower();
  return !desktop.contains("KDE") && !session.contains("kde") && !session.contains("plasma") &&
         qgetenv("KDE_FULL_SESSION").isEmpty();
}

SecretServiceWarmUp::SecretServiceWarmUp() {
  if (appliesToDesktop()) m_thread = std::thread([this] { run(); });
}

SecretServiceWarmUp::~SecretServiceWarmUp() {
  if (!m_thread.joinable()) return;
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
    if (m_cancellable) m_cancel(m_cancellable);
  }
  m_thread.join();
}

void SecretServiceWarmUp::run() {
  // Loading the library is part of the wait, so it happens here too. It stays loaded: the keychain
  // library uses the same copy and its cached service.
  void *library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  const auto getSync = reinterpret_cast<ServiceGetSync>(dlsym(library, "secret_service_get_sync"));
  const auto cancellableNew = reinterpret_cast<CancellableNew>(dlsym(library, "g_cancellable_new"));
  const auto cancel = reinterpret_cast<ObjectCall>(dlsym(library, "g_cancellable_cancel"));
  const auto unref = reinterpret_cast<ObjectCall>(dlsym(library, "g_object_unref"));
  const auto errorFree = reinterpret_cast<ObjectCall>(dlsym(library, "g_error_free"));
  if (!getSync || !cancellableNew || !cancel || !unref || !errorFree) return;
  void *cancellable = nullptr;
  {
    const std::lock_guard lock(m_mutex);
    if (m_ending) return;
    cancellable = m_cancellable = cancellableNew();
    m_cancel = cancel;
  }
  if (!cancellable) return;
  void *error = nullptr;
  // The service stays cached by libsecret for the process; this reference is ours alone.
  if (void *service = getSync(kOpenSession, cancellable, &error)) unref(service);
  if (error) errorFree(error);
  const std::lock_guard lock(m_mutex);
  m_cancellable = nullptr;
  unref(cancellable);
}
