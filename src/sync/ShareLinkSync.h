#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class Project;

// The read-only public link of a project. Failures are the backend client's, unchanged.
namespace ShareLinkSync {

struct ShareStatus {
  QString token;
  bool enabled = false;
  // Strict read: "token" (string) and "enabled" (boolean) are required.
  static ShareStatus fromJson(const QJsonObject &object);
};

// The link's state, or none when the project has no link yet.
QCoro::Task<std::optional<ShareStatus>> fetchStatus(Project *project, BackendClient &client = backendClient());
// Switches the link on or off; answers the state after the change.
QCoro::Task<std::optional<ShareStatus>> setEnabled(Project *project, bool enabled,
                                                   BackendClient &client = backendClient());
// <web base>/s/<token>
QUrl shareURL(const QString &token, const BackendClient &client = backendClient());

}  // namespace ShareLinkSync
