/*
 * Converts an authoring mode to and from its stored string and its position, and looks up its
 * translated title.
 */
#include "workspace/AuthoringMode.h"

#include "platform/Tr.h"

namespace {
// Indexed by position(), so the entries must follow the enum's order. They are also the stored
// values: after an edit, authoringModeFromRaw() no longer recognises the old string.
const char *const kModeRaw[] = {QV_TR_NOOP("脚本"),   QV_TR_NOOP("分镜表"), QV_TR_NOOP("分镜板"),
                                QV_TR_NOOP("拍摄计划"), QV_TR_NOOP("通告单"), QV_TR_NOOP("灵感板")};
}  // namespace

int position(AuthoringMode mode) { return static_cast<int>(mode); }

QString rawValue(AuthoringMode mode) { return QString::fromUtf8(kModeRaw[position(mode)]); }

std::optional<AuthoringMode> authoringModeFromRaw(const QString &raw) {
  for (AuthoringMode mode : kAllAuthoringModes)
    if (rawValue(mode) == raw) return mode;
  return std::nullopt;
}

QString title(AuthoringMode mode) { return qvtr(kModeRaw[position(mode)]); }

std::optional<AuthoringMode> authoringModeAt(qint64 position) {
  // The range is tested on the 64-bit value, before the cast to an index.
  if (position < 0 || position >= qint64(kAllAuthoringModes.size())) return std::nullopt;
  return kAllAuthoringModes[size_t(position)];
}
