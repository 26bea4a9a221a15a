#include "import/FeishuLoginView.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"

#include <QPointer>

#ifdef QV_WITH_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

namespace FeishuLoginView {

CallbackCatcher::CallbackCatcher(QString redirectPrefix, std::function<void(QUrl)> onCallback)
    : m_prefix(std::move(redirectPrefix)), m_onCallback(std::move(onCallback)) {}

bool CallbackCatcher::intercept(const QUrl &url) {
  if (url.isEmpty() || m_prefix.isEmpty()) return false;
  if (!url.toString(QUrl::FullyEncoded).startsWith(m_prefix)) return false;
  if (!m_delivered) {
    m_delivered = true;
    if (m_onCallback) m_onCallback(url);
  }
  return true;
}

#ifdef QV_WITH_WEBENGINE

namespace {

// Stops the callback address at the request level, so even a server redirect never loads it.
class CallbackInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
  CallbackInterceptor(CallbackCatcher catcher, QObject *parent)
      : QWebEngineUrlRequestInterceptor(parent), m_catcher(std::move(catcher)) {}
  void interceptRequest(QWebEngineUrlRequestInfo &info) override {
    if (m_catcher.intercept(info.requestUrl())) info.block(true);
  }

private:
  CallbackCatcher m_catcher;
};

// The page goes before its profile.
class SignInView final : public QWebEngineView {
public:
  ~SignInView() override { delete page(); }
};

}  // namespace

QWidget *make(const QUrl &url, const QString &redirectPrefix, std::function<void(QUrl)> onCallback) {
  auto *view = new SignInView;
  // An off-the-record profile per sign-in: no platform cookies stay behind.
  auto *profile = new QWebEngineProfile(view);
  // The callback reaches the sheet on the next turn of the main loop, outside the engine's call.
  QPointer<QWebEngineView> guard(view);
  auto deliver = [guard, onCallback](QUrl callback) {
    QMetaObject::invokeMethod(
        guard.data(), [onCallback, callback] { if (onCallback) onCallback(callback); }, Qt::QueuedConnection);
  };
  profile->setUrlRequestInterceptor(new CallbackInterceptor(CallbackCatcher(redirectPrefix, deliver), profile));
  auto *page = new QWebEnginePage(profile);
  view->setPage(page);
  view->setAccessibleName(qvtr("登录飞书"));
  view->load(url);
  return view;
}

#else

QWidget *make(const QUrl &url, const QString &, std::function<void(QUrl)>) {
  auto *note = new KitLabel(url.toString(), qvFont(12), ThemeColors::Role::textSecondary);
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return note;
}

#endif

}  // namespace FeishuLoginView
