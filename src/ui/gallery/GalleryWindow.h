#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

// Every kit component on one page: controls in their states, menus, lists, pickers and cards as
// they look when open, and an overlay page with a sheet, an alert, a context menu, a popover and a
// hover tip actually presented.
namespace Gallery {

std::unique_ptr<QWidget> buildComponentsPage();
std::unique_ptr<QWidget> buildOverlaysPage();

// Sets "mac.appearance" to light or dark and installs the theme.
void applyAppearance(bool dark);

// Switches the appearance ("mac.appearance"), builds a page, lets it settle and grabs it;
// `inspect` sees the settled page before it goes.
QImage render(bool dark, bool overlays, const std::function<void(QWidget &)> &inspect = {});

}  // namespace Gallery
