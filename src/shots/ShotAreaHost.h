#pragma once

#include "model/PermissionLevel.h"
#include "model/ShotInput.h"
#include "model/ShotStatus.h"
#include "model/ProjectCustomColumn.h"
#include "shots/ShotColumn.h"
#include "shots/ShotReveal.h"
#include "richtext/ScriptShotActions.h"
#include "ui/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class BackendClient;
class ModelContext;
class Preferences;
class Project;
class Shot;
class QWidget;

// The authoring modes of an open project, in the order of the view tabs and the view menu.
enum class ShotAreaMode { script, table, board, schedule, callsheet, ideaBoard };

// What the main window gives the shot area of one project: the shared state it reads and writes
// (mode, selected shot, the palette's reveal request) and the window's actions. The workspace seat
// fills it; every function may be empty.
struct ShotAreaInputs {
  Project *project = nullptr;
  ModelContext *context = nullptr;
  BackendClient *client = nullptr;      // the process's backend client when null
  Preferences *preferences = nullptr;   // the standard preferences when null
  bool demoMode = false;
  bool sidebarVisible = true;

  std::function<ShotAreaMode()> mode;
  std::function<void(ShotAreaMode)> setMode;
  std::function<Shot *()> selectedShot;
  std::function<void(Shot *)> setSelectedShot;
  std::function<void(Shot *)> openComments;
  // True while a sheet, the palette, the settings, the account menu or the notifications show.
  std::function<bool()> reviewBlocked;
  // Opens the share and export sheet (it reads ExportScope for the filtered shots).
  std::function<void()> exportFiltered;
  // The command palette's pending reveal request and its acknowledgement.
  std::function<std::optional<ShotReveal::Request>()> paletteReveal;
  std::function<void(qint64 token)> paletteRevealHandled;
  // A short message in the window's toast.
  std::function<void(const QString &message, bool isError)> toast;
};

// What the native table receives from the shot area and hands back (the table folder builds the
// view on it). `changed()` is emitted whenever any input may have changed; the table then re-reads
// them all. Column identifiers are those of ShotColumn.h; custom-column callbacks take bare ids.
class ShotTableHost : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // Inputs.
  virtual Project *project() const = 0;
  virtual ModelContext &context() const = 0;
  virtual QList<Shot *> shots() const = 0;                    // filtered and sorted
  virtual QList<ShotColumn> columns() const = 0;              // visible built-in columns in order
  virtual bool showContent() const = 0;
  virtual bool showThumbnail() const = 0;
  virtual QList<ProjectCustomColumn> customColumns() const = 0;  // the visible ones
  virtual QString arrangementScope() const = 0;               // lower-case project id
  virtual bool canEdit() const = 0;
  virtual bool canStatus() const = 0;
  virtual bool openInspectorOnAdd() const = 0;
  virtual bool filterActive() const = 0;                      // row drags are refused
  virtual bool manageMode() const = 0;
  virtual QSet<QUuid> checked() const = 0;
  virtual Shot *selectedShot() const = 0;
  virtual std::optional<QUuid> activeShotID() const = 0;
  virtual std::optional<ShotReveal::Request> revealRequest() const = 0;
  virtual bool isLayoutCurrent() const = 0;                   // false: lay out but stay invisible

  // Requests.
  virtual void setChecked(const QSet<QUuid> &checked) = 0;
  virtual void setSelectedShot(Shot *shot) = 0;
  virtual void setActiveShotID(const std::optional<QUuid> &id) = 0;
  virtual void revealConsumed(qint64 token) = 0;
  virtual QList<MenuEntry> shotMenuEntries(Shot *shot) = 0;
  virtual void revealColumns(const QList<ShotColumn> &columns) = 0;
  virtual void reorderVisibleColumns(const QList<ShotColumn> &newOrder) = 0;
  virtual void hideColumn(const QString &columnID) = 0;
  virtual void denied() = 0;
  virtual void pasteError(const QString &message) = 0;
  virtual void openLightbox(Shot *shot, int imageIndex) = 0;
  virtual bool canOpenReview() const = 0;
  virtual bool canAddCustomColumn() const = 0;
  virtual void addCustomColumn(const QString &type) = 0;
  virtual void renameCustomColumn(const QString &id, const QString &name) = 0;
  virtual void deleteCustomColumn(const QString &id) = 0;  // asks first
  virtual void editCustomOptions(const QString &id) = 0;
  virtual std::optional<QString> createCustomOption(const QString &id, const QString &name) = 0;

signals:
  void changed();
};

// What every other mode page receives from the shot area.
struct ShotAreaPageContext {
  Project *project = nullptr;
  ModelContext *context = nullptr;
  bool canEdit = false;
  bool canStatus = false;
  bool demoMode = false;
  std::function<void()> denied;                          // the no-permission alert
  std::function<void(Shot *)> openShotOnBoard;           // schedule -> board (returns with the tab)
  std::function<void(const QUuid &dayID)> openCallSheetDay;  // schedule -> call sheet
  std::function<void(Shot *)> openShotFromScript;        // script -> table, revealed
  std::function<void(Shot *)> openComments;
  std::function<QList<Shot *>()> shots;                  // the board's filtered and sorted shots
  std::function<QList<ShotColumn>()> boardFields;        // the board's fields
  // The board's focus: the pending board reveal (its shot and token), else the shot opened from
  // the schedule; and the way back to the schedule while such a shot is open.
  std::function<std::optional<QUuid>()> boardFocusShotID;
  std::function<std::optional<qint64>()> boardFocusToken;
  std::function<bool()> canReturnToSchedule;
  std::function<void()> returnToSchedule;
  // The schedule scrolls back to this shot once, then reports it.
  std::function<std::optional<QUuid>()> scheduleScrollToShotID;
  std::function<void()> scheduleDidRestoreScroll;
  // The shoot day the call sheet shows.
  std::function<std::optional<QUuid>()> callSheetDayID;
  std::function<void(const std::optional<QUuid> &)> setCallSheetDayID;
  // Whether the board may open the quick review now.
  std::function<bool()> canOpenReview;
  // The selected shot and manage mode shared by the table and the board, and a way for a page to
  // hear that any of its inputs may have changed (the call runs `fn` for as long as `receiver`
  // lives).
  std::function<Shot *()> selectedShot;
  std::function<void(Shot *)> setSelectedShot;
  std::function<bool()> manageMode;
  std::function<void(bool)> setManageMode;
  std::function<void(QObject *receiver, std::function<void()> fn)> onStateChanged;
  // The card download of one shot (the pages' downloadShotCard with the project); none without it.
  std::function<void(Shot *)> downloadShotCard;
  // The script companion beside the table: its form, its actions and the table's current shot.
  bool companionFloating = false;
  int areaWidth = 0;                                     // the shot area's width (the first floating frame)
  // The floating card's stored frame text ("x,y,width,height"), read when placed, written when a
  // move or resize ends.
  std::function<QString()> companionFrame;
  std::function<void(const QString &)> setCompanionFrame;
  std::function<void()> openScript;                      // to the script mode
  std::function<void(Shot *)> openShotFromCompanion;
  std::function<void()> toggleCompanionFloating;
  std::function<void()> closeCompanion;
  std::function<std::optional<QUuid>()> activeShotID;    // the table's active shot, else the selected one
  std::function<void()> batchSplit;                      // none without the editing right
  std::function<void()> openBatchSplit;                  // from the script page (refused without the right)
  // The script editor's actions on selected text (none without the editing right), read afresh.
  std::function<std::optional<ScriptShotActions>()> scriptShotActions;
};

// The pages of the modes, filled by the workspace seat with the views of other folders. A page
// without a factory shows an empty state. Each factory builds a new widget for the project.
struct ShotAreaPages {
  std::function<QWidget *(ShotTableHost &host)> table;
  std::function<QWidget *(const ShotAreaPageContext &)> script;
  std::function<QWidget *(const ShotAreaPageContext &)> board;
  std::function<QWidget *(const ShotAreaPageContext &)> schedule;
  std::function<QWidget *(const ShotAreaPageContext &)> callSheet;
  std::function<QWidget *(const ShotAreaPageContext &)> ideaBoard;
  // The script companion beside the table (docked); none hides the toolbar's script button.
  std::function<QWidget *(const ShotAreaPageContext &)> scriptCompanion;
  // Sheets built elsewhere, presented in the window's sheet stack: the storyboard import (it hands
  // the rows to `onImport`; the area creates the shots) and the script batch split (it creates the
  // shots itself and reports them to `onGenerated`). Origins of a split: 0 the empty table, 1 the
  // script page, 2 the companion.
  std::function<QWidget *(Project *, std::function<void(const QList<ShotInput> &rows)> onImport)> importSheet;
  std::function<QWidget *(Project *, ModelContext *, bool demoMode, int origin,
                          std::function<void(const QList<Shot *> &created)> onGenerated)>
      batchSplitSheet;
  // The empty table's state (the project has no shots yet) with its three actions; without it the
  // area shows a small card of its own.
  std::function<QWidget *(bool canEdit, std::function<void()> onBatchSplit, std::function<void()> onAddFirst,
                          std::function<void()> onImport)>
      emptyTable;
  // The board's card download of one shot (the context menu's "下载镜头卡片").
  std::function<void(Shot *, Project *)> downloadShotCard;
  // The quick review of the shots as the filter shows them, starting on one shot and image;
  // `onStatus` changes a shot's status while the area's level allows it then; `onClose` gets the
  // shot to return to (or none for the first one).
  std::function<QWidget *(const QList<Shot *> &shots, Shot *first, int imageIndex, bool canStatus,
                          std::function<void(Shot *, ShotStatus)> onStatus,
                          std::function<void(std::optional<QUuid>)> onClose)>
      quickReview;
};
