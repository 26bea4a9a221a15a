#pragma once

#include <QTcpServer>
#include <functional>
#include <optional>

#include "HttpTypes.h"

// The head of a request as it arrives, before any of its body is read (`request` has no body).
struct RequestHead {
  HttpRequest request;
  qint64 contentLength = 0;
  bool chunked = false;
};

// What the gateway decides on a head: refuse it now, or read at most `bodyLimit` body bytes and
// answer `tooLarge` when a chunked body goes past them.
struct HeadVerdict {
  std::optional<HttpResponse> refusal;
  qint64 bodyLimit = 0;
  HttpResponse tooLarge;
};

// The listening socket of the gateway. The HTTP server reads a request's body whole before its
// handler sees the request, so every connection is watched ahead of it as bytes arrive: each
// head is checked before its body is read, and a chunked body is refused once past its limit.
// A refused connection gets the answer, its further bytes are discarded, and it is closed.
class RequestIntake : public QTcpServer {
public:
  using Check = std::function<HeadVerdict(const RequestHead &)>;
  explicit RequestIntake(Check check, QObject *parent = nullptr);

protected:
  void incomingConnection(qintptr descriptor) override;

private:
  Check m_check;
};
