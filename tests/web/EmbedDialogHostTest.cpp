// The dialog host: each request kind shown in the window's sheet stack and answered once.
#include "ui/AlertCard.h"
#include "ui/SettingsButton.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "web/EmbedDialogHost.h"
#include "web/EmbedNativeDialogs.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HostPage final : public EmbedPeer {
public:
  QUrl mainFrameUrl() const override { return QUrl(QStringLiteral("https://app.quorvane.example/board-embed")); }
  void runScript(const QString &script) override { scripts.append(script); }
  QStringList scripts;
};

QJsonObject message(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

class EmbedDialogHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    root.resize(800, 600);
    presenter.attachTo(&root);
    host = new SheetHost(&presenter, &root);
    dialogs = new EmbedDialogHost(store, &root);
    root.show();
  }
  QWidget *top() const { return presenter.stack().isEmpty() ? nullptr : presenter.stack().last().content.data(); }
  QWidget root;
  SheetPresenter presenter;
  SheetHost *host = nullptr;
  EmbedNativeDialogs store;
  EmbedDialogHost *dialogs = nullptr;
  HostPage page;
};

TEST_F(EmbedDialogHostTest, PromptPickAndConfirmAnswerOnce) {
  store.handle(message(R"({"kind":"prompt","id":"p","title":"Rename","placeholder":"Name"})"), &page);
  ASSERT_NE(top(), nullptr);
  auto *field = top()->findChild<TextField *>();
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("Night"));
  auto buttons = top()->findChildren<SettingsButton *>();
  ASSERT_EQ(buttons.size(), 2);
  buttons.last()->click();
  ASSERT_EQ(page.scripts.size(), 1);
  EXPECT_TRUE(page.scripts[0].endsWith(QStringLiteral("([\"p\",\"Night\"])")));
  QApplication::processEvents();
  EXPECT_EQ(top(), nullptr);

  store.handle(message(R"({"kind":"pick","id":"k","title":"Move","items":[{"id":"a","label":"A","disabled":true},{"id":"b","label":"B"}],"backLabel":"Back"})"), &page);
  ASSERT_NE(top(), nullptr);
  auto *list = top()->findChild<QListWidget *>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  emit list->itemClicked(list->item(0));  // disabled: nothing
  EXPECT_EQ(page.scripts.size(), 1);
  emit list->itemClicked(list->item(1));
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"k\",\"b\"])")));

  // A confirm replaced by a newer request answers null once; the new one shows.
  store.handle(message(R"({"kind":"confirm","id":"c","title":"Delete?","destructive":true})"), &page);
  ASSERT_TRUE(store.request());
  store.handle(message(R"({"kind":"images","id":"i","title":"","urls":["https://x.example/a.png"]})"), &page);
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"c\",null])")));
  ASSERT_NE(top(), nullptr);
  // Closing the sheet without a choice answers null.
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"i\",null])")));
  EXPECT_FALSE(store.request());
}

}  // namespace
