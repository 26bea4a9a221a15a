// quorvane-server: the gateway of the local backend stand-in.
//   QV_DATABASE_URL=URL quorvane-server --secret-file F --port N --public-url U --data-dir D
//   (the connection string comes from the environment so its password stays out of process lists)
//   quorvane-server --secret-file F --mint-key anon|service_role   (prints a key and exits)
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

#include "Gateway.h"
#include "Jwt.h"
#include "ServerContext.h"

int main(int argc, char **argv) {
  // Memory a burst took goes back once it is over. Blocks of 256 KiB and more (bodies, answers,
  // result sets) are mapped apart and unmapped when freed: left to the allocator's moving threshold,
  // they are carved from the threads' arenas, whose top the idle trim cannot shrink, and each worker
  // kept megabytes after the load. Few arenas, for the same reason. The allocator's environment
  // variables, when set, decide instead.
  if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 4);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quorvane-server"));
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption secretFile(QStringLiteral("secret-file"),
                                      QStringLiteral("File holding the JWT secret."), QStringLiteral("path"));
  const QCommandLineOption mintKey(QStringLiteral("mint-key"),
                                   QStringLiteral("Print a key of this role and exit."),
                                   QStringLiteral("role"));
  const QCommandLineOption database(QStringLiteral("database"),
                                    QStringLiteral("libpq connection string (default: $QV_DATABASE_URL)."),
                                    QStringLiteral("url"));
  const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"),
                                QStringLiteral("Port to listen on (0: a free one, printed on standard output)."),
                                QStringLiteral("port"), QStringLiteral("54321"));
  const QCommandLineOption publicUrl(QStringLiteral("public-url"),
                                     QStringLiteral("Base address of this server."), QStringLiteral("url"));
  const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of stored objects."),
                                   QStringLiteral("path"));
  parser.addOptions({secretFile, mintKey, database, host, port, publicUrl, dataDir});
  parser.process(app);

  ServerConfig config;
  QString error;
  if (!config.readEnvironment(&error)) {
    std::fprintf(stderr, "Server.start error: %s\n", qPrintable(error));
    return 2;
  }
  if (!config.readSecretFile(parser.value(secretFile), &error)) {
    std::fprintf(stderr, "Server.start error: %s\n", qPrintable(error));
    return 2;
  }

  if (parser.isSet(mintKey)) {
    const QString role = parser.value(mintKey);
    if (role != QLatin1String("anon") && role != QLatin1String("service_role")) {
      std::fprintf(stderr, "Server.mintKey error: role must be anon or service_role\n");
      return 2;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject claims{{QStringLiteral("iss"), QStringLiteral("quorvane")},
                             {QStringLiteral("role"), role},
                             {QStringLiteral("iat"), now},
                             {QStringLiteral("exp"), now + 10LL * 365 * 24 * 3600}};
    std::printf("%s\n", Jwt::sign(claims, config.jwtSecret).constData());
    return 0;
  }

  config.databaseUrl = parser.isSet(database) ? parser.value(database).toUtf8()
                                              : qEnvironmentVariable("QV_DATABASE_URL").toUtf8();
  config.host = parser.value(host);
  config.port = parser.value(port).toUShort();
  config.dataDir = parser.value(dataDir);
  if (config.databaseUrl.isEmpty() || config.dataDir.isEmpty()) {
    std::fprintf(stderr, "Server.start error: QV_DATABASE_URL (or --database) and --data-dir are required\n");
    return 2;
  }

  ServerContext context(config);
  Gateway gateway(context);
  if (!gateway.start(&error)) {
    std::fprintf(stderr, "Server.start error: %s\n", qPrintable(error));
    return 1;
  }
  // The port is known once bound (a free one for --port 0); nothing is served before run().
  ServerConfig &bound = context.config;
  bound.publicUrl = parser.isSet(publicUrl) ? parser.value(publicUrl)
                                            : QStringLiteral("http://%1:%2").arg(bound.host).arg(bound.port);
  if (parser.value(port) == QLatin1String("0")) {
    std::printf("port %u\n", static_cast<unsigned>(bound.port));
    std::fflush(stdout);
  }
  std::fprintf(stderr, "quorvane-server listening on %s (%d workers)\n", qPrintable(context.config.publicUrl),
               context.config.workerCount());
  gateway.run();
  // Workers may be inside a statement and outside calls on their way: the process ends here.
  std::fflush(stderr);
  std::_Exit(0);
}
