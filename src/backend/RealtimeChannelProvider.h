#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class RealtimeChannel;

// Where a realtime feed gets its channel from (the backend's realtime client, or a fake).
class RealtimeChannelProvider {
public:
  virtual ~RealtimeChannelProvider() = default;
  // A new channel with default settings; owned by the provider.
  virtual RealtimeChannel *createChannel(const QString &name) = 0;
  // Unsubscribes the channel (waiting for it) and releases it.
  virtual QCoro::Task<> removeChannel(RealtimeChannel *channel) = 0;
};
