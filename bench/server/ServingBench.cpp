// The gateway under load, on the running stand-in (scripts/backend up), figures printed:
//   writes/s of rpc/upsert_shot through the gateway with 1, 4, 16 and 64 keep-alive clients beside the
//   statements the gateway runs for it (BEGIN, the session check with role and claims, the call with
//   every value a parameter, COMMIT; in three round trips; the call prepared with
//   QV_BENCH_LIBPQ_PREPARED=1) over libpq from as
//   many threads on as many connections as the gateway then holds (its pool caps them), alternated,
//   with the ratio; and each beside the real pgbench running the same statements (one transaction
//   of the session check with role and claims and the call, a new id each; -M prepared, as many
//   connections as clients, -j as many; QV_BENCH_PGBENCH_PIPELINE=1 sends each transaction in one
//   round trip as the gateway does, QV_BENCH_PGBENCH=0 leaves it out; it needs as many free database
//   connections as clients, so 64 do not fit beside more than two gateways), the three sides rotated from
//   round to round (QV_BENCH_ROUNDS rounds, 2 by default; QV_BENCH_CLIENTS=16,64 for some client
//   counts only), every round's figure printed; and each
//   beside the best libpq rate of any connection count, the gateway's CPU and context switches
//   (waits and preemptions of all its threads) per write and the database's CPU on each side
//   (QV_BENCH_BEFORE_URL=<gateway of another build on the same database> runs it as one more side);
//   a 5,000-shot project pulled as the app pulls it (a first page, then key ranges side by side, with
//   the app's headers) against one unpaged call;
//   realtime delivery of shot writes to 40 subscribers from 4 writers (p95 and losses), the
//   subscribers one user or ("realtime-members") each a member of their own;
//   the gateway's peak resident memory per abusive case beside its idle figure: 24 uploads of 19 MiB
//   held with the public key, 4 held by a member, 64 unread sockets of 6 channels under 200 changes
//   of 7 KB; sign-in and a write from one address while two others trickle 32 large bodies;
//   ("load-memory", asked for alone) the gateway's resident memory idle, under minutes of load and
//   in the 30 s after it.
#include "model/BenchBackend.h"
#include "BuildPaths.h"
#include "model/PairedTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QtWebSockets/QWebSocket>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <libpq-fe.h>

namespace {

using Clock = std::chrono::steady_clock;

using BenchBackend::setting;

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One keep-alive HTTP/1.1 connection on a blocking socket.
class HttpClient {
public:
  // `from`: the local address to connect from (any of 127.0.0.0/8), as another client.
  explicit HttpClient(const QUrl &base, const char *from = nullptr) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      ::inet_pton(AF_INET, from, &local.sin_addr);
      ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(base.port()));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
      ::close(m_fd);
      m_fd = -1;
    }
    int one = 1;
    if (m_fd >= 0) ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~HttpClient() {
    if (m_fd >= 0) ::close(m_fd);
  }

  // Status, 0 on a broken connection.
  int post(const QByteArray &path, const QByteArray &headers, const QByteArray &body, QByteArray *answer = nullptr) {
    if (m_fd < 0) return 0;
    const QByteArray request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
                               "Content-Type: application/json\r\nContent-Length: " +
                               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    for (qsizetype sent = 0; sent < request.size();) {
      const ssize_t n = ::send(m_fd, request.constData() + sent, static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) return 0;
      sent += n;
    }
    for (;;) {
      const qsizetype end = m_in.indexOf("\r\n\r\n");
      if (end >= 0) {
        const QByteArray head = m_in.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (m_in.size() >= end + 4 + length) {
          const int status = head.mid(9, 3).toInt();
          if (answer) *answer = m_in.mid(end + 4, length);
          m_in.remove(0, end + 4 + length);
          return status;
        }
      }
      char buffer[65536];
      const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
      if (n <= 0) return 0;
      m_in.append(buffer, n);
    }
  }

private:
  int m_fd = -1;
  QByteArray m_in;
};

struct Setup {
  QUrl base;
  QByteArray anonKey;
  QByteArray dbUrl;
  QByteArray token;
  QString userId;
  QString project;      // for writes
  QString pullProject;  // 5,000 shots
  QByteArray authHeaders() const {
    return "apikey: " + anonKey + "\r\nAuthorization: Bearer " + token + "\r\n";
  }
};

QByteArray shotArgs(const QString &project, int order, const QString &content = QStringLiteral("内容")) {
  return QJsonDocument(QJsonObject{{"p_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                   {"p_project_id", project},
                                   {"p_order", order},
                                   {"p_shot_number", QString::number(order)},
                                   {"p_size", "近景"},
                                   {"p_movement", ""},
                                   {"p_focal_length", "35mm"},
                                   {"p_shooting_time", QJsonValue()},
                                   {"p_shooting_scene", QJsonValue()},
                                   {"p_content", content},
                                   {"p_dialogue", QJsonValue()},
                                   {"p_duration_sec", 2},
                                   {"p_note", QJsonValue()},
                                   {"p_take_note", QJsonValue()},
                                   {"p_ref_image_path", QJsonValue()},
                                   {"p_ref_image_paths", QJsonArray{}},
                                   {"p_status", "pending"},
                                   {"p_tags", QJsonArray{}}})
      .toJson(QJsonDocument::Compact);
}

bool exec(PGconn *conn, const char *sql, std::initializer_list<const char *> params = {}) {
  PGresult *r = params.size() == 0 ? PQexec(conn, sql)
                                   : PQexecParams(conn, sql, static_cast<int>(params.size()), nullptr,
                                                  std::data(params), nullptr, nullptr, 0);
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "sql: %s", PQresultErrorMessage(r));
  PQclear(r);
  return ok;
}

bool setUp(Setup &s) {
  s.base = QUrl(setting("QV_BACKEND_URL"));
  s.anonKey = setting("QV_BACKEND_ANON_KEY").toUtf8();
  s.dbUrl = setting("QV_DATABASE_URL").toUtf8();
  if (!s.base.isValid() || s.dbUrl.isEmpty()) return false;
  HttpClient http(s.base);
  const QString email = QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  QByteArray answer;
  s.token = s.anonKey;
  if (http.post("/auth/v1/signup", s.authHeaders(),
                QJsonDocument(QJsonObject{{"email", email}, {"password", "bench-secret"}}).toJson(), &answer) != 200)
    return false;
  const QJsonObject session = QJsonDocument::fromJson(answer).object();
  s.token = session.value(QLatin1String("access_token")).toString().toUtf8();
  s.userId = session.value(QLatin1String("user")).toObject().value(QLatin1String("id")).toString();
  for (QString *project : {&s.project, &s.pullProject}) {
    *project = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray body = QJsonDocument(QJsonObject{{"p_id", *project},
                                                      {"p_name", "bench"},
                                                      {"p_type", "film"},
                                                      {"p_orientation", "landscape"},
                                                      {"p_client", ""},
                                                      {"p_shooting_date", QJsonValue()}})
                                .toJson(QJsonDocument::Compact);
    if (http.post("/rest/v1/rpc/upsert_project", s.authHeaders(), body) >= 300) return false;
  }
  PGconn *db = PQconnectdb(s.dbUrl.constData());
  const QByteArray pull = s.pullProject.toUtf8();
  const bool ok = exec(db,
                       "INSERT INTO public.shots (id, project_id, \"order\", shot_number, size, movement, content, "
                       "dialogue, duration_sec, tags, status) SELECT gen_random_uuid(), $1::uuid, g, g::text, '中景', "
                       "'推', '人物走进画面，停在窗前，回头看向镜头。' || g, '台词 ' || g, 3.5, ARRAY['外景','夜'], "
                       "'pending' FROM generate_series(1, 5000) g",
                       {pull.constData()});
  PQfinish(db);
  return ok;
}

qint64 gatewayPid(const Setup &s);

// The CPU time a process has used so far (user and system), in seconds; negative when unknown.
double cpuSeconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // After the name: state, then utime and stime as the 12th and 13th fields.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The context switches of all threads of a process so far, voluntary (a wait: a futex, a poll) and
// not (taken off a core); {-1, -1} when unreadable.
std::pair<long, long> contextSwitches(qint64 pid) {
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  if (pid <= 0 || !tasks.exists()) return {-1, -1};
  long voluntary = 0, forced = 0;
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(tasks.filePath(task + QStringLiteral("/status")));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray &line : status.readAll().split('\n')) {
      if (line.startsWith("voluntary_ctxt_switches:")) voluntary += line.mid(24).trimmed().toLong();
      else if (line.startsWith("nonvoluntary_ctxt_switches:")) forced += line.mid(27).trimmed().toLong();
    }
  }
  return {voluntary, forced};
}

// The fields of /proc/<pid>/stat after the process's name (state first); empty when unreadable.
QList<QByteArray> statFields(const QString &pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The CPU time the database has used so far, in seconds: the postmaster's, its processes' and
// that of those that ended (negative when unknown).
double databaseCpuSeconds(qint64 postmaster) {
  const QList<QByteArray> own = statFields(QString::number(postmaster));
  if (postmaster <= 0 || own.size() < 15) return -1;
  double ticks = own[11].toDouble() + own[12].toDouble() + own[13].toDouble() + own[14].toDouble();
  const QString parent = QString::number(postmaster);
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!entry.front().isDigit()) continue;
    const QList<QByteArray> fields = statFields(entry);
    if (fields.size() >= 13 && fields[1] == parent.toLatin1()) ticks += fields[11].toDouble() + fields[12].toDouble();
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The database's postmaster (0 when unknown).
qint64 postmasterPid(const QByteArray &dbUrl) {
  PGconn *db = PQconnectdb(dbUrl.constData());
  PGresult *r = PQexec(db, "SELECT pg_backend_pid()");
  const QByteArray backend = PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
  PQclear(r);
  PQfinish(db);
  const QList<QByteArray> fields = statFields(QString::fromLatin1(backend));
  return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

// Writes per second of `clients` threads each running `write` for `seconds` (their number in `count`).
double rate(int clients, double seconds, const std::function<std::function<bool(int)>(int)> &makeWriter,
            long *count = nullptr) {
  std::atomic<long> done{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      const std::function<bool(int)> write = makeWriter(c);
      for (int i = 0; Clock::now() < end; ++i) {
        if (!write(i)) {
          failed = true;
          return;
        }
        ++done;
      }
    });
  for (std::thread &t : threads) t.join();
  if (count) *count = done;
  if (failed) return -1;
  return done / std::chrono::duration<double>(Clock::now() - start).count();
}

// The gateway's database connections for requests, as it counts them (QV_WORKERS, else the cores
// between 4 and 16).
int gatewayWorkers() {
  bool ok = false;
  const int set = qEnvironmentVariableIntValue("QV_WORKERS", &ok);
  if (ok && set > 0) return std::clamp(set, 1, 64);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 4, 16);
}

// The statements the gateway sends for one upsert_shot, as a pgbench script: its transaction, the
// session check that sets role and claims, and the call with a new id and order each time.
QByteArray pgbenchScript(bool pipeline) {
  QByteArray script =
      "\\set n random(1, 281474976710655)\n"
      "\\set o random(100000, 2000000000)\n";
  if (pipeline) script += "\\startpipeline\n";
  script +=
      "BEGIN;\n"
      "SELECT auth.open_request(:sid::uuid, :uid::uuid, 'authenticated', :claims, '');\n"
      "SELECT public.upsert_shot(p_id => (:prefix || lpad(to_hex(:n::bigint), 12, '0'))::uuid, "
      "p_project_id => :project::uuid, p_order => :o::integer, p_shot_number => :o::text, "
      "p_size => '近景'::text, p_movement => ''::text, p_focal_length => '35mm'::text, "
      "p_shooting_time => NULL::text, p_shooting_scene => NULL::text, p_content => '内容'::text, "
      "p_dialogue => NULL::text, p_duration_sec => 2::double precision, p_note => NULL::text, "
      "p_take_note => NULL::text, p_ref_image_path => NULL::text, p_ref_image_paths => '{}'::text[], "
      "p_status => 'pending'::text, p_tags => '{}'::text[]);\n"
      "COMMIT;\n";
  if (pipeline) script += "\\endpipeline\n";
  return script;
}

// Transactions per second of one pgbench run of `clients` connections for `seconds` (the count in
// `count`); -1 on a failure.
double pgbenchRate(const QString &program, const QString &script, const QByteArray &dbUrl, int clients, int seconds,
                   const QStringList &variables, long *count) {
  QStringList args{QStringLiteral("-n"), QStringLiteral("-M"), QStringLiteral("prepared"),
                   QStringLiteral("-c"), QString::number(clients), QStringLiteral("-j"), QString::number(clients),
                   QStringLiteral("-T"), QString::number(seconds), QStringLiteral("-f"), script};
  for (const QString &v : variables) args << QStringLiteral("-D") << v;
  args << QString::fromUtf8(dbUrl);
  QProcess pgbench;
  pgbench.start(program, args);
  if (!pgbench.waitForFinished(seconds * 1000 + 60000) || pgbench.exitCode() != 0) {
    std::fprintf(stderr, "pgbench: %s\n", pgbench.readAllStandardError().constData());
    return -1;
  }
  const QString out = QString::fromUtf8(pgbench.readAllStandardOutput());
  const auto tps = QRegularExpression(QStringLiteral("tps = ([0-9.]+) \\(without initial")).match(out);
  const auto done = QRegularExpression(QStringLiteral("transactions actually processed: ([0-9]+)")).match(out);
  if (!tps.hasMatch() || !done.hasMatch()) return -1;
  if (count) *count = done.captured(1).toLong();
  return tps.captured(1).toDouble();
}

std::pair<double, double> rangeOf(const std::vector<double> &values) {
  if (values.empty()) return {0, 0};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {*low, *high};
}

void writeRates(const Setup &s) {
  const int workers = gatewayWorkers();
  // QV_BENCH_LIBPQ_PREPARED=1: the libpq side prepares its call once per connection, as the gateway
  // does for a procedure's call; else it sends the call's text with every write.
  const bool prepared = qEnvironmentVariableIntValue("QV_BENCH_LIBPQ_PREPARED") == 1;
  bool roundsSet = false;
  const int rounds = std::max(1, qEnvironmentVariableIntValue("QV_BENCH_ROUNDS", &roundsSet));
  const int roundCount = roundsSet ? rounds : 2;
  const QString pgbench = QStringLiteral("/usr/bin/pgbench");
  const bool withPgbench = qEnvironmentVariable("QV_BENCH_PGBENCH") != QLatin1String("0") && QFile::exists(pgbench);
  const bool pipeline = qEnvironmentVariableIntValue("QV_BENCH_PGBENCH_PIPELINE") == 1;
  std::printf("upsert_shot writes/s (gateway vs libpq at equal connections, the gateway's pool %d; vs pgbench on as many "
              "connections as clients%s; best of %d rounds of 3 s, the sides rotated; libpq's call %s)\n",
              workers, withPgbench ? (pipeline ? ", each transaction pipelined" : "") : " (left out)", roundCount,
              prepared ? "prepared once per connection" : "sent as text with every write");
  // The claims the gateway sets: those of the token.
  const QByteArray claims = QByteArray::fromBase64(s.token.split('.').value(1),
                                                   QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  const QByteArray sessionId =
      QJsonDocument::fromJson(claims).object().value(QLatin1String("session_id")).toString().toUtf8();
  QTemporaryDir scratch;
  const QString scriptPath = scratch.filePath(QStringLiteral("upsert_shot.sql"));
  {
    QFile script(scriptPath);
    if (!script.open(QIODevice::WriteOnly) || script.write(pgbenchScript(pipeline)) < 0) return;
  }
  // This run's ids: a prefix of its own, the last 12 digits drawn by pgbench.
  const QString prefix = QUuid::createUuid().toString(QUuid::WithoutBraces).left(24);
  const QStringList variables{QStringLiteral("sid=") + QString::fromUtf8(sessionId), QStringLiteral("uid=") + s.userId,
                              QStringLiteral("claims=") + QString::fromUtf8(claims),
                              QStringLiteral("project=") + s.project, QStringLiteral("prefix=") + prefix};
  std::atomic<int> order{100000};
  // What one gateway did in each round.
  struct GatewayRounds {
    std::vector<double> rates;
    std::vector<double> cpuPerWrite;  // its CPU per write, microseconds
    std::vector<double> waitsPerWrite, preemptionsPerWrite;  // its context switches per write
    std::vector<double> db;  // the database's CPU per write
  };
  struct Figure {
    int clients = 0, connections = 0;
    GatewayRounds gateway, before;
    std::vector<double> direct, pg;  // each round's rate, each side
    std::vector<double> dbDirect, dbPg;  // the database's CPU per write of each round, each side
  };
  const qint64 pid = gatewayPid(s);
  // QV_BENCH_BEFORE_URL: another gateway on the same database and secret (another build, started
  // with `scripts/backend start-extra PORT`), run as one more side of every round.
  Setup beforeSetup = s;
  beforeSetup.base = QUrl(qEnvironmentVariable("QV_BENCH_BEFORE_URL"));
  const bool withBefore = beforeSetup.base.isValid() && beforeSetup.base.port() > 0;
  const qint64 beforePid = withBefore ? gatewayPid(beforeSetup) : 0;
  if (withBefore)
    std::printf("  the QV_BENCH_BEFORE_URL gateway (pid %lld) as one more side\n", static_cast<long long>(beforePid));
  const qint64 postmaster = postmasterPid(s.dbUrl);
  std::vector<Figure> figures;
  // QV_BENCH_CLIENTS: the client counts, e.g. "16,64" (1, 4, 16 and 64 by default).
  std::vector<int> clientCounts;
  for (const QString &n : qEnvironmentVariable("QV_BENCH_CLIENTS").split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (n.toInt() > 0) clientCounts.push_back(n.toInt());
  if (clientCounts.empty()) clientCounts = {1, 4, 16, 64};
  for (int clients : clientCounts) {
    // The gateway serves `clients` on at most `workers` connections: libpq gets as many.
    const int connections = std::min(clients, workers);
    Figure f;
    f.clients = clients;
    f.connections = connections;
    // The database's CPU per write of `written` writes since `before`, once the ended connections
    // of the round have been taken in.
    const auto databasePerWrite = [&](double before, long written, std::vector<double> *out) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const double after = databaseCpuSeconds(postmaster);
      if (before >= 0 && after >= 0 && written > 0) out->push_back((after - before) * 1e6 / static_cast<double>(written));
    };
    const auto viaGatewayAt = [&](const QUrl &base, qint64 process, GatewayRounds &out) {
      const double cpuBefore = cpuSeconds(process);
      const auto switchesBefore = contextSwitches(process);
      const double dbBefore = databaseCpuSeconds(postmaster);
      long written = 0;
      out.rates.push_back(rate(
          clients, 3.0,
          [&](int) {
            auto client = std::make_shared<HttpClient>(base);
            return [&, client](int) {
              return client->post("/rest/v1/rpc/upsert_shot", s.authHeaders(), shotArgs(s.project, order++)) < 300;
            };
          },
          &written));
      const double cpuAfter = cpuSeconds(process);
      if (cpuBefore >= 0 && cpuAfter >= 0 && written > 0)
        out.cpuPerWrite.push_back((cpuAfter - cpuBefore) * 1e6 / static_cast<double>(written));
      const auto switchesAfter = contextSwitches(process);
      if (switchesBefore.first >= 0 && switchesAfter.first >= 0 && written > 0) {
        out.waitsPerWrite.push_back(static_cast<double>(switchesAfter.first - switchesBefore.first) / written);
        out.preemptionsPerWrite.push_back(static_cast<double>(switchesAfter.second - switchesBefore.second) / written);
      }
      databasePerWrite(dbBefore, written, &out.db);
    };
    const auto viaGateway = [&] { viaGatewayAt(s.base, pid, f.gateway); };
    const auto viaBefore = [&] { viaGatewayAt(beforeSetup.base, beforePid, f.before); };
    const auto viaLibpq = [&] {
      const double dbBefore = databaseCpuSeconds(postmaster);
      long written = 0;
      f.direct.push_back(rate(connections, 3.0, [&](int) {
        auto conn = std::shared_ptr<PGconn>(PQconnectdb(s.dbUrl.constData()), &PQfinish);
        PQclear(PQexec(conn.get(), "SET TimeZone = 'UTC'"));
        // The gateway's opening statement: the session check, then role, time limit, claims and
        // the read's facts (none for a call); sent with BEGIN in one round trip.
        PGconn *raw = conn.get();
        const auto literal = [raw](const QByteArray &text) {
          char *quoted = PQescapeLiteral(raw, text.constData(), static_cast<size_t>(text.size()));
          const QByteArray out(quoted);
          PQfreemem(quoted);
          return out;
        };
        const QByteArray opening = "BEGIN; SELECT auth.open_request(" + literal(sessionId) + "::uuid, " +
                                   literal(s.userId.toUtf8()) + "::uuid, 'authenticated', " + literal(claims) +
                                   ", '')";
        // Every value a parameter, as the gateway binds the body's.
        static const char *const call =
            "SELECT public.upsert_shot(p_id => $1::uuid, p_project_id => $2::uuid, p_order => $3::integer, "
            "p_shot_number => $4::text, p_size => $5::text, p_movement => $6::text, p_focal_length => $7::text, "
            "p_shooting_time => $8::text, p_shooting_scene => $9::text, p_content => $10::text, "
            "p_dialogue => $11::text, p_duration_sec => $12::double precision, p_note => $13::text, "
            "p_take_note => $14::text, p_ref_image_path => $15::text, p_ref_image_paths => $16::text[], "
            "p_status => $17::text, p_tags => $18::text[])";
        if (prepared) PQclear(PQprepare(raw, "upsert", call, 0, nullptr));
        return [&, conn, opening](int) {
          if (!exec(conn.get(), opening.constData())) return false;
          const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
          const QByteArray project = s.project.toUtf8();
          const QByteArray number = QByteArray::number(order++);
          const char *values[] = {id.constData(), project.constData(), number.constData(), number.constData(),
                                  "近景", "", "35mm", nullptr, nullptr, "内容", nullptr, "2", nullptr, nullptr,
                                  nullptr, "{}", "pending", "{}"};
          PGresult *r = prepared ? PQexecPrepared(conn.get(), "upsert", 18, values, nullptr, nullptr, 0)
                                 : PQexecParams(conn.get(), call, 18, nullptr, values, nullptr, nullptr, 0);
          const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
          if (!ok) std::fprintf(stderr, "sql: %s", PQresultErrorMessage(r));
          PQclear(r);
          exec(conn.get(), ok ? "COMMIT" : "ROLLBACK");
          return ok;
        };
      }, &written));
      databasePerWrite(dbBefore, written, &f.dbDirect);
    };
    const auto viaPgbench = [&] {
      const double dbBefore = databaseCpuSeconds(postmaster);
      long written = 0;
      f.pg.push_back(pgbenchRate(pgbench, scriptPath, s.dbUrl, clients, 3, variables, &written));
      databasePerWrite(dbBefore, written, &f.dbPg);
    };
    std::vector<std::function<void()>> sides{viaGateway, viaLibpq};
    if (withPgbench) sides.push_back(viaPgbench);
    if (withBefore) sides.push_back(viaBefore);
    // Each round starts one side later than the last.
    for (int round = 0; round < roundCount; ++round)
      for (std::size_t i = 0; i < sides.size(); ++i) sides[(i + static_cast<std::size_t>(round)) % sides.size()]();
    figures.push_back(std::move(f));
  }
  const auto best = [](const std::vector<double> &v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
  double bestDirect = 0;
  for (const Figure &f : figures) bestDirect = std::max(bestDirect, best(f.direct));
  for (const Figure &f : figures) {
    const double gateway = best(f.gateway.rates), direct = best(f.direct), pg = best(f.pg);
    std::printf("  %2d clients: gateway %7.0f/s   libpq on %2d connections %7.0f/s   ratio %.2fx", f.clients, gateway,
                f.connections, direct, direct > 0 ? gateway / direct : 0.0);
    if (withPgbench && pg > 0)
      std::printf("   pgbench on %2d connections %7.0f/s   ratio %.2fx", f.clients, pg, gateway / pg);
    else if (withPgbench)
      std::printf("   pgbench on %2d connections failed (its error above)", f.clients);
    std::printf("   (vs libpq's best %7.0f/s: %.2fx)\n", bestDirect, bestDirect > 0 ? gateway / bestDirect : 0.0);
    if (withBefore) {
      const double before = best(f.before.rates);
      std::printf("  %2d clients: the before gateway %7.0f/s, ours to it %.2fx", f.clients, before,
                  before > 0 ? gateway / before : 0.0);
      if (withPgbench && pg > 0) std::printf(", it to pgbench %.2fx", before / pg);
      std::printf("\n");
    }
  }
  // Every round's rates, the ranges of what "best" was taken from; and the range and median of each
  // round's ratio to the other side's run of the same round.
  struct Ratios {
    double low = 0, median = 0, high = 0;
  };
  const auto roundRatios = [](const std::vector<double> &ours, const std::vector<double> &theirs) {
    std::vector<double> out;
    for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i)
      if (theirs[i] > 0 && ours[i] > 0) out.push_back(ours[i] / theirs[i]);
    if (out.empty()) return Ratios{};
    std::sort(out.begin(), out.end());
    const std::size_t mid = out.size() / 2;
    return Ratios{out.front(), out.size() % 2 ? out[mid] : (out[mid - 1] + out[mid]) / 2, out.back()};
  };
  for (const Figure &f : figures) {
    const auto g = rangeOf(f.gateway.rates), d = rangeOf(f.direct);
    std::printf("  %2d clients, rounds: gateway %.0f-%.0f/s, libpq %.0f-%.0f/s", f.clients, g.first, g.second, d.first,
                d.second);
    if (withBefore) {
      const auto b = rangeOf(f.before.rates);
      const Ratios r = roundRatios(f.gateway.rates, f.before.rates);
      std::printf(", before %.0f-%.0f/s (ours to it %.2f-%.2fx, median %.2fx)", b.first, b.second, r.low, r.high,
                  r.median);
    }
    if (withPgbench) {
      const auto p = rangeOf(f.pg);
      const Ratios r = roundRatios(f.gateway.rates, f.pg);
      std::printf(", pgbench %.0f-%.0f/s (gateway to it %.2f-%.2fx, median %.2fx", p.first, p.second, r.low, r.high,
                  r.median);
      if (withBefore) {
        const Ratios rb = roundRatios(f.before.rates, f.pg);
        std::printf(", before to it %.2f-%.2fx, median %.2fx", rb.low, rb.high, rb.median);
      }
      std::printf(")");
    }
    std::printf("\n");
  }
  // What a gateway's own process spends on a write (its threads' CPU over a round by the writes
  // of the round), less sensitive to others on the machine than the rates; its threads' waits (the
  // hand-offs between socket threads and workers, the database's answers) and preemptions per write.
  const auto printCost = [](int clients, const char *which, const GatewayRounds &g) {
    if (g.cpuPerWrite.empty()) return;
    const auto [low, high] = rangeOf(g.cpuPerWrite);
    std::printf("  %2d clients: the %s's CPU per write %.0f-%.0f us", clients, which, low, high);
    if (!g.waitsPerWrite.empty()) {
      const auto waits = rangeOf(g.waitsPerWrite), preemptions = rangeOf(g.preemptionsPerWrite);
      std::printf(", context switches per write %.2f-%.2f waiting, %.2f-%.2f preempted", waits.first, waits.second,
                  preemptions.first, preemptions.second);
    }
    std::printf("\n");
  };
  for (const Figure &f : figures) {
    printCost(f.clients, "gateway", f.gateway);
    if (withBefore) printCost(f.clients, "before gateway", f.before);
  }
  // The database's CPU per write on each side: what the statements cost it.
  for (const Figure &f : figures) {
    if (f.gateway.db.empty() || f.dbDirect.empty()) continue;
    const auto g = rangeOf(f.gateway.db), d = rangeOf(f.dbDirect);
    std::printf("  %2d clients: the database's CPU per write via the gateway %.0f-%.0f us, via libpq %.0f-%.0f us",
                f.clients, g.first, g.second, d.first, d.second);
    if (!f.before.db.empty()) {
      const auto b = rangeOf(f.before.db);
      std::printf(", via the before gateway %.0f-%.0f us", b.first, b.second);
    }
    if (!f.dbPg.empty()) {
      const auto p = rangeOf(f.dbPg);
      std::printf(", via pgbench %.0f-%.0f us", p.first, p.second);
    }
    std::printf("\n");
  }
}

// The first 64 bits of an id in the order the backend sorts ids, and the last id that starts with them.
quint64 keyHead(const QString &id) { return QString(id).remove(QLatin1Char('-')).left(16).toULongLong(nullptr, 16); }
QString lastIDWithHead(quint64 head) {
  return QStringLiteral("%1-%2-%3-ffff-ffffffffffff")
      .arg(head >> 32, 8, 16, QLatin1Char('0'))
      .arg((head >> 16) & 0xffff, 4, 16, QLatin1Char('0'))
      .arg(head & 0xffff, 4, 16, QLatin1Char('0'));
}

// The headers the app's network stack sends with a call, beside the key and the token.
const QByteArray kAppHeaders = "Connection: Keep-Alive\r\nAccept-Encoding: gzip, deflate\r\n"
                               "Accept-Language: en-US,*\r\nUser-Agent: Mozilla/5.0\r\n";

// The project's shots as the app pulls them: a first page of 500 in id order, then the ids after it
// cut into up to 4 key ranges sized from how far the first page reached, read side by side on a
// connection each, every range page by page; each answer parsed. The rows read (-1 on a failure).
int appPull(const Setup &s, const QString &project) {
  constexpr int kPage = 500, kLanes = 4, kLaneLimit = 2000;
  const QByteArray body = QJsonDocument(QJsonObject{{"p_project_id", project}}).toJson(QJsonDocument::Compact);
  const QByteArray headers = s.authHeaders() + kAppHeaders;
  const auto page = [&](HttpClient &http, const QString &after, const QString &end, int limit, QJsonArray *rows) {
    QByteArray path = "/rest/v1/rpc/project_shots?order=id.asc&limit=" + QByteArray::number(limit);
    if (!after.isEmpty()) path += "&id=gt." + after.toUtf8();
    if (!end.isEmpty()) path += "&id=lte." + end.toUtf8();
    QByteArray answer;
    if (http.post(path, headers, body, &answer) != 200) return false;
    *rows = QJsonDocument::fromJson(answer).array();
    return true;
  };
  HttpClient first(s.base);
  QJsonArray rows;
  if (!page(first, QString(), QString(), kPage, &rows)) return -1;
  if (rows.size() < kPage) return static_cast<int>(rows.size());
  const QString last = rows.last().toObject().value(QLatin1String("id")).toString();
  const quint64 head = keyHead(last);
  const double reached = double(head) + 1.0;
  const double rest = double(kPage) * (18446744073709551616.0 - reached) / reached;
  const int lanes = int(std::clamp(std::ceil(rest / kPage), 1.0, double(kLanes)));
  const int limit = int(std::clamp(std::ceil(rest / lanes * 1.25) + 20, double(kPage), double(kLaneLimit)));
  const quint64 span = (~quint64(0) - head) / quint64(lanes);
  std::atomic<int> total{static_cast<int>(rows.size())};
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  QString after = last;
  for (int i = 0; i < lanes; ++i) {
    const QString end = i + 1 < lanes ? lastIDWithHead(head + span * quint64(i + 1)) : QString();
    threads.emplace_back([&, from = after, end] {
      HttpClient http(s.base);
      QString key = from;
      for (;;) {
        QJsonArray lane;
        if (!page(http, key, end, limit, &lane)) {
          failed = true;
          return;
        }
        total += static_cast<int>(lane.size());
        if (lane.size() < limit) return;
        key = lane.last().toObject().value(QLatin1String("id")).toString();
      }
    });
    after = end;
  }
  for (std::thread &t : threads) t.join();
  return failed ? -1 : total.load();
}

void pagedPull(const Setup &s) {
  HttpClient http(s.base);
  const QByteArray body = QJsonDocument(QJsonObject{{"p_project_id", s.pullProject}}).toJson(QJsonDocument::Compact);
  bool ok = true;
  const auto whole = [&] {
    QByteArray answer;
    return http.post("/rest/v1/rpc/project_shots", s.authHeaders() + kAppHeaders, body, &answer) == 200 &&
           QJsonDocument::fromJson(answer).array().size() == 5000;
  };
  // "Ours" is the pull as the app makes it, "bare" one unpaged call; each answer parsed on both sides.
  PairedTiming timing;
  timing.pairs(
      5, [&] { return PairedTiming::time([&] { ok = appPull(s, s.pullProject) == 5000 && ok; }); },
      [&] { return PairedTiming::time([&] { ok = whole() && ok; }); });
  if (!ok) {
    std::printf("5,000-shot pull: a read failed\n");
    return;
  }
  timing.print("5,000-shot pull as the app pulls (a first page of 500, then 4 key ranges side by side) vs one unpaged call");
}

// A member of the write project signed up for one subscriber; its access token (empty on failure).
QByteArray memberToken(const Setup &s) {
  HttpClient http(s.base);
  const QString email = QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  QByteArray answer;
  if (http.post("/auth/v1/signup", "apikey: " + s.anonKey + "\r\nAuthorization: Bearer " + s.anonKey + "\r\n",
                QJsonDocument(QJsonObject{{"email", email}, {"password", "bench-secret"}}).toJson(), &answer) != 200)
    return {};
  const QJsonObject session = QJsonDocument::fromJson(answer).object();
  const QByteArray user = session.value(QLatin1String("user")).toObject().value(QLatin1String("id")).toString().toUtf8();
  PGconn *db = PQconnectdb(s.dbUrl.constData());
  const QByteArray project = s.project.toUtf8();
  const bool ok = exec(db, "INSERT INTO public.memberships (project_id, user_id, permission) VALUES ($1::uuid, $2::uuid, 'viewer')",
                       {project.constData(), user.constData()});
  PQfinish(db);
  return ok ? session.value(QLatin1String("access_token")).toString().toUtf8() : QByteArray();
}

// Subscribers of one user (the writer's) or each a member of their own; writes of 25 ms apart.
void realtimeDelivery(const Setup &s, bool members, int kWritesEach) {
  constexpr int kSubscribers = 40;
  constexpr int kWriters = 4;
  QString wsBase = s.base.toString();
  wsBase.replace(QLatin1String("http://"), QLatin1String("ws://"));
  std::vector<std::unique_ptr<QWebSocket>> sockets;
  std::vector<double> latencies;
  QHash<QString, int> seen;  // marker -> deliveries
  int joined = 0;
  QElapsedTimer sinceMessage;
  sinceMessage.start();
  for (int i = 0; i < kSubscribers; ++i) {
    const QByteArray token = members ? memberToken(s) : s.token;
    if (token.isEmpty()) {
      std::printf("realtime: a member could not be made\n");
      return;
    }
    auto socket = std::make_unique<QWebSocket>();
    QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&](const QString &text) {
      sinceMessage.restart();
      const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
      const QString event = m.value(QLatin1String("event")).toString();
      if (event == QLatin1String("phx_reply") && m.value(QLatin1String("ref")).toString() == QLatin1String("join")) ++joined;
      if (event != QLatin1String("postgres_changes")) return;
      const QString content = m.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject()
                                  .value(QLatin1String("record")).toObject().value(QLatin1String("content")).toString();
      if (!content.startsWith(QLatin1String("rt:"))) return;
      const QStringList parts = content.split(QLatin1Char(':'));
      latencies.push_back(nowMs() - parts.value(2).toDouble());
      ++seen[parts.value(1)];
    });
    QWebSocket *raw = socket.get();
    QObject::connect(raw, &QWebSocket::connected, [raw, token] {
      const QJsonObject join{
          {"topic", "realtime:bench"}, {"event", "phx_join"}, {"ref", "join"}, {"join_ref", "join"},
          {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes", QJsonArray{QJsonObject{
                                                             {"event", "*"}, {"schema", "public"}, {"table", "shots"}}}}}},
                                  {"access_token", QString::fromUtf8(token)}}}};
      raw->sendTextMessage(QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
    });
    socket->open(QUrl(wsBase + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(s.anonKey) +
                      QStringLiteral("&vsn=1.0.0")));
    sockets.push_back(std::move(socket));
  }
  QElapsedTimer wait;
  wait.start();
  while (joined < kSubscribers && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (joined < kSubscribers) {
    std::printf("realtime: only %d of %d subscribers joined\n", joined, kSubscribers);
    return;
  }
  // Changes of the setup (the 5,000 inserted shots) are delivered before the measured writes start.
  wait.restart();
  while (sinceMessage.elapsed() < 1000 && wait.elapsed() < 120000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (wait.elapsed() > sinceMessage.elapsed())
    std::printf("realtime: changes of the setup (5,000 inserted shots) still reached the subscribers for %lld ms\n",
                static_cast<long long>(wait.elapsed() - sinceMessage.elapsed()));
  std::atomic<int> written{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      HttpClient http(s.base);
      for (int i = 0; i < kWritesEach; ++i) {
        const QString marker = QStringLiteral("%1-%2").arg(w).arg(i);
        const QString content = QStringLiteral("rt:%1:%2").arg(marker).arg(nowMs(), 0, 'f', 3);
        if (http.post("/rest/v1/rpc/upsert_shot", s.authHeaders(), shotArgs(s.project, 500000 + w * 1000 + i, content)) < 300)
          ++written;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
    });
  QElapsedTimer running;
  running.start();
  std::atomic<bool> writing{true};
  std::thread joiner([&] {
    for (std::thread &t : writers) t.join();
    writing = false;
  });
  while (writing || (static_cast<int>(latencies.size()) < written * kSubscribers && running.elapsed() < 60000))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  joiner.join();
  const long expected = static_cast<long>(written) * kSubscribers;
  std::sort(latencies.begin(), latencies.end());
  const auto pct = [&](double p) {
    return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<size_t>(p * latencies.size()))];
  };
  std::printf("realtime (%s): %d subscribers, %d writers, %d writes: delivered %zu of %ld, p50 %.1f ms, p95 %.1f ms, max %.1f ms\n",
              members ? "a member each" : "one user", kSubscribers, kWriters, written.load(), latencies.size(), expected, pct(0.5), pct(0.95),
              latencies.empty() ? 0.0 : latencies.back());
}

// The resident memory of a process in KiB (-1 when unknown).
qint64 residentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Samples the resident memory of `pid` every 10 ms while `work` runs; the peak in MiB.
double peakMiB(qint64 pid, const std::function<void()> &work) {
  std::atomic<bool> done{false};
  std::atomic<qint64> peak{residentKiB(pid)};
  std::thread sampler([&] {
    while (!done) {
      peak = std::max(peak.load(), residentKiB(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  work();
  done = true;
  sampler.join();
  return static_cast<double>(peak.load()) / 1024.0;
}

// A blocking socket to the gateway that sends `bytes` and reads nothing.
int heldSocket(const QUrl &base, const QByteArray &bytes, const char *from = nullptr) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(base.port()));
  ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  for (qsizetype sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += n;
  }
  return fd;
}

QByteArray wsFrame(const QByteArray &text) {
  QByteArray frame(1, char(0x81));
  if (text.size() < 126) {
    frame += char(0x80 | text.size());
  } else {
    frame += char(0x80 | 126);
    frame += char((text.size() >> 8) & 0xff);
    frame += char(text.size() & 0xff);
  }
  const char mask[4] = {0x12, 0x34, 0x56, 0x78};
  frame.append(mask, 4);
  for (qsizetype i = 0; i < text.size(); ++i) frame += char(text[i] ^ mask[i % 4]);
  return frame;
}

// The gateway's pid, from its health answer (0 when unknown).
qint64 gatewayPid(const Setup &s) {
  const int fd = heldSocket(s.base, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  char buffer[512];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  const QByteArray answer(buffer, n > 0 ? static_cast<int>(n) : 0);
  return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object().value(QLatin1String("pid")).toInteger();
}

// The gateway's resident memory idle, at its peak under sustained load and as it settles after it:
// for QV_BENCH_LOAD_SECONDS (300), 16 clients write shots, 4 pull the 5,000-shot project as the app
// does and one reads it in one unpaged call, over and over; then nothing for 30 s.
void loadMemory(const Setup &s) {
  const qint64 pid = gatewayPid(s);
  if (pid <= 0 || residentKiB(pid) < 0) {
    std::printf("memory under load: skipped (the gateway's process cannot be read)\n");
    return;
  }
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("QV_BENCH_LOAD_SECONDS", &ok);
  const double loadSeconds = ok && seconds > 0 ? seconds : 300;
  const double idle = static_cast<double>(residentKiB(pid)) / 1024.0;
  std::atomic<int> order{500000};
  std::atomic<long> writes{0}, pulls{0}, failures{0};
  const auto end = Clock::now() + std::chrono::duration<double>(loadSeconds);
  const double peak = peakMiB(pid, [&] {
    std::vector<std::thread> threads;
    for (int c = 0; c < 16; ++c)
      threads.emplace_back([&] {
        HttpClient http(s.base);
        while (Clock::now() < end) {
          const bool written = http.post("/rest/v1/rpc/upsert_shot", s.authHeaders(), shotArgs(s.project, order++)) < 300;
          (written ? writes : failures)++;
        }
      });
    for (int c = 0; c < 4; ++c)
      threads.emplace_back([&] {
        while (Clock::now() < end) (appPull(s, s.pullProject) == 5000 ? pulls : failures)++;
      });
    threads.emplace_back([&] {
      HttpClient http(s.base);
      const QByteArray body = QJsonDocument(QJsonObject{{"p_project_id", s.pullProject}}).toJson(QJsonDocument::Compact);
      while (Clock::now() < end) {
        QByteArray answer;
        (http.post("/rest/v1/rpc/project_shots", s.authHeaders(), body, &answer) == 200 ? pulls : failures)++;
      }
    });
    for (std::thread &t : threads) t.join();
  });
  std::printf("memory under load (RSS of the gateway, MiB): idle %.1f, peak %.1f over %.0f s (%ld writes, %ld pulls, "
              "%ld failed); after the load:",
              idle, peak, loadSeconds, writes.load(), pulls.load(), failures.load());
  for (int second = 1; second <= 30; ++second) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (second == 1 || second % 5 == 0)
      std::printf(" +%ds %.1f", second, static_cast<double>(residentKiB(pid)) / 1024.0);
  }
  std::printf("\n");
}

void memoryCases(const Setup &s) {
  HttpClient http(s.base);
  const qint64 pid = gatewayPid(s);
  if (pid <= 0 || residentKiB(pid) < 0) {
    std::printf("memory: skipped (the gateway's process cannot be read)\n");
    return;
  }
  const qint64 size = 19 * 1024 * 1024;
  const auto uploadHead = [&](const QByteArray &token, const QByteArray &name) {
    return "POST /storage/v1/object/shot-reference-images/" + s.project.toUtf8() + "/" + name +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + s.anonKey + "\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n";
  };
  const auto closeAll = [](std::vector<int> &fds) {
    for (int fd : fds) ::close(fd);
    fds.clear();
  };
  std::vector<int> fds;
  const double idle = static_cast<double>(residentKiB(pid)) / 1024.0;
  const double anonymous = peakMiB(pid, [&] {
    const QByteArray body(size - 1, 'j');
    for (int i = 0; i < 24; ++i) fds.push_back(heldSocket(s.base, uploadHead(s.anonKey, "anon.jpg") + body));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  closeAll(fds);
  const double member = peakMiB(pid, [&] {
    const QByteArray body(size - 1, 'j');
    for (int i = 0; i < 4; ++i)
      fds.push_back(heldSocket(s.base, uploadHead(s.token, "held" + QByteArray::number(i) + ".jpg") + body));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  closeAll(fds);
  const double sockets = peakMiB(pid, [&] {
    for (int i = 0; i < 64; ++i) {
      QByteArray bytes = "GET /realtime/v1/websocket?apikey=" + s.anonKey +
                         "&vsn=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
      const int fd = heldSocket(s.base, bytes);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the handshake's answer is left unread
      for (int c = 0; c < 6; ++c) {
        const QByteArray join =
            QJsonDocument(QJsonObject{
                              {"topic", QStringLiteral("realtime:m%1").arg(c)},
                              {"event", "phx_join"},
                              {"ref", QString::number(c + 1)},
                              {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes",
                                                                              QJsonArray{QJsonObject{{"event", "*"},
                                                                                                     {"schema", "public"},
                                                                                                     {"table", "profiles"}}}}}},
                                                      {"access_token", QString::fromUtf8(s.token)}}}})
                .toJson(QJsonDocument::Compact);
        const QByteArray frame = wsFrame(join);
        ::send(fd, frame.constData(), static_cast<size_t>(frame.size()), MSG_NOSIGNAL);
      }
      fds.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    PGconn *db = PQconnectdb(s.dbUrl.constData());
    const QByteArray change =
        QJsonDocument(QJsonObject{{"table", "profiles"},
                                  {"type", "UPDATE"},
                                  {"record", QJsonObject{{"id", s.userId}, {"user_id", s.userId},
                                                         {"display_name", QString(7000, QLatin1Char('p'))}}}})
            .toJson(QJsonDocument::Compact);
    for (int i = 0; i < 200; ++i) exec(db, "SELECT pg_notify('qv_changes', $1)", {change.constData()});
    PQfinish(db);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  });
  closeAll(fds);
  std::printf("memory (peak RSS of the gateway, MiB): idle %.1f; 24 anonymous 19 MiB uploads held %.1f; "
              "4 member uploads held %.1f; 64 unread sockets x 6 channels, 200 changes of 7 KB %.1f\n",
              idle, anonymous, member, sockets);
}

// 16 connections from each of two addresses announce 8 MiB bodies and send 2.2 KB a second for a
// minute; meanwhile a third address signs in with a password and writes a project every 5 s. The
// time of each, and how many were refused.
void trickledBodies(const Setup &s) {
  std::vector<int> fds;
  const QByteArray head = "POST /rest/v1/rpc/upsert_project HTTP/1.1\r\nHost: 127.0.0.1\r\n" + s.authHeaders() +
                          "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(8 << 20) +
                          "\r\n\r\n";
  for (const char *from : {"127.0.0.2", "127.0.0.3"})
    for (int i = 0; i < 16; ++i) fds.push_back(heldSocket(s.base, head, from));
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    const QByteArray piece(2200, ' ');
    while (!done) {
      for (int fd : fds) ::send(fd, piece.constData(), static_cast<size_t>(piece.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  QByteArray email;
  {
    HttpClient http(s.base);
    QByteArray answer;
    email = "bench-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toUtf8() + "@example.test";
    http.post("/auth/v1/signup", "apikey: " + s.anonKey + "\r\nAuthorization: Bearer " + s.anonKey + "\r\n",
              "{\"email\":\"" + email + "\",\"password\":\"bench-secret\"}", &answer);
  }
  std::vector<double> signIns, writes;
  int refused = 0;
  for (int round = 0; round < 12; ++round) {
    HttpClient http(s.base, "127.0.0.4");
    QByteArray answer;
    auto start = Clock::now();
    const int signedIn = http.post("/auth/v1/token?grant_type=password",
                                   "apikey: " + s.anonKey + "\r\nAuthorization: Bearer " + s.anonKey + "\r\n",
                                   "{\"email\":\"" + email + "\",\"password\":\"bench-secret\"}", &answer);
    signIns.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const QByteArray token = QJsonDocument::fromJson(answer).object().value(QLatin1String("access_token")).toString().toUtf8();
    start = Clock::now();
    const int wrote = http.post("/rest/v1/rpc/upsert_project",
                                "apikey: " + s.anonKey + "\r\nAuthorization: Bearer " + token + "\r\n",
                                QJsonDocument(QJsonObject{{"p_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                          {"p_name", "trickle"}, {"p_type", "film"},
                                                          {"p_orientation", "landscape"}, {"p_client", ""},
                                                          {"p_shooting_date", QJsonValue()}})
                                    .toJson(QJsonDocument::Compact));
    writes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    refused += (signedIn != 200) + (wrote >= 300);
    std::this_thread::sleep_for(std::chrono::seconds(5));
  }
  done = true;
  trickle.join();
  for (int fd : fds) ::close(fd);
  std::sort(signIns.begin(), signIns.end());
  std::sort(writes.begin(), writes.end());
  std::printf("trickled bodies (32 connections of 2 addresses announcing 8 MiB, 2.2 KB/s for 60 s): "
              "sign-in median %.1f ms, max %.1f ms; write median %.1f ms, max %.1f ms; %d of 24 refused\n",
              signIns[signIns.size() / 2], signIns.back(), writes[writes.size() / 2], writes.back(), refused);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  Setup s;
  if (!setUp(s)) {
    std::printf("skipped: no running stand-in or setup failed (scripts/backend up)\n");
    return 0;
  }
  const QStringList args = app.arguments();
  const bool all = args.size() < 2;
  if (all || args.contains(QStringLiteral("writes"))) writeRates(s);
  if (all || args.contains(QStringLiteral("pull"))) pagedPull(s);
  if (all || args.contains(QStringLiteral("realtime"))) realtimeDelivery(s, false, 100);
  if (all || args.contains(QStringLiteral("realtime-members"))) realtimeDelivery(s, true, 200);
  if (all || args.contains(QStringLiteral("memory"))) memoryCases(s);
  // Minutes long: only when asked for.
  if (args.contains(QStringLiteral("load-memory"))) loadMemory(s);
  if (all || args.contains(QStringLiteral("trickle"))) trickledBodies(s);
  return 0;
}
