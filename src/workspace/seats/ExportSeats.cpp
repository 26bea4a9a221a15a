#include "workspace/StandardSeats.h"

#include "collab/ClientReviewSheet.h"
#include "export/ExportSheet.h"
#include "images/ReferenceImageCache.h"
#include "ui/SheetRequest.h"
#include "auth/AuthService.h"
#include "model/Project.h"
#include "shots/ShotFilter.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceServices.h"

#include <QPointer>

// Seats of share and export: the export sheet, also opened for printing.
void addExportSeats(WorkspaceSeats &seats) {
  using Flag = RootState::Flag;
  seats.share = [](RootView &root, Project *project, bool print) -> QWidget * {
    // While the shot area holds a filter, the export takes the shots it shows.
    std::optional<QList<Shot *>> scope;
    if (const auto &filter = ExportScope::shared().filter()) scope = filteredAndSortedShots(project->orderedShots(), *filter);
    // The view under the sheet keeps its drawn covers; most decoded pictures go while the export
    // reads its own at the size it draws them.
    ReferenceImageCache::shrink(ReferenceImageCache::byteBound() / 4);
    ReferenceImageCache::releaseFreed();
    auto *sheet = new ExportSheet(*project, scope, print, root.services().defaults);
    // Client review opens over the export sheet.
    ModelContext *context = &root.services().context;
    BackendClient *client = &root.services().client();
    QPointer<Project> held(project);
    auto *reviews = new SheetRequest(sheet, SheetRequest::Options{});
    sheet->setClientReview([reviews, context, client, held] {
      if (!held) return;
      reviews->setItem(QStringLiteral("clientReview"), [reviews, context, client, held]() -> QWidget * {
        auto *review = new ClientReviewSheet(held, *context, *client);
        review->onClose = [reviews] { reviews->setItem(std::nullopt); };
        return review;
      });
    });
    const std::optional<QUuid> user = root.services().auth.userID();
    sheet->enableSharing(user ? std::optional<QString>(user->toString(QUuid::WithoutBraces)) : std::nullopt, *context,
                         *client);
    QPointer<RootView> view(&root);
    sheet->onClose = [view, print] {
      if (view) view->state().setFlag(print ? Flag::showBoardPrint : Flag::showShare, false);
    };
    return sheet;
  };
}
