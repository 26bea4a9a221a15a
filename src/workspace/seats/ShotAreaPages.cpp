#include "workspace/seats/ShotAreaPages.h"

#include "model/Project.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptPage.h"
#include "shootday/CallSheetPage.h"
#include "table/ShotTablePage.h"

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

  pages.callSheet = [](const ShotAreaPageContext &ctx) -> QWidget * {
    CallSheetPage *page = CallSheetPage::create(ctx.project, ctx.context, ctx.demoMode);
    if (ctx.callSheetDayID) {
      if (const auto day = ctx.callSheetDayID()) page->openDay(*day);
    }
    return page;
  };
}
