#pragma once

#include "import/FeishuImportSheet.h"

class BackendClient;

// The online-document route of the import sheet through the function "feishu-import".
namespace FeishuImportService {

// Asks the service whether the route is configured; a 404 without code is "not configured".
FeishuImportSheet::LinkReader linkReader(BackendClient &client);

// The user text of a failed call: 404 without code -> not configured, else the body's text or
// the general failure text.
QString failureText(int httpStatus, const QString &code, const QString &message);

}  // namespace FeishuImportService
