#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has put a frame on screen (after the paint and the flush that an expose
// or an update asked for) for which `shown` holds; `shown` absent: the first frame. Until then the
// watch delivers those two events itself, so filters installed on the window (or its native window)
// before the watch do not see them: make it with the window.
void afterFirstFrame(QWidget *window, std::function<void()> then, std::function<bool()> shown = {});
