#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// The platform's sign-in page inside the import sheet. Every navigation whose address starts with
// the redirect prefix is stopped before it loads; the first one is handed over.
namespace FeishuLoginView {

// The decision per navigation; pure, testable without a web engine.
class CallbackCatcher {
public:
  CallbackCatcher(QString redirectPrefix, std::function<void(QUrl)> onCallback);
  // True when the navigation must not load; hands the first match to the callback.
  bool intercept(const QUrl &url);
  bool delivered() const { return m_delivered; }

private:
  QString m_prefix;
  std::function<void(QUrl)> m_onCallback;
  bool m_delivered = false;
};

// The web view loading `url` (from the web engine module); without one, a note with the address.
QWidget *make(const QUrl &url, const QString &redirectPrefix, std::function<void(QUrl)> onCallback);

}  // namespace FeishuLoginView
