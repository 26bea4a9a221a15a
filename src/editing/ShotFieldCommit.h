#pragma once

#include <QList>
#include <QPointer>
#include <QUuid>
#include <chrono>

class ModelContext;
class Project;
class Shot;

// The commit end of the road of one edit. A cell edit writes the model and the store at once
// (the project recorded as locally written, the shot stamped and marked for sync, saved) and
// schedules the push of that shot 0.7 s after its last edit: the delay holds back the push, never
// the save, so a value the view shows is in the store whatever stops the process. Waiting pushes
// belong to no view; flushPendingCommits() starts them at once (at quit, window close, sign-out
// and before the store changes hands). Main thread only.
namespace ShotFieldCommit {

inline constexpr std::chrono::milliseconds kCommitDelay{700};

// Saves the edit now (as markShotEdited, without the push), cancels the shot's waiting push and
// schedules a new one after the delay.
void scheduleShotCommit(Shot *shot, ModelContext &context);
// Commits one shot now: touch the project, updatedAt now, needsSync, save (failure ignored), then a
// push on the next turn of the event loop. A shot no longer live is left alone.
void markShotEdited(Shot *shot, ModelContext &context);
// The same for several shots with one save of the store; the shots no longer live are left out.
void markShotsEdited(const QList<QPointer<Shot>> &shots, ModelContext &context);
// Records now as the latest local write of the project (nothing for none).
void touchProject(const Project *project);

// Starts every waiting push now; answers how many ran.
int flushPendingCommits();
// Drops the waiting commits of `context` without running them (the context is going away after
// its own flush) or all of them.
void discardPendingCommits(const ModelContext *context = nullptr);
bool hasPendingCommit(const QUuid &shotID);
int pendingCommitCount();

// The debounce delay (tests shorten it).
void setCommitDelay(std::chrono::milliseconds delay);
std::chrono::milliseconds commitDelay();

}  // namespace ShotFieldCommit
