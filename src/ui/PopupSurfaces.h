#pragma once

// Top-level pop-ups on Wayland, where a window cannot be placed in global coordinates: menus,
// tooltips and the floating card open attached to their parent's surface, where they belong.
// Qt's Wayland client makes a menu a grabbing xdg_popup only with an input serial in hand; a
// menu opened before any input reached the application (by an assistive action, or by the keys
// on a seat that sent none) became a window of its own that the compositor put anywhere. Every
// such pop-up is shown as a positioned popup of its transient parent instead (no grab: the
// application's own popup mode still takes the keys and outside clicks), and one without a
// transient parent gets the active window (else the first visible normal window). Elsewhere
// nothing changes.
namespace PopupSurfaces {

// Starts it for the application; later calls do nothing.
void install();

}  // namespace PopupSurfaces
