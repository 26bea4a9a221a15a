// qv-fixtures: plays the third-party services on 127.0.0.1 for tests and local runs.
//   qv-fixtures [--port N]
// Prints "qv-fixtures listening on <base URL>" once it listens.
#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  quint16 port = 0;
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--port"));
  if (at >= 0 && at + 1 < args.size()) port = static_cast<quint16>(args.at(at + 1).toUInt());
  FixtureServer server;
  FixtureRoutes::addAllRoutes(server);
  if (!server.listen(port)) {
    QTextStream(stderr) << "qv-fixtures: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  QTextStream(stdout) << "qv-fixtures listening on " << server.baseURL().toString() << Qt::endl;
  return app.exec();
}
