#pragma once

#include <QString>
#include <exception>

class ModelContext;

// Small helpers of the members and team views.
namespace TeamTasks {

// The text a view shows for a failure (a sync error's message, a backend error's message, ...).
QString describe(const std::exception_ptr &error);
// Saves the store; a failure is written to the console and otherwise ignored.
void saveQuietly(ModelContext &context, const char *operation);
// Puts a link on the clipboard and marks it handled, so the clipboard watcher does not offer it.
void copyLink(const QString &link);

}  // namespace TeamTasks
