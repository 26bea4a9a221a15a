#include "workspace/StandardSeats.h"

#include "export/ExportSheet.h"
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
    auto *sheet = new ExportSheet(*project, scope, print, root.services().defaults);
    QPointer<RootView> view(&root);
    sheet->onClose = [view, print] {
      if (view) view->state().setFlag(print ? Flag::showBoardPrint : Flag::showShare, false);
    };
    return sheet;
  };
}
