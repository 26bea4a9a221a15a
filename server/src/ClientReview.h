#pragma once

#include "HttpTypes.h"
#include "WebPages.h"

#include <QString>

class FunctionRegistry;
class ServerContext;

// Client review on the gateway: the function "review-publish" that freezes a version of a
// project's storyboard, and the public page "/r/<token>" where a client without an account reads
// the published shots and leaves feedback.
namespace ClientReview {

// Registers "review-publish" ({projectId, requestId, title} -> {id, token, version}).
void registerFunctions(FunctionRegistry &registry, ServerContext &context);

// The page route "/r/" (GET shows the version, POST stores one feedback item and shows it again).
WebPages::Route pageRoute();

}  // namespace ClientReview
