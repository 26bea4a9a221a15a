/*
 * Reads the bytes of a body once from front to back, with no backtracking over members. object()
 * drives the read: for each member string() takes the name and value() picks the reader from the
 * value's first byte. Any step that fails ends the whole read with nullopt, so a caller never sees
 * part of the members. toJsonValue() later turns a member's kept text into a QJsonValue.
 */
#include "JsonMembers.h"

#include <QJsonArray>
#include <QString>

namespace JsonMembers {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at p (before end) of a character other than a noncharacter,
// a surrogate or an overlong form; 0 when there is none.
int sequenceLength(const unsigned char *p, const unsigned char *end) {
  const unsigned char c = p[0];
  int length = 0;
  char32_t cp = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 only code points past
  // U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Checked before the loop, so a sequence cut off by the end of the body is not read past it.
  if (end - p < length) return 0;
  for (int i = 1; i < length; ++i) {
    if (!isContinuation(p[i])) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // E0 82 A9 would be a second way to write U+00A9; three bytes must give at least U+0800 and four
  // at least U+10000.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  // The mask drops the lowest bit, so it catches the last two code points of each plane, such as
  // U+FFFE and U+1FFFF.
  if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return 0;
  return length;
}

// Holds bare pointers into the body, which must outlive it. The position only moves on, so a
// Reader serves one object() call.
class Reader {
public:
  explicit Reader(const QByteArray &body)
      : m_p(reinterpret_cast<const unsigned char *>(body.constData())), m_end(m_p + body.size()) {}

  std::optional<QList<Member>> object() {
    QList<Member> members;
    skipSpace();
    if (!take('{')) return std::nullopt;
    skipSpace();
    // "{}" is taken and gives an empty list, not nullopt.
    if (!take('}')) {
      for (;;) {
        Member member;
        skipSpace();
        if (!string(&member.key)) return std::nullopt;
        // Comparing bytes is enough: string() refuses escapes, so a name cannot be written in two
        // ways.
        for (const Member &other : std::as_const(members))
          if (other.key == member.key) return std::nullopt;  // which one counts is the document's to say
        skipSpace();
        if (!take(':')) return std::nullopt;
        skipSpace();
        if (!value(&member)) return std::nullopt;
        members.append(std::move(member));
        skipSpace();
        // The loop then asks for another name, so a comma before '}' is refused.
        if (take(',')) continue;
        if (take('}')) break;
        return std::nullopt;
      }
    }
    skipSpace();
    if (m_p != m_end) return std::nullopt;
    return members;
  }

private:
  void skipSpace() {
    while (m_p != m_end && isSpace(static_cast<char>(*m_p))) ++m_p;
  }
  bool take(char c) {
    if (m_p == m_end || *m_p != static_cast<unsigned char>(c)) return false;
    ++m_p;
    return true;
  }
  bool word(const char *w) {
    // The position moves only on a full match. "nullx" matches here, but object() then finds
    // neither ',' nor '}' and refuses it.
    const unsigned char *p = m_p;
    for (; *w; ++w, ++p)
      if (p == m_end || *p != static_cast<unsigned char>(*w)) return false;
    m_p = p;
    return true;
  }

  // A string of printable ASCII but '"' and '\\', and of characters of more than one byte.
  bool string(QByteArray *out) {
    if (!take('"')) return false;
    const unsigned char *start = m_p;
    while (m_p != m_end && *m_p != '"') {
      const unsigned char c = *m_p;
      if (c < 0x80) {
        // With no backslash let through, the bytes between the quotes are the value itself and can
        // be copied as they are.
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
        ++m_p;
        continue;
      }
      const int length = sequenceLength(m_p, m_end);
      if (length == 0) return false;
      m_p += length;
    }
    if (m_p == m_end) return false;
    *out = QByteArray(reinterpret_cast<const char *>(start), m_p - start);
    ++m_p;
    return true;
  }

  // An integer of at most 15 digits (exact as a double) in its one written form.
  bool integer(QByteArray *out) {
    const unsigned char *start = m_p;
    const bool negative = take('-');
    const unsigned char *digits = m_p;
    while (m_p != m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
    const qsizetype count = m_p - digits;
    // The largest, 999999999999999, is below 2^53, up to which a double holds every integer.
    if (count == 0 || count > 15) return false;
    // "0" passes; "007" is not JSON, and "-0" as a double has a sign that an integer would lose.
    if (digits[0] == '0' && (count > 1 || negative)) return false;
    if (m_p != m_end && (*m_p == '.' || *m_p == 'e' || *m_p == 'E')) return false;
    *out = QByteArray(reinterpret_cast<const char *>(start), m_p - start);
    return true;
  }

  // `kind` is set before the text is read, so after false the member may be half filled; object()
  // drops it.
  bool value(Member *member) {
    if (m_p == m_end) return false;
    switch (*m_p) {
      case '"':
        member->kind = Kind::string;
        return string(&member->text);
      case 'n':
        member->kind = Kind::null;
        return word("null");
      case 't':
        member->kind = Kind::boolean;
        member->text = "true";
        return word("true");
      case 'f':
        member->kind = Kind::boolean;
        member->text = "false";
        return word("false");
      case '[':
        // "[]" and "[ ]" pass; an element in the array fails the take().
        ++m_p;
        skipSpace();
        member->kind = Kind::emptyArray;
        return take(']');
      default:
        member->kind = Kind::integer;
        return integer(&member->text);
    }
  }

  const unsigned char *m_p;
  const unsigned char *m_end;
};

}  // namespace

std::optional<QList<Member>> readFlatObject(const QByteArray &body) {
  return Reader(body).object();
}

QJsonValue toJsonValue(const Member &member) {
  switch (member.kind) {
    case Kind::null:
      return QJsonValue::Null;
    case Kind::boolean:
      return member.text == "true";
    case Kind::integer:
      // Cannot overflow: integer() let at most 15 digits through.
      return member.text.toLongLong();
    case Kind::string:
      return QString::fromUtf8(member.text);
    case Kind::emptyArray:
      return QJsonArray();
  }
  return QJsonValue::Null;
}

}  // namespace JsonMembers
