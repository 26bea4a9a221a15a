#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Who a client is, for the limits counted per client: its address, taken from X-Forwarded-For only
// when the connection comes from a proxy this installation trusts, and the key limits count it under.
namespace ClientAddress {

using Subnet = QPair<QHostAddress, int>;

// An IPv4 address as it is; an IPv6 address by its /64, which one client owns whole (an
// IPv4-mapped address as its IPv4 address).
QString limitKey(const QHostAddress &address);

// The client behind `peer`: the peer itself unless it is in `trustedProxies`; then the nearest
// address of X-Forwarded-For (read from the right) that is not a trusted proxy, or the peer when
// the header holds none that parses.
QHostAddress client(const QHostAddress &peer, const QByteArray &forwardedFor, const QList<Subnet> &trustedProxies);

bool isTrusted(const QHostAddress &address, const QList<Subnet> &trustedProxies);

// "10.0.0.2, 192.168.0.0/16, ::1" as subnets (an address alone is its own subnet); false on a bad item.
bool parseSubnets(const QString &text, QList<Subnet> *out);

}  // namespace ClientAddress
