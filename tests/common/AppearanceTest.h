#pragma once

#include "platform/Preferences.h"
#include "ui/Theme.h"

#include <QString>
#include <gtest/gtest.h>
#include <string_view>

// A picture test run once per appearance (its parameter, "light" or "dark"): the kit's theme is
// installed and switched to it before each test and put back to `restoreTo` after it.
class AppearanceTest : public ::testing::TestWithParam<const char *> {
protected:
  explicit AppearanceTest(const char *restoreTo = "system") : m_restoreTo(restoreTo) {}

  void SetUp() override {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(GetParam()));
    Theme::instance().refresh();
    dark = std::string_view(GetParam()) == "dark";
  }
  void TearDown() override {
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(m_restoreTo));
    Theme::instance().refresh();
  }
  // The appearance's name ("light" or "dark"), for picture names.
  static QString look() { return QString::fromLatin1(GetParam()); }

  bool dark = false;

private:
  const char *m_restoreTo;
};
