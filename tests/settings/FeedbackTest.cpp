/*
 * Checks the feedback form from its plain draft up to the settings window. The first two tests
 * drive a draft directly: it builds the request fields, decides when a request id may be reused,
 * and turns failures into shown text. The last test works through the window, where picking a
 * segment or typing into the composer lands in the same kind of draft. Showing the section again
 * resets that draft, so texts must be read before the user leaves it.
 */
#include "LanguageGuard.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/Graphemes.h"
#include "platform/MemorySecretStore.h"
#include "platform/Tr.h"
#include "settings/FeedbackComposer.h"
#include "settings/FeedbackDraft.h"
#include "settings/SettingsWindow.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedbackDraft, RequestIdSurvivesOnlyUnchangedRetries) {
  FeedbackDraft d;
  d.category = QStringLiteral("问题反馈");
  d.title = QStringLiteral("  Crash\n");
  d.details = QStringLiteral("On open");
  const QJsonObject first = d.beginAttempt(QStringLiteral("1.0 (7)"));
  EXPECT_EQ(first.value(QStringLiteral("p_title")).toString(), QStringLiteral("Crash"));
  EXPECT_EQ(first.value(QStringLiteral("p_platform")).toString(), QStringLiteral("Mac"));
  EXPECT_EQ(first.value(QStringLiteral("p_version")).toString(), QStringLiteral("1.0 (7)"));
  const QString id = first.value(QStringLiteral("p_id")).toString();

  d.title = QStringLiteral("Crash \u3000");  // only white space at the ends changed
  // The version is empty here but was given in the first call, and the id still holds: it follows
  // the category and the trimmed texts, not the version.
  EXPECT_EQ(d.beginAttempt({}).value(QStringLiteral("p_id")).toString(), id);
  d.category = QStringLiteral("功能建议");
  const QString second = d.beginAttempt({}).value(QStringLiteral("p_id")).toString();
  EXPECT_NE(second, id);
  // Starting over clears the title but leaves the category as picked; the new id is seen at the
  // next attempt.
  d.startOver();
  EXPECT_TRUE(d.title.isEmpty());
  EXPECT_EQ(d.category, QStringLiteral("功能建议"));
  d.title = QStringLiteral("t");
  d.details = QStringLiteral("d");
  EXPECT_NE(d.beginAttempt({}).value(QStringLiteral("p_id")).toString(), second);
}

TEST(FeedbackDraft, SubmitNeedsTextsLimitsCountCharactersAndFailuresHaveTwoTexts) {
  FeedbackDraft d;
  d.title = QStringLiteral("   ");
  d.details = QStringLiteral("x");
  EXPECT_FALSE(d.canSubmit());
  d.title = QStringLiteral("t");
  d.details = QStringLiteral("\n\n");
  EXPECT_FALSE(d.canSubmit());
  d.details = QStringLiteral("d");
  EXPECT_TRUE(d.canSubmit());

  // The limit counts what a reader sees as one character. The emoji with its skin tone is two code
  // points and four UTF-16 units, so 160 of them take 640 units, and a cut by units would keep
  // just 40.
  EXPECT_EQ(Graphemes::first(QString(200, u'a'), 160).size(), 160);
  QString emoji;
  for (int i = 0; i < 170; ++i) emoji += QStringLiteral("👍🏽");
  const QString cut = Graphemes::first(emoji, 160);
  EXPECT_EQ(cut, emoji.left(160 * QStringLiteral("👍🏽").size()));
  // An empty build number still leaves its parentheses.
  EXPECT_EQ(FeedbackDraft::versionText(QStringLiteral("1.2"), QString()), QStringLiteral("1.2 ()"));

  // The server's own sentence is shown, closed with a full stop; the missing sign-in below gets
  // the general text instead.
  EXPECT_EQ(FeedbackDraft::failureText(std::make_exception_ptr(
                BackendError(BackendError::Kind::http, QStringLiteral("提交较频繁，请一小时后再试"), QStringLiteral("P0001"), 400))),
            QStringLiteral("提交较频繁，请一小时后再试。"));
  EXPECT_EQ(FeedbackDraft::failureText(std::make_exception_ptr(BackendError::notSignedIn())),
            QStringLiteral("暂时未能确认提交，请重试。你的内容仍保留在这里。"));
}

// The first category goes out as its key in every language, a picked one as its shown text; the
// form starts over when the user comes back to the section.
TEST(FeedbackComposer, FirstCategoryIsTheKeyAndComingBackStartsOver) {
  // English makes the shown text differ from its Chinese key, which the inequality further down
  // relies on.
  LanguageGuard english(AppLanguage::english);
  MemorySecretStore secrets;
  BackendClient client(DeploymentConfig{}, &secrets, Clock::system());
  SettingsWindow::Inputs in;
  in.client = &client;
  in.demoMode = true;
  in.section = SettingsSections::Section::feedback;
  SettingsWindow window(in);
  auto *composer = window.findChild<FeedbackComposer *>();
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->draft().category, QStringLiteral("问题反馈"));
  EXPECT_EQ(composer->categories()->selection().toString(), qvtr("问题反馈"));
  // Segments count from zero, so this picks the second category.
  composer->categories()->pickSegment(1);
  EXPECT_EQ(composer->draft().category, qvtr("功能建议"));
  EXPECT_NE(composer->draft().category, QStringLiteral("功能建议"));
  composer->titleField()->setText(QStringLiteral("Crash on open"));
  composer->setDetails(QStringLiteral("Steps"));

  window.showSection(SettingsSections::Section::general);
  window.showSection(SettingsSections::Section::feedback);
  EXPECT_EQ(composer->draft().category, QStringLiteral("问题反馈"));
  EXPECT_EQ(composer->categories()->selection().toString(), qvtr("问题反馈"));
  EXPECT_TRUE(composer->titleField()->text().isEmpty());
  EXPECT_TRUE(composer->draft().details.isEmpty());
  EXPECT_FALSE(composer->submitButton()->isEnabled());
}

}  // namespace
