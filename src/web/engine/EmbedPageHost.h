#pragma once

#include <QObject>
#include <QVariant>

class EmbeddedPageView;

// The object the page's shim talks to over the web channel ("qvHost").
class EmbedPageHost final : public QObject {
  Q_OBJECT
public:
  explicit EmbedPageHost(EmbeddedPageView *owner);
  Q_INVOKABLE void postMessage(const QVariant &message);

private:
  EmbeddedPageView *m_owner;
};
