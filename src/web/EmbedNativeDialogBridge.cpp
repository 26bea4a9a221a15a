#include "web/EmbedNativeDialogBridge.h"

#include "web/EmbedAddress.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbedPeer.h"

EmbedNativeDialogBridge::EmbedNativeDialogBridge(EmbedPeer *peer, QUrl webBase, EmbedNativeDialogs *store)
    : m_peer(peer), m_webBase(std::move(webBase)), m_store(store ? store : &EmbedNativeDialogs::shared()) {}

bool EmbedNativeDialogBridge::receive(const QJsonValue &body) const {
  if (!body.isObject() || !m_peer) return false;
  if (!EmbedAddress::isTrustedPage(m_peer->mainFrameUrl(), m_webBase)) return false;
  m_store->handle(body.toObject(), m_peer);
  return true;
}
