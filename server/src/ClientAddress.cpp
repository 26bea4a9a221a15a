#include "ClientAddress.h"

#include <QRegularExpression>
#include <QStringList>

namespace ClientAddress {

namespace {

QHostAddress plain(const QHostAddress &address) {
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4) : address;
}

}  // namespace

QString limitKey(const QHostAddress &address) {
  const QHostAddress a = plain(address);
  if (a.protocol() != QAbstractSocket::IPv6Protocol) return a.toString();
  Q_IPV6ADDR bytes = a.toIPv6Address();
  for (int i = 8; i < 16; ++i) bytes[i] = 0;
  return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

bool isTrusted(const QHostAddress &address, const QList<Subnet> &trustedProxies) {
  const QHostAddress a = plain(address);
  for (const Subnet &s : trustedProxies)
    if (a.isInSubnet(s)) return true;
  return false;
}

QHostAddress client(const QHostAddress &peer, const QByteArray &forwardedFor, const QList<Subnet> &trustedProxies) {
  if (forwardedFor.isEmpty() || !isTrusted(peer, trustedProxies)) return peer;
  const QList<QByteArray> hops = forwardedFor.split(',');
  for (qsizetype i = hops.size() - 1; i >= 0; --i) {
    const QHostAddress hop(QString::fromLatin1(hops[i].trimmed()));
    if (hop.isNull()) return peer;  // what a client wrote further left cannot be trusted either
    if (!isTrusted(hop, trustedProxies)) return plain(hop);
  }
  return peer;
}

bool parseSubnets(const QString &text, QList<Subnet> *out) {
  for (const QString &item : text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
    Subnet s = QHostAddress::parseSubnet(item.contains(QLatin1Char('/')) ? item
                                          : item + (item.contains(QLatin1Char(':')) ? QStringLiteral("/128")
                                                                                    : QStringLiteral("/32")));
    if (s.first.isNull()) return false;
    out->append(s);
  }
  return true;
}

}  // namespace ClientAddress
