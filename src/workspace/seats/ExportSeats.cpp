#include "workspace/StandardSeats.h"

#include "export/ExportSheet.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceServices.h"

#include <QPointer>

// Seats of share and export: the export sheet, also opened for printing.
void addExportSeats(WorkspaceSeats &seats) {
  using Flag = RootState::Flag;
  seats.share = [](RootView &root, Project *project, bool print) -> QWidget * {
    auto *sheet = new ExportSheet(*project, std::nullopt, print, root.services().defaults);
    QPointer<RootView> view(&root);
    sheet->onClose = [view, print] {
      if (view) view->state().setFlag(print ? Flag::showBoardPrint : Flag::showShare, false);
    };
    return sheet;
  };
}
