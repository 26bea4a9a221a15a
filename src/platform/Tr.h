#pragma once

#include <QString>
#include <QStringList>
#include <concepts>

// Text lookup in the application language. The key is the Simplified Chinese source text; a key
// without a translation gives the source text. Placeholders follow the source texts: "%@" for a
// text, "%lld"/"%ld"/"%d" for a whole number, "%.Nf" for a fixed-point number, "%%" for "%".
// A translation may reorder its values with "%1$@", "%2$lld", ...
namespace qvtr_detail {

QString lookup(const char *key);
QString lookup(const char *meaning, const char *key);
// Forgets the texts looked up so far: the installed translations changed.
void translationsChanged();
// Key combinations written with the other platform's glyphs ("⌘N", "⇧⌘Z") as this platform writes
// them ("Ctrl+N", "Ctrl+Shift+Z"); every looked-up text passes through it.
QString nativeKeyTexts(const QString &text);
QString fill(const QString &text, const QStringList &args);

inline QString arg(const QString &s) { return s; }
inline QString arg(const char *s) { return QString::fromUtf8(s); }
template <std::integral T>
QString arg(T v) { return QString::number(v); }
inline QString arg(double v) { return QString::number(v); }

}  // namespace qvtr_detail

inline QString qvtr(const char *key) { return qvtr_detail::lookup(key); }

template <typename... Args>
QString qvtr(const char *key, Args &&...args) {
  return qvtr_detail::fill(qvtr_detail::lookup(key), QStringList{qvtr_detail::arg(args)...});
}

// A source text with more than one meaning ("撤销": undo an edit, revoke an invite) names the
// meaning it is used in. Its translations live in the .ts context "qv/<meaning>", which no other
// meaning's entry can answer for, whichever translation file loads last.
struct QvMeaning {
  const char *name;
};

inline QString qvtr(QvMeaning meaning, const char *key) { return qvtr_detail::lookup(meaning.name, key); }

template <typename... Args>
QString qvtr(QvMeaning meaning, const char *key, Args &&...args) {
  return qvtr_detail::fill(qvtr_detail::lookup(meaning.name, key), QStringList{qvtr_detail::arg(args)...});
}

// Marks a source text for translation without looking it up (tables of static texts).
#define QV_TR_NOOP(text) text
