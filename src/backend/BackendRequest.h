#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <functional>

#include <qcoro/qcorotask.h>

// One HTTP exchange with the backend, as the client's transport sees it.
struct BackendRequest {
  QByteArray method = "GET";
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  int timeoutMs = 60000;
  // When set, the body of a 2xx answer is handed here piece by piece as it arrives, and the
  // response's body stays empty; a transport that cannot stream leaves it whole in the response.
  std::function<void(QByteArray)> bodySink;
  // While this answers true the body is not taken: the answer waits on the connection (the sender
  // held back by the transport's bounded read buffer) and is asked for again shortly.
  std::function<bool()> bodySinkFull;

  void setHeader(const QByteArray &name, const QByteArray &value);
  QByteArray header(const QByteArray &name) const;
};

struct BackendResponse {
  int status = 0;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;

  QByteArray header(const QByteArray &name) const;
  bool isSuccess() const { return status >= 200 && status < 300; }
};

// Sends a request and answers the service's response (any status). Throws BackendError for a
// request that did not complete (network, cancelled). Replaceable in tests.
using BackendTransport = std::function<QCoro::Task<BackendResponse>(BackendRequest)>;
