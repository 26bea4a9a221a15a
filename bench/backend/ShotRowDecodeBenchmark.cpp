// Decoding one "project_shots" answer of 5,000 rows (about 3 MB) into shot rows, strictly, as the
// pulls do (and with the streaming reader), beside a bare decode of the same answer into the same
// rows: QJsonDocument parsed, each field read with QJsonValue's own conversions and no checks.
// Paired and alternated in one run; both sides must read the same rows.
#include "backend/BackendClient.h"
#include "backend/ShotRow.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"
#include "model/PairedTiming.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// Builds the answer both decoders read. The rows share one project id and have an id of their own;
// nulls, arrays, an object, a fraction and multi-byte text are mixed in so that the optional and
// nested fields are exercised too. The shot number runs one ahead of the order: i = 0 gives order
// 0 and shot_number "1".
QByteArray shotsAnswer(int count) {
  const QString project = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    rows.append(QJsonObject{
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("project_id"), project},
        {QStringLiteral("order"), i},
        {QStringLiteral("shot_number"), QString::number(i + 1)},
        {QStringLiteral("size"), QStringLiteral("中景")},
        {QStringLiteral("movement"), QStringLiteral("推")},
        {QStringLiteral("focal_length"), QStringLiteral("35mm")},
        {QStringLiteral("shooting_time"), QStringLiteral("日")},
        {QStringLiteral("shooting_scene"), QStringLiteral("咖啡馆 内景")},
        {QStringLiteral("content"), QStringLiteral("女主推门进入，环顾四周，目光停在窗边的座位上。")},
        {QStringLiteral("dialogue"), QStringLiteral("“你来晚了。”")},
        {QStringLiteral("duration_sec"), 4.5},
        {QStringLiteral("note"), QJsonValue::Null},
        {QStringLiteral("take_note"), QJsonValue::Null},
        {QStringLiteral("tags"), QJsonArray{QStringLiteral("外景"), QStringLiteral("夜戏")}},
        {QStringLiteral("ref_image_path"), QJsonValue::Null},
        {QStringLiteral("ref_image_paths"), QJsonArray{project + QStringLiteral("/a/b.jpg")}},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("status_updated_by"), QJsonValue::Null},
        {QStringLiteral("updated_at"), QStringLiteral("2025-03-01T08:15:30.250Z")},
        {QStringLiteral("custom_fields"), QJsonObject{{QStringLiteral("c1"), QStringLiteral("值")}}}});
  }
  // Compact output, so that no indentation adds to the bytes the decoders scan.
  return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// Null and absent both become nullopt, while an empty string stays a present value. A value of
// another type is not rejected: toString() turns the number 5 into a present, empty string.
std::optional<QString> text(const QJsonObject &o, QLatin1String key) {
  const QJsonValue v = o.value(key);
  return v.isNull() || v.isUndefined() ? std::nullopt : std::optional<QString>(v.toString());
}

// Anything but an array gives nullopt, and [] gives a present, empty list. Elements that are not
// strings become empty strings, so the length is kept.
std::optional<QStringList> list(const QJsonObject &o, QLatin1String key) {
  const QJsonValue v = o.value(key);
  if (!v.isArray()) return std::nullopt;
  QStringList out;
  for (const QJsonValue &e : v.toArray()) out.append(e.toString());
  return out;
}

// The bare decode: every field of every row, no checks.
QList<ShotRow> bareDecode(const QByteArray &body) {
  // A body that does not parse gives an empty array and so no rows, without an error; the
  // comparison of row counts after the run is what would show it.
  const QJsonArray array = QJsonDocument::fromJson(body).array();
  QList<ShotRow> rows;
  rows.reserve(array.size());
  for (const QJsonValue &element : array) {
    const QJsonObject o = element.toObject();
    ShotRow r;
    r.id = QUuid::fromString(o.value(QLatin1String("id")).toString());
    r.project_id = QUuid::fromString(o.value(QLatin1String("project_id")).toString());
    // Read as a 64-bit integer rather than through a double; a value that is no whole number reads
    // as 0.
    r.order = o.value(QLatin1String("order")).toInteger();
    r.shot_number = o.value(QLatin1String("shot_number")).toString();
    r.size = text(o, QLatin1String("size"));
    r.movement = text(o, QLatin1String("movement"));
    r.focal_length = text(o, QLatin1String("focal_length"));
    r.shooting_time = text(o, QLatin1String("shooting_time"));
    r.shooting_scene = text(o, QLatin1String("shooting_scene"));
    r.content = text(o, QLatin1String("content"));
    r.dialogue = text(o, QLatin1String("dialogue"));
    if (o.value(QLatin1String("duration_sec")).isDouble()) r.duration_sec = o.value(QLatin1String("duration_sec")).toDouble();
    r.note = text(o, QLatin1String("note"));
    r.take_note = text(o, QLatin1String("take_note"));
    r.tags = list(o, QLatin1String("tags"));
    r.ref_image_path = text(o, QLatin1String("ref_image_path"));
    r.ref_image_paths = list(o, QLatin1String("ref_image_paths"));
    r.status = o.value(QLatin1String("status")).toString();
    // The id is parsed only when there is one, so a null does not turn into a null UUID that
    // counts as set.
    if (const auto by = text(o, QLatin1String("status_updated_by"))) r.status_updated_by = QUuid::fromString(*by);
    r.updated_at = text(o, QLatin1String("updated_at"));
    const QJsonValue custom = o.value(QLatin1String("custom_fields"));
    // An empty object still sets the field, to an empty map; null or a missing key leaves it
    // untouched.
    if (custom.isObject()) {
      QMap<QString, QString> fields;
      const QJsonObject c = custom.toObject();
      for (auto it = c.begin(); it != c.end(); ++it) fields.insert(it.key(), it.value().toString());
      r.custom_fields = fields;
    }
    rows.append(r);
  }
  return rows;
}

// Rows are compared by position and through toJson(), so a difference shows only in what toJson()
// writes. The size check comes first because the loop indexes both lists by the length of the
// first.
bool sameRows(const QList<ShotRow> &a, const QList<ShotRow> &b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].toJson() != b[i].toJson()) return false;
  return true;
}

// `ours` is one of the app's decoders; paired with the bare decode of the same answer.
template <class Decode>
void pairedDecode(benchmark::State &state, Decode &&ours, const char *what) {
  // Made once, before the timed loop: building the answer is not measured, and both sides decode
  // the same bytes with the same random ids.
  const QByteArray body = shotsAnswer(5000);
  // Declared outside the loop so that the last iteration's rows are left to compare. From the
  // second iteration on, each assignment also frees the previous rows inside the timed span, on
  // both sides alike.
  QList<ShotRow> oursRows, bareRows;
  PairedTiming timing;
  for (auto _ : state)
    timing.run(
        state, [&] { return PairedTiming::time([&] { oursRows = ours(body); }); },
        [&] { return PairedTiming::time([&] { bareRows = bareDecode(body); }); });
  // Checked after the loop, so the comparison costs no measured time. On a mismatch the benchmark
  // is marked as failed and returns before the paired figures are reported.
  if (!sameRows(oursRows, bareRows)) return state.SkipWithError("the two sides read different rows");
  // Counts the body once per iteration, although each iteration decodes it twice, once per side.
  state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
  timing.report(state, what);
}

// What a pull does with each answer: parse, then the strict decode of every row.
void BM_DecodeShotRows(benchmark::State &state) {
  // The parse is inside the timed callable, as QJsonDocument::fromJson is on the bare side; moving
  // it out would leave the two sides doing unequal work.
  pairedDecode(
      state, [](const QByteArray &body) { return decodeRows<ShotRow>(BackendClient::parseJsonAnswer(body)); },
      "strict decode of 5,000 shot rows vs bare QJsonDocument decode");
}
// Manual time, because an iteration runs both sides and the loop's own clock would add them
// together. The fixed count of 20 keeps the library from choosing the number of iterations itself.
BENCHMARK(BM_DecodeShotRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The streaming reader.
void BM_ReadShotRowList(benchmark::State &state) {
  // The reader gets the raw bytes, so its whole path from body to rows is timed against the same
  // bare decode.
  pairedDecode(
      state, [](const QByteArray &body) { return ShotRowListReader::read(body); },
      "streaming read of 5,000 shot rows vs bare QJsonDocument decode");
}
BENCHMARK(BM_ReadShotRowList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Takes the library's own flags out of the arguments; --benchmark_filter=BM_ReadShotRowList, for
  // example, runs the streaming reader alone.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
