/*
 * Builds the colour set for light or dark and decides which one is in effect. current() asks the
 * provider first, if one is set; otherwise it builds a palette from the last known dark flag. The
 * provider slot is shared by all threads and used under providerLock.
 */
#include "richtext/RichTextPalette.h"

#include "ui/ThemeColors.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <atomic>

namespace {

QMutex providerLock;
std::function<RichTextPalette()> &providerSlot() {
  static std::function<RichTextPalette()> provider;
  return provider;
}

}  // namespace

RichTextPalette RichTextPalette::forAppearance(bool dark) {
  using ThemeColors::Role;
  RichTextPalette p;
  p.dark = dark;
  p.textPrimary = ThemeColors::color(Role::textPrimary, dark);
  p.textSecondary = ThemeColors::color(Role::textSecondary, dark);
  p.textTertiary = ThemeColors::color(Role::textTertiary, dark);
  p.surface = ThemeColors::color(Role::surface, dark);
  p.border = ThemeColors::color(Role::border, dark);
  p.fillSelected = ThemeColors::color(Role::fillSelected, dark);
  p.fillHover = ThemeColors::color(Role::fillHover, dark);
  p.accent = ThemeColors::color(Role::accent, dark);
  return p;
}

RichTextPalette RichTextPalette::current() {
  {
    QMutexLocker lock(&providerLock);
    // The provider runs with the lock held, so it must not call current() or setProvider() itself:
    // this mutex is not recursive.
    if (const auto &provider = providerSlot()) return provider();
  }
  // Renderers may run off the main thread: they read the appearance last seen on it, and only
  // the main thread touches the theme object.
  static std::atomic<bool> lastDark{false};
  QCoreApplication *app = QCoreApplication::instance();
  // Until the main thread has passed here once, other threads get the light palette.
  if (app && QThread::currentThread() == app->thread()) lastDark = Theme::instance().isDark();
  return forAppearance(lastDark);
}

void RichTextPalette::setProvider(std::function<RichTextPalette()> provider) {
  QMutexLocker lock(&providerLock);
  providerSlot() = std::move(provider);
}
