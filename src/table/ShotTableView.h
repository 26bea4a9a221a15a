#pragma once

#include "platform/DelayTimer.h"
#include "table/ColumnStrip.h"
#include "table/HeaderRenameField.h"
#include "table/ColumnWidths.h"
#include "table/RowPictureCache.h"
#include "table/PrerenderBudget.h"
#include "table/RowStrip.h"
#include "table/ShotRowPainter.h"
#include "table/ShotTableInputs.h"
#include "ui/MotionCurve.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <memory>
#include <optional>

class HeaderRenameField;
class QPainter;
class Preferences;
class Shot;
class ShotTableDelegate;
class ShotTableHeader;
class ThumbnailProvider;
class ContextMenuController;
class FloatingMenuHandle;
class ShotCardPresenter;
class ModelContext;
struct MenuEntry;

// The shot table: a scroll area that paints a 38-pt header and rows of varying height from cached
// row pictures, with frozen left columns drawn at the visible left edge while scrolled sideways,
// in-cell editors as viewport children, row and file drops, and saved column widths. Its sources are
// split by role: ShotTableView.cpp (inputs, layout, widths, rows, reveal), ShotTablePainting.cpp,
// ShotTableInput.cpp (pointer, keys, drops, paste, images), ShotTableEditing.cpp, ShotTableColumns.cpp.
class MotionValue;
class ShotTableView final : public QAbstractScrollArea {
  Q_OBJECT
public:
  static constexpr int kHeaderHeight = 38;

  // `thumbnails` and `preferences` default to the local provider and the standard preferences.
  explicit ShotTableView(ShotTableDelegate *delegate, ThumbnailProvider *thumbnails = nullptr,
                         Preferences *preferences = nullptr, QWidget *parent = nullptr);
  ~ShotTableView() override;

  void setInputs(const ShotTableInputs &inputs);
  const ShotTableInputs &inputs() const { return m_in; }
  // The width the card gives the table (its frame); the columns fit into it.
  void setAvailableWidth(double width);

  // Geometry.
  const ColumnStrip &columnStrip() const { return m_strip; }
  const RowStrip &rowStrip() const { return m_rows; }
  ColumnWidths &columnWidths() { return m_widths; }
  bool overflow() const { return m_overflow; }
  std::optional<double> fitWidth() const { return m_fitWidth; }
  double hOffset() const { return m_strip.offset(); }
  double baseRowHeight() const { return m_baseRowHeight; }
  QSizeF thumbSize() const { return m_thumbSize; }
  double availableWidth() const;
  // A cell in viewport coordinates (frozen columns where they are drawn).
  QRect cellRect(int row, const QString &columnID) const;
  int rowAtViewport(QPoint pos) const;
  std::optional<QString> columnAtViewport(QPoint pos) const;
  Shot *shotAtRow(int row) const;
  int rowOf(const QUuid &shotID) const;
  // Centres a row that is not fully visible (a taller row is aligned to its top).
  void scrollRowIntoView(int row, bool animated = false);
  // The shot card beside a row (hover or pinned), anchored right of the number column.
  void showCard(int row, bool hover);
  // Moves an open card and the selection one row; true when a card of this table is open.
  bool stepCard(int delta);
  void hoverNumberRowChanged(int row);
  ShotCardPresenter *cardPresenter() const { return m_cardPresenter; }
  // Measures every row now (heights of rows not yet shown are estimated until then).
  void measureAllRows();

  // Cells.
  void activateCell(int row, const QString &columnID);
  std::optional<QUuid> activeShotID() const { return m_activeID; }
  const QSet<QUuid> &checked() const { return m_in.checked; }

  // Editing.
  void beginInlineEdit(int row, const QString &columnID);
  void endInlineEdit();
  bool isEditing() const { return m_editing.has_value(); }
  std::optional<std::pair<QUuid, QString>> editingCell() const;
  QWidget *editorWidget() const { return m_editor; }
  QStringList editableColumnOrder() const;
  void editAdjacentCell(int step);
  // The cells keys reach, in layout order: the editable ones plus the status and option cells.
  QStringList keyboardColumnOrder() const;
  // The cell of the active row that Return or F2 opens while no editor is open.
  QString keyboardColumn() const { return m_keyColumn; }
  void editSameColumnNextRow();
  // Opens the content cell of a shot as soon as its row exists.
  void focusContent(const QUuid &shotID);

  // Rows and images.
  bool canDragRows() const;
  // The move of an accepted row drop above `dropRow` (0…count); false when refused or unchanged.
  // The order changes at once; the rows slide to their new places.
  bool acceptRowDrop(int draggedRow, int dropRow);
  // Where a row is drawn: its top, or on its way there while rows slide after a move.
  double shownRowTop(int row) const;
  // Image files dropped on a row: the first 9 go to its shot; false when refused.
  bool acceptFileDrop(int row, const QStringList &files);
  bool canPasteImages() const;
  void pasteImages();
  // Adds image files to a shot through the host's intake, with the spinner over its thumbnail.
  void addImages(const QStringList &files, Shot *shot);
  // The thumbnail's image operations (one undo step each): the image at `index` first, removed,
  // or every image removed; refused (denied) without the edit right or for an index outside.
  void coverImage(int row, int index);
  void deleteImage(int row, int index);
  void deleteAllImages(int row);
  int previewIndex(int row) const;
  // Shows the image `step` places on in a row's thumbnail, wrapping; false under two images.
  bool stepPreviewImage(int row, int step);
  std::optional<QUuid> uploadingShot() const { return m_uploadingID; }
  std::optional<QUuid> pasteTarget() const { return m_pasteTarget; }

  // Columns and the header.
  QString heading(const QString &columnID) const;
  QList<MenuEntry> columnMenuEntries(const QString &columnID);
  // The reference-image entries of a shot: first in its row menu over the thumbnail.
  QList<MenuEntry> thumbnailMenuEntries(Shot *shot);
  void beginColumnRename(const QString &columnID);
  HeaderRenameField *renameField() const { return m_renameField; }
  // The column whose heading is being renamed (its heading is hidden meanwhile).
  QString renamingColumn() const { return m_renamingID; }
  ContextMenuController *menus() const { return m_menus; }
  // The open status menu or option picker over a cell, if any.
  FloatingMenuHandle *cellPanel() const { return m_cellPanel.get(); }
  void renameColumn(const QString &columnID, const QString &title);
  void toggleColumnPin(const QString &columnID);
  double freeWidth() const;
  void widenToFill(const QString &columnID);
  void sizeToFit(const QString &columnID);
  // A user drag of a column edge: begin, live widths, end (saves a manual scale).
  void resizeColumn(const QString &columnID, double width, bool finished);
  bool moveColumn(int fromIndex, int toIndex);
  // Writes pending width preferences now (they are written 0.3 s after the last change).
  void flushWidthPreferences();
  ShotTableHeader *header() const { return m_header; }
  // The menu of the card's "添加列" button beside `anchor` (global).
  void showAddColumnMenu(const QRect &anchor);

signals:
  // The columns need `fitWidth` (or the full width when absent).
  void fitWidthChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dragLeaveEvent(QDragLeaveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  struct Editing {
    QUuid shot;
    QString column;
  };

  QStringList dataColumnIDs() const;
  void rebuildColumns();
  // Starts the requested rename 0.25 s after its column exists.
  void startPendingRename();
  void applyColumnLayout();
  void loadWidthPreferences(const QString &projectKey);
  void schedulePersistWidths();
  void noteDataColumnsChanged(const QStringList &ids);
  QHash<QString, double> currentWidths() const;
  void updateThumbnailSize();
  void updateScrollBars();
  void resetRowHeights();
  // One column layout on the next turn for every request of this one.
  void queueColumnLayout();
  // The width of a row's picture (all columns, at least the view).
  double rowPictureWidth() const;
  // Asks for the memory of the pictures of the rows on screen not drawn yet, made off the GUI
  // thread before the paint that draws them.
  void prepareRowPictures();
  void ensureMeasured(int first, int last);
  double measuredRowHeight(Shot *shot);
  QList<WrappedCell> wrappedCells(const Shot &shot) const;
  void updateFrozenColumns(double available);
  void scrollBoundsChanged();
  int verticalOffset() const;
  int horizontalOffset() const;
  QPointF contentPos(QPoint viewportPos) const;
  void redrawRow(int row);
  void redrawShot(const QUuid &id);
  void updateHover(QPoint pos);
  void placeEditor();
  void editorContentHeightChanged(double height);
  // A row whose editor changed its height moves to `to` over 0.12 s (at once under reduced motion).
  void animateRowHeight(const QUuid &shot, double from, double to);
  void stopRowHeightMotion();
  void startRowMove(int from, int to);
  void endInlineEditIfCurrent(const QUuid &token);
  void recordCellEditUndo(const Editing &editing);
  bool handleEditorKey(QKeyEvent *event);
  // Arrows, Return and F2 without an editor; keys of an open status menu.
  bool handleCellKey(QKeyEvent *event);
  bool handleStatusMenuKey(QKeyEvent *event);
  // Alt+Up / Alt+Down move the keyboard row one place, Alt+Home / Alt+End to the front or the end,
  // as a row drag does, and tell where it went.
  bool handleMoveKey(QKeyEvent *event);
  // Moves the keyboard cell `step` cells along the order, across rows; false past either end.
  bool stepKeyboardCell(int row, const QString &column, int step);
  bool showKeyboardCellMenu();
  // Makes a cell the keyboard cell without opening it (the table keeps the focus).
  void landOnCell(int row, const QString &column);
  void handleRowClick(int row, QPointF contentPos);
  void thumbnailClick(int row, Shot *shot, QPointF rowPos);
  // The row whose thumbnail is under the pointer or a file drag; the shot's other images are
  // loaded ahead so stepping through them is immediate.
  void setHoverThumbRow(int row);
  // Plain Space on the active (else selected) shot asks for its quick review; false lets the key go on.
  bool handleReviewSpace(const QKeyEvent &event);
  // A mouse press anywhere in the application while a cell is edited: a press in the table's
  // window outside the table and its editor ends the edit. Never swallows the press.
  void handleEditClickOutside(QWidget *receiver, const QMouseEvent &event);
  void showRowMenu(int row, const std::optional<QString> &columnID, QPoint global);
  void showStatusMenu(int row);
  void showSelectPicker(int row, const ProjectCustomColumn &column);
  // A panel over a cell: `width` of the anchor strip 6 px into the cell, centred on the row.
  QRect cellPanelAnchor(int row, const QString &columnID, int width) const;
  void openCellPanel(QWidget *content, QRect anchor, QSize size, bool makeKey);
  void closeCellPanel();
  // Closes the option picker, redraws the shot's row and gives the keys back to the table.
  void finishSelectPick(const QUuid &shotID);
  void toggleChecked(Shot *shot);
  // Select mode: ticks one row (or, extending, the range from the anchor) and makes it the
  // keyboard row; Ctrl+A, Space and the arrows with or without Shift.
  void checkRow(int row, bool extend);
  void setCheckedShots(const QSet<QUuid> &checked);
  bool handleSelectKey(QKeyEvent *event);
  int currentPreviewIndex(const Shot &shot) const;
  RowPaintContext paintContext(const Shot &shot, int row) const;
  QPixmap rowPicture(const Shot &shot, int row, RowDrawMode mode, double width, double height);
  QPixmap rowPicture(const Shot &shot, int row, RowDrawMode mode, double width, double height, const QString &key);
  QString rowKey(const Shot &shot, int row, RowDrawMode mode, double width, double height) const;
  // What a row's picture shows of its shot, kept per shot until the shot's revision moves.
  QString shotSignature(const Shot &shot) const;
  const QString &cachedSignature(const Shot &shot) const;
  QColor rowColor(const Shot &shot, int row) const;
  void applyRevealRequest();
  void attemptReveal(int generation, int attempt, bool feedback);
  void applyPendingContentFocus();
  void updateGifTimer();
  void prerenderStep();
  std::optional<QString> clippedContentText(int row, double x) const;
  std::optional<QString> hiddenColumnsHint(int row) const;
  bool overHiddenColumnsBadge(int row, QPoint viewportPos) const;
  QStringList droppedImageFiles(const class QMimeData *mime) const;
  void autoscrollTick();
  void thumbnailReady(const QString &path);
  void moveInlineEdit(int row, const QString &columnID);
  // Scrolls sideways so that a column that is not frozen shows whole (or from its start).
  void revealColumn(const QString &columnID);
  void finishRename();
  void storeArrangement(const TableArrangement &arrangement);
  // Places a custom column requested beside a heading once it arrives (the first one not among
  // `previousCustomIDs`); beside a pinned column it is pinned too.
  void placePendingInsert(const QStringList &previousCustomIDs);
  void applyCellEdit(const QUuid &shotID, const QString &columnID, const QString &text, const QString &other);
  ModelContext *context() const;
  bool isDark() const;
  void setUploading(const std::optional<QUuid> &id);
  void setImages(Shot *shot, const QStringList &paths, const QString &actionName, int previewIndex);
  void uploadImages(Shot *shot);
  QImage scaledThumbnail(const QString &path, const QImage &image, double rowHeight, bool *complete);
  QSize thumbnailBoxPixels(double rowHeight) const;
  // Lets go of the pictures kept for drawing (the view gone or out of sight), a share of the decoded
  // pictures with them, and trims the heap.
  void releasePictures();
  void thumbnailScaled(const QString &key, const QString &path, const QImage &image);
  // The shot's current picture (or the one it showed while a new one loads), asked for if needed.
  QImage currentThumbnail(const Shot &shot, const QString &path);
  // Lets go of the pictures kept for rows outside those drawn ahead (the screen and one above
  // and below it).
  void dropFarPictures();
  // The boxed thumbnails kept: a few screens of boxes of `rowHeight` rows, in KiB.
  qint64 boxedThumbnailBudgetKiB(double rowHeight) const;
  // Draws the picture in a row's thumbnail box with the box's border, count and upload spinner,
  // over the row drawn at `origin`; true while it animates.
  bool drawThumbnailLayer(QPainter &p, const Shot &shot, int row, QPointF origin, double height);
  // True when some row in view has a picture and each such row's is boxed (the trace's "pictures").
  bool everyPictureInViewBoxed() const;
  QRect thumbnailViewportRect(int row) const;
  // Asks for a row's picture ahead of its drawing and boxes it once it is there.
  void prepareThumbnail(const Shot &shot, int row);
  static constexpr qint64 kPrerenderBudgetMs = 4;

public:
  // The workers that box thumbnails for every table (tests wait for it).
  static class QThreadPool &thumbnailScalePool();

private:

  ShotTableDelegate *m_delegate;
  QPointer<ThumbnailProvider> m_thumbs;
  Preferences *m_prefs;
  ShotTableHeader *m_header;
  ContextMenuController *m_menus;
  std::unique_ptr<FloatingMenuHandle> m_cellPanel;
  ShotTableInputs m_in;
  ColumnWidths m_widths;
  ColumnStrip m_strip;
  RowStrip m_rows;
  RowHeightCache m_heightCache;
  QList<QUuid> m_ids;
  QStringList m_raws;  // visible built-in columns (raw values)
  QList<bool> m_measured;
  QString m_structure;
  QString m_measuredLanguage;  // the language the cached cell widths were measured in
  QString m_statusSignature;
  QString m_projectKey;
  QElapsedTimer m_projectOpened;
  double m_ratio = 16.0 / 9.0;
  double m_available = -1;
  double m_baseRowHeight = 74;
  QSizeF m_thumbSize{142, 80};
  bool m_overflow = false;
  std::optional<double> m_fitWidth;
  bool m_applyingLayout = false;
  bool m_cellLayoutQueued = false;  // a column layout is due on the next turn
  bool m_retranslatePending = false;  // a re-layout for a language switch is on the next turn
  QString m_resizingID;
  bool m_frozeForResize = false;
  QTimer m_persistTimer;
  std::function<void()> m_pendingWrite;
  RowPictureCache m_rowImages;
  struct Signature {
    const ModelContext *context = nullptr;
    quint64 revision = 0;
    QString text;
  };
  mutable QList<std::pair<QString, int>> m_keyColumns;  // the columns m_columnsKey was built of
  mutable QString m_columnsKey;
  mutable QHash<const Shot *, Signature> m_signatures;  // dropped when the columns or the list change
  QCache<QString, QImage> m_scaledThumbs{2048};  // boxed thumbnails, cost in KiB
  QSet<QString> m_scaling;               // keys of thumbnails being boxed
  QHash<QString, QImage> m_lastScaled;   // the picture last boxed for a path
  std::optional<QUuid> m_activeID;
  QString m_keyColumn;
  bool m_focusByKeys = false;  // the keys (Tab, a shortcut) brought the focus: rung even without a cell
  bool m_roundRingDrawn = false;  // the last drawing put the ring round the rows
  bool m_picturesTraced = false;  // the trace told that the pictures in view were drawn
  std::optional<QUuid> m_pasteTarget;
  std::optional<QUuid> m_checkAnchor;   // where a range of ticks starts
  QSet<QUuid> m_checkedBeforeRange;     // ticks the range adds to
  Qt::KeyboardModifiers m_clickModifiers;
  std::optional<QUuid> m_uploadingID;
  int m_hoveredRow = -1;
  int m_hoverThumbRow = -1;
  int m_hoverBadgeRow = -1;
  ShotCardPresenter *m_cardPresenter = nullptr;
  int m_hoverNumberRow = -1;
  int m_hoverCardWorkRow = -1;
  bool m_mouseInCard = false;
  DelayTimer m_hoverCardTimer;
  void hoverCardTimerFired();
  void delayedCardHide();
  QHash<QUuid, int> m_previewIndex;
  struct LastThumb {
    QString path;
    int pixels = 0;  // the decode size it was asked for
    QImage image;
  };
  QHash<QUuid, LastThumb> m_lastThumb;
  std::optional<Editing> m_editing;
  QPointer<QWidget> m_editor;
  QUuid m_editToken;
  std::optional<QString> m_editStart;
  std::unique_ptr<QObject> m_editClickMonitor;  // an application event filter while a cell is edited
  double m_editorContentHeight = 0;
  QUuid m_rowHeightShot;  // the row whose height is moving
  struct RowMove {
    int from = 0;  // rows as they are now
    int to = 0;
    double movedHeight = 0;
    double distance = 0;  // the moved row's old top minus its new one
  };
  RowMove m_rowMove;
  MotionValue *m_rowMoveShare = nullptr;  // 1 where the rows stood before the move, 0 in place
  static inline const MotionCurve kRowMoveCurve = MotionCurve::standard(250);
  static inline const MotionCurve kRowHeightCurve = MotionCurve::standard(120);
  std::optional<QUuid> m_pendingContentFocus;
  int m_pressRow = -1;
  QPoint m_pressPos;
  bool m_rowDragArmed = false;
  std::optional<int> m_draggedRow;
  int m_dropSlot = -1;
  bool m_fileDragActive = false;
  QTimer m_autoscroll;
  QElapsedTimer m_autoscrollClock;
  QPoint m_dragPos;
  QPointer<HeaderRenameField> m_renameField;
  QString m_renamingID;
  QString m_renamingOldHeading;
  std::optional<QString> m_pendingRenameKey;  // a requested rename waiting for its column
  std::optional<std::pair<QString, bool>> m_pendingInsert;
  std::optional<qint64> m_lastRevealToken;
  std::optional<QUuid> m_revealTarget;
  std::optional<TableRevealRequest> m_pendingFeedback;
  int m_revealGeneration = 0;
  QElapsedTimer m_revealSettle;
  QUuid m_flashID;
  MotionValue *m_flash = nullptr;
  QTimer m_gifTimer;
  QTimer m_prerenderTimer;
  QTimer m_idleRelease;  // a while after the last scroll: far pictures dropped, the heap trimmed
  bool m_prerenderYield = false;  // a paint drew rows: the next step of drawing ahead is skipped
  // Work held until the turn after the next drawing (the shots' watching, see ColumnWidths).
  static constexpr int kAfterDrawingLimitMs = 250;
  std::function<void()> m_afterDrawing;
  bool m_runAfterDrawing = false;  // the next drawing lets m_afterDrawing run
  void runAfterDrawing();
  std::pair<int, int> m_prerender{0, -1};
  QSet<int> m_prerenderDone;  // rows of the range drawn ahead since it was set
  int m_rowsDrawn = 0;        // row pictures drawn (not found in the cache) so far
  PrerenderBudget m_prerenderBudget{kPrerenderBudgetMs, 2};
  QElapsedTimer m_gifClock;
  double m_trailingInset = 0;
};
