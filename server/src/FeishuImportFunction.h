#pragma once

#include "FunctionRegistry.h"

// The function "feishu-import". The platform's app id, secret and hosts come from the
// environment (QV_FEISHU_APP_ID, QV_FEISHU_APP_SECRET, QV_FEISHU_SCOPES); without them every call
// answers 404 {} so the client reports the route as not configured.
FunctionRegistry::Handler feishuImportFunction();
