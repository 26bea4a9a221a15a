#include "library/ProjectSave.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/Tr.h"

ProjectForm ProjectForm::of(const Project &project, const QDateTime &fallbackDate) {
  ProjectForm form;
  form.name = project.name();
  form.client = project.client();
  form.type = project.type();
  form.orientation = project.orientation();
  form.date = project.shootingDate().value_or(fallbackDate);
  return form;
}

namespace ProjectSave {

namespace {

void saveStore(Environment &env) {
  if (env.save)
    env.save();
  else
    env.context.save();
}

QDateTime now(Environment &env) { return env.now ? env.now() : QDateTime::currentDateTimeUtc(); }

QString storeFailure(const std::exception &error) {
  const auto *store = dynamic_cast<const StoreError *>(&error);
  const QString description = store ? store->message() : QString::fromUtf8(error.what());
  return qvtr("本机保存失败，请重试：%@", description);
}

std::optional<QString> trimmedOrNone(const QString &text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

}  // namespace

QString trimSpacesAndTabs(const QString &text) { return ModelText::trimmedBlanks(text); }

bool canSave(const QString &name) { return !trimSpacesAndTabs(name).isEmpty(); }

Outcome create(Environment &env, const ProjectForm &form, const QList<StoryboardTableImport::Row> &rows) {
  Outcome out;
  const QString name = trimSpacesAndTabs(form.name);
  if (name.isEmpty()) return out;
  const std::optional<QUuid> user = env.currentUser ? env.currentUser() : std::nullopt;
  if (!user) {
    out.error = qvtr("请先登录后再创建项目，当前填写的内容会保留。");
    return out;
  }
  const QDateTime created = now(env);
  auto project = std::make_unique<Project>(name, form.type, form.orientation, trimSpacesAndTabs(form.client),
                                           form.date, created);
  project->setOwnerID(user->toString(QUuid::WithoutBraces).toLower());
  // The account may have changed since the sheet read it: never file the project under another.
  const std::optional<QUuid> still = env.currentUser ? env.currentUser() : std::nullopt;
  if (still != user) {
    out.error = qvtr("账号已切换，请返回后重新创建。当前填写的内容会保留。");
    return out;
  }
  Project *p = env.context.insert(std::move(project));
  qint64 order = 0;
  for (const StoryboardTableImport::Row &row : rows) {
    const ShotInput input = row.makeShotInput();
    auto shot = std::make_unique<Shot>(++order, input.shotNumber, input.size, input.movement, input.focalLength,
                                       trimmedOrNone(input.shootingTime), trimmedOrNone(input.shootingScene),
                                       input.content, input.dialogue, ShotInput::parseDuration(input.durationText),
                                       input.note, std::nullopt, input.tags, ShotStatus::pending, std::nullopt,
                                       now(env), true);
    shot->setProject(p);
    env.context.insert(std::move(shot));
  }
  p->setNeedsSync(true);
  try {
    saveStore(env);
  } catch (const std::exception &error) {
    env.context.deleteObject(p);
    out.error = storeFailure(error);
    return out;
  }
  out.project = p;
  return out;
}

Outcome update(Environment &env, Project *project, const ProjectForm &form) {
  Outcome out;
  if (!project || !project->isLive()) return out;
  const QString name = trimSpacesAndTabs(form.name);
  if (name.isEmpty()) return out;
  const ProjectForm before = ProjectForm::of(*project, QDateTime());
  const std::optional<QDateTime> beforeDate = project->shootingDate();
  const QString beforeOrientation = project->orientationRawValue();
  const QDateTime beforeUpdated = project->updatedAt();
  const bool beforeNeedsSync = project->needsSync();
  const UnsyncedFields beforeFields = project->unsyncedFields();

  project->setName(name);
  project->setClient(trimSpacesAndTabs(form.client));
  project->setType(form.type);
  project->setOrientation(form.orientation);
  project->setShootingDate(form.date);
  project->setUpdatedAt(now(env));
  project->setNeedsSync(true);
  try {
    saveStore(env);
  } catch (const std::exception &error) {
    project->setName(before.name);
    project->setClient(before.client);
    project->setType(before.type);
    project->setOrientationRawValue(beforeOrientation);
    project->setShootingDate(beforeDate);
    project->setUpdatedAt(beforeUpdated);
    // The values put back are not edits: the fields waiting for a push are those waiting before.
    project->setUnsyncedFields(beforeFields);
    project->setNeedsSync(beforeNeedsSync);
    out.error = storeFailure(error);
    return out;
  }
  out.project = project;
  return out;
}

}  // namespace ProjectSave
