#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Merge write helpers: a merge writes a model field only when the backend's value differs, so an
// unchanged field causes no change notification and no store write. `changed` collects the
// outcome of several calls: it is set on a write and never cleared. Main thread only.
//
//   bool changed = false;
//   assignIfChanged(shot, &Shot::note, &Shot::setNote, row.note, changed);
namespace MergeWrite {

// Optional texts: absent equals only absent; present texts compare exactly.
template <class Object>
void assignIfChanged(Object *object, std::optional<QString> (Object::*get)() const,
                     void (Object::*set)(const std::optional<QString> &), const std::optional<QString> &value,
                     bool &changed) {
  const std::optional<QString> current = (object->*get)();
  if (current.has_value() == value.has_value() && (!current || *current == *value)) return;
  (object->*set)(value);
  changed = true;
}

// Optional times: equal when both are absent or both denote the same instant.
template <class Object>
void assignDateIfChanged(Object *object, std::optional<QDateTime> (Object::*get)() const,
                         void (Object::*set)(const std::optional<QDateTime> &), const std::optional<QDateTime> &value,
                         bool &changed) {
  const std::optional<QDateTime> current = (object->*get)();
  if (current.has_value() == value.has_value() &&
      (!current || current->toMSecsSinceEpoch() == value->toMSecsSinceEpoch()))
    return;
  (object->*set)(value);
  changed = true;
}

}  // namespace MergeWrite

using MergeWrite::assignDateIfChanged;
using MergeWrite::assignIfChanged;
