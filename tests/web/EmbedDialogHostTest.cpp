// The dialog host: each request kind shown in the window's sheet stack and answered once.
#include "Pictures.h"
#include "ui/AlertCard.h"
#include "ui/ContextMenuController.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "web/EmbedDialogHost.h"
#include "web/EmbedNativeDialogs.h"
#include "web/UrlImageViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QScreen>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include "BuildPaths.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows requests as sheets in a real window and checks what the page is told, then tests the image
// viewer alone. A JSON message goes straight to the store, the dialog host puts a sheet on the
// presenter's stack, the test works its controls, and the answer is appended to the page's
// scripts. Tests that open several sheets run the event loop between them so that a closed one can
// leave the stack. The viewer tests that fetch pictures use a TCP server in the same thread, so
// they too need the event loop to turn.
class HostPage final : public EmbedPeer {
public:
  QUrl mainFrameUrl() const override { return QUrl(QStringLiteral("https://app.quorvane.example/board-embed")); }
  void runScript(const QString &script) override { scripts.append(script); }
  QStringList scripts;
};

QJsonObject message(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

class EmbedDialogHostTest : public ::testing::Test {
protected:
  // The presenter is attached to the window before the sheet host and the dialog host are built,
  // and the window is shown last, at a fixed size.
  void SetUp() override {
    root.resize(800, 600);
    presenter.attachTo(&root);
    host = new SheetHost(&presenter, &root);
    dialogs = new EmbedDialogHost(store, &root);
    root.show();
  }
  // Null when no sheet is open. Look it up again after each request, since a new sheet has new
  // content.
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
  top()->findChild<DialogPrimaryButton *>()->click();
  // The answer is sent during the click itself, before any events are processed; the sheet's
  // removal is checked only after the loop has run.
  ASSERT_EQ(page.scripts.size(), 1);
  // Only the end of the script is compared, so these tests do not fix how the call in front of the
  // arguments is written.
  EXPECT_TRUE(page.scripts[0].endsWith(QStringLiteral("([\"p\",\"Night\"])")));
  QApplication::processEvents();
  EXPECT_EQ(top(), nullptr);

  store.handle(message(R"({"kind":"pick","id":"k","title":"Move","items":[{"id":"a","label":"A","disabled":true},{"id":"b","label":"B"}],"backLabel":"Back"})"), &page);
  ASSERT_NE(top(), nullptr);
  const auto rows = top()->findChildren<EmbedPickRow *>();
  ASSERT_EQ(rows.size(), 2);
  rows[0]->click();  // disabled: nothing
  EXPECT_EQ(page.scripts.size(), 1);
  rows[1]->click();
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"k\",\"b\"])")));

  // A confirm replaced by a newer request answers null once; the new one shows.
  store.handle(message(R"({"kind":"confirm","id":"c","title":"Delete?","destructive":true})"), &page);
  ASSERT_TRUE(store.request());
  store.handle(message(R"({"kind":"images","id":"i","title":"","urls":["https://x.example/a.png"]})"), &page);
  // Being replaced answers null, even for a confirm, which differs from the false that a confirm
  // closed by the user gives.
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"c\",null])")));
  ASSERT_NE(top(), nullptr);
  auto *viewer = qobject_cast<UrlImageViewer *>(top());
  ASSERT_NE(viewer, nullptr);
  // The counter starts at one, while index() starts at zero.
  EXPECT_EQ(viewer->counterText(), QStringLiteral("1 / 1"));
  // Closing the sheet without a choice answers null.
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"i\",null])")));
  EXPECT_FALSE(store.request());

  // A page's menu opens in the window.
  store.handle(message(R"({"kind":"menu","id":"m","items":[{"label":"Copy","copy":"x"},{"divider":true},{"label":"Delete","id":"d","destructive":true}]})"), &page);
  EXPECT_TRUE(dialogs->menus()->isOpen());
  // Closed here so that no open menu is left when the window is torn down.
  dialogs->menus()->close();
}

TEST_F(EmbedDialogHostTest, ConfirmButtonsFallBackToOkOrDelete) {
  const struct {
    const char *json;
    QString confirm;
    AlertAction::Role role;
    int key;
    const char *reply;
  } cases[] = {
      {R"({"kind":"confirm","id":"a","title":"Sure?"})", QStringLiteral("好"), AlertAction::Role::normal, Qt::Key_Return,
       "([\"a\",true])"},
      {R"({"kind":"confirm","id":"b","title":"Delete?","destructive":true})", QStringLiteral("删除"),
       AlertAction::Role::destructive, Qt::Key_Escape, "([\"b\",false])"},
      {R"({"kind":"confirm","id":"c","title":"Go?","destructive":true,"confirm":"Go","cancel":"Stay"})", QStringLiteral("Go"),
       AlertAction::Role::destructive, Qt::Key_Enter, "([\"c\",true])"},
  };
  // Without labels of its own a confirm shows 取消 next to 好, or next to 删除 when destructive. Labels
  // from the page win, so the third case reads Stay and Go and keeps the destructive role.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.json);
    store.handle(message(c.json), &page);
    auto *card = qobject_cast<AlertCard *>(top());
    ASSERT_NE(card, nullptr);
    const QList<AlertAction> actions = card->actions();
    // The order is fixed: the cancel action first, the confirming one second.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0].title, QString::fromUtf8(c.json).contains(QStringLiteral("Stay")) ? QStringLiteral("Stay")
                                                                                            : QStringLiteral("取消"));
    EXPECT_EQ(actions[1].title, c.confirm);
    EXPECT_EQ(actions[1].role, c.role);
    // Return and Enter confirm, even for a destructive action, and Escape declines.
    EXPECT_TRUE(card->handleKey(c.key));
    EXPECT_TRUE(page.scripts.last().endsWith(QString::fromUtf8(c.reply)));
    // Lets the answered card leave the stack, so that top() finds the next case's card.
    QApplication::processEvents();
    EXPECT_FALSE(store.request());
  }
}

// A confirmation closed by the sheet stack without a button answers the page once, declined.
TEST_F(EmbedDialogHostTest, ConfirmClosedWithoutAButtonAnswersFalse) {
  store.handle(message(R"({"kind":"confirm","id":"q","title":"Sure?"})"), &page);
  ASSERT_NE(qobject_cast<AlertCard *>(top()), nullptr);
  const qsizetype before = page.scripts.size();
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  // Exactly one more script: closing the card must not answer a second time on top of the
  // dismissal.
  ASSERT_EQ(page.scripts.size(), before + 1);
  // A confirm closed this way is answered with false, where a prompt, a pick or the images give
  // null.
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"q\",false])"))) << page.scripts.last().toStdString();
  EXPECT_FALSE(store.request());
  EXPECT_EQ(top(), nullptr);
}

TEST_F(EmbedDialogHostTest, PromptAnswersTheTrimmedTextAndNeverABlankOne) {
  store.handle(message(R"({"kind":"prompt","id":"p","title":"重命名","message":"给这张卡片起一个新名字。","placeholder":"名称"})"), &page);
  ASSERT_NE(top(), nullptr);
  auto *field = top()->findChild<TextField *>();
  auto *ok = top()->findChild<DialogPrimaryButton *>();
  ASSERT_TRUE(field && ok);
  EXPECT_EQ(ok->label().text, QStringLiteral("好"));
  // Both ways of accepting are tried on each blank text. The disabled button ignores click(), but
  // Return arrives at the field, so that path has to refuse blank text as well.
  for (const char *blank : {"", "   ", " \t "}) {
    field->setText(QString::fromUtf8(blank));
    EXPECT_FALSE(ok->isEnabled()) << blank;
    QTest::keyClick(field, Qt::Key_Return);
    ok->click();
  }
  EXPECT_TRUE(page.scripts.isEmpty());
  // Refusing blank text leaves the request pending, so the user can go on typing.
  EXPECT_TRUE(store.request());
  field->setText(QStringLiteral("  夜景 "));
  EXPECT_TRUE(ok->isEnabled());
  Pictures::take(root, QStringLiteral("web-prompt-sheet"));
  // The ideographic space U+3000 is trimmed like the tab and the plain space, which leaves just
  // the two characters.
  field->setText(QStringLiteral(" \t夜景\u3000"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(page.scripts.size(), 1);
  EXPECT_TRUE(page.scripts[0].endsWith(QStringLiteral("([\"p\",\"夜景\"])"))) << page.scripts[0].toStdString();

  // Escape, the secondary button and the header's close control answer null.
  const std::function<void(QWidget *)> ways[] = {
      [](QWidget *sheet) { QTest::keyClick(sheet->findChild<TextField *>(), Qt::Key_Escape); },
      [](QWidget *sheet) {
        // The button is found by its text, so the test relies on the default label 取消 for a prompt
        // that names none.
        for (auto *b : sheet->findChildren<GhostButton *>())
          if (b->label().text == QStringLiteral("取消")) b->click();
      },
      [](QWidget *sheet) { sheet->findChild<QAbstractButton *>(QStringLiteral("sheetClose"))->click(); },
  };
  // Each way gets a fresh prompt, because the first answer ends the request.
  for (const auto &way : ways) {
    store.handle(message(R"({"kind":"prompt","id":"q","title":"x"})"), &page);
    ASSERT_NE(top(), nullptr);
    way(top());
    EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"q\",null])")));
    // The id is the same in each round, so the emptied store is what shows that this round's
    // prompt was answered.
    EXPECT_FALSE(store.request());
    QApplication::processEvents();
  }
}

TEST_F(EmbedDialogHostTest, PickRowsDrawIconsAndTheBackButtonNeedsASubtitle) {
  store.handle(message(R"({"kind":"pick","id":"k","title":"移动到","subtitle":"第一场 / 外景","backLabel":"返回上一级",)"
                       R"("items":[{"id":"new","label":"新建分组","icon":"plus"},{"id":"f","label":"参考图","icon":"star","trailing":"12"},)"
                       R"({"id":"s","label":"光线","prefix":"#3","trailing":"8"},{"id":"x","label":"已归档","icon":"folder","disabled":true}]})"),
               &page);
  ASSERT_NE(top(), nullptr);
  const auto rows = top()->findChildren<EmbedPickRow *>();
  ASSERT_EQ(rows.size(), 4);
  const QStringList symbols{rows[0]->symbol(), rows[1]->symbol(), rows[2]->symbol(), rows[3]->symbol()};
  // The icon name "star" comes out as a folder, while plus and folder stay as they are. The third
  // row has a prefix and no icon, and gets no symbol at all.
  EXPECT_EQ(symbols, (QStringList{QStringLiteral("plus"), QStringLiteral("folder"), QString(), QStringLiteral("folder")}));
  EXPECT_FALSE(rows[3]->isEnabled());
  auto *back = top()->findChild<GhostButton *>(QStringLiteral("pickBack"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->label().text.isEmpty());  // a chevron; the label is its tip
  EXPECT_EQ(back->label().symbol, QStringLiteral("chevron.backward"));
  EXPECT_NE(back->findChild<HoverTip *>(), nullptr);
  // A made-up enter event puts the second row into its hover state for the picture without moving
  // the mouse.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(rows[1], &enter);
  Pictures::take(root, QStringLiteral("web-pick-sheet"));
  back->click();
  // Going back is an answer like a choice, with the fixed value __back where an item's id would
  // stand.
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"k\",\"__back\"])")));

  // A back label without a subtitle shows no back button.
  store.handle(message(R"({"kind":"pick","id":"k2","title":"x","backLabel":"Back","items":[{"id":"a","label":"A"}]})"), &page);
  ASSERT_NE(top(), nullptr);
  // The first pick had both a subtitle and a back label; this one has the label alone.
  EXPECT_EQ(top()->findChild<GhostButton *>(QStringLiteral("pickBack")), nullptr);
  top()->findChild<QAbstractButton *>(QStringLiteral("sheetClose"))->click();
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"k2\",null])")));
}

TEST(EmbedPickFilter, LabelAndPrefixOnlyAnyCase) {
  // The fields are id, label, prefix and trailing text. The third item has "alpha" only in its id
  // and trailing text, so a query for it shows whether those are searched.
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
  // The query is trimmed and compared without regard to case, so " A\t" searches for "a". One that
  // is blank after trimming keeps the whole list, in its order.
  for (const auto &c : cases) {
    QStringList ids;
    for (const auto &item : EmbedDialogHost::filterPickItems(items, QString::fromUtf8(c.query))) ids.append(item.id);
    EXPECT_EQ(ids, c.ids) << c.query;
  }
}

TEST_F(EmbedDialogHostTest, PickSearchFromSevenItemsAndItsEmptyText) {
  auto pick = [this](int count) {
    QString items;
    // A comma goes before each item but the first. The number fills both places marked %2, so item
    // 6 has the id i6 and the label Item 6.
    for (int i = 0; i < count; ++i) items += QStringLiteral(R"(%1{"id":"i%2","label":"Item %2"})").arg(i ? QStringLiteral(",") : QString()).arg(i);
    // The temporary UTF-8 bytes live until the end of this statement, which is long enough because
    // message() parses them within it.
    store.handle(message(QStringLiteral(R"({"kind":"pick","id":"k%1","title":"Move","items":[%2]})").arg(count).arg(items).toUtf8().constData()), &page);
  };
  const auto emptyText = [this] {
    for (auto *label : top()->findChildren<KitLabel *>())
      if (label->text() == QStringLiteral("没有匹配的项目")) return true;
    return false;
  };
  pick(6);
  ASSERT_NE(top(), nullptr);
  // Six items are still too few for a search field; the seventh brings it.
  EXPECT_EQ(top()->findChild<TextField *>(), nullptr);
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
  pick(7);
  ASSERT_NE(top(), nullptr);
  auto *search = top()->findChild<TextField *>();
  ASSERT_NE(search, nullptr);
  Pictures::take(root, QStringLiteral("web-pick-search-sheet"));
  search->setText(QStringLiteral("item 6"));
  // Counted right after the text changes, with no event loop in between, so rows that do not match
  // must leave the widget tree at once and not through a deferred deletion.
  ASSERT_EQ(top()->findChildren<EmbedPickRow *>().size(), 1);
  EXPECT_FALSE(emptyText());
  search->setText(QStringLiteral("nothing"));
  EXPECT_TRUE(top()->findChildren<EmbedPickRow *>().isEmpty());
  EXPECT_TRUE(emptyText());
  QTest::keyClick(search, Qt::Key_Return);  // Return picks nothing
  // With no row left there is nothing for Return to choose, so the request stays pending.
  EXPECT_TRUE(store.request());
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("([\"k7\",null])")));
  QApplication::processEvents();

  // No items at all: the empty text and no search field.
  pick(0);
  ASSERT_NE(top(), nullptr);
  // The empty text does not depend on a search: a pick with no items shows it at once.
  EXPECT_EQ(top()->findChild<TextField *>(), nullptr);
  EXPECT_TRUE(emptyText());
  presenter.dismissActionFor(top())();
  QApplication::processEvents();
}

TEST(UrlImageViewer, StepsWrapEscapeClosesAndOnlyWebImagesAreFetched) {
  int closed = 0;
  UrlImageViewer viewer({QUrl(QStringLiteral("https://x.example/a.png")), QUrl(QStringLiteral("file:///etc/passwd")),
                         QUrl(QStringLiteral("https://x.example/c.png"))},
                        7, [&closed] { ++closed; });
  // The start index 7 is past the end of three pictures and becomes 2, the last one.
  EXPECT_EQ(viewer.index(), 2);  // start clamped into the list
  viewer.step(1);
  // Stepping on from the last picture wraps to the first, and the step back from there returns to
  // index 2.
  EXPECT_EQ(viewer.counterText(), QStringLiteral("1 / 3"));
  viewer.step(-1);
  EXPECT_EQ(viewer.index(), 2);
  QTest::keyClick(&viewer, Qt::Key_Left);
  // This is the file address. It keeps its place in the list and in the count although it is not
  // fetchable.
  EXPECT_EQ(viewer.index(), 1);
  QTest::keyClick(&viewer, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  // Just the scheme differs in kind here: file and data addresses are refused, plain http is
  // accepted.
  EXPECT_FALSE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_FALSE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("data:image/png;base64,AAAA"))));
  EXPECT_TRUE(UrlImageViewer::isFetchable(QUrl(QStringLiteral("http://127.0.0.1/a.png"))));
}

QByteArray pngOf(const QImage &image) {
  QByteArray png;
  QBuffer buffer(&png);
  // The buffer writes straight into the byte array, so the encoded picture never touches the disk.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Answers each connection's first request with the PNG bytes `bodyFor` gives for its path.
void servePictures(QTcpServer &server, std::function<QByteArray(const QByteArray &path)> bodyFor) {
  // The handler is tied to the server and ends with it. bodyFor is captured by value because the
  // parameter is gone once this function returns, long before a connection arrives.
  QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, bodyFor] {
    QTcpSocket *socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bodyFor] {
      // A request starting with "GET /a.png HTTP/1.1" splits at its spaces, so the second word is
      // the path.
      const QList<QByteArray> words = socket->readAll().split(' ');
      // The rest of a request may come in a later read, and the mark on the socket keeps that from
      // causing a second response.
      if (words.size() < 2 || socket->property("served").toBool()) return;
      socket->setProperty("served", true);
      // For a path without a picture the bytes may be empty; the response is then still a 200,
      // with length 0.
      const QByteArray body = bodyFor(words.at(1));
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
      // Closes only after the written bytes have gone out, so the body is not cut short.
      socket->disconnectFromHost();
    });
  });
}

TEST(UrlImageViewer, ShowsAnImageServedOverHttp) {
  QImage source(300, 200, QImage::Format_RGB32);
  source.fill(QColor(220, 120, 40));
  const QByteArray png = pngOf(source);
  QTcpServer server;
  // No port is given, so the system picks a free one. The addresses can be built only after this
  // call.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  servePictures(server, [png](const QByteArray &) { return png; });
  const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.png").arg(server.serverPort()));
  UrlImageViewer viewer({url, QUrl(QStringLiteral("http://127.0.0.1:%1/b.png").arg(server.serverPort()))}, 0, [] {});
  viewer.resize(800, 560);
  viewer.show();
  // Server and viewer share this thread, so the wait has to run the event loop for either to make
  // progress.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.hasImage(url); }, 5000));
  const QImage picture = viewer.grab().toImage();
  QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
  picture.save(BuildPaths::binaryDir() + QStringLiteral("/screenshots/web-image-viewer.png"));
  // The source is one flat colour and PNG is lossless, so the pixel in the middle of the window
  // can be compared exactly, whatever the scaling.
  EXPECT_EQ(picture.pixelColor(400, 280), QColor(220, 120, 40));
  EXPECT_LT(picture.pixelColor(5, 5).lightness(), 30);  // the dark backdrop
  EXPECT_FALSE(viewer.isSpinning());
}

// A picture that never comes keeps a turning spinner in its place, the close and step symbols drawn.
TEST(UrlImageViewer, APictureThatDoesNotComeKeepsATurningSpinner) {
  QTcpServer server;  // accepts and never answers
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  const QUrl a(QStringLiteral("http://127.0.0.1:%1/a.png").arg(server.serverPort()));
  const QUrl b(QStringLiteral("http://127.0.0.1:%1/b.png").arg(server.serverPort()));
  UrlImageViewer viewer({a, b}, 0, [] {});
  viewer.resize(800, 560);
  viewer.show();
  // The first frame is the reference for the later ones: the spinner counts as turning once its
  // patch differs from this.
  const QImage first = viewer.grab().toImage();
  EXPECT_TRUE(viewer.isSpinning());
  // Covers 388 to 411 across and 240 to 263 down. Comparing this patch alone keeps changes
  // elsewhere in the window from passing as a turning spinner.
  const QRect spinner(400 - 12, 252 - 12, 24, 24);  // the image area's centre
  EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.grab().toImage().copy(spinner) != first.copy(spinner); }, 5000));
  // The close symbol is inked at the circle's centre, brighter than its fill.
  const QImage now = viewer.grab().toImage();
  QSet<int> greys;
  // Reads one row through the middle of the close circle, which is 34 wide, ends 28 short of the
  // right edge and starts at 48: x from 738 to 771 at y 65.
  for (int x = 800 - 28 - 34; x < 800 - 28; ++x) greys.insert(qGray(now.pixel(x, 48 + 17)));
  // A plain circle would give hardly more than its fill and what lies behind it; a symbol with
  // smoothed edges adds further greys.
  EXPECT_GT(greys.size(), 3);
}



quint32 crc32(const QByteArray &bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // The cast matters where char is signed: the byte 0x89 would otherwise widen to 0xFFFFFF89 and
    // disturb the upper bits.
    crc ^= quint8(c);
    // Subtracting the lowest bit from zero gives all ones or all zeros, so the polynomial is
    // applied only when the bit shifted out is 1, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real PNG of `source` whose header is rewritten to claim `claimed`: a few hundred bytes that a
// reader trusting the header would give a picture of that many pixels.
QByteArray pngClaiming(const QImage &source, QSize claimed) {
  QByteArray png = pngOf(source);
  // Signature (8), IHDR length (4), "IHDR" (4), width and height (4 + 4), ..., its CRC after 13 bytes.
  const auto put32 = [&](qsizetype at, quint32 v) {
    // Writes the highest byte first, as PNG expects: 60000 is 0xEA60 and becomes 00 00 EA 60.
    for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
  };
  put32(16, quint32(claimed.width()));
  put32(20, quint32(claimed.height()));
  // Must come after both writes. The sum covers the chunk's type and its 13 data bytes, 17 from
  // offset 12, and is stored right behind them at 29. With a stale sum a reader could refuse the
  // file for that and not for its size.
  put32(29, crc32(png.mid(12, 17)));
  return png;
}


// Pictures fetched from a page's addresses go through the bounded decoder: one whose header claims
// far more pixels than the bound is refused, and a wide one is decoded no larger than the screen.
TEST(UrlImageViewer, AFetchedPictureIsRefusedOverTheBoundAndDecodedAtMostAtTheScreensSize) {
  // Wider than the screen the test expects to run on, and with a ratio of exactly 80 to 1 for the
  // shape check below.
  QImage wide(4000, 50, QImage::Format_RGB32);
  wide.fill(QColor(40, 160, 90));
  QImage small(16, 16, QImage::Format_Grayscale8);
  small.fill(Qt::black);
  // The claim comes to 3.6 billion pixels, about 14 GB at four bytes each, while the file behind
  // it holds 16 by 16.
  const QHash<QByteArray, QByteArray> bodies{{"/huge.png", pngClaiming(small, QSize(60000, 60000))},
                                             {"/wide.png", pngOf(wide)}};
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  servePictures(server, [bodies](const QByteArray &path) { return bodies.value(path); });
  const QUrl huge(QStringLiteral("http://127.0.0.1:%1/huge.png").arg(server.serverPort()));
  const QUrl wideUrl(QStringLiteral("http://127.0.0.1:%1/wide.png").arg(server.serverPort()));
  // Fetched in order from the one shown: the huge one first, then the wide one.
  UrlImageViewer viewer({huge, wideUrl}, 0, [] {});
  viewer.resize(800, 560);
  viewer.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.hasImage(wideUrl); }, 5000));
  // Since the wide picture has arrived, the huge one has already had its turn, so this means
  // refused and not merely still on its way.
  EXPECT_FALSE(viewer.hasImage(huge));
  const QScreen *screen = viewer.screen();
  ASSERT_NE(screen, nullptr);
  // The screen's size is in logical units; the ratio turns it into real pixels, the unit of the
  // decoded picture.
  const QSize screenPixels = screen->size() * screen->devicePixelRatio();
  const QSize decoded = viewer.imageSize(wideUrl);
  // Bounded by the screen's longer side, whichever way the screen is turned.
  EXPECT_LE(decoded.width(), std::max(screenPixels.width(), screenPixels.height()));
  EXPECT_LT(decoded.width(), wide.width());
  // The height is a whole number, so the ratio shifts a little: a width of 1366 gives a height of
  // 17 and about 80.4, well within the tolerance.
  EXPECT_NEAR(double(decoded.width()) / decoded.height(), 80.0, 2.0);  // its shape kept
}

}  // namespace
