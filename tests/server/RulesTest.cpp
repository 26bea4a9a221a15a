// Rules that hold from outside, through the gateway: a deleted comment's text reaches nobody
// afterwards (feed, notifications, realtime), one client address cannot flood a review link, and
// a review version is published only through the gateway's function.
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QUuid>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>
#include <QtWebSockets/QWebSocket>

#include "GatewaySupport.h"

using namespace gw;

namespace rulestest {
namespace {

// Posts `args` as a JSON object to the database function `name` over REST. Without a token it
// stands for a visitor who has only a review link, which is how the flood test calls it.
Reply rpc(const char *name, const QJsonObject &args, const QByteArray &token = {}) {
  return send("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(name),
              QJsonDocument(args).toJson(QJsonDocument::Compact), token);
}

// Writes the shot of `project` (showing `imageKey` when given).
void upsertShot(const Session &owner, const QString &project, const QString &shot,
                const QString &imageKey = {}) {
  // A default QJsonValue is JSON null, so a shot without a picture goes out with a null path and
  // an empty list, not with an empty string in either.
  const QJsonValue image = imageKey.isEmpty() ? QJsonValue() : QJsonValue(imageKey);
  // The id decides which shot is written, so a second call with the same `shot` and an `imageKey`
  // gives an existing shot its picture.
  const Reply r = rpc("upsert_shot",
                      {{"p_id", shot.toUpper()},
                       {"p_project_id", project.toUpper()},
                       {"p_order", 1},
                       {"p_shot_number", "1"},
                       {"p_size", ""},
                       {"p_movement", ""},
                       {"p_focal_length", QJsonValue()},
                       {"p_shooting_time", QJsonValue()},
                       {"p_shooting_scene", QJsonValue()},
                       {"p_content", "开场"},
                       {"p_dialogue", QJsonValue()},
                       {"p_duration_sec", QJsonValue()},
                       {"p_note", QJsonValue()},
                       {"p_take_note", QJsonValue()},
                       {"p_ref_image_path", image},
                       {"p_ref_image_paths", imageKey.isEmpty() ? QJsonArray{} : QJsonArray{imageKey}},
                       {"p_status", "pending"},
                       {"p_tags", QJsonArray{}}},
                      owner.accessToken);
  EXPECT_LT(r.status, 300) << r.body.constData();
}

// A project of `owner` with one shot; returns the project id.
QString projectWithShot(const Session &owner, QString *shot) {
  // The caller's side makes both ids up front, so they are known whatever the server answers.
  // `shot` is written without a check and must not be null.
  const QString project = newId();
  *shot = newId();
  const Reply created = rpc("upsert_project",
                            {{"p_id", project.toUpper()},
                             {"p_name", "规则"},
                             {"p_type", "film"},
                             {"p_orientation", "landscape"},
                             {"p_client", ""},
                             {"p_shooting_date", QJsonValue()}},
                            owner.accessToken);
  // An ASSERT cannot be used in a function that returns a value. A failure here is recorded and
  // the id is still returned, so later steps may fail as a consequence of this one.
  EXPECT_LT(created.status, 300) << created.body.constData();
  // The project has to be written first, since the shot names it by id.
  upsertShot(owner, project, *shot);
  return project;
}

// Adds `member` as a viewer, acting as the owner. The comment test relies on this permission being
// enough both to write a comment and to hear the project's changes.
void addMember(const Session &owner, const QString &project, const Session &member) {
  const Reply r = rpc("add_project_member",
                      {{"p_project_id", project.toUpper()},
                       {"p_user_id", member.userId.toUpper()},
                       {"p_display_name", "成员"},
                       {"p_role_label", "other"},
                       {"p_permission", "viewer"}},
                      owner.accessToken);
  EXPECT_LT(r.status, 300) << r.body.constData();
}

// A subscriber of the realtime channel, keeping every change it hears as text.
class Feed {
public:
  // Blocks until the channel has answered or the waits run out, up to five seconds for the
  // connection and five for the join. It reports no failure itself, so a test must check joined()
  // before it trusts the silence of the feed.
  Feed(const QByteArray &token, const QStringList &tables) {
    QString url = baseUrl();
    url.replace(QLatin1String("http://"), QLatin1String("ws://"));
    // Connected before the socket opens, so no message can arrive unheard. The handler runs as the
    // event loop turns, which is why changes pile up while a test is waiting.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
      if (m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply")) m_joined = true;
      if (m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes"))
        m_changes.append(m);
    });
    // With this protocol version each message is a JSON object with named fields, as the handler
    // above reads it; the later Phoenix format uses arrays.
    m_socket.open(QUrl(url + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(anonKey()) +
                       QStringLiteral("&vsn=1.0.0")));
    // The join can only be sent over an open connection; sent earlier it would be lost and the
    // second wait would run out.
    waitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    QJsonArray changes;
    // The star asks for inserts, updates and deletes alike, one entry for each table.
    for (const QString &t : tables)
      changes.append(QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", t}});
    const QJsonObject join{
        {"topic", "realtime:mac-db-changes"},
        {"event", "phx_join"},
        {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes", changes}, {"private", false}}},
                                {"access_token", QString::fromUtf8(token)}}},
        {"ref", "1"},
        {"join_ref", "1"}};
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
    waitFor([this] { return m_joined; }, 5000);
  }

  bool joined() const { return m_joined; }
  // Handed out as a mutable reference so that a test can clear the list and then judge only what
  // arrives later.
  QList<QJsonObject> &changes() { return m_changes; }

  // Waits for a change of `table` of `type`; whether one came.
  bool waitForChange(const QString &table, const QString &type) {
    // Looks through the whole list each time, so a change that arrived before the call counts too.
    // Two waits in a row therefore work whichever change came first, but an old change satisfies a
    // new wait unless the list was cleared in between.
    return waitFor(
        [&] {
          for (const QJsonObject &m : std::as_const(m_changes)) {
            const QJsonObject data =
                m.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject();
            if (data.value(QLatin1String("table")).toString() == table &&
                data.value(QLatin1String("type")).toString() == type)
              return true;
          }
          return false;
        },
        5000);
  }

private:
  QWebSocket m_socket;
  // Set by the reply to the join and never reset, so it tells that the channel was joined, not
  // that it is still open.
  bool m_joined = false;
  QList<QJsonObject> m_changes;
};

TEST(Rules, DeletedCommentTextReachesNobodyAfterwards) {
  const Session owner = signUp();
  const Session author = signUp();
  const Session mentioned = signUp();
  QString shot;
  const QString project = projectWithShot(owner, &shot);
  addMember(owner, project, author);
  addMember(owner, project, mentioned);
  // Looked for as words: the digits alone turn up in ids now and then.
  static constexpr char kSecret[] = "PIN is 4921";
  // Joined before the comment is written, because the feed must hear the insert as well as the
  // deletion. It listens as the mentioned member, who is neither the comment's author nor the
  // project's owner.
  Feed feed(mentioned.accessToken, {QStringLiteral("shot_comments"), QStringLiteral("activity_events")});
  ASSERT_TRUE(feed.joined());

  const Reply added = rpc("add_shot_comment",
                          {{"p_shot_id", shot.toUpper()},
                           {"p_body", "my bank PIN is 4921 (oops)"},
                           {"p_mentions", QJsonArray{mentioned.userId.toUpper()}}},
                          author.accessToken);
  ASSERT_EQ(added.status, 200) << added.body.constData();
  // The function answers with a bare JSON string, the new comment's id.
  const QString comment = added.json().toString();
  // The insert rightly carries the text. Waiting for it here keeps it from arriving after the list
  // is cleared and being taken for a leak.
  ASSERT_TRUE(feed.waitForChange(QStringLiteral("activity_events"), QStringLiteral("INSERT")));
  const auto notifications = [](const Session &s) {
    return rpc("my_notifications_v2", {{"p_limit", 40}}, s.accessToken).body;
  };
  // Both people must have had the text at first; otherwise the checks for its absence at the end
  // would pass without proving anything.
  ASSERT_TRUE(notifications(mentioned).contains(kSecret));
  ASSERT_TRUE(notifications(owner).contains(kSecret));

  feed.changes().clear();
  ASSERT_LT(rpc("delete_shot_comment", {{"p_id", comment.toUpper()}}, author.accessToken).status, 300);
  // Deleting is expected to rewrite the activity event and to remove the comment's row. Both
  // changes are awaited before the loop below, which would otherwise have little or nothing to
  // look through.
  ASSERT_TRUE(feed.waitForChange(QStringLiteral("activity_events"), QStringLiteral("UPDATE")));
  EXPECT_TRUE(feed.waitForChange(QStringLiteral("shot_comments"), QStringLiteral("DELETE")));
  // Each message is searched as a whole, so the text is found in whatever field it travels,
  // including a copy of the row as it was before.
  for (const QJsonObject &change : std::as_const(feed.changes()))
    EXPECT_FALSE(QJsonDocument(change).toJson().contains(kSecret))
        << QJsonDocument(change).toJson().constData();

  const Reply events =
      send("GET", QStringLiteral("/rest/v1/activity_events?select=kind,metadata&project_id=eq.") + project,
           {}, mentioned.accessToken);
  ASSERT_EQ(events.status, 200);
  // The event itself stays in the feed and only its text goes. This also shows that the answer
  // holds rows, so the next check is not passed by an empty list.
  EXPECT_TRUE(events.body.contains("shot.commented"));
  EXPECT_FALSE(events.body.contains(kSecret));
  EXPECT_FALSE(notifications(mentioned).contains(kSecret));
  EXPECT_FALSE(notifications(owner).contains(kSecret));
}

// The answer of a request made over a connection from `source` (a loopback address of its own),
// read until the gateway closes it.
QByteArray sendFrom(const QString &source, const QByteArray &method, const QString &path,
                    const QByteArray &body, const QByteArray &type, const QByteArray &cookie = {}) {
  // A raw socket is used because the source address has to be chosen. When binding or connecting
  // fails the answer is empty, so a caller looking for text in it sees a failure.
  QTcpSocket socket;
  const QUrl base(baseUrl());
  // Must come before connecting, as the source address is fixed from then on. The port is left to
  // the system.
  if (!socket.bind(QHostAddress(source))) return {};
  // The base URL must name its port, since port() gives -1 when there is none.
  socket.connectToHost(base.host(), static_cast<quint16>(base.port()));
  if (!socket.waitForConnected(5000)) return {};
  // Content-Length counts the bytes of `body`. "Connection: close" has the gateway end the
  // connection after its answer, which is what ends the reading loop below.
  socket.write(method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: " + base.authority().toUtf8() +
               "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
               (cookie.isEmpty() ? QByteArray() : "\r\nCookie: " + cookie) + "\r\nConnection: close\r\n\r\n" + body);
  QByteArray answer;
  // Ends when the gateway closes or nothing arrives for ten seconds. The last readAll() picks up
  // bytes that came in together with the close.
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
    answer += socket.readAll();
  return answer + socket.readAll();
}

// Every call makes a new request id, so each one is a request of its own and not a repeat of an
// earlier one.
QJsonObject publishReview(const Session &owner, const QString &project) {
  const Reply r = send(
      "POST", QStringLiteral("/functions/v1/review-publish"),
      QJsonDocument(
          QJsonObject{{"projectId", project.toUpper()}, {"requestId", newId().toUpper()}, {"title", "初剪"}})
          .toJson(QJsonDocument::Compact),
      owner.accessToken);
  EXPECT_EQ(r.status, 200) << r.body.constData();
  return r.object();
}

// The token of a published review version of a new owner's project with one shot.
QString liveReviewLink() {
  const Session owner = signUp();
  QString shot;
  const QString project = projectWithShot(owner, &shot);
  // A missing token comes back as an empty string, so callers check for that before using the
  // link.
  return publishReview(owner, project).value(QLatin1String("token")).toString();
}

TEST(Rules, OneAddressCannotFloodAReviewLink) {
  const QString token = liveReviewLink();
  ASSERT_FALSE(token.isEmpty());

  int stored = 0;
  for (int i = 0; i < 2000; ++i) {
    // Comments and confirmations alternate, starting with a comment at 0. A refusal is not an HTTP
    // error: the status is 200 either way and the body says "true" for stored or "false" for
    // refused.
    const Reply r = rpc("review_leave_feedback", {{"p_token", token},
                                                  {"p_author_name", "导演"},
                                                  {"p_shot_id", ""},
                                                  {"p_kind", i % 2 ? "approved" : "comment"},
                                                  {"p_body", QStringLiteral("第 %1 条").arg(i)}});
    ASSERT_EQ(r.status, 200) << r.body.constData();
    stored += r.body == "true";
  }
  // Checks that a limit takes hold, not its exact number: fewer than 200 of the 2000 posts may be
  // stored.
  EXPECT_LT(stored, 200);

  // The real client, from another address, still leaves a remark and a confirmation on the page;
  // the flooder is told to wait.
  const QString page = QStringLiteral("/r/") + token;
  const QByteArray form = "kind=comment&shot_id=&author_name=%E5%AE%A2%E6%88%B7&body=%E5%BE%88%E5%A5%BD";
  // Posts the page's own form, while the flood went through the REST function. Both write feedback
  // to the same link, so this shows that the flood did not use up the link for everyone.
  const QByteArray client =
      sendFrom(QStringLiteral("127.0.0.2"), "POST", page, form, "application/x-www-form-urlencoded");
  EXPECT_TRUE(client.contains("反馈已提交")) << client.constData();
  EXPECT_TRUE(sendFrom(QStringLiteral("127.0.0.2"), "POST", page,
                       "kind=approved&author_name=%E5%AE%A2%E6%88%B7", "application/x-www-form-urlencoded")
                  .contains("反馈已提交"));
  const Reply flooder = rpc("review_leave_feedback", {{"p_token", token},
                                                     {"p_author_name", "导演"},
                                                     {"p_shot_id", ""},
                                                     {"p_kind", "comment"},
                                                     {"p_body", QStringLiteral("再一条")}});
  EXPECT_EQ(flooder.body, QByteArray("false")) << flooder.body.constData();
  const QList<QStringList> kept = Db().query(
      "SELECT count(*) FROM review_feedback f JOIN project_reviews r ON r.id = f.review_id "
      "WHERE r.token = $1 AND f.author_name = '客户'",
      {token.toUtf8()});
  // One remark and one confirmation. Counting the rows proves that both were really stored and not
  // merely answered with the success text.
  EXPECT_EQ(kept.value(0).value(0), QStringLiteral("2"));
}

// Reviewers behind one address (an office's router) are counted apart by the visitor id their
// page keeps, issued and signed by the gateway: one who used up their confirmations does not lock
// out a colleague; a cookie the gateway did not sign is no one's, so a colleague's id in it spends
// nothing of theirs; and a new id for every post gains nothing past the new ids an address may
// take in an hour.
TEST(Rules, ReviewersSharingAnAddressAreCountedApart) {
  const QString token = liveReviewLink();
  ASSERT_FALSE(token.isEmpty());
  const QString page = QStringLiteral("/r/") + token;
  // An address of this run alone: new ids are counted per address over every version.
  const auto octet = [] { return QString::number(QRandomGenerator::global()->bounded(1, 255)); };
  const QString address = QStringLiteral("127.%1.%2.%3").arg(octet(), octet(), octet());
  // Finds the header in a lowercased copy, whatever its case, but cuts the value from the original
  // so the id keeps its own. The 12 skips "set-cookie: ", so "Set-Cookie: qv_review_visitor=ab.cd;
  // Path=/" gives "qv_review_visitor=ab.cd", ready to be sent back as a Cookie header. Without the
  // header the result is empty.
  const auto visitorOf = [&](const QByteArray &answer) {
    const qsizetype at = answer.toLower().indexOf("set-cookie: qv_review_visitor=");
    return at < 0 ? QByteArray() : answer.mid(at + 12, answer.indexOf(';', at) - at - 12);
  };
  const QByteArray first = visitorOf(sendFrom(address, "GET", page, {}, "text/plain"));
  const QByteArray second = visitorOf(sendFrom(address, "GET", page, {}, "text/plain"));
  ASSERT_TRUE(first.startsWith("qv_review_visitor=")) << "the page gives each visitor an id";
  ASSERT_NE(first, second);
  const QByteArray approve = "kind=approved&author_name=%E5%AE%A2%E6%88%B7";
  const auto post = [&](const QByteArray &cookie) {
    return sendFrom(address, "POST", page, approve, "application/x-www-form-urlencoded", cookie)
        .contains("反馈已提交");
  };
  // One visitor's share is five confirmations, so the sixth, below, is refused.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(post(first)) << i;
  EXPECT_FALSE(post(first)) << "past one visitor's share";
  EXPECT_TRUE(post(second)) << "a colleague at the same address";

  // Keeps the colleague's id up to the dot and replaces the signature after it with zeros.
  const QByteArray forged = second.left(second.indexOf('.') + 1) + QByteArray(32, '0');
  // The number matters: `second` has one confirmation so far. Were these four counted as theirs,
  // the share of five would be full and the next post refused.
  for (int i = 0; i < 4; ++i) post(forged);
  EXPECT_TRUE(post(second)) << "the colleague's share is untouched by a forged cookie";

  // So far six new ids (two issued to pages, four to forged cookies); two more count apart, then
  // every new one shares the one share of the address.
  int stored = 0;
  // No cookie is sent, so each post counts as coming from a new visitor.
  for (int i = 0; i < 30; ++i) stored += post({});
  // The first two posts have a share each and are stored; the other 28 draw on the common share of
  // five, so 23 of them are refused.
  EXPECT_EQ(stored, 2 + 5);
  EXPECT_TRUE(post(second)) << "a colleague known before keeps their share";
}

TEST(Rules, ReviewVersionsArePublishedOnlyThroughTheFunction) {
  const Session owner = signUp();
  QString shot;
  const QString project = projectWithShot(owner, &shot);
  const QString imageKey = project + QLatin1Char('/') + shot + QStringLiteral("/a.jpg");
  // The picture is uploaded under project/shot/name first, and then the shot is written again to
  // point to it.
  ASSERT_EQ(send("POST", QStringLiteral("/storage/v1/object/shot-reference-images/") + imageKey,
                 "frame-bytes", owner.accessToken, {{"Content-Type", "image/jpeg"}, {"x-upsert", "true"}})
                .status,
            200);
  upsertShot(owner, project, shot, imageKey);

  // Straight over REST the owner is refused and no version is used up.
  const QString request = newId();
  // Sent with the owner's own token, so the refusal is about the way in and not about rights to
  // the project.
  const Reply direct =
      rpc("review_publish",
          {{"p_project_id", project.toUpper()}, {"p_request_id", request.toUpper()}, {"p_title", ""}},
          owner.accessToken);
  EXPECT_GE(direct.status, 400) << direct.body.constData();
  EXPECT_FALSE(direct.body.contains("token"));
  EXPECT_EQ(Db().query("SELECT count(*) FROM project_reviews WHERE project_id = $1", {project.toUtf8()})
                .value(0)
                .value(0),
            QStringLiteral("0"));

  // The function publishes, and the page shows the shot's picture.
  const QJsonObject published = publishReview(owner, project);
  // The first version is number 1, which again shows that the refused call took no number.
  EXPECT_EQ(published.value(QLatin1String("version")).toInt(), 1);
  const QString token = published.value(QLatin1String("token")).toString();
  const Reply page = send("GET", QStringLiteral("/r/") + token);
  ASSERT_EQ(page.status, 200);
  // The address is relative to the page, so the picture is fetched through the review link and the
  // storage key does not appear in it.
  EXPECT_TRUE(page.body.contains("<img src=\"?image=1.jpg\"")) << page.body.constData();
  // Fetched without a session token, as a visitor would, and compared with the very bytes uploaded
  // above.
  const Reply image = send("GET", QStringLiteral("/r/") + token + QStringLiteral("?image=1.jpg"));
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.body, QByteArray("frame-bytes"));
}

TEST(Rules, ScenePlanAndTagCapsHoldUnderALoopOfCalls) {
  const Session owner = signUp();
  QString shot;
  const QString project = projectWithShot(owner, &shot);
  Db db;
  // Fills the project to five below its cap of 5000. The rows are dated a day back so that those
  // written by the loop are clearly the newest.
  db.query(
      "INSERT INTO project_scene_plans (project_id, scene_key, updated_at) "
      "SELECT $1::uuid, 'idle ' || g, now() - interval '1 day' FROM generate_series(1, 4995) g",
      {project.toUtf8()});
  // The same for the user's tags, five below their cap of 1000.
  db.query(
      "INSERT INTO shot_tag_usage (user_id, tag_key, tag, uses, last_used_at) "
      "SELECT $1::uuid, 'old ' || g, 'old ' || g, 1, now() - interval '1 day' FROM generate_series(1, 995) g",
      {owner.userId.toUtf8()});
  // Goes well past both caps: 4995 + 20 is 5015 plans, and 995 + 20 * 10 is 1195 tags, as each
  // tag's text is different.
  for (int i = 0; i < 20; ++i) {
    ASSERT_LT(
        rpc("set_scene_minutes",
            {{"p_project_id", project}, {"p_scene_key", QStringLiteral("场景 %1").arg(i)}, {"p_minutes", i}},
            owner.accessToken)
            .status,
        300);
    QJsonArray tags;
    for (int t = 0; t < 10; ++t) tags.append(QStringLiteral("标签 %1-%2").arg(i).arg(t));
    ASSERT_LT(rpc("record_shot_tags", {{"p_tags", tags}}, owner.accessToken).status, 300);
  }
  // Exactly the cap: 15 plans and 195 tags had to go, and no more than that.
  EXPECT_EQ(db.query("SELECT count(*) FROM project_scene_plans WHERE project_id = $1", {project.toUtf8()})
                .value(0)
                .value(0),
            QStringLiteral("5000"));
  EXPECT_EQ(db.query("SELECT count(*) FROM shot_tag_usage WHERE user_id = $1", {owner.userId.toUtf8()})
                .value(0)
                .value(0),
            QStringLiteral("1000"));
  // What was written last is kept.
  const QJsonArray plans = rpc("project_scene_plans", {{"p_project_id", project}}, owner.accessToken).array();
  // Counts the rows written by the loop, not their minutes. All 20 must be there, including the
  // first with 0 minutes, so the 15 plans dropped were all idle ones.
  int minutes = 0;
  for (const QJsonValue &row : plans)
    if (row.toObject().value(QLatin1String("scene_key")).toString().startsWith(QStringLiteral("场景 ")))
      ++minutes;
  EXPECT_EQ(minutes, 20);
}

}  // namespace
}  // namespace rulestest
