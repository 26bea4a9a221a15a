#pragma once

#include "FunctionRegistry.h"

// The function "feishu-import": the platform calls of the online-document import, made for a
// signed-in user. Settings come from the environment, never from the code: QV_FEISHU_APP_ID and
// QV_FEISHU_APP_SECRET (without them every call answers 404 {}, "not configured"),
// QV_FEISHU_SCOPES, QV_FEISHU_API (the platform's API base; the only host this function calls)
// and QV_FEISHU_DOC_HOSTS (host suffixes a document link may name; the link itself is never
// fetched). Tokens are never logged.
FunctionRegistry::Handler feishuImportFunction();
