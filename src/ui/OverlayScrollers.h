#pragma once

class QAbstractScrollArea;

// Keeps a scroll area on the kit's thin overlay scroll bars that hide when not scrolling,
// whatever the desktop's setting (the application style supplies the look; this makes a scroll
// area that carries its own style or policies follow it). Safe on any widget.
namespace OverlayScrollers {
void apply(QAbstractScrollArea *area);
}
