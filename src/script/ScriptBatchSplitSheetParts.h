/*
 * Gathers the sheet's inputs, the last split, the progress of a generation and the pointers to its
 * widgets. The behaviour code writes the state and refresh() copies it into the views, so the
 * fields here are the authority and the widgets follow. The view pointers stay null until
 * buildViews() runs.
 */
#pragma once

// The state of ScriptBatchSplitSheet, shared by its two source files. Internal to script/.
#include "script/ScriptBatchSplitSheet.h"

#include "platform/DelayTimer.h"
#include "script/BatchSplitControls.h"
#include "script/ScriptIO.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class AlertRequest;
class GhostButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
class RollingLabel;
class ScriptPillButton;
class SettingsToggle;
class TextField;

namespace batchsplit {

// Everything a split depends on: an equal key means the drafts are still current.
struct ParseKey {
  QString text;
  ScriptSplitMode mode = ScriptSplitMode::paragraph;
  bool estimate = true;
  bool operator==(const ParseKey &) const = default;
};

class SourcePicker;
class SourceLabel;
class SaveCheckbox;

}  // namespace batchsplit

struct ScriptBatchSplitSheet::Parts {
  QPointer<Project> project;
  // Borrowed from the constructor's reference, so it must outlive the sheet.
  ModelContext *context = nullptr;
  bool demoMode = false;
  BatchSplitRequest request;
  std::function<void(const QList<Shot *> &)> onGenerated;

  Source source;
  QString pasteText;
  bool saveAsDocument = true;
  QString docTitle;
  ScriptSplitMode mode = ScriptSplitMode::paragraph;
  bool estimate = true;
  QList<ScriptShotDraft> drafts;
  // Empty until the first split.
  std::optional<batchsplit::ParseKey> parsedKey;
  bool working = false;
  // Set once the shots are made and kept when saving the document fails, which is what makes a
  // retry skip them.
  std::optional<QList<Shot *>> createdShots;
  std::optional<QUuid> savedScriptID;
  bool reported = false;
  std::optional<QString> failure;
  std::optional<QString> importError;
  bool appeared = false;
  int splitRuns = 0;
  DelayTimer previewTimer;
  QPointer<QWidget> heightWindow;  // the window whose content height sets the sheet's

  // Views.
  batchsplit::SourcePicker *picker = nullptr;
  // Shares the picker's place; refresh() shows one of the two.
  batchsplit::SourceLabel *fixedLabel = nullptr;
  BatchSplitModePicker *modePicker = nullptr;
  SettingsToggle *estimateToggle = nullptr;
  QWidget *pasteColumn = nullptr;
  QWidget *pasteDivider = nullptr;
  GhostButton *importButton = nullptr;
  BatchSplitSourceEditor *editor = nullptr;
  QLabel *placeholder = nullptr;
  batchsplit::SaveCheckbox *saveCheckbox = nullptr;
  QWidget *titleBox = nullptr;
  TextField *titleField = nullptr;
  // Page 0 holds the rows, page 1 the empty hint.
  QStackedWidget *previewStack = nullptr;
  QScrollArea *previewScroll = nullptr;
  QWidget *rowsHost = nullptr;
  QLabel *emptyHint = nullptr;
  QWidget *failureRow = nullptr;
  QLabel *failureIcon = nullptr;
  QLabel *failureLabel = nullptr;
  RollingLabel *summaryLabel = nullptr;
  QLabel *appendLabel = nullptr;
  ScriptPillButton *cancelButton = nullptr;
  ScriptPillButton *generateButton = nullptr;
  GhostButton *closeButton = nullptr;
  AlertRequest *alert = nullptr;
  // Fingerprint of the rows now built; see rebuildRows().
  QString rowsKey;
};
