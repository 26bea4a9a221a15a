#pragma once

#include "model/ModelObject.h"

#include <optional>
#include <string>
#include <vector>

// The store's tables: one per model class, each with "id INTEGER PRIMARY KEY" (the persistent
// identifier), "parent" (row of the owning record, NULL for none) and the class's own columns.
struct EntityDescriptor {
  EntityKind kind;
  const char *table;
  std::optional<EntityKind> parentKind;
  std::vector<const char *> columns;  // "name TYPE", in the order of bindColumns/readColumns

  std::string createSql;
  std::string insertSql;               // parent, columns...
  std::string insertBatchSql;          // kInsertBatch rows of parent, columns...
  std::string updateSql;               // parent, columns..., id
  std::string deleteSql;               // id
  std::string selectAllSql;            // id, parent, columns...
  std::string selectByParentSql;       // ... WHERE parent = ?
  std::string selectByParentRangeSql;  // ... WHERE parent = ? AND id BETWEEN ? AND ?
  std::string selectByIdSql;           // ... WHERE id = ?
};

namespace ModelSchema {

inline constexpr const char *kVersion = "1.0.0";
// Rows written by one statement of insertBatchSql.
inline constexpr int kInsertBatch = 32;

const EntityDescriptor &entity(EntityKind kind);
// Creates every table and index and records the version (inside the caller's transaction).
std::string createStatements();

}  // namespace ModelSchema
