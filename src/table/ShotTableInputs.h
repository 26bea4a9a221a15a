#pragma once

#include "model/ProjectCustomColumn.h"
#include "shots/ShotColumn.h"
#include "shots/TableArrangement.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class ModelContext;
class Project;
class Shot;

// Scroll to one shot and select it; a request is carried out once per token.
struct TableRevealRequest {
  QUuid shotID;
  qint64 token = 0;
  bool focusTable = false;
};

// What the shot area gives the table on every update.
struct ShotTableInputs {
  QPointer<Project> project;
  QList<Shot *> shots;               // rows, already filtered and sorted
  ModelContext *context = nullptr;   // where edits are written and committed; none: read only
  QList<ShotColumn> columns;         // visible built-in columns, in layout order
  bool showContent = true;
  bool showThumbnail = true;
  QList<ProjectCustomColumn> customColumns;
  TableArrangement arrangement;      // order, pins and headings (the table saves its own changes)
  bool canEdit = true;
  bool canStatus = true;
  bool filterActive = false;         // a filter or a non-storyboard sort is active
  bool manageMode = false;
  QSet<QUuid> checked;
  std::optional<QUuid> selectedID;
  std::optional<QUuid> activeShotID;  // the host's active shot, when it holds one
  bool reduceMotion = false;
  std::optional<TableRevealRequest> revealRequest;
};
