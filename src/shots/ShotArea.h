#pragma once

#include "model/PermissionLevel.h"
#include "ui/AlertCard.h"
#include "shots/ShotAreaHost.h"
#include "shots/ShotColumnLayout.h"
#include "shots/ShotFilter.h"
#include "shots/ShotReveal.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class AlertRequest;
class ColumnLayoutPersistence;
class CustomColumnOperations;
class MotionCurve;
class PopoverController;
class QLabel;
class QStackedWidget;
class SheetRequest;
class ShotAreaTableHost;
class ShotAreaToolbar;
class ShotBatchBar;
class ShotColumnsPicker;
class ShotFilterPanel;

// The workspace of one open project: the header with the mode tabs and tools, the page of the
// current mode, and the state the modes share (filter and sort, column layout, manage mode with
// the checked shots, reveal requests, the batch bar and toast, permission).
class ShotArea final : public QWidget {
  Q_OBJECT
public:
  ShotArea(ShotAreaInputs inputs, ShotAreaPages pages, QWidget *parent = nullptr);
  ~ShotArea() override;

  Project *project() const { return m_inputs.project; }

  // The user's level: demo → canEdit; the level fetched from the backend; else the local rule.
  PermissionLevel permission() const;
  bool canEdit() const;
  bool canStatus() const;

  // The root view's mode, selected shot or palette request changed.
  void modeChanged();
  void selectedShotChanged();
  void paletteRevealChanged();

  // --- State ---------------------------------------------------------------------------------
  ShotAreaMode mode() const;
  const ShotFilterState &filter() const { return m_filter; }
  void setFilter(const ShotFilterState &filter);
  QList<Shot *> visibleShots() const;  // filtered and sorted
  const ShotColumnLayout &columnLayout() const;
  void commitColumnLayout(const ShotColumnLayout &layout);
  ColumnLayoutPersistence &layoutPersistence() const { return *m_layout; }
  CustomColumnOperations &customColumns() const { return *m_customColumns; }
  ShotTableHost &tableHost() const;

  bool manageMode() const { return m_manage; }
  void setManageMode(bool on);
  const QSet<QUuid> &checked() const { return m_checked; }
  void setChecked(const QSet<QUuid> &checked);
  std::optional<QUuid> activeTableShotID() const { return m_activeTableShotID; }
  const ShotReveal::Channel &tableReveal() const { return m_tableReveal; }
  const ShotReveal::Channel &boardReveal() const { return m_boardReveal; }
  bool scriptCompanionShown() const;
  bool companionFloating() const;
  // min(max(0.3 × width, 280), 340).
  static int companionWidth(int areaWidth);
  void openShotFromCompanion(Shot *shot);
  void toggleCompanionFloating();
  void closeScriptCompanion();

  // --- Actions -------------------------------------------------------------------------------
  void switchMode(ShotAreaMode mode);
  // Gives the keys to the current page: the table (on `row` when it is given and shown), the
  // page's own first field (a page with a "focusFirstField" slot), else its first control.
  void focusPage(const std::optional<QUuid> &row = std::nullopt);
  void addShotFromCommand();
  void revealShot(Shot *shot, bool focusTable);
  void openReview(const QUuid &shotID, int imageIndex);
  void closeReview(const std::optional<QUuid> &returnTo);
  std::optional<QUuid> reviewShotID() const { return m_reviewShotID; }
  void toggleScriptDock();
  // Import and split into the shot area.
  enum class SplitOrigin { emptyTable = 0, scriptWorkspace = 1, companion = 2 };
  void openBatchSplit(SplitOrigin origin);
  void openImport();
  void handleStoryboardImport(const QList<ShotInput> &rows);
  void handleBatchSplitGenerated(const QList<Shot *> &shots);
  bool batchSplitOpen() const;
  bool importOpen() const;
  void showFilterPanel(bool show);
  void showColumnsPicker(bool show);
  void denied();
  // The toast after a batch created shots (import, split): undo within 6 s.
  void showBatchToast(const QList<Shot *> &shots, const QString &undoName);
  void undoBatchToast();
  std::optional<QString> batchToastMessage() const;
  // Column operations of the table host.
  void revealColumns(const QList<ShotColumn> &columns);
  void reorderVisibleColumns(const QList<ShotColumn> &newOrder);
  void hideColumn(const QString &columnID);
  void askDeleteCustomColumn(const QString &id);
  void editCustomOptions(const QString &id);
  std::optional<ProjectCustomColumn> editingOptionsColumn() const { return m_editingOptions; }
  std::optional<ProjectCustomColumn> deletingCustomColumn() const { return m_deletingColumn; }
  QList<MenuEntry> shotMenuEntries(Shot *shot);
  // Script actions (script page and companion): a new shot from text, text into a shot's dialogue.
  std::optional<ScriptShotActions> scriptShotActions();
  void splitScriptTextIntoShot(const QString &text);
  void fillDialogueFromScript(Shot *shot, const QString &text);
  void openShotFromScript(Shot *shot);
  // "\r\n" and "\r" become "\n"; white space trimmed at both ends.
  static QString normalizedScriptText(const QString &text);
  // The old dialogue (line breaks normalised, trailing blanks dropped), a line break, the text.
  static QString mergedDialogue(const std::optional<QString> &old, const QString &text);

  // --- Views (tests, pictures) ---------------------------------------------------------------
  ShotAreaToolbar *toolbar() const { return m_toolbar; }
  ShotFilterPanel *filterPanel() const;
  ShotColumnsPicker *columnsPicker() const;
  ShotBatchBar *batchBar() const { return m_batchBar; }
  QWidget *currentPage() const;
  bool noPermissionShown() const { return m_noPermissionShown; }
  QString lastAlertTitle() const { return m_lastAlertTitle; }

signals:
  void stateChanged();

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  friend class ShotAreaTableHost;
  void observeNotifications();
  void refreshPermission();
  // When the rights differ from those the views were built with, builds those views again.
  void followRights();
  void syncToolbar();
  void syncPage();
  void syncOverlays();
  // Whether the project's shots are being read with no read of them ended well yet.
  bool firstShotReadRunning() const;
  void layoutOverlays();
  // The docked companion's column takes its width from the area's.
  void fitCompanionColumn();
  // Whether the keys are in a sheet, popover or other layer over the window.
  static bool keysInLayer();
  void publishExportFilter();
  void stateTouched();
  QWidget *pageFor(ShotAreaMode mode);
  // Once the table has shown and the first read of the shots ended, the board's page is made
  // hidden and builds its first screen ahead in idle slices (its buildAhead(QSize)).
  void buildBoardAheadLater();
  // Builds the script companion of the table page when shown: docked at its left or floating in it.
  void placeCompanion(QWidget *page, const ShotAreaPageContext &context, const MotionCurve &enter);
  void syncBatchToast();
  // Hides the toast `id` if it is still the one shown.
  void dismissBatchToast(const QUuid &id);
  ShotAreaPageContext pageContext();
  QWidget *emptyPage(const QString &text);
  void alert(const QString &title, const QString &message, QList<AlertAction> actions);
  void clearFilterForShot(Shot *shot);
  void openScheduleShotOnBoard(Shot *shot);
  void openCallSheetDay(const QUuid &dayID);

  ShotAreaInputs m_inputs;
  ShotAreaPages m_pages;
  std::unique_ptr<ColumnLayoutPersistence> m_layout;
  std::unique_ptr<CustomColumnOperations> m_customColumns;
  ShotAreaTableHost *m_tableHost;

  ShotFilterState m_filter;
  // The project's shots in storyboard order, kept while its context notes no change (every insert,
  // change, deletion and save grows the context's revision) and its list of shots is the same.
  struct OrderedShots {
    const Project *project = nullptr;
    const ModelContext *context = nullptr;
    quint64 revision = 0;
    QList<Shot *> all;
    QList<Shot *> ordered;
  };
  mutable OrderedShots m_ordered;
  QList<Shot *> orderedShots() const;
  bool m_manage = false;
  bool m_boardAheadAsked = false;
  QSet<QUuid> m_checked;
  std::optional<QUuid> m_activeTableShotID;
  ShotReveal::Channel m_tableReveal;
  ShotReveal::Channel m_boardReveal;
  std::optional<PermissionLevel> m_syncedPermission;
  std::pair<bool, bool> m_builtRights{false, false};  // canEdit, canStatus the views were built with
  std::optional<QUuid> m_reviewShotID;
  QList<Shot *> m_reviewShots;
  int m_reviewImageIndex = 0;
  std::optional<QUuid> m_scheduleBoardShotID;
  std::optional<QUuid> m_scheduleScrollRestoreShotID;
  std::optional<QUuid> m_callSheetDayID;
  std::optional<ProjectCustomColumn> m_deletingColumn;
  std::optional<ProjectCustomColumn> m_editingOptions;
  bool m_noPermissionShown = false;
  QString m_lastAlertTitle;
  ShotAreaMode m_localMode = ShotAreaMode::table;

  struct BatchToast {
    QUuid id;
    QList<QPointer<Shot>> shots;
    QString message;
    QString undoName;
  };
  std::optional<BatchToast> m_batchToast;

  ShotAreaToolbar *m_toolbar;
  QStackedWidget *m_stack;
  QHash<int, QPointer<QWidget>> m_pageWidgets;
  QWidget *m_tablePage = nullptr;
  QWidget *m_emptyCard = nullptr;
  bool m_emptyCardFills = false;  // the empty state given by the pages fills the content area
  bool m_emptyCardRecheck = false;  // a look again at the empty state is due
  bool m_emptyCardLooked = false;   // the first look at the empty state is over
  ShotBatchBar *m_batchBar = nullptr;
  QWidget *m_toast = nullptr;
  QPointer<QWidget> m_toastShadow;  // a sibling under the toast; outlives it while the toast leaves
  QPointer<QWidget> m_companion;
  QPointer<QWidget> m_companionColumn;  // holds the docked companion, which slides within it
  bool m_companionFloatingShown = false;
  bool m_shownOnce = false;
  PopoverController *m_filterPopover;
  PopoverController *m_columnsPopover;
  QPointer<ShotFilterPanel> m_filterPanel;
  QPointer<ShotColumnsPicker> m_columnsPicker;
  AlertRequest *m_alert;
  SheetRequest *m_optionsSheet;
  SheetRequest *m_importSheet;
  SheetRequest *m_splitSheet;
  SheetRequest *m_reviewSheet;
};
