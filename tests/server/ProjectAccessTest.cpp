// Two users and one project through every door of the gateway: tables, procedures, storage and
// the realtime channel refuse the stranger until the owner grants access, then allow exactly the
// granted level. Runs when the project procedures are in the database.
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <algorithm>
#include <QUrl>
#include <QUuid>
#include <QtWebSockets/QWebSocket>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// Posts to the database function `name` as the user behind `token`; the keys of `args` are the
// function's parameter names. The raw reply comes back unchecked, so the same helper serves the
// calls that must succeed and those that must be refused.
Reply rpc(const char *name, const QJsonObject &args, const QByteArray &token) {
  return send("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(name),
              QJsonDocument(args).toJson(QJsonDocument::Compact), token);
}

// The id goes out in upper case, while the tests read the project back with the string newId()
// gave them. They therefore also depend on the server taking both spellings as one id.
Reply createProject(const QString &id, const QByteArray &token) {
  return rpc("upsert_project",
             {{"p_id", id.toUpper()},
              {"p_name", "短片"},
              {"p_type", "shortVideo"},
              {"p_orientation", "landscape"},
              {"p_client", ""},
              {"p_shooting_date", QJsonValue()}},
             token);
}

// Optional values are sent as JSON null and not left out, so the call names the full parameter
// list. `order` also becomes the shot number: order 5 gives "5", which the filter at the end of
// the paging test looks for.
QJsonObject shotArgs(const QString &id, const QString &project, int order) {
  return {{"p_id", id.toUpper()},
          {"p_project_id", project.toUpper()},
          {"p_order", order},
          {"p_shot_number", QString::number(order)},
          {"p_size", ""},
          {"p_movement", ""},
          {"p_focal_length", QJsonValue()},
          {"p_shooting_time", QJsonValue()},
          {"p_shooting_scene", QJsonValue()},
          {"p_content", "镜头内容"},
          {"p_dialogue", QJsonValue()},
          {"p_duration_sec", 2.5},
          {"p_note", QJsonValue()},
          {"p_take_note", QJsonValue()},
          {"p_ref_image_path", QJsonValue()},
          {"p_ref_image_paths", QJsonArray{}},
          {"p_status", "pending"},
          {"p_tags", QJsonArray{"外景"}}};
}

// A subscriber of "shots" that counts the changes of one project.
class ShotWatcher {
public:
  // Blocks until the socket is connected and the join is answered, or until the waits of 5 and 3
  // seconds run out; neither outcome is reported. The message handler is attached before open(),
  // so no early message is lost, and the join is sent after the connection wait because a socket
  // that is not connected sends nothing.
  ShotWatcher(const QByteArray &token, const QString &project) : m_project(project.toLower()) {
    QString url = baseUrl();
    url.replace(QLatin1String("http://"), QLatin1String("ws://"));
    // The handler holds `this`, so the watcher must stay at one address; its QWebSocket member,
    // which cannot be copied or moved, sees to that.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
      // Any reply ends the wait for the join, also one that refuses it. What proves that a feed is
      // really subscribed is a change arriving on it later.
      if (m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply")) m_joined = true;
      // A missing key yields an empty object at each step, so messages without a record fall
      // through to an empty project id and are not counted. A deletion, whose record is null, is
      // not counted either.
      const QJsonObject record = m.value(QLatin1String("payload"))
                                     .toObject()
                                     .value(QLatin1String("data"))
                                     .toObject()
                                     .value(QLatin1String("record"))
                                     .toObject();
      if (m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes") &&
          record.value(QLatin1String("project_id")).toString().toLower() == m_project)
        ++m_changes;
    });
    m_socket.open(QUrl(url + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(anonKey()) +
                       QStringLiteral("&vsn=1.0.0")));
    waitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    const QJsonObject join{
        {"topic", "realtime:mac-db-changes"},
        {"event", "phx_join"},
        {"ref", "1"},
        {"join_ref", "1"},
        {"payload",
         QJsonObject{
             {"config", QJsonObject{{"postgres_changes",
                                     QJsonArray{QJsonObject{
                                         {"event", "*"}, {"schema", "public"}, {"table", "shots"}}}}}},
             {"access_token", QString::fromUtf8(token)}}}};
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
    waitFor([this] { return m_joined; }, 3000);
  }
  // A running total that is never reset, so a test compares it with all matching changes since the
  // watcher was made.
  int changes() const { return m_changes; }

private:
  QWebSocket m_socket;
  QString m_project;
  bool m_joined = false;
  int m_changes = 0;
};

}  // namespace

// The stages share one project, one image path and two open feeds, and each builds on the state
// the last one left: stranger, viewer, editor. The order numbers tell the writes apart: Alice
// makes 1, 3 and 5, Bob tries 2 and 4 in vain and succeeds with 6.
TEST(ProjectAccess, StrangerIsKeptOutUntilInvitedThenGetsTheGrantedLevel) {
  const Session alice = signUp();
  const Session bob = signUp();
  const QString project = newId();
  const Reply created = createProject(project, alice.accessToken);
  ASSERT_LT(created.status, 300) << created.body.constData();
  ASSERT_LT(rpc("upsert_shot", shotArgs(newId(), project, 1), alice.accessToken).status, 300);

  // Both feeds join before the invitation and are kept. Bob's later change thus arrives on a
  // channel he joined as a stranger, without joining again.
  ShotWatcher aliceFeed(alice.accessToken, project);
  ShotWatcher bobFeed(bob.accessToken, project);
  // The first segment of the key is the project id, the only thing in an image request that ties
  // the image to the project.
  const QString imageKey = project.toLower() + QStringLiteral("/") + newId() + QStringLiteral("/a.jpg");
  const QString imagePath = QStringLiteral("/storage/v1/object/shot-reference-images/") + imageKey;
  // Alice's upload creates the object, and Bob's attempts go to the same path, so overwriting has
  // to be asked for. With path, body and headers unchanged, his three uploads differ only in the
  // permission he holds.
  const Headers jpeg{{"Content-Type", "image/jpeg"}, {"x-upsert", "true"}};
  ASSERT_EQ(send("POST", imagePath, "alice", alice.accessToken, jpeg).status, 200);

  // Before the invitation: nothing to read, write or hear.
  EXPECT_TRUE(send("GET", QStringLiteral("/rest/v1/projects?select=id&id=in.(") + project + QLatin1Char(')'),
                   {}, bob.accessToken)
                  .array()
                  .isEmpty());
  EXPECT_TRUE(
      send("GET", QStringLiteral("/rest/v1/shots?select=id&project_id=eq.") + project, {}, bob.accessToken)
          .array()
          .isEmpty());
  // The two kinds of read refuse differently: a table answers with no rows, as if the project did
  // not exist, while the procedure answers with an error status.
  EXPECT_GE(rpc("project_shots", {{"p_project_id", project}}, bob.accessToken).status, 400);
  EXPECT_GE(rpc("upsert_shot", shotArgs(newId(), project, 2), bob.accessToken).status, 400);
  // A forbidden read looks like a missing object, 404, whereas a forbidden write says 403.
  EXPECT_EQ(send("GET", imagePath, {}, bob.accessToken).status, 404);
  EXPECT_EQ(send("POST", imagePath, "bob", bob.accessToken, jpeg).status, 403);
  ASSERT_LT(rpc("upsert_shot", shotArgs(newId(), project, 3), alice.accessToken).status, 300);
  // Alice's feed serves as the clock: until she has heard the change, a count of zero for Bob
  // could just mean that nothing was sent yet.
  EXPECT_TRUE(waitFor([&] { return aliceFeed.changes() >= 1; }, 1500));
  EXPECT_EQ(bobFeed.changes(), 0);

  // Invited as viewer: reads and hears, still cannot write.
  const Reply added = rpc("add_project_member",
                          {{"p_project_id", project.toUpper()},
                           {"p_user_id", bob.userId.toUpper()},
                           {"p_role_label", "other"},
                           {"p_permission", "viewer"},
                           {"p_display_name", "Bob"}},
                          alice.accessToken);
  // The stages below mean nothing if the invitation failed, so the test stops here with the
  // server's answer.
  ASSERT_LT(added.status, 300) << added.body.constData();
  EXPECT_EQ(send("GET", QStringLiteral("/rest/v1/projects?select=id&id=in.(") + project + QLatin1Char(')'),
                 {}, bob.accessToken)
                .array()
                .size(),
            1);
  const Reply shots = rpc("project_shots", {{"p_project_id", project}}, bob.accessToken);
  ASSERT_EQ(shots.status, 200) << shots.body.constData();
  // These are Alice's shots 1 and 3. A third row would mean that Bob's refused shot 2 was stored
  // after all.
  EXPECT_EQ(shots.array().size(), 2);
  // The content also shows that Bob's refused upload did not replace the image before it was
  // answered with 403.
  EXPECT_EQ(send("GET", imagePath, {}, bob.accessToken).body, QByteArray("alice"));
  EXPECT_EQ(send("POST", imagePath, "bob", bob.accessToken, jpeg).status, 403);
  EXPECT_GE(rpc("upsert_shot", shotArgs(newId(), project, 4), bob.accessToken).status, 400);
  ASSERT_LT(rpc("upsert_shot", shotArgs(newId(), project, 5), alice.accessToken).status, 300);
  EXPECT_TRUE(waitFor([&] { return bobFeed.changes() >= 1; }, 1500));
  // Changes reach a socket in the order they were made: had the shot written before the
  // invitation reached him, it would have come before this one.
  EXPECT_EQ(bobFeed.changes(), 1);

  // Raised to editor: writes shots and images.
  const Reply membership =
      send("GET",
           QStringLiteral("/rest/v1/memberships?select=id&project_id=eq.%1&user_id=eq.%2")
               .arg(project, bob.userId),
           {}, alice.accessToken);
  // update_project_member takes the id of the membership row, not of the user, so the row is
  // looked up first. Exactly one must exist for this project and user, or the raise would not be
  // aimed at a known row.
  ASSERT_EQ(membership.array().size(), 1) << membership.body.constData();
  const Reply raised =
      rpc("update_project_member",
          {{"p_membership_id", membership.array().first().toObject().value(QLatin1String("id"))},
           {"p_role_label", "other"},
           {"p_permission", "editor"}},
          alice.accessToken);
  ASSERT_LT(raised.status, 300) << raised.body.constData();
  EXPECT_LT(rpc("upsert_shot", shotArgs(newId(), project, 6), bob.accessToken).status, 300);
  EXPECT_EQ(send("POST", imagePath, "bob", bob.accessToken, jpeg).status, 200);
}

// Alice and Bob share a project, and Carol shares nothing with either. All reads are made as
// Alice, so Carol is the stranger in each of them.
TEST(ProjectAccess, ProfilesOfStrangersOnlyByAnExactKey) {
  const Session alice = signUp();
  const Session bob = signUp();
  const Session carol = signUp();
  const QString project = newId();
  ASSERT_LT(createProject(project, alice.accessToken).status, 300);
  ASSERT_LT(rpc("add_project_member",
                {{"p_project_id", project.toUpper()},
                 {"p_user_id", bob.userId.toUpper()},
                 {"p_role_label", "other"},
                 {"p_permission", "viewer"},
                 {"p_display_name", "Bob"}},
                alice.accessToken)
                .status,
            300);
  const QString carolEmail = carol.user.value(QLatin1String("email")).toString();
  const QString carolName = carolEmail.section(QLatin1Char('@'), 0, 0);  // the first nickname
  // The encoded address contains a percent sign followed by digits, which a further .arg() on the
  // same string would take for a place marker. Each query below that includes it therefore has a
  // single .arg() call.
  const QString enc = QString::fromLatin1(QUrl::toPercentEncoding(carolEmail));
  // Uses EXPECT for the status because an ASSERT cannot stand in a lambda that returns a value; on
  // failure the comparison that follows still runs. Withheld rows must come with status 200, not
  // with an error.
  const auto ids = [&](const QString &query) {
    const Reply r = send("GET", QStringLiteral("/rest/v1/profiles?select=id,email,display_name&") + query, {},
                         alice.accessToken);
    EXPECT_EQ(r.status, 200) << r.body.constData();
    QStringList out;
    for (const QJsonValue &row : r.array()) out.append(row.toObject().value(QLatin1String("id")).toString());
    return out;
  };
  const QString everyone = QStringLiteral("id=in.(%1,%2,%3)").arg(alice.userId, bob.userId, carol.userId);

  // Co-members and oneself by any read; a stranger only when asked for exactly.
  const QStringList listed = ids(QStringLiteral("email=like.*example.test&limit=1000"));
  // Only the three users of this test are looked for, so other accounts in the answer do no harm.
  EXPECT_TRUE(listed.contains(alice.userId));
  EXPECT_TRUE(listed.contains(bob.userId));
  EXPECT_FALSE(listed.contains(carol.userId));
  struct Case {
    const char *name;
    QString query;
    bool found;
  };
  // An id finds Carol alone or in a list, with no limit needed. Her address or nickname finds her
  // by equality with a limit of 2, but not with 3 or without one, and a list, a pattern or an
  // inequality does not find her even with a limit of 2.
  const QList<Case> cases{
      {"by id", QStringLiteral("id=eq.") + carol.userId.toUpper(), true},
      {"by ids", everyone, true},
      {"by address, two rows", QStringLiteral("email=eq.%1&limit=2").arg(enc), true},
      {"by nickname, two rows", QStringLiteral("display_name=eq.%1&limit=2").arg(carolName), true},
      {"by address, no limit", QStringLiteral("email=eq.") + enc, false},
      {"by address, many rows", QStringLiteral("email=eq.%1&limit=3").arg(enc), false},
      {"by a list of addresses", QStringLiteral("email=in.(%1,x@example.test)&limit=2").arg(enc), false},
      {"by a pattern", QStringLiteral("email=like.%1&limit=2").arg(enc), false},
      {"by another address", QStringLiteral("email=neq.x%40example.test&limit=2"), false},
  };
  for (const Case &c : cases) {
    // Adds the case name to failures, including those raised inside ids().
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(c.query).contains(carol.userId), c.found);
  }
}

// project_shots read in pages by key (as the client pulls) covers every live shot exactly once in id
// order; unpaged it keeps board order; other conditions still apply to a page.
TEST(ProjectShots, PagesByKeyCoverEveryShotOnce) {
  const Session alice = signUp();
  const QString project = newId();
  ASSERT_LT(createProject(project, alice.accessToken).status, 300);
  QStringList ids;
  // Shots are made from order 7 down to 1, so the order of creation is the reverse of the board
  // order and a reply in creation order cannot pass for the right one.
  for (int order = 7; order >= 1; --order) {
    ids.append(newId());
    ASSERT_LT(rpc("upsert_shot", shotArgs(ids.last(), project, order), alice.accessToken).status, 300);
  }
  // The same body serves all calls; order, limit and conditions travel in the query string.
  const QByteArray body = QJsonDocument(QJsonObject{{"p_project_id", project}}).toJson(QJsonDocument::Compact);
  const auto call = [&](const QString &query) {
    return send("POST", QStringLiteral("/rest/v1/rpc/project_shots") + query, body, alice.accessToken);
  };
  const auto idsOf = [](const QJsonArray &rows) {
    QStringList out;
    for (const QJsonValue &row : rows) out.append(row.toObject().value(QLatin1String("id")).toString());
    return out;
  };

  const Reply whole = call({});
  ASSERT_EQ(whole.status, 200) << whole.body.constData();
  QStringList boardOrder = ids;
  std::reverse(boardOrder.begin(), boardOrder.end());
  EXPECT_EQ(idsOf(whole.array()), boardOrder);

  QStringList paged;
  QList<qsizetype> sizes;
  QString after;
  // Seven shots give pages of 3, 3 and 1, and the short page ends the loop. The bound of ten stops
  // the test if the key were ignored and the first full page came back for ever.
  for (int guard = 0; guard < 10; ++guard) {
    const Reply page = call(QStringLiteral("?order=id.asc&limit=3") +
                            (after.isEmpty() ? QString() : QStringLiteral("&id=gt.") + after));
    ASSERT_EQ(page.status, 200) << page.body.constData();
    sizes.append(page.array().size());
    paged += idsOf(page.array());
    if (page.array().size() < 3) break;
    // The next page asks for ids greater than this one, so the last row of a page is not repeated
    // on the next.
    after = paged.last();
  }
  // Sorting as text gives the order of the ids themselves, because they share one letter case and
  // layout and digits come before letters.
  QStringList sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(paged, sorted);
  EXPECT_EQ(sizes, (QList<qsizetype>{3, 3, 1}));

  // A page with an end answers only the keys up to it, from the start or after a key.
  const struct {
    QString query;
    QStringList ids;
  } ranges[] = {
      {QStringLiteral("?order=id.asc&limit=3&id=lte.") + sorted[1], sorted.mid(0, 2)},
      {QStringLiteral("?order=id.asc&limit=3&id=gt.%1&id=lte.%2").arg(sorted[1], sorted[5]), sorted.mid(2, 3)},
      {QStringLiteral("?order=id.asc&limit=9&id=gt.%1&id=lte.%2").arg(sorted[1], sorted[4]), sorted.mid(2, 3)},
      {QStringLiteral("?order=id.asc&limit=9&id=gt.%1&id=lt.%2").arg(sorted[1], sorted[4]), sorted.mid(2, 2)},
      {QStringLiteral("?order=id.asc&limit=9&id=gt.%1&id=lte.%1").arg(sorted[3]), QStringList()},
  };
  // With the sorted ids numbered 0 to 6, "after 1, up to 5" admits 2, 3, 4 and 5, and the limit of
  // 3 leaves 2, 3 and 4. "After 1, before 4" gives 2 and 3, and "after 3, up to 3" is an empty
  // range that must answer 200 with no rows.
  for (const auto &range : ranges) {
    const Reply page = call(range.query);
    ASSERT_EQ(page.status, 200) << page.body.constData();
    EXPECT_EQ(idsOf(page.array()), range.ids) << qPrintable(range.query);
  }

  // The filter has to be applied before the limit: only one shot has the number "5", and it must
  // be found wherever its random id sorts.
  const Reply filtered = call(QStringLiteral("?order=id.asc&limit=3&shot_number=eq.5"));
  ASSERT_EQ(filtered.status, 200);
  ASSERT_EQ(filtered.array().size(), 1);
  EXPECT_EQ(filtered.array()[0].toObject().value(QLatin1String("shot_number")).toString(), QStringLiteral("5"));
}
