#include "script/BatchSplitRequest.h"

BatchSplitRequest BatchSplitRequest::make(Origin origin) {
  return BatchSplitRequest{QUuid::createUuid(), origin, false, ScriptSplitMode::paragraph};
}

bool requestBatchSplit(std::optional<BatchSplitRequest> &pending, BatchSplitRequest::Origin origin, bool canEdit,
                       const std::function<void()> &denied) {
  if (!canEdit) {
    if (denied) denied();
    return false;
  }
  if (pending) return false;
  pending = BatchSplitRequest::make(origin);
  return true;
}
