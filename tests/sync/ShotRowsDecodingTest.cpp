// The pulls' decoding of shot lists reads every answer as the document reader does: the same rows,
// or the same error for an answer that reader refuses.
#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "sync/ShotSync.h"

#include <gtest/gtest.h>

namespace {

// What one decoder made of an answer. decode() finishes before the first row is appended, so a
// decoder that throws BackendError leaves rows empty and sets only error.
struct Result {
  QList<QJsonObject> rows;
  std::optional<QString> error;
};

// Turns a decoder's result into values that compare with ==. Rows go back to JSON objects, and an
// error becomes kind, colon and message, so two refusals are equal only if both parts match. An
// exception of another type passes through and fails the test.
template <class Decode>
Result outcome(Decode decode) {
  Result result;
  try {
    for (const ShotRow &row : decode()) result.rows.append(row.toJson());
  } catch (const BackendError &e) {
    result.error = QString::number(int(e.kind())) + QLatin1Char(':') + e.message();
  }
  return result;
}

// One row as raw bytes. number is inserted as it stands and brings its own quotes; extra follows
// the status and has to begin with a comma. Working on bytes lets a case hold what a JSON writer
// would not produce, such as 01 or a lone 0xff.
QByteArray shot(const QByteArray &extra = {}, const QByteArray &number = "\"1A\"") {
  return R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","project_id":"0b1d5c1e-3f0a-4b8e-9c55-2a7d1f0e9b01",)"
         R"("order":3,"shot_number":)" +
         number + R"(,"status":"pending")" + extra + "}";
}

TEST(ShotRowsDecoding, AgreesWithTheDocumentReaderOnEveryAnswer) {
  // A 1 inside 300 arrays; with the row and the list around it the answer is 302 levels deep.
  QByteArray deep;
  for (int i = 0; i < 300; ++i) deep += '[';
  deep += '1';
  for (int i = 0; i < 300; ++i) deep += ']';
  const struct {
    const char *name;
    QByteArray answer;
    // Fixes the outcome of the document reader as well; without it both readers could refuse a
    // good answer alike and the comparison would still pass.
    bool decodes;
  } cases[] = {
      {"two rows", "[" + shot() + ",\n " + shot(R"(,"tags":["a","b"],"duration_sec":2.5)") + "]", true},
      {"empty list", " [ ] ", true},
      {"escaped text and emoji pair", "[" + shot({}, R"("1\"A\\\u4e2d\ud83c\udfac\n")") + "]", true},
      {"lone surrogate escape", "[" + shot({}, R"("A\ud800B")") + "]", true},
      {"lone low surrogate, upper case", "[" + shot({}, R"("\uDC00")") + "]", true},
      {"unknown column nested deeper than 256", "[" + shot(",\"x\":" + deep) + "]", true},
      {"escaped NUL", "[" + shot({}, R"("a\u0000b")") + "]", true},
      {"empty body", "", false},
      {"null", "null", false},
      {"object", "{}", false},
      {"row without keys", "[{}]", false},
      {"number row", "[1]", false},
      {"truncated", "[" + shot().chopped(1), false},
      {"trailing data", "[] x", false},
      {"invalid UTF-8", "[" + shot({}, "\"\xff\"") + "]", false},
      {"overlong UTF-8 encoding", "[" + shot({}, "\"\xc0\xaf\"") + "]", false},
      {"UTF-8 encoded surrogate", "[" + shot({}, "\"\xed\xa0\x80\"") + "]", false},
      {"number out of range", "[" + shot(",\"duration_sec\":1e400") + "]", false},
      {"leading zero", "[" + shot(",\"duration_sec\":01") + "]", false},
      {"byte order mark", "\xef\xbb\xbf[]", false},
      {"raw tab in text", "[" + shot({}, "\"a\tb\"") + "]", true},
      {"order as text", "[" + shot().replace("\"order\":3", "\"order\":\"3\"") + "]", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Result expected = outcome([&] { return decodeRows<ShotRow>(BackendClient::parseJsonAnswer(c.answer)); });
    const Result actual = outcome([&] { return ShotSync::decodeShotRows(c.answer); });
    EXPECT_EQ(expected.error.has_value(), !c.decodes) << expected.error.value_or(QString()).toStdString();
    EXPECT_EQ(actual.error, expected.error);
    EXPECT_EQ(actual.rows, expected.rows);
  }
}

}  // namespace
