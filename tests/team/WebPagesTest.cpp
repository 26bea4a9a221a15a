// The invite pages a browser opens from a shared link: the project or team named from a valid
// token, one page for every invalid one, the token never in the page, no caching, a strict
// policy, and only the fixed routes with a well-formed token.
#include "TeamTestSupport.h"

#include "backend/BackendClient.h"
#include "model/Project.h"
#include "model/Team.h"
#include "sync/InviteSync.h"
#include "sync/TeamSync.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace TeamTestSupport;
using namespace ProjectsTestSupport;
using SyncTestSupport::run;

namespace {

struct Page {
  int status = 0;
  QByteArray body;
  QHash<QByteArray, QByteArray> headers;
};

Page fetch(const QString &path, const QByteArray &method = "GET") {
  QNetworkAccessManager network;
  QUrl url = SyncTestSupport::backendConfig().backendURL;
  url.setPath(path, QUrl::TolerantMode);
  QNetworkRequest request(url);
  QNetworkReply *reply = network.sendCustomRequest(request, method);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  Page page;
  page.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  page.body = reply->readAll();
  for (const auto &pair : reply->rawHeaderPairs()) page.headers.insert(pair.first.toLower(), pair.second);
  reply->deleteLater();
  return page;
}

TEST(WebPages, InvitePagesNameWhatTheTokenLeadsTo) {
  auto owner = newMember("web-owner");
  Project *project = serverProject(*owner, QStringLiteral("夜景<短片>"));
  const auto invite = run(InviteSync::createInvite(project, PermissionLevel::canEdit, RoleTag::other, std::nullopt, *owner->client));

  const Page page = fetch(QStringLiteral("/invite/") + invite.token);
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.headers.value("content-type").startsWith("text/html"));
  EXPECT_EQ(page.headers.value("cache-control"), "no-store");
  EXPECT_EQ(page.headers.value("referrer-policy"), "no-referrer");
  EXPECT_TRUE(page.headers.value("content-security-policy").startsWith("default-src 'none'; style-src 'sha256-"));
  const QString html = QString::fromUtf8(page.body);
  EXPECT_TRUE(html.contains(QStringLiteral("夜景&lt;短片&gt;"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("可编辑")));
  EXPECT_FALSE(html.contains(invite.token));
  EXPECT_FALSE(html.contains(QStringLiteral("{{")));

  run(TeamSync::pullTeams(owner->context(), false, *owner->client));
  const QUuid teamID = run(TeamSync::createTeam(QStringLiteral("网页组"), PermissionLevel::viewOnly, *owner->client));
  run(TeamSync::pullTeams(owner->context(), false, *owner->client));
  Team *team = owner->context().fetchFirst<Team>([&](const Team *t) { return t->remoteID() == teamID; });
  ASSERT_NE(team, nullptr);
  const auto teamInvite = run(TeamSync::createInvite(team, TeamRole::member, QStringLiteral("other"), std::nullopt, *owner->client));
  const Page teamPage = fetch(QStringLiteral("/team-invite/") + teamInvite.token);
  EXPECT_EQ(teamPage.status, 200);
  EXPECT_TRUE(QString::fromUtf8(teamPage.body).contains(QStringLiteral("网页组")));
  // A project token is no team token.
  EXPECT_FALSE(QString::fromUtf8(fetch(QStringLiteral("/team-invite/") + invite.token).body).contains(QStringLiteral("夜景")));

  // A revoked link tells nothing about the project.
  const QList<InviteSync::ManagedInvite> listed = run(InviteSync::listInvites(project, *owner->client));
  ASSERT_FALSE(listed.isEmpty());
  run(InviteSync::revokeInvite(listed.first().id, *owner->client));
  const Page revoked = fetch(QStringLiteral("/invite/") + invite.token);
  EXPECT_EQ(revoked.status, 200);
  EXPECT_TRUE(QString::fromUtf8(revoked.body).contains(QStringLiteral("邀请链接无效或已过期")));
  EXPECT_FALSE(QString::fromUtf8(revoked.body).contains(QStringLiteral("夜景")));
}

TEST(WebPages, OnlyFixedRoutesWithWellFormedTokens) {
  for (const char *path : {"/invite/", "/invite/short", "/invite/abcdefghijklmn/extra", "/invite/abcdefghijkl%2E%2E",
                           "/invite/..%2F..%2Fetc%2Fpasswd", "/team-invite/abc%20defghijklm"}) {
    const Page page = fetch(QString::fromLatin1(path));
    EXPECT_EQ(page.status, 404) << path;
    EXPECT_EQ(page.headers.value("cache-control"), "no-store") << path;
  }
  EXPECT_EQ(fetch(QStringLiteral("/invite/abcdefghijklmnop"), "POST").status, 405);
  const Page unknown = fetch(QStringLiteral("/invite/abcdefghijklmnop"));
  EXPECT_EQ(unknown.status, 200);
  EXPECT_TRUE(QString::fromUtf8(unknown.body).contains(QStringLiteral("邀请链接无效或已过期")));
}

// The embedded idea board and inbox pages: fixed paths only, their one script allowed by its digest,
// each announcing itself by its own message.
TEST(WebPages, EmbedPagesServeTheirOwnScriptOnly) {
  const std::pair<const char *, QByteArray> pages[] = {{"/board-embed", "data-ready=\"boardReady\""},
                                                       {"/inbox-embed", "data-ready=\"inboxReady\""}};
  for (const auto &[path, ready] : pages) {
    const Page page = fetch(QString::fromLatin1(path));
    ASSERT_EQ(page.status, 200) << path;
    EXPECT_TRUE(page.body.contains("qvNativeDialog")) << path;
    EXPECT_TRUE(page.body.contains(ready)) << path;
    EXPECT_FALSE(page.body.contains("{{")) << path;
    const QByteArray policy = page.headers.value("content-security-policy");
    EXPECT_TRUE(policy.contains("script-src 'sha256-")) << policy.toStdString();
    EXPECT_TRUE(policy.contains("default-src 'none'")) << policy.toStdString();
  }
  EXPECT_NE(fetch(QStringLiteral("/board-embed/x")).status, 200);
  // Invite pages still run no script at all.
  EXPECT_TRUE(fetch(QStringLiteral("/invite/abcdefghijklmnop")).headers.value("content-security-policy").contains("script-src 'none'"));
}

}  // namespace
