#pragma once

#include "codec/ScriptBatchSplit.h"

#include <QUuid>
#include <functional>
#include <optional>

// A request for the batch split sheet: where the user came from and how the sheet starts. The
// shot area keeps at most one pending request and presents the sheet for it, keyed by `id`.
struct BatchSplitRequest {
  enum class Origin { emptyTable, scriptWorkspace, companion };

  QUuid id;
  Origin origin = Origin::emptyTable;
  bool preferPaste = false;  // start on the paste source even when the project has documents
  ScriptSplitMode initialMode = ScriptSplitMode::paragraph;

  bool operator==(const BatchSplitRequest &) const = default;

  // A new request from `origin` with a fresh id, on the documents, in paragraph mode.
  static BatchSplitRequest make(Origin origin);
};

// The shot area's one operation that opens the sheet: nothing while a request is pending, else a
// new request. `canEdit` false shows the no-permission notice (`denied`) and makes none.
// Returns whether `pending` was set.
bool requestBatchSplit(std::optional<BatchSplitRequest> &pending, BatchSplitRequest::Origin origin, bool canEdit,
                       const std::function<void()> &denied);
