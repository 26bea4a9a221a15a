#include "richtext/RichTextPalette.h"

#include "ui/MacTheme.h"
#include "ui/Theme.h"

#include <QMutex>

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
  return forAppearance(Theme::instance().isDark());
}

void RichTextPalette::setProvider(std::function<RichTextPalette()> provider) {
  QMutexLocker lock(&providerLock);
  providerSlot() = std::move(provider);
}
