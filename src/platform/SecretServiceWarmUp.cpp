/*
 * Opens the Secret Service on a background thread and, given an entry, reads it ahead. The
 * constructor publishes a shared ReadAhead under a global lock and then starts the thread; run()
 * settles it with the answer, and the first matching takeReadAhead() carries it off. An answer of
 * unknown sends the reader the usual way, so failures here end as unknown and never as absent. Two
 * locks are at work: g_offerMutex for the published offer, and m_mutex for ending the thread while
 * a call is under way.
 */
#include "platform/SecretServiceWarmUp.h"

#include <QtGlobal>

#include <cstring>
#include <dlfcn.h>

namespace {

// libsecret and GLib, loaded at run time as the keychain library loads them (no headers needed).
constexpr int kOpenSession = 1 << 1;   // SECRET_SERVICE_OPEN_SESSION
constexpr int kSearchAll = 1 << 1;     // SECRET_SEARCH_ALL
constexpr int kLoadSecrets = 1 << 3;   // SECRET_SEARCH_LOAD_SECRETS (never SECRET_SEARCH_UNLOCK)
using ServiceGetSync = void *(*)(int flags, void *cancellable, void **error);
using CancellableNew = void *(*)();
using ObjectCall = void (*)(void *);
using SearchSync = void *(*)(void *service, const void *schema, void *attributes, int flags, void *cancellable,
                             void **error);
using HashTableNew = void *(*)(void *hash, void *equal);
using HashTableInsert = int (*)(void *table, void *key, void *value);
using HashTableLookup = void *(*)(void *table, const void *key);
using ItemCall = void *(*)(void *item);
using ItemFlag = int (*)(void *item);
using ValueGet = const char *(*)(void *value, size_t *length);
using ListFreeFull = void (*)(void *list, ObjectCall free);

// The list comes from GLib and is read through this struct, so the order and types of the fields
// must match GList exactly.
struct GListNode {  // GLib's GList
  void *data;
  GListNode *next;
  GListNode *prev;
};

// The entry read ahead and its answer, while nobody has taken them.
std::mutex g_offerMutex;
// Set and cleared together with g_offer, under g_offerMutex.
std::optional<SecretServiceWarmUp::Entry> g_offerEntry;
std::shared_ptr<SecretServiceWarmUp::ReadAhead> g_offer;

// Zeroes the bytes before letting them go. A buffer shared with another QByteArray is detached
// first, so the zeros fall on this copy and the other holder keeps its contents.
void wipe(QByteArray &bytes) {
  if (!bytes.isEmpty() && !bytes.isDetached()) bytes.detach();
  std::memset(bytes.data(), 0, size_t(bytes.size()));
  bytes.clear();
}

}  // namespace

// --- The answer handed over ------------------------------------------------------------------

SecretServiceWarmUp::ReadAhead::ReadAhead() : m_settled(m_promise.future()) { m_promise.start(); }

SecretServiceWarmUp::ReadAhead::~ReadAhead() {
  wipe(m_answer.value);
  // Lets a waiter go on with a normal finish; QPromise's own destructor would cancel the future
  // instead.
  if (!m_settled.isFinished()) m_promise.finish();
}

void SecretServiceWarmUp::ReadAhead::settle(Answer answer) {
  {
    // The answer is stored before the promise finishes, so whoever sees the future finished also
    // finds the answer.
    const std::lock_guard lock(m_mutex);
    if (m_settled.isFinished()) return;
    m_answer = std::move(answer);
  }
  // Finished outside the lock: a continuation may run inside finish() and call take(), which locks
  // the same mutex.
  m_promise.finish();
}

SecretServiceWarmUp::Answer SecretServiceWarmUp::ReadAhead::take() {
  const std::lock_guard lock(m_mutex);
  // Before the thread is done this gives the default answer, whose kind is unknown.
  if (!m_settled.isFinished()) return {};
  Answer out = std::move(m_answer);
  // Moving leaves `kind` as it was, so without this reset a second take() would report a value
  // with no bytes.
  m_answer = {};
  return out;
}

std::shared_ptr<SecretServiceWarmUp::ReadAhead> SecretServiceWarmUp::takeReadAhead(const QString &service,
                                                                                   const QString &key) {
  // The result may not be settled yet; the caller waits on settled() before take(). Clearing the
  // offer under the lock means just one reader gets it.
  const std::lock_guard lock(g_offerMutex);
  if (!g_offer || !g_offerEntry || g_offerEntry->service != service || g_offerEntry->key != key) return nullptr;
  g_offerEntry.reset();
  return std::exchange(g_offer, nullptr);
}

void SecretServiceWarmUp::dropReadAhead(const QString &service, const QString &key) {
  // Declared before the lock guard and therefore destroyed after it. The thread still settles its
  // own reference, but takeReadAhead() no longer finds it.
  std::shared_ptr<ReadAhead> dropped;  // freed outside the lock
  const std::lock_guard lock(g_offerMutex);
  if (!g_offerEntry || g_offerEntry->service != service || g_offerEntry->key != key) return;
  g_offerEntry.reset();
  dropped = std::exchange(g_offer, nullptr);
}

// --- The warm-up -----------------------------------------------------------------------------

bool SecretServiceWarmUp::appliesToDesktop() {
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
  const QByteArray session = qgetenv("DESKTOP_SESSION").toLower();
  return !desktop.contains("KDE") && !session.contains("kde") && !session.contains("plasma") &&
         qgetenv("KDE_FULL_SESSION").isEmpty();
}

SecretServiceWarmUp::SecretServiceWarmUp() {
  if (appliesToDesktop()) m_thread = std::thread([this] { run(); });
}

// `entry` is copied into m_entry because the body moves it into the global offer. The test below
// must ask m_reader, as `reader` has been moved from. With a reader given, the desktop does not
// matter.
SecretServiceWarmUp::SecretServiceWarmUp(Entry entry, Reader reader) : m_entry(entry), m_reader(std::move(reader)) {
  if (!m_reader && !appliesToDesktop()) return;
  m_readAhead = std::make_shared<ReadAhead>();
  {
    // The offer is published before the thread starts, so a read arriving right away finds it and
    // can wait. It replaces the offer of an earlier warm-up.
    const std::lock_guard lock(g_offerMutex);
    g_offerEntry = std::move(entry);
    g_offer = m_readAhead;
  }
  m_thread = std::thread([this] { run(); });
}

SecretServiceWarmUp::~SecretServiceWarmUp() {
  if (m_readAhead) {
    const std::lock_guard lock(g_offerMutex);
    // Withdraws the offer only while it is still this object's own; a later warm-up may have put
    // up another.
    if (g_offer == m_readAhead) {
      g_offer.reset();
      g_offerEntry.reset();
    }
  }
  if (!m_thread.joinable()) return;
  {
    // Under this lock the thread is in one of two states: it has no cancellable yet and will see
    // m_ending, or it has one and its call is cancelled here. The block ends before join(), since
    // run() takes m_mutex again on its way out and would otherwise deadlock.
    const std::lock_guard lock(m_mutex);
    m_ending = true;
    if (m_cancellable) m_cancel(m_cancellable);
  }
  m_thread.join();
}

void SecretServiceWarmUp::run() {
  // Whatever happens below, a read waiting for the answer goes on (unknown: the usual way).
  struct Settle {
    SecretServiceWarmUp *self;
    Answer answer;
    // Runs on every return from run(). As `settle` is declared first, it is destroyed last, after
    // the lock at the end of run() is released.
    ~Settle() {
      if (self->m_readAhead) self->m_readAhead->settle(std::move(answer));
    }
  } settle{this, {}};
  if (m_reader) {
    settle.answer = m_reader(*m_entry);
    return;
  }
  // Loading the library is part of the wait, so it happens here too. It stays loaded: the keychain
  // library uses the same copy and its cached service.
  void *library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  const auto getSync = reinterpret_cast<ServiceGetSync>(dlsym(library, "secret_service_get_sync"));
  const auto cancellableNew = reinterpret_cast<CancellableNew>(dlsym(library, "g_cancellable_new"));
  const auto cancel = reinterpret_cast<ObjectCall>(dlsym(library, "g_cancellable_cancel"));
  const auto unref = reinterpret_cast<ObjectCall>(dlsym(library, "g_object_unref"));
  const auto errorFree = reinterpret_cast<ObjectCall>(dlsym(library, "g_error_free"));
  // A missing function leaves the answer unknown, before anything has been created that needs
  // freeing.
  if (!getSync || !cancellableNew || !cancel || !unref || !errorFree) return;
  void *cancellable = nullptr;
  {
    const std::lock_guard lock(m_mutex);
    // Checked under the same lock that sets m_cancellable, so an ending object cannot slip between
    // the two and wait for an uncancelled call.
    if (m_ending) return;
    cancellable = m_cancellable = cancellableNew();
    m_cancel = cancel;
  }
  if (!cancellable) return;
  void *error = nullptr;
  // The service stays cached by libsecret for the process; this reference is ours alone.
  if (void *service = getSync(kOpenSession, cancellable, &error)) {
    if (m_entry) settle.answer = readEntry(library, service, cancellable);
    unref(service);
  }
  if (error) errorFree(error);
  const std::lock_guard lock(m_mutex);
  // Cleared under the lock before the reference is dropped, so the destructor never cancels a
  // freed object.
  m_cancellable = nullptr;
  unref(cancellable);
}

// The keychain library stores an entry as an item with the attributes "user" (the key), "server"
// (the service) and "type": "plaintext" holds the text itself, "base64" the bytes in base64; it
// looks for the plain one first.
SecretServiceWarmUp::Answer SecretServiceWarmUp::readEntry(void *library, void *service, void *cancellable) {
  const auto search = reinterpret_cast<SearchSync>(dlsym(library, "secret_service_search_sync"));
  const auto tableNew = reinterpret_cast<HashTableNew>(dlsym(library, "g_hash_table_new"));
  const auto tableInsert = reinterpret_cast<HashTableInsert>(dlsym(library, "g_hash_table_insert"));
  const auto tableLookup = reinterpret_cast<HashTableLookup>(dlsym(library, "g_hash_table_lookup"));
  const auto tableUnref = reinterpret_cast<ObjectCall>(dlsym(library, "g_hash_table_unref"));
  void *const strHash = dlsym(library, "g_str_hash");
  void *const strEqual = dlsym(library, "g_str_equal");
  const auto attributesOf = reinterpret_cast<ItemCall>(dlsym(library, "secret_item_get_attributes"));
  const auto isLocked = reinterpret_cast<ItemFlag>(dlsym(library, "secret_item_get_locked"));
  const auto secretOf = reinterpret_cast<ItemCall>(dlsym(library, "secret_item_get_secret"));
  const auto valueGet = reinterpret_cast<ValueGet>(dlsym(library, "secret_value_get"));
  const auto valueUnref = reinterpret_cast<ObjectCall>(dlsym(library, "secret_value_unref"));
  const auto listFree = reinterpret_cast<ListFreeFull>(dlsym(library, "g_list_free_full"));
  const auto objectUnref = reinterpret_cast<ObjectCall>(dlsym(library, "g_object_unref"));
  const auto errorFree = reinterpret_cast<ObjectCall>(dlsym(library, "g_error_free"));
  if (!search || !tableNew || !tableInsert || !tableLookup || !tableUnref || !strHash || !strEqual || !attributesOf ||
      !isLocked || !secretOf || !valueGet || !valueUnref || !listFree || !objectUnref || !errorFree)
    return {};

  // The table is made without copy or free functions and holds bare pointers, so both arrays must
  // outlive it.
  QByteArray user = m_entry->key.toUtf8();
  QByteArray server = m_entry->service.toUtf8();
  void *attributes = tableNew(strHash, strEqual);
  tableInsert(attributes, const_cast<char *>("user"), user.data());
  tableInsert(attributes, const_cast<char *>("server"), server.data());
  void *error = nullptr;
  // "type" is not among the attributes, so one search returns both kinds of item. Without
  // kLoadSecrets the items would come without their secrets.
  auto *items = static_cast<GListNode *>(search(service, nullptr, attributes, kSearchAll | kLoadSecrets, cancellable, &error));
  tableUnref(attributes);
  // A failed or cancelled search returns unknown: absent would claim that the entry does not
  // exist.
  if (error) {
    errorFree(error);
    if (items) listFree(items, objectUnref);
    return {};
  }

  // Stays absent only when no item of either type turns up; items with another type or none are
  // passed over.
  Answer answer{Answer::Kind::absent, {}};
  int plain = 0, encoded = 0;
  void *plainItem = nullptr, *encodedItem = nullptr;
  for (GListNode *node = items; node; node = node->next) {
    void *itemAttributes = attributesOf(node->data);
    if (!itemAttributes) continue;
    // `type` points into the attribute table, so the table is released only after the comparisons.
    const auto *type = static_cast<const char *>(tableLookup(itemAttributes, "type"));
    if (type && std::strcmp(type, "plaintext") == 0) {
      ++plain;
      // Borrowed from the list, which must stay alive until the secret has been read.
      plainItem = node->data;
    } else if (type && std::strcmp(type, "base64") == 0) {
      ++encoded;
      encodedItem = node->data;
    }
    tableUnref(itemAttributes);
  }
  // One item of the kind the keychain library would take, unlocked, with its secret loaded;
  // anything else is left to the keychain library.
  void *item = plain ? plainItem : encodedItem;
  // Only the chosen kind is counted: one plain and two base64 items give the plain one, while no
  // plain and two base64 items give unknown.
  if ((plain ? plain : encoded) > 1 || (item && isLocked(item))) {
    answer.kind = Answer::Kind::unknown;
  } else if (item) {
    // Remains unknown unless the bytes are really obtained, as an item may come without its
    // secret.
    answer.kind = Answer::Kind::unknown;
    if (void *value = secretOf(item)) {
      size_t length = 0;
      const char *bytes = valueGet(value, &length);
      if (bytes) {
        // The text up to its first NUL, as the keychain library reads a password.
        QByteArray raw(bytes, qsizetype(strnlen(bytes, length)));
        answer.value = plain ? raw : QByteArray::fromBase64(raw);
        answer.kind = Answer::Kind::value;
        // For plain text the answer shares this buffer; wipe() detaches `raw` first, so the answer
        // keeps its bytes.
        wipe(raw);
      }
      // `bytes` belongs to this value, so the release comes after the copy.
      valueUnref(value);
    }
  }
  // Frees the nodes and drops the reference held on each item, including plainItem and
  // encodedItem.
  if (items) listFree(items, objectUnref);
  return answer;
}
