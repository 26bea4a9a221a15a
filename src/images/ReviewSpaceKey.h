#pragma once

class QKeyEvent;
class QWidget;

// Whether a key press is the plain Space that opens the quick review from a shot view: Space
// without Shift, Control, Alt or Meta, not repeated, in the active window `window`, with no popup,
// no floating panel or tip of the kit (PopupLayer::kFloatingLevel) and no other modal window up,
// no text input focused, and `suppress` false.
bool isReviewSpaceKey(const QKeyEvent &event, const QWidget *window, bool suppress);
