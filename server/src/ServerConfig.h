#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Settings of one gateway process, from the command line and the environment.
struct ServerConfig {
  QByteArray databaseUrl;  // libpq connection string of the superuser
  QByteArray jwtSecret;    // HS256 secret shared by every token
  QString publicUrl;       // base address clients use, e.g. http://127.0.0.1:54321
  QString dataDir;         // folder of stored objects (<dataDir>/<bucket>/<key>)
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = 54321;
  qint64 accessTokenSeconds = 3600;   // QV_JWT_EXPIRY
  qint64 codeValiditySeconds = 600;   // QV_AUTH_CODE_VALIDITY
  qint64 resendIntervalSeconds = 60;  // QV_AUTH_RESEND_INTERVAL
  int codeAttempts = 5;               // wrong tries before a code dies
  qint64 realtimeIdleSeconds = 60;    // QV_REALTIME_IDLE: sockets silent this long are closed
  qint64 lookupsPerMinute = 120;      // QV_LOOKUP_LIMIT: account lookups per client address (0: no limit)
  bool autoConfirm = false;           // QV_AUTH_AUTOCONFIRM=1: password sign-ups need no verification
  qint64 maxJsonBody = 8 * 1024 * 1024;
  qint64 maxUploadBody = 25 * 1024 * 1024;   // an object write
  qint64 maxStorageBody = 1024 * 1024;       // other storage calls (removal lists)
  qint64 maxAnonBody = 64 * 1024;            // without a user's token
  int realtimeSocketsPerAddress = 64;  // QV_REALTIME_SOCKETS_PER_ADDRESS: without a user's token
  int realtimeSocketsPerUser = 64;     // QV_REALTIME_SOCKETS_PER_USER
  int realtimeChannelsPerSocket = 100;
  int realtimeSubscriptionsPerSocket = 100;
  int realtimeSubscriptionsPerUser = 400;     // QV_REALTIME_SUBSCRIPTIONS_PER_USER: over all sockets
  int realtimeSubscriptionsPerAddress = 1000; // QV_REALTIME_SUBSCRIPTIONS_PER_ADDRESS
  qint64 realtimeUnsentBudget = 64LL << 20;   // QV_REALTIME_UNSENT_MIB: unsent realtime bytes of all sockets
  qint64 realtimeMaxMessage = 256 * 1024;
  int workers = 0;                     // QV_WORKERS: request workers, each with its own database connection
                                       // (0: one per core, 4 to 16); bounded to 1..64
  int ioThreads = 2;                   // QV_IO_THREADS: threads reading and writing sockets
  qint64 headSeconds = 10;             // a request head arrives whole within this time
  qint64 bodyStallSeconds = 10;        // a body that sends nothing this long is dropped
  qint64 transferMinRate = 2048;       // QV_TRANSFER_MIN_RATE: bytes a second a body or an answer
  qint64 transferWindowSeconds = 30;   // QV_TRANSFER_WINDOW: keeps up over each window of this length
  qint64 bodyBudget = 256LL << 20;     // QV_BODY_BUDGET_MIB: request bodies in flight, all clients (503 past it)
  qint64 bodyBudgetPerAddress = 32LL << 20;  // QV_BODY_BUDGET_PER_ADDRESS_MIB: and of one client address
  qint64 answerBudget = 64LL << 20;    // QV_ANSWER_BUDGET_MIB: answer bytes in memory, all clients
  int queuePerAddress = 256;           // QV_QUEUE_PER_ADDRESS: requests of one address waiting for a worker
  QList<QPair<QHostAddress, int>> trustedProxies;  // QV_TRUSTED_PROXIES: whose X-Forwarded-For is believed
  qint64 keepAliveSeconds = 30;        // QV_KEEPALIVE_IDLE: an idle connection between requests
  qint64 writeStallSeconds = 30;       // an answer the client does not read for this long ends it
  int connectionsPerAddress = 256;     // QV_CONNECTIONS_PER_ADDRESS: open HTTP connections per client
  qint64 functionSeconds = 30;         // QV_FUNCTION_SECONDS: total time of one outside-calling function
  int functionCallsPerUser = 4;        // such calls of one user running at once
  int functionCalls = 64;              // and of everyone

  // The number of request workers these settings give on this machine.
  int workerCount() const;

  // Reads QV_* variables over the defaults above; false with a description on a bad value.
  bool readEnvironment(QString *error);

  // Reads the secret from a file (trimmed); false when missing or empty.
  bool readSecretFile(const QString &path, QString *error);
};
