#pragma once

#include "model/ModelText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Crew roles a member can be tagged with; `other` stands for a role outside the list.
// Stored as the raw value (the case name).
enum class RoleTag {
  director,
  scripter,
  cinematographer,
  producer,
  executiveProducer,
  lineProducer,
  productionManager,
  assistantDirector,
  creativeDirector,
  agencyProducer,
  accountManager,
  copywriter,
  artDirector,
  stylist,
  cameraOperator,
  gaffer,
  soundRecordist,
  editor,
  colorist,
  motionDesigner,
  contentPlanner,
  selfMediaDirector,
  host,
  operations,
  liveDirector,
  other
};

namespace RoleTags {

QString rawValue(RoleTag role);
// The role whose case name equals `raw` exactly (all 26, "other" included).
std::optional<RoleTag> fromRaw(const QString &raw);
// The built-in Chinese name, also the label key; empty for `other`.
QString chineseName(RoleTag role);
// The Chinese name in the application language.
QString label(RoleTag role, const TextLookup &lookup = appLanguageText);
// The 25 named roles in picker order (director, producer, executiveProducer, ...), without `other`.
const QList<RoleTag> &roleList();
QStringList pickerLabels(const TextLookup &lookup = appLanguageText);

// A role for a label or raw value, never nothing: trimmed raw value, else a role whose current
// label or Chinese name equals the trimmed text, else `other`.
RoleTag fromLabelOrRaw(const std::optional<QString> &text, const TextLookup &lookup = appLanguageText);
// A stable role key: "other" for blank text; a role's raw value for its label, Chinese name or raw
// value; otherwise the trimmed text itself.
QString canonicalRoleKey(const std::optional<QString> &text, const TextLookup &lookup = appLanguageText);
// What to show as a member's role; nothing for "other".
std::optional<QString> displayLabel(const std::optional<QString> &roleLabel, RoleTag fallback,
                                    const TextLookup &lookup = appLanguageText);

}  // namespace RoleTags

