// Decoding one "project_shots" answer of 5,000 rows (about 3 MB), strictly.
// Aim: under the time of one HTTP round trip on loopback. Measured yardsticks: the stand-in
// answers this call in about 50 ms; the bare transfer of the same bytes in-process takes about
// 1 ms (BM_LoopbackRoundTrip).
#include "backend/BackendClient.h"
#include "backend/ShotRow.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QJsonDocument>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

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
  return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

void BM_DecodeShotRows(benchmark::State &state) {
  const QByteArray body = shotsAnswer(int(state.range(0)));
  for (auto _ : state) {
    const QList<ShotRow> rows = decodeRows<ShotRow>(BackendClient::parseJsonAnswer(body));
    benchmark::DoNotOptimize(rows.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_DecodeShotRows)->Arg(5000)->Unit(benchmark::kMillisecond);

// The streaming reader the shot pulls use.
void BM_ReadShotRowList(benchmark::State &state) {
  const QByteArray body = shotsAnswer(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ShotRowListReader::read(body).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadShotRowList)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ParseJsonOnly(benchmark::State &state) {
  const QByteArray body = shotsAnswer(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BackendClient::parseJsonAnswer(body).toArray().size());
}
BENCHMARK(BM_ParseJsonOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

// The yardstick: the same answer fetched over HTTP from a server on loopback in this process.
void BM_LoopbackRoundTrip(benchmark::State &state) {
  const QByteArray body = shotsAnswer(int(state.range(0)));
  const QByteArray response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body;
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    while (QTcpSocket *socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &response] {
        const QByteArray request = socket->readAll();
        if (request.contains("\r\n\r\n")) socket->write(response);
      });
    }
  });
  QNetworkAccessManager network;
  const QUrl url(QStringLiteral("http://127.0.0.1:%1/rest/v1/rpc/project_shots").arg(server.serverPort()));
  for (auto _ : state) {
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    benchmark::DoNotOptimize(reply->readAll().size());
    reply->deleteLater();
  }
}
BENCHMARK(BM_LoopbackRoundTrip)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
