#include "workspace/StandardSeats.h"

#include "editing/ShotEdits.h"
#include "model/Project.h"
#include "script/BatchSplitRequest.h"
#include "script/ScriptBatchSplitSheet.h"
#include "shots/ShotArea.h"
#include "shots/ShotProgressPill.h"
#include "ui/SheetPresenter.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceServices.h"
#include "workspace/seats/ShotAreaPages.h"

#include <QPointer>
#include <algorithm>

namespace {

ShotAreaMode areaMode(AuthoringMode mode) { return static_cast<ShotAreaMode>(position(mode)); }
AuthoringMode rootMode(ShotAreaMode mode) {
  return authoringModeAt(static_cast<int>(mode)).value_or(AuthoringMode::table);
}

}  // namespace

// Seats of the open project's shot area, its mode pages (table, board, script, call sheet, schedule), the progress pill and the shot operations.
void addShotAreaSeats(WorkspaceSeats &seats) {
  seats.shotArea = [](RootView &root, Project *project) -> QWidget * {
    RootState &state = root.state();
    ShotAreaInputs in;
    in.project = project;
    in.context = &root.services().context;
    in.client = &root.services().client();
    in.preferences = &root.services().defaults;
    in.sidebarVisible = state.sidebarVisible();
    QPointer<RootView> view(&root);
    in.mode = [view] { return view ? areaMode(view->state().mode()) : ShotAreaMode::table; };
    in.setMode = [view](ShotAreaMode mode) {
      if (view) view->state().setMode(rootMode(mode));
    };
    in.selectedShot = [view] { return view ? view->state().selectedShot() : nullptr; };
    in.setSelectedShot = [view](Shot *shot) {
      if (view) view->state().setSelectedShot(shot);
    };
    in.openComments = [view](Shot *shot) {
      if (view) view->state().setCommentShot(shot);
    };
    in.reviewBlocked = [view] {
      return !view || view->state().reviewBlocked(view->sheetPresenter() && !view->sheetPresenter()->isEmpty());
    };
    in.exportFiltered = [view] {
      if (view) view->state().setFlag(RootState::Flag::showShare, true);
    };
    in.paletteReveal = [view]() -> std::optional<ShotReveal::Request> {
      if (!view) return std::nullopt;
      const auto &pending = view->state().paletteReveal().pending;
      if (!pending) return std::nullopt;
      return ShotReveal::Request{pending->shotID, pending->token, pending->focusTable};
    };
    in.paletteRevealHandled = [view](qint64 token) {
      if (!view) return;
      ShotRevealChannel channel = view->state().paletteReveal();
      if (channel.pending && channel.pending->token == token) {
        channel.pending.reset();
        view->state().setPaletteReveal(channel);
      }
    };
    in.toast = [view](const QString &message, bool isError) {
      if (view) view->toast().show(message, isError);
    };
    // The mode pages of other folders are wired here as they land; empty ones show an empty state.
    ShotAreaPages pages;
    addStandardShotAreaPages(pages);
    // The batch split sheet; the area's split origins (0 empty table, 1 script page, 2 companion)
    // are the request's origins in the same order.
    pages.batchSplitSheet = [](Project *project, ModelContext *context, bool demoMode, int origin,
                               std::function<void(const QList<Shot *> &)> onGenerated) -> QWidget * {
      if (!project || !context) return nullptr;
      const auto from = static_cast<BatchSplitRequest::Origin>(std::clamp(origin, 0, 2));
      return new ScriptBatchSplitSheet(project, *context, demoMode, BatchSplitRequest::make(from),
                                       std::move(onGenerated));
    };
    auto *area = new ShotArea(in, pages);
    QObject::connect(&state, &RootState::changed, area, [area](RootState::Field field) {
      if (field == RootState::Field::mode) area->modeChanged();
      if (field == RootState::Field::selectedShot) area->selectedShotChanged();
      if (field == RootState::Field::paletteReveal) area->paletteRevealChanged();
    });
    return area;
  };

  seats.progressPill = [](RootView &, Project *project) -> QWidget * {
    auto *pill = new ShotProgressPill;
    pill->follow(project);
    return pill;
  };

  seats.setStatusForShots = [](const QList<Shot *> &shots, ShotStatus status, Project *project,
                               const QString &undoName, ModelContext &context) {
    return ShotEdits::setStatusForShots(shots, status, project, undoName, context);
  };
}
