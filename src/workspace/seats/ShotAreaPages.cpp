#include "workspace/seats/ShotAreaPages.h"

#include "model/Project.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "script/EmptyShotTableState.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptPage.h"
#include "shootday/CallSheetPage.h"
#include "table/ShotTablePage.h"

#ifdef QV_WITH_WEBENGINE
#include "backend/BackendClient.h"
#include "platform/LanguagePreferences.h"
#include "web/engine/EmbeddedPageView.h"

#include <QJsonObject>
#endif

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

namespace {

ScriptViewHost scriptHost(const ShotAreaPageContext &ctx) {
  ScriptViewHost host;
  host.canEdit = ctx.canEdit;
  host.demoMode = ctx.demoMode;
  if (ctx.scriptShotActions) host.shotActions = ctx.scriptShotActions();
  host.openShot = ctx.openShotFromScript;
  host.batchSplit = ctx.openBatchSplit;
  return host;
}

}  // namespace

void addStandardShotAreaPages(ShotAreaPages &pages) {
  pages.table = &ShotTablePage::make;

  pages.script = [](const ShotAreaPageContext &ctx) -> QWidget * { return makeScriptPage(ctx.project, scriptHost(ctx)); };

  pages.scriptCompanion = [](const ShotAreaPageContext &ctx) -> QWidget * {
    ScriptViewHost host = scriptHost(ctx);
    host.openShot = ctx.openShotFromCompanion;
    host.batchSplit = ctx.batchSplit;
    host.openScriptPage = ctx.openScript;
    host.toggleFloating = ctx.toggleCompanionFloating;
    host.close = ctx.closeCompanion;
    auto *panel = new ScriptCompanionPanel(ctx.project, host, ctx.companionFloating);
    // The table's current shot: its dialogue line is marked in the panel.
    if (ctx.activeShotID) {
      auto active = ctx.activeShotID;
      auto *follow = new QTimer(panel);
      follow->setInterval(200);
      auto last = std::make_shared<std::optional<QUuid>>();
      QPointer<ScriptCompanionPanel> guard(panel);
      QObject::connect(follow, &QTimer::timeout, panel, [guard, active, last] {
        const std::optional<QUuid> now = active();
        if (!guard || now == *last) return;
        *last = now;
        guard->setActiveShotID(now);
      });
      follow->start();
    }
    return panel;
  };

  pages.emptyTable = [](bool canEdit, std::function<void()> onBatchSplit, std::function<void()> onAddFirst,
                        std::function<void()> onImport) -> QWidget * {
    return new EmptyShotTableState(canEdit, std::move(onBatchSplit), std::move(onAddFirst), std::move(onImport));
  };

  pages.schedule = [](const ShotAreaPageContext &ctx) -> QWidget * {
    ScheduleView::Inputs in;
    in.project = ctx.project;
    in.context = ctx.context;
    in.collapsed = std::make_shared<QSet<QString>>();
    if (ctx.scheduleScrollToShotID) in.scrollToShotID = ctx.scheduleScrollToShotID();
    in.canStatus = ctx.canStatus;
    in.canEdit = ctx.canEdit;
    in.demoMode = ctx.demoMode;
    in.onDenied = ctx.denied;
    in.onOpenShot = ctx.openShotOnBoard;
    in.onDidRestoreScroll = ctx.scheduleDidRestoreScroll;
    in.onOpenDay = ctx.openCallSheetDay;
    return new ScheduleView(in);
  };

#ifdef QV_WITH_WEBENGINE
  // The idea board: the web application's page of the project with the signed-in session.
  pages.ideaBoard = [](const ShotAreaPageContext &ctx) -> QWidget * {
    BackendClient *client = &backendClient();
    const QUrl webBase = client->config().webOrigin;
    const auto session = client->currentSession();
    if (!ctx.project || !webBase.isValid() || webBase.host().isEmpty() || !session) return nullptr;
    EmbeddedPageView::Inputs in;
    in.webBase = webBase;
    in.languageCode = LanguagePreferences::shared().resolvedLanguageCode();
    QPointer<BackendClient> weak(client);
    in.session = [weak]() -> QJsonObject {
      const auto current = weak ? weak->currentSession() : std::nullopt;
      if (!current) return {};
      return {{QStringLiteral("access_token"), current->accessToken}, {QStringLiteral("expires_at"), current->expiresAt}};
    };
    return makeEmbeddedBoardPage(in, ctx.project->remoteID(), session->accessToken);
  };
#endif

  pages.callSheet = [](const ShotAreaPageContext &ctx) -> QWidget * {
    CallSheetPage *page = CallSheetPage::create(ctx.project, ctx.context, ctx.demoMode);
    if (ctx.callSheetDayID) {
      if (const auto day = ctx.callSheetDayID()) page->openDay(*day);
    }
    return page;
  };
}
