#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has put a frame on screen (after the paint and the flush that an expose
// or an update asked for) for which `shown` holds; `shown` absent: the first frame.
void afterFirstFrame(QWidget *window, std::function<void()> then, std::function<bool()> shown = {});
