#pragma once

#include "import/FeishuImportSheet.h"

class BackendClient;
class FeishuSession;

// The online-document route of the import sheet: its jobs (read a link with sign-in when needed,
// finish a sign-in, download missing pictures again, sign out) over a FeishuSession.
namespace FeishuImportService {

// The route over the process-wide session of `client`.
FeishuImportSheet::LinkReader linkReader(BackendClient &client);
// The route over `session`; `retryPauseMs` is the download's pause before a second try.
FeishuImportSheet::LinkReader linkReader(FeishuSession &session, int retryPauseMs = 1000);

// The user text of a failed call: 404 without code -> not configured, else the body's text or
// the general failure text.
QString failureText(int httpStatus, const QString &code, const QString &message);

}  // namespace FeishuImportService
