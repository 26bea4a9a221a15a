// The settings window on a real display server (Weston, a bare X server, each at 1x and 2x): drawn
// whole where it is, and the language picker's list opened by the keys under its face, inside the
// window, as the server's picture of the screen shows.
#include "Pictures.h"
#include "TestDisplay.h"

#include "settings/SettingsWindow.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/SettingsPicker.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SettingsOnDisplay, WindowAndLanguageListWhereTheyBelong) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  SettingsWindow::Inputs in;
  in.demoMode = true;
  SettingsWindow window(in);
  window.resize(860, 640);
  QWidget *corner = TestDisplay::markCorner(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(Pictures::settle());
  const QString label = TestDisplay::label();
  EXPECT_GT(TestDisplay::partShown(corner, &window, TestDisplay::kMark, QStringLiteral("settings-") + label), 0.95);

  SettingsPicker *language = window.languagePicker();
  ASSERT_NE(language, nullptr);
  language->setFocus();
  QTest::keyClick(language, Qt::Key_Space);
  ASSERT_TRUE(language->isOpen());
  ASSERT_TRUE(Pictures::settle());
  QWidget *list = language->handle()->panel();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->window(), &window);  // inside the window, not a window of its own
  const QRect face(language->mapTo(&window, QPoint(0, 0)), language->size());
  const QRect listRect(list->mapTo(&window, QPoint(0, 0)), list->size());
  EXPECT_GT(listRect.top(), face.top());
  EXPECT_LE(std::abs(listRect.left() - face.left()), 24);  // under the face, give or take its shadow
  EXPECT_GT(TestDisplay::partShown(corner, list, TestDisplay::kMark, QStringLiteral("settings-language-") + label), 0.9);
  language->closeMenu();
  EXPECT_TRUE(TestDisplay::hideAndWaitGone(&window, TestDisplay::kMark));
}

}  // namespace
