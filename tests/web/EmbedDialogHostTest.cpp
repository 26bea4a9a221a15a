// The dialog host: each request kind shown in the window's sheet stack and answered once.
#include "ui/AlertCard.h"
#include "ui/ContextMenuController.h"
#include "ui/SettingsButton.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "web/EmbedDialogHost.h"
#include "web/EmbedNativeDialogs.h"
#include "web/UrlImageViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include "BuildPaths.h"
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
  auto *viewer = qobject_cast<UrlImageViewer *>(top());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->counterText(), QStringLiteral("1 / 1"));
  // Closing the sheet without a choice answers null.
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"i\",null])")));
  EXPECT_FALSE(store.request());

  // A page's menu opens in the window.
  store.handle(message(R"({"kind":"menu","id":"m","items":[{"label":"Copy","copy":"x"},{"divider":true},{"label":"Delete","id":"d","destructive":true}]})"), &page);
  EXPECT_TRUE(dialogs->menus()->isOpen());
  dialogs->menus()->close();
}

TEST(EmbedPickFilter, LabelAndPrefixOnlyAnyCase) {
  const QList<EmbedNativeDialogs::Item> items{
      {QStringLiteral("x1"), QStringLiteral("alpha")},
      {QStringLiteral("x2"), QStringLiteral("Beta"), QStringLiteral("Folder")},
      {QStringLiteral("alpha-id"), QStringLiteral("Gamma"), std::nullopt, QStringLiteral("alpha trailing")},
  };
  const struct {
    const char *query;
    QStringList ids;
  } cases[] = {
      {" A\t", {QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("alpha-id")}},  // "a" is in every label
      {"alp", {QStringLiteral("x1")}},     // not the id or trailing text of the third
      {"folder", {QStringLiteral("x2")}},  // the prefix counts
      {"  ", {QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("alpha-id")}},
      {"zeta", {}},
  };
  for (const auto &c : cases) {
    QStringList ids;
    for (const auto &item : EmbedDialogHost::filterPickItems(items, QString::fromUtf8(c.query))) ids.append(item.id);
    EXPECT_EQ(ids, c.ids) << c.query;
  }
}

TEST_F(EmbedDialogHostTest, PickSearchFromSevenItemsAndItsEmptyText) {
  auto pick = [this](int count) {
    QString items;
    for (int i = 0; i < count; ++i) items += QStringLiteral(R"(%1{"id":"i%2","label":"Item %2"})").arg(i ? QStringLiteral(",") : QString()).arg(i);
    store.handle(message(QStringLiteral(R"({"kind":"pick","id":"k%1","title":"Move","items":[%2]})").arg(count).arg(items).toUtf8().constData()), &page);
  };
  pick(6);
  ASSERT_NE(top(), nullptr);
  EXPECT_EQ(top()->findChild<TextField *>(), nullptr);
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  pick(7);
  ASSERT_NE(top(), nullptr);
  auto *search = top()->findChild<TextField *>();
  ASSERT_NE(search, nullptr);
  auto *list = top()->findChild<QListWidget *>();
  search->setText(QStringLiteral("item 6"));
  ASSERT_EQ(list->count(), 1);
  search->setText(QStringLiteral("nothing"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("没有匹配的项目"));
  emit list->itemClicked(list->item(0));  // the empty text answers nothing
  EXPECT_TRUE(store.request());
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
}

TEST(UrlImageViewer, StepsWrapEscapeClosesAndOnlyWebImagesAreFetched) {
  int closed = 0;
  UrlImageViewer viewer({QUrl(QStringLiteral("https://x.example/a.png")), QUrl(QStringLiteral("file:///etc/passwd")),
                         QUrl(QStringLiteral("https://x.example/c.png"))},
                        7, [&closed] { ++closed; });
  EXPECT_EQ(viewer.index(), 2);  // start clamped into the list
  viewer.step(1);
  EXPECT_EQ(viewer.counterText(), QStringLiteral("1 / 3"));
  viewer.step(-1);
  EXPECT_EQ(viewer.index(), 2);
  QTest::keyClick(&viewer, Qt::Key_Left);
  EXPECT_EQ(viewer.index(), 1);
  QTest::keyClick(&viewer, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_FALSE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("data:image/png;base64,AAAA"))));
  EXPECT_TRUE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("http://127.0.0.1/a.png"))));
}

TEST(UrlImageViewer, ShowsAnImageServedOverHttp) {
  QImage source(300, 200, QImage::Format_RGB32);
  source.fill(QColor(220, 120, 40));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "PNG");
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    QTcpSocket *socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, png] {
      socket->readAll();
      const QByteArray status = socket->property("served").toBool() ? QByteArray() : QByteArray("x");
      socket->setProperty("served", true);
      if (status.isEmpty()) return;
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(png.size()) + "\r\n\r\n" + png);
      socket->disconnectFromHost();
    });
  });
  const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.png").arg(server.serverPort()));
  UrlImageViewer viewer({url, QUrl(QStringLiteral("http://127.0.0.1:%1/b.png").arg(server.serverPort()))}, 0, [] {});
  viewer.resize(800, 560);
  viewer.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.hasImage(url); }, 5000));
  const QImage picture = viewer.grab().toImage();
  QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
  picture.save(BuildPaths::binaryDir() + QStringLiteral("/screenshots/web-image-viewer.png"));
  EXPECT_EQ(picture.pixelColor(400, 280), QColor(220, 120, 40));
  EXPECT_LT(picture.pixelColor(5, 5).lightness(), 30);  // the dark backdrop
}

}  // namespace
