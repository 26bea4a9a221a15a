// Client review: the records read strictly, the error texts, and the loop walked end to end: an
// owner publishes, a client without an account opens /r/<token> over HTTP and leaves feedback,
// the app reads it and answers it, and the page shows the answer.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "collab/ClientReviewModel.h"
#include "collab/ClientReviewSync.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using namespace ProjectsTestSupport;

namespace {

// Checks the review records and error texts on literal input, then runs the publish, feedback and
// delete cycle against a live backend. The flow tests act on two sides: signed-in members call
// ClientReviewSync, while the client's side is plain HTTP through fetchPage, which carries no
// sign-in. What one side writes is asserted from the other, so the steps inside a flow test depend
// on their order. Nothing is shared between tests, as each flow test makes its own members and
// project.
QJsonObject reviewObject(const char *json) { return QJsonDocument::fromJson(json).object(); }

// The same response is held twice: html is the body decoded as UTF-8 for text searches, body is
// the raw bytes. An image has to be compared through body, because decoding would replace bytes
// such as 0x89.
struct ReviewPage {
  int status = 0;
  QString html;
  QByteArray policy;
  QByteArray body;
  QByteArray type;
};

// Sends one request and blocks until it has finished, a GET when form is null and a POST
// otherwise. Each call has its own network manager, so no cookie passes from one call to the next.
// With no HTTP answer, status is 0.
ReviewPage fetchPage(const QString &path, const QByteArray &form = {}) {
  QNetworkAccessManager network;
  QUrl url = backendConfig().backendURL;
  // setPath would encode a question mark as part of the path, so the query is split off first:
  // "/r/abc?image=x" becomes path "/r/abc" and query "image=x". Without a question mark the index
  // is -1, and left(-1) returns the whole string.
  const qsizetype query = path.indexOf(QLatin1Char('?'));
  url.setPath(path.left(query));
  if (query >= 0) url.setQuery(path.mid(query + 1));
  QNetworkRequest request(url);
  QNetworkReply *reply;
  // Tests for null, not empty: the default argument is a null array, while an empty but non-null
  // form would still be posted.
  if (form.isNull()) {
    reply = network.get(request);
  } else {
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    reply = network.post(request, form);
  }
  QEventLoop loop;
  // Connected before the loop starts. The signal also comes after a failed request, so an error
  // ends the wait as well.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  // readAll drains the reply, so the bytes are taken once and serve both html and body.
  const QByteArray body = reply->readAll();
  ReviewPage page{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(body),
                  reply->rawHeader("Content-Security-Policy"), body, reply->rawHeader("Content-Type")};
  reply->deleteLater();
  return page;
}

// Only the values are percent-encoded; field names go in as they are and must be plain words. For
// example body with "a & b" gives body=a%20%26%20b, so the ampersand cannot start a new field.
QByteArray formBody(const QList<QPair<QString, QString>> &fields) {
  QByteArrayList parts;
  for (const auto &f : fields) parts << f.first.toUtf8() + '=' + QUrl::toPercentEncoding(f.second);
  return parts.join('&');
}

TEST(ClientReviewRecords, AreReadStrictlyAndExpireSafely) {
  // The %1 stands directly after the last field of the feedback object, so an extra has to begin
  // with its own comma, or be empty.
  const char *feedback =
      R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","version":2,"title":"","shots":[],"feedback":[)"
      R"({"id":"6f1c3a4e-0000-4000-8000-000000000002","author_name":"客户","kind":"comment","body":"",)"
      R"("reply":"","resolved":false,"created_at":"2026-01-01T00:00:00Z"%1}]})";
  const auto detail = [&](const char *extra) {
    return ClientReviewSync::Detail::fromJson(QJsonDocument::fromJson(QString::fromUtf8(feedback).arg(QString::fromUtf8(extra)).toUtf8()).object());
  };
  // A missing shot_id and an explicit null both read as feedback on no particular shot.
  EXPECT_FALSE(detail("").feedback.first().shot_id.has_value());
  EXPECT_FALSE(detail(R"(,"shot_id":null)").feedback.first().shot_id.has_value());
  // Null is accepted for shot_id but not everywhere: this record has a null reply and must be
  // refused.
  EXPECT_ANY_THROW(ClientReviewSync::Detail::fromJson(reviewObject(
      R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","version":2,"title":"","shots":[],"feedback":[)"
      R"({"id":"6f1c3a4e-0000-4000-8000-000000000002","author_name":"a","kind":"comment","body":"","reply":null,"resolved":false,"created_at":"x"}]})")));
  // The record has no approvals count, and reading it must throw instead of yielding a version
  // with a made-up zero.
  EXPECT_ANY_THROW(ClientReviewSync::Version::fromJson(reviewObject(
      R"({"id":"6f1c3a4e-0000-4000-8000-000000000001","version":1,"title":"","token":"t","ready":true,"enabled":true,"expires_at":"x","unresolved":0})")));

  ClientReviewSync::Version v;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  v.expires_at = now.toString(Qt::ISODateWithMs);
  // The boundary is inclusive: at the very instant of expires_at the version already counts as
  // expired. The time is parsed back from the same text, so both sides are equal.
  EXPECT_TRUE(v.isExpired(QDateTime::fromString(v.expires_at, Qt::ISODateWithMs)));
  v.expires_at = now.addSecs(1).toString(Qt::ISODateWithMs);
  EXPECT_FALSE(v.isExpired(now));
  // Text that is no date counts as expired, so an unreadable time never keeps a version open.
  v.expires_at = QStringLiteral("not a time");
  EXPECT_TRUE(v.isExpired(now));
}

// A handling note's limit counts characters as people see them: an emoji of several code points
// is one; an open item needs a note that is more than blanks, a handled one reopens with none.
TEST(ClientReviewRecords, TheNotesLimitCountsWhatPeopleSeeAsCharacters) {
  // In UTF-16 this is eight units, so the 2000 repeats allowed below are 16000 units long. A limit
  // based on QString::size() would refuse them.
  const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one character, five code points
  ClientReviewSync::Feedback open;
  ClientReviewSync::Feedback handled;
  handled.resolved = true;
  const struct {
    const ClientReviewSync::Feedback *item;
    QString reply;
    bool allowed;
  } cases[] = {{&open, family.repeated(2000), true},
               {&open, family.repeated(2001), false},
               {&open, QStringLiteral("\u3042").repeated(2000), true},
               {&open, QStringLiteral(" \n\t"), false},
               {&handled, QString(), true}};
  for (const auto &c : cases) {
    ReviewFeedbackModel::RowState state;
    state.reply = c.reply;
    // The size printed on failure identifies the row: 16000, 16008, 2000, 3 or 0.
    EXPECT_EQ(ReviewFeedbackModel::canSubmit(*c.item, state), c.allowed) << c.reply.size();
  }
}

TEST(ClientReviewRecords, ErrorTexts) {
  using ClientReviewSync::errorMessage;
  // The backend's message about a missing function is swapped for a text the user can act on. The
  // next check has similar words in lower case and without a function name, and passes through
  // unchanged.
  EXPECT_EQ(errorMessage(BackendError(BackendError::Kind::http, QStringLiteral("Could not find the function public.list_project_reviews(p_project_id)"))),
            QStringLiteral("客户审阅服务尚未就绪，请稍后再试。"));
  EXPECT_EQ(errorMessage(BackendError(BackendError::Kind::http, QStringLiteral("could not find the function"))),
            QStringLiteral("could not find the function"));
  // Builds a 409 from the given body and then replaces its message with the generic function text,
  // so errorMessage has to recover the server's words from what the error still holds.
  const auto functionError = [](const QByteArray &body) {
    BackendError error = BackendError::fromHttp(409, body);
    error.rephrase(QStringLiteral("Edge Function returned a non-2xx status code: 409"), QStringLiteral("functions_http_error"));
    return errorMessage(error);
  };
  // The server's text is passed on exactly, with its surrounding blanks.
  EXPECT_EQ(functionError(R"({"error":" 请发布新版本 "})"), QStringLiteral(" 请发布新版本 "));
  const QString status = QStringLiteral("Edge Function returned a non-2xx status code: 409");
  // A second key beside error is enough to fall back to the generic status text, as do an empty
  // body, an empty object and a different key below.
  EXPECT_EQ(functionError(R"({"error":"x","n":1})"), status);
  EXPECT_EQ(functionError(""), status);
  EXPECT_EQ(functionError("{}"), status);
  EXPECT_EQ(functionError(R"({"message":"x"})"), status);
}

TEST(ClientReviewFlow, PublishedReviewTakesFeedbackOverHttpThatTheAppResolves) {
  auto owner = newMember("rv-owner");
  auto editor = newMember("rv-editor");
  const QString editorName = uniqueName("rv-ed");
  setNickname(*editor, editorName);
  // The angle brackets here and in the first shot's title are there for the escaping checks on the
  // page.
  Project *project = serverProject(*owner, QStringLiteral("审阅<项目>"));
  Shot *first = addShot(owner->context(), project, 1, QStringLiteral("开场<b>全景</b>"));
  Shot *second = addShot(owner->context(), project, 2, QStringLiteral("特写"));
  // publish is given only the project's remote ID, so the shots must have reached the server
  // before it runs.
  run(ShotSync::saveAndPush(first, nullptr, *owner->client));
  run(ShotSync::saveAndPush(second, nullptr, *owner->client));
  await(MembershipSync::addMember(project, editorName, std::nullopt, PermissionLevel::canEdit, owner->context(), *owner->client));

  EXPECT_TRUE(await(ClientReviewSync::listVersions(project->remoteID(), *owner->client)).isEmpty());
  // The caller picks the version's ID. It makes a repeated publish harmless and is the handle for
  // fetchDetail, setEnabled and deleteVersion later on.
  const QUuid request = QUuid::createUuid();
  const auto published = await(ClientReviewSync::publish(project->remoteID(), request, QStringLiteral("初剪"), *owner->client));
  EXPECT_EQ(published.id, request);
  EXPECT_EQ(published.version, 1);
  // The same request answers the same version.
  EXPECT_EQ(await(ClientReviewSync::publish(project->remoteID(), request, QStringLiteral("初剪"), *owner->client)).token,
            published.token);
  // An editor may not publish; the server's own text reaches the user.
  try {
    // A fresh ID, so this is a new publish and not a repeat of the owner's request.
    await(ClientReviewSync::publish(project->remoteID(), QUuid::createUuid(), QString(), *editor->client));
    ADD_FAILURE() << "an editor published";
  } catch (const BackendError &error) {
    EXPECT_EQ(ClientReviewSync::errorMessage(error), QStringLiteral("只有项目所有者或项目管理员可以发布客户审阅版本。"));
  }

  const auto versions = await(ClientReviewSync::listVersions(project->remoteID(), *owner->client));
  ASSERT_EQ(versions.size(), 1);
  EXPECT_TRUE(versions.first().ready);
  EXPECT_FALSE(versions.first().isExpired());
  const QUrl link = versions.first().reviewURL(*owner->client);
  EXPECT_TRUE(link.path().endsWith(QStringLiteral("/r/") + published.token));

  // The client opens the link: the frozen shots, escaped, and forms that post back.
  const QString path = QStringLiteral("/r/") + published.token;
  ReviewPage page = fetchPage(path);
  ASSERT_EQ(page.status, 200);
  EXPECT_TRUE(page.html.contains(QStringLiteral("审阅&lt;项目&gt; · V1")));
  EXPECT_TRUE(page.html.contains(QStringLiteral("开场&lt;b&gt;全景&lt;/b&gt;")));
  EXPECT_TRUE(page.policy.contains("form-action 'self'"));
  // The token stays out of the markup, so forms and links on the page have to work relative to its
  // own address.
  EXPECT_FALSE(page.html.contains(published.token));
  // Matches upper-case IDs only, as the page writes them. The first match belongs to the first
  // shot, which the check on remark.shot_id relies on.
  const QRegularExpression shotField(QStringLiteral("name=\"shot_id\" value=\"([0-9A-F-]{36})\""));
  const QString reviewShot = shotField.match(page.html).captured(1);
  ASSERT_FALSE(reviewShot.isEmpty());

  page = fetchPage(path, formBody({{"shot_id", reviewShot}, {"kind", "comment"}, {"author_name", "王 客户"}, {"body", "第一镜 再亮一点 & 暖一点"}}));
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.html.contains(QStringLiteral("反馈已提交")));
  // An approval is sent with neither a shot nor a body, and is still accepted, as the counts below
  // show.
  fetchPage(path, formBody({{"kind", "approved"}, {"author_name", "王客户"}}));
  page = fetchPage(path, formBody({{"kind", "comment"}, {"author_name", ""}, {"body", "无名"}}));
  EXPECT_TRUE(page.html.contains(QStringLiteral("反馈未能提交")));
  // An unknown token is answered with an ordinary page and status 200, even for a post.
  EXPECT_EQ(fetchPage(QStringLiteral("/r/not-a-token-at-all-x"), formBody({{"kind", "approved"}, {"author_name", "x"}})).status, 200);

  // The app reads the feedback and resolves it.
  const auto counted = await(ClientReviewSync::listVersions(project->remoteID(), *owner->client));
  // Three posts were made to this link, but the approval does not count as unresolved and the
  // nameless comment was not stored, which leaves one open remark and one approval.
  EXPECT_EQ(counted.first().unresolved, 1);
  EXPECT_EQ(counted.first().approvals, 1);
  auto detail = await(ClientReviewSync::fetchDetail(request, *owner->client));
  ASSERT_EQ(detail.feedback.size(), 2);
  EXPECT_EQ(detail.shots.size(), 2);
  const auto remark = detail.feedback.first();
  EXPECT_EQ(remark.body, QStringLiteral("第一镜 再亮一点 & 暖一点"));
  EXPECT_EQ(remark.author_name, QStringLiteral("王 客户"));
  EXPECT_EQ(remark.shot_id, detail.shots.first().id);
  // The trailing blank is deliberate: the reply must come back unchanged.
  run(ClientReviewSync::resolveFeedback(remark.id, QStringLiteral("已调整 "), true, *owner->client));
  detail = await(ClientReviewSync::fetchDetail(request, *owner->client));
  EXPECT_TRUE(detail.feedback.first().resolved);
  EXPECT_EQ(detail.feedback.first().reply, QStringLiteral("已调整 "));
  EXPECT_TRUE(fetchPage(path).html.contains(QStringLiteral("回复：已调整")));
  // Edit permission is not enough to reopen feedback either.
  EXPECT_ANY_THROW(run(ClientReviewSync::resolveFeedback(remark.id, QString(), false, *editor->client)));

  // A closed link shows nothing; deleted, the version is gone.
  run(ClientReviewSync::setEnabled(request, false, *owner->client));
  EXPECT_TRUE(fetchPage(path).html.contains(QStringLiteral("审阅链接无效或已过期")));
  run(ClientReviewSync::deleteVersion(project->remoteID(), request, *owner->client));
  EXPECT_TRUE(await(ClientReviewSync::listVersions(project->remoteID(), *owner->client)).isEmpty());
}

TEST(ClientReviewFlow, PublishedReviewKeepsCopiesOfTheShotsImagesUntilItIsDeleted) {
  auto owner = newMember("rv-img");
  Project *project = serverProject(*owner, QStringLiteral("审阅图片"));
  Shot *shot = addShot(owner->context(), project, 1, QStringLiteral("有图"));
  // Just the PNG signature and 300 filler bytes. It need not decode, since the checks compare
  // bytes and the declared content type. The explicit length keeps the signature at eight bytes.
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, 'r');
  const auto lower = [](const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); };
  const QString key = lower(project->remoteID()) + QLatin1Char('/') + lower(shot->remoteID()) + QStringLiteral("/frame.png");
  StorageFileOptions options;
  options.contentType = QStringLiteral("image/png");
  // Uploaded before the shot refers to it, so the object exists when publish makes its copy.
  run(owner->client->storageUpload(QStringLiteral("shot-reference-images"), key, png, options));
  shot->setAllRefImagePaths({key});
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  // Confirms that the push went through; otherwise publish would find a shot without its image on
  // the server.
  ASSERT_FALSE(shot->needsSync());

  const QUuid request = QUuid::createUuid();
  const auto published = await(ClientReviewSync::publish(project->remoteID(), request, QString(), *owner->client));
  EXPECT_TRUE(await(ClientReviewSync::listVersions(project->remoteID(), *owner->client)).first().ready);
  const QString path = QStringLiteral("/r/") + published.token;
  // The capture keeps its leading question mark, so path + image is a complete address that
  // fetchPage can split again.
  const QRegularExpression imageSource(QStringLiteral("<img src=\"(\\?image=[^\"]+)\""));
  const auto imageOnPage = [&] { return imageSource.match(fetchPage(path).html).captured(1); };
  const QString image = imageOnPage();
  ASSERT_FALSE(image.isEmpty());
  EXPECT_TRUE(fetchPage(path).policy.contains("img-src 'self'"));
  ReviewPage fetched = fetchPage(path + image);
  EXPECT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.type, QByteArray("image/png"));
  EXPECT_EQ(fetched.body, png);

  // The shot's image is removed from the shot and from the bucket: the version keeps its copy.
  shot->setAllRefImagePaths({});
  run(ShotSync::saveAndPush(shot, nullptr, *owner->client));
  run(owner->client->storageRemove(QStringLiteral("shot-reference-images"), {key}));
  // Proves that the original is gone, so the bytes fetched afterwards can only come from the
  // version's copy.
  EXPECT_ANY_THROW(await(owner->client->storageDownload(QStringLiteral("shot-reference-images"), key)));
  EXPECT_EQ(imageOnPage(), image);
  fetched = fetchPage(path + image);
  EXPECT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.body, png);
  // Project members read the copy through storage too; a later version has no image.
  const QString copyKey = QStringLiteral("reviews/") + lower(request) + QLatin1Char('/') + image.section(QLatin1Char('='), 1);
  EXPECT_EQ(await(owner->client->storageDownload(QStringLiteral("shot-reference-images"), copyKey)), png);
  const QString copyFile = TestEnv::sourceDir() + QStringLiteral("/.local/storage/shot-reference-images/") + copyKey;
  EXPECT_TRUE(QFile::exists(copyFile));
  const auto later = await(ClientReviewSync::publish(project->remoteID(), QUuid::createUuid(), QString(), *owner->client));
  EXPECT_FALSE(fetchPage(QStringLiteral("/r/") + later.token).html.contains(QStringLiteral("<img")));

  // Deleted, the version's copies go and its image link stops at once.
  run(ClientReviewSync::deleteVersion(project->remoteID(), request, *owner->client));
  // Unlike the page for an unknown token, the image address answers 404.
  EXPECT_EQ(fetchPage(path + image).status, 404);
  EXPECT_ANY_THROW(await(owner->client->storageDownload(QStringLiteral("shot-reference-images"), copyKey)));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM storage.objects WHERE name LIKE 'reviews/%1/%'").arg(lower(request))),
            QStringLiteral("0"));
  // The row in storage.objects is gone at once, but the file on disk is removed later, so it is
  // polled for instead of checked directly.
  EXPECT_TRUE(waitUntil([&] { return !QFile::exists(copyFile); }, 10000));  // the gateway's sweep
}

}  // namespace
