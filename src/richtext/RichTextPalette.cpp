#include "richtext/RichTextPalette.h"

#include "ui/MacTheme.h"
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
  using MacTheme::Role;
  RichTextPalette p;
  p.dark = dark;
  p.textPrimary = MacTheme::color(Role::textPrimary, dark);
  p.textSecondary = MacTheme::color(Role::textSecondary, dark);
  p.textTertiary = MacTheme::color(Role::textTertiary, dark);
  p.surface = MacTheme::color(Role::surface, dark);
  p.border = MacTheme::color(Role::border, dark);
  p.fillSelected = MacTheme::color(Role::fillSelected, dark);
  p.fillHover = MacTheme::color(Role::fillHover, dark);
  p.accent = MacTheme::color(Role::accent, dark);
  return p;
}

RichTextPalette RichTextPalette::current() {
  {
    QMutexLocker lock(&providerLock);
    if (const auto &provider = providerSlot()) return provider();
  }
  // Renderers may run off the main thread: they read the appearance last seen on it, and only
  // the main thread touches the theme object.
  static std::atomic<bool> lastDark{false};
  QCoreApplication *app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread()) lastDark = Theme::instance().isDark();
  return forAppearance(lastDark);
}

void RichTextPalette::setProvider(std::function<RichTextPalette()> provider) {
  QMutexLocker lock(&providerLock);
  providerSlot() = std::move(provider);
}
