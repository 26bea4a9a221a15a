#include "import/FeishuImportService.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "platform/Tr.h"

#include <QCoroTask>
#include <QJsonObject>

namespace FeishuImportService {

namespace {

QCoro::Task<> checkRoute(BackendClient *client, QPointer<FeishuImportSheet> sheet, quint64 job) {
  QJsonObject body;
  body.insert(QStringLiteral("action"), QStringLiteral("config"));
  const QString name = QStringLiteral("feishu-import");
  QString message;
  try {
    co_await client->invokeFunctionJson(name, body);
    // Signing in to the platform is not available in this build.
    message = qvtr("飞书导入失败，请稍后重试。");
  } catch (const BackendError &e) {
    if (e.kind() == BackendError::Kind::cancelled) co_return;
    message = failureText(e.httpStatus(), e.code(), e.kind() == BackendError::Kind::http ? e.message() : QString());
  }
  if (!sheet || sheet->job() != job) co_return;
  sheet->showError(message);
}

}  // namespace

QString failureText(int httpStatus, const QString &code, const QString &message) {
  if (httpStatus == 404 && code.isEmpty()) return qvtr("飞书导入还没有在服务器上开通。");
  if (!message.isEmpty() && httpStatus != 404) return message;
  return qvtr("飞书导入失败，请稍后重试。");
}

FeishuImportSheet::LinkReader linkReader(BackendClient &client) {
  BackendClient *c = &client;
  return {[c](FeishuImportSheet *sheet, const QString &) {
    sheet->setWorking(qvtr("正在打开飞书授权…"));
    checkRoute(c, QPointer<FeishuImportSheet>(sheet), sheet->job());
  }};
}

}  // namespace FeishuImportService
