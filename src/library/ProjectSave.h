#pragma once

#include "import/StoryboardTableImport.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class ModelContext;
class Project;

// What the project sheet's form holds.
struct ProjectForm {
  QString name;
  QString client;
  ProjectType type = ProjectType::ad;
  ProjectOrientation orientation = ProjectOrientation::landscape;
  QDateTime date;
  bool operator==(const ProjectForm &) const = default;

  // The project's values (an unknown orientation reads as landscape; without a shooting date the
  // date stays `fallbackDate`).
  static ProjectForm of(const Project &project, const QDateTime &fallbackDate);
};

// Creating and updating a project in the local store from the sheet's form. Main thread only; the
// push to the backend follows separately.
namespace ProjectSave {

// Spaces and tabs trimmed at both ends (line breaks stay).
QString trimSpacesAndTabs(const QString &text);
// The name holds something besides spaces and tabs.
bool canSave(const QString &name);

// How a save reaches the store and the account; tests replace its members.
struct Environment {
  ModelContext &context;
  // The signed-in user now (none when signed out).
  std::function<std::optional<QUuid>()> currentUser;
  // Saves the context; throws on failure. Unset: ModelContext::save().
  std::function<void()> save;
  // Now. Unset: the current time.
  std::function<QDateTime()> now;
};

struct Outcome {
  QPointer<Project> project;     // the saved project on success
  std::optional<QString> error;  // the message for the sheet's error card on failure
};

// A new project with one shot per row. On any failure nothing stays in the context and the
// message asks to sign in, reports an account change, or names the store's failure.
Outcome create(Environment &env, const ProjectForm &form, const QList<StoryboardTableImport::Row> &rows);
// Writes the form into the project. When the store refuses, the project gets its former values
// back (nothing unsaved is left on it) and the message names the failure.
Outcome update(Environment &env, Project *project, const ProjectForm &form);

}  // namespace ProjectSave
