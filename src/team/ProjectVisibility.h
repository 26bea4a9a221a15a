#pragma once

#include <QUuid>
#include <functional>

class BackendClient;
BackendClient &backendClient();
class ModelContext;
class Project;

// Switching a team project between private and team visibility: the value changes locally at
// once, is pushed, and is taken back when the push fails (unless it changed again meanwhile).
namespace ProjectVisibility {

// Starts a change and answers true; false (nothing happens) when the project's team id does not
// parse, the value is already the requested one, or a change of this project is being pushed.
bool apply(Project *project, bool makePrivate, ModelContext &context, std::function<void()> succeeded,
           std::function<void()> failed, BackendClient &client = backendClient());
// Whether a change of the project is being pushed (process-wide).
bool isInFlight(const QUuid &projectID);

}  // namespace ProjectVisibility
