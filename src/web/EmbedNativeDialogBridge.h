#pragma once

#include <QJsonValue>
#include <QUrl>

class EmbedPeer;
class EmbedNativeDialogs;

// The handler a page reaches as "qvNativeDialog": passes a page's message to the store, but only
// for an object body from the main frame of a trusted embedded page of the configured web
// application (any other page, e.g. one reached by following a link, is not answered).
class EmbedNativeDialogBridge {
public:
  EmbedNativeDialogBridge(EmbedPeer *peer, QUrl webBase, EmbedNativeDialogs *store = nullptr);
  // True when the message was handed on.
  bool receive(const QJsonValue &body) const;

private:
  EmbedPeer *m_peer;
  QUrl m_webBase;
  EmbedNativeDialogs *m_store;
};
