#pragma once

#include "export/CallSheetPDF.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

class Project;

// The shooting schedule as A4 pages: the header block, "拍摄顺序" and one card per scene group
// (continuing over several cards for scenes of more than 23 shots).
namespace SchedulePDF {

PDFCallSheetHeader makeHeader(const Project &project, const QDateTime &when);
std::vector<CallSheetPDF::Blk> blocks(const Project &project, const QStringList &sceneOrder,
                                      const PDFCallSheetHeader &header);
// "<name>-拍摄计划.pdf" with the name as one path component.
QString fileName(const Project &project);
std::optional<QByteArray> makePDF(const Project &project, const QStringList &sceneOrder);

}  // namespace SchedulePDF
