/*
 * Writes PostgreSQL results, whose values come as text, straight into JSON text in one growing
 * buffer. rows() and appendRow() first build the column prefixes, then pass each value that is not
 * NULL to appendValue(), which chooses by type OID whether it goes out bare, quoted or as an
 * array. Array elements come back through appendValue() with the element's type, found in the
 * ArrayTypes map, so they are written like plain columns of that type.
 */
#include "JsonWriter.h"

#include "PgConnection.h"

namespace JsonWriter {

namespace {

// OIDs of built-in types, fixed in PostgreSQL's catalog. A type not listed here is written as a
// string unless the ArrayTypes map knows it as an array.
enum : Oid {
  kBool = 16,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kOid = 26,
  kJson = 114,
  kFloat4 = 700,
  kFloat8 = 701,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kNumeric = 1700,
  kJsonb = 3802
};

// Checks the characters, not the grammar: enough to tell a number in PostgreSQL's output from
// "NaN" and "Infinity", which JSON cannot write as numbers and which therefore go out quoted.
bool isFiniteNumber(const char *text, qsizetype size) {
  if (size == 0) return false;
  for (qsizetype i = 0; i < size; ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  return true;
}

// Parses one level of an array literal ("{a,\"b c\",NULL,{1,2}}") starting at text[pos] == '{'.
void appendArray(QByteArray &out, const char *text, qsizetype size, qsizetype &pos, Oid element,
                 const ArrayTypes &arrays) {
  // `pos` is shared with the nested calls, and each leaves it just past its own '}'. For integers,
  // "{{1,2},{3,NULL}}" becomes [[1,2],[3,null]].
  out += '[';
  ++pos;  // '{'
  bool first = true;
  while (pos < size && text[pos] != '}') {
    if (!first) out += ',';
    first = false;
    if (text[pos] == '{') {
      appendArray(out, text, size, pos, element, arrays);
    } else if (text[pos] == '"') {
      QByteArray item;
      ++pos;
      while (pos < size && text[pos] != '"') {
        // A backslash makes the next byte literal, so an escaped quote does not end the item.
        if (text[pos] == '\\' && pos + 1 < size) ++pos;
        item += text[pos++];
      }
      ++pos;  // closing quote
      // No test for NULL here: in quotes it is the text "NULL", and only the bare word means null.
      appendValue(out, item.constData(), item.size(), element, arrays);
    } else {
      const qsizetype start = pos;
      while (pos < size && text[pos] != ',' && text[pos] != '}') ++pos;
      const QByteArray item(text + start, pos - start);
      if (item == "NULL")
        out += "null";
      else
        appendValue(out, item.constData(), item.size(), element, arrays);
    }
    if (pos < size && text[pos] == ',') ++pos;
  }
  ++pos;  // '}'
  out += ']';
}

}  // namespace

void appendString(QByteArray &out, const char *text, qsizetype size) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  // `start` is the first byte not yet copied, so a run of plain bytes is appended in one piece
  // when an escape or the end comes.
  qsizetype start = 0;
  for (qsizetype i = 0; i < size; ++i) {
    // Unsigned, or UTF-8 bytes from 0x80 up could count as negative and be escaped as control
    // characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text + start, i - start);
    start = i + 1;
    switch (c) {
      case '"':
        out.append("\\\"", 2);
        break;
      case '\\':
        out.append("\\\\", 2);
        break;
      case '\n':
        out.append("\\n", 2);
        break;
      case '\r':
        out.append("\\r", 2);
        break;
      case '\t':
        out.append("\\t", 2);
        break;
      default: {
        const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
        out.append(escaped, 6);
      }
    }
  }
  out.append(text + start, size - start);
  out += '"';
}

// "2024-01-02 03:04:05.1+00" becomes "2024-01-02T03:04:05.100Z". The offset is dropped unread, so
// the caller must make sure it is UTC. Text of another shape, such as "infinity", comes back
// unchanged.
QByteArray isoTimestamp(const QByteArray &pgText) {
  // "YYYY-MM-DD HH:MM:SS[.ffffff]+00" with the session in UTC.
  if (pgText.size() < 19 || pgText[10] != ' ') return pgText;
  QByteArray out = pgText.left(19);
  out[10] = 'T';
  qsizetype pos = 19;
  QByteArray fraction;
  if (pos < pgText.size() && pgText[pos] == '.') {
    ++pos;
    while (pos < pgText.size() && pgText[pos] >= '0' && pgText[pos] <= '9') fraction += pgText[pos++];
  }
  // Padded, then cut to milliseconds without rounding: "1" gives "100", "123987" gives "123".
  fraction = (fraction + "000").left(3);
  out += '.';
  out += fraction;
  out += 'Z';
  return out;
}

void appendValue(QByteArray &out, const char *text, qsizetype size, Oid type, const ArrayTypes &arrays) {
  switch (type) {
    case kBool:
      // PostgreSQL writes booleans as "t" and "f".
      out += (size > 0 && text[0] == 't') ? "true" : "false";
      return;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      out.append(text, size);
      return;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      if (isFiniteNumber(text, size))
        out.append(text, size);
      else
        appendString(out, text, size);
      return;
    case kJson:
    case kJsonb:
      // Already JSON text: quoting it would turn the document into a string.
      out.append(text, size);
      return;
    case kTimestamptz: {
      const QByteArray value(text, size);
      if (value.endsWith("+00")) {
        appendString(out, isoTimestamp(value));
        return;
      }
      // Another offset, or "infinity", stays as PostgreSQL wrote it, since a 'Z' would change its
      // meaning.
      appendString(out, text, size);
      return;
    }
    case kTimestamp: {
      QByteArray value(text, size);
      // A timestamp without a zone gets the 'T' but no 'Z', and keeps its fraction whole.
      if (value.size() >= 19 && value[10] == ' ') value[10] = 'T';
      appendString(out, value);
      return;
    }
    default:
      break;
  }
  const auto element = arrays.constFind(type);
  // An array with explicit bounds, "[0:1]={1,2}", does not begin with '{' and goes out as a
  // string.
  if (element != arrays.cend() && size > 0 && text[0] == '{') {
    qsizetype pos = 0;
    appendArray(out, text, size, pos, *element, arrays);
    return;
  }
  appendString(out, text, size);
}

namespace {

// The "key": prefix of each column, built once per result.
QList<QByteArray> columnKeys(const PgResult &result) {
  QList<QByteArray> keys;
  for (int c = 0; c < result.columns(); ++c) {
    QByteArray key;
    // The comma is part of the prefix from the second column on, as in ,"id": so the row loop
    // needs no separator.
    if (c) key += ',';
    appendString(key, result.name(c));
    key += ':';
    keys.append(key);
  }
  return keys;
}

void appendRowWithKeys(QByteArray &out, const PgResult &result, int row, const QList<QByteArray> &keys,
                       const ArrayTypes &arrays) {
  out += '{';
  for (int c = 0; c < keys.size(); ++c) {
    out += keys[c];
    if (result.isNull(row, c))
      out.append("null", 4);
    else
      appendValue(out, result.raw(row, c), result.length(row, c), result.type(c), arrays);
  }
  out += '}';
}

}  // namespace

// Builds the prefixes anew on each call; for a whole result rows() does it once.
void appendRow(QByteArray &out, const PgResult &result, int row, const ArrayTypes &arrays) {
  appendRowWithKeys(out, result, row, columnKeys(result), arrays);
}

QByteArray rows(const PgResult &result, const ArrayTypes &arrays) {
  const QList<QByteArray> keys = columnKeys(result);
  qsizetype estimate = 2;
  for (int r = 0; r < result.rows(); ++r) {
    estimate += 2;
    // Eight spare bytes a value for quotes and some escapes. The sum is only a reservation: a
    // longer text makes the buffer grow.
    for (int c = 0; c < keys.size(); ++c) estimate += keys[c].size() + result.length(r, c) + 8;
  }
  QByteArray out;
  out.reserve(estimate);
  out += '[';
  for (int r = 0; r < result.rows(); ++r) {
    if (r) out += ',';
    appendRowWithKeys(out, result, r, keys, arrays);
  }
  out += ']';
  return out;
}

}  // namespace JsonWriter
