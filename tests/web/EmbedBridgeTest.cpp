// The embedded pages' dialog bridge without a web engine: a fake page records the scripts it is
// asked to run.
#include "platform/AppBus.h"
#include "web/EmbedAddress.h"
#include "web/EmbedNativeDialogBridge.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbedPageScripts.h"
#include "web/EmbedReloadLimiter.h"
#include "web/EmbedSessionHandOver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Exercises the dialog bridge and its request store through fake pages, then the address, script,
// session and reload helpers on their own. A JSON literal goes in through send(), which lets a
// short-lived bridge pass it to the shared store; an answer comes back as a script appended to the
// sending page, and replies() reads it as an [id, value] array. The store holds one request at a
// time, so within a test the order of sends and answers matters. The tests outside the fixture use
// no store and feed fixed inputs to helpers.
class FakePage final : public EmbedPeer {
public:
  explicit FakePage(QUrl url) : m_url(std::move(url)) {}
  QUrl mainFrameUrl() const override { return m_url; }
  void runScript(const QString &script) override { scripts.append(script); }
  void refocus() override { ++refocused; }
  // The [id, value] arrays of the replies.
  QList<QJsonArray> replies() const {
    QList<QJsonArray> out;
    // Captures the array in the call that ends a reply, so a script ending in )(["c1",null])
    // yields ["c1",null]. A script of another shape yields an empty array rather than being
    // skipped, which keeps the indexes of replies() in line with those of scripts.
    static const QRegularExpression args(QStringLiteral(R"(\)\((\[.*\])\)$)"));
    for (const QString &s : scripts) out.append(QJsonDocument::fromJson(args.match(s).captured(1).toUtf8()).array());
    return out;
  }
  // Open to the tests, which change it between two messages to act out a navigation of the same
  // page.
  QUrl m_url;
  QStringList scripts;
  int refocused = 0;
};

const QUrl kWeb(QStringLiteral("https://app.quorvane.example"));

// A literal that is not valid JSON becomes an empty object without any error, so a typo shows up
// only in the expectations that follow.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

class EmbedBridge : public ::testing::Test {
protected:
  // Declared before the pages and so destroyed after them; a request left pending by a test
  // briefly outlives its page.
  EmbedNativeDialogs store;
  FakePage board{QUrl(QStringLiteral("https://app.quorvane.example/board-embed?lang=en#at=x"))};
  FakePage inbox{QUrl(QStringLiteral("https://app.quorvane.example/inbox-embed?lang=en"))};
  // The bridge lives for this one call. A later answer therefore has to reach the page through the
  // store and cannot rely on the bridge.
  bool send(FakePage &page, const char *json) { return EmbedNativeDialogBridge(&page, kWeb, &store).receive(object(json)); }
};

TEST_F(EmbedBridge, EveryDialogKindBecomesTheOnePendingRequest) {
  ASSERT_TRUE(send(board, R"({"kind":"confirm","id":"c1","title":"Delete?","message":"m","destructive":true,"confirm":"OK"})"));
  ASSERT_TRUE(store.request());
  EXPECT_TRUE(store.request()->destructive);
  EXPECT_EQ(store.request()->confirm, QStringLiteral("OK"));

  // A newer request answers the pending one with null first, whichever page sent it.
  send(inbox, R"({"kind":"prompt","id":"p1","title":"Name","placeholder":"x","destructive":"yes","start":"2"})");
  ASSERT_EQ(board.replies().size(), 1);
  EXPECT_EQ(board.replies()[0], (QJsonArray{QStringLiteral("c1"), QJsonValue::Null}));
  EXPECT_EQ(store.request()->kind, QStringLiteral("prompt"));
  // Values of the wrong JSON type are not converted: the string "yes" does not count as true, nor
  // "2" as 2, so both fields keep their defaults.
  EXPECT_FALSE(store.request()->destructive);
  EXPECT_EQ(store.request()->start, 0);

  send(inbox, R"({"kind":"pick","id":"k\"1\n","title":"Pick","items":[{"id":"a","label":"A","disabled":true},{"id":"b"},{"id":"c","label":"C","prefix":"#"}]})");
  // Three items were sent, but the one with id b has no label and is left out, which moves c to
  // index 1.
  ASSERT_EQ(store.request()->items.size(), 2);
  EXPECT_TRUE(store.request()->items[0].disabled);
  EXPECT_EQ(store.request()->items[1].prefix, QStringLiteral("#"));
  // An id with quotes and a line break comes back unchanged; answering twice sends once.
  const auto pick = *store.request();
  // Answers go through a copy because the first one empties store.request(), and the second needs
  // the same request to present again.
  store.answer(pick, QStringLiteral("c"));
  store.answer(pick, QJsonValue::Null);
  // The first inbox reply is the null for p1, sent when the pick replaced it; the pick's own
  // answer is the second.
  ASSERT_EQ(inbox.replies().size(), 2);
  EXPECT_EQ(inbox.replies()[1], (QJsonArray{QStringLiteral("k\"1\n"), QStringLiteral("c")}));
  EXPECT_FALSE(store.request());

  send(board, R"({"kind":"images","id":"i1","title":"","urls":["https://x.example/a.png","::bad","https://x.example/b.png"],"start":1})");
  // The unusable address is left out by itself, so two of three remain, and start 1 still lies
  // inside the shorter list.
  EXPECT_EQ(store.request()->imageURLs.size(), 2);
  EXPECT_EQ(store.request()->start, 1);
  send(board, R"({"kind":"images","id":"i2","title":"","urls":["https://x.example/a.png",3],"items":[1,{"id":"a","label":"A"}]})");
  // An element of the wrong type costs the whole list: the number 3 empties the addresses and the
  // number 1 empties the items, although each list also holds a usable entry.
  EXPECT_TRUE(store.request()->imageURLs.isEmpty());
  EXPECT_TRUE(store.request()->items.isEmpty());
}

TEST_F(EmbedBridge, ToastsMenusAndMalformedMessages) {
  QList<QVariantMap> toasts;
  // The handler writes to a local list by reference while the bus is shared by the whole process,
  // so the connection is cut before the list goes away.
  auto connection = AppBus::instance().observe(QStringLiteral("qvToast"), &store,
                                               [&](const QVariant &, const QVariantMap &info) { toasts.append(info); });
  send(board, R"({"kind":"toast","message":"Saved"})");
  send(board, R"({"kind":"toast","message":"Bad","isError":true})");
  send(board, R"({"kind":"toast","message":"Str","isError":"true"})");
  // No event loop has run since the sends, so the notices are delivered directly.
  ASSERT_EQ(toasts.size(), 3);
  EXPECT_FALSE(toasts[0].value(QStringLiteral("isError")).toBool());
  EXPECT_TRUE(toasts[1].value(QStringLiteral("isError")).toBool());
  // Only a JSON true marks an error; the string "true" does not.
  EXPECT_FALSE(toasts[2].value(QStringLiteral("isError")).toBool());
  // A toast without a message but with id and title is a request.
  send(board, R"({"kind":"toast","id":"t","title":"T"})");
  EXPECT_EQ(store.request()->kind, QStringLiteral("toast"));

  QList<EmbedNativeDialogs::MenuEntry> shown;
  store.presentMenu = [&](const QList<EmbedNativeDialogs::MenuEntry> &entries) { shown = entries; };
  send(board, R"({"kind":"menu","id":"m","items":[{"divider":true},{"label":"A","id":"a"},{"divider":true},{"divider":true},)"
              R"({"label":"B","copy":"text","id":"b"},{"label":"nothing"},{"divider":true}]})");
  // Seven entries shrink to A, a divider and B. Dividers at either end go, the two in a row become
  // one, and the entry with neither an id nor a text to copy is dropped.
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[1].divider);
  shown[0].run();
  EXPECT_EQ(board.replies().last(), (QJsonArray{QStringLiteral("m"), QStringLiteral("a")}));
  // Counted before running B, so that any reply it sent would show as a change.
  const qsizetype before = board.scripts.size();
  shown[2].run();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("text"));
  EXPECT_EQ(board.scripts.size(), before);  // copy wins over id and sends nothing
  shown.clear();
  send(board, R"({"kind":"menu","id":"m2","items":[{"divider":true},{"id":"x"}]})");
  // An entry without a label is dropped, which leaves a lone divider and so nothing to show. The
  // list was cleared first, so this holds whether the callback is skipped or gets an empty list.
  EXPECT_TRUE(shown.isEmpty());

  EXPECT_FALSE(EmbedNativeDialogBridge(&board, kWeb, &store).receive(QJsonValue(QStringLiteral("x"))));
  const auto pending = store.request()->id;
  send(board, R"({"kind":"confirm","title":"no id"})");
  // A message refused for its missing id must not displace the request that is already pending.
  EXPECT_EQ(store.request()->id, pending);
  QObject::disconnect(connection);
}

TEST_F(EmbedBridge, OnlyTrustedPagesAreAnsweredAndClosedPagesGetNothing) {
  FakePage stranger(QUrl(QStringLiteral("https://evil.example/board-embed")));
  // The result tells whether the message was accepted; a refused one leaves the store empty.
  EXPECT_FALSE(send(stranger, R"({"kind":"confirm","id":"s","title":"x"})"));
  EXPECT_FALSE(store.request());

  const struct {
    const char *url;
    bool trusted;
  } cases[] = {
      {"https://app.quorvane.example/board-embed?lang=ja#project=1", true},
      {"https://APP.quorvane.example/inbox-embed", true},
      {"http://app.quorvane.example/board-embed", false},
      {"https://app.quorvane.example/other", false},
      {"https://app.quorvane.example:444/board-embed", false},
      {"https://user@app.quorvane.example/board-embed", false},
      {"https://app.quorvane.example.evil.example/board-embed", false},
      {"file:///board-embed", false},
  };
  // Scheme, whole host, port, user part and path must all fit, while query and fragment are free.
  // Host case does not matter, and a host that merely begins with the right name fails.
  for (const auto &c : cases) {
    EXPECT_EQ(EmbedAddress::isTrustedPage(QUrl(QString::fromLatin1(c.url)), kWeb), c.trusted) << c.url;
  }
  // The stand-in on loopback may use http.
  EXPECT_TRUE(EmbedAddress::isTrustedPage(QUrl(QStringLiteral("http://127.0.0.1:5/board-embed")),
                                          QUrl(QStringLiteral("http://127.0.0.1:5"))));
  // Page and origin match exactly here as well, yet plain http is accepted for the loopback
  // address and not for another private one.
  EXPECT_FALSE(EmbedAddress::isTrustedPage(QUrl(QStringLiteral("http://10.0.0.1:5/board-embed")),
                                           QUrl(QStringLiteral("http://10.0.0.1:5"))));

  // A page that navigated away is no longer answered.
  board.m_url = QUrl(QStringLiteral("https://evil.example/"));
  // The address is read when the message arrives, so the same page object is refused after it has
  // moved.
  EXPECT_FALSE(send(board, R"({"kind":"confirm","id":"b","title":"x"})"));
  board.m_url = QUrl(QStringLiteral("https://app.quorvane.example/board-embed"));

  // Closing a page drops its request silently; another page's request stays.
  send(board, R"({"kind":"confirm","id":"b1","title":"x"})");
  // Dropping goes by page: the pending request belongs to the board, so naming the inbox changes
  // nothing.
  store.dropRequests(&inbox);
  ASSERT_TRUE(store.request());
  const auto request = *store.request();
  store.dropRequests(&board);
  EXPECT_FALSE(store.request());
  // The copy still names the board, but its request was dropped, so answering it must send no
  // script.
  store.answer(request, true);
  EXPECT_TRUE(board.scripts.isEmpty());

  // A page destroyed while its request is pending gets nothing.
  auto gone = std::make_unique<FakePage>(QUrl(QStringLiteral("https://app.quorvane.example/inbox-embed")));
  send(*gone, R"({"kind":"prompt","id":"g","title":"x"})");
  const auto orphan = *store.request();
  gone.reset();
  // The page is destroyed by now. The store has to notice that instead of calling into it, and
  // still clears the pending request.
  store.answer(orphan, QStringLiteral("late"));
  EXPECT_FALSE(store.request());
}

TEST(EmbedAddress, PageAddressesCarryTheTokenInTheFragment) {
  const QUuid project = QUuid::fromString(QStringLiteral("{6F1C2A4E-0000-4000-8000-00000000000A}"));
  const QUrl board = EmbedAddress::boardUrl(kWeb, QStringLiteral("zh-Hans"), project, QStringLiteral("a.b-c_d~e+f/g="));
  // Compared fully encoded so that the escapes show: +, / and = in the token become %2B, %2F and
  // %3D. The project id loses its braces and turns to lower case.
  EXPECT_EQ(board.toString(QUrl::FullyEncoded),
            QStringLiteral("https://app.quorvane.example/board-embed?lang=zh-Hans#project=6f1c2a4e-0000-4000-8000-00000000000a"
                           "&at=a.b-c_d~e%2Bf%2Fg%3D&rt=qv-native-managed"));
  const QUrl inbox = EmbedAddress::inboxUrl(kWeb, QStringLiteral("en"), QStringLiteral("t"));
  EXPECT_EQ(inbox.path(), QStringLiteral("/inbox-embed"));
  EXPECT_EQ(inbox.fragment(), QStringLiteral("at=t&rt=qv-native-managed"));
  EXPECT_TRUE(EmbedAddress::isTrustedPage(board, kWeb));
}

TEST(EmbedReloadLimiter, AtMostThreeReloadsAMinute) {
  // A clock moved by hand, read through the reference in the lambda, so the test never waits.
  qint64 now = 0;
  EmbedReloadLimiter limiter([&now] { return now; });
  EXPECT_TRUE(limiter.allowReload());
  now = 10'000;
  EXPECT_TRUE(limiter.allowReload());
  now = 20'000;
  EXPECT_TRUE(limiter.allowReload());
  now = 59'999;
  // The reloads at 0, 10,000 and 20,000 are all younger than 60,000 ms, so three still count.
  EXPECT_FALSE(limiter.allowReload());
  now = 60'000;
  // A refused attempt is not counted. If the one at 59,999 were, it would join those at 10,000 and
  // 20,000 and block this reload.
  EXPECT_TRUE(limiter.allowReload());  // the first one left the window
  EXPECT_FALSE(limiter.allowReload());
}

// Sessions differ only in their token, so the constant expires_at cannot be what makes renew()
// hand one over.
QJsonObject session(const char *token) {
  return {{QStringLiteral("access_token"), QString::fromUtf8(token)}, {QStringLiteral("expires_at"), 1700000000}};
}

TEST(EmbedSessionHandOver, ARenewedTokenReachesTheLoadedPageOnce) {
  FakePage page{QUrl(QStringLiteral("https://app.quorvane.example/board-embed?lang=en"))};
  EmbedSessionHandOver handOver(kWeb);
  // Records the token the page was loaded with, which is why the first step, t1 again, sends
  // nothing.
  handOver.loaded(QStringLiteral("t1"));
  // Each step: the session given, whether the page gets it.
  const struct {
    const char *token;
    bool handed;
  } steps[] = {{"t1", false},       // the token of the address
               {"t2", true},        // renewed
               {"t2", false},       // the same again
               {"", false},         // signed out: the page keeps the last one
               {"t\"3</script>", true}};
  // The steps share one object and depend on their order, each being compared with the last token
  // the page got.
  for (const auto &step : steps) {
    SCOPED_TRACE(step.token);
    const qsizetype before = page.scripts.size();
    EXPECT_EQ(handOver.renew(page, session(step.token)), step.handed);
    EXPECT_EQ(page.scripts.size(), before + (step.handed ? 1 : 0));
  }
  ASSERT_EQ(page.scripts.size(), 2);
  // The token arrives as the one string of an array written by the JSON writer, escaped.
  static const QRegularExpression call(QStringLiteral(R"(^window\.__qvSetSession&&window\.__qvSetSession\((\[.*\])\[0\]\)$)"));
  // The pattern demands the check for the function before its call, so a page that has not defined
  // it runs nothing. Group 1 is the array whose element 0 is the token.
  const QRegularExpressionMatch m = call.match(page.scripts.last());
  ASSERT_TRUE(m.hasMatch()) << page.scripts.last().toStdString();
  // Parsed back rather than compared as text, so the test does not depend on which escapes the
  // writer picks.
  EXPECT_EQ(QJsonDocument::fromJson(m.captured(1).toUtf8()).array(), QJsonArray{QStringLiteral("t\"3</script>")});
  EXPECT_EQ(handOver.lastToken(), QStringLiteral("t\"3</script>"));
}

TEST(EmbedSessionHandOver, APageOutsideTheWebOriginGetsNoSession) {
  const char *pages[] = {"https://evil.example/board-embed", "http://app.quorvane.example/board-embed",
                         "https://app.quorvane.example/elsewhere", "https://app.quorvane.example:8443/inbox-embed"};
  for (const char *url : pages) {
    SCOPED_TRACE(url);
    FakePage page{QUrl(QString::fromUtf8(url))};
    EmbedSessionHandOver handOver(kWeb);
    handOver.loaded(QStringLiteral("t1"));
    EXPECT_FALSE(handOver.handOver(page, session("t1")));
    // A refusal must not record t2 as delivered, or the renewal after the address changes would
    // look like a repeat and send nothing.
    EXPECT_FALSE(handOver.renew(page, session("t2")));
    EXPECT_TRUE(page.scripts.isEmpty());
    // Not handed over, so the page gets it once it is trusted again.
    page.m_url = QUrl(QStringLiteral("https://app.quorvane.example/inbox-embed"));
    EXPECT_TRUE(handOver.renew(page, session("t2")));
  }
}

TEST(EmbedAddress, OnlyWebAddressesAskingForANewWindowGoToTheBrowser) {
  const struct {
    const char *url;
    bool opens;
  } cases[] = {{"https://help.quorvane.example/a?b#c", true},
               {"HTTP://example.com/", true},
               {"mailto:team@quorvane.example", false},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"about:blank", false},
               {"https://", false},
               {"", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(EmbedAddress::opensInBrowser(QUrl(QString::fromUtf8(c.url))), c.opens);
  }
}

TEST_F(EmbedBridge, AnAnsweredPageGetsTheKeyboardBackTwice) {
  send(board, R"({"kind":"confirm","id":"c","title":"x"})");
  send(inbox, R"({"kind":"prompt","id":"p","title":"x"})");  // the board's confirm is answered null
  store.answer(*store.request(), QStringLiteral("Night"));
  // Both pages were answered once, the board with null, and each answer brings two refocus calls.
  // The wait runs the event loop so that delayed ones can arrive.
  ASSERT_TRUE(QTest::qWaitFor([&] { return board.refocused == 2 && inbox.refocused == 2; }, 5000));
  // A dropped request gives nothing back (a later answer's refocus comes after any it could have had).
  send(board, R"({"kind":"confirm","id":"d","title":"x"})");
  store.dropRequests(&board);
  send(inbox, R"({"kind":"confirm","id":"e","title":"x"})");
  store.answer(*store.request(), true);
  // Two from the prompt and two from this confirm make four.
  ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.refocused == 4; }, 5000));
  EXPECT_EQ(board.refocused, 2);
}

TEST(EmbedPageScripts, TheLanguageEventCarriesTheCodeItselfToTrustedPagesOnly) {
  const struct {
    const char *code;
    const char *script;
  } cases[] = {
      {"zh-Hans", "window.dispatchEvent(new CustomEvent('quorvane-language', { detail: 'zh-Hans' }))"},
      {"ko", "window.dispatchEvent(new CustomEvent('quorvane-language', { detail: 'ko' }))"},
      {"fr", ""},
      {"", ""},
      {"en'})); alert(1); (({a:'", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // Codes outside the known set give an empty script. The one with quotes is refused whole, not
    // escaped into the text.
    EXPECT_EQ(EmbedPageScripts::languageScript(QString::fromUtf8(c.code)), QString::fromUtf8(c.script));
  }
  const struct {
    const char *url;
    bool sent;
  } pages[] = {{"https://app.quorvane.example/board-embed?lang=en#at=x", true},
               {"https://app.quorvane.example/inbox-embed", true},
               {"http://app.quorvane.example/board-embed", false},
               {"https://app.quorvane.example/elsewhere", false},
               {"https://other.example/inbox-embed", false}};
  for (const auto &p : pages) {
    SCOPED_TRACE(p.url);
    FakePage page{QUrl(QString::fromUtf8(p.url))};
    // The code is a known one in each round, so only the page's address decides the result.
    EXPECT_EQ(EmbedPageScripts::sendLanguage(page, kWeb, QStringLiteral("ja")), p.sent);
    EXPECT_EQ(page.scripts.size(), p.sent ? 1 : 0);
  }
}

TEST(EmbedPageScripts, TheInboxIsGivenOnlyImages) {
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("shot.png"));
  const QString disguised = dir.filePath(QStringLiteral("notes.png"));
  const QString text = dir.filePath(QStringLiteral("notes.txt"));
  QImage(4, 4, QImage::Format_RGB32).save(picture);
  for (const QString &path : {disguised, text}) {
    // Closed at the end of each round, which puts the text on disk before the files are judged.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just words\n");
  }
  const QStringList chosen{picture, disguised, text};
  // Judged by content, not by name: notes.png holds plain text and is left out despite its suffix.
  EXPECT_EQ(EmbedPageScripts::allowedFiles(EmbedPageKind::inbox, chosen), QStringList{picture});
  EXPECT_EQ(EmbedPageScripts::allowedFiles(EmbedPageKind::board, chosen), chosen);
  // For the inbox the types the page asked for are replaced by images; the board's list passes
  // unchanged.
  EXPECT_EQ(EmbedPageScripts::acceptedFileTypes(EmbedPageKind::inbox, {QStringLiteral(".pdf")}),
            QStringList{QStringLiteral("image/*")});
  EXPECT_EQ(EmbedPageScripts::acceptedFileTypes(EmbedPageKind::board, {QStringLiteral(".pdf")}),
            QStringList{QStringLiteral(".pdf")});
}

}  // namespace
