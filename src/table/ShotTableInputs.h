#pragma once

#include "model/ProjectCustomColumn.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class Project;
class Shot;

// The user's order, pins and headings of a project's columns (kept by the shot area).
struct ShotTableArrangement {
  QStringList order;
  QStringList pinned;
  QHash<QString, QString> titles;
  bool operator==(const ShotTableArrangement &) const = default;
};

// Scroll to one shot and select it; a request is carried out once per token.
struct TableRevealRequest {
  QUuid shotID;
  int token = 0;
  bool focusTable = false;
};

// What the shot area gives the table on every update.
struct ShotTableInputs {
  QPointer<Project> project;
  QList<Shot *> shots;               // rows, already filtered and sorted
  QStringList columns;               // visible built-in columns (raw values), in layout order
  bool showContent = true;
  bool showThumbnail = true;
  QList<ProjectCustomColumn> customColumns;
  ShotTableArrangement arrangement;
  std::function<QString(const QString &)> columnTitle;  // default heading of a column identifier
  bool canEdit = true;
  bool canStatus = true;
  bool filterActive = false;         // a filter or a non-storyboard sort is active
  bool manageMode = false;
  QSet<QUuid> checked;
  std::optional<QUuid> selectedID;
  bool reduceMotion = false;
  std::optional<TableRevealRequest> revealRequest;
  std::optional<QUuid> uploadingID;  // the shot whose images are being uploaded (spinner)
};
