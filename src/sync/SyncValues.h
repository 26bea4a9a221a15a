#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QUuid>
#include <optional>

// Small value rules shared by the sync services.
namespace SyncValues {

// Whether a model object still exists in its context (not deleted, not detached).
inline bool isLive(const ModelObject *object) { return object && object->isLive(); }

// A text trimmed of surrounding white space; an empty result is no text.
inline std::optional<QString> trimmedOrNone(const std::optional<QString> &v) {
  if (!v) return std::nullopt;
  const QString t = v->trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// The canonical lower-case text of an id (storage keys, filters, comparisons).
inline QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

}  // namespace SyncValues
