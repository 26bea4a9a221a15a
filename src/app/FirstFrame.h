#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has put a frame on screen (after the paint and the flush that an expose
// or an update asked for) for which `shown` held when that event came; `shown` absent: the first
// frame. The watch only observes: every event goes on as it would without it, and `then` runs in a
// queued call once the event's delivery (its paint and flush) has returned.
void afterFirstFrame(QWidget *window, std::function<void()> then, std::function<bool()> shown = {});
