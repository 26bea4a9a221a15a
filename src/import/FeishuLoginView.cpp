/*
 * Shows a sign-in page and picks the redirect out of its navigations. The view asks a
 * CallbackCatcher about requests through a shared lambda; a match is refused and, the first time,
 * queued for the caller's callback. Without a web engine the address is shown as selectable text
 * and the callback is not called.
 */
#include "import/FeishuLoginView.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "web/WebEngineModule.h"

#include <QPointer>
#include <memory>

namespace FeishuLoginView {

CallbackCatcher::CallbackCatcher(QString redirectPrefix, std::function<void(QUrl)> onCallback)
    : m_prefix(std::move(redirectPrefix)), m_onCallback(std::move(onCallback)) {}

// Scheme and host compare without letter case, as addresses do; the port exactly; the path as a
// case-sensitive prefix.
bool isRedirect(const QUrl &url, const QString &prefix) {
  const QUrl wanted(prefix);
  // A prefix with no host falls back to a plain text comparison of the encoded address.
  if (!wanted.isValid() || wanted.host().isEmpty()) return url.toString(QUrl::FullyEncoded).startsWith(prefix);
  // With a prefix that names no port, an address with an explicit :443 does not match (443 against
  // -1).
  return url.scheme().compare(wanted.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(wanted.host(), Qt::CaseInsensitive) == 0 && url.port(-1) == wanted.port(-1) &&
         url.userInfo().isEmpty() && url.path(QUrl::FullyEncoded).startsWith(wanted.path(QUrl::FullyEncoded));
}

bool CallbackCatcher::intercept(const QUrl &url) {
  if (url.isEmpty() || m_prefix.isEmpty()) return false;
  if (!isRedirect(url, m_prefix)) return false;
  if (!m_delivered) {
    // Set before the call, so a navigation raised from inside the callback is stopped but not
    // delivered again.
    m_delivered = true;
    if (m_onCallback) m_onCallback(url);
  }
  return true;
}

QWidget *make(const QUrl &url, const QString &redirectPrefix, std::function<void(QUrl)> onCallback) {
  WebEngineModule *engine = WebEngine::module();
  if (!engine) {
    auto *note = new KitLabel(url.toString(), qvFont(12), ThemeColors::Role::textSecondary);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return note;
  }
  // The callback reaches the sheet on the next turn of the main loop, outside the engine's call.
  auto guard = std::make_shared<QPointer<QWidget>>();
  // Captures the shared pointer rather than the view, which does not exist yet; it is filled in
  // once the view is made.
  auto deliver = [guard, onCallback](QUrl callback) {
    QMetaObject::invokeMethod(
        guard->data(), [onCallback, callback] { if (onCallback) onCallback(callback); }, Qt::QueuedConnection);
  };
  auto catcher = std::make_shared<CallbackCatcher>(redirectPrefix, deliver);
  QWidget *view = engine->createSignInView(url, [catcher](const QUrl &request) { return catcher->intercept(request); });
  *guard = view;
  view->setAccessibleName(qvtr("登录飞书"));
  return view;
}

}  // namespace FeishuLoginView
