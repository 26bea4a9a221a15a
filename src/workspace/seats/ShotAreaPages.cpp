#include "workspace/seats/ShotAreaPages.h"

#include "board/ShotBoard.h"
#include "board/ShotCardExport.h"
#include "editing/ShotEdits.h"
#include "export/CallSheetPDF.h"
#include "export/TeleprompterSheet.h"
#include "images/ShotLightboxView.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shootday/SunTimes.h"
#include "ui/SheetRequest.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "table/EmptyShotTableState.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptFloatingCompanion.h"
#include "script/ScriptPage.h"
#include "shootday/CallSheetPage.h"
#include "table/ShotTablePage.h"

#ifdef QV_WITH_WEBENGINE
#include "backend/BackendClient.h"
#include "platform/LanguagePreferences.h"
#include "web/EmbeddedPageView.h"

#include <QJsonObject>
#endif

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <memory>

namespace {

CardField cardField(ShotColumn column) {
  switch (column) {
  case ShotColumn::size: return CardField::size;
  case ShotColumn::movement: return CardField::movement;
  case ShotColumn::focalLength: return CardField::focalLength;
  case ShotColumn::shootingTime: return CardField::shootingTime;
  case ShotColumn::shootingScene: return CardField::shootingScene;
  case ShotColumn::duration: return CardField::duration;
  case ShotColumn::status: return CardField::status;
  case ShotColumn::tags: return CardField::tags;
  case ShotColumn::dialogue: return CardField::dialogue;
  case ShotColumn::note: return CardField::note;
  case ShotColumn::takeNote: return CardField::takeNote;
  }
  return CardField::size;
}

QWidget *makeBoard(const ShotAreaPageContext &ctx) {
  ShotBoardInputs in;
  in.project = ctx.project;
  in.context = ctx.context;
  in.shots = ctx.shots;
  auto fields = ctx.boardFields;
  in.fields = [fields] {
    QList<CardField> out;
    if (fields)
      for (ShotColumn column : fields()) out.append(cardField(column));
    return out;
  };
  in.selectedShot = ctx.selectedShot;
  in.setSelectedShot = ctx.setSelectedShot;
  in.manageMode = ctx.manageMode;
  in.setManageMode = ctx.setManageMode;
  in.canEdit = ctx.canEdit;
  in.canStatus = ctx.canStatus;
  in.onDenied = ctx.denied;
  in.onOpenComments = ctx.openComments;
  in.focusShotID = ctx.boardFocusShotID;
  in.focusToken = ctx.boardFocusToken;
  in.canOpenReview = ctx.canOpenReview;
  in.canReturnToSchedule = ctx.canReturnToSchedule;
  in.returnToSchedule = ctx.returnToSchedule;
  in.downloadCard = ctx.downloadShotCard;
  auto *board = new ShotBoard(in);
  if (ctx.onStateChanged) {
    QPointer<ShotBoard> guard(board);
    ctx.onStateChanged(board, [guard] {
      if (guard) guard->refresh();
    });
  }
  return board;
}

// "06:10 / 18:20 (zone)" of the day's place (one time when the sun only rises or sets), or "—".
QString sunText(const ShootDay &day) {
  if (!day.hasCoordinates()) return QStringLiteral("—");
  const SunTimes::Result sun = SunTimes::sunriseSunset(day.date(), day.locationTimeZoneID(), QTimeZone::systemTimeZone(),
                                                       *day.latitude(), *day.longitude());
  if (!sun.sunrise && !sun.sunset) return QStringLiteral("—");
  QString text = sun.sunrise && sun.sunset ? *sun.sunrise + QStringLiteral(" / ") + *sun.sunset
                                           : *(sun.sunrise ? sun.sunrise : sun.sunset);
  if (sun.zoneLabel) text += QStringLiteral(" (") + *sun.zoneLabel + QLatin1Char(')');
  return text;
}

// The teleprompter export sheet over the view that asked for it; a backdrop click closes it.
void openTeleprompter(QWidget *page, const ScriptTeleprompterPayload &payload) {
  auto *request = new SheetRequest(page, SheetRequest::Options{.dismissOnBackdrop = true});
  request->setItem(QStringLiteral("teleprompter"), [request, payload]() -> QWidget * {
    auto *sheet = new TeleprompterSheet(payload);
    sheet->onClose = [request] { request->setItem(std::nullopt); };
    return sheet;
  });
  request->onDismissed = [request] { request->deleteLater(); };
}

ScriptViewHost scriptHost(const ShotAreaPageContext &ctx) {
  ScriptViewHost host;
  host.canEdit = ctx.canEdit;
  host.demoMode = ctx.demoMode;
  if (ctx.scriptShotActions) host.shotActions = ctx.scriptShotActions();
  host.openShot = ctx.openShotFromScript;
  host.batchSplit = ctx.openBatchSplit;
  return host;
}

// Gives `host` the teleprompter sheet; it presents over the view set in the returned holder.
std::shared_ptr<QPointer<QWidget>> teleprompterHolder(ScriptViewHost &host) {
  auto holder = std::make_shared<QPointer<QWidget>>();
  host.openTeleprompter = [holder](const ScriptTeleprompterPayload &payload) {
    if (*holder) openTeleprompter(*holder, payload);
  };
  return holder;
}

}  // namespace

void addStandardShotAreaPages(ShotAreaPages &pages) {
  pages.table = &ShotTablePage::make;

  pages.board = &makeBoard;
  pages.downloadShotCard = [](Shot *shot, Project *project) {
    ShotCardExport::download(shot, project, QApplication::activeWindow());
  };

  pages.quickReview = [](const QList<Shot *> &shots, Shot *first, int imageIndex, bool canStatus,
                         std::function<void(Shot *, ShotStatus)> onStatus,
                         std::function<void(std::optional<QUuid>)> onClose) -> QWidget * {
    ShotLightboxView::Inputs in;
    in.shots = shots;
    in.shotID = first ? std::optional<QUuid>(first->remoteID()) : std::nullopt;
    in.project = first ? first->project() : nullptr;
    in.canStatus = canStatus;
    in.imageIndex = imageIndex;
    in.onStatus = std::move(onStatus);
    in.onClose = std::move(onClose);
    return new ShotLightboxView(in);
  };

  pages.script = [](const ShotAreaPageContext &ctx) -> QWidget * {
    ScriptViewHost host = scriptHost(ctx);
    const auto holder = teleprompterHolder(host);
    QWidget *page = makeScriptPage(ctx.project, host);
    *holder = page;
    return page;
  };

  pages.scriptCompanion = [](const ShotAreaPageContext &ctx) -> QWidget * {
    ScriptViewHost host = scriptHost(ctx);
    host.openShot = ctx.openShotFromCompanion;
    host.batchSplit = ctx.batchSplit;
    host.openScriptPage = ctx.openScript;
    host.toggleFloating = ctx.toggleCompanionFloating;
    host.close = ctx.closeCompanion;
    const auto holder = teleprompterHolder(host);
    // Floating: the panel in its movable card, its frame kept in the area's preferences.
    QWidget *companion = nullptr;
    ScriptCompanionPanel *panel = nullptr;
    if (ctx.companionFloating) {
      auto *floating = new ScriptFloatingCompanion(ctx.project, host, ctx.areaWidth, nullptr,
                                                   {ctx.companionFrame, ctx.setCompanionFrame});
      companion = floating;
      panel = floating->panel();
    } else {
      panel = new ScriptCompanionPanel(ctx.project, host, false);
      companion = panel;
    }
    *holder = companion;
    // The table's current shot: its dialogue line is marked in the panel, and the fill action goes
    // into it, both followed as the area's state changes.
    if (ctx.activeShotID) {
      auto active = ctx.activeShotID;
      auto actions = ctx.scriptShotActions;
      QPointer<ScriptCompanionPanel> shown(panel);
      shown->setActiveShotID(active());
      if (ctx.onStateChanged) {
        auto last = std::make_shared<std::optional<QUuid>>(active());
        ctx.onStateChanged(companion, [shown, active, actions, last] {
          if (!shown) return;
          if (actions) shown->setShotActions(actions());
          const std::optional<QUuid> now = active();
          if (now == *last) return;
          *last = now;
          shown->setActiveShotID(now);
        });
      }
    }
    return companion;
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
    EmbeddedPageView *page = makeEmbeddedBoardPage(in, ctx.project->remoteID(), session->accessToken);
    if (!page) return nullptr;
    // A refreshed session reaches the loaded board without a reload.
    QObject::connect(client, &BackendClient::authStateChanged, page, [page] { page->renewSession(); });
    return page;
  };
#endif

  pages.callSheet = [](const ShotAreaPageContext &ctx) -> QWidget * {
    auto holder = std::make_shared<QPointer<QWidget>>();
    const auto exporter = [holder](bool png) {
      return [holder, png](Project *project, ShootDay *day) {
        if (!project || !day) return;
        QPointer<QWidget> parent = *holder;
        CallSheetPDF::exportWithDialog(parent, *project, *day, png, sunText(*day), [parent](std::optional<QString> failure) {
          if (failure && parent) QMessageBox::warning(parent, qvtr("导出失败"), *failure);
        });
      };
    };
    CallSheetPage::Hooks hooks;
    hooks.exportLongImage = exporter(true);
    hooks.exportPDF = exporter(false);
    CallSheetPage *page = CallSheetPage::create(ctx.project, ctx.context, ctx.demoMode, hooks);
    *holder = page;
    if (ctx.callSheetDayID) {
      if (const auto day = ctx.callSheetDayID()) page->openDay(*day);
    }
    return page;
  };
}
