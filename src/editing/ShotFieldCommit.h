#pragma once

#include <QUuid>
#include <chrono>

class ModelContext;
class Project;
class Shot;

// The commit end of the road of one edit. A cell edit writes the model at once, sets needsSync and
// schedules a commit of that shot; the commit, 0.7 s after the shot's last edit, records the
// project as locally written (the realtime feed drops the echo), stamps the shot, saves and hands
// it to the shot sync. Waiting commits belong to no view; flushPendingCommits() runs them at once
// (at quit, window close, sign-out and before the store changes hands), so nothing typed is lost.
// Main thread only.
namespace ShotFieldCommit {

inline constexpr std::chrono::milliseconds kCommitDelay{700};

// Cancels the shot's waiting commit and schedules a new one after the delay.
void scheduleShotCommit(Shot *shot, ModelContext &context);
// Commits one shot now: touch the project, updatedAt now, needsSync, save (failure ignored), then a
// push on the next turn of the event loop. A shot no longer live is left alone.
void markShotEdited(Shot *shot, ModelContext &context);
// Records now as the latest local write of the project (nothing for none).
void touchProject(const Project *project);

// Runs every waiting commit now (markShotEdited); answers how many ran.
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
