#pragma once

#include <QUuid>
#include <optional>

// How a view asks the table or the board to scroll to, select and highlight one shot: each
// request carries a token, so the same shot can be asked for again and a request is handled once.
namespace ShotReveal {

struct Request {
  QUuid shotID;
  qint64 token = 0;
  bool focusTable = false;
  bool operator==(const Request &) const = default;
};

struct Channel {
  std::optional<Request> pending;
  qint64 seq = 0;
  bool operator==(const Channel &) const = default;

  // A new request with the next token; it replaces a pending one.
  const Request &request(const QUuid &shotID, bool focusTable) {
    ++seq;
    pending = Request{shotID, seq, focusTable};
    return *pending;
  }
  // The consumer handled the request with this token: cleared only when it is the pending one.
  void handled(qint64 token) {
    if (pending && pending->token == token) pending.reset();
  }
  void clear() { pending.reset(); }
};

}  // namespace ShotReveal
