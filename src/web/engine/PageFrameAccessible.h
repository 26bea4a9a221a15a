#pragma once

class QWebEngineView;

// The widget the engine draws a page in takes the keys for its view (the view's focus proxy),
// and the engine puts it on the accessibility bus as a nameless filler. This keeps it read as the
// page's frame: a named group (the view's accessible name, else the page's title) whose children
// are the page's content. A frame the engine puts in later (a restarted page process) is read the
// same way.
namespace PageFrameAccessible {
void follow(QWebEngineView *view);
}
