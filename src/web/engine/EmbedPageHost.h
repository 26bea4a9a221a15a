#pragma once

#include <QJsonValue>
#include <QObject>
#include <QVariant>
#include <functional>

// The object the page's shim talks to over the web channel ("qvHost").
class EmbedPageHost final : public QObject {
  Q_OBJECT
public:
  using Receiver = std::function<void(const QString &name, const QJsonValue &body)>;
  EmbedPageHost(Receiver receiver, QObject *parent);
  Q_INVOKABLE void postMessage(const QVariant &message);

private:
  Receiver m_receiver;
};
