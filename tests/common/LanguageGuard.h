#pragma once

#include "platform/LanguagePreferences.h"

// Switches the interface language for one test and back to Simplified Chinese at its end.
struct LanguageGuard {
  explicit LanguageGuard(AppLanguage language) { use(language); }
  ~LanguageGuard() { use(AppLanguage::simplified); }
  LanguageGuard(const LanguageGuard &) = delete;
  LanguageGuard &operator=(const LanguageGuard &) = delete;

  static void use(AppLanguage language) {
    LanguagePreferences::shared().setSelection(language);
    LanguagePreferences::shared().applyTranslations();
  }
};
