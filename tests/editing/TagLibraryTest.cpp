// The tag library client: cached suggestions, recorded use, hiding and restoring, shared loads;
// and one round against the stand-in.
#include "Pictures.h"
#include "SyncTestSupport.h"

#include "editing/ShotTagLibrary.h"

#include <QJsonArray>
#include <qcoro/qcorotimer.h>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// A scripted backend: answers by procedure name, records every call.
struct FakeBackend {
  // A call is added before the pause and before the offline check, so failed calls count as well.
  QList<std::pair<QString, QJsonObject>> calls;
  // A procedure with no entry here gets an empty array, which reads as a reply with no rows.
  QHash<QString, QJsonValue> answers;
  bool offline = false;
  // The closure holds a plain pointer to this backend, so the backend must stay in place and
  // outlive the library using it. The coroutine reads that pointer again after its pause, so the
  // closure itself must also still exist then.
  ShotTagLibrary::Rpc rpc() {
    return [this](QString name, QJsonObject params) -> QCoro::Task<QJsonValue> {
      calls.append({name, params});
      // The pause sends the answer through the event loop. Without it a call would finish before
      // returning, and two loads could never overlap.
      auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
      co_await std::move(pause);
      // Read after the pause, so the value at that moment decides, not the one when the call
      // began.
      if (offline) throw std::runtime_error("offline");
      co_return answers.value(name, QJsonArray());
    };
  }
  int count(const QString &name) const {
    int n = 0;
    for (const auto &c : calls) n += c.first == name;
    return n;
  }
};

// Builds a reply in the shape the library parses: rows({"Night"}) gives [{"tag": "Night"}].
QJsonArray rows(const QStringList &tags) {
  QJsonArray a;
  for (const QString &t : tags) a.append(QJsonObject{{QStringLiteral("tag"), t}});
  return a;
}

}  // namespace

TEST(TagLibrary, SuggestionsAreCachedByProjectAndNormalisedQuery) {
  FakeBackend backend;
  backend.answers.insert(QStringLiteral("get_shot_tag_suggestions"), rows({QStringLiteral("Night")}));
  ShotTagLibrary library(backend.rpc());
  const QUuid project = QUuid::createUuid();
  // Leading blank and capital are dropped, so " Night" and "night " both become the query "night",
  // and the second request is answered from the cache.
  EXPECT_EQ(run(library.suggestions(project, QStringLiteral(" Night"))), QStringList{QStringLiteral("Night")});
  EXPECT_EQ(run(library.suggestions(project, QStringLiteral("night "))), QStringList{QStringLiteral("Night")});
  EXPECT_EQ(backend.count(QStringLiteral("get_shot_tag_suggestions")), 1);
  EXPECT_EQ(backend.calls[0].second.value(QStringLiteral("p_project")).toString(),
            project.toString(QUuid::WithoutBraces).toLower());
  EXPECT_EQ(backend.calls[0].second.value(QStringLiteral("p_query")).toString(), QStringLiteral("night"));
  // With no project the part before the bar is empty, so such suggestions cannot share a key with
  // those of a project.
  EXPECT_EQ(ShotTagLibrary::suggestionCacheKey(std::nullopt, QStringLiteral("A")), QStringLiteral("|a"));

  // Without a project the parameter is left out altogether, not sent as null.
  run(library.suggestions(std::nullopt, QString()));
  EXPECT_FALSE(backend.calls.last().second.contains(QStringLiteral("p_project")));

  backend.offline = true;
  // A failure gives an empty result, distinct from a successful empty list. The count of 4 is one
  // call for "night", one without a project and two for "x".
  EXPECT_FALSE(run(library.suggestions(project, QStringLiteral("x"))));
  EXPECT_FALSE(run(library.suggestions(project, QStringLiteral("x"))));
  EXPECT_EQ(backend.count(QStringLiteral("get_shot_tag_suggestions")), 4) << "a failure is not cached";

  // The tag is a number where a string is expected. The query changes to "y", which has not been
  // asked before, so the cache cannot answer in place of this reply.
  backend.answers.insert(QStringLiteral("get_shot_tag_suggestions"), QJsonArray{QJsonObject{{"tag", 3}}});
  backend.offline = false;
  EXPECT_FALSE(run(library.suggestions(project, QStringLiteral("y")))) << "one bad row fails the call";
}

TEST(TagLibrary, RecordingAHiddenTagShowsItAgainAndBlankInputDoesNothing) {
  FakeBackend backend;
  backend.answers.insert(QStringLiteral("get_hidden_shot_tags"),
                         QJsonArray{QJsonObject{{"tag", "Night"}, {"hidden_at", "2026-01-01T00:00:00.000Z"}},
                                    QJsonObject{{"tag", "外景"}, {"hidden_at", QJsonValue()}}});
  ShotTagLibrary library(backend.rpc());
  run(library.loadHidden(false));
  ASSERT_TRUE(library.hiddenLoaded());
  // The set holds lower-case keys, so "Night" is looked up as "night". The row whose hidden_at is
  // null is accepted too.
  EXPECT_EQ(library.hidden(), (QSet<QString>{QStringLiteral("night"), QStringLiteral("外景")}));
  run(library.loadHidden(false));
  EXPECT_EQ(backend.count(QStringLiteral("get_hidden_shot_tags")), 1) << "loaded: no second call";

  library.recordUsage({QStringLiteral("  "), QString()});
  EXPECT_TRUE(Pictures::settle());
  EXPECT_EQ(backend.count(QStringLiteral("record_shot_tags")), 0);

  // "NIGHT" plus t0 to t10 makes twelve tags, two more than the ten expected in the call below.
  QStringList twelve{QStringLiteral("NIGHT")};
  for (int i = 0; i < 11; ++i) twelve.append(QStringLiteral("t%1").arg(i));
  library.recordUsage(twelve);
  // Checked before the event loop runs again: the tag leaves the hidden set at once, without
  // waiting for the server, and "NIGHT" matches the key "night".
  EXPECT_FALSE(library.hidden().contains(QStringLiteral("night")));
  ASSERT_EQ(library.hiddenEntries().size(), 1);
  EXPECT_EQ(library.hiddenEntries()[0].tag, QStringLiteral("外景"));
  // The wait ends at the first recorded call, and the next line then demands exactly one. The tags
  // go out as typed, while the hidden set is matched in lower case.
  EXPECT_TRUE(Pictures::settle([&] { return backend.count(QStringLiteral("record_shot_tags")) > 0; }));
  ASSERT_EQ(backend.count(QStringLiteral("record_shot_tags")), 1);
  const QJsonArray sent = backend.calls.last().second.value(QStringLiteral("p_tags")).toArray();
  EXPECT_EQ(sent.size(), 10);
  EXPECT_EQ(sent[0].toString(), QStringLiteral("NIGHT"));
}

TEST(TagLibrary, AFailedHideIsTakenBackByTheReloadAndLoadsAreShared) {
  FakeBackend backend;
  ShotTagLibrary library(backend.rpc());
  // A name of blanks is refused before any call is made.
  EXPECT_FALSE(run(library.hide(QStringLiteral("   "))));
  EXPECT_TRUE(backend.calls.isEmpty());

  backend.answers.insert(QStringLiteral("hide_shot_tag"), QJsonValue());
  // The hide call fails; the reload succeeds without the tag.
  int hideCalls = 0;
  // This second library has its own script but writes to the same call list. Its reload gets the
  // empty array, so the server's list does not contain the tag.
  ShotTagLibrary failing([&](QString name, QJsonObject p) -> QCoro::Task<QJsonValue> {
    backend.calls.append({name, p});
    auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
    co_await std::move(pause);
    if (name == QLatin1String("hide_shot_tag")) {
      ++hideCalls;
      throw std::runtime_error("refused");
    }
    co_return QJsonArray();
  });
  bool hiddenAtOnce = false;
  // The handler runs on each change and |= keeps a true once seen, so the brief moment when the
  // tag is hidden is caught even though the reload removes it before hide returns.
  QObject::connect(&failing, &ShotTagLibrary::changed, [&] { hiddenAtOnce |= failing.hidden().contains("b-roll"); });
  EXPECT_FALSE(run(failing.hide(QStringLiteral("B-Roll"))));
  EXPECT_TRUE(hiddenAtOnce);
  EXPECT_FALSE(failing.hidden().contains(QStringLiteral("b-roll")));

  // The failing library's reload was recorded in the same list, so it is cleared before loads are
  // counted.
  backend.calls.clear();
  bool first = false, second = false;
  // The lambda captures nothing and takes its references as parameters. Parameters live in the
  // coroutine frame, whereas the closure is a temporary that is gone after this statement, while
  // the load is still paused.
  [](ShotTagLibrary &l, bool &done) -> QCoro::Task<> {
    QCoro::Task<> load = l.loadHidden(false);
    co_await std::move(load);
    done = true;
  }(library, first);
  // Starts while the first load is still in its pause, so it has to join that load: both finish on
  // one call.
  [](ShotTagLibrary &l, bool &done) -> QCoro::Task<> {
    QCoro::Task<> load = l.loadHidden(false);
    co_await std::move(load);
    done = true;
  }(library, second);
  ASSERT_TRUE(waitUntil([&] { return first && second; }));
  EXPECT_EQ(backend.count(QStringLiteral("get_hidden_shot_tags")), 1);
  // Passing true asks the server again even though the list is already loaded.
  run(library.loadHidden(true));
  EXPECT_EQ(backend.count(QStringLiteral("get_hidden_shot_tags")), 2);
  library.reset();
  EXPECT_FALSE(library.hiddenLoaded());

  backend.offline = true;
  // The backend is offline, so the unhide cannot succeed, and the tag must still be hidden
  // afterwards.
  library.hideLocally(QStringLiteral("x"));
  EXPECT_FALSE(run(library.unhide(QStringLiteral("x"))));
  EXPECT_TRUE(library.hidden().contains(QStringLiteral("x")));
}

TEST(TagLibrary, AgainstTheStandIn) {
  auto m = newUser("tags");
  ShotTagLibrary library(*m->client);
  library.recordUsage({QStringLiteral("航拍"), QStringLiteral("Night")});
  // recordUsage gives nothing to wait on, so the table is polled until the row arrives. Asking for
  // suggestions sooner could miss the tag.
  ASSERT_TRUE(waitUntil([&] { return !sql(QStringLiteral("SELECT tag FROM shot_tag_usage WHERE user_id = '%1' AND tag = '航拍'")
                                              .arg(lower(m->userID()))).isEmpty(); }));
  EXPECT_EQ(run(library.suggestions(std::nullopt, QStringLiteral("航"))), QStringList{QStringLiteral("航拍")});
  EXPECT_TRUE(run(library.hide(QStringLiteral("Night"))));
  // No load was asked for in this test: a successful hide leaves the hidden list loaded.
  EXPECT_TRUE(library.hiddenLoaded());
  ASSERT_EQ(library.hiddenEntries().size(), 1);
  EXPECT_EQ(library.hiddenEntries()[0].tag, QStringLiteral("Night"));
  EXPECT_TRUE(library.hiddenEntries()[0].hidden_at.has_value());
  // This empty query has not been asked before, so the answer is fresh. Both tags were used, but
  // the hidden one is left out.
  EXPECT_EQ(run(library.suggestions(std::nullopt, QString())), QStringList{QStringLiteral("航拍")});
  // The lower-case spelling restores the entry stored as "Night".
  EXPECT_TRUE(run(library.unhide(QStringLiteral("night"))));
  EXPECT_TRUE(library.hiddenEntries().isEmpty());
  // The library is not told directly; it learns of the sign-out through the client it was built
  // from.
  run(m->client->signOut());
  EXPECT_FALSE(library.hiddenLoaded()) << "sign-out empties the library";
}
