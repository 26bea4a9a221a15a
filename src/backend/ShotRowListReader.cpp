/*
 * Parses a JSON array of shot rows in one pass over the bytes. read() walks the array with a
 * Cursor, readRow() maps keys to fields and calls the typed readers, and a failure at any depth
 * throws out of the whole parse, so no partial list is returned. One scratch buffer is shared by
 * the string reads of a parse, so a decoded string must be used or copied before the next one is
 * read. readInBackground() runs the same parse on a worker thread.
 */
#include "backend/ShotRowListReader.h"

#include "backend/BackendError.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Marked noreturn, so callers can go on after a failed check without a return of their own.
[[noreturn]] void fail(const char *what) { throw BackendError::decoding(QString::fromLatin1(what)); }

// A forward reader over bytes it does not own: the input must outlive the cursor and the views it
// hands out. p never passes e, and reads are checked against e, so the text needs no terminating
// zero.
class Cursor {
public:
  Cursor(const char *begin, const char *end) : p(begin), e(end) {}

  void ws() {
    while (p < e && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  }
  bool atEnd() const { return p >= e; }
  // Does not skip whitespace, unlike expect() and take(); call ws() first where blanks may precede
  // the value. The end of input reads as '\0', which matches no JSON token.
  char peek() const { return p < e ? *p : '\0'; }
  void expect(char c) {
    ws();
    if (p >= e || *p != c) fail("malformed JSON");
    ++p;
  }
  // Leading whitespace is consumed even when the answer is false, so a following peek() already
  // sees the next token.
  bool take(char c) {
    ws();
    if (p < e && *p == c) {
      ++p;
      return true;
    }
    return false;
  }
  // Does not look at what follows the word: for "nullx" it takes "null", and the x then fails at
  // the caller's next expected comma or bracket.
  bool literal(const char *word) {
    const size_t n = std::strlen(word);
    if (size_t(e - p) >= n && std::memcmp(p, word, n) == 0) {
      p += n;
      return true;
    }
    return false;
  }

  // A string at the cursor: raw bytes when it holds no escape (fast path), else decoded.
  // Returns the UTF-8 bytes in `out` (a view into the input or into `scratch`).
  QByteArrayView string(std::string &scratch) {
    ws();
    if (p >= e || *p != '"') fail("expected a string");
    ++p;
    const char *start = p;
    while (p < e && *p != '"' && *p != '\\') {
      if (static_cast<unsigned char>(*p) < 0x20) fail("control character in string");
      ++p;
    }
    if (p >= e) fail("unterminated string");
    if (*p == '"') {
      // This view points into the input, so it is unaffected by later use of scratch.
      QByteArrayView view(start, p - start);
      ++p;
      return view;
    }
    // Reached at the first backslash: the plain bytes before it are copied, and the loop decodes
    // from there on.
    scratch.assign(start, p);
    while (true) {
      if (p >= e) fail("unterminated string");
      const char c = *p++;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
      if (c != '\\') {
        scratch.push_back(c);
        continue;
      }
      if (p >= e) fail("unterminated string");
      const char esc = *p++;
      switch (esc) {
        case '"': scratch.push_back('"'); break;
        case '\\': scratch.push_back('\\'); break;
        case '/': scratch.push_back('/'); break;
        case 'b': scratch.push_back('\b'); break;
        case 'f': scratch.push_back('\f'); break;
        case 'n': scratch.push_back('\n'); break;
        case 'r': scratch.push_back('\r'); break;
        case 't': scratch.push_back('\t'); break;
        case 'u': appendCodePoint(scratch, unicodeEscape()); break;
        default: fail("bad escape");
      }
    }
    // This view is valid until scratch is next written, in practice until the next string() call
    // with the same buffer.
    return QByteArrayView(scratch.data(), qsizetype(scratch.size()));
  }

  struct Number {
    double value = 0;
    bool isInteger = false;  // a whole number within 64 bits
    qint64 integer = 0;
  };

  Number number() {
    ws();
    const char *start = p;
    if (p < e && *p == '-') ++p;
    if (p >= e || !(*p >= '0' && *p <= '9')) fail("expected a number");
    // A leading zero ends the integer part, as JSON requires: "012" reads as 0 and the rest fails
    // as an unexpected token in the caller.
    if (*p == '0') {
      ++p;
    } else {
      while (p < e && *p >= '0' && *p <= '9') ++p;
    }
    bool plain = true;
    if (p < e && *p == '.') {
      plain = false;
      ++p;
      if (p >= e || !(*p >= '0' && *p <= '9')) fail("malformed number");
      while (p < e && *p >= '0' && *p <= '9') ++p;
    }
    if (p < e && (*p == 'e' || *p == 'E')) {
      plain = false;
      ++p;
      if (p < e && (*p == '+' || *p == '-')) ++p;
      if (p >= e || !(*p >= '0' && *p <= '9')) fail("malformed number");
      while (p < e && *p >= '0' && *p <= '9') ++p;
    }
    Number n;
    // Digits without fraction or exponent are parsed as an integer first, which keeps values above
    // 2^53 exact: 9007199254740993 would be rounded as a double. If the value overflows 64 bits,
    // the double parse below takes over.
    if (plain) {
      const auto r = std::from_chars(start, p, n.integer);
      if (r.ec == std::errc() && r.ptr == p) {
        n.isInteger = true;
        n.value = double(n.integer);
        return n;
      }
    }
    const auto r = std::from_chars(start, p, n.value);
    // A value too large for a double, such as 1e400, also ends here.
    if (r.ec != std::errc() || r.ptr != p) fail("malformed number");
    // Accepts whole numbers written another way: 2.0 and 1e3 count as integers, 2.5 does not. The
    // upper bound is exclusive because 2^63 is a double but does not fit qint64, and casting it
    // would be undefined.
    if (std::trunc(n.value) == n.value && n.value >= -9223372036854775808.0 && n.value < 9223372036854775808.0) {
      n.isInteger = true;
      n.integer = qint64(n.value);
    }
    return n;
  }

  // Skips any JSON value, checking its syntax.
  void skipValue(int depth = 0) {
    // Each nested level is one recursive call, so the limit bounds the stack that deeply nested
    // input can use.
    if (depth > 256) fail("nesting too deep");
    ws();
    std::string scratch;
    switch (peek()) {
      case '"': string(scratch); return;
      case '{':
        ++p;
        // The empty case is taken first because the loop demands a member after the brace and
        // after each comma; that also makes a trailing comma an error.
        if (take('}')) return;
        do {
          string(scratch);
          expect(':');
          skipValue(depth + 1);
        } while (take(','));
        expect('}');
        return;
      case '[':
        ++p;
        if (take(']')) return;
        do skipValue(depth + 1);
        while (take(','));
        expect(']');
        return;
      case 't':
        if (!literal("true")) fail("malformed literal");
        return;
      case 'f':
        if (!literal("false")) fail("malformed literal");
        return;
      case 'n':
        if (!literal("null")) fail("malformed literal");
        return;
      // Anything else must be a number; a stray character or the end of input fails there.
      default: number(); return;
    }
  }

  // Consumes the word when it answers true; otherwise the cursor rests on the first byte of the
  // value.
  bool null() {
    ws();
    return literal("null");
  }

private:
  unsigned hex4() {
    if (e - p < 4) fail("bad unicode escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p++;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else fail("bad unicode escape");
    }
    return v;
  }
  unsigned unicodeEscape() {
    unsigned cp = hex4();
    if (cp >= 0xD800 && cp <= 0xDBFF && e - p >= 6 && p[0] == '\\' && p[1] == 'u') {
      const char *save = p;
      p += 2;
      const unsigned low = hex4();
      if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      // The second escape is not a low surrogate, so it is put back for string() to decode on its
      // own; the first becomes the replacement character.
      p = save;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0xFFFD;  // a lone surrogate
    return cp;
  }
  // Encodes as UTF-8 in one to four bytes: 0xE9 becomes C3 A9. The caller never passes a
  // surrogate, since unicodeEscape() replaces lone ones.
  static void appendCodePoint(std::string &out, unsigned cp) {
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }

  const char *p;
  const char *e;
};

// The values index the seen array in readRow(), so fUnknown must stay last: it is also the array's
// size.
enum Field {
  fId, fProjectId, fOrder, fShotNumber, fSize, fMovement, fFocalLength, fShootingTime, fShootingScene, fContent,
  fDialogue, fDurationSec, fNote, fTakeNote, fTags, fRefImagePath, fRefImagePaths, fStatus, fStatusUpdatedBy,
  fUpdatedAt, fCustomFields, fUnknown
};

// Compares the decoded key exactly, including case. An unmatched key is no error; readRow() skips
// its value.
Field fieldOf(QByteArrayView key) {
  static constexpr struct {
    std::string_view name;
    Field field;
  } fields[] = {{"id", fId}, {"project_id", fProjectId}, {"order", fOrder}, {"shot_number", fShotNumber},
                {"size", fSize}, {"movement", fMovement}, {"focal_length", fFocalLength},
                {"shooting_time", fShootingTime}, {"shooting_scene", fShootingScene}, {"content", fContent},
                {"dialogue", fDialogue}, {"duration_sec", fDurationSec}, {"note", fNote}, {"take_note", fTakeNote},
                {"tags", fTags}, {"ref_image_path", fRefImagePath}, {"ref_image_paths", fRefImagePaths},
                {"status", fStatus}, {"status_updated_by", fStatusUpdatedBy}, {"updated_at", fUpdatedAt},
                {"custom_fields", fCustomFields}};
  const std::string_view k(key.data(), size_t(key.size()));
  for (const auto &f : fields) {
    if (f.name == k) return f.field;
  }
  return fUnknown;
}

// The cursor must already stand on the quote, since peek() does not skip blanks. The result is a
// copy, so scratch is free for reuse afterwards.
QString text(Cursor &c, std::string &scratch) {
  if (c.peek() != '"') fail("expected a text");
  return QString::fromUtf8(c.string(scratch));
}

QUuid uuid(Cursor &c, std::string &scratch) {
  if (c.peek() != '"') fail("expected a UUID text");
  const QByteArrayView v = c.string(scratch);
  if (v.size() != 36) fail("expected a UUID text");
  // The shape is checked by hand because QUuid::fromString also takes other spellings, such as one
  // in braces. This keeps the accepted form the same as in StrictJson::parseUuid.
  for (qsizetype i = 0; i < 36; ++i) {
    const char ch = v[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    if (dash ? ch != '-' : !hex) fail("expected a UUID text");
  }
  return QUuid::fromString(QLatin1StringView(v.data(), v.size()));
}

// A null element fails in text(), so a list holds texts or the whole answer is refused.
QStringList textList(Cursor &c, std::string &scratch) {
  if (!c.take('[')) fail("expected a list of texts");
  QStringList list;
  if (c.take(']')) return list;
  do {
    c.ws();
    list.append(text(c, scratch));
  } while (c.take(','));
  c.expect(']');
  return list;
}

QMap<QString, QString> textMap(Cursor &c, std::string &scratch) {
  if (!c.take('{')) fail("expected a map of texts");
  QMap<QString, QString> map;
  if (c.take('}')) return map;
  do {
    c.ws();
    const QString key = text(c, scratch);
    c.expect(':');
    c.ws();
    // A repeated key overwrites the earlier entry, so the last one wins.
    map.insert(key, text(c, scratch));
  } while (c.take(','));
  c.expect('}');
  return map;
}

ShotRow readRow(Cursor &c, std::string &scratch) {
  ShotRow row;
  // Tracks which fields ended with a non-null value. Unknown keys leave the loop body before
  // indexing it.
  bool seen[fUnknown] = {};
  c.expect('{');
  if (!c.take('}')) {
    do {
      c.ws();
      // The key is turned into a Field at once, because reading the value may overwrite scratch.
      const Field field = fieldOf(c.string(scratch));
      c.expect(':');
      if (field == fUnknown) {
        c.skipValue();
        // In a do-while loop, continue jumps to the condition, so the comma after the skipped
        // value is still consumed.
        continue;
      }
      seen[field] = true;
      if (c.null()) {
        seen[field] = false;  // null is absence: required fields then fail below
        // Resetting matters for a repeated key: "size":"A" followed by "size":null must end as
        // absent, with the last occurrence deciding.
        switch (field) {
          case fSize: row.size.reset(); break;
          case fMovement: row.movement.reset(); break;
          case fFocalLength: row.focal_length.reset(); break;
          case fShootingTime: row.shooting_time.reset(); break;
          case fShootingScene: row.shooting_scene.reset(); break;
          case fContent: row.content.reset(); break;
          case fDialogue: row.dialogue.reset(); break;
          case fDurationSec: row.duration_sec.reset(); break;
          case fNote: row.note.reset(); break;
          case fTakeNote: row.take_note.reset(); break;
          case fTags: row.tags.reset(); break;
          case fRefImagePath: row.ref_image_path.reset(); break;
          case fRefImagePaths: row.ref_image_paths.reset(); break;
          case fStatusUpdatedBy: row.status_updated_by.reset(); break;
          case fUpdatedAt: row.updated_at.reset(); break;
          case fCustomFields: row.custom_fields.reset(); break;
          default: break;
        }
        continue;
      }
      c.ws();
      switch (field) {
        case fId: row.id = uuid(c, scratch); break;
        case fProjectId: row.project_id = uuid(c, scratch); break;
        case fOrder: {
          // Checked before number() so that a text or a list is reported as a wrong type, not as a
          // malformed number.
          if (c.peek() != '-' && !(c.peek() >= '0' && c.peek() <= '9')) fail("expected an integer");
          const auto n = c.number();
          if (!n.isInteger) fail("expected an integer");
          row.order = n.integer;
          break;
        }
        case fShotNumber: row.shot_number = text(c, scratch); break;
        case fSize: row.size = text(c, scratch); break;
        case fMovement: row.movement = text(c, scratch); break;
        case fFocalLength: row.focal_length = text(c, scratch); break;
        case fShootingTime: row.shooting_time = text(c, scratch); break;
        case fShootingScene: row.shooting_scene = text(c, scratch); break;
        case fContent: row.content = text(c, scratch); break;
        case fDialogue: row.dialogue = text(c, scratch); break;
        case fDurationSec:
          if (c.peek() != '-' && !(c.peek() >= '0' && c.peek() <= '9')) fail("expected a number");
          // A whole number is fine here too: number() fills value in both of its paths.
          row.duration_sec = c.number().value;
          break;
        case fNote: row.note = text(c, scratch); break;
        case fTakeNote: row.take_note = text(c, scratch); break;
        case fTags: row.tags = textList(c, scratch); break;
        case fRefImagePath: row.ref_image_path = text(c, scratch); break;
        case fRefImagePaths: row.ref_image_paths = textList(c, scratch); break;
        case fStatus: row.status = text(c, scratch); break;
        case fStatusUpdatedBy: row.status_updated_by = uuid(c, scratch); break;
        case fUpdatedAt: row.updated_at = text(c, scratch); break;
        case fCustomFields: row.custom_fields = textMap(c, scratch); break;
        case fUnknown: break;
      }
    } while (c.take(','));
    c.expect('}');
  }
  // Tested after the closing brace because keys may come in any order. The optional fields are not
  // required.
  if (!seen[fId] || !seen[fProjectId] || !seen[fOrder] || !seen[fShotNumber] || !seen[fStatus]) {
    fail("a required key is missing or null");
  }
  return row;
}

}  // namespace

// "[]" gives an empty list, while empty input fails at the first bracket. Only whitespace may
// follow the closing bracket.
QList<ShotRow> ShotRowListReader::read(QByteArrayView json) {
  Cursor c(json.data(), json.data() + json.size());
  std::string scratch;
  QList<ShotRow> rows;
  c.expect('[');
  if (!c.take(']')) {
    do {
      c.ws();
      // Names the wrong element type; without it a null or a number would be reported by readRow()
      // as malformed JSON.
      if (c.peek() != '{') fail("expected a row object");
      rows.emplaceBack(readRow(c, scratch));
    } while (c.take(','));
    c.expect(']');
  }
  c.ws();
  if (!c.atEnd()) fail("trailing data after the answer");
  return rows;
}

namespace {

// Errors travel back as a value: exceptions do not cross the future.
struct Outcome {
  QList<ShotRow> rows;
  // When set, rows is empty: read() threw before its result could be assigned.
  std::optional<BackendError> error;
};

// Takes the future by value, so it lives in the coroutine's frame while suspended. Throwing here,
// after the await, hands the worker's error to whoever awaits the task.
QCoro::Task<QList<ShotRow>> awaitOutcome(QFuture<Outcome> future) {
  const Outcome outcome = co_await future;
  if (outcome.error) throw *outcome.error;
  co_return outcome.rows;
}

}  // namespace

// Not a coroutine: GCC 12 mishandles a coroutine parameter captured by a lambda in its body.
QCoro::Task<QList<ShotRow>> ShotRowListReader::readInBackground(QByteArray json) {
  // The lambda owns the bytes, since the parse reads them through raw pointers after this function
  // has returned. The work is queued right here, not when the task is awaited.
  QFuture<Outcome> future = QtConcurrent::run([json = std::move(json)]() {
    Outcome o;
    try {
      o.rows = ShotRowListReader::read(json);
    } catch (const BackendError &e) {
      o.error = e;
    }
    return o;
  });
  return awaitOutcome(std::move(future));
}
