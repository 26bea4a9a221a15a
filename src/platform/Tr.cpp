/*
 * Looks up interface texts through Qt's translators, rewrites Mac-style key combinations in them
 * and fills their printf-like placeholders. lookup() remembers its key per thread, and the next
 * fill() on that thread uses it to ask again for the plural form, so the two must run in that
 * order with no other lookup between. Results are cached per thread; translationsChanged() raises
 * a shared counter that makes each thread drop its cache at its next lookup.
 */
#include "platform/Tr.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// The meaning and key of the latest lookup: fill() asks for its plural form once the count is known.
thread_local const char *t_lastMeaning = nullptr;
// Borrowed pointers, not copies: the key and meaning texts must stay alive until fill() has run.
thread_local const char *t_lastKey = nullptr;

// Looked-up texts per thread, by the key's and meaning's addresses (each entry keeps their texts:
// a key built at run time may reuse an address). A lookup otherwise asks every installed
// translator; texts are drawn many times a second.
std::atomic<quint64> g_translationsGeneration{0};
// At this size the whole cache is emptied, not trimmed, which bounds it when keys are built at run
// time.
constexpr qsizetype kLookupCacheLimit = 4096;

struct CachedLookup {
  QByteArray meaning;
  QByteArray key;
  QString text;
};

struct LookupCache {
  quint64 generation = 0;
  QHash<std::pair<const char *, const char *>, CachedLookup> entries;
};

thread_local LookupCache t_lookups;

// Null and empty are kept apart: a null text matches only a null array, never "".
bool sameText(const QByteArray &held, const char *text) {
  return text ? std::strcmp(held.constData(), text) == 0 && !held.isNull() : held.isNull();
}

// A meaning of "menu" gives the context "qv/menu"; null and empty meanings both give plain "qv".
QByteArray contextOf(const char *meaning) {
  QByteArray context("qv");
  if (meaning && *meaning) context.append('/').append(meaning);
  return context;
}

// The value of the first whole-number placeholder of `text`, the count a plural form follows.
std::optional<qint64> countOf(const QString &text, const QStringList &args) {
  static const QRegularExpression placeholder(QStringLiteral("%(?:(\\d+)\\$)?(@|lld|ld|lu|llu|d|u|(?:\\.\\d+)?f)"));
  qsizetype next = 0;
  auto it = placeholder.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Every placeholder takes a position, skipped ones too: for "%@ has %d files" with "A" and
    // "3", %@ takes index 0 and %d reads index 1, giving 3.
    qsizetype index = next++;
    if (!m.captured(1).isEmpty()) index = m.captured(1).toLongLong() - 1;
    const QString kind = m.captured(2);
    if (kind == QLatin1String("@") || kind.endsWith(QLatin1Char('f'))) continue;
    bool ok = false;
    const qint64 n = index >= 0 && index < args.size() ? args.at(index).toLongLong(&ok) : 0;
    // The first whole-number placeholder decides: if its argument is missing or not a number,
    // later ones are not tried.
    return ok ? std::optional<qint64>(n) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

namespace qvtr_detail {

QString lookup(const char *key) { return lookup(nullptr, key); }

QString lookup(const char *meaning, const char *key) {
  // Recorded before the cache is asked, so a cache hit prepares fill() as well.
  t_lastMeaning = meaning;
  t_lastKey = key;
  LookupCache &cache = t_lookups;
  const quint64 generation = g_translationsGeneration.load(std::memory_order_acquire);
  // Pairs with the release in translationsChanged(): a new generation empties this thread's
  // entries before one can be returned.
  if (cache.generation != generation || cache.entries.size() >= kLookupCacheLimit) {
    cache.entries.clear();
    cache.generation = generation;
  }
  const std::pair<const char *, const char *> address{meaning, key};
  if (const auto it = cache.entries.constFind(address);
      it != cache.entries.constEnd() && sameText(it->key, key) && sameText(it->meaning, meaning))
    return it->text;
  // translate() gives back the key itself when no translator knows it, so that text is cached too,
  // until the next generation.
  QString text = nativeKeyTexts(QCoreApplication::translate(contextOf(meaning).constData(), key));
  cache.entries.insert(address, CachedLookup{meaning ? QByteArray(meaning) : QByteArray(),
                                             key ? QByteArray(key) : QByteArray(), text});
  return text;
}

void translationsChanged() { g_translationsGeneration.fetch_add(1, std::memory_order_release); }

// Turns "⇧⌘k" into "Ctrl+Shift+K" and "⌥↩" into "Alt+Return". The modifiers come out in one fixed
// order, whatever their order in the text.
QString nativeKeyTexts(const QString &text) {
  static const QString glyphs = QStringLiteral("⌃⌥⇧⌘");
  // Most texts hold no modifier glyph and return here unchanged; a lone "↩" does too.
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return glyphs.contains(c); })) return text;
  static const QList<std::pair<QChar, const char *>> named{
      {QChar(0x21A9), "Return"}, {QChar(0x232B), "Backspace"}, {QChar(0x238B), "Esc"}, {QChar(0x21E5), "Tab"},
      {QChar(0x2190), "Left"},   {QChar(0x2192), "Right"},     {QChar(0x2191), "Up"},  {QChar(0x2193), "Down"}};
  QString out;
  out.reserve(text.size() + 16);
  for (qsizetype i = 0; i < text.size();) {
    qsizetype end = i;
    while (end < text.size() && glyphs.contains(text[end])) ++end;
    if (end == i || end == text.size() || text[end].isSpace()) {  // not a combination: as it stands
      out += text.mid(i, std::max<qsizetype>(end - i, 1));
      // Moves on by at least one character, since `end` equals `i` when no modifier stands here
      // and the loop would never end.
      i = std::max(end, i + 1);
      continue;
    }
    const QStringView mods = QStringView(text).mid(i, end - i);
    // This platform's order: Ctrl (the original's command key), Alt (option), Shift, Meta (control).
    for (const auto &[glyph, name] : {std::pair{QChar(0x2318), "Ctrl+"}, std::pair{QChar(0x2325), "Alt+"},
                                      std::pair{QChar(0x21E7), "Shift+"}, std::pair{QChar(0x2303), "Meta+"}})
      if (mods.contains(glyph)) out += QLatin1String(name);
    const QChar key = text[end];
    const auto it = std::find_if(named.begin(), named.end(), [&](const auto &entry) { return entry.first == key; });
    out += it != named.end() ? QString::fromLatin1(it->second) : QString(key.toUpper());
    // The key is the single character after the modifiers; the scan resumes behind it, so one text
    // may hold several combinations.
    i = end + 1;
  }
  return out;
}

QString fill(const QString &looked, const QStringList &args) {
  // A translation with plural forms (numerus entries) gives the form for the count.
  QString text = looked;
  // Taking the key clears it, so a second fill() without a new lookup cannot pick up the plural of
  // an older text. It is cleared even when there are no arguments.
  if (const char *key = std::exchange(t_lastKey, nullptr); key && !args.isEmpty()) {
    if (const auto n = countOf(looked, args)) {
      // translate() takes an int, so a count of 3000000000 is passed as 2147483647. Only the
      // choice of form is affected; the printed number comes from `args`.
      const QString plural = QCoreApplication::translate(contextOf(t_lastMeaning).constData(), key, nullptr, int(std::clamp<qint64>(*n, INT_MIN + 1, INT_MAX)));
      // Getting the key back means no translation was found, and the text already looked up stays.
      if (!plural.isEmpty() && plural != QString::fromUtf8(key)) text = nativeKeyTexts(plural);
    }
  }
  // %[n$](@|lld|ld|d|.Nf|f) or %%
  static const QRegularExpression placeholder(
      QStringLiteral("%(?:(\\d+)\\$)?(@|lld|ld|lu|llu|d|u|(?:\\.(\\d+))?f)|%%"));
  QString out;
  out.reserve(text.size() + 16);
  qsizetype last = 0;
  qsizetype next = 0;
  auto it = placeholder.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // The output is built in one pass and not scanned again, so a "%d" inside an argument stays as
    // it is.
    out += QStringView(text).mid(last, m.capturedStart() - last);
    last = m.capturedEnd();
    if (m.captured(0) == QLatin1String("%%")) {
      out += QLatin1Char('%');
      continue;
    }
    // Numbered placeholders advance the count too: "%2$@ %@" with "a" and "b" gives "b b". "%%"
    // does not advance it.
    qsizetype index = next++;
    if (!m.captured(1).isEmpty()) index = m.captured(1).toLongLong() - 1;
    // A placeholder without an argument becomes empty text.
    QString value = (index >= 0 && index < args.size()) ? args.at(index) : QString();
    if (m.captured(2).endsWith(QLatin1Char('f'))) {
      bool ok = false;
      const double d = value.toDouble(&ok);
      const int precision = m.captured(3).isEmpty() ? 6 : m.captured(3).toInt();
      // "%.1f" turns "2.345" into "2.3", and "%f" gives six decimals. An argument that is not a
      // number is inserted as it stands.
      if (ok) value = QString::number(d, 'f', precision);
    }
    out += value;
  }
  out += QStringView(text).mid(last);
  return out;
}

}  // namespace qvtr_detail
