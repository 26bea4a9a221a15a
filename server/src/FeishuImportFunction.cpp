#include "FeishuImportFunction.h"

#include <QJsonDocument>
#include <QJsonObject>

FunctionRegistry::Handler feishuImportFunction() {
  return [](const HttpRequest &request, const Caller &) -> HttpResponse {
    const QString appId = qEnvironmentVariable("QV_FEISHU_APP_ID");
    const QString secret = qEnvironmentVariable("QV_FEISHU_APP_SECRET");
    if (appId.isEmpty() || secret.isEmpty()) return HttpResponse::json(404, QByteArray("{}"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString action = body.value(QStringLiteral("action")).toString();
    if (action == QLatin1String("config")) {
      QJsonObject answer;
      answer.insert(QStringLiteral("appId"), appId);
      answer.insert(QStringLiteral("scopes"), qEnvironmentVariable("QV_FEISHU_SCOPES", QStringLiteral("docx:document:readonly")));
      return HttpResponse::json(200, answer);
    }
    // Token exchange, refresh, documents and media go to the platform hosts; not served here yet.
    QJsonObject error;
    error.insert(QStringLiteral("error"), QStringLiteral("飞书导入失败，请稍后重试。"));
    error.insert(QStringLiteral("code"), QStringLiteral("unsupported_action"));
    return HttpResponse::json(501, error);
  };
}
