/*
 * Reads every shot row of one project with plain HTTP requests and writes the rows into a new
 * SQLite file, timing each half. A first page is asked alone, because its last id decides the key
 * ranges that ShotPullPlan lays out for the rest. The ranges are then read side by side, either by
 * Fetcher on one thread's event loop or by rounds of the curl program, and the bodies are put back
 * in range order. insert turns those bodies into cells before its clock starts and writes them in
 * one transaction.
 */
#include "BareWire.h"

#include "model/BenchBackend.h"
#include "model/ModelObject.h"
#include "model/ModelSchema.h"
#include "model/ModelStore.h"
#include "sync/ShotPullPlan.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sqlite3.h>
#include <vector>
#include <cstdio>

namespace BareWire {
namespace {

constexpr int kPageSize = ShotPullPlan::kFirstPage;
constexpr int kLanes = ShotPullPlan::kLanes;
using Range = ShotPullPlan::Range;

// The lower bound is exclusive and the upper one inclusive, so a range that ends at id X and one
// that starts after X meet without sharing or missing a row. An empty bound is left out, which
// leaves that side open. The order by id is what lets the last id of one page serve as the lower
// bound of the next.
QString pagePath(int limit, const QString &after, const QString &end) {
  QString path = QStringLiteral("/rest/v1/rpc/project_shots?order=id.asc&limit=%1").arg(limit);
  if (!after.isEmpty()) path += QStringLiteral("&id=gt.") + QString::fromLatin1(QUrl::toPercentEncoding(after));
  if (!end.isEmpty()) path += QStringLiteral("&id=lte.") + QString::fromLatin1(QUrl::toPercentEncoding(end));
  return path;
}

// The id of the last row of an answer, read from its text (the answer's last "id" member).
QString lastID(const QByteArray &body) {
  const QJsonArray rows = QJsonDocument::fromJson(body).array();
  return rows.isEmpty() ? QString() : rows.last().toObject().value(QLatin1String("id")).toString();
}

// Rows in an answer without parsing it: the members named "id" at the start of a row.
int rowsIn(const QByteArray &body) { return int(body.count("{\"id\"")); }

// Good for one run: the counters, pages and totals are not reset. Replies are handled in the event
// loops of the calling thread, so the shared members need no lock.
class Fetcher {
public:
  Fetcher(QNetworkAccessManager &network, const QString &projectID, const QByteArray &token, AnswerHook onAnswer)
      : m_network(network), m_onAnswer(std::move(onAnswer)), m_token(token), m_base(BenchBackend::setting("QV_BACKEND_URL")),
        m_anon(BenchBackend::setting("QV_BACKEND_ANON_KEY").toUtf8()),
        m_body(QJsonDocument(QJsonObject{{QStringLiteral("p_project_id"), projectID}}).toJson(QJsonDocument::Compact)) {}

  Answers run() {
    const QByteArray first = ask(pagePath(kPageSize, {}, {}));
    m_out.bodies.append(first);
    // A page below the limit is the whole listing: 499 rows of 500 end here. Exactly 500 rows go
    // on to the ranges even when nothing follows, since the count alone cannot tell.
    if (rowsIn(first) < kPageSize) return m_out;
    m_ranges = ShotPullPlan::rangesAfter(QUuid::fromString(lastID(first)));
    m_pages.resize(m_ranges.size());
    for (int i = 0; i < kLanes; ++i) next();
    // With no ranges nothing is open, and a quit made before exec does not carry over, so entering
    // the loop then would wait forever.
    if (m_open > 0) m_loop.exec();
    // Joined by range, not by arrival, so a lane that finishes early does not disturb the order.
    for (const QList<QByteArray> &pages : std::as_const(m_pages)) m_out.bodies.append(pages);
    return m_out;
  }

private:
  QNetworkReply *send(const QString &path) {
    QNetworkRequest request(QUrl(m_base + path));
    request.setRawHeader("apikey", m_anon);
    request.setRawHeader("Authorization", "Bearer " + m_token);
    request.setRawHeader("Content-Type", "application/json");
    ++m_out.requests;
    return m_network.post(request, m_body);
  }
  QByteArray take(QNetworkReply *reply) {
    const QByteArray body = reply->readAll();
    // This runs inside the reply's own finished signal when called from page, so the reply must
    // outlive the call and is deleted later.
    reply->deleteLater();
    m_out.bytes += body.size();
    // The hook runs before the lane sends its next request, so the time it takes delays that lane.
    if (m_onAnswer) m_onAnswer(body);
    return body;
  }
  QByteArray ask(const QString &path) {
    QNetworkReply *reply = send(path);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // A reply that has already finished will not signal again, so waiting for it would hang.
    if (!reply->isFinished()) wait.exec();
    return take(reply);
  }
  // The next range not yet asked for, on a lane that came free.
  void next() {
    // With 6 ranges and 4 lanes, ranges 0 to 3 start at once and the first two lanes to come free
    // take 4 and 5. Later calls find nothing left, and the one that sees no open lane ends the
    // loop.
    if (m_asked >= m_ranges.size()) {
      if (m_open == 0) m_loop.quit();
      return;
    }
    const int index = int(m_asked++);
    ++m_open;
    page(index, m_ranges.at(index).after);
  }
  void page(int index, const QString &after) {
    const Range &range = m_ranges.at(index);
    QNetworkReply *reply = send(pagePath(range.limit, after, range.end));
    QObject::connect(reply, &QNetworkReply::finished, &m_loop, [this, reply, index] {
      const QByteArray body = take(reply);
      m_pages[index].append(body);
      // A full answer may have more behind it, so the same lane asks again after its last id and
      // m_open stays as it is. A shorter or empty answer closes the range.
      if (rowsIn(body) == m_ranges.at(index).limit) {
        page(index, lastID(body));
        return;
      }
      // Lowered before next, which ends the loop only when it reads zero here.
      --m_open;
      next();
    });
  }

  QNetworkAccessManager &m_network;
  AnswerHook m_onAnswer;
  QByteArray m_token;
  QString m_base;
  QByteArray m_anon;
  QByteArray m_body;
  QList<Range> m_ranges;
  // One list per range, in the order of m_ranges. A range has one request out at a time, so its
  // pages append in key order.
  QList<QList<QByteArray>> m_pages;
  qsizetype m_asked = 0;
  int m_open = 0;
  QEventLoop m_loop;
  Answers m_out;
};

// A value to bind: text, a number or null.
struct Cell {
  enum Kind { null, text, real, integer } kind = null;
  QByteArray bytes;
  // Holds integers as well; a double is exact up to 2^53, far above a time in milliseconds.
  double number = 0;
};

// A row's value for one of the store's shot columns.
Cell cellOf(const char *column, const QJsonObject &row, qint64 now) {
  static const QHash<QByteArray, QString> keys{{"remote_id", QStringLiteral("id")}, {"sort_order", QStringLiteral("order")},
                                                {"custom_fields_json", QStringLiteral("custom_fields")}};
  // Keeps the text before the first space, so an entry such as "remote_id TEXT" gives "remote_id".
  const QByteArray name = QByteArray(column).left(QByteArray(column).indexOf(' '));
  // This column and needs_sync are set here and not looked up in the answer: each row gets the one
  // time passed in and counts as synced.
  if (name == "updated_at") return Cell{Cell::integer, {}, double(now)};
  if (name == "needs_sync") return Cell{Cell::integer, {}, 0};
  const QJsonValue value = row.value(keys.value(name, QString::fromLatin1(name)));
  if (value.isString()) return Cell{Cell::text, value.toString().toUtf8()};
  if (value.isDouble()) return Cell{Cell::real, {}, value.toDouble()};
  if (value.isArray()) return Cell{Cell::text, QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)};
  if (value.isObject()) return Cell{Cell::text, QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)};
  // A missing member, a JSON null and a boolean all end up as SQL NULL.
  return Cell{};
}

void bind(sqlite3_stmt *statement, int at, const Cell &cell) {
  switch (cell.kind) {
  // SQLite keeps only the pointer, so the cell's bytes must stay alive and unchanged until the
  // statement has been stepped and rebound or finalized.
  case Cell::text: sqlite3_bind_text(statement, at, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_STATIC); break;
  case Cell::real: sqlite3_bind_double(statement, at, cell.number); break;
  case Cell::integer: sqlite3_bind_int64(statement, at, qint64(cell.number)); break;
  case Cell::null: sqlite3_bind_null(statement, at); break;
  }
}

}  // namespace

Answers fetch(QNetworkAccessManager &network, const QString &projectID, const QByteArray &token, AnswerHook onAnswer) {
  Fetcher fetcher(network, projectID, token, std::move(onAnswer));
  return fetcher.run();
}

// Works in rounds instead of lanes: ranges that need another page wait until the whole curl run
// has ended.
Answers fetchWithCurl(const QString &projectID, const QByteArray &token, const QString &folder) {
  const QString base = BenchBackend::setting("QV_BACKEND_URL");
  const QByteArray anon = BenchBackend::setting("QV_BACKEND_ANON_KEY").toUtf8();
  const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("p_project_id"), projectID}}).toJson(QJsonDocument::Compact);
  Answers out;
  // Counts on across all transfers, so no later round reuses an earlier answer's file name.
  int files = 0;
  // One curl for `pages` (path, answer file), at most kLanes side by side on its own connections.
  const auto transfer = [&](const QList<QString> &paths) {
    QStringList outputs;
    QByteArray config;
    for (const QString &path : paths) {
      outputs << folder + QStringLiteral("/answer-%1").arg(++files);
      // Options do not carry past "next", so each block repeats its headers and body. Wrapping the
      // body in a one-element JSON array and cutting off the brackets yields a quoted, escaped
      // string: {"a":1} becomes "{\"a\":1}".
      config += "next\nurl = \"" + (base + path).toUtf8() + "\"\noutput = \"" + QFile::encodeName(outputs.last()) +
                "\"\nrequest = POST\nheader = \"apikey: " + anon + "\"\nheader = \"Authorization: Bearer " + token +
                "\"\nheader = \"Content-Type: application/json\"\ndata-binary = " + QJsonDocument(QJsonArray{QString::fromUtf8(body)}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + "\n";
    }
    QFile file(folder + QStringLiteral("/curl.config"));
    // Drops the five characters of the leading "next" and its line break, as there is no earlier
    // transfer to separate from.
    if (file.open(QIODevice::WriteOnly)) file.write(config.mid(5));
    file.close();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("--silent"), QStringLiteral("--parallel"), QStringLiteral("--parallel-max"),
                                         QString::number(kLanes), QStringLiteral("--config"), file.fileName()});
    curl.waitForFinished(60000);
    QList<QByteArray> bodies;
    for (const QString &name : outputs) {
      QFile answer(name);
      // A file that cannot be opened adds an empty body, which keeps the bodies aligned with the
      // paths.
      bodies << (answer.open(QIODevice::ReadOnly) ? answer.readAll() : QByteArray());
      out.bytes += bodies.last().size();
      ++out.requests;
    }
    return bodies;
  };
  const QByteArray first = transfer({pagePath(kPageSize, {}, {})}).value(0);
  out.bodies.append(first);
  if (rowsIn(first) < kPageSize) return out;
  const QList<Range> ranges = ShotPullPlan::rangesAfter(QUuid::fromString(lastID(first)));
  QList<QList<QByteArray>> pages(ranges.size());
  QList<QString> after;
  for (const Range &range : ranges) after << range.after;
  // Rounds of the ranges still open: a range whose answer was full is asked again after its last id.
  QList<int> open;
  for (int i = 0; i < ranges.size(); ++i) open << i;
  while (!open.isEmpty()) {
    QList<QString> paths;
    for (int i : std::as_const(open)) paths << pagePath(ranges.at(i).limit, after.at(i), ranges.at(i).end);
    const QList<QByteArray> bodies = transfer(paths);
    QList<int> again;
    // k is the place in this round and i the range it stands for: with ranges 0, 2 and 5 open, k =
    // 1 is range 2.
    for (qsizetype k = 0; k < open.size(); ++k) {
      const int i = open.at(k);
      pages[i].append(bodies.value(k));
      if (rowsIn(bodies.value(k)) == ranges.at(i).limit) {
        after[i] = lastID(bodies.value(k));
        again << i;
      }
    }
    open = again;
  }
  for (const QList<QByteArray> &range : std::as_const(pages)) out.bodies.append(range);
  return out;
}

double insert(const QList<QByteArray> &answers, const QString &file, qsizetype *rows) {
  QFile::remove(file);
  // The store makes the file: its tables, indexes and settings.
  ModelStore::open(file).reset();
  sqlite3 *db = nullptr;
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  // This setting belongs to the connection and not to the file, so it has to be made here again.
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "INSERT INTO project (remote_id) VALUES ('bare')", nullptr, nullptr, nullptr);
  const qint64 parent = sqlite3_last_insert_rowid(db);
  const EntityDescriptor &shot = ModelSchema::entity(EntityKind::shot);
  // The rows' values, read from the answers before the clock starts.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Owns the bytes that bind hands to SQLite by pointer, so it must stay untouched until the
  // statement is finalized.
  std::vector<std::vector<Cell>> values;
  for (const QByteArray &answer : answers)
    for (const QJsonValue &value : QJsonDocument::fromJson(answer).array()) {
      const QJsonObject row = value.toObject();
      std::vector<Cell> cells;
      cells.reserve(shot.columns.size());
      for (const char *column : shot.columns) cells.push_back(cellOf(column, row, now));
      values.push_back(std::move(cells));
    }
  QElapsedTimer clock;
  clock.start();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt *statement = nullptr;
  sqlite3_prepare_v2(db, shot.insertSql.c_str(), -1, &statement, nullptr);
  for (const std::vector<Cell> &cells : values) {
    sqlite3_bind_int64(statement, 1, parent);
    // Parameter 1 is the parent project, so column 0 goes to parameter 2. The cells follow the
    // order of shot.columns, which insertSql has to share. Nulls are bound too, so nothing is left
    // over from the row before.
    for (std::size_t c = 0; c < cells.size(); ++c) bind(statement, int(c) + 2, cells[c]);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Read after the commit but before the close, which keeps the work of closing the database out
  // of the figure.
  const double ms = clock.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  if (rows) *rows = qsizetype(values.size());
  return ms;
}

Figures run(QNetworkAccessManager &network, const QString &projectID, const QByteArray &token, const QString &file) {
  Figures out;
  QElapsedTimer clock;
  clock.start();
  // No hook is passed, so the transfer time holds the requests and the parsing that lastID does on
  // full pages.
  const Answers answers = fetch(network, projectID, token);
  out.transferMs = clock.nsecsElapsed() / 1e6;
  out.requests = answers.requests;
  out.bytes = answers.bytes;
  out.insertMs = insert(answers.bodies, file, &out.rows);
  return out;
}

}  // namespace BareWire
