/*
 * Finds and sets HTTP headers without regard to the case of their names.
 */
#include "backend/BackendRequest.h"

namespace {

QByteArray find(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name) {
  for (const auto &h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  // An absent header and one with an empty value look the same to callers.
  return {};
}

}  // namespace

void BackendRequest::setHeader(const QByteArray &name, const QByteArray &value) {
  for (auto &h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      // Setting "accept" after "Accept" keeps one entry, with the first spelling.
      h.second = value;
      return;
    }
  }
  headers.append({name, value});
}

QByteArray BackendRequest::header(const QByteArray &name) const { return find(headers, name); }
QByteArray BackendResponse::header(const QByteArray &name) const { return find(headers, name); }
